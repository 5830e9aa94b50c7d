-- sales by code whose rows add up to the period
-- Every grouping counts every live contract of the period: only the class, model and car groupings
-- look at the car, and a contract without a known car and its model is their Null code ("차량없음").
-- The other groupings place a contract by no code of theirs under the Null code of their row of
-- none: a customer that is not known ("고객없음"), a customer without a known level ("등급없음"), no
-- 조력자 written ("조력자없음"), and in the staff grouping a contract without a payment or a payment
-- entered by no known staff member ("직원없음"). The branch grouping's Null code is the head office.
-- p_group: 0 branch, 1 car class, 2 car model, 3 car, 4 customer, 5 customer level, 6 payment
-- method, 7 payment item, 8 staff member on the payment, 9 조력자.
-- p_basis: 0 registration time, 1 dispatch (InDt), 2 return (OutDt); 3 payment date: the contracts
-- with a payment of the period, with that period's payments alone.
CREATE OR REPLACE FUNCTION sR_CodeSum_Sql(p_group integer, p_basis integer) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    own text := CASE p_group
                    WHEN 0 THEN 'A.OrderAgentCd::text'
                    -- A class that names no code of its own lands in no row, as before.
                    WHEN 1 THEN 'CASE WHEN D.CarSubID IS NOT NULL THEN coalesce(D.CarType::text, ''-'') END'
                    WHEN 2 THEN 'D.CarSubID::text'
                    WHEN 3 THEN 'CASE WHEN D.CarSubID IS NOT NULL THEN A.CarID::text END'
                    WHEN 4 THEN 'Z.CustCd::text'
                    WHEN 5 THEN 'L.BasicCd::text'
                    WHEN 9 THEN 'nullif(A.GaCarNo, '''')::text'
                    ELSE 'NULL::text' END;
    paid text := CASE p_group
                     WHEN 6 THEN 'Y.PaidType::text'
                     WHEN 7 THEN 'btrim(Y.PayType)'
                     WHEN 8 THEN 'M.AdminCd::text'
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
        || CASE WHEN p_group IN (1, 2, 3) THEN 'LEFT JOIN Car AS C ON C.CarID = A.CarID '
                                               || 'LEFT JOIN CarCode AS D ON D.CarSubID = C.CarSubID '
                ELSE '' END
        || CASE WHEN p_group IN (4, 5) THEN 'LEFT JOIN Customer AS Z ON Z.CustCd = A.CustCd ' ELSE '' END
        || CASE WHEN p_group = 5 THEN 'LEFT JOIN BasicCode AS L ON L.BasicType = ''15'' AND L.BasicCd = Z.CustLevel '
                ELSE '' END
        || 'WHERE A.OrderStatus NOT IN (''1'', ''5'') AND ' || period
        || ' AND ($3 = '''' OR A.SgCheck = $3) AND ($4 = 0 OR A.OrderAgentCd = $4)), '
        || 'B AS (SELECT Y.OrderID, ' || coalesce(paid, 'NULL::text') || ' AS Code, '
        || 'sum(Y.PaidAmt) FILTER (WHERE Y.PayType <> ''13'') AS pPaidAmt' || items
        || ' FROM OrderPayment AS Y '
        || CASE WHEN p_group = 8 THEN 'LEFT JOIN Admin AS M ON M.AdminCd = Y.AdminCd ' ELSE '' END
        || 'WHERE Y.OrderID IN (SELECT OrderID FROM P)' || pay_period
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
                -- A staff row of none holds the contracts without a payment too.
                WHEN p_group = 8 THEN 'LEFT JOIN B ON B.OrderID = P.OrderID GROUP BY B.Code'
                ELSE 'JOIN B ON B.OrderID = P.OrderID WHERE B.Code IS NOT NULL GROUP BY B.Code' END;
END $$;
