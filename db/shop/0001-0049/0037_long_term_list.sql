-- 장기관리: the long-term contracts (rent type medium or long term, SgCheck '2' or '3') from dispatch
-- on (states 2 to 4), counted and paged on the server by the same fifteen filter arguments (NULL:
-- filter off). The list's order is the newest start first, the key breaking ties, with an index on
-- exactly that order. A page is asked by row numbers (a jump through the page list) or by the order
-- values of the page beside it (previous, next), which costs what the first page costs.

CREATE INDEX RentOrder_Long ON RentOrder (coalesce(S_Dt, '') DESC, OrderID DESC)
    WHERE SgCheck IN ('2', '3') AND OrderStatus IN ('2', '3', '4');
-- The payments of a page are read for its contracts and one year.
CREATE INDEX IF NOT EXISTS OrderPayment_OrderID_Month ON OrderPayment (OrderID, LReqMonth);
CREATE INDEX IF NOT EXISTS Customer_LPayDt ON Customer (LPayDt) WHERE LPayDt IS NOT NULL AND LPayDt <> 0;

-- The conditions of the filters over RentOrder P, Car B and Customer U, for a statement run with
-- the fifteen arguments as $1 to $15. Only fixed fragments are joined; every value stays a
-- parameter. The year keeps the contracts that run in at least one of its months.
CREATE OR REPLACE FUNCTION dbo.orv_long_where(
    p_name text, p_phone text, p_carno text, p_none4 text, p_orderno text, p_none6 text, p_jumin text,
    p_remark text, p_year text, p_none10 text, p_carsub integer, p_custtype integer, p_paydt integer,
    p_agent integer, p_tab integer)
    RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    w text := 'P.SgCheck IN (''2'', ''3'') AND P.OrderStatus IN (''2'', ''3'', ''4'')';
BEGIN
    IF nullif(btrim(p_name), '') IS NOT NULL THEN
        w := w || ' AND (U.CustNm ILIKE dbo.func_ContainsPattern(btrim($1))'
                  ' OR P.OrderNm ILIKE dbo.func_ContainsPattern(btrim($1)))';
    END IF;
    IF nullif(replace(btrim(p_phone), '-', ''), '') IS NOT NULL THEN
        w := w || ' AND (replace(P.TelNo, ''-'', '''') LIKE dbo.func_ContainsPattern(replace(btrim($2), ''-'', ''''))'
                  ' OR replace(P.HTelNo, ''-'', '''') LIKE dbo.func_ContainsPattern(replace(btrim($2), ''-'', ''''))'
                  ' OR replace(U.HPhoneNo, ''-'', '''') LIKE dbo.func_ContainsPattern(replace(btrim($2), ''-'', '''')))';
    END IF;
    IF nullif(btrim(p_carno), '') IS NOT NULL THEN
        w := w || ' AND B.CarNo ILIKE dbo.func_ContainsPattern(btrim($3))';
    END IF;
    IF nullif(btrim(p_orderno), '') IS NOT NULL THEN
        w := w || ' AND P.OrderNo ILIKE dbo.func_ContainsPattern(btrim($5))';
    END IF;
    IF nullif(replace(btrim(p_jumin), '-', ''), '') IS NOT NULL THEN
        w := w || ' AND replace(U.JuminNo, ''-'', '''') LIKE dbo.func_ContainsPattern(replace(btrim($7), ''-'', ''''))';
    END IF;
    IF nullif(btrim(p_remark), '') IS NOT NULL THEN
        w := w || ' AND P.Remark ILIKE dbo.func_ContainsPattern(btrim($8))';
    END IF;
    IF p_year ~ '^\d{4}$' THEN
        w := w || ' AND left(P.S_Dt, 7) <= ($9 || ''-12'')'
                  ' AND (coalesce(btrim(P.E_Dt), '''') = '''' OR left(P.E_Dt, 7) >= ($9 || ''-01''))';
    END IF;
    IF p_carsub IS NOT NULL THEN w := w || ' AND B.CarSubID = $11'; END IF;
    IF p_custtype IS NOT NULL THEN w := w || ' AND U.CustLevel = $12'; END IF;
    IF p_paydt IS NOT NULL THEN w := w || ' AND U.LPayDt = $13'; END IF;
    IF p_agent = 99999 THEN
        w := w || ' AND P.OrderAgentCd IS NULL';
    ELSIF p_agent IS NOT NULL THEN
        w := w || ' AND P.OrderAgentCd = $14';
    END IF;
    -- The tabs: 0 every contract, 1 on rent, 2 returned or completed.
    w := w || CASE coalesce(p_tab, 0)
        WHEN 1 THEN ' AND P.OrderStatus = ''2'''
        WHEN 2 THEN ' AND P.OrderStatus IN (''3'', ''4'')'
        ELSE '' END;
    RETURN w;
END $$;

-- The count of the matching contracts and the sum of their monthly rents.
CREATE OR REPLACE FUNCTION sGet_RentOrder_Long_CTE(
    p_name text, p_phone text, p_carno text, p_none4 text, p_orderno text, p_none6 text, p_jumin text,
    p_remark text, p_year text, p_none10 text, p_carsub integer, p_custtype integer, p_paydt integer,
    p_agent integer, p_tab integer)
    RETURNS TABLE (TCnt bigint, TOrderMoney bigint)
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY EXECUTE
        'SELECT count(*), coalesce(sum(coalesce(P.OrderMoney, 0)), 0)::bigint FROM RentOrder AS P '
        'LEFT JOIN Car AS B ON B.CarID = P.CarID LEFT JOIN Customer AS U ON U.CustCd = P.CustCd WHERE ' ||
        dbo.orv_long_where(p_name, p_phone, p_carno, p_none4, p_orderno, p_none6, p_jumin, p_remark, p_year,
                           p_none10, p_carsub, p_custtype, p_paydt, p_agent, p_tab)
        USING p_name, p_phone, p_carno, p_none4, p_orderno, p_none6, p_jumin, p_remark, p_year, p_none10,
              p_carsub, p_custtype, p_paydt, p_agent, p_tab;
END $$;

-- One page: rows p_first to p_last by number in the list's order; or, with p_seek_dir 1 (next) or
-- -1 (previous), the p_last - p_first + 1 rows after or before the row whose order values are
-- (p_seek_dt, p_seek_id). SortDt, the start day the order runs on, comes last.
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
    v_rows integer := coalesce(p_last, 0) - greatest(coalesce(p_first, 1), 1) + 1;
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
