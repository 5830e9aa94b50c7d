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
