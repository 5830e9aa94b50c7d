-- What a contract still owes as the unpaid list counts it: its total less the payments and the
-- claim loss (PayType '13'), from the list's own payment split (dbo.orv_paydelay_from), for the
-- states that list shows (out, returned, completed); 0 for any other state, Null for no contract.
-- The demand letter demands this amount.
CREATE OR REPLACE FUNCTION dbo.orv_order_owed(p_order integer) RETURNS bigint
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_owed bigint;
BEGIN
    EXECUTE 'SELECT CASE WHEN P.OrderStatus IN (''2'', ''3'', ''4'') '
            'THEN (coalesce(P.OrderToTalAmt, 0) - coalesce(C.Paid, 0) - coalesce(C.Gap, 0))::bigint ELSE 0 END '
            || dbo.orv_paydelay_from() || 'WHERE P.OrderID = $1'
        INTO v_owed USING p_order;
    RETURN v_owed;
END $$;
