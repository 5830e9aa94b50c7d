-- The inspections-due list (검사대상) and the inspection history list (검사현황).

-- The day that a "YYYY-MM-DD" text spells (its first ten characters); NULL for a text that spells
-- none, never an error, so that one bad row is left out of a period instead of failing a list.
CREATE OR REPLACE FUNCTION dbo.orv_day(p_text text) RETURNS date
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    y integer;
    m integer;
    d integer;
BEGIN
    IF p_text IS NULL OR p_text !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN
        RETURN NULL;
    END IF;
    y := substr(p_text, 1, 4)::integer;
    m := substr(p_text, 6, 2)::integer;
    d := substr(p_text, 9, 2)::integer;
    -- Checked rather than caught (an exception block would cost a subtransaction per row), and in
    -- two steps, since SQL does not promise the order in which it evaluates an OR.
    IF y < 1 OR m < 1 OR m > 12 OR d < 1 THEN
        RETURN NULL;
    END IF;
    IF d > extract(day FROM make_date(y, m, 1) + interval '1 month' - interval '1 day') THEN
        RETURN NULL;
    END IF;
    RETURN make_date(y, m, d);
END $$;

-- Periods are read on the date texts' own indexes (a text that spells a day compares as its day in
-- the shop's byte-order collation), the day function only leaving out a text that spells none. The
-- due list walks the cars by number (Car_CarNo) and each car's rows in the period by due date
-- (CarRepair1_CarDue); its days-left order within a car depends on today and is sorted per car.
CREATE INDEX CarRepair1_CarDue ON CarRepair1 (CarID, RpEDt);
-- The history list's order (newest inspection first) and its orders by the audit times.
CREATE INDEX CarRepair1_List ON CarRepair1 (RpSDt DESC NULLS LAST, CarRpID DESC);
CREATE INDEX CarRepair1_RegDt ON CarRepair1 (RegDt, CarRpID);
CREATE INDEX CarRepair1_EditDt ON CarRepair1 (EditDt, CarRpID);
-- The search in the results.
CREATE INDEX CarRepair1_Remark_Trgm ON CarRepair1 USING gin (Remark gin_trgm_ops);
