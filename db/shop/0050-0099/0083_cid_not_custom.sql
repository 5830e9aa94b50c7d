-- numbers that belong to no customer
-- The office registers the telephone numbers that call it and belong to no customer: a supplier,
-- the landlord, a courier. The caller-ID server looks every incoming number up here when no
-- customer has it, so a number is found by its digits alone, whatever dashes it was typed with,
-- through an index on the digits of each of the two number columns. Codes are "CID" and ten
-- digits drawn from a sequence, so that workstations registering at once never draw the same one.

CREATE SEQUENCE CIDNotCustom_Seq;

CREATE TABLE CIDNotCustom (
    CustNotCd char(13) PRIMARY KEY,
    CustNm    varchar(40) NOT NULL,
    CustSNm   varchar(40),
    PhoneNo1  varchar(15),
    PhoneNo2  varchar(15),
    Remark    varchar(400),
    AdminCd   integer,
    AgentCd   integer,
    RegDt     timestamp NOT NULL DEFAULT getdate(),
    CONSTRAINT CIDNotCustom_Code CHECK (CustNotCd ~ '^CID[0-9]{10}$'),
    CONSTRAINT CIDNotCustom_Name CHECK (btrim(CustNm) <> '')
);

-- The digits of a telephone number ("010-1234-5678" and "01012345678" alike); Null and a text
-- without digits give the empty text.
CREATE OR REPLACE FUNCTION dbo.orv_tel_digits(p_text text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT regexp_replace(coalesce(p_text, ''), '[^0-9]', '', 'g')
$$;

CREATE INDEX CIDNotCustom_Phone1 ON CIDNotCustom (dbo.orv_tel_digits(PhoneNo1));
CREATE INDEX CIDNotCustom_Phone2 ON CIDNotCustom (dbo.orv_tel_digits(PhoneNo2));
-- The list's order: newest registration first.
CREATE INDEX CIDNotCustom_List ON CIDNotCustom (RegDt DESC, CustNotCd DESC);

-- A blank text is stored as Null.
CREATE OR REPLACE FUNCTION dbo.orv_blank_null(p_text text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT NULLIF(btrim(p_text), '')
$$;

-- Registers a number; returns its new code. The user and branch are stored as sent: Orvessa sends
-- Null for its built-in login, the caller-ID client the user code of its line.
CREATE OR REPLACE FUNCTION sI_CIDCheckNotCustom(
    p_CustNm varchar, p_CustSNm varchar, p_PhoneNo1 varchar, p_PhoneNo2 varchar, p_Remark varchar,
    p_AdminCd integer, p_AgentCd integer)
    RETURNS char(13) LANGUAGE plpgsql AS $$
DECLARE
    v_code char(13);
BEGIN
    IF dbo.orv_blank_null(p_CustNm) IS NULL THEN
        RAISE EXCEPTION '연락처 성명은 필수항목입니다. 반드시 입력하여 주십시오.';
    END IF;
    v_code := 'CID' || lpad(nextval('CIDNotCustom_Seq')::text, 10, '0');
    INSERT INTO CIDNotCustom (CustNotCd, CustNm, CustSNm, PhoneNo1, PhoneNo2, Remark, AdminCd, AgentCd, RegDt)
    VALUES (v_code, btrim(p_CustNm), dbo.orv_blank_null(p_CustSNm), dbo.orv_blank_null(p_PhoneNo1),
            dbo.orv_blank_null(p_PhoneNo2), dbo.orv_blank_null(p_Remark), p_AdminCd, p_AgentCd,
            getdate());
    RETURN v_code;
END $$;

-- Rewrites the five texts of a number; who registered it stays. Returns the rows changed (0 when
-- the number was deleted meanwhile).
CREATE OR REPLACE FUNCTION sU_CIDCheckNotCustom(
    p_CustNotCd char, p_CustNm varchar, p_CustSNm varchar, p_PhoneNo1 varchar, p_PhoneNo2 varchar,
    p_Remark varchar, p_AdminCd integer, p_AgentCd integer)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_rows integer;
BEGIN
    IF dbo.orv_blank_null(p_CustNm) IS NULL THEN
        RAISE EXCEPTION '연락처 성명은 필수항목입니다. 반드시 입력하여 주십시오.';
    END IF;
    UPDATE CIDNotCustom
       SET CustNm = btrim(p_CustNm), CustSNm = dbo.orv_blank_null(p_CustSNm),
           PhoneNo1 = dbo.orv_blank_null(p_PhoneNo1), PhoneNo2 = dbo.orv_blank_null(p_PhoneNo2),
           Remark = dbo.orv_blank_null(p_Remark)
     WHERE CustNotCd = btrim(p_CustNotCd);
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;

-- Numbers by their digits (against both number columns) or by code; a number without digits finds
-- nothing. The branch narrows nothing: the numbers belong to the office. Newest first.
CREATE OR REPLACE FUNCTION sGet_CIDCheckNotCustom(p_phone text, p_code text, p_agent integer)
    RETURNS TABLE (CustNotCd char(13), CustNm varchar, CustSNm varchar, PhoneNo1 varchar, PhoneNo2 varchar,
                   Remark varchar)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_digits text := dbo.orv_tel_digits(p_phone);
BEGIN
    IF p_phone IS NOT NULL AND v_digits = '' THEN
        RETURN;
    END IF;
    IF p_phone IS NULL AND dbo.orv_blank_null(p_code) IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT N.CustNotCd, N.CustNm, N.CustSNm, N.PhoneNo1, N.PhoneNo2, N.Remark
      FROM CIDNotCustom N
     WHERE (p_phone IS NULL OR dbo.orv_tel_digits(N.PhoneNo1) = v_digits
                            OR dbo.orv_tel_digits(N.PhoneNo2) = v_digits)
       AND (dbo.orv_blank_null(p_code) IS NULL OR N.CustNotCd = btrim(p_code))
     ORDER BY N.RegDt DESC, N.CustNotCd DESC;
END $$;

-- The list: each filter as contained text ("%" and "_" stand for themselves; the phone by its
-- digits, in either column, and a phone filter without digits finds nothing), the registration
-- days from the first through the last, newest first.
CREATE OR REPLACE FUNCTION sR_CIDNotCustom(p_name text, p_phone text, p_remark text, p_from text, p_to text)
    RETURNS TABLE (CustNotCd char(13), CustNm varchar, CustSNm varchar, PhoneNo1 varchar, PhoneNo2 varchar,
                   Remark varchar, RegDt timestamp)
    LANGUAGE sql STABLE AS $$
    SELECT N.CustNotCd, N.CustNm, N.CustSNm, N.PhoneNo1, N.PhoneNo2, N.Remark, N.RegDt
      FROM CIDNotCustom N
     WHERE (dbo.orv_blank_null(p_name) IS NULL
            OR strpos(lower(N.CustNm), lower(btrim(p_name))) > 0)
       AND (dbo.orv_blank_null(p_phone) IS NULL
            OR (dbo.orv_tel_digits(p_phone) <> ''
                AND (strpos(dbo.orv_tel_digits(N.PhoneNo1), dbo.orv_tel_digits(p_phone)) > 0
                     OR strpos(dbo.orv_tel_digits(N.PhoneNo2), dbo.orv_tel_digits(p_phone)) > 0)))
       AND (dbo.orv_blank_null(p_remark) IS NULL
            OR strpos(lower(coalesce(N.Remark, '')), lower(btrim(p_remark))) > 0)
       AND N.RegDt >= to_date(p_from, 'YYYYMMDD')
       AND N.RegDt < to_date(p_to, 'YYYYMMDD') + 1
     ORDER BY N.RegDt DESC, N.CustNotCd DESC
$$;
