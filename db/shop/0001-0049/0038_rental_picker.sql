-- The rental picker: the span a contract takes on the calendar, and the indexes of its order, its
-- period, its customer and its search words, all over the contracts it may list (not cancelled).

-- A contract's span: from dispatch to return as stored in InDt and OutDt ("YYYY-MM-DD HH:MM"); a
-- rental out without a return runs on, open-ended; a contract never dispatched (a reservation)
-- takes its planned period. One expression, so that the planner inlines it.
CREATE OR REPLACE FUNCTION dbo.func_RentPickSpan(p_in text, p_out text, p_planned tsrange) RETURNS tsrange
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN dbo.func_RentTime(left(p_in, 10), substr(p_in, 12, 2), substr(p_in, 15, 2)) IS NULL THEN p_planned
        WHEN dbo.func_RentTime(left(p_out, 10), substr(p_out, 12, 2), substr(p_out, 15, 2)) IS NULL THEN
            tsrange(dbo.func_RentTime(left(p_in, 10), substr(p_in, 12, 2), substr(p_in, 15, 2)), NULL, '[)')
        ELSE dbo.func_RentPeriod(dbo.func_RentTime(left(p_in, 10), substr(p_in, 12, 2), substr(p_in, 15, 2)),
                                 dbo.func_RentTime(left(p_out, 10), substr(p_out, 12, 2), substr(p_out, 15, 2)))
    END
$$;

-- The order: the planned end, newest first, the key breaking ties. The span is tested on the rows
-- walked in this order (an index on the span tempts the planner into reading a whole period and
-- sorting it).
CREATE INDEX RentOrder_Pick ON RentOrder (E_Dt DESC NULLS LAST, OrderID DESC)
    WHERE OrderStatus NOT IN ('1', '5');
-- One customer's contracts (the tax invoice's counterpart) in the same order.
CREATE INDEX RentOrder_Pick_CustCd ON RentOrder (CustCd, E_Dt DESC NULLS LAST, OrderID DESC)
    WHERE OrderStatus NOT IN ('1', '5');
-- The search words: a name, a phone number without dashes, a contract number, anywhere in the text.
CREATE INDEX RentOrder_Pick_OrderNm_trgm ON RentOrder USING gin (OrderNm gin_trgm_ops)
    WHERE OrderStatus NOT IN ('1', '5');
CREATE INDEX RentOrder_Pick_Phones_trgm ON RentOrder USING gin
    (replace(TelNo, '-', '') gin_trgm_ops, replace(HTelNo, '-', '') gin_trgm_ops)
    WHERE OrderStatus NOT IN ('1', '5');
CREATE INDEX RentOrder_Pick_OrderNo_trgm ON RentOrder USING gin (OrderNo gin_trgm_ops)
    WHERE OrderStatus NOT IN ('1', '5');
