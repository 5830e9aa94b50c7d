-- Name searches of the customer list and the payments received: the first rows of a search (the
-- first page, the page before or after another) are taken from the head of the list's order when a
-- common text fills the page there, and otherwise from the text's matches, found through their
-- indexes and sorted. Walking the order alone costs the whole table for a text found nowhere;
-- sorting the matches alone costs every match of a common name.

-- The payments received search the contracts of every state: their names and phones need indexes
-- over the whole table (the reservation, contract and picker lists have theirs over their states
-- only), and a driver's name leads to the contracts through the driver.
CREATE INDEX IF NOT EXISTS RentOrder_OrderNm_Any_trgm ON RentOrder USING gin (OrderNm gin_trgm_ops);
CREATE INDEX IF NOT EXISTS RentOrder_Phones_Any_trgm ON RentOrder USING gin
    (replace(TelNo, '-', '') gin_trgm_ops, replace(HTelNo, '-', '') gin_trgm_ops);
CREATE INDEX IF NOT EXISTS RentOrder_DriCustCd ON RentOrder (DriCustCd);

-- The statement of the first $21 rows of a list under a search text, in the order `ord`, as rows of
-- `cols`. `head` is "FROM ..." with the list's table replaced by the head of its order (a subquery
-- of at most dbo.orv_search_head() rows under the same alias); the rows of the head that meet the
-- conditions `cond` fill the page when they are enough. Otherwise the matches are read from `src`
-- under `cond` and sorted by `ord_hidden`: the same order written so that no index serves it, so
-- that the planner finds the matches through the text's indexes instead of walking the order
-- again. The result is `pick` of those rows (alias s), ordered by `ord_out`.
CREATE OR REPLACE FUNCTION dbo.orv_head_or_matches(
    pick text, cols text, src text, head text, cond text, ord text, ord_hidden text, ord_out text)
    RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT 'SELECT ' || pick || ' FROM (WITH head AS MATERIALIZED (SELECT ' || cols || ' ' || head || ' WHERE '
        || cond || ord || ' LIMIT $21) '
        || 'SELECT * FROM head WHERE (SELECT count(*) FROM head) >= $21 UNION ALL '
        || 'SELECT * FROM (SELECT ' || cols || ' ' || src || ' WHERE ' || cond || ord_hidden || ' LIMIT $21) m '
        || 'WHERE (SELECT count(*) FROM head) < $21) s' || ord_out
$$;

-- How many rows of the order's head a search looks at before it turns to the matches: a text that
-- fills a page of 30 among them is common enough to be met again soon, and the head costs a few
-- milliseconds.
CREATE OR REPLACE FUNCTION dbo.orv_search_head() RETURNS integer
    LANGUAGE sql IMMUTABLE AS $$ SELECT 1000 $$;

-- A text that holds this (three characters in a row that are neither blanks nor punctuation) gives
-- the trigram indexes something to look up in a "contains" search; a shorter one would read them
-- whole.
CREATE OR REPLACE FUNCTION dbo.orv_trigram_run() RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT '[^[:space:][:punct:]]{3}' $$;

-- The customer list's first rows after the seek condition `seek` (empty: from the start) in the
-- direction `fwd` under the conditions `w`; from the head or the matches when `texts`, otherwise
-- walking the list's order.
CREATE OR REPLACE FUNCTION dbo.orv_customer_first(w text, seek text, fwd boolean, texts boolean)
    RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    ord text := CASE WHEN fwd THEN ' ORDER BY P.RegDt DESC NULLS LAST, P.CustCd DESC'
                     ELSE ' ORDER BY P.RegDt ASC NULLS FIRST, P.CustCd ASC' END;
BEGIN
    IF NOT coalesce(texts, false) THEN
        RETURN 'SELECT P.CustCd FROM Customer P WHERE ' || w || seek || ord || ' LIMIT $21';
    END IF;
    RETURN dbo.orv_head_or_matches(
        's.CustCd', 'P.CustCd, P.RegDt', 'FROM Customer P',
        'FROM (SELECT * FROM Customer P WHERE TRUE' || seek || ord || ' LIMIT ' || dbo.orv_search_head() || ') P',
        w || seek, ord,
        CASE WHEN fwd THEN ' ORDER BY P.RegDt + interval ''0'' DESC NULLS LAST, P.CustCd + 0 DESC'
             ELSE ' ORDER BY P.RegDt + interval ''0'' ASC NULLS FIRST, P.CustCd + 0 ASC' END,
        CASE WHEN fwd THEN ' ORDER BY s.RegDt DESC NULLS LAST, s.CustCd DESC'
             ELSE ' ORDER BY s.RegDt ASC NULLS FIRST, s.CustCd ASC' END);
END $$;

-- The customer list's page function as before, but for the first rows of a search (above).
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
    -- The head and the matches for a text that the trigram indexes can look up (three letters or
    -- digits in a row) in a field that has them; the list's order walked for any other text.
    texts boolean := coalesce(coalesce(p_all, p_biz) ~ dbo.orv_trigram_run(), false)
                     OR coalesce(replace(coalesce(p_jumin, p_corp), '-', '') ~ dbo.orv_trigram_run(), false);
    fwd boolean;
BEGIN
    IF v_rows <= 0 THEN
        RETURN;
    END IF;
    IF COALESCE(p_seek_dir, 0) = 0 OR p_seek_cd IS NULL THEN
        IF texts AND v_first = 1 THEN
            keys := dbo.orv_customer_first(w, '', true, true);
        ELSE
        -- By row numbers: the rows before the page are counted, in the index's order, and no further
        -- than the page's last row.
        keys := 'SELECT s.CustCd FROM (SELECT P.CustCd, row_number() OVER (ORDER BY P.RegDt DESC NULLS LAST, '
                'P.CustCd DESC) AS rn FROM Customer P WHERE ' || w || ' ORDER BY P.RegDt DESC NULLS LAST, '
                'P.CustCd DESC LIMIT $20::bigint + $21 - 1) s WHERE s.rn >= $20 LIMIT $21';
        END IF;
    ELSE
        -- Seeks: the rows after (before) the given row in the list's direction, in two phases by
        -- the NULL registration times that the order puts last; the second phase is read only when
        -- the first leaves the page short.
        fwd := p_seek_dir > 0;
        IF p_seek_dir > 0 AND p_seek_dt IS NOT NULL THEN
            p1 := ' AND (P.RegDt, P.CustCd) < ($22, $23)';
            p2 := ' AND P.RegDt IS NULL';
        ELSIF p_seek_dir > 0 THEN
            p1 := ' AND P.RegDt IS NULL AND P.CustCd < $23';
        ELSIF p_seek_dt IS NOT NULL THEN
            p1 := ' AND (P.RegDt, P.CustCd) > ($22, $23)';
        ELSE
            p1 := ' AND P.RegDt IS NULL AND P.CustCd > $23';
            p2 := ' AND P.RegDt IS NOT NULL';
        END IF;
        EXECUTE 'SELECT array(' || dbo.orv_customer_first(w, p1, fwd, texts) || ')' INTO v_keys
            USING p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark, p_apt_from, p_apt_to,
                  p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_status, p_unused, p_level, p_agent, p_service,
                  v_first, v_rows, p_seek_dt, p_seek_cd;
        IF p2 IS NOT NULL AND cardinality(v_keys) < v_rows THEN
            EXECUTE 'SELECT array(' || dbo.orv_customer_first(w, p2, fwd, texts) || ')' INTO v_more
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

-- The payments received: the page statement as before, but for the first rows of a search (above).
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
    -- Rows by number under a search text: the matches are found first and sorted, instead of walking
    -- the list's index through every payment to find them.
    texts boolean := num_nonnulls(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark) > 0;
    ord text := CASE WHEN texts THEN ' ORDER BY coalesce(Y.PaidDt, '''') || '''' DESC, Y.OrderPayID + 0 DESC'
                     ELSE ' ORDER BY coalesce(Y.PaidDt, '''') DESC, Y.OrderPayID DESC' END;
    ord_back text := CASE WHEN texts THEN ' ORDER BY coalesce(Y.PaidDt, '''') || '''' ASC, Y.OrderPayID + 0 ASC'
                          ELSE ' ORDER BY coalesce(Y.PaidDt, '''') ASC, Y.OrderPayID ASC' END;
    seeks boolean := coalesce(p_seek_dir, 0) <> 0 AND p_seek_id IS NOT NULL;
    back boolean := seeks AND p_seek_dir < 0;
    seek text := CASE WHEN NOT seeks THEN ''
                      WHEN p_seek_dir > 0 THEN ' AND (coalesce(Y.PaidDt, ''''), Y.OrderPayID) < (coalesce($22, ''''), $23)'
                      ELSE ' AND (coalesce(Y.PaidDt, ''''), Y.OrderPayID) > (coalesce($22, ''''), $23)' END;
    plain text := CASE WHEN back THEN ' ORDER BY coalesce(Y.PaidDt, '''') ASC, Y.OrderPayID ASC' ELSE fwd END;
    at integer := position(' WHERE ' IN fw);
    keys text;
BEGIN
    IF v_rows <= 0 THEN
        RETURN NULL;
    END IF;
    IF texts AND (seeks OR v_first = 1) THEN
        -- The first rows after the start or the given row: from the order's head or the matches.
        keys := dbo.orv_head_or_matches(
            's.OrderPayID', 'Y.OrderPayID, coalesce(Y.PaidDt, '''') AS PaidSort', left(fw, at - 1),
            'FROM (SELECT * FROM OrderPayment Y WHERE TRUE' || seek || plain || ' LIMIT ' || dbo.orv_search_head()
                || ') Y' || substr(left(fw, at - 1), length('FROM OrderPayment Y') + 1),
            substr(fw, at + 7) || seek, plain, CASE WHEN back THEN ord_back ELSE ord END,
            CASE WHEN back THEN ' ORDER BY s.PaidSort ASC, s.OrderPayID ASC'
                 ELSE ' ORDER BY s.PaidSort DESC, s.OrderPayID DESC' END);
    ELSIF NOT seeks THEN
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
