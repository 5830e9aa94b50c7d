-- The fleet's purchase and insurance lists: the cars on instalment, the cars paid in full and the
-- insured cars, each read in windows along its order's index.

-- The months of an instalment term stored as a position (Car.HarBuMonth): 0 to 7 are 12 to 54 in
-- steps of six, anything else, and nothing, 60.
CREATE OR REPLACE FUNCTION dbo.orv_harbu_months(p_pos integer) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN p_pos BETWEEN 0 AND 7 THEN 12 + 6 * p_pos ELSE 60 END
$$;

-- How many instalments have fallen due from the first instalment day (p_start, "YYYY-MM-DD")
-- through p_today: one a month on the pay day (p_payday; outside 1 to 31 the day of the start),
-- a pay day past the month's end on its last day, none before the start, at most the term.
-- A start that spells no day owes nothing.
CREATE OR REPLACE FUNCTION dbo.orv_instalments_due(p_start text, p_payday integer, p_pos integer, p_today date)
    RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    WITH s AS (SELECT dbo.orv_day(p_start) AS d),
    p AS (SELECT d, CASE WHEN p_payday BETWEEN 1 AND 31 THEN p_payday ELSE extract(day FROM d)::int END AS pd
          FROM s WHERE d IS NOT NULL AND d <= p_today),
    m AS (SELECT d, pd,
                 (extract(year FROM p_today)::int * 12 + extract(month FROM p_today)::int)
                 - (extract(year FROM d)::int * 12 + extract(month FROM d)::int) AS n,
                 date_trunc('month', d)::date AS ms, date_trunc('month', p_today)::date AS mt
          FROM p)
    SELECT coalesce((SELECT least(dbo.orv_harbu_months(p_pos),
               n + 1
               - CASE WHEN ms + least(pd, extract(day FROM ms + interval '1 month' - interval '1 day')::int) - 1 < d
                      THEN 1 ELSE 0 END
               - CASE WHEN mt + least(pd, extract(day FROM mt + interval '1 month' - interval '1 day')::int) - 1 > p_today
                      THEN 1 ELSE 0 END)
             FROM m), 0)
$$;

-- Each list's order, over the rows its fixed conditions keep.
CREATE INDEX Car_Harbu_List ON Car (HarSDt NULLS FIRST, CarID) WHERE BuyType = '1';
CREATE INDEX Car_Buy_List ON Car (BuyDt DESC NULLS LAST, CarID DESC) WHERE BuyType = '0';
CREATE INDEX Car_Insu_List ON Car (InSuEDt, CarID)
    WHERE InSuSDt IS NOT NULL AND InSuEDt IS NOT NULL AND CarStatus IN ('0', '1', '2', '3');
-- A car's payments counted and summed from the index alone.
CREATE INDEX CarInSu_CarID_PaidAmt ON CarInSu (CarID) INCLUDE (PaidAmt);
CREATE INDEX CarHarbu_CarID_PaidAmt ON CarHarbu (CarID) INCLUDE (PaidAmt);
