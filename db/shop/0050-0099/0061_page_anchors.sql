-- The anchors of the paged lists: the order values (order value, key) of every p_every-th row of a
-- list under its filters alone, no column built, so that a jump to a far page seeks from the row
-- before it instead of counting the rows up to it. Each list's conditions come from the same
-- builder as its page function, and each value is returned as the page function returns it (the
-- text its seek takes back). A cursor skips the rows between two anchors without returning them.

CREATE OR REPLACE FUNCTION sR_Customer_Anchors(
    p_all text, p_jumin text, p_biz text, p_corp text, p_addr text, p_email text, p_licen text,
    p_remark text, p_apt_from text, p_apt_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_status text, p_unused text, p_level integer, p_agent integer, p_service integer,
    p_every integer)
    RETURNS TABLE (SortDt text, CustCd integer)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := dbo.orv_customer_where(p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark,
                                     p_apt_from, p_apt_to, p_reg_from, p_reg_to, p_edit_from, p_edit_to,
                                     p_status, p_unused, p_level, p_agent, p_service);
    -- A condition every match of a search meets, served by the customers' letters.
    v_found text := coalesce(dbo.orv_customer_found(p_all, p_jumin, p_biz, p_corp), '');
    c refcursor;
    v_dt timestamp;
    v_cd integer;
BEGIN
    IF coalesce(p_every, 0) <= 0 THEN
        RETURN;
    END IF;
    OPEN c NO SCROLL FOR EXECUTE 'SELECT P.RegDt, P.CustCd FROM Customer P WHERE ' || w || v_found
        || ' ORDER BY P.RegDt DESC NULLS LAST, P.CustCd DESC'
        USING p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark, p_apt_from, p_apt_to,
              p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_status, p_unused, p_level, p_agent, p_service;
    LOOP
        IF p_every > 1 THEN
            MOVE FORWARD p_every - 1 FROM c;
        END IF;
        FETCH c INTO v_dt, v_cd;
        EXIT WHEN NOT FOUND;
        SortDt := to_char(v_dt, 'YYYY-MM-DD HH24:MI:SS.US');
        CustCd := v_cd;
        RETURN NEXT;
    END LOOP;
    CLOSE c;
END $$;
ALTER FUNCTION sR_Customer_Anchors(text, text, text, text, text, text, text, text, text, text, text, text, text,
    text, text, text, integer, integer, integer, integer) SET jit = off;

-- The payments received: the list's order over its from-and-where; under a search text the matches
-- found through the letters and sorted, as the page function reads rows by number.
CREATE OR REPLACE FUNCTION sR_Payment_Anchors(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_taxno text,
    p_remark text, p_paid_from text, p_paid_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_method integer, p_item integer, p_tab text, p_agent integer, p_admin integer,
    p_every integer)
    RETURNS TABLE (PaidDt text, OrderPayID integer)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    fw text := dbo.orv_payment_from_where(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno,
                                          p_remark, p_paid_from, p_paid_to, p_reg_from, p_reg_to, p_edit_from,
                                          p_edit_to, p_method, p_item, p_tab, p_agent, p_admin);
    texts boolean := num_nonnulls(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark) > 0;
    v_found text := CASE WHEN texts THEN dbo.orv_payment_found(p_all, p_name, p_phone, p_helper, p_carno, p_orderno,
                                                             p_taxno, p_remark, dbo.orv_payment_driver_names())
                       ELSE '' END;
    ord text := CASE WHEN texts THEN ' ORDER BY coalesce(Y.PaidDt, '''') || '''' DESC, Y.OrderPayID + 0 DESC'
                     ELSE ' ORDER BY coalesce(Y.PaidDt, '''') DESC, Y.OrderPayID DESC' END;
    c refcursor;
    v_dt text;
    v_id integer;
BEGIN
    IF coalesce(p_every, 0) <= 0 THEN
        RETURN;
    END IF;
    OPEN c NO SCROLL FOR EXECUTE 'SELECT coalesce(Y.PaidDt, ''''), Y.OrderPayID ' || fw || coalesce(v_found, '') || ord
        USING p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_taxno, p_remark, p_paid_from, p_paid_to,
              p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_method, p_item, p_tab, p_agent, p_admin;
    LOOP
        IF p_every > 1 THEN
            MOVE FORWARD p_every - 1 FROM c;
        END IF;
        FETCH c INTO v_dt, v_id;
        EXIT WHEN NOT FOUND;
        PaidDt := v_dt;
        OrderPayID := v_id;
        RETURN NEXT;
    END LOOP;
    CLOSE c;
END $$;
ALTER FUNCTION sR_Payment_Anchors(text, text, text, text, text, text, text, text, text, text, text, text, text,
    text, integer, integer, text, integer, integer, integer) SET jit = off;

-- The long-term rentals: one anchor a contract, however many grid rows it takes.
CREATE OR REPLACE FUNCTION sR_RentOrder_Long_Anchors(
    p_name text, p_phone text, p_carno text, p_none4 text, p_orderno text, p_none6 text, p_jumin text,
    p_remark text, p_year text, p_none10 text, p_carsub integer, p_custtype integer, p_paydt integer,
    p_agent integer, p_tab integer, p_every integer)
    RETURNS TABLE (SortDt text, OrderID integer)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := dbo.orv_long_where(p_name, p_phone, p_carno, p_none4, p_orderno, p_none6, p_jumin, p_remark,
                                 p_year, p_none10, p_carsub, p_custtype, p_paydt, p_agent, p_tab);
    c refcursor;
    v_dt text;
    v_id integer;
BEGIN
    IF coalesce(p_every, 0) <= 0 THEN
        RETURN;
    END IF;
    OPEN c NO SCROLL FOR EXECUTE 'SELECT coalesce(P.S_Dt, ''''), P.OrderID FROM RentOrder AS P '
        'LEFT JOIN Car AS B ON B.CarID = P.CarID LEFT JOIN Customer AS U ON U.CustCd = P.CustCd WHERE ' || w
        || ' ORDER BY coalesce(P.S_Dt, '''') DESC, P.OrderID DESC'
        USING p_name, p_phone, p_carno, p_none4, p_orderno, p_none6, p_jumin, p_remark, p_year, p_none10,
              p_carsub, p_custtype, p_paydt, p_agent, p_tab;
    LOOP
        IF p_every > 1 THEN
            MOVE FORWARD p_every - 1 FROM c;
        END IF;
        FETCH c INTO v_dt, v_id;
        EXIT WHEN NOT FOUND;
        SortDt := v_dt;
        OrderID := v_id;
        RETURN NEXT;
    END LOOP;
    CLOSE c;
END $$;

-- The unpaid rentals, in their sort key's order.
CREATE OR REPLACE FUNCTION sR_PayDelayAmt_Anchors(
    p_all text, p_name text, p_phone text, p_helper text, p_carno text, p_orderno text, p_custno text,
    p_remark text, p_out_from text, p_out_to text, p_back_from text, p_back_to text, p_reg_from text,
    p_reg_to text, p_edit_from text, p_edit_to text, p_renttype text, p_agent integer, p_every integer)
    RETURNS TABLE (SortKey text, OrderID integer)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := dbo.orv_paydelay_where(p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_custno, p_remark,
                                     p_out_from, p_out_to, p_back_from, p_back_to, p_reg_from, p_reg_to,
                                     p_edit_from, p_edit_to, p_renttype, p_agent);
    sk constant text := 'dbo.func_DelaySortKey(P.OutDt, P.E_Dt, P.E_Time, P.E_Min)';
    c refcursor;
    v_sort text;
    v_id integer;
BEGIN
    IF coalesce(p_every, 0) <= 0 THEN
        RETURN;
    END IF;
    OPEN c NO SCROLL FOR EXECUTE 'SELECT ' || sk || ', P.OrderID ' || dbo.orv_paydelay_from() || 'WHERE ' || w
        || ' ORDER BY ' || sk || ', P.OrderID'
        USING p_all, p_name, p_phone, p_helper, p_carno, p_orderno, p_custno, p_remark, p_out_from, p_out_to,
              p_back_from, p_back_to, p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_renttype, p_agent;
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
