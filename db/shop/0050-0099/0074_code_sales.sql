-- The sales by code: one grouped statement per fill, a record per code of the grouping with the
-- contracts' sums and their payment sums.
-- p_group: 0 branch, 1 car class, 2 car model, 3 car, 4 customer, 5 customer level, 6 payment
-- method, 7 payment item, 8 staff member on the payment, 9 조력자.
-- p_basis: 0 registration time, 1 dispatch (InDt), 2 return (OutDt), each on its own index
-- (RentOrder_RegDt, RentOrder_InDay, RentOrder_OutDay); 3 payment date: the contracts with a
-- payment of the period, with that period's payments alone.
-- A contract without a known car or model never counts. Groupings 6 to 8 join a contract once per
-- payment method, item or staff member of its payments; a contract without payments is in none.
CREATE OR REPLACE FUNCTION sR_CodeSum_Sql(p_group integer, p_basis integer) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    own text := CASE p_group
                    WHEN 0 THEN 'A.OrderAgentCd::text'
                    WHEN 1 THEN 'D.CarType::text'
                    WHEN 2 THEN 'C.CarSubID::text'
                    WHEN 3 THEN 'A.CarID::text'
                    WHEN 4 THEN 'A.CustCd::text'
                    WHEN 5 THEN 'Z.CustLevel::text'
                    WHEN 9 THEN 'A.GaCarNo::text'
                    ELSE 'NULL::text' END;
    paid text := CASE p_group
                     WHEN 6 THEN 'Y.PaidType::text'
                     WHEN 7 THEN 'btrim(Y.PayType)'
                     WHEN 8 THEN 'Y.AdminCd::text'
                     ELSE NULL END;
    period text;
    pay_period text := '';
    items text := '';
    sums text := '';
BEGIN
    IF p_group NOT BETWEEN 0 AND 9 OR p_basis NOT BETWEEN 0 AND 3 THEN
        RAISE EXCEPTION 'grouping % or basis % unknown', p_group, p_basis;
    END IF;
    period := CASE p_basis
                  WHEN 0 THEN 'A.RegDt >= $1::date AND A.RegDt < $2::date + 1'
                  WHEN 1 THEN 'left(A.InDt, 10) BETWEEN $1 AND $2'
                  WHEN 2 THEN 'left(A.OutDt, 10) BETWEEN $1 AND $2'
                  ELSE 'A.OrderID IN (SELECT Y.OrderID FROM OrderPayment AS Y WHERE Y.PaidDt BETWEEN $1 AND $2)' END;
    IF p_basis = 3 THEN
        pay_period := ' AND Y.PaidDt BETWEEN $1 AND $2';
    END IF;
    FOR i IN 2..16 LOOP
        items := items || format(', sum(Y.PaidAmt) FILTER (WHERE Y.PayType = %L) AS PaidAmt%s', i::text, i);
        sums := sums || format(', coalesce(sum(B.PaidAmt%s), 0)::bigint', i);
    END LOOP;
    RETURN 'WITH P AS MATERIALIZED (SELECT A.OrderID, ' || own || ' AS Code, A.OrderToTalAmt, A.OrderDeMoney, '
        || 'A.OrderMoney, A.OrderRateAmt, A.SgCheck FROM RentOrder AS A '
        || 'JOIN Car AS C ON C.CarID = A.CarID JOIN CarCode AS D ON D.CarSubID = C.CarSubID '
        || CASE WHEN p_group = 5 THEN 'LEFT JOIN Customer AS Z ON Z.CustCd = A.CustCd ' ELSE '' END
        || 'WHERE A.OrderStatus NOT IN (''1'', ''5'') AND ' || period
        || ' AND ($3 = '''' OR A.SgCheck = $3) AND ($4 = 0 OR A.OrderAgentCd = $4)), '
        || 'B AS (SELECT Y.OrderID, ' || coalesce(paid, 'NULL::text') || ' AS Code, '
        || 'sum(Y.PaidAmt) FILTER (WHERE Y.PayType <> ''13'') AS pPaidAmt' || items
        || ' FROM OrderPayment AS Y WHERE Y.OrderID IN (SELECT OrderID FROM P)' || pay_period
        || ' GROUP BY Y.OrderID' || CASE WHEN paid IS NULL THEN '' ELSE ', 2' END || ') '
        || 'SELECT ' || CASE WHEN paid IS NULL THEN 'P.Code' ELSE 'B.Code' END || ', count(*)::bigint, '
        || 'coalesce(sum(P.OrderToTalAmt), 0)::bigint, '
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
        || ', (SELECT count(*) FROM Car) FROM P '
        || CASE WHEN paid IS NULL THEN 'LEFT JOIN B ON B.OrderID = P.OrderID GROUP BY P.Code'
                ELSE 'JOIN B ON B.OrderID = P.OrderID WHERE B.Code IS NOT NULL GROUP BY B.Code' END;
END $$;

-- p_from, p_to: the first and last day "YYYY-MM-DD" (a month, a day or a week); p_kind the rent
-- kind SgCheck, '' for every kind; p_user the user's branch (0: head office, who sees all).
CREATE OR REPLACE FUNCTION sR_CodeSum(p_group integer, p_basis integer, p_from text, p_to text, p_kind text,
                                      p_user integer)
    RETURNS TABLE (Code text, TotalCnt bigint, TotalAmt bigint, TotalDeAmt bigint,
                   TotalRentAmt bigint, TotalPayAmt bigint, TotalDelayAmt bigint, RateAmt bigint,
                   SgCheckCnt0 bigint, SgCheckCnt1 bigint, SgCheckCnt2 bigint, SgCheckCnt3 bigint, SgCheckCnt4 bigint,
                   SgCheckAmt0 bigint, SgCheckAmt1 bigint, SgCheckAmt2 bigint, SgCheckAmt3 bigint, SgCheckAmt4 bigint,
                   TPaidAmt2 bigint, TPaidAmt3 bigint, TPaidAmt4 bigint, TPaidAmt5 bigint, TPaidAmt6 bigint,
                   TPaidAmt7 bigint, TPaidAmt8 bigint, TPaidAmt9 bigint, TPaidAmt10 bigint, TPaidAmt11 bigint,
                   TPaidAmt12 bigint, TPaidAmt13 bigint, TPaidAmt14 bigint, TPaidAmt15 bigint, TPaidAmt16 bigint,
                   CarCnt bigint)
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY EXECUTE sR_CodeSum_Sql(p_group, p_basis) USING p_from, p_to, coalesce(p_kind, ''), p_user;
END $$;
ALTER FUNCTION sR_CodeSum(integer, integer, text, text, text, integer) SET jit = off;

-- The contracts with a payment of a period (the payment-date basis), read from the index alone.
CREATE INDEX OrderPayment_PaidDt_OrderID ON OrderPayment (PaidDt, OrderID);
