-- The maker's central SMS service: each shop's sender details and account, the messages it queued
-- and its credit purchases. A shop is named by its business registration number as ten digits.

-- The sender details the shop edits from its SMS program; a shop without a row has not applied.
CREATE TABLE SMSSetup (
    OrgCode     varchar(10) PRIMARY KEY CHECK (OrgCode ~ '^[0-9]{10}$'),
    CustNm      varchar(50),
    TelNo       varchar(15),
    FaxNo       varchar(15),
    CurChargeDt date,
    RegDt       date NOT NULL DEFAULT current_date
);

-- The account the service keeps: the shop's programs read it and never write it. Messages left go
-- down with each queued message and up with a cancel or a purchase; never below nothing.
CREATE TABLE SMSAccount (
    OrgCode varchar(10) PRIMARY KEY REFERENCES SMSSetup (OrgCode) ON DELETE CASCADE,
    RepreNm varchar(30),
    SUnit   integer NOT NULL DEFAULT 0 CHECK (SUnit >= 0),
    UseCnt  integer NOT NULL DEFAULT 0 CHECK (UseCnt >= 0)
);

-- One queued message. tran_status '1' waits for its reserved time (tran_date); '0' was sent,
-- '2' failed (tran_rslt other than '0' with its reason). tran_reserve is the time asked for,
-- Null for a message sent at once.
CREATE TABLE SMSMsg (
    tran_pr       bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    tran_id       varchar(10)  NOT NULL REFERENCES SMSAccount (OrgCode),
    tran_phone    varchar(15)  NOT NULL CHECK (btrim(tran_phone) <> ''),
    tran_callback varchar(15),
    tran_msg      varchar(160) NOT NULL CHECK (btrim(tran_msg) <> ''),
    tran_reserve  timestamp,
    tran_date     timestamp    NOT NULL,
    tran_status   char(1)      NOT NULL CHECK (tran_status IN ('0', '1', '2')),
    tran_rslt     varchar(4),
    tran_rsltNm   varchar(100),
    tran_etc1     varchar(64),
    tran_etc2     varchar(16),
    tran_etc3     varchar(16),
    RegDt         timestamp    NOT NULL DEFAULT localtimestamp,
    -- a waiting message has no result yet, a finished one has
    CHECK ((tran_status = '1') = (tran_rslt IS NULL)),
    CHECK (tran_status <> '1' OR tran_reserve IS NOT NULL)
);
CREATE INDEX SMSMsg_Shop_Date ON SMSMsg (tran_id, tran_date, tran_pr);
CREATE INDEX SMSMsg_Waiting ON SMSMsg (tran_date) WHERE tran_status = '1';

-- A credit purchase; storing one adds its messages to the account.
CREATE TABLE SMSPurchase (
    ChargeSeq  integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    OrgCode    varchar(10) NOT NULL REFERENCES SMSAccount (OrgCode),
    ChargeDt   timestamp   NOT NULL DEFAULT localtimestamp,
    UnitPrice  integer     NOT NULL CHECK (UnitPrice >= 0),
    ChargeCnt  integer     NOT NULL CHECK (ChargeCnt > 0),
    ChargeAmt  integer     NOT NULL CHECK (ChargeAmt >= 0),
    PayType    varchar(20) NOT NULL,
    DepositNm  varchar(50),
    ApprovalNo varchar(30),
    PayDt      date,
    TaxStatus  varchar(20)
);
CREATE INDEX SMSPurchase_Shop ON SMSPurchase (OrgCode, ChargeDt, ChargeSeq);

CREATE FUNCTION orv_sms_purchase_adds() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE SMSAccount SET UseCnt = UseCnt + NEW.ChargeCnt WHERE OrgCode = NEW.OrgCode;
    UPDATE SMSSetup SET CurChargeDt = NEW.ChargeDt::date WHERE OrgCode = NEW.OrgCode;
    RETURN NEW;
END
$$;
CREATE TRIGGER SMSPurchase_Adds AFTER INSERT ON SMSPurchase
    FOR EACH ROW EXECUTE FUNCTION orv_sms_purchase_adds();

CREATE FUNCTION orv_sms_status_name(p_status char) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_status WHEN '0' THEN '전송완료' WHEN '1' THEN '예약중' WHEN '2' THEN '전송실패' END::varchar
$$;

-- The service sends a reserved message once its time has come; the calls that read or cancel
-- messages bring that about first, so that a message whose time has passed no longer waits.
CREATE FUNCTION orv_sms_deliver_due() RETURNS void LANGUAGE sql AS $$
    UPDATE SMSMsg SET tran_status = '0', tran_rslt = '0'
    WHERE tran_status = '1' AND tran_date <= localtimestamp
$$;

-- The account of a shop: one row, or none for a shop that has not applied.
CREATE FUNCTION sGet_SetupStatus(p_orgcode varchar)
    RETURNS TABLE (CustNm varchar, RepreNm varchar, TelNo varchar, FaxNo varchar, SUnit integer, UseCnt integer)
    LANGUAGE sql STABLE AS $$
    SELECT s.CustNm, a.RepreNm, s.TelNo, s.FaxNo, a.SUnit, a.UseCnt
    FROM SMSSetup s JOIN SMSAccount a ON a.OrgCode = s.OrgCode
    WHERE s.OrgCode = p_orgcode
$$;

-- Queues one message: at once without a time (sent), else waiting for it. The account loses one
-- message in the same statement, under its row's lock, so that desks sending at once never spend
-- more than is left. A text is refused, never cut.
CREATE FUNCTION sI_SMS(p_tran_id varchar, p_sendno varchar, p_callbackno varchar, p_sendmsg varchar,
                       p_sendtime timestamp, p_tran_etc1 varchar, p_tran_etc2 varchar, p_tran_etc3 varchar)
    RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    at_once boolean := p_sendtime IS NULL OR p_sendtime <= localtimestamp;
BEGIN
    IF coalesce(btrim(p_sendmsg), '') = '' THEN
        RAISE EXCEPTION '문자메시지 : 보낼 메시지가 없습니다.';
    END IF;
    IF char_length(p_sendmsg) > 160 THEN
        RAISE EXCEPTION '문자메시지 : 메시지는 160자까지 보낼 수 있습니다. (%자)', char_length(p_sendmsg);
    END IF;
    -- Line breaks and tabs belong in a message; other control characters never reach a handset.
    IF p_sendmsg ~ '[\x01-\x08\x0B\x0C\x0E-\x1F\x7F]' THEN
        RAISE EXCEPTION '문자메시지 : 메시지에 보낼 수 없는 제어문자가 있습니다.';
    END IF;
    IF coalesce(btrim(p_sendno), '') = '' THEN
        RAISE EXCEPTION '문자메시지 : 받는 번호가 없습니다.';
    END IF;
    IF p_sendno !~ '^[0-9 -]+$' OR coalesce(p_callbackno, '') !~ '^[0-9 -]*$' THEN
        RAISE EXCEPTION '문자메시지 : 전화번호는 숫자와 - 로만 적어 주십시오. (%, %)', p_sendno, p_callbackno;
    END IF;
    UPDATE SMSAccount SET UseCnt = UseCnt - 1 WHERE OrgCode = p_tran_id AND UseCnt > 0;
    IF NOT FOUND THEN
        IF EXISTS (SELECT FROM SMSAccount WHERE OrgCode = p_tran_id) THEN
            RAISE EXCEPTION '문자메시지 : 발송을 위한 잔여건수가 없습니다. 충전 후 다시 보내 주십시오.';
        END IF;
        RAISE EXCEPTION '문자메시지 : 문자메시지 서비스에 가입되지 않은 사업자입니다.';
    END IF;
    INSERT INTO SMSMsg (tran_id, tran_phone, tran_callback, tran_msg, tran_reserve, tran_date, tran_status,
                        tran_rslt, tran_etc1, tran_etc2, tran_etc3)
    VALUES (p_tran_id, p_sendno, p_callbackno, p_sendmsg, p_sendtime, coalesce(p_sendtime, localtimestamp),
            CASE WHEN at_once THEN '0' ELSE '1' END, CASE WHEN at_once THEN '0' END,
            p_tran_etc1, p_tran_etc2, p_tran_etc3);
END
$$;

-- Cancels a waiting message and gives its message back to the account; a message already sent,
-- or none of that key, is refused.
CREATE FUNCTION sD_SMS(p_tran_pr bigint) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    shop varchar;
BEGIN
    PERFORM orv_sms_deliver_due();
    DELETE FROM SMSMsg WHERE tran_pr = p_tran_pr AND tran_status = '1' RETURNING tran_id INTO shop;
    IF NOT FOUND THEN
        RAISE EXCEPTION '문자메시지 : 이미 전송되었거나 없는 메시지입니다. 예약중인 메시지만 취소할 수 있습니다.';
    END IF;
    UPDATE SMSAccount SET UseCnt = UseCnt + 1 WHERE OrgCode = shop;
END
$$;

-- One message of the month (YYYYMM) its time falls in.
CREATE FUNCTION sGet_SMS(p_tran_pr bigint, p_month varchar)
    RETURNS TABLE (tran_msg varchar, tran_pr bigint, tran_status char, tran_statusNm varchar, tran_etc1 varchar,
                   tran_phone varchar, tran_date text, tran_rslt varchar, tran_rsltNm varchar)
    LANGUAGE sql AS $$
    SELECT orv_sms_deliver_due();
    SELECT m.tran_msg, m.tran_pr, m.tran_status, orv_sms_status_name(m.tran_status), m.tran_etc1, m.tran_phone,
           to_char(m.tran_date, 'YYYY-MM-DD HH24:MI'), m.tran_rslt, m.tran_rsltNm
    FROM SMSMsg m
    WHERE m.tran_pr = p_tran_pr AND to_char(m.tran_date, 'YYYYMM') = p_month
$$;

-- The shop's messages of a period (days as YYYYMMDD), newest first. A Null filter takes every
-- message; the name, number and text filters match anywhere, letters as typed.
CREATE FUNCTION sR_SendList(p_orgcode varchar, p_name varchar, p_phone varchar, p_msg varchar,
                            p_waiting varchar, p_result varchar, p_from varchar, p_to varchar)
    RETURNS TABLE (tran_pr bigint, SelState varchar, tran_statusNm varchar, tran_status char, tran_id varchar,
                   tran_etc1 varchar, tran_phone varchar, tran_date text, ResultNm varchar, tran_rslt varchar,
                   tran_msg varchar, tran_callback varchar, tran_etc3 varchar, tran_rsltNm varchar)
    LANGUAGE sql AS $$
    SELECT orv_sms_deliver_due();
    SELECT m.tran_pr,
           (CASE WHEN m.tran_status = '1' THEN '0' ELSE '2' END)::varchar,
           orv_sms_status_name(m.tran_status), m.tran_status, m.tran_id, m.tran_etc1, m.tran_phone,
           to_char(m.tran_date, 'YYYY-MM-DD HH24:MI'),
           (CASE WHEN m.tran_rslt = '0' THEN '성공' WHEN m.tran_rslt IS NOT NULL THEN '실패' END)::varchar,
           m.tran_rslt, m.tran_msg, m.tran_callback, m.tran_etc3,
           (CASE WHEN m.tran_rslt <> '0' THEN m.tran_rsltNm END)::varchar
    FROM SMSMsg m
    WHERE m.tran_id = p_orgcode
      AND m.tran_date >= to_date(p_from, 'YYYYMMDD') AND m.tran_date < to_date(p_to, 'YYYYMMDD') + 1
      AND (p_name IS NULL OR strpos(coalesce(m.tran_etc1, ''), p_name) > 0)
      AND (p_phone IS NULL OR strpos(m.tran_phone, p_phone) > 0)
      AND (p_msg IS NULL OR strpos(m.tran_msg, p_msg) > 0)
      AND (p_waiting IS DISTINCT FROM '1' OR m.tran_status = '1')
      AND (p_result IS NULL
           OR (p_result = '1' AND m.tran_rslt = '0')
           OR (p_result = '0' AND m.tran_rslt <> '0'))
    ORDER BY m.tran_date DESC, m.tran_pr DESC
$$;

-- The shop's credit purchases, newest first. The nine arguments after the shop are kept for the
-- callers' fixed call and not used.
CREATE FUNCTION sR_SMSChargeList(p_orgcode varchar, p2 varchar, p3 varchar, p4 varchar, p5 varchar,
                                 p6 varchar, p7 varchar, p8 varchar, p9 varchar, p10 varchar)
    RETURNS TABLE (ChargeDt text, UnitPrice integer, ChargeCnt integer, ChargeAmt integer, ChargeSeq integer,
                   PayType varchar, DepositNm varchar, ApprovalNo varchar, OrgCode varchar, PayDt text,
                   TaxStatus varchar)
    LANGUAGE sql STABLE AS $$
    SELECT to_char(p.ChargeDt, 'YYYY-MM-DD HH24:MI'), p.UnitPrice, p.ChargeCnt, p.ChargeAmt, p.ChargeSeq,
           p.PayType, p.DepositNm, p.ApprovalNo, p.OrgCode, to_char(p.PayDt, 'YYYY-MM-DD'), p.TaxStatus
    FROM SMSPurchase p
    WHERE p.OrgCode = p_orgcode
    ORDER BY p.ChargeDt DESC, p.ChargeSeq DESC
$$;

-- The month's (YYYYMM) messages of a shop: all, sent and failed.
CREATE FUNCTION sR_SendSum(p_orgcode varchar, p_month varchar)
    RETURNS TABLE (TCnt integer, YCnt integer, NCnt integer)
    LANGUAGE sql AS $$
    SELECT orv_sms_deliver_due();
    SELECT count(*)::integer,
           (count(*) FILTER (WHERE m.tran_rslt = '0'))::integer,
           (count(*) FILTER (WHERE m.tran_rslt <> '0'))::integer
    FROM SMSMsg m
    WHERE m.tran_id = p_orgcode
      AND m.tran_date >= to_date(p_month, 'YYYYMM')
      AND m.tran_date < to_date(p_month, 'YYYYMM') + interval '1 month'
$$;
