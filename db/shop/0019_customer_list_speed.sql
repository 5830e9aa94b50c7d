-- 고객관리: the customer list's pages at the speed of the raw query however deep the page lies.
-- The page function of 0016 gave the planner no bound on the rows it keeps: its first page
-- (row numbers) sorted the whole filtered table and matched the keys by a hash over all of
-- Customer, and its seek always read the rows without a registration time too. Here the row-number
-- path reads the list's index only up to the page's last row, the seek compares (RegDt, CustCd)
-- as a row value (one index condition on Customer_List) and reads the customers without a
-- registration time only when the rows before them do not fill the page, and the page's columns
-- are read by joining its keys.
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
