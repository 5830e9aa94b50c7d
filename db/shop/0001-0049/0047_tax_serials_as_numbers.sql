-- Tax-invoice serials of digits compare as numbers: "1", "01" and "000001" are one serial of a month,
-- so that a serial typed without its leading zeros is found taken. A serial with anything but digits
-- compares as its text. Blanks around a serial never count.
CREATE OR REPLACE FUNCTION TaxSerialKey(p_indexno text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN trim(p_indexno) ~ '^[0-9]+$' THEN ltrim(trim(p_indexno), '0') ELSE trim(p_indexno) END
$$;

-- Whether an invoice of month "YYYY-MM" already holds the book and serial number, whatever its
-- direction. The month leads the month's index; the serials of one month and book are few.
CREATE OR REPLACE FUNCTION TaxNumberTaken(p_month text, p_bookno text, p_indexno text) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (
        SELECT 1 FROM TaxMst
        WHERE left(TMakeDt, 7) = p_month AND BookNo IS NOT DISTINCT FROM p_bookno
          AND TaxSerialKey(IndexNo) = TaxSerialKey(p_indexno))
$$;

-- The claim of a new invoice's numbers: the month's lock, held to the end of the caller's
-- transaction, then the look at the numbers taken, so that two workstations cannot both store one.
CREATE OR REPLACE FUNCTION TaxClaimNumber(p_month text, p_bookno text, p_indexno text) RETURNS boolean
LANGUAGE plpgsql AS $$
BEGIN
    IF p_month IS NULL OR p_month !~ '^[0-9]{4}-[0-9]{2}$' THEN
        RAISE EXCEPTION '세금계산서 : 발행월이 올바르지 않습니다. (%)', p_month;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('TaxMst'), replace(p_month, '-', '')::integer);
    RETURN NOT TaxNumberTaken(p_month, p_bookno, p_indexno);
END $$;
