-- 고객관리: the status filter compared as the column's own type. The functions bind the status as
-- text, and CusStatus = text casts the char(1) column to text for every row: the planner then knows
-- nothing of the status's spread (it guessed a few dozen members where there are tens of thousands)
-- and sorted a full scan of a name search instead of reading the list's index in order until the
-- page was full. Compared as char(1), the column's statistics and its index serve again.
CREATE OR REPLACE FUNCTION dbo.orv_customer_where(
    p_all text, p_jumin text, p_biz text, p_corp text, p_addr text, p_email text, p_licen text,
    p_remark text, p_apt_from text, p_apt_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_status text, p_unused text, p_level integer, p_agent integer, p_service integer)
    RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    w text := 'TRUE';
BEGIN
    IF p_all IS NOT NULL THEN
        w := w || ' AND (P.CustNm ILIKE dbo.orv_contains($1) OR P.OfficeNm ILIKE dbo.orv_contains($1)'
                  ' OR replace(P.JuminNo, ''-'', '''') ILIKE dbo.orv_contains_digits($1)'
                  ' OR replace(P.OwnRegNo, ''-'', '''') ILIKE dbo.orv_contains_digits($1)'
                  ' OR replace(P.TelNo, ''-'', '''') ILIKE dbo.orv_contains_digits($1)'
                  ' OR replace(P.HPhoneNo, ''-'', '''') ILIKE dbo.orv_contains_digits($1))';
    END IF;
    IF p_jumin IS NOT NULL THEN
        w := w || ' AND replace(P.JuminNo, ''-'', '''') ILIKE dbo.orv_contains_digits($2)';
    END IF;
    IF p_biz IS NOT NULL THEN
        w := w || ' AND P.OfficeNm ILIKE dbo.orv_contains($3)';
    END IF;
    IF p_corp IS NOT NULL THEN
        w := w || ' AND replace(P.OwnRegNo, ''-'', '''') ILIKE dbo.orv_contains_digits($4)';
    END IF;
    IF p_addr IS NOT NULL THEN
        w := w || ' AND concat_ws('' '', P.Address1, P.Address2) ILIKE dbo.orv_contains($5)';
    END IF;
    IF p_email IS NOT NULL THEN
        w := w || ' AND P.EMail ILIKE dbo.orv_contains($6)';
    END IF;
    IF p_licen IS NOT NULL THEN
        w := w || ' AND replace(P.LicenNo, ''-'', '''') ILIKE dbo.orv_contains_digits($7)';
    END IF;
    IF p_remark IS NOT NULL THEN
        w := w || ' AND P.Remark ILIKE dbo.orv_contains($8)';
    END IF;
    -- Day ranges include their last day; a reversed range finds nothing.
    IF p_apt_from IS NOT NULL THEN
        w := w || ' AND P.AptTestEndDt >= to_char(dbo.orv_ymd($9), ''YYYY-MM-DD'')';
    END IF;
    IF p_apt_to IS NOT NULL THEN
        w := w || ' AND P.AptTestEndDt <= to_char(dbo.orv_ymd($10), ''YYYY-MM-DD'')';
    END IF;
    IF p_reg_from IS NOT NULL THEN
        w := w || ' AND P.RegDt >= dbo.orv_ymd($11)';
    END IF;
    IF p_reg_to IS NOT NULL THEN
        w := w || ' AND P.RegDt < dbo.orv_ymd($12) + 1';
    END IF;
    IF p_edit_from IS NOT NULL THEN
        w := w || ' AND P.EditDt >= dbo.orv_ymd($13)';
    END IF;
    IF p_edit_to IS NOT NULL THEN
        w := w || ' AND P.EditDt < dbo.orv_ymd($14) + 1';
    END IF;
    IF p_status IS NOT NULL THEN
        w := w || ' AND P.CusStatus = $15::char(1)';
    END IF;
    IF p_level IS NOT NULL THEN
        w := w || ' AND P.CustLevel = $17';
    END IF;
    IF p_agent IS NOT NULL THEN
        w := w || ' AND P.AgentCd = $18';
    END IF;
    w := w || CASE p_service
        WHEN 1 THEN ' AND P.OK_SMS = ''1'''
        WHEN 2 THEN ' AND COALESCE(P.OK_SMS, ''0'') <> ''1'''
        WHEN 3 THEN ' AND P.OK_Mail = ''1'''
        WHEN 4 THEN ' AND COALESCE(P.OK_Mail, ''0'') <> ''1'''
        ELSE '' END;
    RETURN w;
END $$;
