-- The day's dispatch and return list and the rental list by rent type: the duration text of their
-- two duration columns, and the indexes of their day conditions and orders.

-- Minutes as the lists show a duration: under a day "1시 30분 ", from a day on "1일 1시 " (the
-- minutes dropped); empty for none, zero or less.
CREATE OR REPLACE FUNCTION dbo.func_TimeTextShort(p_minutes bigint) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN p_minutes IS NULL THEN NULL
        WHEN p_minutes <= 0 THEN ''
        WHEN p_minutes >= 1440 THEN
            (p_minutes / 1440)::text || '일 '
            || CASE WHEN (p_minutes / 60) % 24 > 0 THEN ((p_minutes / 60) % 24)::text || '시 ' ELSE '' END
        ELSE CASE WHEN p_minutes / 60 > 0 THEN (p_minutes / 60)::text || '시 ' ELSE '' END
             || CASE WHEN p_minutes % 60 > 0 THEN (p_minutes % 60)::text || '분 ' ELSE '' END
    END
$$;

-- The minutes between two stored times; NULL when either forms no time.
CREATE OR REPLACE FUNCTION dbo.func_RentMinutes(p_from timestamp, p_to timestamp) RETURNS bigint
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT (extract(epoch FROM p_to - p_from) / 60)::bigint
$$;

-- Both lists order by the planned start (the dispatch list's return tabs by the planned return),
-- the rent-type list within one rent type; the key breaks ties.
CREATE INDEX RentOrder_DayStart ON RentOrder
    (S_Dt NULLS FIRST, S_Time NULLS FIRST, S_Min NULLS FIRST, OrderID);
CREATE INDEX RentOrder_DayEnd ON RentOrder
    (E_Dt NULLS FIRST, E_Time NULLS FIRST, E_Min NULLS FIRST, OrderID);
CREATE INDEX RentOrder_RentType ON RentOrder
    (SgCheck, S_Dt NULLS FIRST, S_Time NULLS FIRST, S_Min NULLS FIRST, OrderID);
CREATE INDEX RentOrder_RentType_Out ON RentOrder
    (SgCheck, S_Dt NULLS FIRST, S_Time NULLS FIRST, S_Min NULLS FIRST, OrderID) WHERE OrderStatus = '2';
-- The day conditions over every state: dispatched, returned, edited.
CREATE INDEX RentOrder_InDay ON RentOrder (left(InDt, 10));
CREATE INDEX RentOrder_OutDay ON RentOrder (left(OutDt, 10));
CREATE INDEX RentOrder_EditDtAll ON RentOrder (EditDt);
