-- The demo's one moment, as the shop's demo takes it: the one the loader set (orvessa.demo_now,
-- office time) or else this load's.
CREATE FUNCTION pg_temp.demo_now() RETURNS timestamp
    LANGUAGE sql STABLE AS $$ SELECT coalesce(nullif(current_setting('orvessa.demo_now', true), '')::timestamp, localtimestamp) $$;

-- The demo shop's account on the central SMS service, keyed by the digits of its registration
-- number (214-86-12341): its sender name and call-back number, and one purchase of 500 messages,
-- which the service adds to the account.
INSERT INTO SMSSetup (OrgCode, CustNm, TelNo, FaxNo, RegDt)
VALUES ('2148612341', '오르베사렌트카', '02-555-1234', '02-555-1235', pg_temp.demo_now()::date - 90);
INSERT INTO SMSAccount (OrgCode, RepreNm, SUnit) VALUES ('2148612341', '김대표', 20);
INSERT INTO SMSPurchase (OrgCode, ChargeDt, UnitPrice, ChargeCnt, ChargeAmt, PayType, DepositNm, PayDt, TaxStatus)
VALUES ('2148612341', pg_temp.demo_now() - interval '30 days', 20, 500, 11000, '무통장입금', '오르베사렌트카',
        pg_temp.demo_now()::date - 30, '발행완료');

-- The demo's history: two earlier purchases, and messages of last month and this one, queued as the programs queue them (the account pays for each) and then sent, failed or still waiting as the service left them.
INSERT INTO SMSPurchase (OrgCode, ChargeDt, UnitPrice, ChargeCnt, ChargeAmt, PayType, DepositNm, PayDt, TaxStatus)
VALUES ('2148612341', pg_temp.demo_now() - interval '250 days', 22, 200, 4840, '카드결제', NULL, pg_temp.demo_now()::date - 250, '발행완료'),
       ('2148612341', pg_temp.demo_now() - interval '130 days', 20, 300, 6600, '무통장입금', '오르베사렌트카',
        pg_temp.demo_now()::date - 129, '발행완료');
SELECT sI_SMS('2148612341', m.phone, '02-555-1234', m.msg, NULL, m.name, NULL, '20')
FROM (VALUES ('010-2345-6789', '김민준', '김민준님 예약이 접수되었습니다. -오르베사렌트카'),
             ('010-3456-7890', '이서연', '이서연님 차량 반납 예정일은 내일입니다. -오르베사렌트카'),
             ('010-4567-8901', '박지훈', '박지훈님 이용해 주셔서 감사합니다. -오르베사렌트카'),
             ('010-5678-9012', '최유진', '최유진님 대여 계약이 완료되었습니다. -오르베사렌트카'),
             ('010-6789-0123', '정하준', '정하준님 예약 확인 부탁드립니다. -오르베사렌트카'),
             ('010-7890-1234', '강서윤', '강서윤님 연체 안내 드립니다. -오르베사렌트카')) AS m (phone, name, msg);
-- The first three went out last month, the rest earlier this month; two of them failed.
UPDATE SMSMsg SET tran_date = date_trunc('month', pg_temp.demo_now()) - interval '12 days' + (tran_pr % 10) * interval '1 hour'
WHERE tran_id = '2148612341' AND tran_etc1 IN ('김민준', '이서연', '박지훈');
UPDATE SMSMsg
SET tran_date = date_trunc('month', pg_temp.demo_now()) + (pg_temp.demo_now() - date_trunc('month', pg_temp.demo_now())) / 2
WHERE tran_id = '2148612341' AND tran_etc1 IN ('최유진', '정하준', '강서윤');
UPDATE SMSMsg SET tran_status = '2', tran_rslt = '3', tran_rsltNm = '수신거부 번호입니다'
WHERE tran_id = '2148612341' AND tran_etc1 IN ('이서연', '정하준');
-- Four reminders wait for tonight and tomorrow morning.
SELECT sI_SMS('2148612341', m.phone, '02-555-1234', m.msg,
              GREATEST(pg_temp.demo_now()::date + m.at, pg_temp.demo_now() + interval '10 minutes'), m.name, NULL, '20')
FROM (VALUES ('010-2345-6789', '김민준', '김민준님 내일 오전 9시 차량 인수 예정입니다. -오르베사렌트카', interval '23 hours 50 minutes'),
             ('010-5678-9012', '최유진', '최유진님 내일 차량 반납일입니다. -오르베사렌트카', interval '23 hours 55 minutes'),
             ('010-8901-2345', '윤도현', '윤도현님 예약하신 차량이 준비되었습니다. -오르베사렌트카', interval '1 day 9 hours'),
             ('010-9012-3456', '한지우', '한지우님 대여 기간이 내일 끝납니다. -오르베사렌트카', interval '1 day 10 hours'))
     AS m (phone, name, msg, at);
-- A group reminder of the inspection period went to 300 customers earlier this month, one queued
-- message each as the group send queues them: the month's history runs past a window of the list.
SELECT sI_SMS('2148612341', '010-' || (3000 + i)::text || '-' || lpad((i * 37 % 10000)::text, 4, '0'), '02-555-1234',
              n.name || '님 차량 정기점검 기간입니다. 방문 예약 부탁드립니다. -오르베사렌트카', NULL, n.name, NULL, '20')
FROM generate_series(1, 300) AS i,
     LATERAL (SELECT (ARRAY['김', '이', '박', '최', '정', '강', '조', '윤', '장', '임'])[1 + i % 10] ||
                     (ARRAY['민준', '서연', '도윤', '하은', '시우', '지유', '주원', '서윤', '하준', '지민', '예준', '수아',
                            '건우', '채원', '현우'])[1 + (i / 10) % 15] AS name) AS n;
UPDATE SMSMsg
SET tran_date = date_trunc('month', pg_temp.demo_now())
                + (pg_temp.demo_now() - date_trunc('month', pg_temp.demo_now())) * (0.3 + (tran_pr % 300) / 3000.0)
WHERE tran_id = '2148612341' AND tran_msg LIKE '%정기점검 기간입니다%';
-- Three of them came back: numbers no longer in use.
UPDATE SMSMsg SET tran_status = '2', tran_rslt = '3', tran_rsltNm = '결번입니다'
WHERE tran_id = '2148612341' AND tran_msg LIKE '%정기점검 기간입니다%' AND tran_pr % 100 = 41;
