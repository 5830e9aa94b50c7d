-- The contract list: its counters, its search over the contracts dispatched and after (states 2 to
-- 5), read in windows by key, and the indexes of its order, filters and distinct-value lists.

-- The list's order: newest planned start first, the key breaking ties. One expression, so that one
-- index serves it and a window continues from its edge row by a plain row comparison.
CREATE OR REPLACE FUNCTION dbo.func_RentSortKey(p_dt text, p_hh text, p_mi text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT coalesce(p_dt, '') || coalesce(p_hh, '') || coalesce(p_mi, '')
$$;

CREATE INDEX RentOrder_Contracts ON RentOrder
    (dbo.func_RentSortKey(S_Dt, S_Time, S_Min) DESC, OrderID DESC) WHERE OrderStatus IN ('2', '3', '4', '5');
CREATE INDEX RentOrder_Contracts_Out ON RentOrder
    (dbo.func_RentSortKey(S_Dt, S_Time, S_Min) DESC, OrderID DESC) WHERE OrderStatus = '2';
CREATE INDEX RentOrder_Contracts_Returned ON RentOrder
    (dbo.func_RentSortKey(S_Dt, S_Time, S_Min) DESC, OrderID DESC) WHERE OrderStatus = '3';
CREATE INDEX RentOrder_Contracts_Done ON RentOrder
    (dbo.func_RentSortKey(S_Dt, S_Time, S_Min) DESC, OrderID DESC) WHERE OrderStatus = '4';
CREATE INDEX RentOrder_Contracts_E_Dt ON RentOrder (E_Dt) WHERE OrderStatus IN ('2', '3', '4', '5');
CREATE INDEX RentOrder_Contracts_InDt ON RentOrder (left(InDt, 10)) WHERE OrderStatus IN ('2', '3', '4', '5');
CREATE INDEX RentOrder_Contracts_OutDt ON RentOrder (left(OutDt, 10)) WHERE OrderStatus IN ('2', '3', '4', '5');
CREATE INDEX RentOrder_Contracts_EditDt ON RentOrder (EditDt) WHERE OrderStatus IN ('2', '3', '4', '5');
CREATE INDEX RentOrder_Contracts_OrderNm_trgm ON RentOrder USING gin (lower(OrderNm) gin_trgm_ops)
    WHERE OrderStatus IN ('2', '3', '4', '5');
CREATE INDEX RentOrder_Contracts_Phones_trgm ON RentOrder USING gin
    (replace(TelNo, '-', '') gin_trgm_ops, replace(HTelNo, '-', '') gin_trgm_ops)
    WHERE OrderStatus IN ('2', '3', '4', '5');
-- The three distinct-value lists of the sub-search bar, and their filters.
CREATE INDEX RentOrder_InSuCorp ON RentOrder (InSuCorp) WHERE InSuCorp IS NOT NULL;
CREATE INDEX RentOrder_InSuCarCorp ON RentOrder (InSuCarCorp) WHERE InSuCarCorp IS NOT NULL;
CREATE INDEX RentOrder_GaCarNo ON RentOrder (GaCarNo) WHERE GaCarNo IS NOT NULL;

-- A stored day and time as the date display option shows it: 1 "2024-05-03 10:00", 2 "24-05-03 10:00",
-- any other "24년 05월 03일 10시 00분"; without a time the day alone. A day that is not "YYYY-MM-DD"
-- shows as stored.
CREATE OR REPLACE FUNCTION dbo.func_RentStamp(p_dt text, p_hh text, p_mi text, p_style integer) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    -- One expression (no FROM), so that the planner inlines it into the list's statement.
    SELECT CASE
        WHEN p_dt IS NULL OR btrim(p_dt) = '' THEN ''
        WHEN p_dt !~ '^\d{4}-\d{2}-\d{2}$' THEN p_dt
        WHEN coalesce(btrim(p_hh), '') = '' OR coalesce(btrim(p_mi), '') = '' THEN
            CASE WHEN p_style = 1 THEN p_dt WHEN p_style = 2 THEN right(p_dt, 8)
                 ELSE substr(p_dt, 3, 2) || '년 ' || substr(p_dt, 6, 2) || '월 ' || right(p_dt, 2) || '일' END
        WHEN p_style = 1 THEN p_dt || ' ' || p_hh || ':' || p_mi
        WHEN p_style = 2 THEN right(p_dt, 8) || ' ' || p_hh || ':' || p_mi
        ELSE substr(p_dt, 3, 2) || '년 ' || substr(p_dt, 6, 2) || '월 ' || right(p_dt, 2) || '일 '
             || p_hh || '시 ' || p_mi || '분'
    END
$$;

-- A search text as a LIKE pattern that finds it literally anywhere.
CREATE OR REPLACE FUNCTION dbo.func_ContainsPattern(p_text text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT '%' || replace(replace(replace(p_text, '\', '\\'), '%', '\%'), '_', '\_') || '%'
$$;

-- "YYYYMMDD" as a date; NULL for anything else.
CREATE OR REPLACE FUNCTION dbo.func_DayArg(p_text text) RETURNS date
    LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_text IS NULL OR p_text !~ '^\d{8}$' THEN
        RETURN NULL;
    END IF;
    RETURN make_date(left(p_text, 4)::int, substr(p_text, 5, 2)::int, right(p_text, 2)::int);
EXCEPTION WHEN others THEN
    RETURN NULL;
END $$;

-- The ten counters of the user's branch (NULL: all) on the day given as "YYYY-MM-DD".
CREATE OR REPLACE FUNCTION sGet_RentOrderSum(p_agent integer, p_today text)
    RETURNS TABLE (TotalCnt bigint, OrderToday bigint, MonthCnt0 bigint, MonthCnt1 bigint, Order2 bigint,
                   Order3 bigint, Order4 bigint, Order5 bigint, DelayCnt bigint, DelayAmt bigint)
    LANGUAGE sql STABLE AS $$
    WITH R AS (
        SELECT P.OrderStatus, P.E_Dt, P.InDt, P.OutDt,
               coalesce(P.OrderToTalAmt, 0) - coalesce(C.Paid, 0) AS Balance
        FROM RentOrder AS P
        LEFT JOIN (SELECT OrderID, sum(coalesce(PaidAmt, 0)) AS Paid FROM OrderPayment GROUP BY OrderID) AS C
            ON C.OrderID = P.OrderID
        WHERE P.OrderStatus IN ('2', '3', '4', '5') AND (p_agent IS NULL OR P.OrderAgentCd = p_agent))
    SELECT count(*),
           count(*) FILTER (WHERE OrderStatus = '2' AND left(E_Dt, 10) = p_today),
           count(*) FILTER (WHERE left(InDt, 10) = p_today),
           count(*) FILTER (WHERE OrderStatus IN ('3', '4') AND left(OutDt, 10) = p_today),
           count(*) FILTER (WHERE OrderStatus = '2'),
           count(*) FILTER (WHERE OrderStatus = '3'),
           count(*) FILTER (WHERE OrderStatus = '4'),
           count(*) FILTER (WHERE OrderStatus = '5'),
           count(*) FILTER (WHERE OrderStatus = '3' AND Balance > 0),
           coalesce(sum(Balance) FILTER (WHERE OrderStatus = '3' AND Balance > 0), 0)::bigint
    FROM R
$$;

-- The contract search. Arguments 1 to 35 are the filters of the list (NULL: no filter); with
-- p_window the rows come as one window: the p_window rows after the row whose order values are
-- (p_seek_sort, p_seek_id) (none: the first rows), a negative p_window the rows before it (none:
-- the last rows). p_today is the office's day (NULL: the server's).
CREATE OR REPLACE FUNCTION sR_RentOrder(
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
    RETURNS TABLE (OrderID integer, RentTypeWord text, OrderNo varchar, OrderStatusNm varchar, CarTypeNm varchar,
                   CarSubNm varchar, CarNo varchar, StartDt text, OrderPeriod varchar, EndDt text,
                   OrderNm varchar, TelNo varchar, HTelNo varchar, InDtText text, RentTimeText varchar,
                   OutDtText text, InSuYear integer, InArea varchar, OutArea varchar, TotalAmt bigint,
                   OrderMoney bigint, OverMoney bigint, PaidAmt bigint, DelayAmt bigint, ChgGapAmt bigint,
                   OrderRate numeric, AgentNm varchar, GaCarNo varchar, PiCarNo varchar, InSuCorp varchar,
                   InSuNo varchar, InSuStaff varchar, InSuCarCorp varchar, InSuStaffTelNo varchar,
                   InSuStaffFaxNo varchar, InSuCarNm varchar, SgRate varchar, SgInPayDt varchar,
                   SgAdminNm varchar, ChangeTypeNm varchar, FuelTypeNm varchar, Remark varchar,
                   JuminNo varchar, Address text, UseTxt1 varchar, UseTxt2 varchar, RegAdminNm varchar,
                   RegDt text, UpdateAdminNm varchar, EditDt text, OrderStatus char, SgCheck char,
                   PaidMark text, SortKey text)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := '';
    v_today date := coalesce(p_today, getdate()::date);
    v_from date;
    v_to date;
    v_kind integer;
    v_window integer := p_window;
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

    RETURN QUERY EXECUTE
        'SELECT P.OrderID, (CASE btrim(P.SgCheck) WHEN ''0'' THEN ''일반'' WHEN ''1'' THEN ''사고'' '
        'WHEN ''2'' THEN ''중기'' WHEN ''3'' THEN ''장기'' WHEN ''4'' THEN ''임시'' ELSE '''' END), P.OrderNo, dbo.func_GetSysCodeName(''13'', P.OrderStatus::text), '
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
        'dbo.func_GetSysCodeName(''11'', B.ChangeType), dbo.func_GetSysCodeName(''12'', B.FuelType), P.Remark, '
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
        'WHERE TRUE' || w || ord
    USING p_name, p_phone, p_carno, p_place, p_orderno, p_picarno, p_insuno, p_insucorp_text, p_insustaff,
          p_garage_text, p_helper_text, p_accident_car, p_user, p_remark,
          p_due_from, p_due_to, p_back_from, p_back_to, p_out_from, p_out_to, p_edit_from, p_edit_to,
          p_k4_from, p_k4_to, p_cartype, p_carsub, p_out_admin, p_back_admin, p_insucorp, p_garage, p_helper,
          p_renttype, p_agent, p_tab, p_style, p_seek_sort, p_seek_id;
END $$;

CREATE INDEX IF NOT EXISTS OrderPayment_OrderID ON OrderPayment (OrderID);
