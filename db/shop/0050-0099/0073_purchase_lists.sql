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

-- Each car's premium payments and instalments counted and summed (an empty amount as 0), kept by
-- triggers on the payment tables: a payment adds itself and a change or delete takes its old row
-- away, so that workstations paying for one car at once all count (the car's row is locked by the
-- first until it commits). The lists read one row per car instead of summing its payments.
CREATE TABLE CarInSuTotal (
    CarID integer PRIMARY KEY REFERENCES Car (CarID) ON DELETE CASCADE,
    TCnt  bigint NOT NULL DEFAULT 0,
    TAmt  bigint NOT NULL DEFAULT 0
);
CREATE TABLE CarHarbuTotal (LIKE CarInSuTotal INCLUDING ALL);
ALTER TABLE CarHarbuTotal ADD FOREIGN KEY (CarID) REFERENCES Car (CarID) ON DELETE CASCADE;

CREATE OR REPLACE FUNCTION dbo.orv_car_paid_total() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        EXECUTE format('UPDATE %I SET TCnt = TCnt - 1, TAmt = TAmt - $2 WHERE CarID = $1', TG_ARGV[0])
            USING OLD.CarID, coalesce(OLD.PaidAmt, 0);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        EXECUTE format('INSERT INTO %1$I (CarID, TCnt, TAmt) VALUES ($1, 1, $2) ON CONFLICT (CarID) DO UPDATE '
                       'SET TCnt = %1$I.TCnt + 1, TAmt = %1$I.TAmt + EXCLUDED.TAmt', TG_ARGV[0])
            USING NEW.CarID, coalesce(NEW.PaidAmt, 0);
    END IF;
    RETURN NULL;
END $$;

CREATE TRIGGER CarInSu_Total AFTER INSERT OR UPDATE OF CarID, PaidAmt OR DELETE ON CarInSu
    FOR EACH ROW EXECUTE FUNCTION dbo.orv_car_paid_total('carinsutotal');
CREATE TRIGGER CarHarbu_Total AFTER INSERT OR UPDATE OF CarID, PaidAmt OR DELETE ON CarHarbu
    FOR EACH ROW EXECUTE FUNCTION dbo.orv_car_paid_total('carharbutotal');

INSERT INTO CarInSuTotal (CarID, TCnt, TAmt)
SELECT CarID, count(*), coalesce(sum(PaidAmt), 0) FROM CarInSu GROUP BY CarID;
INSERT INTO CarHarbuTotal (CarID, TCnt, TAmt)
SELECT CarID, count(*), coalesce(sum(PaidAmt), 0) FROM CarHarbu GROUP BY CarID;
