-- The reservation list: its order (planned start, NULLs first, then the key) over the states each
-- tab shows, its date filters and its contains-searches.
CREATE INDEX RentOrder_Reservations ON RentOrder
    (S_Dt NULLS FIRST, S_Time NULLS FIRST, S_Min NULLS FIRST, OrderID) WHERE OrderStatus IN ('0', '1', '5', '9');
CREATE INDEX RentOrder_Reservations_Taken ON RentOrder
    (S_Dt NULLS FIRST, S_Time NULLS FIRST, S_Min NULLS FIRST, OrderID) WHERE OrderStatus IN ('0', '9');
CREATE INDEX RentOrder_Reservations_Cancelled ON RentOrder
    (S_Dt NULLS FIRST, S_Time NULLS FIRST, S_Min NULLS FIRST, OrderID) WHERE OrderStatus IN ('1', '5');
CREATE INDEX RentOrder_EditDt ON RentOrder (EditDt) WHERE OrderStatus IN ('0', '1', '5', '9');
CREATE INDEX RentOrder_CancelDt ON RentOrder (CancelDt) WHERE OrderStatus IN ('1', '5');
CREATE INDEX RentOrder_OrderNm_trgm ON RentOrder USING gin (OrderNm gin_trgm_ops)
    WHERE OrderStatus IN ('0', '1', '5', '9');
CREATE INDEX RentOrder_Phones_trgm ON RentOrder USING gin
    (replace(TelNo, '-', '') gin_trgm_ops, replace(HTelNo, '-', '') gin_trgm_ops)
    WHERE OrderStatus IN ('0', '1', '5', '9');
