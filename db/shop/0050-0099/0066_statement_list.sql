-- Transaction statements: the indexes of the statement list (its order on both tabs, the date kinds,
-- the branch, the car-number search over the lines) and of the yearly numbering.

-- The list's order: issue date newest first, then the branch, then the key; the lines tab walks the
-- same order and reads each statement's lines by the lines' key (EstCd, EstSeq).
CREATE INDEX EstimateMst_List ON EstimateMst (EstDt DESC, AgentCd, EstCd);
-- The date kinds "등록일시" and "수정일시".
CREATE INDEX EstimateMst_RegDt ON EstimateMst (RegDt);
CREATE INDEX EstimateMst_EditDt ON EstimateMst (EditDt);
-- The month panels of a branch user, and the branch list's delete check.
CREATE INDEX EstimateMst_AgentCd_EstDt ON EstimateMst (AgentCd, EstDt);
-- The car-number search finds the statements that bill a car.
CREATE INDEX EstimateSub_CarNo_Trgm ON EstimateSub USING gin (CarNo gin_trgm_ops);
-- The number, tax-number and remark searches.
CREATE INDEX EstimateMst_EstNo_Trgm ON EstimateMst USING gin (EstNo gin_trgm_ops);
CREATE INDEX EstimateMst_EstTaxNo_Trgm ON EstimateMst USING gin (EstTaxNo gin_trgm_ops);
CREATE INDEX EstimateMst_Remark_Trgm ON EstimateMst USING gin (Remark gin_trgm_ops);

-- The next statement number of a year: 1 + the greatest sequence among the year's well-formed
-- numbers ("제" year "-" digits "호"), compared as numbers, so that a number typed with letters in its
-- tail is passed over and the 10,000th statement follows the 9,999th. At least four digits.
CREATE OR REPLACE FUNCTION dbo.EstNextNo(p_year varchar)
    RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT '제' || p_year || '-' || lpad(n::text, greatest(4, length(n::text)), '0') || '호'
    FROM (SELECT coalesce(max(substring(btrim(EstNo) FROM '^제[0-9]{4}-([0-9]{1,17})호$')::bigint), 0) + 1 AS n
          FROM EstimateMst
          WHERE EstDt >= p_year AND EstDt < (p_year::integer + 1)::text
            AND left(btrim(EstNo), 5) = '제' || p_year) AS s
$$;
