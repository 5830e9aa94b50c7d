-- The contract list's 반납(미수) and overdue tabs list a returned contract only while it still owes,
-- as the header's 미수건수 and 미수금액 count it (RentOrderBalance, Owed > Paid): a contract paid in
-- full, or paid more than its total and waiting for its refund, is no unpaid contract. The filters
-- stay where they are; the tabs' balance condition is added after them.
ALTER FUNCTION sR_RentOrder_Where(
    text, text, text, text, text, text, text, text, text, text, text, text, text, text,
    text, text, text, text, text, text, text, text, text, text,
    integer, integer, integer, integer, text, text, text, text, integer, integer, integer, date, boolean)
    RENAME TO sR_RentOrder_Filters;

CREATE FUNCTION sR_RentOrder_Where(
    p_name text, p_phone text, p_carno text, p_place text, p_orderno text, p_picarno text, p_insuno text,
    p_insucorp_text text, p_insustaff text, p_garage_text text, p_helper_text text, p_accident_car text,
    p_user text, p_remark text,
    p_due_from text, p_due_to text, p_back_from text, p_back_to text, p_out_from text, p_out_to text,
    p_edit_from text, p_edit_to text, p_k4_from text, p_k4_to text,
    p_cartype integer, p_carsub integer, p_out_admin integer, p_back_admin integer,
    p_insucorp text, p_garage text, p_helper text, p_renttype text, p_agent integer, p_tab integer,
    p_style integer, p_today date, p_pairs boolean DEFAULT true)
    RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT sR_RentOrder_Filters(
               p_name, p_phone, p_carno, p_place, p_orderno, p_picarno, p_insuno, p_insucorp_text, p_insustaff,
               p_garage_text, p_helper_text, p_accident_car, p_user, p_remark, p_due_from, p_due_to, p_back_from,
               p_back_to, p_out_from, p_out_to, p_edit_from, p_edit_to, p_k4_from, p_k4_to, p_cartype, p_carsub,
               p_out_admin, p_back_admin, p_insucorp, p_garage, p_helper, p_renttype, p_agent, p_tab, p_style,
               p_today, p_pairs)
        || CASE WHEN coalesce(p_tab, 0) IN (2, 4)
                THEN ' AND EXISTS (SELECT 1 FROM RentOrderBalance AS Z WHERE Z.OrderID = P.OrderID AND Z.Owed > Z.Paid)'
                ELSE '' END
$$;
