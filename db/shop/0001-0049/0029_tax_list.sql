-- The tax-invoice list: its order (one direction at a time, newest issue first) with an index on
-- exactly that order, trigram indexes for its contains-searches, the "번호" cell's number rule, and
-- the e-invoice states that our service client and the service report.

-- The list reads TMakeType = tab ORDER BY TMakeDt DESC, RegDt DESC, TaxCd DESC: this index walked
-- backwards. TMakeDt holds "YYYY-MM-DD" only (its CHECK), so its date range compares texts of that
-- one form and stays on the index.
CREATE INDEX TaxMst_List ON TaxMst (TMakeType, TMakeDt, RegDt, TaxCd);
CREATE INDEX TaxMst_RegDt ON TaxMst (TMakeType, RegDt);
CREATE INDEX TaxMst_UpdateDt ON TaxMst (TMakeType, UpdateDt);
CREATE INDEX TaxMst_CorpNm_trgm ON TaxMst USING gin (Tar_CorpNm gin_trgm_ops);
CREATE INDEX TaxMst_Remark_trgm ON TaxMst USING gin (Remark gin_trgm_ops);

-- The digits a text begins with, as a whole number in text ("0012" -> "12"); "0" when it begins
-- with none. The book's issue number and the serial are shown this way.
CREATE OR REPLACE FUNCTION TaxNumText(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(ltrim(substring(trim(coalesce(p, '')) from '^[0-9]+'), '0'), '')
$$;
CREATE OR REPLACE FUNCTION TaxNoText(p_bookno text, p_indexno text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_bookno IS NULL THEN ''
                ELSE left(p_bookno, 4) || '-' ||
                     CASE WHEN TaxNumText(right(p_bookno, 4)) = '' THEN '0' ELSE TaxNumText(right(p_bookno, 4)) END
                     || '-' ||
                     CASE WHEN TaxNumText(p_indexno) = '' THEN '0' ELSE TaxNumText(p_indexno) END
           END
$$;

-- Group '77': the states of a sent invoice. The service client reads the first letter of the state
-- the service answers; these are the letters it knows. Kept as seeded, added where missing.
INSERT INTO dbo.TaxCode (CodeGroup, Code, CodeNm)
SELECT '77', v.Code, v.CodeNm
FROM (VALUES ('W', '전송대기'), ('P', '전송중'), ('S', '전송완료'), ('F', '전송실패'),
             ('A', '승인'), ('R', '반려'), ('C', '발행취소')) AS v (Code, CodeNm)
WHERE NOT EXISTS (SELECT 1 FROM dbo.TaxCode t WHERE t.CodeGroup = '77' AND t.Code = v.Code);
