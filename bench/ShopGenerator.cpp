/*
 * Builds a shop database of a chosen size with SQL that makes its rows on the server, or reuses
 * one kept by an earlier run. BenchShop copies the shop template, puts the size into the SQL parts
 * through withSize and runs them in an order where later parts read the rows of earlier ones.
 * Values come from row numbers through remainders and hashes, so equal sizes give the same
 * pattern, placed relative to the day of generation. A comment on the database, written after the
 * last step, marks it complete: kept() looks for it before reuse, and BenchShopToday takes the
 * generation day from it.
 */
#include "ShopGenerator.h"

#include "BenchProgram.h"
#include "BenchServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <cstdio>

namespace {

// Tokens: :N contracts, :CARS cars, :CUST customers, :STAFF members, :TAX invoices, :L the days
// between two contracts of one car, :MAXD the longest contract in days (the gap less one day).
// The ten years end fifty days after today: the last weeks are bookings.
const char* const kReference = R"(
INSERT INTO Setup (CompanyNm, RepreNm, OwnRegNo, AutoOrderNo, StpType2, RegDt)
VALUES ('오르베사렌트카', '한지훈', '214-81-12345', '1', '1', now());
INSERT INTO BasicCode (BasicType, Value1) VALUES ('03', '현금'), ('03', '신용카드'), ('03', '계좌이체');
INSERT INTO Agent (AgentNm, RePreNm, AgStatus, TelNo1, ZipCode, Address1, RegDt)
VALUES ('강남지점', '김도윤', '0', '02-555-1234', '06236', '서울 강남구 테헤란로 152', now()),
       ('해운대지점', '박서연', '0', '051-746-5678', '48094', '부산 해운대구 센텀로 45', now()),
       ('제주공항지점', '이하은', '0', '064-742-9012', '63127', '제주 제주시 공항로 2', now());
INSERT INTO Admin (AdminNm, JuminNo, LoginID, Approve, UseType, TelNo, HPhoneNo, Buseo, Jikwi, ZipCode,
                   Address1, Address2, MailAddr, Remark, AgentCd, RegDt)
SELECT (ARRAY['김', '이', '박', '최', '정', '강', '조', '윤', '장', '임'])[1 + g % 10] ||
       (ARRAY['민준', '서연', '도윤', '하은', '시우', '지유', '주원', '서윤', '예준', '지민', '현우', '수아'])[1 + (g / 10) % 12] ||
       CASE WHEN g % 3 = 0 THEN '' ELSE chr(44032 + g % 2000) END,
       lpad((g % 999999)::text, 6, '0') || '1234567', 'u' || g, (g % 3)::text, CASE WHEN g % 10 = 0 THEN '1' ELSE '0' END,
       '02-' || lpad((g % 9000 + 1000)::text, 4, '0') || '-' || lpad((g % 10000)::text, 4, '0'),
       '010-' || lpad((g * 7 % 10000)::text, 4, '0') || '-' || lpad((g * 13 % 10000)::text, 4, '0'),
       (ARRAY['영업', '정비', '관리', '배차'])[1 + g % 4], (ARRAY['사원', '대리', '과장', '팀장'])[1 + g % 4], '06236',
       '서울 강남구 테헤란로 ' || (g % 500), (g % 30) || '층', 'user' || g || '@example.kr',
       CASE WHEN g % 5 = 0 THEN '비고 ' || g END, CASE WHEN g % 4 = 0 THEN NULL ELSE (SELECT min(AgentCd) FROM Agent) + g % 3 END,
       timestamp 'today' - (g % 3650) * interval '1 day'
FROM generate_series(1, :STAFF) g;
INSERT INTO CarCode (CarSubNm, KorType, CarAmtType, RentAmtD1, RentAmtM1, RegDt)
SELECT m, '0', '0', 50000 + i * 5000, 900000 + i * 60000, now()
FROM unnest(ARRAY['모닝', '레이', '스파크', '아반떼', 'K3', '쏘나타', 'K5', '그랜저', 'K8', '코나', '니로', '투싼',
                  '스포티지', '싼타페', '쏘렌토', '카니발', '스타리아', '팰리세이드', 'G80', '아이오닉5']) WITH ORDINALITY AS t(m, i);
INSERT INTO Car (CarID, CarNo, CarSubID, CarStatus, AgentCd, CarYear, Mile, RemainFuel, CarColor, RegDt)
OVERRIDING SYSTEM VALUE
SELECT g, (10 + g % 89) || (ARRAY['하', '허', '호'])[1 + g % 3] || lpad((g * 37 % 10000)::text, 4, '0'),
       m.lo + g % 20, CASE WHEN g % 50 = 0 THEN '2' ELSE '1' END,
       CASE WHEN g % 4 = 0 THEN NULL ELSE a.lo + g % 3 END, (2016 + g % 10)::text, 10000 + g * 37 % 90000, 40 + g % 60,
       (ARRAY['흰색', '검정', '은색', '회색', '파랑'])[1 + g % 5], timestamp 'today' - (g % 3650) * interval '1 day'
FROM generate_series(1, :CARS) g
CROSS JOIN (SELECT min(CarSubID) AS lo FROM CarCode) m
CROSS JOIN (SELECT min(AgentCd) AS lo FROM Agent) a;
SELECT setval(pg_get_serial_sequence('car', 'carid'), :CARS);
)";

// Customer c is named by its number: one of twelve surnames and fourteen given names ("민준" one in
// fourteen), a third with a third syllable; phones with dashes, a tenth companies, a twentieth
// withdrawn.
const char* const kCustomers = R"(
INSERT INTO Customer (CustCd, CustNm, TelNo, HPhoneNo, JuminNo, OfficeNm, OwnRegNo, ZipCode, Address1, Address2, EMail,
                      LicenType, LicenNo, LicenLimitDt, UsePoint, OK_SMS, OK_Mail, CusStatus, AgentCd, Remark, RegDt, EditDt)
OVERRIDING SYSTEM VALUE
SELECT g, (ARRAY['김', '이', '박', '최', '정', '강', '조', '윤', '장', '임', '한', '오'])[1 + g % 12] ||
       (ARRAY['민준', '서연', '도윤', '하은', '시우', '지유', '주원', '서윤', '예준', '지민', '현우', '수아',
              '영수', '미경'])[1 + (g / 12) % 14] ||
       CASE WHEN g % 3 = 0 THEN chr(44032 + g % 1500) ELSE '' END,
       CASE WHEN g % 4 = 0 THEN NULL ELSE '0' || (2 + g % 6) || '-' || (200 + g % 700) || '-' || lpad((g % 10000)::text, 4, '0') END,
       '010-' || lpad((g * 7 % 10000)::text, 4, '0') || '-' || lpad((g * 13 % 10000)::text, 4, '0'),
       lpad((g % 999999)::text, 6, '0') || '-' || (1 + g % 4) || '******',
       CASE WHEN g % 10 = 0 THEN '(주)' || (ARRAY['한빛', '대성', '세종', '미래', '동방'])[1 + g % 5] || '물산' END,
       CASE WHEN g % 10 = 0 THEN lpad((g % 999)::text, 3, '0') || '-' || lpad((g % 99)::text, 2, '0') || '-' || lpad((g % 99999)::text, 5, '0') END,
       '06236', (ARRAY['서울 강남구 테헤란로 ', '부산 해운대구 센텀로 ', '대구 수성구 달구벌대로 ', '제주 제주시 연동 '])[1 + g % 4] || (g % 500),
       CASE WHEN g % 7 = 0 THEN NULL ELSE (g % 30) || '층' END,
       CASE WHEN g % 5 = 0 THEN NULL ELSE 'cust' || g || '@example.kr' END,
       (g % 3)::text, '11-' || lpad((g % 99)::text, 2, '0') || '-' || lpad((g % 1000000)::text, 6, '0') || '-' || (g % 90 + 10),
       to_char(current_date + (g % 3000), 'YYYY-MM-DD'), (g % 50) * 100,
       CASE WHEN g % 3 = 0 THEN '0' ELSE '1' END, CASE WHEN g % 4 = 0 THEN '0' ELSE '1' END,
       CASE WHEN g % 20 = 0 THEN '0' ELSE '1' END, CASE WHEN g % 4 = 0 THEN NULL ELSE a.lo + g % 3 END,
       CASE WHEN g % 9 = 0 THEN '단골 ' || g END,
       CASE WHEN g % 997 = 0 THEN NULL
            ELSE timestamp 'today' - interval '3650 days' + ((g::bigint * 2654435761) % 315360000) * interval '1 second' END,
       CASE WHEN g % 6 = 0 THEN timestamp 'today' - (g % 300) * interval '1 day' END
FROM generate_series(1, :CUST) g
CROSS JOIN (SELECT min(AgentCd) AS lo FROM Agent) a;
SELECT setval(pg_get_serial_sequence('customer', 'custcd'), :CUST);
)";

// Contract g is the (g / cars)-th of car g % cars: each car's contracts follow one another :L days
// apart and last at most :MAXD days, so no car is booked or out twice at once. Those ended before
// now are done (completed, a few returned unsettled, cancelled), those running now out, the later
// ones booked. Rent types: general, insurance replacement, medium and long term, temporary.
const char* const kContracts = R"(
INSERT INTO RentOrder (OrderID, OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, RCarSubID,
                       InArea, OutArea, CustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, OrderPeriod,
                       OrderDeMoney, PreMile, CurMile, OrderToTalAmt, PreOil, CurOil, SgCheck, GaCarNo, InSuCorp, InSuNo,
                       InSuStaff, InSuStaffTelNo, SgRate, InDt, InAdminCd, AdminCd, OrderAgentCd, Remark, RegDt,
                       OutDt, OutAdminCd, EditDt, UpdateAdminCd, CancelAdminCd, CancelDt)
OVERRIDING SYSTEM VALUE
SELECT b.g + 1,
       substr('SBMLT', b.sg::int + 1, 1) || to_char(b.reg, 'YYYYMMDD') || lpad((50000 + b.g % 50000)::text, 5, '0'),
       b.st, to_char(b.s, 'YYYY-MM-DD'), to_char(b.s, 'HH24'), to_char(b.s, 'MI'),
       to_char(b.e, 'YYYY-MM-DD'), to_char(b.e, 'HH24'), to_char(b.e, 'MI'), c.CarID, c.CarSubID,
       CASE WHEN b.h % 9 = 0 THEN '공항' END, CASE WHEN b.h % 11 = 0 THEN '역' END,
       u.CustCd, u.CustNm, u.TelNo, u.HPhoneNo, '0', m.RentAmtD1, b.days || '일',
       CASE WHEN b.h % 6 = 0 THEN 10000 ELSE 0 END, c.Mile + b.k * 310,
       CASE WHEN b.st IN ('3', '4') THEN c.Mile + b.k * 310 + 150 + b.h * 3 END,
       m.RentAmtD1 * b.days - CASE WHEN b.h % 6 = 0 THEN 10000 ELSE 0 END, 50 + b.h % 50,
       CASE WHEN b.st IN ('3', '4') THEN 30 + b.h % 70 END, b.sg,
       CASE WHEN b.sg = '1' THEN (10 + b.g % 89) || '머' || lpad((b.g % 10000)::text, 4, '0') END,
       CASE WHEN b.sg = '1' THEN (ARRAY['삼성화재', '현대해상', 'DB손해보험', 'KB손해보험'])[1 + b.g % 4] END,
       CASE WHEN b.sg = '1' THEN to_char(b.s, 'YYYY') || '-' || lpad((b.g % 1000000)::text, 6, '0') END,
       CASE WHEN b.sg = '1' THEN (ARRAY['최', '정', '강'])[1 + b.g % 3] || '담당' END,
       CASE WHEN b.sg = '1' THEN '1588-' || lpad((b.g % 10000)::text, 4, '0') END,
       CASE WHEN b.sg = '1' THEN '100' END,
       CASE WHEN b.st IN ('2', '3', '4') THEN to_char(b.s, 'YYYY-MM-DD HH24:MI') END,
       CASE WHEN b.st IN ('2', '3', '4') THEN 1 + b.g % :STAFF END, 1 + (b.g / 7) % :STAFF, c.AgentCd,
       CASE WHEN b.h % 8 = 0 THEN (ARRAY['카시트 요청', '블랙박스 확인', '주차 위치 안내', '연장 가능성 있음'])[1 + b.g % 4] END,
       b.reg,
       CASE WHEN b.st IN ('3', '4') THEN to_char(b.e, 'YYYY-MM-DD HH24:MI') END,
       CASE WHEN b.st IN ('3', '4') THEN 1 + (b.g / 3) % :STAFF END,
       CASE WHEN b.st IN ('3', '4') THEN b.e WHEN b.h % 5 = 0 THEN b.reg + interval '1 hour' END,
       CASE WHEN b.st IN ('3', '4') THEN 1 + (b.g / 3) % :STAFF END,
       CASE WHEN b.st IN ('1', '5') THEN 1 + b.g % :STAFF END,
       CASE WHEN b.st IN ('1', '5') THEN least(b.s, timestamp 'now') - interval '2 hours' END
FROM (
    SELECT a.*, a.s + a.days * interval '1 day' + (a.g % 3) * interval '1 hour' AS e,
           a.s - (a.g % 10) * interval '1 day' - (a.g % 9) * interval '1 hour' AS reg,
           CASE WHEN a.s + a.days * interval '1 day' + (a.g % 3) * interval '1 hour' < timestamp 'now'
                    THEN CASE WHEN a.h < 3 THEN '1' WHEN a.h < 6 THEN '5' WHEN a.h < 9 THEN '3' ELSE '4' END
                WHEN a.s <= timestamp 'now' THEN '2'
                ELSE CASE WHEN a.h < 6 THEN '1' WHEN a.h < 9 THEN '9' ELSE '0' END END AS st
    FROM (
        SELECT t.*, least(:MAXD, CASE t.sg WHEN '0' THEN 1 + t.r % 3 WHEN '1' THEN 3 + t.r % 4 WHEN '2' THEN 30
                                            WHEN '3' THEN 365 ELSE 1 END) AS days
        FROM (
            SELECT g, g / :CARS AS k, g % :CARS AS car,
                   ((hashint4(g::int) % 100) + 100) % 100 AS h, ((hashint4(g::int + 7777777) % 100) + 100) % 100 AS r,
                   CASE WHEN ((hashint4(g::int + 3333333) % 100) + 100) % 100 < 72 THEN '0'
                        WHEN ((hashint4(g::int + 3333333) % 100) + 100) % 100 < 87 THEN '1'
                        WHEN ((hashint4(g::int + 3333333) % 100) + 100) % 100 < 92 THEN '2'
                        WHEN ((hashint4(g::int + 3333333) % 100) + 100) % 100 < 97 THEN '3' ELSE '4' END AS sg,
                   timestamp 'today' - interval '3600 days' + floor((g / :CARS) * :L) * interval '1 day'
                       + (8 + g % 12) * interval '1 hour' + (g % 6) * interval '10 minutes' AS s
            FROM generate_series(0, :N - 1) g
        ) t
    ) a
) b
JOIN Car c ON c.CarID = b.car + 1
JOIN CarCode m ON m.CarSubID = c.CarSubID
JOIN Customer u ON u.CustCd = 1 + (b.g::bigint * 7919) % :CUST;
SELECT setval(pg_get_serial_sequence('rentorder', 'orderid'), :N);
)";

// Payments: a completed contract one (seven in ten), two or three; a returned one none or one; a
// contract out one in most cases; a booking its deposit in three of ten; cancelled ones none. The
// first pays the rent (the deposit on a booking), the others fuel, excess time, cover or a fine;
// an insurance replacement's third is the claim loss. Each posts its cash-book line (CashCd).
const char* const kPayments = R"(
INSERT INTO OrderPayment (OrderPayID, CashCd, OrderID, LReqMonth, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt)
OVERRIDING SYSTEM VALUE
SELECT row_number() OVER (), row_number() OVER (), p.*
FROM (
    SELECT r.OrderID, CASE WHEN r.SgCheck IN ('2', '3') THEN left(r.S_Dt, 7) END,
           CASE WHEN k = 1 THEN r.S_Dt ELSE r.E_Dt END,
           CASE WHEN k = 1 THEN CASE WHEN r.OrderStatus = '0' THEN '0' ELSE '1' END
                WHEN k = 2 THEN (ARRAY['2', '10', '6', '8'])[1 + r.OrderID % 4]
                WHEN r.SgCheck = '1' THEN '13' ELSE '3' END,
           CASE WHEN k = 2 AND r.OrderID % 50 = 0 THEN 333 ELSE b.lo + r.OrderID % 3 END,
           CASE WHEN k = 1 THEN CASE WHEN r.OrderStatus = '0' THEN 50000 ELSE r.OrderToTalAmt END
                ELSE (1 + r.OrderID % 6) * 10000 END,
           CASE WHEN r.OrderID % 40 = 0 THEN '카드 승인 ' || r.OrderID END, r.AdminCd,
           CASE WHEN k = 1 THEN r.RegDt ELSE r.EditDt END
    FROM RentOrder r
    CROSS JOIN (SELECT min(BasicCd) AS lo FROM BasicCode WHERE BasicType = '03' AND BasicCd <> 333) b
    CROSS JOIN LATERAL generate_series(1, CASE r.OrderStatus
        WHEN '4' THEN CASE WHEN ((hashint4(r.OrderID + 99) % 100) + 100) % 100 < 70 THEN 1
                           WHEN ((hashint4(r.OrderID + 99) % 100) + 100) % 100 < 92 THEN 2 ELSE 3 END
        WHEN '3' THEN CASE WHEN r.OrderID % 5 < 2 THEN 0 ELSE 1 END
        WHEN '2' THEN CASE WHEN r.OrderID % 5 = 0 THEN 0 ELSE 1 END
        WHEN '0' THEN CASE WHEN r.OrderID % 10 < 3 THEN 1 ELSE 0 END
        ELSE 0 END) k
) p;
SELECT setval(pg_get_serial_sequence('orderpayment', 'orderpayid'), (SELECT max(OrderPayID) FROM OrderPayment));
INSERT INTO CashPayment (CashCd, CashDt, CashType, CashTypeCd, CashIAmt, TaxAmt, CashPayType, CashTargetNm, Remark,
                         OrderID, AgentCd, AdminCd, RegDt)
OVERRIDING SYSTEM VALUE
SELECT p.CashCd, p.PaidDt::date, '0',
       CASE WHEN p.PayType = '1' AND r.SgCheck = '1' THEN 217 ELSE 200 + p.PayType::int END,
       CASE WHEN p.PayType = '13' THEN -p.PaidAmt ELSE p.PaidAmt END, p.PaidAmt / 11, p.PaidType, r.OrderNm,
       r.OrderNo, p.OrderID, r.OrderAgentCd, p.AdminCd, p.RegDt
FROM OrderPayment p JOIN RentOrder r ON r.OrderID = p.OrderID;
)";

// The cash book's own entries (about a quarter of the contracts over the ten years: fuel, washing,
// repairs, salaries, rent; some other income), tax invoices of both directions with one line each,
// and the monthly transaction statements of the long-term contracts.
const char* const kBooks = R"(
INSERT INTO CashCodeMst (CashMstCd, CashType, CashMstNm) VALUES (2, '1', '차량유지비'), (3, '1', '일반관리비'), (4, '0', '기타수입');
INSERT INTO CashCodeSub (CashSubCd, CashMstCd, CashSubNm) VALUES
    (1000, 2, '주유비'), (1001, 2, '세차비'), (1002, 2, '정비비'), (1003, 2, '소모품비'),
    (1004, 3, '급여'), (1005, 3, '임차료'), (1006, 3, '통신비'), (1007, 4, '중고차매각'), (1008, 4, '잡이익');
SELECT setval(pg_get_serial_sequence('cashcodemst', 'cashmstcd'), 4);
SELECT setval(pg_get_serial_sequence('cashcodesub', 'cashsubcd'), 1008);
SELECT setval(pg_get_serial_sequence('cashpayment', 'cashcd'), (SELECT coalesce(max(CashCd), 0) + 1 FROM CashPayment));
INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, CashOAmt, TaxAmt, CashPayType, CashTargetNm, Remark,
                         AgentCd, AdminCd, RegDt, UpdateDt)
SELECT d, CASE WHEN i >= 1007 THEN '0' ELSE '1' END, i,
       CASE WHEN i >= 1007 THEN (g % 300 + 1) * 1000 END, CASE WHEN i < 1007 THEN (g % 200 + 1) * 1000 END,
       CASE WHEN g % 4 = 0 THEN (g % 200 + 1) * 91 END, CASE WHEN g % 7 = 0 THEN NULL ELSE b.lo + g % 3 END,
       (ARRAY['SK주유소', 'GS칼텍스', '손세차장', '현대블루핸즈', '문구점', '관리사무소'])[1 + g % 6],
       '내역 ' || (g % 20000), CASE WHEN g % 4 = 0 THEN NULL ELSE a.lo + g % 3 END, 1 + g % :STAFF,
       d + interval '18 hours', CASE WHEN g % 10 = 0 THEN d + interval '1 day' END
FROM generate_series(1, :N / 4) g
CROSS JOIN LATERAL (SELECT (current_date - 3600 + (g::bigint * 3650 / (:N / 4 + 1))::int) AS d,
                           (ARRAY[1000, 1000, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008])[1 + g % 11] AS i) x
CROSS JOIN (SELECT min(BasicCd) AS lo FROM BasicCode WHERE BasicType = '03' AND BasicCd <> 333) b
CROSS JOIN (SELECT min(AgentCd) AS lo FROM Agent) a;
INSERT INTO TaxMst (TaxCd, TMakeType, Tar_CorpNm, Tar_OwnRegNo, Tar_RePreNm, Tar_HTelNo, BookNo, IndexNo, TMakeDt,
                    TVatType, TPutType, TTaxType, PutAmt, PutVatAmt, PutTAmt, ETaxNo, E_Tax_Status, Remark, AgentCd,
                    AdminCd, RegDt, UpdateDt)
OVERRIDING SYSTEM VALUE
SELECT g, (g % 2)::text,
       (ARRAY['한빛', '미래', '대한', '서울', '우리', '새봄', '가온', '누리'])[1 + g % 8] || '상사 ' || (g % 5000),
       lpad((g % 999)::text, 3, '0') || '-81-' || lpad((g % 99999)::text, 5, '0'), '대표' || (g % 300),
       '010-' || lpad((g * 7 % 10000)::text, 4, '0') || '-' || lpad((g * 13 % 10000)::text, 4, '0'),
       to_char(d, 'YYYY') || '00' || to_char(d, 'MM'), lpad((g % 999999)::text, 6, '0'), to_char(d, 'YYYY-MM-DD'),
       (g % 2)::text, ((g / 2) % 2)::text, CASE WHEN g % 17 = 0 THEN '1' ELSE '0' END,
       (g % 900 + 1) * 1000, (g % 900 + 1) * 100, (g % 900 + 1) * 1100,
       CASE WHEN g % 20 = 0 THEN 'D' || lpad(g::text, 31, '0') END, CASE WHEN g % 20 = 0 THEN 'S' END,
       CASE WHEN g % 5 = 0 THEN '비고 ' || g END, CASE WHEN g % 4 = 0 THEN NULL ELSE a.lo + g % 3 END, 1 + g % :STAFF,
       d + interval '9 hours' + (g % 600) * interval '1 minute', CASE WHEN g % 10 = 0 THEN d + interval '1 day' END
FROM generate_series(1, :TAX) g
CROSS JOIN LATERAL (SELECT current_date - 3600 + (g::bigint * 3650 / (:TAX + 1))::int AS d) x
CROSS JOIN (SELECT min(AgentCd) AS lo FROM Agent) a;
SELECT setval(pg_get_serial_sequence('taxmst', 'taxcd'), :TAX);
INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TCnt, TDAmt, TPAmt, TVAmt, AdminCd)
SELECT TaxCd, 1, substr(TMakeDt, 6, 2) || substr(TMakeDt, 9, 2), '차량 대여료', 1, PutAmt, PutAmt, PutVatAmt, AdminCd
FROM TaxMst;
INSERT INTO EstimateMst (EstCd, EstDt, EstNo, Remark, CustCd, EstCnt, EstAmt, EstVat, EstToTalAmt, BankType, AgentCd,
                         AdminCd, RegDt)
OVERRIDING SYSTEM VALUE
SELECT n, E_Dt, 'E' || replace(E_Dt, '-', '') || lpad(n::text, 6, '0'), NULL, CustCd, 1,
       OrderToTalAmt * 10 / 11, OrderToTalAmt / 11, OrderToTalAmt, '1', OrderAgentCd, AdminCd, EditDt
FROM (SELECT row_number() OVER (ORDER BY OrderID) AS n, * FROM RentOrder WHERE SgCheck IN ('2', '3') AND OrderStatus = '4') r;
SELECT setval(pg_get_serial_sequence('estimatemst', 'estcd'), greatest(1, (SELECT max(EstCd) FROM EstimateMst)));
INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, CarNo, CarNm, EstSDT, EstEDT, OUnit, OEtcAmt, OAmt, OVat, OTAmt, OrderType)
SELECT e.EstCd, 1, r.OrderID, c.CarNo, m.CarSubNm, r.S_Dt, r.E_Dt, r.OrderMoney, 0, e.EstAmt, e.EstVat, e.EstToTalAmt, r.SgCheck
FROM (SELECT row_number() OVER (ORDER BY OrderID) AS n, * FROM RentOrder WHERE SgCheck IN ('2', '3') AND OrderStatus = '4') r
JOIN EstimateMst e ON e.EstCd = r.n
JOIN Car c ON c.CarID = r.CarID
JOIN CarCode m ON m.CarSubID = c.CarSubID;
)";

// The big tables are filled without their indexes (but those that back a key), and the indexes
// made again afterwards by their own definitions: the migrations' indexes, built at once rather
// than row by row.
const char* const kDropIndexes = R"(
CREATE TABLE bench_index_defs AS
SELECT i.indexname, i.indexdef FROM pg_indexes i
WHERE i.schemaname = 'public' AND i.tablename IN ('rentorder', 'customer', 'orderpayment', 'cashpayment', 'taxmst', 'admin')
  AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = format('%I.%I', i.schemaname, i.indexname)::regclass);
DO $$
DECLARE r record;
BEGIN
    FOR r IN SELECT indexname FROM bench_index_defs LOOP
        EXECUTE format('DROP INDEX public.%I', r.indexname);
    END LOOP;
END $$;
)";
// Counterpart of kDropIndexes. The definitions come from an ordinary table, not a temporary one,
// because each step runs on a connection of its own and a temporary table would be gone by now.
// For the same reason the two SET lines stand in this text: they hold only for the connection that
// builds the indexes. Dropping the table at the end leaves the shop with the template's tables
// alone.
const char* const kCreateIndexes = R"(
SET maintenance_work_mem = '512MB';
SET max_parallel_maintenance_workers = 4;
DO $$
DECLARE r record;
BEGIN
    FOR r IN SELECT indexdef FROM bench_index_defs LOOP
        EXECUTE r.indexdef;
    END LOOP;
END $$;
DROP TABLE bench_index_defs;
)";

// Plain text replacement: no token may be the beginning of another, and none may turn up in the
// SQL with another meaning. The match is case-sensitive, which leaves casts such as ::text and
// formats such as HH24:MI alone. A part without a given token passes through unchanged, so every
// part can take the same path.
QString withSize(const char* sql, const ShopSize& size) {
    // The ten years divided among one car's contracts. 1,000 cars and 100,000 contracts make 100
    // contracts per car, 3650 * 1000 / 100000 = 36.5 days apart. The fraction matters: the last
    // contract starts on day floor(99 * 36.5) = 3613, which is 13 days after today, while a gap
    // cut to 36 would end at day 3564 and leave no bookings. qMax keeps a size without contracts
    // from dividing by zero.
    const double gap = 3650.0 * size.cars / double(qMax<qint64>(1, size.contracts));
    // Starts fall on whole days: with a gap of 36.5 on days 0, 36, 73 and 109, so two neighbours
    // are at least floor(36.5) = 36 days apart. One day less, 35, leaves room for start times
    // between 08:00 and 19:50 and for the up to two hours added at the end. A 365-day contract is
    // cut to these 35 days. The result never goes below 1, so the spare day exists only from a gap
    // of two days up.
    const int maxDays = qMax(1, int(std::floor(gap)) - 1);
    // The SQL text is UTF-8 because of its Korean names. Numbers go in as plain digits without
    // grouping, since a comma would separate SQL arguments. The gap is written with six fixed
    // decimals, 36.500000, never with an exponent, so that multiplying it by a contract's turn
    // keeps the start day.
    return QString::fromUtf8(sql)
        .replace(QStringLiteral(":MAXD"), QString::number(maxDays))
        .replace(QStringLiteral(":STAFF"), QString::number(size.staff))
        .replace(QStringLiteral(":CARS"), QString::number(size.cars))
        .replace(QStringLiteral(":CUST"), QString::number(size.customerCount()))
        .replace(QStringLiteral(":TAX"), QString::number(size.taxCount()))
        .replace(QStringLiteral(":N"), QString::number(size.contracts))
        .replace(QStringLiteral(":L"), QString::number(gap, 'f', 6));
}

// The name is how a later run finds a kept shop again, so it must follow from the size alone. Only
// contracts, staff and cars enter it; sizes that differ in anything else would share one shop. It
// must stay in lower case: CREATE DATABASE gets it unquoted and folds it, while kept() compares it
// exactly.
QString nameOf(const ShopSize& size) {
    QString name = QStringLiteral("orv_bench_shop_%1").arg(size.contracts);
    // A default size for comparison: staff and cars appear in the name only when they differ from
    // it, so 500,000 contracts with default values are just orv_bench_shop_500000. Changing the
    // defaults changes which shop that short name stands for, and a shop kept from before would
    // still be found under it.
    const ShopSize plain;
    if (size.staff != plain.staff)
        name += QStringLiteral("_staff%1").arg(size.staff);
    if (size.cars != plain.cars)
        name += QStringLiteral("_cars%1").arg(size.cars);
    return name;
}

// First value of the first row, or an invalid QVariant when the connection, the statement or the
// row is missing; callers turn that into an empty string. The fixed connection name means that two
// calls must not overlap, since adding a connection under a name in use replaces the earlier one.
QVariant scalar(const QString& db, const QString& sql) {
    const QString conn = QStringLiteral("bench_shop_scalar");
    QVariant v;
    {
        QSqlDatabase c = ConnectTo(conn, db);
        QSqlQuery q(c);
        if (c.isOpen() && q.exec(sql) && q.next())
            v = q.value(0);
        c.close();
    }
    // The value has been copied out, and the block above has ended the query and the handle, so
    // nothing uses the connection when its name is removed.
    QSqlDatabase::removeDatabase(conn);
    return v;
}

// Asks for the completion mark, not for mere existence: a database that is absent, or whose
// generation broke off before the mark, gives no matching text and so false. Database comments are
// shared across the server, which is why the question can go to "postgres" without connecting to
// the shop, whose open sessions would otherwise stand in the way of a drop.
bool kept(const QString& db) {
    return scalar(QStringLiteral("postgres"),
                  QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = '%1'")
                      .arg(db))
               .toString()
        .startsWith(QLatin1String("orv bench shop complete"));
}

} // namespace

ShopSize BenchShopSize() {
    ShopSize size;
    bool ok = false;
    const qint64 n = qEnvironmentVariable("ORV_BENCH_CONTRACTS").toLongLong(&ok);
    // Text that is no whole number, such as "1e6", and zero or negative values leave the default
    // number of contracts in place without a message.
    if (ok && n > 0)
        size.contracts = n;
    return size;
}

// Returns the name of a filled shop, or an empty string as soon as a step reports failure.
// `report` may be null. It connects through gServer, so ReadBenchServer must have run before.
QString BenchShop(const ShopSize& size, QString* report) {
    const bool keep = !qEnvironmentVariableIsEmpty("ORV_BENCH_KEEP");
    // A run that keeps nothing generates a shop of its own name: a kept shop of the same size on
    // the same server is never dropped by it.
    const QString db = keep ? nameOf(size) : nameOf(size) + QStringLiteral("_once_%1").arg(QCoreApplication::applicationPid());
    const QString counts =
        QStringLiteral("%L1 contracts, %L2 customers, %L3 cars, %L4 staff").arg(size.contracts).arg(size.customerCount()).arg(size.cars).arg(size.staff);
    // Only a keeping run looks for an earlier shop. One without the mark is not reused; it is
    // dropped and built again below under the same name.
    if (keep && kept(db)) {
        if (report)
            *report = QStringLiteral("reused the kept shop %1 (%2)").arg(db, counts);
        return db;
    }
    const QString postgres = QStringLiteral("postgres");
    // Two calls, because neither DROP DATABASE nor CREATE DATABASE may run inside a transaction
    // block, which several statements sent as one query would form. The drop clears a half-filled
    // shop left under this name, FORCE ending sessions still connected to it, and IF EXISTS lets
    // the first run pass.
    if (!AdminSql(postgres, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db)) ||
        !AdminSql(postgres, QStringLiteral("CREATE DATABASE %1 TEMPLATE orv_tpl_shop").arg(db)))
        return QString();
    // Noted as soon as it exists, before the long filling. A kept shop never enters that list, so
    // the clean-up at the end of the program does not touch it.
    if (!keep)
        DropAtEnd(db);
    QStringList steps;
    // The order carries dependencies. kCustomers takes branch numbers from Agent, kContracts joins
    // Car, CarCode and Customer, and a missing partner there would drop contracts without an
    // error. kPayments reads the finished contracts and numbers its cash-book lines itself from 1;
    // kBooks then moves the sequence past the highest of them before adding its own. The index
    // parts enclose them all, so that the rows go in without index upkeep.
    for (const char* part : {kDropIndexes, kReference, kCustomers, kContracts, kPayments, kBooks, kCreateIndexes})
        steps << withSize(part, size);
    // One step per table, since VACUUM cannot run inside a transaction and so cannot share a text
    // with other statements. It comes after the indexes are back and gives the planner statistics
    // of the final rows, so that the first measured query does not depend on when autovacuum
    // passes by. A large table filled by a new part belongs in this list.
    for (const char* table : {"Admin", "Agent", "CarCode", "Car", "Customer", "RentOrder", "OrderPayment", "CashPayment",
                              "TaxMst", "TaxSub", "EstimateMst", "EstimateSub", "BasicCode", "Setup"})
        steps << QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table));
    QElapsedTimer t;
    // Each step opens a connection of its own, so neither SET values nor temporary tables reach
    // the next one. The first step that reports failure ends the generation, and the shop then
    // stays without its mark.
    for (const QString& sql : steps) {
        t.start();
        if (!AdminSql(db, sql))
            return QString();
        // The parts begin with a line break and span many lines; simplified() folds these into
        // single spaces, so that the first 40 characters make one readable progress line.
        std::fprintf(stderr, "  %-40s %6.1f s\n", qPrintable(sql.simplified().left(40)), t.elapsed() / 1000.0);
    }
    // Must stay the last change to the shop, because kept() takes its presence as proof that the
    // steps went through. The text has to begin as kept() expects, and the ISO date has to be its
    // last word, as BenchShopToday cuts it off there. One-off shops get the mark too, for the sake
    // of that date.
    if (!AdminSql(postgres, QStringLiteral("COMMENT ON DATABASE %1 IS 'orv bench shop complete %2'")
                                    .arg(db, QDate::currentDate().toString(Qt::ISODate))))
        return QString();
    // The counts are read back because the number of payments and cash-book lines follows from
    // hashes and states, not directly from the size. They scan whole tables, so they run only when
    // a report is wanted.
    if (report) {
        const QString made = scalar(db, QStringLiteral("SELECT format('%s payments, %s cash-book lines, %s tax invoices', "
                                                       "(SELECT count(*) FROM OrderPayment), (SELECT count(*) FROM CashPayment), "
                                                       "(SELECT count(*) FROM TaxMst))"))
                                 .toString();
        *report = QStringLiteral("generated %1 (%2, %3, %4)").arg(db, counts, made, keep ? QStringLiteral("kept") : QStringLiteral("dropped at the end"));
    }
    return db;
}

// Contracts, payments and bookings are placed around the day the shop was made. When a kept shop
// is measured days later, periods must be counted from that day, or the queries would cover a
// different share of the rows than in the first run.
QDate BenchShopToday(const QString& db) {
    // The day of generation is the last word of the mark the complete shop carries.
    const QString mark =
        scalar(QStringLiteral("postgres"),
               QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = '%1'").arg(db))
            .toString();
    // Section -1 is the text after the last space, so more words may be added before the date but
    // none after it.
    const QDate day = QDate::fromString(mark.section(QLatin1Char(' '), -1), Qt::ISODate);
    // Without a mark, or with a last word that is no ISO date, today stands in, which is the right
    // day for a shop made in this run.
    return day.isValid() ? day : QDate::currentDate();
}
