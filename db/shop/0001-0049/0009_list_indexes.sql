-- Indexes of the staff and branch lists. Lists read windows of rows by key in their order, so each
-- list's order (and each column a header click sorts by, followed by the key) has an index on
-- exactly those items; contains-searches on names and phone numbers use trigram indexes, phone
-- numbers compared without their dashes through an expression index.
CREATE EXTENSION IF NOT EXISTS pg_trgm;

-- 직원관리: ordered by name, then number; sorted by number (the key) or registration time.
CREATE INDEX Admin_List_Name ON Admin (AdminNm NULLS FIRST, AdminCd);
CREATE INDEX Admin_List_RegDt ON Admin (RegDt NULLS FIRST, AdminCd);
CREATE INDEX Admin_AdminNm_Trgm ON Admin USING gin (AdminNm gin_trgm_ops);
CREATE INDEX Admin_TelNo_Trgm ON Admin USING gin (replace(TelNo, '-', '') gin_trgm_ops);
CREATE INDEX Admin_HPhoneNo_Trgm ON Admin USING gin (replace(HPhoneNo, '-', '') gin_trgm_ops);

-- 영업소관리: ordered by status, address and name, then number; sorted by number or name.
CREATE INDEX Agent_List ON Agent (AgStatus NULLS FIRST, Address1 NULLS FIRST, AgentNm NULLS FIRST, AgentCd);
CREATE INDEX Agent_List_Name ON Agent (AgentNm NULLS FIRST, AgentCd);
CREATE INDEX Agent_AgentNm_Trgm ON Agent USING gin (AgentNm gin_trgm_ops);
CREATE INDEX Agent_RePreNm_Trgm ON Agent USING gin (RePreNm gin_trgm_ops);
CREATE INDEX Agent_TelNo1_Trgm ON Agent USING gin (replace(TelNo1, '-', '') gin_trgm_ops);
CREATE INDEX Agent_TelNo2_Trgm ON Agent USING gin (replace(TelNo2, '-', '') gin_trgm_ops);
