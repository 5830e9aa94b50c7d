-- Contract numbers: the draw of the day's number passes over numbers that contracts already hold.

-- The day's next code after p_last that no contract holds, with any rent kind's letter (S, B, M, L,
-- T) or none in front, hyphens, blanks and case ignored as the unique index compares them. Volatile:
-- each look sees the contracts committed up to that moment. Past 99999 func_GetNewCode refuses.
CREATE OR REPLACE FUNCTION dbo.orv_free_order_code(p_last varchar, p_day date)
    RETURNS varchar LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    code varchar := p_last;
BEGIN
    LOOP
        code := dbo.func_GetNewCode(code, 0, p_day::timestamp, 'yyyymmdd');
        EXIT WHEN NOT EXISTS (
            SELECT 1 FROM RentOrder
             WHERE btrim(OrderNo) <> ''
               AND upper(replace(btrim(OrderNo), '-', '')) =
                   ANY (ARRAY[code, 'S' || code, 'B' || code, 'M' || code, 'L' || code, 'T' || code]));
    END LOOP;
    RETURN code;
END $$;

-- The 13-character code of the next contract number of the day of p_now, as before, but never one
-- that a contract holds: the counter moves past such numbers in the same update that draws, so
-- the row's lock still keeps two workstations from drawing one number, and a number typed by hand
-- ahead of the counter is passed over instead of failing every later save of the day.
CREATE OR REPLACE FUNCTION dbo.func_GetNewOrderNo(p_now timestamp)
    RETURNS varchar LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    day  date := coalesce(p_now, getdate())::date;
    code varchar;
BEGIN
    INSERT INTO OrderNoCounter (CounterDay, LastCode) VALUES (day, '1900010100000')
        ON CONFLICT (CounterDay) DO NOTHING;
    -- The update locks the row until the caller's commit; a waiting drawer re-reads the new code.
    UPDATE OrderNoCounter
       SET LastCode = dbo.orv_free_order_code(LastCode, day)
     WHERE CounterDay = day
    RETURNING LastCode INTO code;
    RETURN code;
END $$;
