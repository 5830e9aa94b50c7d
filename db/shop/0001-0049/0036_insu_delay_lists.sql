-- The insurance-replacement list and the unpaid list: the length text of a rental, the orders of
-- both lists with their indexes, and the unpaid list's counting and page functions.

-- A length in seconds as the lists show it: from one day on the days and hours ("1일 1시 "),
-- below a day the hours and minutes ("1시 30분 "), parts of zero left out, nothing for zero.
CREATE OR REPLACE FUNCTION dbo.func_GetTimeTextShort(p_seconds bigint) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN p_seconds IS NULL THEN NULL
        WHEN p_seconds / 86400 > 0 THEN
            (p_seconds / 86400)::text || '일 '
            || CASE WHEN (p_seconds / 3600) % 24 > 0 THEN ((p_seconds / 3600) % 24)::text || '시 ' ELSE '' END
        ELSE CASE WHEN (p_seconds / 3600) % 24 > 0 THEN ((p_seconds / 3600) % 24)::text || '시 ' ELSE '' END
             || CASE WHEN (p_seconds / 60) % 60 > 0 THEN ((p_seconds / 60) % 60)::text || '분 ' ELSE '' END
    END
$$;

-- The insurance list's order (start day, hour, minute; the key last), over its contracts only.
CREATE INDEX RentOrder_Insu_Start ON RentOrder
    (S_Dt NULLS FIRST, S_Time NULLS FIRST, S_Min NULLS FIRST, OrderID) WHERE SgCheck = '1';
CREATE INDEX RentOrder_Insu_Claim ON RentOrder (left(SgAdminNm, 10)) WHERE SgCheck = '1';
CREATE INDEX RentOrder_Insu_Corp ON RentOrder (replace(InSuCorp, ' ', '')) WHERE SgCheck = '1';

-- The unpaid list's order: the return, or the planned end while the car is out; oldest first.
CREATE OR REPLACE FUNCTION dbo.func_DelaySortKey(p_out text, p_edt text, p_eh text, p_em text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT coalesce(nullif(btrim(left(p_out, 16)), ''),
                    coalesce(p_edt, '') || CASE WHEN coalesce(p_eh, '') <> '' THEN ' ' || p_eh || ':' || coalesce(p_em, '00')
                                                ELSE '' END)
$$;

CREATE INDEX RentOrder_Delay ON RentOrder
    (dbo.func_DelaySortKey(OutDt, E_Dt, E_Time, E_Min), OrderID) WHERE OrderStatus IN ('2', '3', '4');

-- The filters of the unpaid list as a condition over RentOrder P, its payment sums C and its car B;
-- the values are $1 .. $18 of the statement.
CREATE OR REPLACE FUNCTION dbo.orv_paydelay_where(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_custno text,
    p_remark text, p_out_from text, p_out_to text, p_back_from text, p_back_to text, p_reg_from text,
    p_reg_to text, p_edit_from text, p_edit_to text, p_renttype text, p_agent integer)
    RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    w text := 'P.OrderStatus IN (''2'', ''3'', ''4'') '
              'AND coalesce(P.OrderToTalAmt, 0) - coalesce(C.Paid, 0) - coalesce(C.Gap, 0) > 0';
BEGIN
    IF nullif(btrim(p_all), '') IS NOT NULL THEN
        w := w || ' AND (P.OrderNm ILIKE dbo.orv_contains(btrim($1))'
                  ' OR replace(P.TelNo, ''-'', '''') ILIKE dbo.orv_contains_digits(btrim($1))'
                  ' OR replace(P.HTelNo, ''-'', '''') ILIKE dbo.orv_contains_digits(btrim($1))'
                  ' OR P.GaCarNo ILIKE dbo.orv_contains(btrim($1)) OR B.CarNo ILIKE dbo.orv_contains(btrim($1))'
                  ' OR P.OrderNo ILIKE dbo.orv_contains(btrim($1)) OR P.Remark ILIKE dbo.orv_contains(btrim($1)))';
    END IF;
    IF nullif(btrim(p_name), '') IS NOT NULL THEN
        w := w || ' AND P.OrderNm ILIKE dbo.orv_contains(btrim($2))';
    END IF;
    IF nullif(replace(btrim(p_phone), '-', ''), '') IS NOT NULL THEN
        w := w || ' AND (replace(P.TelNo, ''-'', '''') ILIKE dbo.orv_contains_digits(btrim($3))'
                  ' OR replace(P.HTelNo, ''-'', '''') ILIKE dbo.orv_contains_digits(btrim($3)))';
    END IF;
    IF nullif(btrim(p_helper), '') IS NOT NULL THEN
        w := w || ' AND P.GaCarNo ILIKE dbo.orv_contains(btrim($4))';
    END IF;
    IF nullif(btrim(p_carno), '') IS NOT NULL THEN
        w := w || ' AND B.CarNo ILIKE dbo.orv_contains(btrim($5))';
    END IF;
    IF nullif(btrim(p_orderno), '') IS NOT NULL THEN
        w := w || ' AND P.OrderNo ILIKE dbo.orv_contains(btrim($6))';
    END IF;
    IF nullif(btrim(p_custno), '') IS NOT NULL THEN
        -- The customer's key, whole; a text that is no number finds nobody.
        w := w || ' AND P.CustCd::text = btrim($7)';
    END IF;
    IF nullif(btrim(p_remark), '') IS NOT NULL THEN
        w := w || ' AND P.Remark ILIKE dbo.orv_contains(btrim($8))';
    END IF;
    -- Whole days, both ends included; a bound that is no eight-digit day is left out.
    IF dbo.func_DayArg(p_out_from) IS NOT NULL THEN
        w := w || ' AND P.S_Dt >= to_char(dbo.func_DayArg($9), ''YYYY-MM-DD'')';
    END IF;
    IF dbo.func_DayArg(p_out_to) IS NOT NULL THEN
        w := w || ' AND left(P.S_Dt, 10) <= to_char(dbo.func_DayArg($10), ''YYYY-MM-DD'')';
    END IF;
    IF dbo.func_DayArg(p_back_from) IS NOT NULL THEN
        w := w || ' AND dbo.func_DelaySortKey(P.OutDt, P.E_Dt, P.E_Time, P.E_Min) >= to_char(dbo.func_DayArg($11), ''YYYY-MM-DD'')';
    END IF;
    IF dbo.func_DayArg(p_back_to) IS NOT NULL THEN
        w := w || ' AND dbo.func_DelaySortKey(P.OutDt, P.E_Dt, P.E_Time, P.E_Min) < to_char(dbo.func_DayArg($12) + 1, ''YYYY-MM-DD'')';
    END IF;
    IF dbo.func_DayArg(p_reg_from) IS NOT NULL THEN
        w := w || ' AND P.RegDt >= dbo.func_DayArg($13)';
    END IF;
    IF dbo.func_DayArg(p_reg_to) IS NOT NULL THEN
        w := w || ' AND P.RegDt < dbo.func_DayArg($14) + 1';
    END IF;
    IF dbo.func_DayArg(p_edit_from) IS NOT NULL THEN
        w := w || ' AND P.EditDt >= dbo.func_DayArg($15)';
    END IF;
    IF dbo.func_DayArg(p_edit_to) IS NOT NULL THEN
        w := w || ' AND P.EditDt < dbo.func_DayArg($16) + 1';
    END IF;
    -- The tabs: 1 general, 2 medium term, 3 long term, 4 insurance replacement.
    IF p_renttype IS NOT NULL THEN
        w := w || ' AND P.SgCheck = (CASE btrim($17) WHEN ''1'' THEN ''0'' WHEN ''2'' THEN ''2'' '
                  'WHEN ''3'' THEN ''3'' WHEN ''4'' THEN ''1'' END)';
    END IF;
    -- 99999 is the head office: the contracts of no branch.
    IF p_agent = 99999 THEN
        w := w || ' AND P.OrderAgentCd IS NULL';
    ELSIF p_agent IS NOT NULL THEN
        w := w || ' AND P.OrderAgentCd = $18';
    END IF;
    RETURN w;
END $$;

CREATE OR REPLACE FUNCTION dbo.orv_paydelay_from() RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT 'FROM RentOrder P '
           'LEFT JOIN LATERAL (SELECT sum(CASE WHEN coalesce(Y.PayType, '''') <> ''13'' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) AS Paid, '
           'sum(CASE WHEN Y.PayType = ''13'' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) AS Gap '
           'FROM OrderPayment Y WHERE Y.OrderID = P.OrderID) C ON TRUE '
           'LEFT JOIN Car B ON B.CarID = P.CarID '
$$;

-- The count and the sum owed of the unpaid contracts that the filters find.
CREATE OR REPLACE FUNCTION sGet_PayDelayAmt_CTE(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_custno text,
    p_remark text, p_out_from text, p_out_to text, p_back_from text, p_back_to text, p_reg_from text,
    p_reg_to text, p_edit_from text, p_edit_to text, p_renttype text, p_agent integer)
    RETURNS TABLE (TCnt bigint, DelayTAmt bigint)
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY EXECUTE
        'SELECT count(*)::bigint, coalesce(sum(coalesce(P.OrderToTalAmt, 0) - coalesce(C.Paid, 0) - coalesce(C.Gap, 0)), 0)::bigint '
        || dbo.orv_paydelay_from() || 'WHERE '
        || dbo.orv_paydelay_where(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_custno, p_remark,
                                  p_out_from, p_out_to, p_back_from, p_back_to, p_reg_from, p_reg_to,
                                  p_edit_from, p_edit_to, p_renttype, p_agent)
        USING p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_custno, p_remark, p_out_from, p_out_to,
              p_back_from, p_back_to, p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_renttype, p_agent;
END $$;

-- Rows p_first to p_last (from 1) of the unpaid contracts in the list's order (return or planned
-- end oldest first, the key last); or, with p_seek_dir 1 (-1), the rows after (before) the row whose
-- order values are (p_seek_sort, p_seek_id), as many as the range holds. The 27 columns of the grid,
-- then the order's value.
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
    v_rows integer := coalesce(p_last, 0) - greatest(coalesce(p_first, 1), 1) + 1;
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
