-- The contract list at a million contracts: its conditions written once and used by the list, its
-- count and its anchors; the list's window chooses its keys first (the order's index walked with
-- the filter, or a name's few candidates sorted) and builds its 53 columns for those rows alone;
-- a name is found through the pairs of letters it holds; the counters without a pass over the
-- payments of every returned contract. The reservation list's name search the same way.

-- The distinct pairs of neighbouring letters of a text: a row whose name holds a searched text
-- holds every pair of it, so that an index on them finds the few names of a two-letter search (a
-- trigram index finds nothing shorter than three letters).
CREATE OR REPLACE FUNCTION dbo.func_Bigrams(p_text text) RETURNS text[]
    LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT AS $$
    SELECT coalesce(array_agg(DISTINCT substr(p_text, i, 2)), '{}')
    FROM generate_series(1, length(p_text) - 1) AS i
$$;

CREATE INDEX RentOrder_Contracts_OrderNm_pairs ON RentOrder USING gin (dbo.func_Bigrams(lower(OrderNm)))
    WHERE OrderStatus IN ('2', '3', '4', '5');
CREATE INDEX RentOrder_Reservations_OrderNm_pairs ON RentOrder USING gin (dbo.func_Bigrams(lower(OrderNm)))
    WHERE OrderStatus IN ('0', '1', '5', '9');
-- They replace the names' trigram indexes: for a two-letter name a trigram index has no trigram to
-- look up and hands every row to the recheck, yet the planner takes it for a few rows.
DROP INDEX RentOrder_Contracts_OrderNm_trgm;
DROP INDEX RentOrder_OrderNm_trgm;

-- The list's order with the columns of its key beside it, so that counting the rows ahead of a row
-- and marking every window's first row read the index alone.
CREATE INDEX RentOrder_Contracts_Keys ON RentOrder
    (dbo.func_RentSortKey(S_Dt, S_Time, S_Min) DESC, OrderID DESC) INCLUDE (S_Dt, S_Time, S_Min, OrderStatus)
    WHERE OrderStatus IN ('2', '3', '4', '5');
DROP INDEX RentOrder_Contracts;

-- The conditions of the contract list's filters for its 35 arguments ($1 to $35 in the statement),
-- each " AND ...", over RentOrder P, Car B and CarCode D; `p_today` dates the overdue tab. A name
-- is looked up by its pairs of letters unless `p_pairs` is false (a common name's window walks the
-- order instead).
CREATE OR REPLACE FUNCTION sR_RentOrder_Where(
    p_name text, p_phone text, p_carno text, p_place text, p_orderno text, p_picarno text, p_insuno text,
    p_insucorp_text text, p_insustaff text, p_garage_text text, p_helper_text text, p_accident_car text,
    p_user text, p_remark text,
    p_due_from text, p_due_to text, p_back_from text, p_back_to text, p_out_from text, p_out_to text,
    p_edit_from text, p_edit_to text, p_k4_from text, p_k4_to text,
    p_cartype integer, p_carsub integer, p_out_admin integer, p_back_admin integer,
    p_insucorp text, p_garage text, p_helper text, p_renttype text, p_agent integer, p_tab integer,
    p_style integer, p_today date, p_pairs boolean DEFAULT true)
    RETURNS text
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := '';
    v_today date := coalesce(p_today, getdate()::date);
    v_from date;
    v_to date;
    v_kind integer;
BEGIN
    -- The search texts: at most one is sent; each matches anywhere in its field, case ignored.
    IF nullif(btrim(p_name), '') IS NOT NULL THEN
        -- Written as a position, not a LIKE: the planner takes a LIKE of a name for a few rows and
        -- sorts the whole table for a common one; a position it takes for many, and walks the order.
        w := w || ' AND strpos(lower(P.OrderNm), lower(btrim($1))) > 0';
        -- Its pairs of letters, for the index: a name of one letter has none.
        IF p_pairs AND length(btrim(p_name)) >= 2 THEN
            w := w || ' AND dbo.func_Bigrams(lower(P.OrderNm)) @> dbo.func_Bigrams(lower(btrim($1)))';
        END IF;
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
    RETURN w;
END $$;

-- The tables the conditions read: the car and its model only for a filter on them (a count or the
-- keys of a window read the order's index alone when no other table is named).
CREATE OR REPLACE FUNCTION sR_RentOrder_From(p_carno text, p_cartype integer, p_carsub integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT 'FROM RentOrder AS P ' ||
           CASE WHEN nullif(btrim(p_carno), '') IS NOT NULL OR p_cartype IS NOT NULL OR p_carsub IS NOT NULL
                THEN 'LEFT JOIN Car AS B ON B.CarID = P.CarID LEFT JOIN CarCode AS D ON D.CarSubID = B.CarSubID '
                ELSE '' END
$$;

-- The statement sR_RentOrder runs for these arguments: $1 to $37 stand for the arguments in their
-- order (the last key seen as $36 and $37); the window size and the day are part of its text. A
-- window first takes its rows' keys on the tables alone, then builds the columns of those rows: by
-- the order's index read with the filter, or, for a name held by few contracts, from the name's
-- candidates sorted (walking the order for a rare name reads the whole index, sorting a common
-- name's candidates reads every one of them).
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
    w text;
    v_window integer := CASE WHEN p_window IS NOT NULL THEN greatest(least(p_window, 100000), -100000) END;
    v_dir text := CASE WHEN p_window < 0 THEN ' ASC' ELSE ' DESC' END;
    v_few boolean := false;
    v_found integer;
    keys text;
BEGIN
    IF v_window IS NOT NULL AND length(btrim(p_name)) >= 2 THEN
        -- Few candidates are sorted: fewer than 3,000 of 800,000 contracts sort in a few
        -- milliseconds, while a walk of the order would read a tenth of the index to fill a window.
        EXECUTE 'SELECT count(*) FROM (SELECT 1 FROM RentOrder AS P WHERE dbo.func_Bigrams(lower(P.OrderNm)) '
                '@> dbo.func_Bigrams(lower(btrim($1))) AND P.OrderStatus IN (''2'', ''3'', ''4'', ''5'') '
                'LIMIT 3000) AS C' INTO v_found USING p_name;
        v_few := v_found < 3000;
    END IF;
    -- A common name is no help to an index: its window walks the order with the name as a filter.
    w := sR_RentOrder_Where(p_name, p_phone, p_carno, p_place, p_orderno, p_picarno, p_insuno,
        p_insucorp_text, p_insustaff, p_garage_text, p_helper_text, p_accident_car, p_user, p_remark,
        p_due_from, p_due_to, p_back_from, p_back_to, p_out_from, p_out_to, p_edit_from, p_edit_to,
        p_k4_from, p_k4_to, p_cartype, p_carsub, p_out_admin, p_back_admin, p_insucorp, p_garage, p_helper,
        p_renttype, p_agent, p_tab, p_style, p_today, v_few OR v_window IS NULL);
    IF p_seek_id IS NOT NULL AND v_window IS NOT NULL THEN
        w := w || ' AND (dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min), P.OrderID) ' || CASE WHEN v_window < 0 THEN '>' ELSE '<' END || ' ($36, $37)';
    END IF;
    keys := 'SELECT P.OrderID AS K, dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min) AS S ' || sR_RentOrder_From(p_carno, p_cartype, p_carsub) || 'WHERE TRUE' || w;
    IF v_few THEN
        keys := 'SELECT C.K, C.S FROM (' || keys || ' OFFSET 0) AS C ORDER BY C.S' || v_dir || ', C.K' || v_dir;
    ELSE
        keys := keys || ' ORDER BY dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min)' || v_dir || ', P.OrderID' || v_dir;
    END IF;
    IF v_window IS NOT NULL THEN
        keys := keys || ' LIMIT ' || abs(v_window);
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
        'FROM (' || keys || ') AS K JOIN RentOrder AS P ON P.OrderID = K.K '
        'LEFT JOIN LATERAL (SELECT sum(CASE WHEN Y.PayType <> ''13'' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) AS Paid, '
        'sum(CASE WHEN Y.PayType = ''13'' THEN coalesce(Y.PaidAmt, 0) ELSE 0 END) AS Gap '
        'FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID) AS C ON TRUE '
        'LEFT JOIN Car AS B ON B.CarID = P.CarID LEFT JOIN CarCode AS D ON D.CarSubID = B.CarSubID '
        'LEFT JOIN Customer AS U ON U.CustCd = P.CustCd '
        'ORDER BY K.S' || v_dir || ', K.K' || v_dir
        || CASE WHEN v_window IS NOT NULL THEN ' LIMIT ' || abs(v_window) ELSE '' END;
END $$;

-- The contract list's rows under its filters, counted on the tables (no column built); with a
-- row's order values (`p_seek_sort`, `p_seek_id`), the rows ahead of it in the list's order.
CREATE OR REPLACE FUNCTION sR_RentOrder_Count(
    p_name text, p_phone text, p_carno text, p_place text, p_orderno text, p_picarno text, p_insuno text,
    p_insucorp_text text, p_insustaff text, p_garage_text text, p_helper_text text, p_accident_car text,
    p_user text, p_remark text,
    p_due_from text, p_due_to text, p_back_from text, p_back_to text, p_out_from text, p_out_to text,
    p_edit_from text, p_edit_to text, p_k4_from text, p_k4_to text,
    p_cartype integer, p_carsub integer, p_out_admin integer, p_back_admin integer,
    p_insucorp text, p_garage text, p_helper text, p_renttype text, p_agent integer, p_tab integer,
    p_style integer,
    p_seek_sort text, p_seek_id integer, p_today date)
    RETURNS TABLE (Cnt bigint)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := sR_RentOrder_Where(p_name, p_phone, p_carno, p_place, p_orderno, p_picarno, p_insuno,
        p_insucorp_text, p_insustaff, p_garage_text, p_helper_text, p_accident_car, p_user, p_remark,
        p_due_from, p_due_to, p_back_from, p_back_to, p_out_from, p_out_to, p_edit_from, p_edit_to,
        p_k4_from, p_k4_to, p_cartype, p_carsub, p_out_admin, p_back_admin, p_insucorp, p_garage, p_helper,
        p_renttype, p_agent, p_tab, p_style, p_today);
BEGIN
    IF p_seek_id IS NOT NULL THEN
        w := w || ' AND (dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min), P.OrderID) > (coalesce($36, ''''), $37)';
    END IF;
    -- A returned query, so that the count may run with parallel workers.
    RETURN QUERY EXECUTE 'SELECT count(*) ' || sR_RentOrder_From(p_carno, p_cartype, p_carsub) || 'WHERE TRUE' || w
    USING p_name, p_phone, p_carno, p_place, p_orderno, p_picarno, p_insuno,
        p_insucorp_text, p_insustaff, p_garage_text, p_helper_text, p_accident_car, p_user, p_remark,
        p_due_from, p_due_to, p_back_from, p_back_to, p_out_from, p_out_to, p_edit_from, p_edit_to,
        p_k4_from, p_k4_to, p_cartype, p_carsub, p_out_admin, p_back_admin, p_insucorp, p_garage, p_helper,
        p_renttype, p_agent, p_tab, p_style, p_seek_sort, p_seek_id;
END $$;
ALTER FUNCTION sR_RentOrder_Count(text, text, text, text, text, text, text, text, text, text, text, text, text, text, text, text,
    text, text, text, text, text, text, text, text, integer, integer, integer, integer, text, text,
    text, text, integer, integer, integer, text, integer, date) SET jit = off;

-- The order values of every `p_every`-th row of the contract list (rows p_every, 2 p_every, ...),
-- from which a jump into the middle reads its window; read along the order's index, the rows in
-- between skipped on the server.
CREATE OR REPLACE FUNCTION sR_RentOrder_Anchors(
    p_name text, p_phone text, p_carno text, p_place text, p_orderno text, p_picarno text, p_insuno text,
    p_insucorp_text text, p_insustaff text, p_garage_text text, p_helper_text text, p_accident_car text,
    p_user text, p_remark text,
    p_due_from text, p_due_to text, p_back_from text, p_back_to text, p_out_from text, p_out_to text,
    p_edit_from text, p_edit_to text, p_k4_from text, p_k4_to text,
    p_cartype integer, p_carsub integer, p_out_admin integer, p_back_admin integer,
    p_insucorp text, p_garage text, p_helper text, p_renttype text, p_agent integer, p_tab integer,
    p_style integer,
    p_every integer, p_today date)
    RETURNS TABLE (SortKey text, OrderID integer)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := sR_RentOrder_Where(p_name, p_phone, p_carno, p_place, p_orderno, p_picarno, p_insuno,
        p_insucorp_text, p_insustaff, p_garage_text, p_helper_text, p_accident_car, p_user, p_remark,
        p_due_from, p_due_to, p_back_from, p_back_to, p_out_from, p_out_to, p_edit_from, p_edit_to,
        p_k4_from, p_k4_to, p_cartype, p_carsub, p_out_admin, p_back_admin, p_insucorp, p_garage, p_helper,
        p_renttype, p_agent, p_tab, p_style, p_today);
    c refcursor;
    v_sort text;
    v_id integer;
BEGIN
    IF coalesce(p_every, 0) <= 0 THEN
        RETURN;
    END IF;
    OPEN c NO SCROLL FOR EXECUTE 'SELECT dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min), P.OrderID ' || sR_RentOrder_From(p_carno, p_cartype, p_carsub) || 'WHERE TRUE' || w ||
        ' ORDER BY dbo.func_RentSortKey(P.S_Dt, P.S_Time, P.S_Min) DESC, P.OrderID DESC'
    USING p_name, p_phone, p_carno, p_place, p_orderno, p_picarno, p_insuno,
        p_insucorp_text, p_insustaff, p_garage_text, p_helper_text, p_accident_car, p_user, p_remark,
        p_due_from, p_due_to, p_back_from, p_back_to, p_out_from, p_out_to, p_edit_from, p_edit_to,
        p_k4_from, p_k4_to, p_cartype, p_carsub, p_out_admin, p_back_admin, p_insucorp, p_garage, p_helper,
        p_renttype, p_agent, p_tab, p_style;
    LOOP
        IF p_every > 1 THEN
            MOVE FORWARD p_every - 1 FROM c;
        END IF;
        FETCH c INTO v_sort, v_id;
        EXIT WHEN NOT FOUND;
        SortKey := v_sort;
        OrderID := v_id;
        RETURN NEXT;
    END LOOP;
    CLOSE c;
END $$;
ALTER FUNCTION sR_RentOrder_Anchors(text, text, text, text, text, text, text, text, text, text, text, text, text, text, text, text,
    text, text, text, text, text, text, text, text, integer, integer, integer, integer, text, text,
    text, text, integer, integer, integer, integer, date) SET jit = off;

-- The ten counters as before, the balances of the returned contracts summed from an index of the
-- payments by contract that holds the amounts (one look-up a returned contract, no pass over every
-- payment); the balance is built once a contract (OFFSET 0 keeps the two sums from repeating it).
CREATE INDEX OrderPayment_OrderID_Amt ON OrderPayment (OrderID) INCLUDE (PaidAmt);

CREATE OR REPLACE FUNCTION sGet_RentOrderSum(p_agent integer, p_today text)
    RETURNS TABLE (TotalCnt bigint, OrderToday bigint, MonthCnt0 bigint, MonthCnt1 bigint, Order2 bigint,
                   Order3 bigint, Order4 bigint, Order5 bigint, DelayCnt bigint, DelayAmt bigint)
    LANGUAGE sql STABLE AS $$
    WITH S AS (
        SELECT count(*) FILTER (WHERE OrderStatus = '2') AS n2, count(*) FILTER (WHERE OrderStatus = '3') AS n3,
               count(*) FILTER (WHERE OrderStatus = '4') AS n4, count(*) FILTER (WHERE OrderStatus = '5') AS n5
        FROM RentOrder
        WHERE OrderStatus IN ('2', '3', '4', '5') AND (p_agent IS NULL OR OrderAgentCd = p_agent)),
    B AS (
        SELECT count(*) FILTER (WHERE Balance > 0) AS n, coalesce(sum(Balance) FILTER (WHERE Balance > 0), 0) AS amt
        FROM (SELECT coalesce(P.OrderToTalAmt, 0)
                     - coalesce((SELECT sum(coalesce(Y.PaidAmt, 0)) FROM OrderPayment AS Y WHERE Y.OrderID = P.OrderID), 0)
                     AS Balance
              FROM RentOrder AS P
              WHERE P.OrderStatus = '3' AND (p_agent IS NULL OR P.OrderAgentCd = p_agent)
              OFFSET 0) AS R)
    SELECT S.n2 + S.n3 + S.n4 + S.n5,
           (SELECT count(*) FROM RentOrder
            WHERE OrderStatus = '2' AND left(E_Dt, 10) = p_today AND (p_agent IS NULL OR OrderAgentCd = p_agent)),
           (SELECT count(*) FROM RentOrder
            WHERE OrderStatus IN ('2', '3', '4', '5') AND left(InDt, 10) = p_today
              AND (p_agent IS NULL OR OrderAgentCd = p_agent)),
           (SELECT count(*) FROM RentOrder
            WHERE OrderStatus IN ('3', '4') AND left(OutDt, 10) = p_today
              AND (p_agent IS NULL OR OrderAgentCd = p_agent)),
           S.n2, S.n3, S.n4, S.n5, B.n, B.amt::bigint
    FROM S, B
$$;
ALTER FUNCTION sGet_RentOrderSum(integer, text) SET jit = off;
