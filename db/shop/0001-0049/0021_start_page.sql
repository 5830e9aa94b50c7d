-- The start page: the cars free for reservation, and the indexes of the pick-ups and returns panes.

-- The in-service cars that no contract occupies at the moment `p_now` (the server's time when Null):
-- a car is busy while a rental has it out, or while the period of a reservation or rental covers
-- the moment (both ends counted), or while an insurance replacement has it out without an end. This
-- is the availability rule of the car picker asked for one moment; a test keeps the two in step.
-- One row per car, narrowed to the branch when one is given (Null or 0: every branch), by class and
-- model. The twelve columns are those of the pane's grid, the car's key first.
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

-- The pick-ups pane reads reservations by their start day, the returns pane rentals out by their
-- planned return, each in the pane's order.
CREATE INDEX RentOrder_PickUps ON RentOrder (S_Dt, S_Time, S_Min, OrderID) WHERE OrderStatus IN ('0', '9');
CREATE INDEX RentOrder_Returns ON RentOrder (E_Dt, E_Time, E_Min, OrderID) WHERE OrderStatus = '2';
-- The inspections pane: open items by due date.
CREATE INDEX CarRepair1_Open_RpEDt ON CarRepair1 (RpEDt) WHERE Remark IS NULL;
