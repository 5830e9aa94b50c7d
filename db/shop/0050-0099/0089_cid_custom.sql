-- the caller-ID client's customer numbers
-- Halvex stores a caller's number with an existing customer: it searches the customers by name or
-- number and rewrites the chosen one's telephone and mobile numbers. Those two columns are written
-- from Halvex only through sU_CIDCustom; the card of Orvessa writes them as well, so a save here
-- records the user and the time as the row's last change, as the card does.

-- Customers whose name contains the name typed (its "%" and "_" as themselves) and whose telephone
-- or mobile number contains the digits of the number typed; a Null narrows nothing, both Null (or
-- a number without digits) find nothing. By name, then code.
CREATE OR REPLACE FUNCTION sGet_CIDCheckCustomList(p_name text, p_phone text)
    RETURNS TABLE (CustCd integer, CustNm varchar, JuminNo varchar, Address1 varchar, Address2 varchar)
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_name text := dbo.orv_blank_null(p_name);
    v_digits text := dbo.orv_tel_digits(p_phone);
BEGIN
    IF v_name IS NULL AND dbo.orv_blank_null(p_phone) IS NULL THEN
        RETURN;
    END IF;
    IF dbo.orv_blank_null(p_phone) IS NOT NULL AND v_digits = '' THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT C.CustCd, C.CustNm, C.JuminNo, C.Address1, C.Address2
      FROM Customer C
     WHERE (v_name IS NULL OR strpos(C.CustNm, v_name) > 0)
       AND (v_digits = '' OR strpos(dbo.orv_tel_digits(C.TelNo), v_digits) > 0
                          OR strpos(dbo.orv_tel_digits(C.HPhoneNo), v_digits) > 0)
     ORDER BY C.CustNm, C.CustCd;
END $$;

-- Rewrites one customer's two numbers: a blank or Null number is stored Null (the box emptied). A
-- number holds at most 15 characters of digits, "-", "." and "/", as the client's boxes take them.
-- Answers the rows changed: 0 when the customer is gone.
CREATE OR REPLACE FUNCTION sU_CIDCustom(p_CustCd varchar, p_TelNo varchar, p_HPhoneNo varchar, p_AdminCd integer)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_tel text := dbo.orv_blank_null(p_TelNo);
    v_hp text := dbo.orv_blank_null(p_HPhoneNo);
    v_rows integer;
BEGIN
    IF dbo.orv_blank_null(p_CustCd) IS NULL OR btrim(p_CustCd) !~ '^[0-9]{1,9}$' THEN
        RAISE EXCEPTION '전화번호를 저장할 고객이 선택되지 않았습니다.' USING ERRCODE = '22023';
    END IF;
    IF (v_tel IS NOT NULL AND v_tel !~ '^[0-9./-]{1,15}$') OR (v_hp IS NOT NULL AND v_hp !~ '^[0-9./-]{1,15}$') THEN
        RAISE EXCEPTION '전화번호는 숫자와 "-" "." "/"로 15자까지 입력하여 주십시오.' USING ERRCODE = '22023';
    END IF;
    UPDATE Customer
       SET TelNo = v_tel, HPhoneNo = v_hp, UpdateAdminCd = p_AdminCd, EditDt = getdate()
     WHERE Customer.CustCd = btrim(p_CustCd)::integer;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
