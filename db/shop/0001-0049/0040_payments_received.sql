-- 입금내역: the payments received on rentals, one page at a time. One counting and one page function
-- with the same 19 filter arguments (NULL: filter off). The list's order is newest payment day first,
-- the key breaking ties: (coalesce(PaidDt, ''), OrderPayID) descending, with an index on exactly that
-- order. A page is asked by row numbers (a jump through the page list) or by the order values of the
-- row beside it (previous, next), which costs what the first page costs however deep it lies.

CREATE INDEX OrderPayment_List ON OrderPayment ((coalesce(PaidDt, '')) DESC, OrderPayID DESC);
CREATE INDEX OrderPayment_RegDt ON OrderPayment (RegDt);
CREATE INDEX OrderPayment_EditDt ON OrderPayment (EditDt);
CREATE INDEX OrderPayment_AdminCd ON OrderPayment (AdminCd);
CREATE INDEX OrderPayment_Remark_Trgm ON OrderPayment USING gin (Remark gin_trgm_ops);
CREATE INDEX OrderPayment_TaxBookNo_Trgm ON OrderPayment USING gin (TaxBookNo gin_trgm_ops);

-- The name a payment's row shows and its name search looks in: the driver's when the setting
-- StpType2 is "0" (also without a settings row), otherwise the reserver's.
CREATE OR REPLACE FUNCTION dbo.orv_payment_driver_names() RETURNS boolean
    LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT btrim(StpType2) FROM Setup LIMIT 1), '0') = '0'
$$;

-- "FROM ... WHERE ..." of the list over OrderPayment Y and its contract P for a statement run with the
-- 19 arguments as $1 to $19; the car (B) and the driver (U) are joined only when a condition needs
-- them. Only fixed fragments are joined; every value stays a parameter.
CREATE OR REPLACE FUNCTION dbo.orv_payment_from_where(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_taxno text,
    p_remark text, p_paid_from text, p_paid_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_method integer, p_item integer, p_tab text, p_agent integer, p_admin integer)
    RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := 'TRUE';
    name_col text := CASE WHEN dbo.orv_payment_driver_names() THEN 'U.CustNm' ELSE 'P.OrderNm' END;
    car boolean := p_all IS NOT NULL OR p_carno IS NOT NULL;
    driver boolean := (p_all IS NOT NULL OR p_name IS NOT NULL) AND dbo.orv_payment_driver_names();
BEGIN
    IF p_all IS NOT NULL THEN
        w := w || ' AND (' || name_col || ' ILIKE dbo.orv_contains($1)'
                  ' OR replace(P.TelNo, ''-'', '''') ILIKE dbo.orv_contains_digits($1)'
                  ' OR replace(P.HTelNo, ''-'', '''') ILIKE dbo.orv_contains_digits($1)'
                  ' OR P.GaCarNo ILIKE dbo.orv_contains($1) OR B.CarNo ILIKE dbo.orv_contains($1)'
                  ' OR P.OrderNo ILIKE dbo.orv_contains($1) OR Y.TaxBookNo ILIKE dbo.orv_contains($1)'
                  ' OR Y.Remark ILIKE dbo.orv_contains($1))';
    END IF;
    IF p_name IS NOT NULL THEN
        w := w || ' AND ' || name_col || ' ILIKE dbo.orv_contains($2)';
    END IF;
    IF p_phone IS NOT NULL THEN
        w := w || ' AND (replace(P.TelNo, ''-'', '''') ILIKE dbo.orv_contains_digits($3)'
                  ' OR replace(P.HTelNo, ''-'', '''') ILIKE dbo.orv_contains_digits($3))';
    END IF;
    IF p_helper IS NOT NULL THEN
        w := w || ' AND P.GaCarNo ILIKE dbo.orv_contains($4)';
    END IF;
    IF p_carno IS NOT NULL THEN
        w := w || ' AND B.CarNo ILIKE dbo.orv_contains($5)';
    END IF;
    IF p_orderno IS NOT NULL THEN
        w := w || ' AND P.OrderNo ILIKE dbo.orv_contains($6)';
    END IF;
    IF p_taxno IS NOT NULL THEN
        w := w || ' AND Y.TaxBookNo ILIKE dbo.orv_contains($7)';
    END IF;
    IF p_remark IS NOT NULL THEN
        w := w || ' AND Y.Remark ILIKE dbo.orv_contains($8)';
    END IF;
    -- Day ranges include their last day; a day that is no date drops its end; a reversed range finds
    -- nothing. The payment day is compared as the stored "YYYY-MM-DD" text on the list's own index.
    IF dbo.orv_ymd(p_paid_from) IS NOT NULL THEN
        w := w || ' AND coalesce(Y.PaidDt, '''') >= to_char(dbo.orv_ymd($9), ''YYYY-MM-DD'')';
    END IF;
    IF dbo.orv_ymd(p_paid_to) IS NOT NULL THEN
        w := w || ' AND coalesce(Y.PaidDt, '''') <= to_char(dbo.orv_ymd($10), ''YYYY-MM-DD'')';
    END IF;
    IF dbo.orv_ymd(p_reg_from) IS NOT NULL THEN
        w := w || ' AND Y.RegDt >= dbo.orv_ymd($11)';
    END IF;
    IF dbo.orv_ymd(p_reg_to) IS NOT NULL THEN
        w := w || ' AND Y.RegDt < dbo.orv_ymd($12) + 1';
    END IF;
    IF dbo.orv_ymd(p_edit_from) IS NOT NULL THEN
        w := w || ' AND Y.EditDt >= dbo.orv_ymd($13)';
    END IF;
    IF dbo.orv_ymd(p_edit_to) IS NOT NULL THEN
        w := w || ' AND Y.EditDt < dbo.orv_ymd($14) + 1';
    END IF;
    IF p_method IS NOT NULL THEN
        w := w || ' AND Y.PaidType = $15';
    END IF;
    IF p_item IS NOT NULL THEN
        w := w || ' AND (CASE WHEN btrim(Y.PayType) ~ ''^[0-9]{1,2}$'' THEN btrim(Y.PayType)::int END) = $16';
    END IF;
    -- Tabs 1 to 4: general, medium term, long term, insurance replacement.
    w := w || CASE btrim(p_tab)
        WHEN '1' THEN ' AND P.SgCheck = ''0''' WHEN '2' THEN ' AND P.SgCheck = ''2'''
        WHEN '3' THEN ' AND P.SgCheck = ''3''' WHEN '4' THEN ' AND P.SgCheck = ''1''' ELSE '' END;
    IF p_agent = 99999 THEN
        w := w || ' AND P.OrderAgentCd IS NULL';
    ELSIF p_agent IS NOT NULL THEN
        w := w || ' AND P.OrderAgentCd = $18';
    END IF;
    IF p_admin IS NOT NULL THEN
        w := w || ' AND Y.AdminCd = $19';
    END IF;
    RETURN 'FROM OrderPayment Y JOIN RentOrder P ON P.OrderID = Y.OrderID'
        || CASE WHEN car THEN ' LEFT JOIN Car B ON B.CarID = P.CarID' ELSE '' END
        || CASE WHEN driver THEN ' LEFT JOIN Customer U ON U.CustCd = P.DriCustCd' ELSE '' END
        || ' WHERE ' || w;
END $$;

-- The counts of the list: TCnt every matching payment; PaidCnt and PaidAmt those that are no claim
-- loss, GapCnt and GapAmt the claim losses (item 13). The statement is built by one function and run
-- by the other, so that it can be read and run on its own ($1 to $19: the arguments).
CREATE OR REPLACE FUNCTION sGet_Payment_CTE_Sql(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_taxno text,
    p_remark text, p_paid_from text, p_paid_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_method integer, p_item integer, p_tab text, p_agent integer, p_admin integer)
    RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN 'SELECT count(*), count(*) FILTER (WHERE coalesce(btrim(Y.PayType), '''') <> ''13''), '
        'coalesce(sum(Y.PaidAmt) FILTER (WHERE coalesce(btrim(Y.PayType), '''') <> ''13''), 0)::bigint, '
        'count(*) FILTER (WHERE btrim(Y.PayType) = ''13''), '
        'coalesce(sum(Y.PaidAmt) FILTER (WHERE btrim(Y.PayType) = ''13''), 0)::bigint '
        || dbo.orv_payment_from_where(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark,
                                      p_paid_from, p_paid_to, p_reg_from, p_reg_to, p_edit_from, p_edit_to,
                                      p_method, p_item, p_tab, p_agent, p_admin);
END $$;

CREATE OR REPLACE FUNCTION sGet_Payment_CTE(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_taxno text,
    p_remark text, p_paid_from text, p_paid_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_method integer, p_item integer, p_tab text, p_agent integer, p_admin integer)
    RETURNS TABLE (TCnt bigint, PaidCnt bigint, PaidAmt bigint, GapCnt bigint, GapAmt bigint)
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY EXECUTE sGet_Payment_CTE_Sql(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark,
                                      p_paid_from, p_paid_to, p_reg_from, p_reg_to, p_edit_from, p_edit_to,
                                      p_method, p_item, p_tab, p_agent, p_admin)
        USING p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark, p_paid_from, p_paid_to,
              p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_method, p_item, p_tab, p_agent, p_admin;
END $$;
ALTER FUNCTION sGet_Payment_CTE(text, text, text, text, text, text, text, text, text, text, text, text, text,
    text, integer, integer, text, integer, integer) SET jit = off;

-- The payment items by their code.
CREATE OR REPLACE FUNCTION dbo.orv_pay_item_name(p_code text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT (ARRAY['계약금', '대여요금', '유류비용', '범칙금', '편도요금', '네비게이션', '일반자차', '슈퍼자차',
                  '배/회차요금', '환불요금', '초과요금', '사고면책금', '사고보상금', '청구손실비', '수리비용',
                  '보증금', '기타비용'])[CASE WHEN btrim(p_code) ~ '^[0-9]{1,2}$' THEN btrim(p_code)::int + 1 END]
$$;

-- One page of the list, the grid's 26 columns in its order (column 3 empty; column 5 the payment day
-- as stored, empty for none, which with the key is the order the pages seek on). Rows p_first to
-- p_last by row number; or, with p_seek_dir 1 (next) or -1 (previous), the p_last - p_first + 1 rows
-- after or before the row whose payment day and key are p_seek_dt and p_seek_id.
-- The page statement that sR_Payment_CTE runs ($1 to $23: the arguments, but $20 the first row and $21
-- the number of rows); NULL for an empty page.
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
    v_rows integer := coalesce(p_last, 0) - greatest(coalesce(p_first, 1), 1) + 1;
    fwd constant text := ' ORDER BY coalesce(Y.PaidDt, '''') DESC, Y.OrderPayID DESC';
    -- A search text matches few payments scattered over the whole list: the matches are found first
    -- and sorted, instead of walking the list's index through every payment to find them.
    texts boolean := num_nonnulls(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark) > 0;
    ord text := CASE WHEN texts THEN ' ORDER BY coalesce(Y.PaidDt, '''') || '''' DESC, Y.OrderPayID + 0 DESC'
                     ELSE ' ORDER BY coalesce(Y.PaidDt, '''') DESC, Y.OrderPayID DESC' END;
    ord_back text := CASE WHEN texts THEN ' ORDER BY coalesce(Y.PaidDt, '''') || '''' ASC, Y.OrderPayID + 0 ASC'
                          ELSE ' ORDER BY coalesce(Y.PaidDt, '''') ASC, Y.OrderPayID ASC' END;
    keys text;
BEGIN
    IF v_rows <= 0 THEN
        RETURN NULL;
    END IF;
    IF coalesce(p_seek_dir, 0) = 0 OR p_seek_id IS NULL THEN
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
    v_rows integer := coalesce(p_last, 0) - greatest(coalesce(p_first, 1), 1) + 1;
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
