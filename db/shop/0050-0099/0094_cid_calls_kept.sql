-- the call log keeps who called, and a branch desk sees the calls its server announced
-- A take records the taker and the moment only: the caller's code stored with the call stays,
-- whatever the desk held. A desk of a branch lists the calls of its branch and those of a server
-- that belongs to no branch (head office, stored with a Null or 0 branch), since that server
-- announces every call to every desk.

-- sU_CID keeps its four arguments; the second is no longer written.
CREATE OR REPLACE FUNCTION sU_CID(p_CidSeq integer, p_CustCd varchar, p_AdminCd integer, p_AdminNm varchar)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_rows integer;
BEGIN
    UPDATE CIDLog
       SET AdminCd = p_AdminCd, AdminNm = dbo.orv_blank_null(p_AdminNm), rStatus = '4', TakenDt = getdate()
     WHERE CidSeq = p_CidSeq;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;

CREATE OR REPLACE FUNCTION sR_CIDPopList(p_from varchar, p_to varchar, p_kind integer, p_agent integer)
    RETURNS TABLE (CustNm varchar, rTelNo varchar, rStatus char(1), AdminNM varchar, rTime text, CustCd varchar,
                   CidSeq integer)
    LANGUAGE sql STABLE AS $$
    SELECT dbo.orv_cid_caller_name(L.CustCd), L.rTelNo, L.rStatus, L.AdminNm,
           substr(L.rTime, 1, 2) || ':' || substr(L.rTime, 3, 2), L.CustCd, L.CidSeq
      FROM CIDLog L
     WHERE L.rDate >= p_from AND L.rDate <= p_to
       AND (p_agent IS NULL OR L.AgentCd = p_agent OR coalesce(L.AgentCd, 0) = 0)
     ORDER BY L.rDate DESC, L.rTime DESC, L.CidSeq DESC
$$;

CREATE OR REPLACE FUNCTION sR_CID_Where(p_staff varchar, p_agent integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT 'L.rDate >= $1 AND L.rDate <= $2'
           || CASE WHEN dbo.orv_blank_null(p_staff) IS NOT NULL THEN ' AND L.AdminCd::text = btrim($3)' ELSE '' END
           || CASE WHEN p_agent IS NOT NULL THEN ' AND (L.AgentCd = $4 OR coalesce(L.AgentCd, 0) = 0)' ELSE '' END
$$;
