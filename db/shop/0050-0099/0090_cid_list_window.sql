-- the received-calls list read in windows
-- The received-calls list of a year holds hundreds of thousands of calls: the list reads it in
-- windows of rows seeking by key, as the contract list does. sR_CID keeps its four positional
-- arguments and its ten columns; the trailing arguments are the row a window follows (the day and
-- time as the list shows them, and the call number) and the window's size, negative to read the
-- rows before it. The conditions are written once, for the list, its count and its anchors; a
-- window finds its rows on the log alone and builds the callers' names for those rows only.

CREATE INDEX CIDLog_List ON CIDLog (rDate, rTime, CidSeq);

-- The conditions of the list over CIDLog L: $1 and $2 the first and last day ("YYYYMMDD"), $3 the
-- taker's user code as text, $4 the branch; a Null taker or branch leaves its condition out.
CREATE OR REPLACE FUNCTION sR_CID_Where(p_staff varchar, p_agent integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT 'L.rDate >= $1 AND L.rDate <= $2'
           || CASE WHEN dbo.orv_blank_null(p_staff) IS NOT NULL THEN ' AND L.AdminCd::text = btrim($3)' ELSE '' END
           || CASE WHEN p_agent IS NOT NULL THEN ' AND L.AgentCd = $4' ELSE '' END
$$;

-- The statement sR_CID runs: $1 to $4 as in sR_CID_Where, $5 to $7 the day ("YYYYMMDD"), time
-- ("HHMM") and call number of the row the window follows; the window's size is part of the text.
-- Without a window, every row of the list in its order.
CREATE OR REPLACE FUNCTION sR_CID_Sql(p_staff varchar, p_agent integer, p_seek boolean, p_window integer)
    RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    w text := sR_CID_Where(p_staff, p_agent);
    back boolean := coalesce(p_window, 0) < 0;
    dir text := CASE WHEN coalesce(p_window, 0) < 0 THEN 'ASC' ELSE 'DESC' END;
BEGIN
    IF p_seek AND p_window IS NOT NULL THEN
        w := w || CASE WHEN back THEN ' AND (L.rDate, L.rTime, L.CidSeq) > ($5, $6, $7)'
                       ELSE ' AND (L.rDate, L.rTime, L.CidSeq) < ($5, $6, $7)' END;
    END IF;
    RETURN 'SELECT L.CidSeq, L.rPort, '
        || 'substr(L.rDate, 1, 4) || ''-'' || substr(L.rDate, 5, 2) || ''-'' || substr(L.rDate, 7, 2), '
        || 'substr(L.rTime, 1, 2) || '':'' || substr(L.rTime, 3, 2), L.rTelNo, dbo.orv_cid_status_text(L.rStatus), '
        || 'L.CustCd, dbo.orv_cid_caller_name(L.CustCd), L.AdminNm, to_char(L.TakenDt, ''YYYY-MM-DD HH24:MI:SS'') '
        || 'FROM (SELECT * FROM CIDLog L WHERE ' || w
        || ' ORDER BY L.rDate ' || dir || ', L.rTime ' || dir || ', L.CidSeq ' || dir
        || CASE WHEN p_window IS NOT NULL THEN ' LIMIT ' || abs(p_window) ELSE '' END
        || ') L ORDER BY L.rDate DESC, L.rTime DESC, L.CidSeq DESC';
END $$;

DROP FUNCTION sR_CID(varchar, varchar, varchar, integer);

-- The received-calls list of a period, of one taker (a user code as text) and one branch when
-- given, newest first; ten columns bound by position. The trailing arguments read one window.
CREATE OR REPLACE FUNCTION sR_CID(p_from varchar, p_to varchar, p_staff varchar, p_agent integer,
                                  p_seek_date varchar DEFAULT NULL, p_seek_time varchar DEFAULT NULL,
                                  p_seek_seq integer DEFAULT NULL, p_window integer DEFAULT NULL)
    RETURNS TABLE (CidSeq integer, rPort varchar, rDate text, rTime text, rTelNo varchar, rStatus text,
                   CustCd varchar, CustNm varchar, AdminNm varchar, TakenDt text)
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_window = 0 THEN
        RETURN;
    END IF;
    RETURN QUERY EXECUTE sR_CID_Sql(p_staff, p_agent, p_seek_seq IS NOT NULL, p_window)
        USING p_from, p_to, p_staff, p_agent, replace(p_seek_date, '-', ''), replace(p_seek_time, ':', ''),
              p_seek_seq;
END $$;

-- The rows of the list, or with a row (as the list shows its day and time, and its call number)
-- the rows ahead of it in the list's order.
CREATE OR REPLACE FUNCTION sR_CID_Count(p_from varchar, p_to varchar, p_staff varchar, p_agent integer,
                                        p_before_date varchar DEFAULT NULL, p_before_time varchar DEFAULT NULL,
                                        p_before_seq integer DEFAULT NULL)
    RETURNS TABLE (Cnt bigint) LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := sR_CID_Where(p_staff, p_agent);
BEGIN
    IF p_before_seq IS NOT NULL THEN
        w := w || ' AND (L.rDate, L.rTime, L.CidSeq) > ($5, $6, $7)';
    END IF;
    RETURN QUERY EXECUTE 'SELECT count(*) FROM CIDLog L WHERE ' || w
        USING p_from, p_to, p_staff, p_agent, replace(p_before_date, '-', ''), replace(p_before_time, ':', ''),
              p_before_seq;
END $$;

-- The order values, as the list shows them, of every p_every-th row in the list's order: the last
-- row of each window, from which a jump far into the list seeks.
CREATE OR REPLACE FUNCTION sR_CID_Anchors(p_from varchar, p_to varchar, p_staff varchar, p_agent integer,
                                          p_every integer)
    RETURNS TABLE (rDate text, rTime text, CidSeq integer) LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_every IS NULL OR p_every <= 0 THEN
        RETURN;
    END IF;
    RETURN QUERY EXECUTE
        'SELECT substr(A.rDate, 1, 4) || ''-'' || substr(A.rDate, 5, 2) || ''-'' || substr(A.rDate, 7, 2), '
        || 'substr(A.rTime, 1, 2) || '':'' || substr(A.rTime, 3, 2), A.CidSeq '
        || 'FROM (SELECT L.rDate, L.rTime, L.CidSeq, '
        || 'row_number() OVER (ORDER BY L.rDate DESC, L.rTime DESC, L.CidSeq DESC) AS n '
        || 'FROM CIDLog L WHERE ' || sR_CID_Where(p_staff, p_agent) || ') A '
        || 'WHERE A.n % $5 = 0 ORDER BY A.n'
        USING p_from, p_to, p_staff, p_agent, p_every;
END $$;
