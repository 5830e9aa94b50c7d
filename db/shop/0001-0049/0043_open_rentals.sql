-- Contracts without an end (known by their start only) hold their car from that start on.

-- The reservations and rentals out known by their start only, by that start: the busy rule asks
-- for those that start up to the end of the asked period.
CREATE INDEX RentOrder_OpenStart ON RentOrder (lower(RentPeriod))
    WHERE OrderStatus IN ('0', '2') AND CarID IS NOT NULL AND RentPeriodOpen
      AND dbo.func_RentTime(S_Dt, S_Time, S_Min) IS NOT NULL;

-- The start page's free cars at a moment, as the car picker's rule answers for that moment: a
-- contract without an end makes its car busy from its start on.
CREATE OR REPLACE FUNCTION sGet_MainDoc6(p_agentcd integer DEFAULT NULL, p_now timestamp DEFAULT NULL)
RETURNS TABLE (
    CarID         integer,
    OrderStateNm  varchar,
    CarTypeNm     varchar,
    CarSubNm      varchar,
    CarNo         varchar,
    ChangeTypeNm  varchar,
    FuelTypeNm    varchar,
    Mile          integer,
    AgentNm       varchar,
    CarLocationNm varchar,
    CarDriverNm   varchar,
    Remark        varchar
)
LANGUAGE sql STABLE AS $$
    WITH moment AS (SELECT COALESCE(p_now, getdate()) AS t),
    busy AS (
        SELECT R.CarID FROM RentOrder AS R
        WHERE R.OrderStatus = '2' AND R.CarID IS NOT NULL
        UNION
        SELECT R.CarID FROM RentOrder AS R, moment
        WHERE R.OrderStatus IN ('0', '2') AND R.CarID IS NOT NULL
          AND R.RentPeriod && tsrange(moment.t, moment.t, '[]')
          AND (NOT R.RentPeriodOpen OR lower(R.RentPeriod) > moment.t)
        UNION
        SELECT R.CarID FROM RentOrder AS R, moment
        WHERE R.OrderStatus IN ('0', '2') AND R.CarID IS NOT NULL
          AND R.RentPeriodOpen AND dbo.func_RentTime(R.S_Dt, R.S_Time, R.S_Min) IS NOT NULL
          AND lower(R.RentPeriod) <= moment.t
    )
    SELECT C.CarID,
           '예약가능'::varchar,
           COALESCE(btrim(T.Value1), '')::varchar,
           COALESCE(btrim(D.CarSubNm), '')::varchar,
           COALESCE(btrim(C.CarNo), '')::varchar,
           COALESCE(dbo.func_GetSysCodeName('11', C.ChangeType), '')::varchar,
           COALESCE(dbo.func_GetSysCodeName('12', C.FuelType), '')::varchar,
           C.Mile,
           (CASE WHEN C.AgentCd IS NULL THEN '본사' ELSE COALESCE(btrim(A.AgentNm), '') END)::varchar,
           COALESCE(btrim(L.Value1), '')::varchar,
           COALESCE(btrim(M.AdminNm), '')::varchar,
           COALESCE(btrim(C.Remark), '')::varchar
    FROM Car AS C
    LEFT JOIN CarCode AS D ON D.CarSubID = C.CarSubID
    LEFT JOIN BasicCode AS T ON T.BasicCd = D.CarType
    LEFT JOIN Agent AS A ON A.AgentCd = C.AgentCd
    LEFT JOIN BasicCode AS L ON L.BasicCd = C.CarLocation
    LEFT JOIN Admin AS M ON M.AdminCd = C.CarDriverCd
    WHERE C.CarStatus = '1'
      AND (COALESCE(p_agentcd, 0) = 0 OR C.AgentCd = p_agentcd)
      AND NOT EXISTS (SELECT 1 FROM busy WHERE busy.CarID = C.CarID)
    ORDER BY D.CarType NULLS LAST, D.CarSubNm NULLS LAST, C.CarNo, C.CarID
$$;
