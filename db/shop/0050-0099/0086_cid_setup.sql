-- the caller-ID server's settings in the settings row
-- The caller-ID server keeps its device kind, line count, COM ports and its own address and port in
-- the caller-ID columns of the one Setup row; every workstation reads them with sGet_CIDSetup, and
-- the server's setup panel stores all eight with sU_CIDSetup. No table constraint holds the ranges:
-- an older shop may keep values outside them, and the settings dialog rewrites the whole row, so the
-- one writer of these columns refuses them instead.

CREATE OR REPLACE FUNCTION sGet_CIDSetup()
    RETURNS TABLE (CIDType char(1), CIDLineCnt smallint, MorrabIP varchar, MorrabPort integer,
                   CIDCom1 smallint, CIDCom2 smallint, CIDCom3 smallint, CIDCom4 smallint)
    LANGUAGE sql STABLE AS $$
    SELECT S.CIDType, S.CIDLineCnt, S.MorrabIP, S.MorrabPort, S.CIDCom1, S.CIDCom2, S.CIDCom3, S.CIDCom4
      FROM Setup S
     LIMIT 1
$$;

-- Stores the eight columns; a value outside the panel's lists, or a shop without its settings row,
-- is refused with its reason, so that nothing is reported stored that was not.
CREATE OR REPLACE FUNCTION sU_CIDSetup(
    p_CIDType char(1), p_CIDLineCnt smallint, p_CIDCom1 smallint, p_CIDCom2 smallint, p_CIDCom3 smallint,
    p_CIDCom4 smallint, p_MorrabIP varchar, p_MorrabPort integer)
    RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF p_CIDType IS NULL OR p_CIDType NOT IN ('0', '1', '2', '3') THEN
        RAISE EXCEPTION 'CID 장비 종류(%)가 올바르지 않습니다.', coalesce(p_CIDType, '');
    END IF;
    IF p_CIDLineCnt IS NULL OR p_CIDLineCnt NOT BETWEEN 0 AND 20 THEN
        RAISE EXCEPTION '회선 수(%)는 0에서 20 사이여야 합니다.', coalesce(p_CIDLineCnt::text, '');
    END IF;
    IF p_CIDCom1 IS NULL OR p_CIDCom1 NOT BETWEEN 0 AND 8 OR p_CIDCom2 IS NULL OR p_CIDCom2 NOT BETWEEN 0 AND 8
       OR p_CIDCom3 IS NULL OR p_CIDCom3 NOT BETWEEN 0 AND 8 OR p_CIDCom4 IS NULL OR p_CIDCom4 NOT BETWEEN 0 AND 8 THEN
        RAISE EXCEPTION '통신포트 번호는 0에서 8 사이여야 합니다.';
    END IF;
    IF p_MorrabPort IS NULL OR p_MorrabPort NOT BETWEEN 1 AND 65535 THEN
        RAISE EXCEPTION '서버 포트번호(%)가 올바르지 않습니다.', coalesce(p_MorrabPort::text, '');
    END IF;
    IF length(coalesce(p_MorrabIP, '')) > 18 THEN
        RAISE EXCEPTION '서버 주소(%)가 너무 깁니다.', p_MorrabIP;
    END IF;
    UPDATE Setup
       SET CIDType = p_CIDType, CIDLineCnt = p_CIDLineCnt, CIDCom1 = p_CIDCom1, CIDCom2 = p_CIDCom2,
           CIDCom3 = p_CIDCom3, CIDCom4 = p_CIDCom4, MorrabIP = p_MorrabIP, MorrabPort = p_MorrabPort;
    IF NOT FOUND THEN
        RAISE EXCEPTION '환경설정 자료가 없어 CID 설정을 저장하지 못했습니다. 환경설정을 먼저 저장하여 주십시오.';
    END IF;
END $$;
