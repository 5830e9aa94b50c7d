-- The garage contract list (차고지): the cars still owned, by the end of their garage contract.

-- The list's order over exactly the cars it can show (both insurance dates, not scrapped or sold):
-- cars without a contract end first, then by end and branch (head office first), the key last. The
-- end-date periods of the tabs read the same index.
CREATE INDEX Car_Garage_List ON Car (ParkEDt NULLS FIRST, AgentCd NULLS FIRST, CarID)
    WHERE InSuSDt IS NOT NULL AND InSuEDt IS NOT NULL AND CarStatus IN ('0', '1', '2', '3');
-- The contract-start period.
CREATE INDEX Car_Garage_Start ON Car (ParkSDt)
    WHERE InSuSDt IS NOT NULL AND InSuEDt IS NOT NULL AND CarStatus IN ('0', '1', '2', '3');
-- The searches in the garage name and the location remark.
CREATE INDEX Car_ParkNm_Trgm ON Car USING gin (ParkNm gin_trgm_ops);
CREATE INDEX Car_CarDriverRemark_Trgm ON Car USING gin (CarDriverRemark gin_trgm_ops);
