-- The customer and partner picker's two searches. The search text matches literally (no wildcards)
-- and without regard to case; a Null text or kind means no such condition. The columns are the
-- picker's grid columns in order.

-- Customers by name, resident number, telephone (with or without dashes), address or company name.
CREATE OR REPLACE FUNCTION sR_Serch_Customer(p_serch varchar, p_kind integer)
    RETURNS TABLE (CustCd integer, CustNm varchar, JuminNo varchar, TelNo varchar, HPhoneNo varchar,
                   Address1 varchar, Address2 varchar, OwnRegNo varchar, OfficeNm varchar, UpTae varchar,
                   JongMok varchar, LicenType varchar, LicenNo varchar, LicenLimitDt varchar,
                   ZipCode varchar, CustLevel integer, LicenissueDt varchar, CustLevelNm varchar,
                   AptTestEndDt varchar, UsePoint bigint, UseCnt bigint, EMail varchar)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    t      text := lower(NULLIF(btrim(p_serch), ''));
    digits text := NULLIF(replace(btrim(p_serch), '-', ''), '');
BEGIN
    RETURN QUERY
    SELECT c.CustCd, c.CustNm, c.JuminNo, c.TelNo, c.HPhoneNo, c.Address1, c.Address2, c.OwnRegNo,
           c.OfficeNm, c.UpTae, c.JongMok, c.LicenType::varchar, c.LicenNo, c.LicenLimitDt, c.ZipCode,
           c.CustLevel, c.LicenissueDt, dbo.func_GetCustLevelNm(c.CustLevel), c.AptTestEndDt,
           COALESCE(trunc(c.UsePoint), 0)::bigint, dbo.func_GetCustUseCnt(c.CustCd), c.EMail
    FROM Customer c
    WHERE (p_kind IS NULL OR c.CustLevel = p_kind)
      AND (t IS NULL
           OR strpos(lower(c.CustNm), t) > 0
           OR strpos(lower(c.JuminNo), t) > 0
           OR strpos(lower(c.OfficeNm), t) > 0
           OR strpos(lower(c.Address1), t) > 0
           OR strpos(lower(c.Address2), t) > 0
           OR strpos(replace(c.TelNo, '-', ''), digits) > 0
           OR strpos(replace(c.HPhoneNo, '-', ''), digits) > 0)
    ORDER BY c.CustNm NULLS FIRST, c.CustCd;
END
$$;

-- Trading partners by name or business registration number; column 2 is the partner kind's code.
CREATE OR REPLACE FUNCTION sR_Serch_Company(p_serch varchar, p_kind integer)
    RETURNS TABLE (CorpCd integer, CorpType integer, CorpTypeNm varchar, CorpNm varchar, OwnRegNo varchar,
                   RepreNm varchar, TelNo1 varchar, HPhoneNo varchar, Address1 varchar, Address2 varchar,
                   UpTae varchar, JongMok varchar, ZipCode varchar, TelNo2 varchar, staffNm varchar,
                   staffTelNo varchar, FaxNo varchar, staffLevel varchar, staffPart varchar, EMail varchar)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    t      text := lower(NULLIF(btrim(p_serch), ''));
    digits text := NULLIF(replace(btrim(p_serch), '-', ''), '');
BEGIN
    RETURN QUERY
    SELECT p.CorpCd, p.CorpType, dbo.func_GetCustLevelNm(p.CorpType), p.CorpNm, p.OwnRegNo, p.RepreNm,
           p.TelNo1, p.HPhoneNo, p.Address1, p.Address2, p.UpTae, p.JongMok, p.ZipCode, p.TelNo2,
           p.staffNm, p.staffTelNo, p.FaxNo, p.staffLevel, p.staffPart, p.EMail
    FROM Company p
    WHERE (p_kind IS NULL OR p.CorpType = p_kind)
      AND (t IS NULL
           OR strpos(lower(p.CorpNm), t) > 0
           OR strpos(replace(p.OwnRegNo, '-', ''), digits) > 0)
    ORDER BY p.CorpNm NULLS FIRST, p.CorpCd;
END
$$;
