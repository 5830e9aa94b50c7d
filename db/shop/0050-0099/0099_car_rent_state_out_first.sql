-- A car's rental state: a rental out comes before every booking after it, so that a car out shows
-- as out. The index keeps the per-car order of that look-up.
DROP INDEX IF EXISTS RentOrder_CarID_Latest;
CREATE INDEX RentOrder_CarID_Latest ON RentOrder
    (CarID, (OrderStatus = '2') DESC NULLS LAST, (E_Dt IS NULL AND OrderStatus IN ('0', '2')) DESC NULLS LAST,
     E_Dt DESC NULLS LAST, OrderID DESC);
