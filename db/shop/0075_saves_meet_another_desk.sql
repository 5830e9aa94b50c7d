-- One car, one hold: a car out holds its car until its planned end, and is out once
CREATE EXTENSION IF NOT EXISTS btree_gist;

-- The span over which a contract holds its car: a reservation or a rental out over its period, from
-- its start on while it has no end (the point of its end while a reservation has no start); a
-- rental out for all time when it has no start, or is an insurance replacement without an end
-- date. No other state holds a car. A rental out past its planned end and not returned is busy
-- for any period: the busy rule asks for that at the moment it is asked, not this span.
CREATE OR REPLACE FUNCTION dbo.func_CarHold(p_status text, p_sgcheck text, p_sdt text, p_stime text, p_smin text,
                                            p_edt text, p_etime text, p_emin text) RETURNS tsrange
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN p_status = '2' AND (t.s IS NULL OR (p_sgcheck = '1' AND p_edt IS NULL))
            THEN tsrange(NULL::timestamp, NULL::timestamp)
        WHEN p_status IN ('0', '2') AND t.s IS NOT NULL AND t.e IS NULL THEN tsrange(t.s, NULL::timestamp, '[)')
        WHEN p_status IN ('0', '2') THEN dbo.func_RentPeriod(t.s, t.e)
    END
    FROM (SELECT dbo.func_RentTime(p_sdt, p_stime, p_smin) AS s, dbo.func_RentTime(p_edt, p_etime, p_emin) AS e) AS t
$$;

ALTER TABLE RentOrder
    ADD COLUMN CarHold tsrange GENERATED ALWAYS AS (dbo.func_CarHold(
        OrderStatus, SgCheck, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min)) STORED;

-- The busy rule's overlap test, per car, until the rule below takes its place.
CREATE INDEX RentOrder_CarHold ON RentOrder USING gist (CarID, CarHold)
    WHERE OrderStatus IN ('0', '2') AND CarID IS NOT NULL;

-- The rules that no two holds of one car overlap and that a car is out on one contract at a time
-- (an overdue one included), whoever writes: an exclusion constraint and a unique index, checked as
-- each row is written, so that two writers past the car's lock meet at the row and never in a
-- deadlock at their commits. Contracts that already break one are named in warnings (on the
-- migration tool's error output) and that rule waits, the plain indexes serving the busy rule
-- meanwhile; once those contracts are mended, a call adds it. True when both rules are in place.
CREATE OR REPLACE FUNCTION dbo.sp_AddCarHoldRule() RETURNS boolean
    LANGUAGE plpgsql AS $$
DECLARE
    clash record;
    holds integer := 0;
    outs integer := 0;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_class WHERE relname = 'rentorder_oneout') THEN
        FOR clash IN
            SELECT A.CarID, A.OrderID AS FirstID, A.OrderNo AS FirstNo, B.OrderID AS SecondID, B.OrderNo AS SecondNo
            FROM RentOrder AS A
            JOIN RentOrder AS B ON B.CarID = A.CarID AND B.OrderID > A.OrderID AND B.OrderStatus = '2'
            WHERE A.OrderStatus = '2' AND A.CarID IS NOT NULL
            ORDER BY A.CarID, A.OrderID, B.OrderID
        LOOP
            outs := outs + 1;
            RAISE WARNING '차량 중복 출차 : 차량(CarID %)이 계약 %(OrderID %)과 계약 %(OrderID %)에 함께 출차중입니다.',
                clash.CarID, clash.FirstNo, clash.FirstID, clash.SecondNo, clash.SecondID;
        END LOOP;
        IF outs = 0 THEN
            CREATE UNIQUE INDEX RentOrder_OneOut ON RentOrder (CarID) WHERE OrderStatus = '2' AND CarID IS NOT NULL;
        END IF;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'rentorder_carhold_excl') THEN
        FOR clash IN
            SELECT A.CarID, A.OrderID AS FirstID, A.OrderNo AS FirstNo, B.OrderID AS SecondID, B.OrderNo AS SecondNo
            FROM RentOrder AS A
            JOIN RentOrder AS B ON B.CarID = A.CarID AND B.OrderID > A.OrderID AND B.CarHold && A.CarHold
                 AND B.OrderStatus IN ('0', '2')
            WHERE A.OrderStatus IN ('0', '2') AND A.CarID IS NOT NULL
            ORDER BY A.CarID, A.OrderID, B.OrderID
        LOOP
            holds := holds + 1;
            RAISE WARNING '차량 중복 : 차량(CarID %)을 계약 %(OrderID %)과 계약 %(OrderID %)이 같은 기간에 잡고 있습니다.',
                clash.CarID, clash.FirstNo, clash.FirstID, clash.SecondNo, clash.SecondID;
        END LOOP;
        IF holds = 0 THEN
            DROP INDEX IF EXISTS RentOrder_CarHold;
            ALTER TABLE RentOrder ADD CONSTRAINT RentOrder_CarHold_excl
                EXCLUDE USING gist (CarID WITH =, CarHold WITH &&) WHERE (OrderStatus IN ('0', '2') AND CarID IS NOT NULL);
        END IF;
    END IF;
    IF holds + outs > 0 THEN
        RAISE WARNING '차량 중복 % 건 : 해당 계약을 정리한 뒤 SELECT dbo.sp_AddCarHoldRule(); 을 실행하여 주십시오.',
            holds + outs;
        RETURN false;
    END IF;
    RETURN true;
END
$$;

-- A shop whose stored contracts break neither rule has both from here on.
SELECT dbo.sp_AddCarHoldRule();
