-- Searches too short for the trigram indexes (one or two letters), and the payments received
-- searched over every field: each list indexes the letters and the pairs of neighbouring letters of
-- the texts it searches, all of a row's fields in one array, so that a search's matches are found
-- through one index whatever its length and whichever of the fields it reads. The array is a
-- filter that lets a row through when it may match; the list's own conditions decide.

-- The distinct letters and pairs of neighbouring letters of a text.
CREATE OR REPLACE FUNCTION dbo.orv_letters_and_pairs(p_text text) RETURNS text[]
    LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT AS $$
    SELECT coalesce(array_agg(DISTINCT substr(p_text, i, n)), '{}')
    FROM generate_series(1, length(p_text)) AS i, (VALUES (1), (2)) AS v (n)
    WHERE i + n - 1 <= length(p_text)
$$;

-- What the array of a row holds when one of its fields contains the text, case ignored: the pairs
-- of the text, or its one letter. Every array holds the empty one: an empty text filters nothing.
CREATE OR REPLACE FUNCTION dbo.orv_text_keys(p_text text) RETURNS text[]
    LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT AS $$
    SELECT CASE WHEN length(p_text) = 1 THEN ARRAY[lower(p_text)]
                WHEN length(p_text) = 0 THEN '{}'::text[]
                ELSE dbo.func_Bigrams(lower(p_text)) END
$$;

-- The searched texts of a customer (names as typed, numbers and phones without their dashes) in
-- one text, a line apart, lower case.
CREATE OR REPLACE FUNCTION dbo.orv_customer_texts(
    p_name text, p_office text, p_jumin text, p_corp text, p_tel text, p_hphone text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT lower(coalesce(p_name, '') || E'\n' || coalesce(p_office, '') || E'\n'
                 || replace(coalesce(p_jumin, ''), '-', '') || E'\n' || replace(coalesce(p_corp, ''), '-', '') || E'\n'
                 || replace(coalesce(p_tel, ''), '-', '') || E'\n' || replace(coalesce(p_hphone, ''), '-', ''))
$$;
CREATE INDEX Customer_Texts_letters ON Customer USING gin
    (dbo.orv_letters_and_pairs(dbo.orv_customer_texts(CustNm, OfficeNm, JuminNo, OwnRegNo, TelNo, HPhoneNo)));

-- The same for a contract (the payments received and the rental picker search them in every state)
-- and a payment.
CREATE OR REPLACE FUNCTION dbo.orv_rent_texts(
    p_name text, p_tel text, p_htel text, p_helper text, p_orderno text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT lower(coalesce(p_name, '') || E'\n' || replace(coalesce(p_tel, ''), '-', '') || E'\n'
                 || replace(coalesce(p_htel, ''), '-', '') || E'\n' || coalesce(p_helper, '') || E'\n'
                 || coalesce(p_orderno, ''))
$$;
CREATE INDEX RentOrder_Texts_letters ON RentOrder USING gin
    (dbo.orv_letters_and_pairs(dbo.orv_rent_texts(OrderNm, TelNo, HTelNo, GaCarNo, OrderNo)));

CREATE OR REPLACE FUNCTION dbo.orv_payment_texts(p_taxno text, p_remark text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT lower(coalesce(p_taxno, '') || E'\n' || coalesce(p_remark, ''))
$$;
CREATE INDEX OrderPayment_Texts_letters ON OrderPayment USING gin
    (dbo.orv_letters_and_pairs(dbo.orv_payment_texts(TaxBookNo, Remark)));

-- The condition that the array of the customer `alias` holds the keys of the argument `arg` (an
-- expression over the statement's $n).
CREATE OR REPLACE FUNCTION dbo.orv_customer_has(alias text, arg text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT 'dbo.orv_letters_and_pairs(dbo.orv_customer_texts(' || alias || '.CustNm, ' || alias || '.OfficeNm, '
        || alias || '.JuminNo, ' || alias || '.OwnRegNo, ' || alias || '.TelNo, ' || alias || '.HPhoneNo)) @> dbo.orv_text_keys('
        || arg || ')'
$$;

-- The filter of the customers whose texts may hold a search argument ($n as typed): every argument
-- searched in fields of the array (all fields, the resident and corporate numbers, the company);
-- NULL when none is given.
CREATE OR REPLACE FUNCTION dbo.orv_customer_found(p_all text, p_jumin text, p_biz text, p_corp text)
    RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(
        CASE WHEN p_all IS NULL THEN ''
             WHEN strpos(p_all, '-') = 0 THEN ' AND ' || dbo.orv_customer_has('P', '$1')
             ELSE ' AND (' || dbo.orv_customer_has('P', '$1') || ' OR ' || dbo.orv_customer_has('P', 'replace($1, ''-'', '''')') || ')' END
        || CASE WHEN p_jumin IS NULL THEN '' ELSE ' AND ' || dbo.orv_customer_has('P', 'replace($2, ''-'', '''')') END
        || CASE WHEN p_biz IS NULL THEN '' ELSE ' AND ' || dbo.orv_customer_has('P', '$3') END
        || CASE WHEN p_corp IS NULL THEN '' ELSE ' AND ' || dbo.orv_customer_has('P', 'replace($4, ''-'', '''')') END, '')
$$;

-- The contracts (P2) of the cars whose number holds the argument `arg`, and those of the drivers
-- whose texts may hold it (a customer's name matched as the list matches it).
CREATE OR REPLACE FUNCTION dbo.orv_payment_car(arg text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT 'P2.CarID = ANY (ARRAY(SELECT C2.CarID FROM Car C2 WHERE C2.CarNo ILIKE dbo.orv_contains(' || arg || ')))'
$$;
CREATE OR REPLACE FUNCTION dbo.orv_payment_driver(arg text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT 'P2.DriCustCd = ANY (ARRAY(SELECT U2.CustCd FROM Customer U2 WHERE ' || dbo.orv_customer_has('U2', arg)
        || ' AND U2.CustNm ILIKE dbo.orv_contains(' || arg || ')))'
$$;

-- The filter of the payments whose contract, car, driver or own texts may hold each search argument
-- ($1 to $8 as typed; the name the driver's when `driver`); empty when none is given.
CREATE OR REPLACE FUNCTION dbo.orv_payment_found(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_taxno text,
    p_remark text, driver boolean) RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    f text := '';
    rent constant text := 'dbo.orv_letters_and_pairs(dbo.orv_rent_texts(P2.OrderNm, P2.TelNo, P2.HTelNo, P2.GaCarNo, '
                          'P2.OrderNo)) @> dbo.orv_text_keys(';
    paid constant text := 'dbo.orv_letters_and_pairs(dbo.orv_payment_texts(Y.TaxBookNo, Y.Remark)) @> dbo.orv_text_keys(';
BEGIN
    IF p_all IS NOT NULL THEN
        f := f || ' AND (Y.OrderID = ANY (ARRAY(SELECT P2.OrderID FROM RentOrder P2 WHERE ' || rent || '$1) OR '
            || rent || 'replace($1, ''-'', '''')) OR ' || dbo.orv_payment_car('$1')
            || CASE WHEN driver THEN ' OR ' || dbo.orv_payment_driver('$1') ELSE '' END || ')) OR ' || paid || '$1))';
    END IF;
    IF p_name IS NOT NULL THEN
        f := f || ' AND Y.OrderID = ANY (ARRAY(SELECT P2.OrderID FROM RentOrder P2 WHERE '
            || CASE WHEN driver THEN dbo.orv_payment_driver('$2') ELSE rent || '$2)' END || '))';
    END IF;
    IF p_phone IS NOT NULL THEN
        f := f || ' AND Y.OrderID = ANY (ARRAY(SELECT P2.OrderID FROM RentOrder P2 WHERE ' || rent
            || 'replace($3, ''-'', ''''))))';
    END IF;
    IF p_helper IS NOT NULL THEN
        f := f || ' AND Y.OrderID = ANY (ARRAY(SELECT P2.OrderID FROM RentOrder P2 WHERE ' || rent || '$4)))';
    END IF;
    IF p_carno IS NOT NULL THEN
        f := f || ' AND Y.OrderID = ANY (ARRAY(SELECT P2.OrderID FROM RentOrder P2 WHERE ' || dbo.orv_payment_car('$5') || '))';
    END IF;
    IF p_orderno IS NOT NULL THEN
        f := f || ' AND Y.OrderID = ANY (ARRAY(SELECT P2.OrderID FROM RentOrder P2 WHERE ' || rent || '$6)))';
    END IF;
    IF p_taxno IS NOT NULL THEN
        f := f || ' AND ' || paid || '$7)';
    END IF;
    IF p_remark IS NOT NULL THEN
        f := f || ' AND ' || paid || '$8)';
    END IF;
    RETURN f;
END $$;

-- The statement of the first $21 rows of a list, as dbo.orv_head_or_matches, the matches read
-- under the conditions `cond` and the filter `found` (" AND ...": a condition that every matching
-- row meets, which an index serves); the head under `cond` alone.
CREATE OR REPLACE FUNCTION dbo.orv_head_or_found(
    pick text, cols text, src text, head text, cond text, found text, ord text, ord_hidden text, ord_out text)
    RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT 'SELECT ' || pick || ' FROM (WITH head AS MATERIALIZED (SELECT ' || cols || ' ' || head || ' WHERE '
        || cond || ord || ' LIMIT $21) '
        || 'SELECT * FROM head WHERE (SELECT count(*) FROM head) >= $21 UNION ALL '
        || 'SELECT * FROM (SELECT ' || cols || ' ' || src || ' WHERE ' || cond || coalesce(found, '') || ord_hidden
        || ' LIMIT $21) m WHERE (SELECT count(*) FROM head) < $21) s' || ord_out
$$;

-- The customer list's first rows as before; from the head or the matches also for a text that the
-- array filter `filter` finds.
CREATE OR REPLACE FUNCTION dbo.orv_customer_first(w text, seek text, fwd boolean, texts boolean, filter text)
    RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    ord text := CASE WHEN fwd THEN ' ORDER BY P.RegDt DESC NULLS LAST, P.CustCd DESC'
                     ELSE ' ORDER BY P.RegDt ASC NULLS FIRST, P.CustCd ASC' END;
BEGIN
    IF NOT coalesce(texts, false) AND filter IS NULL THEN
        RETURN 'SELECT P.CustCd FROM Customer P WHERE ' || w || seek || ord || ' LIMIT $21';
    END IF;
    RETURN dbo.orv_head_or_found(
        's.CustCd', 'P.CustCd, P.RegDt', 'FROM Customer P',
        'FROM (SELECT * FROM Customer P WHERE TRUE' || seek || ord || ' LIMIT ' || dbo.orv_search_head() || ') P',
        w || seek, filter, ord,
        CASE WHEN fwd THEN ' ORDER BY P.RegDt + interval ''0'' DESC NULLS LAST, P.CustCd + 0 DESC'
             ELSE ' ORDER BY P.RegDt + interval ''0'' ASC NULLS FIRST, P.CustCd + 0 ASC' END,
        CASE WHEN fwd THEN ' ORDER BY s.RegDt DESC NULLS LAST, s.CustCd DESC'
             ELSE ' ORDER BY s.RegDt ASC NULLS FIRST, s.CustCd ASC' END);
END $$;

-- The customer list's page function as before; a search too short for the trigram indexes takes
-- the head or the matches too, the matches found through the customers' letters.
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
    -- Otherwise, for a text of the fields in the customers' letters, the matches through them; the
    -- list's order walked for a text of the other fields alone.
    letters text := CASE WHEN NOT texts THEN dbo.orv_customer_found(p_all, p_jumin, p_biz, p_corp) END;
    fwd boolean;
BEGIN
    IF v_rows <= 0 THEN
        RETURN;
    END IF;
    IF COALESCE(p_seek_dir, 0) = 0 OR p_seek_cd IS NULL THEN
        IF (texts OR letters IS NOT NULL) AND v_first = 1 THEN
            keys := dbo.orv_customer_first(w, '', true, texts, letters);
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
        EXECUTE 'SELECT array(' || dbo.orv_customer_first(w, p1, fwd, texts, letters) || ')' INTO v_keys
            USING p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark, p_apt_from, p_apt_to,
                  p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_status, p_unused, p_level, p_agent, p_service,
                  v_first, v_rows, p_seek_dt, p_seek_cd;
        IF p2 IS NOT NULL AND cardinality(v_keys) < v_rows THEN
            EXECUTE 'SELECT array(' || dbo.orv_customer_first(w, p2, fwd, texts, letters) || ')' INTO v_more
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

-- The payments received: the page statement as before; the matches of a search are read through the
-- letters of the contracts, cars, drivers and payments (dbo.orv_payment_found).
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
        keys := dbo.orv_head_or_found(
            's.OrderPayID', 'Y.OrderPayID, coalesce(Y.PaidDt, '''') AS PaidSort', left(fw, at - 1),
            'FROM (SELECT * FROM OrderPayment Y WHERE TRUE' || seek || plain || ' LIMIT ' || dbo.orv_search_head()
                || ') Y' || substr(left(fw, at - 1), length('FROM OrderPayment Y') + 1),
            substr(fw, at + 7) || seek,
            dbo.orv_payment_found(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark,
                                  dbo.orv_payment_driver_names()),
            plain, CASE WHEN back THEN ord_back ELSE ord END,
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
