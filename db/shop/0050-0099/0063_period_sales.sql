-- The period sales report: one grouped statement per fill, a record per day (and hour) of the basis
-- date with the contracts' sums and the payment sums of the period's contracts alone.
-- p_basis: 0 registration time, 1 dispatch (InDt), 2 return (OutDt); p_hourly groups by the hour too.
-- The period is read on the basis column's index: RentOrder_RegDt, RentOrder_InDay, RentOrder_OutDay.
CREATE OR REPLACE FUNCTION sR_DaySum_Sql(p_basis integer, p_hourly boolean) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    col text := CASE p_basis WHEN 1 THEN 'A.InDt' ELSE 'A.OutDt' END;
    day_expr text;
    hour_expr text := 'NULL::text';
    period text;
    items text := '';
    sums text := '';
BEGIN
    IF p_basis = 0 THEN
        day_expr := 'to_char(A.RegDt, ''YYYY-MM-DD'')';
        period := 'A.RegDt >= $1::date AND A.RegDt < $2::date + 1';
    ELSE
        day_expr := 'left(' || col || ', 10)';
        period := 'left(' || col || ', 10) BETWEEN $1 AND $2';
        -- Only a stored "YYYY-MM-DD HH:MM" has an hour; any other text lands in no hour row.
        IF p_hourly THEN
            hour_expr := 'CASE WHEN ' || col || ' ~ ''^\d{4}-\d{2}-\d{2} \d{2}:\d{2}$'' THEN substr(' || col
                         || ', 12, 2) END';
        END IF;
    END IF;
    FOR i IN 2..16 LOOP
        items := items || format(', sum(Y.PaidAmt) FILTER (WHERE Y.PayType = %L) AS PaidAmt%s', i::text, i);
        sums := sums || format(', coalesce(sum(B.PaidAmt%s), 0)::bigint', i);
    END LOOP;
    RETURN 'WITH P AS MATERIALIZED ('
        || 'SELECT A.OrderID, ' || day_expr || ' AS nMonth, ' || hour_expr || ' AS T_Time, A.OrderToTalAmt, '
        || 'A.OrderDeMoney, A.OrderMoney, A.OrderRateAmt, A.SgCheck FROM RentOrder AS A '
        || 'WHERE A.OrderStatus NOT IN (''1'', ''5'') AND ' || period
        || ' AND ($3 <> 1 OR A.OrderAgentCd IS NULL) AND ($3 <> 2 OR A.OrderAgentCd = $4)'
        || ' AND ($5 = 0 OR A.OrderAgentCd = $5)), '
        || 'B AS (SELECT Y.OrderID, sum(Y.PaidAmt) FILTER (WHERE Y.PayType <> ''13'') AS pPaidAmt' || items
        || ' FROM OrderPayment AS Y WHERE Y.OrderID IN (SELECT OrderID FROM P) GROUP BY Y.OrderID) '
        || 'SELECT P.nMonth, P.T_Time, count(*)::bigint, coalesce(sum(P.OrderToTalAmt), 0)::bigint, '
        || 'coalesce(sum(P.OrderDeMoney), 0)::bigint, coalesce(sum(P.OrderMoney), 0)::bigint, '
        || 'coalesce(sum(B.pPaidAmt), 0)::bigint, '
        || '(coalesce(sum(P.OrderToTalAmt), 0) - coalesce(sum(B.pPaidAmt), 0) - coalesce(sum(B.PaidAmt13), 0))::bigint, '
        || 'coalesce(sum(P.OrderRateAmt), 0)::bigint, '
        || 'count(*) FILTER (WHERE P.SgCheck = ''0''), count(*) FILTER (WHERE P.SgCheck = ''1''), '
        || 'count(*) FILTER (WHERE P.SgCheck = ''2''), count(*) FILTER (WHERE P.SgCheck = ''3''), '
        || 'count(*) FILTER (WHERE P.SgCheck = ''4''), '
        || 'coalesce(sum(P.OrderToTalAmt) FILTER (WHERE P.SgCheck = ''0''), 0)::bigint, '
        || 'coalesce(sum(P.OrderToTalAmt) FILTER (WHERE P.SgCheck = ''1''), 0)::bigint, '
        || 'coalesce(sum(P.OrderToTalAmt) FILTER (WHERE P.SgCheck = ''2''), 0)::bigint, '
        || 'coalesce(sum(P.OrderToTalAmt) FILTER (WHERE P.SgCheck = ''3''), 0)::bigint, '
        || 'coalesce(sum(P.OrderToTalAmt) FILTER (WHERE P.SgCheck = ''4''), 0)::bigint'
        || sums
        || ', (SELECT count(*) FROM Car WHERE CarStatus = ''1'') '
        || 'FROM P LEFT JOIN B ON B.OrderID = P.OrderID GROUP BY P.nMonth, P.T_Time ORDER BY P.nMonth, P.T_Time';
END $$;

-- p_from, p_to: the first and last day "YYYY-MM-DD"; p_tab 0 every branch, 1 head office, 2 the
-- branch p_branch; p_user the user's branch (0: head office, who sees all).
CREATE OR REPLACE FUNCTION sR_DaySum(p_basis integer, p_hourly boolean, p_from text, p_to text, p_tab integer,
                                     p_branch integer, p_user integer)
    RETURNS TABLE (nMonth text, T_Time text, TotalCnt bigint, TotalAmt bigint, TotalDeAmt bigint,
                   TotalRentAmt bigint, TotalPayAmt bigint, TotalDelayAmt bigint, RateAmt bigint,
                   SgCheckCnt0 bigint, SgCheckCnt1 bigint, SgCheckCnt2 bigint, SgCheckCnt3 bigint, SgCheckCnt4 bigint,
                   SgCheckAmt0 bigint, SgCheckAmt1 bigint, SgCheckAmt2 bigint, SgCheckAmt3 bigint, SgCheckAmt4 bigint,
                   TPaidAmt2 bigint, TPaidAmt3 bigint, TPaidAmt4 bigint, TPaidAmt5 bigint, TPaidAmt6 bigint,
                   TPaidAmt7 bigint, TPaidAmt8 bigint, TPaidAmt9 bigint, TPaidAmt10 bigint, TPaidAmt11 bigint,
                   TPaidAmt12 bigint, TPaidAmt13 bigint, TPaidAmt14 bigint, TPaidAmt15 bigint, TPaidAmt16 bigint,
                   CarCnt bigint)
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY EXECUTE sR_DaySum_Sql(p_basis, p_hourly)
    USING p_from, p_to, p_tab, p_branch, p_user;
END $$;
-- Compiling the statement costs more than running it.
ALTER FUNCTION sR_DaySum(integer, boolean, text, text, integer, integer, integer) SET jit = off;
