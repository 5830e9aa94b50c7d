-- The two payment histories (보험료 납부관리, 할부관리): the payments by day, the latest first, the
-- key last; a paid-day period reads the same index, and the totals (count and sum of the amounts)
-- come from it alone. The registration and edit periods read their own time indexes, and the
-- remark search its trigrams. Two payments of a car may carry one instalment number: nothing makes
-- PaidCount unique.
CREATE INDEX CarInSu_List ON CarInSu (PaidDt DESC NULLS LAST, InSuCd DESC) INCLUDE (PaidAmt);
CREATE INDEX CarHarbu_List ON CarHarbu (PaidDt DESC NULLS LAST, HarCd DESC) INCLUDE (PaidAmt);
CREATE INDEX CarInSu_RegDt ON CarInSu (RegDt);
CREATE INDEX CarHarbu_RegDt ON CarHarbu (RegDt);
CREATE INDEX CarInSu_EditDt ON CarInSu (EditDt) WHERE EditDt IS NOT NULL;
CREATE INDEX CarHarbu_EditDt ON CarHarbu (EditDt) WHERE EditDt IS NOT NULL;
CREATE INDEX CarInSu_Remark_Trgm ON CarInSu USING gin (Remark gin_trgm_ops);
CREATE INDEX CarHarbu_Remark_Trgm ON CarHarbu USING gin (Remark gin_trgm_ops);
