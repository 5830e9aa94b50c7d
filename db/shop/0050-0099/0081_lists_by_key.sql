-- the registrations of a period read by key
-- The day lists' registrations over a period are listed by planned start, which no index walks
-- under a registration period (a year of it is a hundred thousand contracts). A contract starts on
-- or after the day it was registered, or before it (entered afterwards) or on no day: the first
-- kind starts within the period's days or later, and the start's index walks it from the period's
-- first day; the others, few, are walked in the same order on this index of their own.
-- The day of a time as the contracts' days are written ("YYYY-MM-DD").
CREATE OR REPLACE FUNCTION dbo.orv_stamp_day(p timestamp) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT to_char(p, 'YYYY-MM-DD') $$;
CREATE INDEX RentOrder_StartBeforeReg ON RentOrder (S_Dt NULLS FIRST, S_Time NULLS FIRST, S_Min NULLS FIRST, OrderID)
    WHERE S_Dt IS NULL OR S_Dt < dbo.orv_stamp_day(RegDt);
