-- The vehicle list and the car picker: each contract's period as a range, so that the free-car
-- search is an overlap test on an index, and the indexes of the vehicle list's orders.

-- The time of a stored date, hour and minute ("YYYY-MM-DD", two-digit texts; only the first two
-- characters of the hour and the minute count). Null when the texts form no time (an hour of "25",
-- a 31st of February), so that a bad row never makes a search fail.
CREATE OR REPLACE FUNCTION dbo.func_RentTime(p_dt text, p_hour text, p_min text) RETURNS timestamp
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN p_dt ~ '^\d{4}-\d{2}-\d{2}$' AND left(p_hour, 2) ~ '^\d{2}$' AND left(p_min, 2) ~ '^\d{2}$'
             AND substr(p_dt, 6, 2)::int BETWEEN 1 AND 12
             AND substr(p_dt, 9, 2)::int BETWEEN 1 AND
                 extract(day FROM make_date(greatest(left(p_dt, 4)::int, 1), substr(p_dt, 6, 2)::int, 1)
                                  + interval '1 month' - interval '1 day')::int
             AND left(p_hour, 2)::int < 24 AND left(p_min, 2)::int < 60
             AND left(p_dt, 4)::int >= 1
        THEN make_timestamp(left(p_dt, 4)::int, substr(p_dt, 6, 2)::int, substr(p_dt, 9, 2)::int,
                            left(p_hour, 2)::int, left(p_min, 2)::int, 0)
    END
$$;

-- A contract's period: from its start to its end, both minutes counted. A contract with only one
-- end that forms a time (no end date yet, or an end that forms none) is the point of that end, and
-- RentPeriodOpen marks it: the free-car rule judges such a row by that point alone. A contract
-- whose end lies before its start spans the two.
CREATE OR REPLACE FUNCTION dbo.func_RentPeriod(s timestamp, e timestamp) RETURNS tsrange
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN s IS NOT NULL AND e IS NOT NULL THEN tsrange(least(s, e), greatest(s, e), '[]')
        WHEN s IS NOT NULL THEN tsrange(s, s, '[]')
        WHEN e IS NOT NULL THEN tsrange(e, e, '[]')
    END
$$;

ALTER TABLE RentOrder
    ADD COLUMN RentPeriod tsrange GENERATED ALWAYS AS (dbo.func_RentPeriod(
        dbo.func_RentTime(S_Dt, S_Time, S_Min), dbo.func_RentTime(E_Dt, E_Time, E_Min))) STORED,
    ADD COLUMN RentPeriodOpen boolean GENERATED ALWAYS AS (
        dbo.func_RentTime(S_Dt, S_Time, S_Min) IS NULL OR dbo.func_RentTime(E_Dt, E_Time, E_Min) IS NULL) STORED;

-- A contract names a car that exists: the vehicle list's delete locks the car and deletes it only
-- while no contract names it, and a contract written meanwhile waits for that lock and then finds
-- the car gone. Rows written before this rule are left as they are.
ALTER TABLE RentOrder ADD CONSTRAINT RentOrder_CarID_fkey FOREIGN KEY (CarID) REFERENCES Car (CarID)
    ON DELETE RESTRICT NOT VALID;

-- Only reservations and rentals out can make a car busy; the index holds only those.
CREATE INDEX RentOrder_RentPeriod ON RentOrder USING gist (RentPeriod)
    WHERE OrderStatus IN ('0', '2') AND CarID IS NOT NULL;
-- Cars out now (the search without a whole period), and insurance replacements out without an end
-- (busy for any period).
CREATE INDEX RentOrder_Out ON RentOrder (CarID) WHERE OrderStatus = '2';
CREATE INDEX RentOrder_OpenReplacement ON RentOrder (CarID)
    WHERE OrderStatus = '2' AND SgCheck = '1' AND E_Dt IS NULL;
-- A car's latest contract by number (the cars tabs of the model and the branch).
CREATE INDEX RentOrder_CarID_OrderID ON RentOrder (CarID, OrderID);

-- The vehicle list's order and its header sorts: each expression, then the key.
CREATE INDEX Car_List_CarNo ON Car (CarNo NULLS FIRST, CarID);
CREATE INDEX Car_List_RegDt ON Car (RegDt NULLS FIRST, CarID);
CREATE INDEX Car_List_EditDt ON Car (EditDt NULLS FIRST, CarID);
CREATE INDEX Car_CarNo_Trgm ON Car USING gin (CarNo gin_trgm_ops);
