-- the non-customer list read in windows
-- The list of registered non-customer numbers reads its rows in windows by key, as every long list
-- does: the function takes the edge row of the window before (its registration time as exact text
-- and its code) and the window's size as optional trailing arguments, and its count and anchors
-- run under the same conditions on the table alone. The conditions are written once
-- (sR_CIDNotCustom_Where) and the statement once (sR_CIDNotCustom_Sql), so that the benchmark runs
-- the very statement raw. The order's index (registration time, code, both descending) came with
-- the table; the rows carry the registration time as exact text (RegDtKey) to seek from, since a
-- client's clock value keeps milliseconds only.

DROP FUNCTION sR_CIDNotCustom(text, text, text, text, text);

-- The registration time as the list seeks by it: microseconds kept, fixed width, so that the
-- text's order is the time's.
CREATE FUNCTION dbo.orv_notcustom_key(p_regdt timestamp) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT to_char(p_regdt, 'YYYY-MM-DD HH24:MI:SS.US')
$$;

-- The conditions of the list over CIDNotCustom AS N, $1 to $5 standing for the name, phone and
-- remark filters and the first and last day (YYYYMMDD): each filter as contained text ("%" and "_"
-- stand for themselves, case ignored), the phone by its digits in either column (a phone filter
-- without digits finds nothing), the days from the first through the last. A day that is no date
-- fails the statement rather than widen the period.
CREATE FUNCTION sR_CIDNotCustom_Where(p_name text, p_phone text, p_remark text)
    RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT ' AND N.RegDt >= to_date($4, ''YYYYMMDD'') AND N.RegDt < to_date($5, ''YYYYMMDD'') + 1'
        || CASE WHEN dbo.orv_blank_null(p_name) IS NULL THEN ''
                ELSE ' AND strpos(lower(N.CustNm), lower(btrim($1))) > 0' END
        || CASE WHEN dbo.orv_blank_null(p_phone) IS NULL THEN ''
                WHEN dbo.orv_tel_digits(p_phone) = '' THEN ' AND FALSE'
                ELSE ' AND (strpos(dbo.orv_tel_digits(N.PhoneNo1), dbo.orv_tel_digits($2)) > 0'
                     ' OR strpos(dbo.orv_tel_digits(N.PhoneNo2), dbo.orv_tel_digits($2)) > 0)' END
        || CASE WHEN dbo.orv_blank_null(p_remark) IS NULL THEN ''
                ELSE ' AND strpos(lower(coalesce(N.Remark, '''')), lower(btrim($3))) > 0' END
$$;

-- The statement sR_CIDNotCustom runs: $1 to $5 the filters and days, $6 and $7 the edge row's key
-- text and code, $8 the window's size (negative: the rows before the edge row, read backwards);
-- without a size every row, newest first.
CREATE FUNCTION sR_CIDNotCustom_Sql(p_name text, p_phone text, p_remark text, p_seek_cd text, p_window integer)
    RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    w text := sR_CIDNotCustom_Where(p_name, p_phone, p_remark);
    v_window integer := CASE WHEN p_window IS NOT NULL THEN greatest(least(p_window, 100000), -100000) END;
    v_dir text := CASE WHEN p_window < 0 THEN ' ASC' ELSE ' DESC' END;
BEGIN
    IF p_seek_cd IS NOT NULL AND v_window IS NOT NULL THEN
        w := w || ' AND (N.RegDt, N.CustNotCd) ' || CASE WHEN v_window < 0 THEN '>' ELSE '<' END
               || ' (CAST($6 AS timestamp), CAST($7 AS bpchar))';
    END IF;
    RETURN 'SELECT N.CustNotCd, N.CustNm, N.CustSNm, N.PhoneNo1, N.PhoneNo2, N.Remark, N.RegDt, '
        'dbo.orv_notcustom_key(N.RegDt) FROM CIDNotCustom AS N WHERE TRUE' || w
        || ' ORDER BY N.RegDt' || v_dir || ', N.CustNotCd' || v_dir
        || CASE WHEN v_window IS NOT NULL THEN ' LIMIT ' || abs(v_window) ELSE '' END;
END $$;

-- The list: the five arguments as before, and the window's edge row and size when the list reads
-- a window.
CREATE FUNCTION sR_CIDNotCustom(p_name text, p_phone text, p_remark text, p_from text, p_to text,
                                p_seek_key text DEFAULT NULL, p_seek_cd text DEFAULT NULL,
                                p_window integer DEFAULT NULL)
    RETURNS TABLE (CustNotCd char(13), CustNm varchar, CustSNm varchar, PhoneNo1 varchar, PhoneNo2 varchar,
                   Remark varchar, RegDt timestamp, RegDtKey text)
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY EXECUTE sR_CIDNotCustom_Sql(p_name, p_phone, p_remark, p_seek_cd, p_window)
    USING p_name, p_phone, p_remark, p_from, p_to, p_seek_key, p_seek_cd, p_window;
END $$;

-- The list's rows counted on the table; with a row's key text and code, the rows ahead of it.
CREATE FUNCTION sR_CIDNotCustom_Count(p_name text, p_phone text, p_remark text, p_from text, p_to text,
                                      p_seek_key text, p_seek_cd text)
    RETURNS TABLE (Cnt bigint) LANGUAGE plpgsql STABLE AS $$
DECLARE
    w text := sR_CIDNotCustom_Where(p_name, p_phone, p_remark);
BEGIN
    IF p_seek_cd IS NOT NULL THEN
        w := w || ' AND (N.RegDt, N.CustNotCd) > (CAST($6 AS timestamp), CAST($7 AS bpchar))';
    END IF;
    RETURN QUERY EXECUTE 'SELECT count(*) FROM CIDNotCustom AS N WHERE TRUE' || w
    USING p_name, p_phone, p_remark, p_from, p_to, p_seek_key, p_seek_cd;
END $$;

-- The order values of every `p_every`-th row of the list, from which a jump into the middle reads
-- its window; along the order's index, the rows between skipped on the server.
CREATE FUNCTION sR_CIDNotCustom_Anchors(p_name text, p_phone text, p_remark text, p_from text, p_to text,
                                        p_every integer)
    RETURNS TABLE (RegDtKey text, CustNotCd char(13)) LANGUAGE plpgsql STABLE AS $$
DECLARE
    c refcursor;
    v_key text;
    v_cd char(13);
BEGIN
    IF coalesce(p_every, 0) <= 0 THEN
        RETURN;
    END IF;
    OPEN c NO SCROLL FOR EXECUTE 'SELECT dbo.orv_notcustom_key(N.RegDt), N.CustNotCd FROM CIDNotCustom AS N '
        'WHERE TRUE' || sR_CIDNotCustom_Where(p_name, p_phone, p_remark)
        || ' ORDER BY N.RegDt DESC, N.CustNotCd DESC'
    USING p_name, p_phone, p_remark, p_from, p_to;
    LOOP
        IF p_every > 1 THEN
            MOVE FORWARD p_every - 1 FROM c;
        END IF;
        FETCH c INTO v_key, v_cd;
        EXIT WHEN NOT FOUND;
        RegDtKey := v_key;
        CustNotCd := v_cd;
        RETURN NEXT;
    END LOOP;
    CLOSE c;
END $$;

-- the call log's years read from its day index
-- The statistics window lists the years of the call log as it opens: one look into the day index
-- per year instead of a pass over every call (a million calls took 0.3 s). Newest first as before.
CREATE OR REPLACE FUNCTION sR_CIDYearMst()
    RETURNS TABLE (rDateYear text)
    LANGUAGE sql STABLE AS $$
    WITH RECURSIVE y (d) AS (
        SELECT min(L.rDate)::text FROM CIDLog L
        UNION ALL
        SELECT (SELECT min(L.rDate)::text FROM CIDLog L
                 WHERE L.rDate >= (substr(y.d, 1, 4)::integer + 1)::text || '0101')
          FROM y
         WHERE y.d IS NOT NULL
    )
    SELECT substr(y.d, 1, 4) FROM y WHERE y.d IS NOT NULL ORDER BY 1 DESC
$$;
