-- The shop's messages as the send list shows them, readable a window at a time: a list over a
-- month of a hundred thousand messages reads the rows it shows, never the month.

-- A message's time as a number of microseconds, exact, for the list's order: a client hands an
-- edge row's value back to seek from it, and a number comes back as it went.
CREATE FUNCTION orv_sms_send_order(p_at timestamp) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT (extract(epoch FROM p_at) * 1000000)::bigint
$$;

-- The list's order: newest first, the key breaking ties.
CREATE INDEX SMSMsg_Shop_SendList ON SMSMsg (tran_id, orv_sms_send_order(tran_date), tran_pr);

-- The rows of sR_SendList with the columns it filters and orders by. A reservation whose time has
-- come reads as sent, as sR_SendList's delivery leaves it, without writing: the view is read
-- inside read-only transactions.
CREATE VIEW SMSSendList AS
SELECT d.tran_pr,
       (CASE WHEN d.tran_status = '1' THEN '0' ELSE '2' END)::varchar AS SelState,
       orv_sms_status_name(d.tran_status) AS tran_statusNm,
       d.tran_status, d.tran_id, d.tran_etc1, d.tran_phone,
       to_char(d.tran_date, 'YYYY-MM-DD HH24:MI') AS tran_date,
       (CASE WHEN d.tran_rslt = '0' THEN '성공' WHEN d.tran_rslt IS NOT NULL THEN '실패' END)::varchar AS ResultNm,
       d.tran_rslt, d.tran_msg, d.tran_callback, d.tran_etc3,
       (CASE WHEN d.tran_rslt <> '0' THEN d.tran_rsltNm END)::varchar AS tran_rsltNm,
       d.tran_date AS SendAt,
       orv_sms_send_order(d.tran_date) AS SortAt
FROM (SELECT m.tran_pr, m.tran_id, m.tran_etc1, m.tran_phone, m.tran_msg, m.tran_callback, m.tran_etc3,
             m.tran_rsltNm, m.tran_date,
             (CASE WHEN m.tran_status = '1' AND m.tran_date <= localtimestamp THEN '0' ELSE m.tran_status END)::char(1)
                 AS tran_status,
             (CASE WHEN m.tran_status = '1' AND m.tran_date <= localtimestamp THEN '0' ELSE m.tran_rslt END)::varchar
                 AS tran_rslt
      FROM SMSMsg m) AS d;

-- The month's counts refuse a month that is no "YYYYMM" in so many words: with the list's index
-- beside the shop's date index, the period's bounds may be worked out only for the rows a scan
-- finds, and a shop without messages would count nought for any text at all.
CREATE OR REPLACE FUNCTION sR_SendSum(p_orgcode varchar, p_month varchar)
    RETURNS TABLE (TCnt integer, YCnt integer, NCnt integer)
    LANGUAGE plpgsql AS $$
DECLARE
    first date;
BEGIN
    IF coalesce(p_month, '') !~ '^[0-9]{4}(0[1-9]|1[0-2])$' THEN
        RAISE EXCEPTION '문자메시지 : 조회할 월이 올바르지 않습니다. (%)', p_month;
    END IF;
    first := to_date(p_month, 'YYYYMM');
    PERFORM orv_sms_deliver_due();
    RETURN QUERY
    SELECT (count(*) FILTER (WHERE m.tran_status <> '1'))::integer,
           (count(*) FILTER (WHERE m.tran_rslt = '0'))::integer,
           (count(*) FILTER (WHERE m.tran_rslt <> '0'))::integer
    FROM SMSMsg m
    WHERE m.tran_id = p_orgcode AND m.tran_date >= first AND m.tran_date < first + interval '1 month';
END
$$;
