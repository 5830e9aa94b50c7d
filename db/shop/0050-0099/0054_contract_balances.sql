-- The contract list's overdue counters read a balance kept per contract instead of summing the
-- payments of every returned contract; the reservation list's name search chooses its plan per
-- search (see ReservationListStore).

-- Per contract: what its payments add up to (every payment type, an empty amount as 0, as the
-- counters sum them), and, copied from the contract, its branch and what it owes while it is
-- returned (OrderStatus '3'; NULL in any other state). Kept by the triggers below; a table of its
-- own, so that a payment never writes the contract's row (an open contract window compares that
-- row's version when it saves).
CREATE TABLE RentOrderBalance (
    OrderID      integer PRIMARY KEY,
    OrderAgentCd integer,
    Owed         bigint,
    Paid         numeric NOT NULL DEFAULT 0
);

INSERT INTO RentOrderBalance (OrderID, OrderAgentCd, Owed, Paid)
SELECT P.OrderID, P.OrderAgentCd, CASE WHEN P.OrderStatus = '3' THEN coalesce(P.OrderToTalAmt, 0) END,
       coalesce(Y.Paid, 0)
FROM RentOrder AS P
LEFT JOIN (SELECT OrderID, sum(coalesce(PaidAmt, 0)) AS Paid FROM OrderPayment GROUP BY OrderID) AS Y
    ON Y.OrderID = P.OrderID;

-- The returned contracts that still owe, by branch: the overdue counters read this index alone.
CREATE INDEX RentOrderBalance_Overdue ON RentOrderBalance (OrderAgentCd) INCLUDE (Owed, Paid) WHERE Owed > Paid;

-- A payment added, changed, moved to another contract or deleted adds its difference to the paid
-- sums. An update adds to the row as it stands when its lock is granted, so that payments saved at
-- once on several workstations all count.
CREATE FUNCTION RentOrderBalance_Payment() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    v_old integer := CASE WHEN TG_OP <> 'INSERT' THEN OLD.OrderID END;
    v_new integer := CASE WHEN TG_OP <> 'DELETE' THEN NEW.OrderID END;
    v_sub bigint := CASE WHEN TG_OP <> 'INSERT' THEN coalesce(OLD.PaidAmt, 0) ELSE 0 END;
    v_add bigint := CASE WHEN TG_OP <> 'DELETE' THEN coalesce(NEW.PaidAmt, 0) ELSE 0 END;
BEGIN
    IF v_old IS NULL OR v_new IS NULL OR v_old = v_new THEN
        IF v_add <> v_sub THEN
            UPDATE RentOrderBalance SET Paid = Paid + (v_add - v_sub) WHERE OrderID = coalesce(v_new, v_old);
        END IF;
    ELSE
        -- A payment moved: both contracts in one statement, locked in the order of their keys.
        UPDATE RentOrderBalance AS B
        SET Paid = B.Paid + CASE WHEN B.OrderID = v_new THEN v_add ELSE -v_sub END
        FROM (SELECT OrderID FROM RentOrderBalance WHERE OrderID IN (v_old, v_new)
              ORDER BY OrderID FOR NO KEY UPDATE) AS L
        WHERE B.OrderID = L.OrderID;
    END IF;
    RETURN NULL;
END $$;

CREATE TRIGGER RentOrderBalance_Payment AFTER INSERT OR UPDATE OF OrderID, PaidAmt OR DELETE ON OrderPayment
    FOR EACH ROW EXECUTE FUNCTION RentOrderBalance_Payment();

-- A contract added takes its row (with the payments already booked to its key); a change of its
-- state, total or branch is copied; a contract deleted takes its row away.
CREATE FUNCTION RentOrderBalance_Contract() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND NEW.OrderID <> OLD.OrderID) THEN
        DELETE FROM RentOrderBalance WHERE OrderID = OLD.OrderID;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.OrderID = OLD.OrderID THEN
        UPDATE RentOrderBalance
        SET OrderAgentCd = NEW.OrderAgentCd,
            Owed = CASE WHEN NEW.OrderStatus = '3' THEN coalesce(NEW.OrderToTalAmt, 0) END
        WHERE OrderID = NEW.OrderID;
        IF FOUND THEN
            RETURN NULL;
        END IF;
    END IF;
    INSERT INTO RentOrderBalance (OrderID, OrderAgentCd, Owed, Paid)
    VALUES (NEW.OrderID, NEW.OrderAgentCd, CASE WHEN NEW.OrderStatus = '3' THEN coalesce(NEW.OrderToTalAmt, 0) END,
            (SELECT coalesce(sum(coalesce(Y.PaidAmt, 0)), 0) FROM OrderPayment AS Y WHERE Y.OrderID = NEW.OrderID))
    ON CONFLICT (OrderID) DO UPDATE
    SET OrderAgentCd = EXCLUDED.OrderAgentCd, Owed = EXCLUDED.Owed, Paid = EXCLUDED.Paid;
    RETURN NULL;
END $$;

CREATE TRIGGER RentOrderBalance_Contract AFTER INSERT OR DELETE ON RentOrder
    FOR EACH ROW EXECUTE FUNCTION RentOrderBalance_Contract();
CREATE TRIGGER RentOrderBalance_ContractChanged AFTER UPDATE OF OrderID, OrderStatus, OrderToTalAmt, OrderAgentCd ON RentOrder
    FOR EACH ROW
    WHEN (OLD.OrderID IS DISTINCT FROM NEW.OrderID OR OLD.OrderStatus IS DISTINCT FROM NEW.OrderStatus
          OR OLD.OrderToTalAmt IS DISTINCT FROM NEW.OrderToTalAmt OR OLD.OrderAgentCd IS DISTINCT FROM NEW.OrderAgentCd)
    EXECUTE FUNCTION RentOrderBalance_Contract();

-- Emptying the contracts empties their balances.
CREATE FUNCTION RentOrderBalance_Truncate() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    TRUNCATE RentOrderBalance;
    RETURN NULL;
END $$;

CREATE TRIGGER RentOrderBalance_Truncate AFTER TRUNCATE ON RentOrder
    FOR EACH STATEMENT EXECUTE FUNCTION RentOrderBalance_Truncate();

-- The ten counters as before: each state counted on its own (one pass over the states' index with
-- four filtered counts costs twice as much), the overdue contracts read from their balances'
-- index; each count runs once (MATERIALIZED: the total would repeat them). Written for the branch
-- asked: a condition that holds for every branch would stay in the plan and read every branch's rows.
CREATE OR REPLACE FUNCTION sGet_RentOrderSum(p_agent integer, p_today text)
    RETURNS TABLE (TotalCnt bigint, OrderToday bigint, MonthCnt0 bigint, MonthCnt1 bigint, Order2 bigint,
                   Order3 bigint, Order4 bigint, Order5 bigint, DelayCnt bigint, DelayAmt bigint)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    b text := CASE WHEN p_agent IS NULL THEN '' ELSE ' AND OrderAgentCd = $1' END;
BEGIN
    RETURN QUERY EXECUTE
        'WITH S AS MATERIALIZED (SELECT (SELECT count(*) FROM RentOrder WHERE OrderStatus = ''2''' || b || ') AS n2, '
        '(SELECT count(*) FROM RentOrder WHERE OrderStatus = ''3''' || b || ') AS n3, '
        '(SELECT count(*) FROM RentOrder WHERE OrderStatus = ''4''' || b || ') AS n4, '
        '(SELECT count(*) FROM RentOrder WHERE OrderStatus = ''5''' || b || ') AS n5), '
        'B AS (SELECT count(*) AS n, coalesce(sum(Owed - Paid), 0) AS amt FROM RentOrderBalance '
        'WHERE Owed > Paid' || b || ') '
        'SELECT S.n2 + S.n3 + S.n4 + S.n5, '
        '(SELECT count(*) FROM RentOrder WHERE OrderStatus = ''2'' AND left(E_Dt, 10) = $2' || b || '), '
        '(SELECT count(*) FROM RentOrder WHERE OrderStatus IN (''2'', ''3'', ''4'', ''5'') '
        'AND left(InDt, 10) = $2' || b || '), '
        '(SELECT count(*) FROM RentOrder WHERE OrderStatus IN (''3'', ''4'') AND left(OutDt, 10) = $2' || b || '), '
        'S.n2, S.n3, S.n4, S.n5, B.n, B.amt::bigint FROM S, B'
    USING p_agent, p_today;
END $$;
ALTER FUNCTION sGet_RentOrderSum(integer, text) SET jit = off;
