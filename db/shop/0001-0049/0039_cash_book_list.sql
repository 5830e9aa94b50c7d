-- The cash book's rules that every writer keeps, and the indexes of its list.

-- Exactly one amount column by kind: income rows carry CashIAmt, expense rows CashOAmt.
ALTER TABLE CashPayment
    ADD CONSTRAINT CashPayment_OneAmount CHECK (
        (CashType = '0' AND CashOAmt IS NULL) OR (CashType = '1' AND CashIAmt IS NULL)
        OR CashType NOT IN ('0', '1'));

-- A hand-written entry or a rental posting that names nobody writes Null, never 0, for the
-- built-in login and the head office.
ALTER TABLE CashPayment
    ADD CONSTRAINT CashPayment_NoZeroCodes CHECK (
        coalesce(AgentCd, 1) <> 0 AND coalesce(AdminCd, 1) <> 0 AND coalesce(UpdateAdminCd, 1) <> 0);

-- The list reads in the order (CashDt, CashCd); its period may be on the entry, insert or update
-- day; its item filter uses the CashTypeCd index (0034) and the rental postings' OrderID (0034).
CREATE INDEX CashPayment_List ON CashPayment (CashDt, CashCd);
CREATE INDEX CashPayment_RegDt ON CashPayment (RegDt);
CREATE INDEX CashPayment_UpdateDt ON CashPayment (UpdateDt);
CREATE INDEX CashPayment_Remark_trgm ON CashPayment USING gin (Remark gin_trgm_ops);
CREATE INDEX CashPayment_Target_trgm ON CashPayment USING gin (CashTargetNm gin_trgm_ops);
