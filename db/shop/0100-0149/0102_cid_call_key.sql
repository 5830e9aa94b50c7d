-- each call is stored once, whatever the server repeats
-- The server gives every call a key of its own when the device reports it and stores the call
-- under that key: a store repeated after a lost commit answer, a retry from its queue or a restart
-- after a kill finds the row it made before and adds none. Calls stored before keys have none.
ALTER TABLE CIDLog ADD COLUMN CallKey varchar(40);
CREATE UNIQUE INDEX CIDLog_CallKey ON CIDLog (CallKey) WHERE CallKey IS NOT NULL;

-- sI_CID with the call's key: the key of the row stored now, or of the row the key stored before.
CREATE OR REPLACE FUNCTION sI_CID(
    p_rPort varchar, p_rDate varchar, p_rTime varchar, p_rTelNo varchar, p_rStatus varchar, p_rLevel varchar,
    p_CustCd varchar, p_AdminCd integer, p_AdminNm varchar, p_AgentCd integer, p_CallKey varchar)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_seq integer;
BEGIN
    INSERT INTO CIDLog (rPort, rDate, rTime, rTelNo, rStatus, rLevel, CustCd, AdminCd, AdminNm, AgentCd, CallKey)
    VALUES (btrim(p_rPort), replace(p_rDate, '-', ''), replace(p_rTime, ':', ''), dbo.orv_blank_null(p_rTelNo),
            coalesce(dbo.orv_blank_null(p_rStatus), '0'), coalesce(dbo.orv_blank_null(p_rLevel), '0'),
            dbo.orv_blank_null(p_CustCd), p_AdminCd, dbo.orv_blank_null(p_AdminNm), p_AgentCd,
            dbo.orv_blank_null(p_CallKey))
    ON CONFLICT (CallKey) WHERE CallKey IS NOT NULL DO NOTHING
    RETURNING CidSeq INTO v_seq;
    IF v_seq IS NULL THEN
        SELECT L.CidSeq INTO v_seq FROM CIDLog L WHERE L.CallKey = btrim(p_CallKey);
    END IF;
    RETURN v_seq;
END $$;

-- The day's calls after the last one a desk holds, newest first, as sR_CIDPopList gives them: a
-- desk's list reads what is new on a notice, not the whole day again.
CREATE OR REPLACE FUNCTION sR_CIDPopListAfter(p_day varchar, p_after integer, p_agent integer)
    RETURNS TABLE (CustNm varchar, rTelNo varchar, rStatus char(1), AdminNM varchar, rTime text, CustCd varchar,
                   CidSeq integer)
    LANGUAGE sql STABLE AS $$
    SELECT dbo.orv_cid_caller_name(L.CustCd), L.rTelNo, L.rStatus, L.AdminNm,
           substr(L.rTime, 1, 2) || ':' || substr(L.rTime, 3, 2), L.CustCd, L.CidSeq
      FROM CIDLog L
     WHERE L.rDate = p_day AND L.CidSeq > coalesce(p_after, 0)
       AND (p_agent IS NULL OR L.AgentCd = p_agent OR coalesce(L.AgentCd, 0) = 0)
     ORDER BY L.rDate DESC, L.rTime DESC, L.CidSeq DESC
$$;
