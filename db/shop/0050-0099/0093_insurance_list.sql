-- the insurance list's premium period read from the car's index alone
-- The insurance list sums each car's premium payments of its current period for every row it
-- shows, counts and numbers. Read from the table's rows, each payment cost a page of its own and
-- three calls of dbo.orv_day, and the premium tab's count ran for seconds. The payments' day is a
-- checked "YYYY-MM-DD" text (or Null), so it compares with the period's bounds as text, in byte
-- order; the bounds are spelled once a car, and the car's index carries what is summed.

DROP INDEX CarInSu_CarID;
CREATE INDEX CarInSu_CarID ON CarInSu (CarID, PaidDt) INCLUDE (PaidCount, PaidAmt);

CREATE OR REPLACE FUNCTION dbo.orv_premium_period(p_car integer, p_count integer, p_start varchar, p_end varchar)
    RETURNS TABLE (TCnt integer, TAmt bigint, OpenCnt integer) LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT NULLIF(count(*), 0)::integer, CASE WHEN count(*) > 0 THEN coalesce(sum(I.PaidAmt), 0)::bigint END,
           greatest(coalesce(p_count, 0), 1)
           - count(DISTINCT I.PaidCount) FILTER (WHERE I.PaidCount BETWEEN 1 AND greatest(coalesce(p_count, 0), 1))::integer
      -- OFFSET 0 keeps the bounds a row of their own, spelled once rather than for every payment.
      FROM (SELECT to_char(dbo.orv_day(p_start)::timestamp, 'YYYY-MM-DD') AS s,
                   to_char(dbo.orv_day(p_end)::timestamp, 'YYYY-MM-DD') AS e
            OFFSET 0) AS D
      JOIN CarInSu AS I ON I.CarID = p_car
       AND (D.s IS NULL OR D.e IS NULL OR I.PaidDt COLLATE "C" BETWEEN D.s AND D.e)
$$;
