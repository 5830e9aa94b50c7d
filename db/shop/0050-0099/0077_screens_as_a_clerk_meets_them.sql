-- instalments paid in their order
-- What a car's current term has paid, as a save of a payment weighs it: as before, and besides the
-- instalments of the term that rows other than p_key's pay (each number once, in order, as
-- "1,2,5"), so that a payment past an open instalment is refused and the term reads paid in full
-- only once every instalment is held; and what one instalment comes from (the whole premium, or
-- the monthly instalment), so that the refusal can sum the open ones.
DROP FUNCTION dbo.orv_car_pay_facts(boolean, integer, integer, integer, boolean);
CREATE FUNCTION dbo.orv_car_pay_facts(p_premium boolean, p_car integer, p_count integer, p_key integer,
                                      p_lock boolean)
    RETURNS TABLE (Instalments integer, Paid integer, Held boolean, HeldDt varchar, OwnCount integer,
                   LastCount integer, LastDt varchar, Recorded text, Amount bigint)
    LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    term record;
BEGIN
    SELECT CASE WHEN p_premium THEN greatest(coalesce(A.CarInsuCnt, 0), 0) ELSE dbo.orv_harbu_months(A.HarBuMonth) END
               AS n,
           dbo.orv_day(A.InSuSDt) AS s, dbo.orv_day(A.InSuEDt) AS e,
           coalesce(CASE WHEN p_premium THEN A.InSuAmt ELSE A.BuyPayAmt END, 0)::bigint AS a
      INTO term FROM Car AS A WHERE A.CarID = p_car;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF p_lock AND p_premium THEN
        INSERT INTO CarInSuTotal (CarID) VALUES (p_car) ON CONFLICT (CarID) DO NOTHING;
        PERFORM 1 FROM CarInSuTotal WHERE CarID = p_car FOR UPDATE;
    ELSIF p_lock THEN
        INSERT INTO CarHarbuTotal (CarID) VALUES (p_car) ON CONFLICT (CarID) DO NOTHING;
        PERFORM 1 FROM CarHarbuTotal WHERE CarID = p_car FOR UPDATE;
    END IF;
    RETURN QUERY
    WITH t AS (
        SELECT I.InSuCd AS k, I.PaidDt AS d, I.PaidCount AS pc FROM CarInSu AS I
         WHERE p_premium AND I.CarID = p_car
           AND (term.s IS NULL OR term.e IS NULL OR dbo.orv_day(I.PaidDt) BETWEEN term.s AND term.e)
        UNION ALL
        SELECT H.HarCd, H.PaidDt, H.PaidCount FROM CarHarbu AS H WHERE NOT p_premium AND H.CarID = p_car),
    h AS (SELECT t.d FROM t WHERE p_count > 0 AND t.pc = p_count AND t.k IS DISTINCT FROM p_key
          ORDER BY t.d NULLS LAST, t.k LIMIT 1),
    l AS (SELECT t.pc, t.d FROM t ORDER BY t.d DESC NULLS LAST, t.k DESC LIMIT 1),
    -- A premium paid at once is one instalment.
    r AS (SELECT DISTINCT t.pc FROM t WHERE t.pc BETWEEN 1 AND greatest(term.n, 1) AND t.k IS DISTINCT FROM p_key)
    SELECT term.n::integer, (SELECT count(*)::integer FROM t), EXISTS (SELECT 1 FROM h), (SELECT h.d FROM h),
           (SELECT t.pc FROM t WHERE t.k = p_key), (SELECT l.pc FROM l), (SELECT l.d FROM l),
           (SELECT coalesce(string_agg(r.pc::text, ',' ORDER BY r.pc), '') FROM r), term.a;
END $$;

-- The premium payments of a car's current insurance period (every payment while the car states no
-- period), as the insurance list shows them: how many and their sum (none: no row of payments,
-- Null), and the instalments of the period that none of them holds (a premium paid at once is one).
CREATE FUNCTION dbo.orv_premium_period(p_car integer, p_count integer, p_start varchar, p_end varchar)
    RETURNS TABLE (TCnt integer, TAmt bigint, OpenCnt integer) LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT NULLIF(count(*), 0)::integer, CASE WHEN count(*) > 0 THEN coalesce(sum(I.PaidAmt), 0)::bigint END,
           greatest(coalesce(p_count, 0), 1)
           - count(DISTINCT I.PaidCount) FILTER (WHERE I.PaidCount BETWEEN 1 AND greatest(coalesce(p_count, 0), 1))::integer
      FROM CarInSu AS I
     WHERE I.CarID = p_car
       AND (dbo.orv_day(p_start) IS NULL OR dbo.orv_day(p_end) IS NULL
            OR dbo.orv_day(I.PaidDt) BETWEEN dbo.orv_day(p_start) AND dbo.orv_day(p_end))
$$;

-- inspections superseded by a newer one of their kind
-- A car's inspection of a kind is superseded ('1') once an inspection of that kind entered by hand
-- (RpSeq = RpType; the automatic schedule rows carry RpSeq 0 under kind 1) has a later inspection
-- day, or the same day and a later key. The automatic rows never supersede one another, and a hand
-- row leaves the later rows of the schedule current. Run after every write of the car's rows of
-- the kind, so that the states always follow the rows; the writers hold the car's lock.
CREATE OR REPLACE FUNCTION dbo.orv_settle_inspections(p_car integer, p_kind integer)
    RETURNS void LANGUAGE sql VOLATILE AS $$
    UPDATE CarRepair1 AS R
       SET RpStatus = S.State
      FROM (SELECT C.CarRpID,
                   CASE WHEN EXISTS (SELECT 1 FROM CarRepair1 AS H
                                      WHERE H.CarID = C.CarID AND H.RpType = C.RpType AND H.RpSeq = H.RpType
                                        AND H.CarRpID <> C.CarRpID
                                        AND (coalesce(H.RpSDt, '') > coalesce(C.RpSDt, '')
                                             OR (coalesce(H.RpSDt, '') = coalesce(C.RpSDt, '')
                                                 AND H.CarRpID > C.CarRpID)))
                        THEN '1' ELSE '0' END AS State
              FROM CarRepair1 AS C
             WHERE C.CarID = p_car AND C.RpType IS NOT DISTINCT FROM p_kind) AS S
     WHERE R.CarRpID = S.CarRpID AND R.RpStatus IS DISTINCT FROM S.State;
$$;

CREATE INDEX CarRepair1_CarID_RpType ON CarRepair1 (CarID, RpType);

-- The states as the rule gives them: a kind superseded another kind's rows before.
SELECT dbo.orv_settle_inspections(K.CarID, K.RpType)
  FROM (SELECT DISTINCT CarID, RpType FROM CarRepair1) AS K;

-- violations meet the rental of their moment
-- When a contract had its car on the road, as a traffic-violation notice is tied to it: from the
-- dispatch (InDt; the planned start, which the dispatch writes, when InDt reads no time) to the
-- return (OutDt, else the planned end), both minutes counted. A rental still out runs to its planned
-- end or to p_now, whichever is later, and on without end while it has no planned end, as the
-- car-hold rule holds its car; one out without any start runs from all time. A contract never
-- dispatched (reserved, temporary, cancelled) had no such time: Null.
CREATE FUNCTION dbo.orv_rental_out_span(p_status text, p_in text, p_out text, p_sdt text, p_stime text,
                                        p_smin text, p_edt text, p_etime text, p_emin text, p_now timestamp)
    RETURNS tsrange LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN p_status = '2' AND t.e IS NULL THEN tsrange(t.s, NULL::timestamp, '[)')
        WHEN p_status = '2' THEN tsrange(t.s, greatest(t.e, p_now, t.s), '[]')
        WHEN p_status IN ('3', '4') AND t.s IS NOT NULL THEN dbo.func_RentPeriod(t.s, coalesce(t.r, t.e))
    END
    FROM (SELECT coalesce(dbo.func_RentTime(left(p_in, 10), substr(p_in, 12, 2), substr(p_in, 15, 2)),
                          dbo.func_RentTime(p_sdt, p_stime, p_smin)) AS s,
                 dbo.func_RentTime(left(p_out, 10), substr(p_out, 12, 2), substr(p_out, 15, 2)) AS r,
                 dbo.func_RentTime(p_edt, p_etime, p_emin) AS e) AS t
$$;
