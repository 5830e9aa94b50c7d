-- The vehicle list's rental state: a car's latest contract is a reservation or a rental out without
-- an end date (it runs on past every dated end), otherwise the one with the latest end date, the
-- higher number on the same day. The index holds that order per car and replaces the one by end
-- date alone.
CREATE INDEX RentOrder_CarID_Latest ON RentOrder
    (CarID, (E_Dt IS NULL AND OrderStatus IN ('0', '2')) DESC NULLS LAST, E_Dt DESC NULLS LAST, OrderID DESC);
DROP INDEX IF EXISTS RentOrder_CarID_E_Dt;
