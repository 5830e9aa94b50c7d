-- 고객관리: the paged customer list. One counting and one page function with the same 19 filter
-- arguments (NULL: filter off). The list's order is newest registration first, the key breaking
-- ties: RegDt DESC NULLS LAST, CustCd DESC, with an index on exactly that order. A page is asked by
-- row numbers (a jump through the page list) or by the key of the page beside it (previous, next),
-- which costs what the first page costs however deep the page lies.

-- The list's order.
CREATE INDEX Customer_List ON Customer (RegDt DESC NULLS LAST, CustCd DESC);
CREATE INDEX Customer_EditDt ON Customer (EditDt);
CREATE INDEX Customer_CusStatus ON Customer (CusStatus);
-- Substring searches: names and companies as typed, numbers and phones without their dashes.
CREATE INDEX Customer_CustNm_Trgm ON Customer USING gin (CustNm gin_trgm_ops);
CREATE INDEX Customer_OfficeNm_Trgm ON Customer USING gin (OfficeNm gin_trgm_ops);
CREATE INDEX Customer_TelNo_Trgm ON Customer USING gin (replace(TelNo, '-', '') gin_trgm_ops);
CREATE INDEX Customer_HPhoneNo_Trgm ON Customer USING gin (replace(HPhoneNo, '-', '') gin_trgm_ops);
CREATE INDEX Customer_JuminNo_Trgm ON Customer USING gin (replace(JuminNo, '-', '') gin_trgm_ops);
CREATE INDEX Customer_OwnRegNo_Trgm ON Customer USING gin (replace(OwnRegNo, '-', '') gin_trgm_ops);

-- A LIKE pattern that finds the text literally anywhere ("%", "_" and "\" are no wildcards).
CREATE OR REPLACE FUNCTION dbo.orv_contains(p_text text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT '%' || replace(replace(replace(p_text, '\', '\\'), '%', '\%'), '_', '\_') || '%'
$$;
-- The same for numbers and phones: dashes taken out of the text as out of the column.
CREATE OR REPLACE FUNCTION dbo.orv_contains_digits(p_text text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT dbo.orv_contains(replace(p_text, '-', '')) $$;
-- An eight-digit day (yyyymmdd); NULL for anything else, never an error.
CREATE OR REPLACE FUNCTION dbo.orv_ymd(p_text text) RETURNS date
    LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_text IS NULL OR p_text !~ '^[0-9]{8}$' THEN
        RETURN NULL;
    END IF;
    RETURN to_date(p_text, 'YYYYMMDD');
EXCEPTION WHEN others THEN
    RETURN NULL;
END $$;

-- The conditions of the customer list's filters over Customer P, for a statement run with the 19
-- arguments as $1 to $19. Only fixed fragments are joined; every value stays a parameter.
-- The status is compared as char(1), the column's own type: compared as text the column is cast
-- for every row, the planner loses its statistics and its index, and a name search sorts a full
-- scan instead of reading the list's index until the page is full.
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

-- The counts of the list: TCnt the customers that match the filters; the six counters count the
-- whole table (registered this month, today, yesterday by the office's clock).
CREATE OR REPLACE FUNCTION sGet_CustomerSUM_CTE(
    p_all text, p_jumin text, p_biz text, p_corp text, p_addr text, p_email text, p_licen text,
    p_remark text, p_apt_from text, p_apt_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_status text, p_unused text, p_level integer, p_agent integer, p_service integer)
    RETURNS TABLE (TCnt bigint, CustType0 bigint, CustType1 bigint, CustType3 bigint, CustType2 bigint,
                   CusStatus1 bigint, CusStatus0 bigint)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_today date := getdate()::date;
    v_month date := date_trunc('month', getdate())::date;
BEGIN
    EXECUTE 'SELECT count(*) FROM Customer P WHERE ' ||
            dbo.orv_customer_where(p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark,
                                   p_apt_from, p_apt_to, p_reg_from, p_reg_to, p_edit_from, p_edit_to,
                                   p_status, p_unused, p_level, p_agent, p_service)
        INTO TCnt
        USING p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark, p_apt_from, p_apt_to,
              p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_status, p_unused, p_level, p_agent, p_service;
    SELECT count(*) INTO CustType0 FROM Customer;
    SELECT count(*) INTO CustType1 FROM Customer
        WHERE RegDt >= v_month AND RegDt < (v_month + interval '1 month');
    SELECT count(*) INTO CustType3 FROM Customer WHERE RegDt >= v_today AND RegDt < v_today + 1;
    SELECT count(*) INTO CustType2 FROM Customer WHERE RegDt >= v_today - 1 AND RegDt < v_today;
    SELECT count(*) INTO CusStatus0 FROM Customer WHERE CusStatus = '0';
    SELECT count(*) INTO CusStatus1 FROM Customer WHERE CusStatus = '1';
    RETURN NEXT;
END $$;

-- One page of the list, 31 columns in the grid's order (2: the registration time the order runs
-- on, as text to the microsecond that orders as the time does, 3: the level code; both hidden). Rows p_first to p_last by row number; or, with p_seek_dir
-- 1 (next) or -1 (previous), the p_last - p_first + 1 rows after or before the row whose
-- registration time and key are p_seek_dt and p_seek_cd.
-- The row-number path reads the list's index only up to the page's last row (the planner gets a
-- bound on the rows it keeps); the seek compares (RegDt, CustCd) as a row value, one index
-- condition on Customer_List, and reads the customers without a registration time only when the
-- rows before them do not fill the page; the page's columns are read by joining its keys.
CREATE OR REPLACE FUNCTION sR_Customer_CTE(
    p_all text, p_jumin text, p_biz text, p_corp text, p_addr text, p_email text, p_licen text,
    p_remark text, p_apt_from text, p_apt_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_status text, p_unused text, p_level integer, p_agent integer, p_service integer,
    p_first integer, p_last integer,
    p_seek_dt timestamp DEFAULT NULL, p_seek_cd integer DEFAULT NULL, p_seek_dir integer DEFAULT 0)
    RETURNS TABLE (CustCd integer, SortDt text, CustLevel integer, CusStatusNm text, CustNm varchar,
                   JuminNo varchar, TelNo varchar, HPhoneNo varchar, OfficeNm varchar, OwnRegNo varchar,
                   CustLevelNm varchar, Address text, LicenTypeNm text, LicenNo varchar,
                   LicenLimitDt varchar, AgentNm varchar, UsePoint numeric, UseCnt bigint,
                   LastRentDt varchar, LicenissueDt varchar, AptTestEndDt varchar, EMail varchar,
                   OkSmsNm text, OkMailNm text, LPayDtNm text, LVatNm text, Remark varchar,
                   RegAdminNm varchar, RegDt text, UpdateAdminNm varchar, EditDt text)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := dbo.orv_customer_where(p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark,
                                     p_apt_from, p_apt_to, p_reg_from, p_reg_to, p_edit_from, p_edit_to,
                                     p_status, p_unused, p_level, p_agent, p_service);
    v_first integer := greatest(COALESCE(p_first, 1), 1);
    v_rows integer := COALESCE(p_last, 0) - greatest(COALESCE(p_first, 1), 1) + 1;
    keys text;
    p1 text;
    p2 text;
    v_keys integer[];
    v_more integer[];
    fwd constant text := ' ORDER BY P.RegDt DESC NULLS LAST, P.CustCd DESC LIMIT $21';
    back constant text := ' ORDER BY P.RegDt ASC NULLS FIRST, P.CustCd ASC LIMIT $21';
BEGIN
    IF v_rows <= 0 THEN
        RETURN;
    END IF;
    IF COALESCE(p_seek_dir, 0) = 0 OR p_seek_cd IS NULL THEN
        -- By row numbers: the rows before the page are counted, in the index's order, and no further
        -- than the page's last row.
        keys := 'SELECT s.CustCd FROM (SELECT P.CustCd, row_number() OVER (ORDER BY P.RegDt DESC NULLS LAST, '
                'P.CustCd DESC) AS rn FROM Customer P WHERE ' || w || ' ORDER BY P.RegDt DESC NULLS LAST, '
                'P.CustCd DESC LIMIT $20::bigint + $21 - 1) s WHERE s.rn >= $20 LIMIT $21';
    ELSE
        -- Seeks: the rows after (before) the given row in the list's direction, in two phases by
        -- the NULL registration times that the order puts last; the second phase is read only when
        -- the first leaves the page short.
        IF p_seek_dir > 0 AND p_seek_dt IS NOT NULL THEN
            p1 := ' AND (P.RegDt, P.CustCd) < ($22, $23)' || fwd;
            p2 := ' AND P.RegDt IS NULL' || fwd;
        ELSIF p_seek_dir > 0 THEN
            p1 := ' AND P.RegDt IS NULL AND P.CustCd < $23' || fwd;
        ELSIF p_seek_dt IS NOT NULL THEN
            p1 := ' AND (P.RegDt, P.CustCd) > ($22, $23)' || back;
        ELSE
            p1 := ' AND P.RegDt IS NULL AND P.CustCd > $23' || back;
            p2 := ' AND P.RegDt IS NOT NULL' || back;
        END IF;
        EXECUTE 'SELECT array(SELECT P.CustCd FROM Customer P WHERE ' || w || p1 || ')' INTO v_keys
            USING p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark, p_apt_from, p_apt_to,
                  p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_status, p_unused, p_level, p_agent, p_service,
                  v_first, v_rows, p_seek_dt, p_seek_cd;
        IF p2 IS NOT NULL AND cardinality(v_keys) < v_rows THEN
            EXECUTE 'SELECT array(SELECT P.CustCd FROM Customer P WHERE ' || w || p2 || ')' INTO v_more
                USING p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark, p_apt_from, p_apt_to,
                      p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_status, p_unused, p_level, p_agent, p_service,
                      v_first, v_rows, p_seek_dt, p_seek_cd;
            v_keys := (v_keys || v_more)[1:v_rows];
        END IF;
        keys := 'SELECT unnest($24) AS CustCd';
    END IF;
    RETURN QUERY EXECUTE
        'SELECT P.CustCd, to_char(P.RegDt, ''YYYY-MM-DD HH24:MI:SS.US''), P.CustLevel, '
        '(CASE P.CusStatus WHEN ''1'' THEN ''정상'' WHEN ''0'' THEN ''탈퇴'' ELSE P.CusStatus END)::text, '
        'P.CustNm, P.JuminNo, P.TelNo, P.HPhoneNo, P.OfficeNm, P.OwnRegNo, dbo.func_GetCustLevelNm(P.CustLevel), '
        'concat_ws('' '', P.Address1, P.Address2), '
        '(CASE P.LicenType WHEN ''0'' THEN ''1종 대형'' WHEN ''1'' THEN ''1종 보통'' WHEN ''2'' THEN ''2종 보통'' END)::text, '
        'P.LicenNo, P.LicenLimitDt, '
        '(CASE WHEN P.AgentCd IS NULL THEN ''본사'' ELSE (SELECT A.AgentNm FROM Agent A WHERE A.AgentCd = P.AgentCd) END)::varchar, '
        'P.UsePoint, dbo.func_GetCustUseCnt(P.CustCd), '
        '(SELECT max(R.S_Dt) FROM RentOrder R WHERE R.CustCd = P.CustCd AND R.OrderStatus IN (''9'', ''0'', ''2'', ''3'', ''4''))::varchar, '
        'P.LicenissueDt, P.AptTestEndDt, P.EMail, '
        '(CASE WHEN P.OK_SMS = ''1'' THEN ''수신'' ELSE ''거부'' END)::text, '
        '(CASE WHEN P.OK_Mail = ''1'' THEN ''수신'' ELSE ''거부'' END)::text, '
        '(CASE WHEN COALESCE(P.LPayDt, 0) = 0 THEN '''' ELSE P.LPayDt || ''일'' END)::text, '
        '(CASE P.LVat WHEN 1 THEN ''부가세 없음'' WHEN 2 THEN ''부가세 포함'' WHEN 3 THEN ''부가세 별도'' ELSE '''' END)::text, '
        'P.Remark, (SELECT M.AdminNm FROM Admin M WHERE M.AdminCd = P.AdminCd), '
        'to_char(P.RegDt, ''YYYY-MM-DD HH24:MI:SS''), (SELECT M.AdminNm FROM Admin M WHERE M.AdminCd = P.UpdateAdminCd), '
        'to_char(P.EditDt, ''YYYY-MM-DD HH24:MI:SS'') '
        'FROM (' || keys || ') k JOIN Customer P ON P.CustCd = k.CustCd '
        'ORDER BY P.RegDt DESC NULLS LAST, P.CustCd DESC'
        USING p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark, p_apt_from, p_apt_to,
              p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_status, p_unused, p_level, p_agent, p_service,
              v_first, v_rows, p_seek_dt, p_seek_cd, v_keys;
END $$;
