-- The garage contract list (차고지): the cars still owned, by the end of their garage contract.

-- The list's order over exactly the cars it can show (both insurance dates, not scrapped or sold):
-- cars without a contract end first, then by end and branch (head office first), the key last. The
-- end-date periods of the tabs read the same index.
CREATE INDEX Car_Garage_List ON Car (ParkEDt NULLS FIRST, AgentCd NULLS FIRST, CarID)
    WHERE InSuSDt IS NOT NULL AND InSuEDt IS NOT NULL AND CarStatus IN ('0', '1', '2', '3');
-- The contract-start period.
CREATE INDEX Car_Garage_Start ON Car (ParkSDt)
    WHERE InSuSDt IS NOT NULL AND InSuEDt IS NOT NULL AND CarStatus IN ('0', '1', '2', '3');
-- The searches in the garage name and the location remark.
CREATE INDEX Car_ParkNm_Trgm ON Car USING gin (ParkNm gin_trgm_ops);
CREATE INDEX Car_CarDriverRemark_Trgm ON Car USING gin (CarDriverRemark gin_trgm_ops);

-- Whether a text spells a day as dbo.orv_day reads it (its first ten characters), as one inlined
-- expression: a period over the whole fleet tests every car's text without a function call per row.
CREATE OR REPLACE FUNCTION dbo.orv_spells_day(p_text text) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN p_text IS NULL OR p_text !~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])' THEN false
        WHEN substr(p_text, 1, 4) = '0000' THEN false
        WHEN substr(p_text, 6, 2) IN ('04', '06', '09', '11') THEN substr(p_text, 9, 2) <= '30'
        WHEN substr(p_text, 6, 2) = '02' THEN substr(p_text, 9, 2) <= CASE
            WHEN substr(p_text, 1, 4)::integer % 400 = 0
                 OR (substr(p_text, 1, 4)::integer % 4 = 0 AND substr(p_text, 1, 4)::integer % 100 <> 0)
            THEN '29' ELSE '28' END
        ELSE true
    END
$$;
