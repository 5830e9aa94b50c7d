-- tax-invoice serials unique when edited

-- Whether another invoice of month "YYYY-MM" holds the book and serial number, whatever its
-- direction. `p_taxcd` is the invoice being edited (Null for a new one): when it holds these very
-- numbers already, an edit that keeps them is never refused, not even by an older collision.
CREATE OR REPLACE FUNCTION TaxNumberTaken(p_month text, p_bookno text, p_indexno text, p_taxcd integer)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT NOT EXISTS (
               SELECT 1 FROM TaxMst
               WHERE TaxCd = p_taxcd AND left(TMakeDt, 7) = p_month AND BookNo IS NOT DISTINCT FROM p_bookno
                 AND TaxSerialKey(IndexNo) = TaxSerialKey(p_indexno))
       AND EXISTS (
               SELECT 1 FROM TaxMst
               WHERE left(TMakeDt, 7) = p_month AND BookNo IS NOT DISTINCT FROM p_bookno
                 AND TaxSerialKey(IndexNo) = TaxSerialKey(p_indexno) AND TaxCd IS DISTINCT FROM p_taxcd)
$$;

CREATE OR REPLACE FUNCTION TaxNumberTaken(p_month text, p_bookno text, p_indexno text) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT TaxNumberTaken(p_month, p_bookno, p_indexno, NULL::integer)
$$;

-- The claim of the numbers an invoice is saved with, new or edited: the month's lock, held to the
-- end of the caller's transaction, then the look at the numbers other invoices hold, so that two
-- workstations cannot both store one.
CREATE OR REPLACE FUNCTION TaxClaimNumber(p_month text, p_bookno text, p_indexno text, p_taxcd integer)
RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
    IF p_month IS NULL OR p_month !~ '^[0-9]{4}-[0-9]{2}$' THEN
        RAISE EXCEPTION '세금계산서 : 발행월이 올바르지 않습니다. (%)', p_month;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('TaxMst'), replace(p_month, '-', '')::integer);
    RETURN NOT TaxNumberTaken(p_month, p_bookno, p_indexno, p_taxcd);
END $$;

CREATE OR REPLACE FUNCTION TaxClaimNumber(p_month text, p_bookno text, p_indexno text) RETURNS boolean
LANGUAGE sql AS $$
    SELECT TaxClaimNumber(p_month, p_bookno, p_indexno, NULL::integer)
$$;

-- The unique index behind the claim: one month, book and serial (as a number) per invoice. Rows
-- stored before the claim covered edits may already collide; then each collision is named in a
-- warning and the index is left out, so that the migration never fails on old data. Once the
-- invoices are mended, SELECT TaxSerialIndexEnsure() reports again or builds the index.
CREATE OR REPLACE FUNCTION TaxSerialIndexEnsure() RETURNS boolean LANGUAGE plpgsql AS $$
DECLARE
    c record;
    found boolean := false;
BEGIN
    IF to_regclass('taxmst_month_book_serial') IS NOT NULL THEN
        RETURN true;
    END IF;
    FOR c IN
        SELECT left(TMakeDt, 7) AS month, BookNo AS book, TaxSerialKey(IndexNo) AS serial,
               string_agg(TaxCd::text, ', ' ORDER BY TaxCd) AS keys
        FROM TaxMst
        GROUP BY left(TMakeDt, 7), BookNo, TaxSerialKey(IndexNo)
        HAVING count(*) > 1
        ORDER BY 1, 2, 3
    LOOP
        found := true;
        RAISE WARNING '세금계산서 번호 중복: 발행월 %, 책번호 %, 일련번호 % (TaxCd %)',
            c.month, coalesce(c.book, '(없음)'), c.serial, c.keys;
    END LOOP;
    IF found THEN
        RAISE WARNING '세금계산서 번호의 고유 인덱스를 만들지 않았습니다: 위 세금계산서의 번호를 고친 뒤 '
                      'SELECT TaxSerialIndexEnsure() 를 실행하여 주십시오.';
        RETURN false;
    END IF;
    CREATE UNIQUE INDEX TaxMst_Month_Book_Serial
        ON TaxMst (left(TMakeDt, 7), BookNo, TaxSerialKey(IndexNo)) NULLS NOT DISTINCT;
    RETURN true;
END $$;

SELECT TaxSerialIndexEnsure();

-- violation numbers past 9999

-- The next issue number of the year that a violation date text begins with: "제", the year, "-",
-- the greatest sequence of that year plus one, four digits at least and wider past 9999, "호".
-- Only numbers of the form this writes count (four digits, or more without a leading zero), so a
-- number typed by hand in another form never stops the numbering. An empty date gives the numbers
-- of the notices without a date ("제-0001호").
CREATE OR REPLACE FUNCTION dbo.NextRuleNo(p_dt text) RETURNS text
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    y text := left(btrim(coalesce(p_dt, '')), 4);
    prefix text := '제' || y || '-';
    n bigint;
BEGIN
    -- Of the well-formed numbers of a year a longer one is the greater, and among those of one
    -- length the greatest sorts last (same prefix and ending).
    SELECT left(substr(R.RuleNo, length(prefix) + 1), -1)::bigint + 1 INTO n
      FROM CarRule AS R
     WHERE left(R.RuleDt, 4) = y
       AND left(R.RuleNo, length(prefix)) = prefix
       AND substr(R.RuleNo, length(prefix) + 1) ~ '^([0-9]{4}|[1-9][0-9]{4,14})호$'
     ORDER BY length(R.RuleNo) DESC, R.RuleNo DESC
     LIMIT 1;
    n := coalesce(n, 1);
    RETURN prefix || CASE WHEN n < 1000 THEN right('000' || n::text, 4) ELSE n::text END || '호';
END $$;

-- The year's numbers by length, then by text: the order the rule above reads them in.
CREATE INDEX CarRule_YearNoLength ON CarRule ((left(RuleDt, 4)), length(RuleNo), RuleNo);
