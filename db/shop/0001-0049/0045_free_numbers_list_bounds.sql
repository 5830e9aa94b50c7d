-- Contract numbers: the draw of the day's number passes over numbers that contracts already hold.
-- Lists: the page and window arguments of the list functions stay in range, whatever a caller sends.

-- The day's next code after p_last that no contract holds, with any rent kind's letter (S, B, M, L,
-- T) or none in front, hyphens, blanks and case ignored as the unique index compares them. Volatile:
-- each look sees the contracts committed up to that moment. Past 99999 func_GetNewCode refuses.
CREATE OR REPLACE FUNCTION dbo.orv_free_order_code(p_last varchar, p_day date)
    RETURNS varchar LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    code varchar := p_last;
BEGIN
    LOOP
        code := dbo.func_GetNewCode(code, 0, p_day::timestamp, 'yyyymmdd');
        EXIT WHEN NOT EXISTS (
            SELECT 1 FROM RentOrder
             WHERE btrim(OrderNo) <> ''
               AND upper(replace(btrim(OrderNo), '-', '')) =
                   ANY (ARRAY[code, 'S' || code, 'B' || code, 'M' || code, 'L' || code, 'T' || code]));
    END LOOP;
    RETURN code;
END $$;

-- The 13-character code of the next contract number of the day of p_now, as before, but never one
-- that a contract holds: the counter moves past such numbers in the same update that draws, so
-- the row's lock still keeps two workstations from drawing one number, and a number typed by hand
-- ahead of the counter is passed over instead of failing every later save of the day.
CREATE OR REPLACE FUNCTION dbo.func_GetNewOrderNo(p_now timestamp)
    RETURNS varchar LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    day  date := coalesce(p_now, getdate())::date;
    code varchar;
BEGIN
    INSERT INTO OrderNoCounter (CounterDay, LastCode) VALUES (day, '1900010100000')
        ON CONFLICT (CounterDay) DO NOTHING;
    -- The update locks the row until the caller's commit; a waiting drawer re-reads the new code.
    UPDATE OrderNoCounter
       SET LastCode = dbo.orv_free_order_code(LastCode, day)
     WHERE CounterDay = day
    RETURNING LastCode INTO code;
    RETURN code;
END $$;

-- The list functions again, each as it was but for its page or window size: the page's row count
-- is worked out in bigint (rows p_first to p_last of at most 2147483647, none for a range that
-- holds none), and the contract list's window holds at most 100000 rows either way, so that no
-- argument ends in "integer out of range".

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
    v_rows integer := greatest(COALESCE(p_last, 0)::bigint - greatest(COALESCE(p_first, 1), 1) + 1, 0);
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

CREATE OR REPLACE FUNCTION sR_PayDelayAmt_CTE(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_custno text,
    p_remark text, p_out_from text, p_out_to text, p_back_from text, p_back_to text, p_reg_from text,
    p_reg_to text, p_edit_from text, p_edit_to text, p_renttype text, p_agent integer,
    p_first integer, p_last integer,
    p_seek_sort text DEFAULT NULL, p_seek_id integer DEFAULT NULL, p_seek_dir integer DEFAULT 0)
    RETURNS TABLE (OrderID integer, OrderStatus text, RentType text, CustCd integer, OrderNm varchar,
                   TelNo varchar, HTelNo varchar, RentDt text, RentTime text, CarSubNm varchar, CarNo varchar,
                   TotalAmt bigint, OrderMoney bigint, OverMoney bigint, PaidAmt bigint, DelayAmt bigint,
                   ChgGapAmt bigint, OrderRate text, JuminNo varchar, Address text, Remark varchar,
                   GaCarNo varchar, AgentNm varchar, RegAdminNm varchar, RegDt text, UpdateAdminNm varchar,
                   EditDt text, SortKey text)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := dbo.orv_paydelay_where(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_custno, p_remark,
                                     p_out_from, p_out_to, p_back_from, p_back_to, p_reg_from, p_reg_to,
                                     p_edit_from, p_edit_to, p_renttype, p_agent);
    v_first integer := greatest(coalesce(p_first, 1), 1);
    v_rows integer := greatest(coalesce(p_last, 0)::bigint - greatest(coalesce(p_first, 1), 1) + 1, 0);
    sk constant text := 'dbo.func_DelaySortKey(P.OutDt, P.E_Dt, P.E_Time, P.E_Min)';
    keys text;
BEGIN
    IF v_rows <= 0 THEN
        RETURN;
    END IF;
    IF coalesce(p_seek_dir, 0) = 0 OR p_seek_id IS NULL THEN
        -- By row numbers: no further than the page's last row, in the index's order.
        keys := 'SELECT s.OrderID FROM (SELECT P.OrderID, row_number() OVER (ORDER BY ' || sk || ', P.OrderID) AS rn '
                || dbo.orv_paydelay_from() || 'WHERE ' || w || ' ORDER BY ' || sk || ', P.OrderID '
                'LIMIT $19::bigint + $20 - 1) s WHERE s.rn >= $19';
    ELSIF p_seek_dir > 0 THEN
        keys := 'SELECT P.OrderID ' || dbo.orv_paydelay_from() || 'WHERE ' || w
                || ' AND (' || sk || ', P.OrderID) > (coalesce($21, ''''), $22) ORDER BY ' || sk || ', P.OrderID LIMIT $20';
    ELSE
        keys := 'SELECT P.OrderID ' || dbo.orv_paydelay_from() || 'WHERE ' || w
                || ' AND (' || sk || ', P.OrderID) < (coalesce($21, ''''), $22) ORDER BY ' || sk || ' DESC, P.OrderID DESC LIMIT $20';
    END IF;
    RETURN QUERY EXECUTE
        'SELECT P.OrderID, P.OrderStatus::text, P.SgCheck::text, P.CustCd, P.OrderNm, P.TelNo, P.HTelNo, '
        '(CASE WHEN coalesce(P.S_Dt, '''') = '''' THEN '''' ELSE '
        'dbo.func_RentStamp(P.S_Dt, P.S_Time, P.S_Min, 2) || ''~'' || dbo.func_RentStamp(P.E_Dt, P.E_Time, P.E_Min, 2) END), '
        'coalesce(dbo.func_GetTimeTextShort(extract(epoch FROM '
        'coalesce(dbo.func_RentTime(left(P.OutDt, 10), substr(P.OutDt, 12, 2), substr(P.OutDt, 15, 2)), '
        'dbo.func_RentTime(P.E_Dt, P.E_Time, P.E_Min)) - dbo.func_RentTime(P.S_Dt, P.S_Time, P.S_Min))::bigint), ''''), '
        'D.CarSubNm, B.CarNo, coalesce(P.OrderToTalAmt, 0)::bigint, P.OrderMoney, P.OverMoney, '
        'coalesce(C.Paid, 0)::bigint, (coalesce(P.OrderToTalAmt, 0) - coalesce(C.Paid, 0) - coalesce(C.Gap, 0))::bigint, '
        'coalesce(C.Gap, 0)::bigint, '
        '(CASE WHEN coalesce(P.OrderRate, 0) = 0 THEN '''' ELSE trim_scale(P.OrderRate)::text || ''%'' END), '
        'U.JuminNo, btrim(coalesce(U.Address1, '''') || '' '' || coalesce(U.Address2, '''')), P.Remark, P.GaCarNo, '
        'coalesce((SELECT G.AgentNm FROM Agent G WHERE G.AgentCd = P.OrderAgentCd), ''본사'')::varchar, '
        '(SELECT A.AdminNm FROM Admin A WHERE A.AdminCd = P.AdminCd), to_char(P.RegDt, ''YYYY-MM-DD HH24:MI:SS''), '
        '(SELECT A.AdminNm FROM Admin A WHERE A.AdminCd = P.UpdateAdminCd), to_char(P.EditDt, ''YYYY-MM-DD HH24:MI:SS''), '
        || sk || ' '
        'FROM (' || keys || ') k JOIN RentOrder P ON P.OrderID = k.OrderID '
        'LEFT JOIN LATERAL (SELECT sum(CASE WHEN coalesce(Y.PayType, '''') <> ''13'' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) AS Paid, '
        'sum(CASE WHEN Y.PayType = ''13'' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) AS Gap '
        'FROM OrderPayment Y WHERE Y.OrderID = P.OrderID) C ON TRUE '
        'LEFT JOIN Car B ON B.CarID = P.CarID LEFT JOIN CarCode D ON D.CarSubID = B.CarSubID '
        'LEFT JOIN Customer U ON U.CustCd = P.CustCd '
        'ORDER BY ' || sk || ', P.OrderID'
        USING p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_custno, p_remark, p_out_from, p_out_to,
              p_back_from, p_back_to, p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_renttype, p_agent,
              v_first, v_rows, p_seek_sort, p_seek_id;
END $$;

CREATE OR REPLACE FUNCTION sR_RentOrder_Long(
    p_name text, p_phone text, p_carno text, p_none4 text, p_orderno text, p_none6 text, p_jumin text,
    p_remark text, p_year text, p_none10 text, p_carsub integer, p_custtype integer, p_paydt integer,
    p_agent integer, p_tab integer, p_first integer, p_last integer,
    p_seek_dt text DEFAULT NULL, p_seek_id integer DEFAULT NULL, p_seek_dir integer DEFAULT 0)
    RETURNS TABLE (OrderID integer, CustCd integer, CarNo text, CarSubIDNm text, CustNm text, S_Dt text,
                   E_Dt text, Remark text, CarYear text, OfficeNm text, AgentNm text, HTelNo text, PayDt text,
                   OrderMoney bigint, SortDt text)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := dbo.orv_long_where(p_name, p_phone, p_carno, p_none4, p_orderno, p_none6, p_jumin, p_remark,
                                 p_year, p_none10, p_carsub, p_custtype, p_paydt, p_agent, p_tab);
    v_first integer := greatest(coalesce(p_first, 1), 1);
    v_rows integer := greatest(coalesce(p_last, 0)::bigint - greatest(coalesce(p_first, 1), 1) + 1, 0);
    src constant text := ' FROM RentOrder AS P LEFT JOIN Car AS B ON B.CarID = P.CarID '
                         'LEFT JOIN Customer AS U ON U.CustCd = P.CustCd WHERE ';
    fwd constant text := ' ORDER BY coalesce(P.S_Dt, '''') DESC, P.OrderID DESC';
    back constant text := ' ORDER BY coalesce(P.S_Dt, '''') ASC, P.OrderID ASC';
    keys text;
BEGIN
    IF v_rows <= 0 THEN
        RETURN;
    END IF;
    IF v_first = 1 AND (coalesce(p_seek_dir, 0) = 0 OR p_seek_id IS NULL) THEN
        -- The first page: the list's first rows straight from its index.
        keys := 'SELECT P.OrderID, coalesce(P.S_Dt, '''') AS SortDt' || src || w || fwd || ' LIMIT $21';
    ELSIF coalesce(p_seek_dir, 0) = 0 OR p_seek_id IS NULL THEN
        -- By numbers: the rows before the page are numbered, no further than its last row.
        keys := 'SELECT s.OrderID, s.SortDt FROM (SELECT P.OrderID, coalesce(P.S_Dt, '''') AS SortDt, '
                'row_number() OVER (' || substr(fwd, 2) || ') AS rn' || src || w || fwd ||
                ' LIMIT $16::bigint + $21 - 1) AS s WHERE s.rn >= $16';
    ELSIF p_seek_dir > 0 THEN
        keys := 'SELECT P.OrderID, coalesce(P.S_Dt, '''') AS SortDt' || src || w ||
                ' AND (coalesce(P.S_Dt, ''''), P.OrderID) < (coalesce($18, ''''), $19)' || fwd || ' LIMIT $21';
    ELSE
        keys := 'SELECT P.OrderID, coalesce(P.S_Dt, '''') AS SortDt' || src || w ||
                ' AND (coalesce(P.S_Dt, ''''), P.OrderID) > (coalesce($18, ''''), $19)' || back || ' LIMIT $21';
    END IF;
    RETURN QUERY EXECUTE
        'SELECT P.OrderID, P.CustCd, B.CarNo::text, D.CarSubNm::text, '
        'coalesce(nullif(btrim(U.CustNm), ''''), P.OrderNm)::text, '
        'coalesce(left(P.S_Dt, 10), ''''), coalesce(left(P.E_Dt, 10), ''''), P.Remark::text, B.CarYear::text, '
        'U.OfficeNm::text, coalesce((SELECT G.AgentNm FROM Agent AS G WHERE G.AgentCd = P.OrderAgentCd), ''본사'')::text, '
        'coalesce(nullif(btrim(P.HTelNo), ''''), U.HPhoneNo)::text, '
        '(CASE WHEN coalesce(U.LPayDt, 0) > 0 THEN ''매월 '' || U.LPayDt || ''일'' ELSE '''' END), '
        'coalesce(P.OrderMoney, 0)::bigint, K.SortDt::text '
        'FROM (' || keys || ') AS K JOIN RentOrder AS P ON P.OrderID = K.OrderID '
        'LEFT JOIN Car AS B ON B.CarID = P.CarID LEFT JOIN CarCode AS D ON D.CarSubID = B.CarSubID '
        'LEFT JOIN Customer AS U ON U.CustCd = P.CustCd '
        'ORDER BY K.SortDt DESC, K.OrderID DESC'
        USING p_name, p_phone, p_carno, p_none4, p_orderno, p_none6, p_jumin, p_remark, p_year, p_none10,
              p_carsub, p_custtype, p_paydt, p_agent, p_tab, v_first, p_last, p_seek_dt, p_seek_id,
              p_seek_dir, v_rows;
END $$;

CREATE OR REPLACE FUNCTION sR_Payment_CTE_Sql(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_taxno text,
    p_remark text, p_paid_from text, p_paid_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_method integer, p_item integer, p_tab text, p_agent integer, p_admin integer,
    p_first integer, p_last integer,
    p_seek_dt text DEFAULT NULL, p_seek_id integer DEFAULT NULL, p_seek_dir integer DEFAULT 0)
    RETURNS text
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    fw text := dbo.orv_payment_from_where(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno,
                                          p_remark, p_paid_from, p_paid_to, p_reg_from, p_reg_to, p_edit_from,
                                          p_edit_to, p_method, p_item, p_tab, p_agent, p_admin);
    v_first integer := greatest(coalesce(p_first, 1), 1);
    v_rows integer := greatest(coalesce(p_last, 0)::bigint - greatest(coalesce(p_first, 1), 1) + 1, 0);
    fwd constant text := ' ORDER BY coalesce(Y.PaidDt, '''') DESC, Y.OrderPayID DESC';
    -- A search text matches few payments scattered over the whole list: the matches are found first
    -- and sorted, instead of walking the list's index through every payment to find them.
    texts boolean := num_nonnulls(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark) > 0;
    ord text := CASE WHEN texts THEN ' ORDER BY coalesce(Y.PaidDt, '''') || '''' DESC, Y.OrderPayID + 0 DESC'
                     ELSE ' ORDER BY coalesce(Y.PaidDt, '''') DESC, Y.OrderPayID DESC' END;
    ord_back text := CASE WHEN texts THEN ' ORDER BY coalesce(Y.PaidDt, '''') || '''' ASC, Y.OrderPayID + 0 ASC'
                          ELSE ' ORDER BY coalesce(Y.PaidDt, '''') ASC, Y.OrderPayID ASC' END;
    keys text;
BEGIN
    IF v_rows <= 0 THEN
        RETURN NULL;
    END IF;
    IF coalesce(p_seek_dir, 0) = 0 OR p_seek_id IS NULL THEN
        -- By row numbers: the list's index is read no further than the page's last row.
        keys := 'SELECT s.OrderPayID FROM (SELECT Y.OrderPayID, row_number() OVER ('
                || substr(ord, 2) || ') AS rn ' || fw || ord
                || ' LIMIT $20::bigint + $21 - 1) s WHERE s.rn >= $20 LIMIT $21';
    ELSIF p_seek_dir > 0 THEN
        keys := 'SELECT Y.OrderPayID ' || fw
                || ' AND (coalesce(Y.PaidDt, ''''), Y.OrderPayID) < (coalesce($22, ''''), $23)' || ord || ' LIMIT $21';
    ELSE
        keys := 'SELECT Y.OrderPayID ' || fw
                || ' AND (coalesce(Y.PaidDt, ''''), Y.OrderPayID) > (coalesce($22, ''''), $23)' || ord_back
                || ' LIMIT $21';
    END IF;
    RETURN
        'SELECT Y.OrderPayID, Y.OrderID, ''''::text, '
        '(CASE btrim(P.SgCheck) WHEN ''0'' THEN ''일반'' WHEN ''1'' THEN ''보험'' WHEN ''2'' THEN ''중기'' '
        'WHEN ''3'' THEN ''장기'' WHEN ''4'' THEN ''임시'' ELSE '''' END)::text, coalesce(Y.PaidDt, '''')::text, '
        'D.CarSubNm, B.CarNo, '
        '(concat_ws('' '', P.S_Dt, nullif(concat_ws('':'', P.S_Time, P.S_Min), '''')) || '' ~ '' || '
        'concat_ws('' '', P.E_Dt, nullif(concat_ws('':'', P.E_Time, P.E_Min), '''')))::text, '
        '(CASE WHEN dbo.orv_payment_driver_names() THEN U.CustNm ELSE P.OrderNm END)::varchar, '
        'dbo.orv_pay_item_name(Y.PayType), BC.Value1, Y.PaidAmt, '
        'coalesce(nullif(btrim(R.JuminNo), ''''), R.OwnRegNo)::varchar, P.TelNo, P.HTelNo, Y.TaxBookNo, P.GaCarNo, '
        '(CASE WHEN P.OrderAgentCd IS NULL THEN ''본사'' ELSE (SELECT A.AgentNm FROM Agent A '
        'WHERE A.AgentCd = P.OrderAgentCd) END)::varchar, Y.Remark, '
        '(SELECT M.AdminNm FROM Admin M WHERE M.AdminCd = Y.AdminCd), '
        'to_char(Y.RegDt, ''YYYY-MM-DD HH24:MI:SS''), '
        '(SELECT M.AdminNm FROM Admin M WHERE M.AdminCd = Y.UpdateAdminCd), '
        'to_char(Y.EditDt, ''YYYY-MM-DD HH24:MI:SS''), Y.CashCd, btrim(P.SgCheck)::text, btrim(Y.PayType)::text '
        'FROM (' || keys || ') k JOIN OrderPayment Y ON Y.OrderPayID = k.OrderPayID '
        'JOIN RentOrder P ON P.OrderID = Y.OrderID LEFT JOIN Car B ON B.CarID = P.CarID '
        'LEFT JOIN CarCode D ON D.CarSubID = B.CarSubID LEFT JOIN Customer U ON U.CustCd = P.DriCustCd '
        'LEFT JOIN Customer R ON R.CustCd = P.CustCd LEFT JOIN BasicCode BC ON BC.BasicCd = Y.PaidType'
        || fwd;
END $$;

CREATE OR REPLACE FUNCTION sR_Payment_CTE(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_taxno text,
    p_remark text, p_paid_from text, p_paid_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_method integer, p_item integer, p_tab text, p_agent integer, p_admin integer,
    p_first integer, p_last integer,
    p_seek_dt text DEFAULT NULL, p_seek_id integer DEFAULT NULL, p_seek_dir integer DEFAULT 0)
    RETURNS TABLE (OrderPayID integer, OrderID integer, Blank text, RentTypeNm text, PaidDt text,
                   CarSubNm varchar, CarNo varchar, RentPeriod text, RenterNm varchar, PayTypeNm text,
                   PaidTypeNm varchar, PaidAmt bigint, RegNo varchar, TelNo varchar, HTelNo varchar,
                   TaxBookNo varchar, GaCarNo varchar, AgentNm varchar, Remark varchar, RegAdminNm varchar,
                   RegDt text, UpdateAdminNm varchar, EditDt text, CashCd integer, SgCheck text, PayType text)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_first integer := greatest(coalesce(p_first, 1), 1);
    v_rows integer := greatest(coalesce(p_last, 0)::bigint - greatest(coalesce(p_first, 1), 1) + 1, 0);
    sql text := sR_Payment_CTE_Sql(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark,
                                   p_paid_from, p_paid_to, p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_method,
                                   p_item, p_tab, p_agent, p_admin, p_first, p_last, p_seek_dt, p_seek_id, p_seek_dir);
BEGIN
    IF sql IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY EXECUTE sql
        USING p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark, p_paid_from, p_paid_to,
              p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_method, p_item, p_tab, p_agent, p_admin,
              v_first, v_rows, p_seek_dt, p_seek_id;
END $$;
ALTER FUNCTION sR_Payment_CTE(text, text, text, text, text, text, text, text, text, text, text, text, text,
    text, integer, integer, text, integer, integer, integer, integer, text, integer, integer) SET jit = off;

CREATE OR REPLACE FUNCTION sR_RentOrder_Sql(
    p_name text, p_phone text, p_carno text, p_place text, p_orderno text, p_picarno text, p_insuno text,
    p_insucorp_text text, p_insustaff text, p_garage_text text, p_helper_text text, p_accident_car text,
    p_user text, p_remark text,
    p_due_from text, p_due_to text, p_back_from text, p_back_to text, p_out_from text, p_out_to text,
    p_edit_from text, p_edit_to text, p_k4_from text, p_k4_to text,
    p_cartype integer, p_carsub integer, p_out_admin integer, p_back_admin integer,
    p_insucorp text, p_garage text, p_helper text, p_renttype text, p_agent integer, p_tab integer,
    p_style integer,
    p_seek_sort text DEFAULT NULL, p_seek_id integer DEFAULT NULL, p_window integer DEFAULT NULL,
    p_today date DEFAULT NULL)
    RETURNS text
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := '';
    v_today date := coalesce(p_today, getdate()::date);
    v_from date;
    v_to date;
    v_kind integer;
    v_window integer := CASE WHEN p_window IS NOT NULL THEN greatest(least(p_window, 100000), -100000) END;
    ord text;
BEGIN
    -- The search texts: at most one is sent; each matches anywhere in its field, case ignored.
    IF nullif(btrim(p_name), '') IS NOT NULL THEN
        w := w || ' AND lower(P.OrderNm) LIKE lower(dbo.func_ContainsPattern(btrim($1)))';
    END IF;
    IF nullif(replace(btrim(p_phone), '-', ''), '') IS NOT NULL THEN
        w := w || ' AND (replace(P.TelNo, ''-'', '''') LIKE dbo.func_ContainsPattern(replace(btrim($2), ''-'', ''''))'
                  ' OR replace(P.HTelNo, ''-'', '''') LIKE dbo.func_ContainsPattern(replace(btrim($2), ''-'', '''')))';
    END IF;
    IF nullif(btrim(p_carno), '') IS NOT NULL THEN
        w := w || ' AND B.CarNo ILIKE dbo.func_ContainsPattern(btrim($3))';
    END IF;
    IF nullif(btrim(p_place), '') IS NOT NULL THEN
        w := w || ' AND (P.InArea ILIKE dbo.func_ContainsPattern(btrim($4)) OR P.OutArea ILIKE dbo.func_ContainsPattern(btrim($4)))';
    END IF;
    IF nullif(btrim(p_orderno), '') IS NOT NULL THEN
        w := w || ' AND P.OrderNo ILIKE dbo.func_ContainsPattern(btrim($5))';
    END IF;
    IF nullif(btrim(p_picarno), '') IS NOT NULL THEN
        w := w || ' AND P.PiCarNo ILIKE dbo.func_ContainsPattern(btrim($6))';
    END IF;
    IF nullif(btrim(p_insuno), '') IS NOT NULL THEN
        w := w || ' AND P.InSuNo ILIKE dbo.func_ContainsPattern(btrim($7))';
    END IF;
    IF nullif(btrim(p_insucorp_text), '') IS NOT NULL THEN
        w := w || ' AND P.InSuCorp ILIKE dbo.func_ContainsPattern(btrim($8))';
    END IF;
    IF nullif(btrim(p_insustaff), '') IS NOT NULL THEN
        w := w || ' AND P.InSuStaff ILIKE dbo.func_ContainsPattern(btrim($9))';
    END IF;
    IF nullif(btrim(p_garage_text), '') IS NOT NULL THEN
        w := w || ' AND P.InSuCarCorp ILIKE dbo.func_ContainsPattern(btrim($10))';
    END IF;
    IF nullif(btrim(p_helper_text), '') IS NOT NULL THEN
        w := w || ' AND P.GaCarNo ILIKE dbo.func_ContainsPattern(btrim($11))';
    END IF;
    IF nullif(btrim(p_accident_car), '') IS NOT NULL THEN
        w := w || ' AND P.InSuCarNm ILIKE dbo.func_ContainsPattern(btrim($12))';
    END IF;
    IF nullif(btrim(p_user), '') IS NOT NULL THEN
        w := w || ' AND (P.UseTxt1 ILIKE dbo.func_ContainsPattern(btrim($13)) OR P.UseTxt2 ILIKE dbo.func_ContainsPattern(btrim($13)))';
    END IF;
    IF nullif(btrim(p_remark), '') IS NOT NULL THEN
        w := w || ' AND P.Remark ILIKE dbo.func_ContainsPattern(btrim($14))';
    END IF;

    -- One date kind at a time; whole days, both ends included. A day that is no date drops its end.
    FOR v_kind IN 0 .. 3 LOOP
        v_from := dbo.func_DayArg(CASE v_kind WHEN 0 THEN p_due_from WHEN 1 THEN p_back_from
                                              WHEN 2 THEN p_out_from ELSE p_edit_from END);
        v_to := dbo.func_DayArg(CASE v_kind WHEN 0 THEN p_due_to WHEN 1 THEN p_back_to
                                            WHEN 2 THEN p_out_to ELSE p_edit_to END);
        IF v_from IS NOT NULL THEN
            w := w || CASE v_kind
                WHEN 0 THEN ' AND P.E_Dt >= ' || quote_literal(to_char(v_from, 'YYYY-MM-DD'))
                WHEN 1 THEN ' AND left(P.OutDt, 10) >= ' || quote_literal(to_char(v_from, 'YYYY-MM-DD'))
                WHEN 2 THEN ' AND left(P.InDt, 10) >= ' || quote_literal(to_char(v_from, 'YYYY-MM-DD'))
                ELSE ' AND P.EditDt >= ' || quote_literal(v_from::text) || '::timestamp' END;
        END IF;
        IF v_to IS NOT NULL THEN
            w := w || CASE v_kind
                WHEN 0 THEN ' AND left(P.E_Dt, 10) <= ' || quote_literal(to_char(v_to, 'YYYY-MM-DD'))
                WHEN 1 THEN ' AND left(P.OutDt, 10) <= ' || quote_literal(to_char(v_to, 'YYYY-MM-DD'))
                WHEN 2 THEN ' AND left(P.InDt, 10) <= ' || quote_literal(to_char(v_to, 'YYYY-MM-DD'))
                ELSE ' AND P.EditDt < ' || quote_literal((v_to + 1)::text) || '::timestamp' END;
        END IF;
    END LOOP;

    IF p_cartype IS NOT NULL THEN w := w || ' AND D.CarType = $25'; END IF;
    IF p_carsub IS NOT NULL THEN w := w || ' AND B.CarSubID = $26'; END IF;
    IF p_out_admin IS NOT NULL THEN w := w || ' AND P.InAdminCd = $27'; END IF;
    IF p_back_admin IS NOT NULL THEN w := w || ' AND P.OutAdminCd = $28'; END IF;
    IF p_insucorp IS NOT NULL THEN w := w || ' AND btrim(P.InSuCorp) = btrim($29)'; END IF;
    IF p_garage IS NOT NULL THEN w := w || ' AND btrim(P.InSuCarCorp) = btrim($30)'; END IF;
    IF p_helper IS NOT NULL THEN w := w || ' AND btrim(P.GaCarNo) = btrim($31)'; END IF;
    IF p_renttype IS NOT NULL THEN w := w || ' AND P.SgCheck = $32'; END IF;
    IF p_agent = 99999 THEN
        w := w || ' AND P.OrderAgentCd IS NULL';
    ELSIF p_agent IS NOT NULL THEN
        w := w || ' AND P.OrderAgentCd = $33';
    END IF;

    -- The tabs: 0 every contract, 1 out on rent, 2 returned with a balance open, 3 completed,
    -- 4 returned before the first day of this month and still unpaid.
    w := w || CASE coalesce(p_tab, 0)
        WHEN 1 THEN ' AND P.OrderStatus = ''2'''
        WHEN 2 THEN ' AND P.OrderStatus = ''3'''
        WHEN 3 THEN ' AND P.OrderStatus = ''4'''
        WHEN 4 THEN ' AND P.OrderStatus = ''3'' AND P.OutDt < '
                    || quote_literal(to_char(date_trunc('month', v_today), 'YYYY-MM-DD'))
        ELSE ' AND P.OrderStatus IN (''2'', ''3'', ''4'', ''5'')' END;

    ord := ' ORDER BY dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min) DESC, P.OrderID DESC';
    IF v_window IS NOT NULL THEN
        IF v_window < 0 THEN
            ord := ' ORDER BY dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min) ASC, P.OrderID ASC';
            IF p_seek_id IS NOT NULL THEN
                w := w || ' AND (dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min), P.OrderID) > ($36, $37)';
            END IF;
        ELSIF p_seek_id IS NOT NULL THEN
            w := w || ' AND (dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min), P.OrderID) < ($36, $37)';
        END IF;
        ord := ord || ' LIMIT ' || abs(v_window);
    END IF;

    RETURN
        'SELECT P.OrderID, (CASE btrim(P.SgCheck) WHEN ''0'' THEN ''일반'' WHEN ''1'' THEN ''사고'' '
        'WHEN ''2'' THEN ''중기'' WHEN ''3'' THEN ''장기'' WHEN ''4'' THEN ''임시'' ELSE '''' END), P.OrderNo, (SELECT S.CodeNm FROM dbo.SysCode AS S WHERE S.CodeGroup = ''13'' AND S.Code = btrim(P.OrderStatus)), '
        '(SELECT K.Value1 FROM BasicCode AS K WHERE K.BasicCd = D.CarType), D.CarSubNm, B.CarNo, '
        'dbo.func_RentStamp(P.S_Dt, P.S_Time, P.S_Min, $35), P.OrderPeriod, '
        'dbo.func_RentStamp(P.E_Dt, P.E_Time, P.E_Min, $35), P.OrderNm, P.TelNo, P.HTelNo, '
        'dbo.func_RentStamp(left(P.InDt, 10), substr(P.InDt, 12, 2), substr(P.InDt, 15, 2), $35), '
        'dbo.func_GetDayFormat(extract(epoch FROM dbo.func_RentTime(left(P.OutDt, 10), substr(P.OutDt, 12, 2), '
        'substr(P.OutDt, 15, 2)) - dbo.func_RentTime(left(P.InDt, 10), substr(P.InDt, 12, 2), '
        'substr(P.InDt, 15, 2)))::bigint), '
        'dbo.func_RentStamp(left(P.OutDt, 10), substr(P.OutDt, 12, 2), substr(P.OutDt, 15, 2), $35), '
        'P.InSuYear, P.InArea, P.OutArea, coalesce(P.OrderToTalAmt, 0), P.OrderMoney, P.OverMoney, '
        'coalesce(C.Paid, 0)::bigint, (coalesce(P.OrderToTalAmt, 0) - coalesce(C.Paid, 0) - coalesce(C.Gap, 0))::bigint, '
        'coalesce(C.Gap, 0)::bigint, P.OrderRate, '
        'coalesce((SELECT G.AgentNm FROM Agent AS G WHERE G.AgentCd = P.OrderAgentCd), ''본사''), '
        'P.GaCarNo, P.PiCarNo, P.InSuCorp, P.InSuNo, P.InSuStaff, P.InSuCarCorp, P.InSuStaffTelNo, '
        'P.InSuStaffFaxNo, P.InSuCarNm, P.SgRate, P.SgInPayDt, P.SgAdminNm, '
        '(SELECT S.CodeNm FROM dbo.SysCode AS S WHERE S.CodeGroup = ''11'' AND S.Code = B.ChangeType::text), (SELECT S.CodeNm FROM dbo.SysCode AS S WHERE S.CodeGroup = ''12'' AND S.Code = B.FuelType::text), P.Remark, '
        'U.JuminNo, btrim(coalesce(U.Address1, '''') || '' '' || coalesce(U.Address2, '''')), P.UseTxt1, P.UseTxt2, '
        '(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd = P.AdminCd), '
        'to_char(P.RegDt, ''YYYY-MM-DD HH24:MI:SS''), '
        '(SELECT A.AdminNm FROM Admin AS A WHERE A.AdminCd = P.UpdateAdminCd), '
        'to_char(P.EditDt, ''YYYY-MM-DD HH24:MI:SS''), P.OrderStatus, P.SgCheck, '
        '(CASE WHEN coalesce(P.OrderToTalAmt, 0) - coalesce(C.Paid, 0) - coalesce(C.Gap, 0) <= 0 '
        'THEN ''1'' ELSE ''0'' END), dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min) '
        'FROM RentOrder AS P '
        'LEFT JOIN LATERAL (SELECT sum(CASE WHEN Y.PayType <> ''13'' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) AS Paid, '
        'sum(CASE WHEN Y.PayType = ''13'' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) AS Gap '
        'FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID) AS C ON TRUE '
        'LEFT JOIN Car AS B ON B.CarID = P.CarID LEFT JOIN CarCode AS D ON D.CarSubID = B.CarSubID '
        'LEFT JOIN Customer AS U ON U.CustCd = P.CustCd '
        'WHERE TRUE' || w || ord;
END $$;
