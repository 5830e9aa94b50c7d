-- the caller-ID client writes a customer's numbers through the customers' store
-- Halvex's number dialog saves through the store of the customer card, under the row's version as
-- the card does, so that neither writes over the other; its own function goes.
DROP FUNCTION IF EXISTS sU_CIDCustom(varchar, varchar, varchar, integer);
