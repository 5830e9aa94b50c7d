-- The contracts behind a report figure, and the sales of a year by month.

-- The drill-down list orders by the contracted start, ending in the key.
CREATE INDEX RentOrder_Start ON RentOrder (S_Dt, S_Time, S_Min, OrderID);

-- A day, hour and minute as the shop's date option writes them: '0' "23년 05월 01일 10시 30분",
-- '2' "23-05-01 10:30", any other "2023-05-01 10:30". NULL when a part is missing.
CREATE OR REPLACE FUNCTION dbo.orv_stamp_text(p_style text, p_day text, p_hour text, p_min text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE p_style
               WHEN '0' THEN substr(p_day, 3, 2) || '년 ' || substr(p_day, 6, 2) || '월 ' || substr(p_day, 9, 2)
                             || '일 ' || p_hour || '시 ' || p_min || '분'
               WHEN '2' THEN right(ltrim(p_day), 8) || ' ' || p_hour || ':' || p_min
               ELSE ltrim(p_day) || ' ' || p_hour || ':' || p_min
           END
$$;

-- A period "from~to" in that form; NULL while either end is missing.
CREATE OR REPLACE FUNCTION dbo.orv_period_text(p_style text, p_from_day text, p_from_hour text, p_from_min text,
                                               p_to_day text, p_to_hour text, p_to_min text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT dbo.orv_stamp_text(p_style, p_from_day, p_from_hour, p_from_min) || '~'
           || dbo.orv_stamp_text(p_style, p_to_day, p_to_hour, p_to_min)
$$;

-- The dispatch-to-return period of stored "YYYY-MM-DD HH:MM" texts; empty until both are there.
CREATE OR REPLACE FUNCTION dbo.orv_real_period_text(p_style text, p_in text, p_out text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN coalesce(p_in, '') = '' OR coalesce(p_out, '') = '' THEN ''
                ELSE coalesce(dbo.orv_period_text(p_style, left(p_in, 10), substr(p_in, 12, 2), substr(p_in, 15, 2),
                                                  left(p_out, 10), substr(p_out, 12, 2), substr(p_out, 15, 2)), '')
           END
$$;

-- The monthly sales report: one grouped statement per fill, a record per month of the year.
-- p_basis: 0 registration, 1 dispatch (InDt), 2 return (OutDt), 3 statement month (EstDt of each
-- statement line; the contract's payments of that month once per contract), 4 payment month (each
-- contract once per month with payments, with that month's payments).
-- $1 the year, $2 the tab (0 all, 1 head office, 2 the branch $3), $4 the user's branch (0 all).
CREATE OR REPLACE FUNCTION sR_MonthSum_Sql(p_basis integer) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    lo text := 'lpad($1::text, 4, ''0'') || ''-01-01''';
    hi text := 'lpad($1::text, 4, ''0'') || ''-12-31''';
    branch text := ' AND ($2 <> 1 OR A.OrderAgentCd IS NULL) AND ($2 <> 2 OR A.OrderAgentCd = $3)'
                   || ' AND ($4 = 0 OR A.OrderAgentCd = $4)';
    -- The contracted seconds from the stored period; a contract whose start or end forms no time
    -- (an hour "25", a day that is none) is open and adds nothing.
    contract text := 'A.OrderDeMoney, A.OrderMoney, A.OrderRateAmt, A.SgCheck, CASE WHEN A.RentPeriodOpen THEN NULL '
                     || 'ELSE extract(epoch FROM upper(A.RentPeriod) - lower(A.RentPeriod))::bigint END AS Secs';
    items text := '';
    own text := '';
    sums text := '';
    col text;
    pay text := CASE WHEN p_basis = 4 THEN 'P.' ELSE 'B.' END;
    head text;
    body text;
    month_ok text := ' ~ ''^[0-9]{4}-(0[1-9]|1[0-2])''';
BEGIN
    FOR i IN 2..16 LOOP
        items := items || format(', sum(Y.PaidAmt) FILTER (WHERE Y.PayType = %L) AS PaidAmt%s', i::text, i);
        own := own || format(', Y.PaidAmt%s', i);
        sums := sums || format(', coalesce(sum(%sPaidAmt%s), 0)::bigint', pay, i);
    END LOOP;
    IF p_basis IN (1, 2) THEN
        col := CASE p_basis WHEN 1 THEN 'A.InDt' ELSE 'A.OutDt' END;
        head := 'WITH P AS MATERIALIZED (SELECT A.OrderID, left(' || col || ', 7) AS nMonth, A.OrderToTalAmt AS Amt, '
                || contract || ' FROM RentOrder AS A WHERE A.OrderStatus NOT IN (''1'', ''5'') AND left(' || col
                || ', 10) BETWEEN ' || lo || ' AND ' || hi || ' AND ' || col || month_ok || branch || '), ';
    ELSIF p_basis = 3 THEN
        head := 'WITH P AS MATERIALIZED (SELECT L.nMonth, A.OrderID, L.OTAmt AS Amt, ' || contract
                || ', row_number() OVER (PARTITION BY L.nMonth, A.OrderID) = 1 AS FirstLine '
                || 'FROM (SELECT left(M.EstDt, 7) AS nMonth, S.OrderID, S.OTAmt FROM EstimateMst AS M '
                || 'JOIN EstimateSub AS S ON S.EstCd = M.EstCd WHERE M.EstDt BETWEEN ' || lo || ' AND ' || hi
                || ' AND M.EstDt' || month_ok || ') AS L JOIN RentOrder AS A ON A.OrderID = L.OrderID '
                || 'WHERE A.OrderStatus NOT IN (''1'', ''5'')' || branch || '), ';
    ELSIF p_basis = 4 THEN
        head := 'WITH P AS MATERIALIZED (SELECT Y.PaidMonth AS nMonth, A.OrderID, Y.pPaidAmt AS Amt, Y.pPaidAmt'
                || own || ', ' || contract
                || ' FROM (SELECT Y.OrderID, left(Y.PaidDt, 7) AS PaidMonth, '
                || 'sum(Y.PaidAmt) FILTER (WHERE Y.PayType <> ''13'') AS pPaidAmt' || items
                || ' FROM OrderPayment AS Y WHERE Y.PaidDt BETWEEN ' || lo || ' AND ' || hi
                || ' AND Y.PaidDt' || month_ok || ' GROUP BY Y.OrderID, left(Y.PaidDt, 7)) AS Y '
                || 'JOIN RentOrder AS A ON A.OrderID = Y.OrderID WHERE A.OrderStatus NOT IN (''1'', ''5'')'
                || branch || ') ';
    ELSE
        head := 'WITH P AS MATERIALIZED (SELECT A.OrderID, to_char(A.RegDt, ''YYYY-MM'') AS nMonth, '
                || 'A.OrderToTalAmt AS Amt, ' || contract || ' FROM RentOrder AS A WHERE A.OrderStatus NOT IN '
                || '(''1'', ''5'') AND A.RegDt >= make_date($1, 1, 1) AND A.RegDt < make_date($1 + 1, 1, 1)'
                || branch || '), ';
    END IF;
    IF p_basis = 4 THEN
        -- The month's payments are the row's own.
        body := head || 'SELECT P.nMonth';
    ELSE
        body := head || 'B AS (SELECT Y.OrderID'
                || CASE WHEN p_basis = 3 THEN ', left(Y.PaidDt, 7) AS PaidMonth' ELSE '' END
                || ', sum(Y.PaidAmt) FILTER (WHERE Y.PayType <> ''13'') AS pPaidAmt' || items
                || ' FROM OrderPayment AS Y WHERE Y.OrderID IN (SELECT OrderID FROM P) GROUP BY Y.OrderID'
                || CASE WHEN p_basis = 3 THEN ', left(Y.PaidDt, 7)' ELSE '' END || ') SELECT P.nMonth';
    END IF;
    body := body || ', count(*)::bigint, coalesce(sum(P.Amt), 0)::bigint, '
        || 'coalesce(sum(P.OrderDeMoney), 0)::bigint, coalesce(sum(P.OrderMoney), 0)::bigint, '
        || 'coalesce(sum(' || pay || 'pPaidAmt), 0)::bigint, '
        || CASE WHEN p_basis = 4
                THEN '(coalesce(sum(P.pPaidAmt), 0) - coalesce(sum(P.PaidAmt13), 0))::bigint, '
                ELSE '(coalesce(sum(P.Amt), 0) - coalesce(sum(B.pPaidAmt), 0) - coalesce(sum(B.PaidAmt13), 0))::bigint, '
           END
        || 'coalesce(sum(P.OrderRateAmt), 0)::bigint, '
        || 'count(*) FILTER (WHERE P.SgCheck = ''0''), count(*) FILTER (WHERE P.SgCheck = ''1''), '
        || 'count(*) FILTER (WHERE P.SgCheck = ''2''), count(*) FILTER (WHERE P.SgCheck = ''3''), '
        || 'count(*) FILTER (WHERE P.SgCheck = ''4''), '
        || 'coalesce(sum(P.Amt) FILTER (WHERE P.SgCheck = ''0''), 0)::bigint, '
        || 'coalesce(sum(P.Amt) FILTER (WHERE P.SgCheck = ''1''), 0)::bigint, '
        || 'coalesce(sum(P.Amt) FILTER (WHERE P.SgCheck = ''2''), 0)::bigint, '
        || 'coalesce(sum(P.Amt) FILTER (WHERE P.SgCheck = ''3''), 0)::bigint, '
        || 'coalesce(sum(P.Amt) FILTER (WHERE P.SgCheck = ''4''), 0)::bigint'
        || sums
        || ', (SELECT count(*) FROM Car WHERE CarStatus = ''1''), '
        || 'dbo.func_GetDayFormat(coalesce(sum(P.Secs), 0)::bigint)::text FROM P';
    IF p_basis IN (0, 1, 2) THEN
        body := body || ' LEFT JOIN B ON B.OrderID = P.OrderID';
    ELSIF p_basis = 3 THEN
        body := body || ' LEFT JOIN B ON P.FirstLine AND B.OrderID = P.OrderID AND B.PaidMonth = P.nMonth';
    END IF;
    RETURN body || ' GROUP BY P.nMonth ORDER BY P.nMonth';
END $$;

CREATE OR REPLACE FUNCTION sR_MonthSum(p_basis integer, p_year integer, p_tab integer, p_branch integer,
                                       p_user integer)
    RETURNS TABLE (nMonth text, TotalCnt bigint, TotalAmt bigint, TotalDeAmt bigint,
                   TotalRentAmt bigint, TotalPayAmt bigint, TotalDelayAmt bigint, RateAmt bigint,
                   SgCheckCnt0 bigint, SgCheckCnt1 bigint, SgCheckCnt2 bigint, SgCheckCnt3 bigint, SgCheckCnt4 bigint,
                   SgCheckAmt0 bigint, SgCheckAmt1 bigint, SgCheckAmt2 bigint, SgCheckAmt3 bigint, SgCheckAmt4 bigint,
                   TPaidAmt2 bigint, TPaidAmt3 bigint, TPaidAmt4 bigint, TPaidAmt5 bigint, TPaidAmt6 bigint,
                   TPaidAmt7 bigint, TPaidAmt8 bigint, TPaidAmt9 bigint, TPaidAmt10 bigint, TPaidAmt11 bigint,
                   TPaidAmt12 bigint, TPaidAmt13 bigint, TPaidAmt14 bigint, TPaidAmt15 bigint, TPaidAmt16 bigint,
                   CarCnt bigint, Gap text)
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY EXECUTE sR_MonthSum_Sql(p_basis) USING p_year, p_tab, p_branch, p_user;
END $$;
ALTER FUNCTION sR_MonthSum(integer, integer, integer, integer, integer) SET jit = off;
