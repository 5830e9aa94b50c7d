-- instalments paid once
-- What a car's current term has paid, as a save of a payment weighs it: the term's instalments
-- (CarInsuCnt for the premium, 0 a premium paid at once; the months of HarBuMonth), the payments of
-- the term (every instalment; the premiums paid within the car's insurance period, all of them
-- while the car states no period), whether another row (not p_key) already pays instalment
-- p_count and on which day, the edited row's own number, and the latest payment. With p_lock the
-- car's row of the payment totals is locked first (made while the car has none), so that desks
-- paying for one car weigh and insert one after the other, each seeing what the one before stored.
-- No row for a car that is not there.
CREATE OR REPLACE FUNCTION dbo.orv_car_pay_facts(p_premium boolean, p_car integer, p_count integer, p_key integer,
                                                 p_lock boolean)
    RETURNS TABLE (Instalments integer, Paid integer, Held boolean, HeldDt varchar, OwnCount integer,
                   LastCount integer, LastDt varchar)
    LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    term record;
BEGIN
    SELECT CASE WHEN p_premium THEN greatest(coalesce(A.CarInsuCnt, 0), 0) ELSE dbo.orv_harbu_months(A.HarBuMonth) END
               AS n,
           dbo.orv_day(A.InSuSDt) AS s, dbo.orv_day(A.InSuEDt) AS e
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
    l AS (SELECT t.pc, t.d FROM t ORDER BY t.d DESC NULLS LAST, t.k DESC LIMIT 1)
    SELECT term.n::integer, (SELECT count(*)::integer FROM t), EXISTS (SELECT 1 FROM h), (SELECT h.d FROM h),
           (SELECT t.pc FROM t WHERE t.k = p_key), (SELECT l.pc FROM l), (SELECT l.d FROM l);
END $$;
