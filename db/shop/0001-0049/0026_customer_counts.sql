-- The customer list's counts in one statement: inside a function only a returned query may run
-- with parallel workers, and the counts of a million customers are full index scans.
CREATE OR REPLACE FUNCTION sGet_CustomerSUM_CTE(
    p_all text, p_jumin text, p_biz text, p_corp text, p_addr text, p_email text, p_licen text,
    p_remark text, p_apt_from text, p_apt_to text, p_reg_from text, p_reg_to text, p_edit_from text,
    p_edit_to text, p_status text, p_unused text, p_level integer, p_agent integer, p_service integer)
    RETURNS TABLE (TCnt bigint, CustType0 bigint, CustType1 bigint, CustType3 bigint, CustType2 bigint,
                   CusStatus1 bigint, CusStatus0 bigint)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := dbo.orv_customer_where(p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark,
                                     p_apt_from, p_apt_to, p_reg_from, p_reg_to, p_edit_from, p_edit_to,
                                     p_status, p_unused, p_level, p_agent, p_service);
    filtered text := '(SELECT count(*) FROM Customer P WHERE ' || w || ')';
BEGIN
    -- Most of the time the list shows every customer, the members or the withdrawn ones with no
    -- other filter: that count is one of the counters already.
    IF w = 'TRUE' THEN
        filtered := 'c.a';
    ELSIF w = 'TRUE AND P.CusStatus = $15::char(1)' AND p_status IN ('0', '1') THEN
        filtered := CASE p_status WHEN '1' THEN 'c.s1' ELSE 'c.s0' END;
    END IF;
    -- One statement, so that the counts may run with parallel workers (a SELECT INTO never does).
    RETURN QUERY EXECUTE
        'SELECT ' || filtered || ', c.a, c.m, c.t, c.y, c.s1, c.s0 FROM (SELECT '
        '(SELECT count(*) FROM Customer) AS a, '
        '(SELECT count(*) FROM Customer WHERE RegDt >= $20 AND RegDt < $20 + interval ''1 month'') AS m, '
        '(SELECT count(*) FROM Customer WHERE RegDt >= $21 AND RegDt < $21 + 1) AS t, '
        '(SELECT count(*) FROM Customer WHERE RegDt >= $21 - 1 AND RegDt < $21) AS y, '
        '(SELECT count(*) FROM Customer WHERE CusStatus = ''1'') AS s1, '
        '(SELECT count(*) FROM Customer WHERE CusStatus = ''0'') AS s0) c'
        USING p_all, p_jumin, p_biz, p_corp, p_addr, p_email, p_licen, p_remark, p_apt_from, p_apt_to,
              p_reg_from, p_reg_to, p_edit_from, p_edit_to, p_status, p_unused, p_level, p_agent, p_service,
              date_trunc('month', getdate())::date, getdate()::date;
END $$;
