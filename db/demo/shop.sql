-- The demo shop: its settings, five branches, eight staff members and its code lists. Loaded by
-- the run command into a newly created shop database. The demo logins (passwords stored as
-- Argon2id hashes):
--   admin / demo-admin     administrator, every right
--   user  / demo-user      user: reads, enters, edits and prints, deletes nothing, no staff or settings
--   driver / demo-driver   kept for dispatch and return records only: cannot log in
--
-- The demo's one moment: the one the loader set (orvessa.demo_now, office time: a demo of a chosen
-- moment) or else this load's. Every row below and every function it calls takes it from getdate(),
-- none from the clock, and nothing happened after it: a row "of this morning" or "of this month"
-- takes the earlier of its own time and a moment before the demo's.
SELECT set_config('orvessa.demo_now', to_char(getdate(), 'YYYY-MM-DD HH24:MI:SS.US'), true);

INSERT INTO Setup (
    OwnRegNo, CompanyNm, RepreNm, Zipcode, Address1, Address2, Uptae, JongMok, TelNo, FaxNo, Homepage, UsePoint,
    BankNm1, Despoiter1, AccountNo1,
    StpType0, StpType1, StpType2, StpType3, StpType4, StpType5, StpType6, StpType8, StpType9, StpTypeCnt1,
    StpTypeToDay, StpTypeAmt1, StpTypeAmt2, StpTypeAmt3, StpTypeAmt4, AutoOrderNo, AutoOrderLen, LongPayType,
    UseTxt1, UseTxt2,
    EtcAddTxt0, EtcAddAmt0, EtcAddTxt1, EtcAddAmt1, EtcAddTxt2, EtcAddAmt2,
    RFTP_PASSIVE,
    SMS_Auto1, SMS_Auto2, SMS_Auto3, SMS_Auto4, SMS_Auto5, SMS_Auto6, SMS_Auto7, SMS_Auto8,
    SMS_Msg1, SMS_Msg2, SMS_Msg3, SMS_Msg4, SMS_Msg5, SMS_Msg6, SMS_Msg7, SMS_Msg8,
    RegDt)
VALUES (
    '214-86-12341', '오르베사렌트카', '김대표', '06236', '서울특별시 강남구 테헤란로 123', '오르베사빌딩 1층',
    '서비스', '자동차임대', '02-555-1234', '02-555-1235', 'www.orvessa-rent.example', 1,
    '국민은행', '오르베사렌트카', '123456-01-234567',
    '0', '0', '1', '0', '1', '1', '0', '0', '1', 0,
    '0', 20000, 20000, 30000, 50000, '1', 14, '0',
    '보험사명', '사고번호',
    '주차료', 0, '세차비', 10000, '유류비', 0,
    '1',
    '0', '0', '0', '0', '0', '0', '0', '0',
    '[보내는사람]입니다. [받는사람]님 회원가입이 완료되었습니다. 감사합니다. -[보내는사람]',
    '[받는사람]님 그 동안 [보내는사람]을 이용하여 주셔서 감사합니다. - [보내는사람]',
    '[받는사람] 고객님! [대여예정일],[차량명칭] 계약번호 :[계약번호]입니다.[보내는사람]',
    '[받는사람]고객님 [보내는사람]를 이용해 주셔서 감사합니다. 다음에 또 뵙겠습니다.[보내는사람]',
    '[받는사람] 고객님! [대여예정일]로 변경,[차량명칭] 계약번호 :[계약번호]입니다.[보내는사람]',
    '[받는사람] 고객님! [반납예정일]로 변경,[차량명칭] 계약번호 :[계약번호]입니다.[보내는사람]',
    '[받는사람] 고객님! [차량명칭]으로 변경, 계약번호:[계약번호]입니다.-[보내는사람]',
    '[받는사람] 고객님! [대여예정일]에 계약번호 :[계약번호]가 취소완료!-[보내는사람]',
    getdate());

INSERT INTO Agent (AgentNm, RePreNm, AgStatus, TelNo1, TelNo2, FaxNo1, ZipCode, Address1, Address2, RegDt) VALUES
    ('김포공항점', '이지점', '0', '02-2660-1234', '010-1234-5678', '02-2660-1235', '07505',
     '서울특별시 강서구 하늘길 112', '렌터카 하우스 3번', getdate()),
    ('부산역점', '최지점', '0', '051-440-1234', '010-2345-6789', '051-440-1235', '48729',
     '부산광역시 동구 중앙대로 206', '역광장 주차장 옆', getdate()),
    ('제주공항점', '고지점', '0', '064-742-1234', '010-4567-8901', '064-742-1235', '63115',
     '제주특별자치도 제주시 공항로 2', '렌터카 셔틀 승차장 5번', getdate()),
    ('인천공항점', '한지점', '0', '032-743-1234', '010-5678-9012', '032-743-1235', '22382',
     '인천광역시 중구 공항로 272', '제1여객터미널 렌터카 카운터', getdate());

INSERT INTO Agent (AgentNm, RePreNm, AgStatus, TelNo1, TelNo2, ZipCode, Address1, Address2, Remark, RegDt,
                   EditDt) VALUES
    ('대전역점', '윤지점', '1', '042-253-1234', '010-6789-0123', '34670', '대전광역시 동구 중앙로 215',
     '역 동광장', '임대 계약 만료로 영업 중단', getdate() - interval '400 days', getdate() - interval '30 days');

INSERT INTO Admin (AdminNm, LoginID, Passwd, Approve, UseType, Buseo, Jikwi, TelNo, HPhoneNo, AgentCd, LoginChk,
                   LoginCnt, RegDt) VALUES
    ('김관리', 'admin', '$argon2id$v=19$m=65536,t=2,p=1$0Ho2MLUtbLV3sSSxgIrvKw$UiSkVmBw0Axt2tMROIbI7dUWYVsDa7Ft0/zFAG4xu1U',
     '0', '0', '본사', '실장', '02-555-1234', '010-1111-2222', NULL, '1', 0, getdate()),
    ('이사용', 'user', '$argon2id$v=19$m=65536,t=2,p=1$+KCHjZKqu9AzKuQ24MHptg$/obhuuWTKxoWZEKuANOo2dSoDuJc/YyMawSUMJIhJFM',
     '1', '0', '영업', '대리', '02-2660-1234', '010-3333-4444',
     (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점'), '1', 0, getdate()),
    ('박배차', 'driver', '$argon2id$v=19$m=65536,t=2,p=1$oqSX6gBxhRgAcmb22zXoIQ$QbJmoZIOqYYtR4ILne0+A9DeaNy8j6PfYSXpOe4rhZ0',
     '2', '0', '배차', '사원', NULL, '010-5555-6666',
     (SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점'), '1', 0, getdate());

-- More of the office, so that the staff list shows its levels, branches and states. They share the
-- password of the user login.
INSERT INTO Admin (AdminNm, JuminNo, LoginID, Passwd, Approve, UseType, Buseo, Jikwi, TelNo, HPhoneNo, ZipCode,
                   Address1, Address2, MailAddr, Remark, AgentCd, LoginChk, LoginCnt, RegDt, EditDt)
SELECT v.AdminNm, v.JuminNo, v.LoginID, u.Passwd, v.Approve, v.UseType, v.Buseo, v.Jikwi, v.TelNo, v.HPhoneNo,
       v.ZipCode, v.Address1, v.Address2, v.MailAddr, v.Remark,
       (SELECT AgentCd FROM Agent WHERE AgentNm = v.AgentNm), '1', 0, getdate() - v.Age, v.Edited
FROM Admin u CROSS JOIN (VALUES
    ('정예린', '880315-2123451', 'yerin', '0', '0', '본사', '팀장', '02-555-1236', '010-2222-3333', '06236',
     '서울특별시 강남구 테헤란로 123', '오르베사빌딩 2층', 'yerin@orvessa-rent.example', '정산 담당',
     NULL, interval '700 days', NULL::timestamp),
    ('고민준', '920704-1234566', 'minjun', '1', '0', '영업', '주임', '064-742-1234', '010-3434-5656', '63122',
     '제주특별자치도 제주시 연동 312-1', '2층', 'minjun@orvessa-rent.example', NULL,
     '제주공항점', interval '200 days', getdate() - interval '3 days'),
    ('한서윤', '950221-2345671', 'seoyun', '1', '0', '영업', '사원', '032-743-1234', '010-7878-9090', NULL,
     NULL, NULL, NULL, '주말 근무', '인천공항점', interval '90 days', NULL::timestamp),
    ('최도현', '870930-1456782', 'dohyun', '2', '0', '배차', '기사', NULL, '010-1212-3434', NULL, NULL, NULL, NULL,
     '탁송 전담', '김포공항점', interval '150 days', NULL::timestamp),
    ('윤하은', '900512-2567898', 'haeun', '1', '1', '영업', '대리', '042-253-1234', '010-9090-1212', '34670',
     '대전광역시 동구 중앙로 215', NULL, NULL, '대전역점 영업 중단으로 퇴사', '대전역점', interval '800 days',
     getdate() - interval '30 days')
) AS v(AdminNm, JuminNo, LoginID, Approve, UseType, Buseo, Jikwi, TelNo, HPhoneNo, ZipCode, Address1, Address2,
       MailAddr, Remark, AgentNm, Age, Edited)
WHERE u.LoginID = 'user';

-- Rights: the administrator everything; the user no deletes and nothing on staff and settings;
-- the dispatch-only member nothing.
INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, IsPrint, IsEtcService)
SELECT a.AdminCd, m.ModuleCd, f, f, f, f, f, f, f
FROM Admin a CROSS JOIN AdminModule m CROSS JOIN LATERAL (SELECT '1'::char(1) AS f) one
WHERE a.LoginID = 'admin';

INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, IsPrint, IsEtcService)
SELECT a.AdminCd, m.ModuleCd, f, f, f, f, '0', f, f
FROM Admin a CROSS JOIN AdminModule m
     CROSS JOIN LATERAL (SELECT CASE WHEN m.ModuleCd IN ('G0000', 'H0000') THEN '0' ELSE '1' END::char(1) AS f) g
WHERE a.LoginID = 'user';

INSERT INTO AdminView (AdminCd, ModuleCd)
SELECT a.AdminCd, m.ModuleCd FROM Admin a CROSS JOIN AdminModule m WHERE a.LoginID = 'driver';

-- The others: the default rights of their level.
INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, IsPrint, IsEtcService)
SELECT a.AdminCd, m.ModuleCd, f, f, f, f, f, f, f
FROM Admin a CROSS JOIN AdminModule m
     CROSS JOIN LATERAL (SELECT CASE WHEN a.Approve = '0' THEN '1' ELSE '0' END::char(1) AS f) d
WHERE a.LoginID IN ('yerin', 'minjun', 'seoyun', 'dohyun', 'haeun');

-- The shop's code lists, one block per group. The points payment (333) comes with the database.
INSERT INTO BasicCode (BasicType, Value1, Value2, IsUse) VALUES
    ('01', '보험사', '보험대차 청구처', '1'),
    ('01', '정비공장', '사고·일반 정비 협력업체', '1'),
    ('01', '협력업체(헬퍼)', '고객 소개 협력업체', '1'),
    ('01', '법인거래처', '장기대여 법인', '1'),
    ('01', '탁송업체', NULL, '1'),
    ('02', '대여료', NULL, '1'),
    ('02', '수리비', NULL, '1'),
    ('02', '탁송료', NULL, '1'),
    ('02', '유류대', NULL, '1'),
    ('02', '세차비', NULL, '1'),
    ('03', '현금', NULL, '1'),
    ('03', '신용카드', NULL, '1'),
    ('03', '계좌이체', '국민은행 123456-01-234567', '1'),
    ('03', '보험사청구', '보험대차 요금', '1'),
    ('03', '법인후불', '월말 정산', '1'),
    ('03', '어음', '더 이상 받지 않음', '0'),
    ('05', '속도위반', NULL, '1'),
    ('05', '신호위반', NULL, '1'),
    ('05', '주정차위반', NULL, '1'),
    ('05', '버스전용차로위반', NULL, '1'),
    ('05', '통행료미납', '고속도로 미납 통행료', '1'),
    ('11', '경차', NULL, '1'),
    ('11', '소형', NULL, '1'),
    ('11', '중형', NULL, '1'),
    ('11', '대형', NULL, '1'),
    ('11', 'SUV', NULL, '1'),
    ('11', '승합', '11인승 이상', '1'),
    ('11', '수입차', NULL, '1'),
    ('12', '삼성화재', '1588-5114', '1'),
    ('12', '현대해상', '1588-5656', '1'),
    ('12', 'DB손해보험', '1588-0100', '1'),
    ('12', 'KB손해보험', '1544-0114', '1'),
    ('12', '메리츠화재', '1566-7711', '1'),
    ('12', '전국렌터카공제조합', '1661-7977', '1'),
    ('13', '현대캐피탈', NULL, '1'),
    ('13', 'KB캐피탈', NULL, '1'),
    ('13', '신한카드', NULL, '1'),
    ('13', '롯데캐피탈', NULL, '0'),
    ('15', '일반고객', NULL, '1'),
    ('15', '우수고객', '연 5회 이상', '1'),
    ('15', 'VIP고객', '연 10회 이상', '1'),
    ('15', '법인고객', NULL, '1'),
    ('15', '보험대차고객', '보험사 청구 고객', '1'),
    ('16', '본사 주차장', NULL, '1'),
    ('16', '김포공항점 주차장', NULL, '1'),
    ('16', '부산역점 주차장', NULL, '1'),
    ('16', '정비공장 입고', NULL, '1'),
    ('19', '서울특별시 차량등록사업소', NULL, '1'),
    ('19', '부산광역시 차량등록사업소', NULL, '1'),
    ('19', '경기도 차량등록사업소', NULL, '1'),
    ('20', '엔진오일', '5,000', '1'),
    ('20', '에어컨필터', '10,000', '1'),
    ('20', '와이퍼', '10,000', '1'),
    ('20', '브레이크패드', '30,000', '1'),
    ('20', '타이어', '40,000', '1'),
    ('20', '배터리', '60,000', '1'),
    ('20', '미션오일', '50,000', '0'),
    ('55', '고객납부', NULL, '1'),
    ('55', '회사납부 후 청구', NULL, '1'),
    ('55', '운전자 변경신청', '임차인 명의로 이전', '1'),
    ('55', '이의신청', NULL, '1');

-- The settings that name codes: new customers' levels and the partner kinds of the picker.
UPDATE Setup SET
    StpType7  = (SELECT BasicCd FROM BasicCode WHERE BasicType = '15' AND Value1 = '일반고객'),
    StpType11 = (SELECT BasicCd FROM BasicCode WHERE BasicType = '15' AND Value1 = '보험대차고객'),
    StpType12 = (SELECT BasicCd FROM BasicCode WHERE BasicType = '15' AND Value1 = '우수고객'),
    BasicCd0  = (SELECT BasicCd FROM BasicCode WHERE BasicType = '01' AND Value1 = '보험사'),
    BasicCd1  = (SELECT BasicCd FROM BasicCode WHERE BasicType = '01' AND Value1 = '정비공장'),
    BasicCd2  = (SELECT BasicCd FROM BasicCode WHERE BasicType = '01' AND Value1 = '협력업체(헬퍼)');

-- The maker's notice that the demo shop saw last (an older one, acknowledged): the current notice of
-- the demo central database opens once at the first login.
INSERT INTO PopUpNotice (NoticeDt, ViewCheck) VALUES ('2024-01-02', '1');

-- Schedule entries that the login reminds of: shared ones for everybody, a personal one for the
-- administrator, and entries that are not reminded (acknowledged, or later than today).
INSERT INTO DaysMonth (MonthDt, MonthTime, MonthType, SubJect, MContent, MResult, KnewType, AdminCd)
SELECT to_char(d.dt, 'YYYY-MM-DD'), d.tm, d.mtype, d.subject, d.content, NULL, d.knew,
       (SELECT AdminCd FROM Admin WHERE LoginID = d.author)
FROM (VALUES
    (getdate()::date, '09:00', '0', '아침 차량 점검 회의', '출고 예정 차량 세차와 유류 확인', '0', 'admin'),
    (getdate()::date, '14:30', '1', '보험사 미수금 확인', '지난달 보험대차 청구분 입금 여부 확인', '0', 'admin'),
    (getdate()::date - 1, '17:00', '0', '부산역점 정기 정산', '주간 매출 정산 자료 송부', '0', 'user'),
    (getdate()::date, '11:00', '1', '고객 재계약 상담', '장기 렌트 재계약 조건 안내', '0', 'user'),
    (getdate()::date, '10:00', '0', '사무실 소독', '오전 중 사무실 방역', '1', 'admin'),
    (getdate()::date + 3, '15:00', '0', '신차 입고', '쏘나타 2대 입고 예정', '0', 'admin')
) AS d(dt, tm, mtype, subject, content, knew, author);

-- Car models: domestic and imported over the classes, their tariffs for the default scheme "0"
-- (the bands it shows: 6, 10 and 12 hours, the four day bands, months and years), and two
-- accident-replacement models whose rent is what insurers are billed.
INSERT INTO CarCode (CarSubNm, CarType, KorType, CarAmtType, WeekRate0, WeekRate1, Remark, RegDt,
    RentAmtT6, RentAmtT10, RentAmtT12, RentAmtD1, RentAmtD2, RentAmtD3,
    RentAmtD4, RentAmtM1, RentAmtM3, RentAmtM6, RentAmtM9, RentAmtY1,
    RentAmtY2, RentAmtY3, InsuRentAmtT6, InsuRentAmtT10, InsuRentAmtT12, InsuRentAmtD1,
    InsuRentAmtD2, InsuRentAmtD3, InsuRentAmtD4, NavAmtT6, NavAmtT10, NavAmtT12,
    NavAmtD1, NavAmtD2, NavAmtD3, NavAmtD4, NavAmtM1, NavAmtM3,
    NavAmtM6, NavAmtM9, NavAmtY1, NavAmtY2, NavAmtY3, IN10AmtT6,
    IN10AmtT10, IN10AmtT12, IN10AmtD1, IN10AmtD2, IN10AmtD3, IN10AmtD4,
    IN10AmtM1, IN10AmtM3, IN10AmtM6, IN10AmtM9, IN10AmtY1, IN10AmtY2,
    IN10AmtY3, IN30AmtT6, IN30AmtT10, IN30AmtT12, IN30AmtD1, IN30AmtD2,
    IN30AmtD3, IN30AmtD4, IN30AmtM1, IN30AmtM3, IN30AmtM6, IN30AmtM9,
    IN30AmtY1, IN30AmtY2, IN30AmtY3) VALUES
('모닝', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '경차'), '0', '0', 10, 0, '경차 할인 대상', getdate(),
     27000, 36000, 40000, 45000, 40000, 38000, 36000, 900000, 2475000, 4500000, 6300000, 7650000,
     14400000, 20250000, 34000, 45000, 50000, 56000, 50000, 48000, 45000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 10000,
     10000, 10000, 10000, 10000, 10000, 10000, 100000, 275000, 500000, 700000, 850000, 1600000,
     2250000, 15000, 15000, 15000, 15000, 15000, 15000, 15000, 150000, 412500, 750000, 1050000,
     1275000, 2400000, 3375000),
('레이', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '경차'), '0', '0', 10, 0, NULL, getdate(),
     29000, 38000, 43000, 48000, 43000, 41000, 38000, 960000, 2640000, 4800000, 6720000, 8160000,
     15360000, 21600000, 36000, 48000, 54000, 60000, 54000, 51000, 48000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 10000,
     10000, 10000, 10000, 10000, 10000, 10000, 100000, 275000, 500000, 700000, 850000, 1600000,
     2250000, 15000, 15000, 15000, 15000, 15000, 15000, 15000, 150000, 412500, 750000, 1050000,
     1275000, 2400000, 3375000),
('아반떼', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '소형'), '0', '0', 10, 5, NULL, getdate(),
     36000, 48000, 54000, 60000, 54000, 51000, 48000, 1200000, 3300000, 6000000, 8400000, 10200000,
     19200000, 27000000, 45000, 60000, 68000, 75000, 68000, 64000, 60000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 12000,
     12000, 12000, 12000, 12000, 12000, 12000, 120000, 330000, 600000, 840000, 1020000, 1920000,
     2700000, 18000, 18000, 18000, 18000, 18000, 18000, 18000, 180000, 495000, 900000, 1260000,
     1530000, 2880000, 4050000),
('K3', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '소형'), '0', '0', 10, 5, NULL, getdate(),
     35000, 46000, 52000, 58000, 52000, 49000, 46000, 1160000, 3190000, 5800000, 8120000, 9860000,
     18560000, 26100000, 43000, 58000, 65000, 72000, 65000, 61000, 58000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 12000,
     12000, 12000, 12000, 12000, 12000, 12000, 120000, 330000, 600000, 840000, 1020000, 1920000,
     2700000, 18000, 18000, 18000, 18000, 18000, 18000, 18000, 180000, 495000, 900000, 1260000,
     1530000, 2880000, 4050000),
('쏘나타', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '중형'), '0', '0', 10, 5, 'LPG 모델 포함', getdate(),
     48000, 64000, 72000, 80000, 72000, 68000, 64000, 1600000, 4400000, 8000000, 11200000, 13600000,
     25600000, 36000000, 60000, 80000, 90000, 100000, 90000, 85000, 80000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 15000,
     15000, 15000, 15000, 15000, 15000, 15000, 150000, 412500, 750000, 1050000, 1275000, 2400000,
     3375000, 22000, 22000, 22000, 22000, 22000, 22000, 22000, 220000, 605000, 1100000, 1540000,
     1870000, 3520000, 4950000),
('K5', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '중형'), '0', '0', 10, 5, NULL, getdate(),
     47000, 62000, 70000, 78000, 70000, 66000, 62000, 1560000, 4290000, 7800000, 10920000, 13260000,
     24960000, 35100000, 59000, 78000, 88000, 98000, 88000, 83000, 78000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 15000,
     15000, 15000, 15000, 15000, 15000, 15000, 150000, 412500, 750000, 1050000, 1275000, 2400000,
     3375000, 22000, 22000, 22000, 22000, 22000, 22000, 22000, 220000, 605000, 1100000, 1540000,
     1870000, 3520000, 4950000),
('그랜저', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '대형'), '0', '0', 5, 0, NULL, getdate(),
     72000, 96000, 108000, 120000, 108000, 102000, 96000, 2400000, 6600000, 12000000, 16800000, 20400000,
     38400000, 54000000, 90000, 120000, 135000, 150000, 135000, 128000, 120000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 20000,
     20000, 20000, 20000, 20000, 20000, 20000, 200000, 550000, 1000000, 1400000, 1700000, 3200000,
     4500000, 30000, 30000, 30000, 30000, 30000, 30000, 30000, 300000, 825000, 1500000, 2100000,
     2550000, 4800000, 6750000),
('K8', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '대형'), '0', '0', 5, 0, NULL, getdate(),
     69000, 92000, 104000, 115000, 104000, 98000, 92000, 2300000, 6325000, 11500000, 16100000, 19550000,
     36800000, 51750000, 86000, 115000, 130000, 144000, 130000, 122000, 115000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 20000,
     20000, 20000, 20000, 20000, 20000, 20000, 200000, 550000, 1000000, 1400000, 1700000, 3200000,
     4500000, 30000, 30000, 30000, 30000, 30000, 30000, 30000, 300000, 825000, 1500000, 2100000,
     2550000, 4800000, 6750000),
('투싼', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = 'SUV'), '0', '0', 5, 0, NULL, getdate(),
     57000, 76000, 86000, 95000, 86000, 81000, 76000, 1900000, 5225000, 9500000, 13300000, 16150000,
     30400000, 42750000, 71000, 95000, 107000, 119000, 107000, 101000, 95000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 18000,
     18000, 18000, 18000, 18000, 18000, 18000, 180000, 495000, 900000, 1260000, 1530000, 2880000,
     4050000, 26000, 26000, 26000, 26000, 26000, 26000, 26000, 260000, 715000, 1300000, 1820000,
     2210000, 4160000, 5850000),
('쏘렌토', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = 'SUV'), '0', '0', 5, 0, '7인승', getdate(),
     75000, 100000, 112000, 125000, 112000, 106000, 100000, 2500000, 6875000, 12500000, 17500000, 21250000,
     40000000, 56250000, 94000, 125000, 140000, 156000, 140000, 133000, 125000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 20000,
     20000, 20000, 20000, 20000, 20000, 20000, 200000, 550000, 1000000, 1400000, 1700000, 3200000,
     4500000, 30000, 30000, 30000, 30000, 30000, 30000, 30000, 300000, 825000, 1500000, 2100000,
     2550000, 4800000, 6750000),
('스타리아', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '승합'), '0', '0', 0, 0, '11인승, 2종 보통면허 불가', getdate(),
     90000, 120000, 135000, 150000, 135000, 128000, 120000, 3000000, 8250000, 15000000, 21000000, 25500000,
     48000000, 67500000, 113000, 150000, 169000, 188000, 169000, 160000, 150000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 25000,
     25000, 25000, 25000, 25000, 25000, 25000, 250000, 687500, 1250000, 1750000, 2125000, 4000000,
     5625000, 35000, 35000, 35000, 35000, 35000, 35000, 35000, 350000, 962500, 1750000, 2450000,
     2975000, 5600000, 7875000),
('BMW 520i', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '수입차'), '1', '0', 0, 0, '보험 연령 만 26세 이상', getdate(),
     132000, 176000, 198000, 220000, 198000, 187000, 176000, 4400000, 12100000, 22000000, 30800000, 37400000,
     70400000, 99000000, 165000, 220000, 248000, 275000, 248000, 234000, 220000, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40000,
     40000, 40000, 40000, 40000, 40000, 40000, 400000, 1100000, 2000000, 2800000, 3400000, 6400000,
     9000000, 60000, 60000, 60000, 60000, 60000, 60000, 60000, 600000, 1650000, 3000000, 4200000,
     5100000, 9600000, 13500000),
('벤츠 E250', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '수입차'), '1', '0', 0, 0, NULL, getdate(),
     144000, 192000, 216000, 240000, 216000, 204000, 192000, 4800000, 13200000, 24000000, 33600000, 40800000,
     76800000, 108000000, 180000, 240000, 270000, 300000, 270000, 255000, 240000, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40000,
     40000, 40000, 40000, 40000, 40000, 40000, 400000, 1100000, 2000000, 2800000, 3400000, 6400000,
     9000000, 60000, 60000, 60000, 60000, 60000, 60000, 60000, 600000, 1650000, 3000000, 4200000,
     5100000, 9600000, 13500000),
('쏘나타 (사고대차)', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '중형'), '0', '1', NULL, NULL, '보험사 청구용 요금', getdate(),
     48000, 64000, 72000, 80000, 72000, 68000, 64000, 1600000, 4400000, 8000000, 11200000, 13600000,
     25600000, 36000000, 60000, 80000, 90000, 100000, 90000, 85000, 80000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 15000,
     15000, 15000, 15000, 15000, 15000, 15000, 150000, 412500, 750000, 1050000, 1275000, 2400000,
     3375000, 22000, 22000, 22000, 22000, 22000, 22000, 22000, 220000, 605000, 1100000, 1540000,
     1870000, 3520000, 4950000),
('그랜저 (사고대차)', (SELECT BasicCd FROM BasicCode WHERE BasicType = '11' AND Value1 = '대형'), '0', '1', NULL, NULL, '보험사 청구용 요금', getdate(),
     72000, 96000, 108000, 120000, 108000, 102000, 96000, 2400000, 6600000, 12000000, 16800000, 20400000,
     38400000, 54000000, 90000, 120000, 135000, 150000, 135000, 128000, 120000, 5000, 5000, 5000,
     5000, 5000, 5000, 5000, 50000, 137500, 250000, 350000, 425000, 800000, 1125000, 20000,
     20000, 20000, 20000, 20000, 20000, 20000, 200000, 550000, 1000000, 1400000, 1700000, 3200000,
     4500000, 30000, 30000, 30000, 30000, 30000, 30000, 30000, 300000, 825000, 1500000, 2100000,
     2550000, 4800000, 6750000);

-- Cars of the fleet: the demo models at the head office and the two branches, with insurance,
-- purchase (some on instalment), registration costs and their garages, and the ten periodic
-- inspections that the record dialog files for a new car from its first registration: a first
-- period of two years for fewer than seven seats, one year otherwise, then yearly.
INSERT INTO Car (CarNo, CarStatus, CarSubID, CarLongNo, AgentCd, LimitNo, ChangeType, FuelType, CarYear, Mile,
    RemainFuel, CarColor, CarAdmin,
    CarEtc0, CarEtc1, CarEtc2, CarEtc3, CarEtc4, CarEtc5, CarEtc6, CarEtc7, CarEtc8, CarEtc9, CarEtc10,
    CarEtc11, CarEtc12, CarEtc13, CarEtc14,
    InuType1, InuType2, InuType3, InuType4, InuType5, InuAmt1, InuAmt2, InuAmt3, InuAmt4, InuAmt5, InSuAmt,
    CarEtc, InSuCorp, InSuSDt, InSuEDt, CarInuAge, BuyDt, ReleaseDt, BuyType, BuyAmt,
    HarBuCorp, HarSDt, HarEDt, HarBuMonth, BuyPayDay, BuyPayAmt, HarBuDeAmt, HarBuRate,
    CarRegDt, CarRegCd, BuyDeAmt, TaxReg, TaxChe, TaxGong, CarLocation,
    CarDriverCd, CarMoveCnt, Remark, CarInsuCnt, CarInsuPayDt, AdminCd, RegDt) VALUES
    ('12하3456', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '모닝'), 'KMH3132ED95983334', NULL,
     5, 0, 0, '2022', 48210, 70, '흰색', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
     '1', '1', '0', '1', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 660000, 330000, 990000, 165000, 1320000, 3465000,
     '네비게이션,후방카메라,스마트키,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '삼성화재'), '2024-03-02', '2025-03-01', 21, '2022-02-20', '2022-02-20', '0', 13200000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2022-03-02', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 13200000, 264000, 660000, 132000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), 5, NULL, 4, 2, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('12하3457', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '모닝'), 'KMH3132ED95983334', NULL,
     5, 0, 0, '2022', 52100, 55, '은색', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
     '1', '1', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 660000, 330000, 990000, 165000, 1320000, 3465000,
     '네비게이션,후방카메라,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '삼성화재'), '2024-03-02', '2025-03-01', 21, '2022-02-20', '2022-02-20', '0', 13200000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2022-03-02', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 13200000, 264000, 660000, 132000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), 5, NULL, 4, 2, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('34허1201', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '레이'), 'KMH3334ED97883132', (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점'),
     5, 0, 0, '2023', 21400, 80, '하늘색', (SELECT AdminCd FROM Admin WHERE LoginID = 'user'),
     '1', '1', '1', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 790000, 395000, 1185000, 197500, 1580000, 4147500,
     '네비게이션,후방카메라,하이패스,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '현대해상'), '2024-06-10', '2025-06-09', 21, '2023-06-01', '2023-06-01', '1', 15800000,
     (SELECT BasicCd FROM BasicCode WHERE BasicType = '13' AND Value1 = '현대캐피탈'), '2023-06-10', '2026-06-09', 4, 25, 512000, 14000000, '5.9',
     '2023-06-10', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 15800000, 316000, 790000, 158000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '김포공항점 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'user'), 5, NULL, 4, 10, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('45하7781', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '아반떼'), 'KMH3435ED95983737', NULL,
     5, 0, 0, '2023', 33870, 60, '흰색', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
     '1', '1', '1', '1', '0', '0', '0', '1', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1125000, 562500, 1687500, 281250, 2250000, 5906250,
     '네비게이션,후방카메라,하이패스,스마트키,열선시트,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = 'DB손해보험'), '2024-04-15', '2025-04-14', 26, '2023-04-01', '2023-04-01', '1', 22500000,
     (SELECT BasicCd FROM BasicCode WHERE BasicType = '13' AND Value1 = 'KB캐피탈'), '2023-04-15', '2027-04-14', 6, 10, 498000, 19000000, '6.2',
     '2023-04-15', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 22500000, 450000, 1125000, 225000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), 5, NULL, 4, 15, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('45하7782', '2', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '아반떼'), 'KMH3435ED95983737', (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점'),
     5, 0, 0, '2023', 41250, 35, '회색', (SELECT AdminCd FROM Admin WHERE LoginID = 'user'),
     '1', '1', '1', '1', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1125000, 562500, 1687500, 281250, 2250000, 5906250,
     '네비게이션,후방카메라,하이패스,스마트키,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = 'DB손해보험'), '2024-04-15', '2025-04-14', 26, '2023-04-01', '2023-04-01', '0', 22500000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2023-04-15', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 22500000, 450000, 1125000, 225000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '정비공장 입고'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'user'), 5, '앞범퍼 교체 중', 4, 15, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('51호2290', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = 'K3'), 'KMH3531ED98B83232', (SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점'),
     5, 0, 0, '2022', 58900, 45, '검정', (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'),
     '1', '1', '0', '1', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1090000, 545000, 1635000, 272500, 2180000, 5722500,
     '네비게이션,후방카메라,스마트키,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = 'KB손해보험'), '2024-01-20', '2025-01-19', 26, '2022-01-10', '2022-01-10', '0', 21800000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2022-01-20', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '부산광역시 차량등록사업소'), 21800000, 436000, 1090000, 218000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '부산역점 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'), 5, NULL, 4, 20, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('23하5501', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '쏘나타'), 'KMH3233ED95983535', NULL,
     5, 0, 0, '2024', 12030, 90, '흰색', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
     '1', '1', '1', '1', '0', '0', '0', '1', '0', '0', '1', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1575000, 787500, 2362500, 393750, 3150000, 8268750,
     '네비게이션,후방카메라,하이패스,스마트키,열선시트,후방감지기,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '삼성화재'), '2024-09-01', '2025-08-31', 26, '2024-08-20', '2024-08-20', '1', 31500000,
     (SELECT BasicCd FROM BasicCode WHERE BasicType = '13' AND Value1 = '현대캐피탈'), '2024-09-01', '2027-08-31', 4, 15, 690000, 27000000, '5.5',
     '2024-09-01', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 31500000, 630000, 1575000, 315000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), 5, NULL, 4, 1, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('23하5502', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '쏘나타'), 'KMH3233ED95983535', (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점'),
     5, 0, 2, '2023', 67420, 50, '은색', (SELECT AdminCd FROM Admin WHERE LoginID = 'user'),
     '1', '1', '1', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1490000, 745000, 2235000, 372500, 2980000, 7822500,
     '네비게이션,후방카메라,하이패스,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '현대해상'), '2024-05-05', '2025-05-04', 26, '2023-05-01', '2023-05-01', '0', 29800000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2023-05-05', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '경기도 차량등록사업소'), 29800000, 596000, 1490000, 298000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '김포공항점 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'user'), 5, 'LPG 모델', 4, 5, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('23하5503', '0', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '쏘나타'), 'KMH3233ED95983535', (SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점'),
     5, 0, 0, '2021', 98120, 20, '검정', (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'),
     '1', '1', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1400000, 700000, 2100000, 350000, 2800000, 7350000,
     '네비게이션,후방카메라,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '메리츠화재'), '2024-02-11', '2025-02-10', 26, '2021-02-01', '2021-02-01', '0', 28000000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2021-02-11', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '부산광역시 차량등록사업소'), 28000000, 560000, 1400000, 280000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '부산역점 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'), 5, '매각 예정', 4, 11, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('67허3310', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = 'K5'), 'KMH3637ED97883333', NULL,
     5, 0, 0, '2024', 8840, 85, '흰색', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
     '1', '1', '1', '1', '0', '1', '0', '1', '0', '0', '1', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1620000, 810000, 2430000, 405000, 3240000, 8505000,
     '네비게이션,후방카메라,하이패스,스마트키,AV시스템,열선시트,후방감지기,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = 'KB손해보험'), '2024-10-07', '2025-10-06', 26, '2024-10-01', '2024-10-01', '1', 32400000,
     (SELECT BasicCd FROM BasicCode WHERE BasicType = '13' AND Value1 = '신한카드'), '2024-10-07', '2027-10-06', 4, 5, 705000, 28000000, '5.8',
     '2024-10-07', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 32400000, 648000, 1620000, 324000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), 5, NULL, 4, 7, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('67허3311', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = 'K5'), 'KMH3637ED97883333', (SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점'),
     5, 0, 6, '2023', 45600, 65, '청색', (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'),
     '1', '1', '1', '1', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1695000, 847500, 2542500, 423750, 3390000, 8898750,
     '네비게이션,후방카메라,하이패스,스마트키,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = 'KB손해보험'), '2024-07-18', '2025-07-17', 26, '2023-07-10', '2023-07-10', '0', 33900000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2023-07-18', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '부산광역시 차량등록사업소'), 33900000, 678000, 1695000, 339000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '부산역점 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'), 5, '하이브리드', 4, 18, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('78하9001', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '그랜저'), 'KMH3738ED95983930', NULL,
     5, 0, 0, '2024', 15700, 75, '검정', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
     '1', '1', '1', '1', '1', '0', '0', '1', '1', '0', '1', '1', '0', '0', '0',
     '1', '1', '1', '1', '1', 2260000, 1130000, 3390000, 565000, 4520000, 11865000,
     '네비게이션,후방카메라,하이패스,스마트키,썬루프,열선시트,전동시트,후방감지기,전방감지기,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '삼성화재'), '2024-05-20', '2025-05-19', 30, '2024-05-10', '2024-05-10', '1', 45200000,
     (SELECT BasicCd FROM BasicCode WHERE BasicType = '13' AND Value1 = '현대캐피탈'), '2024-05-20', '2028-05-19', 6, 20, 870000, 38000000, '5.2',
     '2024-05-20', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 45200000, 904000, 2260000, 452000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), 5, NULL, 4, 20, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('78하9002', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '그랜저'), 'KMH3738ED95983930', (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점'),
     5, 0, 0, '2023', 39800, 60, '흰색', (SELECT AdminCd FROM Admin WHERE LoginID = 'user'),
     '1', '1', '1', '1', '0', '0', '0', '1', '1', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 2190000, 1095000, 3285000, 547500, 4380000, 11497500,
     '네비게이션,후방카메라,하이패스,스마트키,열선시트,전동시트,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '현대해상'), '2024-08-08', '2025-08-07', 30, '2023-08-01', '2023-08-01', '0', 43800000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2023-08-08', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '경기도 차량등록사업소'), 43800000, 876000, 2190000, 438000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '김포공항점 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'user'), 5, NULL, 4, 8, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('89호1234', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = 'K8'), 'KMH3839ED98B83132', NULL,
     5, 0, 0, '2024', 9100, 80, '회색', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
     '1', '1', '1', '1', '1', '0', '0', '1', '1', '0', '1', '1', '0', '1', '0',
     '1', '1', '1', '1', '1', 2345000, 1172500, 3517500, 586250, 4690000, 12311250,
     '네비게이션,후방카메라,하이패스,스마트키,썬루프,열선시트,전동시트,후방감지기,전방감지기,차선이탈,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = 'DB손해보험'), '2024-11-11', '2025-11-10', 30, '2024-11-01', '2024-11-01', '0', 46900000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2024-11-11', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 46900000, 938000, 2345000, 469000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), 5, NULL, 4, 11, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('90하4411', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '투싼'), 'KMH3930ED95983434', (SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점'),
     5, 0, 1, '2023', 51230, 55, '은색', (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'),
     '1', '1', '1', '1', '0', '0', '0', '1', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1725000, 862500, 2587500, 431250, 3450000, 9056250,
     '네비게이션,후방카메라,하이패스,스마트키,열선시트,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '메리츠화재'), '2024-03-25', '2025-03-24', 26, '2023-03-15', '2023-03-15', '1', 34500000,
     (SELECT BasicCd FROM BasicCode WHERE BasicType = '13' AND Value1 = 'KB캐피탈'), '2023-03-25', '2026-03-24', 4, 25, 760000, 30000000, '6.0',
     '2023-03-25', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '부산광역시 차량등록사업소'), 34500000, 690000, 1725000, 345000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '부산역점 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'), 5, NULL, 4, 25, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('90하4412', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '쏘렌토'), 'KMH3930ED95983434', NULL,
     7, 0, 1, '2024', 22450, 70, '검정', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
     '1', '1', '1', '1', '0', '0', '0', '1', '1', '0', '1', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 2105000, 1052500, 3157500, 526250, 4210000, 11051250,
     '네비게이션,후방카메라,하이패스,스마트키,열선시트,전동시트,후방감지기,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '삼성화재'), '2024-06-30', '2025-06-29', 26, '2024-06-20', '2024-06-20', '0', 42100000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2024-06-30', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 42100000, 842000, 2105000, 421000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), 5, '7인승', 4, 30, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('70허8800', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '스타리아'), 'KMH3730ED97883838', (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점'),
     11, 0, 1, '2023', 61020, 40, '흰색', (SELECT AdminCd FROM Admin WHERE LoginID = 'user'),
     '1', '1', '1', '0', '0', '0', '0', '0', '0', '0', '1', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1975000, 987500, 2962500, 493750, 3950000, 10368750,
     '네비게이션,후방카메라,하이패스,후방감지기,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '전국렌터카공제조합'), '2024-09-15', '2025-09-14', 26, '2023-09-05', '2023-09-05', '1', 39500000,
     (SELECT BasicCd FROM BasicCode WHERE BasicType = '13' AND Value1 = '신한카드'), '2023-09-15', '2028-09-14', 8, 10, 690000, 35000000, '6.5',
     '2023-09-15', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '경기도 차량등록사업소'), 39500000, 790000, 1975000, 395000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '김포공항점 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'user'), 5, '11인승', 4, 15, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('15호5200', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = 'BMW 520i'), 'KMH3135ED98B83532', NULL,
     5, 0, 0, '2023', 27300, 65, '검정', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
     '1', '1', '1', '1', '1', '1', '0', '1', '1', '1', '1', '1', '0', '1', '0',
     '1', '1', '1', '1', '1', 3600000, 1800000, 5400000, 900000, 7200000, 18900000,
     '네비게이션,후방카메라,하이패스,스마트키,썬루프,AV시스템,열선시트,전동시트,G P S,후방감지기,전방감지기,차선이탈,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '현대해상'), '2024-02-28', '2025-02-27', 26, '2023-02-20', '2023-02-20', '1', 72000000,
     (SELECT BasicCd FROM BasicCode WHERE BasicType = '13' AND Value1 = '현대캐피탈'), '2023-03-01', '2027-02-28', 6, 28, 1350000, 60000000, '4.9',
     '2023-03-01', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 72000000, 1440000, 3600000, 720000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), 5, '수입차 전담 정비', 4, 28, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('15호5201', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '벤츠 E250'), 'KMH3135ED98B83532', NULL,
     5, 0, 0, '2024', 11800, 85, '흰색', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
     '1', '1', '1', '1', '1', '1', '0', '1', '1', '1', '1', '1', '0', '1', '1',
     '1', '1', '1', '1', '1', 3925000, 1962500, 5887500, 981250, 7850000, 20606250,
     '네비게이션,후방카메라,하이패스,스마트키,썬루프,AV시스템,열선시트,전동시트,G P S,후방감지기,전방감지기,차선이탈,E C M,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '삼성화재'), '2024-07-01', '2025-06-30', 26, '2024-06-25', '2024-06-25', '0', 78500000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2024-07-01', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'), 78500000, 1570000, 3925000, 785000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), 5, NULL, 4, 1, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('33하7070', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '쏘나타 (사고대차)'), 'KMH3333ED95983730', (SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점'),
     5, 0, 2, '2022', 88400, 50, '흰색', (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'),
     '1', '1', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
     '1', '1', '1', '1', '1', 1375000, 687500, 2062500, 343750, 2750000, 7218750,
     '네비게이션,후방카메라,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = 'KB손해보험'), '2024-04-01', '2025-03-31', 21, '2022-03-20', '2022-03-20', '0', 27500000,
     NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,
     '2022-04-01', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '부산광역시 차량등록사업소'), 27500000, 550000, 1375000, 275000, (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '부산역점 주차장'),
     (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'), 5, '보험대차 전용', 4, 1, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate());

INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, Remark, RpAmt, AdminCd, RegDt)
SELECT c.CarID, '0', 0, 1, p.cycle, to_char(p.s, 'YYYY-MM-DD'),
       to_char(p.s + make_interval(years => p.cycle) - interval '1 day', 'YYYY-MM-DD'), NULL, 0, c.AdminCd, getdate()
FROM Car c
CROSS JOIN LATERAL (
    SELECT CASE WHEN c.LimitNo < 7 AND k = 1 THEN 2 ELSE 1 END AS cycle,
           (c.CarRegDt::date + make_interval(years => CASE WHEN c.LimitNo < 7 AND k > 1 THEN k ELSE k - 1 END))::date AS s
    FROM generate_series(1, 10) AS k
) p
WHERE c.CarRegDt IS NOT NULL;

-- Discount rates, one-way fees and partners: the levels' rates, a period discount over next month
-- (and a released one from last year), one-way fees between the airport and station branches, three
-- insurers with their rates for insurance-replacement rentals and two garages.
INSERT INTO RentCharge_CustLevel (CustLevel, LevelRate, AdminCd, RegDt)
SELECT b.BasicCd, l.rate, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()
FROM (VALUES ('일반고객', 3), ('우수고객', 5), ('VIP고객', 10)) AS l(name, rate)
JOIN BasicCode b ON b.BasicType = '15' AND b.Value1 = l.name;

INSERT INTO RentCharge_Discount (RDStatus, DisSDt, DisEDt, DiscountRate, Remark, AdminCd, RegDt)
SELECT p.status, to_char(p.first, 'YYYY-MM-DD'), to_char(p.last, 'YYYY-MM-DD'), p.rate, p.remark,
       (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()
FROM (VALUES
    ('0', date_trunc('month', getdate()) + interval '1 month',
          date_trunc('month', getdate()) + interval '2 months' - interval '1 day', 7, '다음달 비수기 할인'),
    ('1', date_trunc('year', getdate()) - interval '5 months',
          date_trunc('year', getdate()) - interval '4 months' - interval '1 day', 5, '작년 여름 성수기 이벤트')
) AS p(status, first, last, rate, remark);

INSERT INTO RentCharge_Oneway (SAgentCd, EAgentCd, OnewayAmt, ApplyDt)
SELECT (SELECT AgentCd FROM Agent WHERE AgentNm = f.dep), (SELECT AgentCd FROM Agent WHERE AgentNm = f.arr), f.amt, getdate()
FROM (VALUES ('김포공항점', '인천공항점', 30000), ('김포공항점', '부산역점', 150000),
             ('인천공항점', '부산역점', 170000)) AS f(dep, arr, amt);

INSERT INTO Company (CorpNm, CorpStatus, CorpType, OwnRegNo, RepreNm, UpTae, JongMok, TelNo1, staffNm, staffTelNo,
                     Address1, PayDay, Remark, AdminCd, RegDt)
SELECT c.name, '1', (SELECT BasicCd FROM BasicCode WHERE BasicType = '01' AND Value1 = c.kind), c.regno, c.repre,
       c.uptae, c.jongmok, c.tel, c.staff, c.stafftel, c.addr, c.payday, c.remark,
       (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()
FROM (VALUES
    ('삼성화재해상보험', '보험사', '202-81-12343', '이대표', '금융', '손해보험', '1588-5114', '김보상', '02-758-1234',
     '서울특별시 서초구 서초대로74길 14', '월말', '보험대차 청구 담당 : 대물보상팀'),
    ('현대해상화재보험', '보험사', '101-81-23455', '조대표', '금융', '손해보험', '1588-5656', '박보상', '02-3701-1234',
     '서울특별시 종로구 세종대로 163', '익월 10일', NULL),
    ('DB손해보험', '보험사', '120-81-34569', '김대표', '금융', '손해보험', '1588-0100', '최보상', '02-3011-1234',
     '서울특별시 강남구 테헤란로 432', '익월 15일', NULL),
    ('강서모터스 정비공장', '정비공장', '109-86-45671', '정정비', '서비스', '자동차정비', '02-2662-1234', '정반장', '010-2662-1234',
     '서울특별시 강서구 공항대로 200', '월말', '사고차량 입고 협력'),
    ('부산 제일카센터', '정비공장', '605-86-56787', '배정비', '서비스', '자동차정비', '051-441-1234', '배반장', '010-4411-1234',
     '부산광역시 동구 중앙대로 180', '월말', NULL)
) AS c(name, kind, regno, repre, uptae, jongmok, tel, staff, stafftel, addr, payday, remark);

-- Partners that the picker offers beyond insurers and garages: an assisting partner with its
-- mobile number, and the dealer the fleet's cars are bought from, with its contact person.
INSERT INTO Company (CorpNm, CorpStatus, CorpType, OwnRegNo, RepreNm, UpTae, JongMok, TelNo1, TelNo2, HPhoneNo, FaxNo,
                     staffNm, staffLevel, staffPart, staffTelNo, EMail, ZipCode, Address1, Address2, AdminCd, RegDt)
SELECT c.name, '1', (SELECT BasicCd FROM BasicCode WHERE BasicType = '01' AND Value1 = c.kind), c.regno, c.repre,
       c.uptae, c.jongmok, c.tel, c.tel2, c.mobile, c.fax, c.staff, c.lvl, c.part, c.stafftel, c.mail, c.zip, c.addr1,
       c.addr2, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()
FROM (VALUES
    ('한마음 사고대차 헬퍼', '협력업체(헬퍼)', '214-12-67898', '오한결', '서비스', '사고처리 대행', NULL, NULL,
     '010-3345-7788', NULL, '오한결', '대표', NULL, '010-3345-7788', 'helper@hanmaum.example', '07590',
     '서울특별시 강서구 양천로 550', '2층'),
    ('현대자동차 강남대리점', '법인거래처', '211-85-11220', '문대리', '도소매', '자동차 판매', '02-3443-1200',
     '02-3443-1201', '010-5500-1200', '02-3443-1299', '한지원', '과장', '법인영업팀', '02-3443-1210',
     'gangnam@dealer.example', '06164', '서울특별시 강남구 영동대로 511', '트레이드타워 1층')
) AS c(name, kind, regno, repre, uptae, jongmok, tel, tel2, mobile, fax, staff, lvl, part, stafftel, mail, zip, addr1,
       addr2);

-- The insurers' discount rates: two in use, the third without a row.
INSERT INTO Insu_AMT (InCorp, IsUse, Amt_T6, Amt_T12, Amt1, Amt2, Amt3, Amt4, Amt5, Amt6, Amt7, Amt8, Amt9, Amt10,
                      Amt11, Amt12, Amt13, Amt14, Amt15, RegDt)
SELECT c.CorpCd, '1', r.t6, r.t12, r.d, r.d, r.d, r.d, r.d, r.d, r.d + 2, r.d + 2, r.d + 2, r.d + 2, r.d + 2, r.d + 2,
       r.d + 2, r.d + 5, r.d + 5, getdate()
FROM (VALUES ('삼성화재해상보험', 10, 15, 20), ('현대해상화재보험', 5, 10, 15)) AS r(name, t6, t12, d)
JOIN Company c ON c.CorpNm = r.name;

-- Customers: sixty people and companies of the head office and both branches, with fictitious
-- resident numbers of valid form, licence data, levels and points.
INSERT INTO Customer (CustNm, TelNo, HPhoneNo, JuminNo, OfficeNm, OwnRegNo, UpTae, JongMok, ZipCode, Address1,
                      Address2, EMail, LicenType, LicenNo, LicenLimitDt, LicenissueDt, AptTestEndDt, Remark, CustLevel,
                      UsePoint, OK_SMS, OK_Mail, LPayDt, LVat, AgentCd, AdminCd, RegDt)
SELECT v.CustNm, v.TelNo, v.HPhoneNo, v.JuminNo, v.OfficeNm, v.OwnRegNo, v.UpTae, v.JongMok, v.ZipCode, v.Address1,
       v.Address2, v.EMail, v.LicenType, v.LicenNo, v.LicenLimitDt, v.LicenissueDt, v.AptTestEndDt, v.Remark,
       (SELECT BasicCd FROM BasicCode WHERE BasicType = '15' AND Value1 = v.LevelNm), v.UsePoint, v.OK_SMS, v.OK_Mail,
       v.LPayDt, v.LVat, (SELECT AgentCd FROM Agent WHERE AgentNm = v.AgentNm),
       (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate() - make_interval(days => v.Age)
FROM (VALUES
    ('정현우', NULL, '010-6693-2775', '011128-3429164', NULL, NULL, NULL, NULL, '48058', '부산광역시 해운대구 해운대해변로 264', '2504호', 'user01@example.kr', '0', '15-15-497450-84', '2028-12-31', '2022-07-07', '2027-11-22', '법인 출장용 대여 잦음', '우수고객', 1500, '0', '1', 0, 0, NULL, 124),
    ('안아름', '02-406-1548', '010-3987-0575', '890703-1751319', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', NULL, '1', '20-14-723779-42', '2025-12-31', '2017-10-04', '2027-12-08', NULL, '일반고객', NULL, '1', '0', 0, 0, '김포공항점', 43),
    ('홍수빈', NULL, '010-7908-7330', '750323-2786081', NULL, NULL, NULL, NULL, '04524', '서울특별시 중구 세종대로 110', '3층', 'user03@example.kr', '2', '16-16-973953-25', '2030-12-31', '2017-10-14', '2026-02-20', '법인 출장용 대여 잦음', '일반고객', NULL, '1', '0', 0, 0, '부산역점', 206),
    ('강소연', '051-668-8689', '010-8635-5166', '630226-2002622', NULL, NULL, NULL, NULL, '07262', '서울특별시 영등포구 국제금융로 10', '1203호', NULL, '0', '12-23-699761-31', '2030-12-31', '2016-08-18', '2025-02-19', '차량 반납 시 주유 확인 요망', '일반고객', 1500, '1', '1', 0, 0, NULL, 688),
    ('박태윤', '051-360-0389', '010-3799-8407', '771102-1254805', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', 'user05@example.kr', '1', '27-24-141694-49', '2026-12-31', '2017-07-09', '2028-02-07', '장기 이용 고객', '우수고객', NULL, '1', '0', 0, 0, '김포공항점', 129),
    ('임시우', '02-383-3089', '010-5992-0053', '930705-1587885', NULL, NULL, NULL, NULL, '07262', '서울특별시 영등포구 국제금융로 10', '1203호', NULL, '2', '14-24-868860-47', '2029-12-31', '2018-06-20', '2026-11-24', NULL, '일반고객', 1500, '0', '0', 0, 0, '부산역점', 426),
    ('오숙희', NULL, '010-2545-9464', '760727-2130256', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', 'user07@example.kr', '0', '28-19-357371-11', '2026-12-31', '2017-05-10', '2025-01-07', '사진 신분증 사본 보관', '일반고객', 12340.50, '1', '1', 0, 0, NULL, 110),
    ('류소율', '02-606-6456', '010-5079-9215', '760802-1816272', NULL, NULL, NULL, NULL, '06164', '서울특별시 강남구 영동대로 513', 'B1', NULL, '1', '13-19-913634-72', '2028-12-31', '2020-04-25', '2027-08-11', NULL, '우수고객', 35000, '1', '0', 0, 0, '김포공항점', 386),
    ('정서윤', NULL, '010-3962-8877', '810125-1625252', NULL, NULL, NULL, NULL, '06164', '서울특별시 강남구 영동대로 513', 'B1', 'user09@example.kr', '2', '22-15-556113-28', '2033-12-31', '2015-04-14', '2028-04-13', '사진 신분증 사본 보관', '일반고객', 5000, '1', '0', 0, 0, '부산역점', 327),
    ('안동현', '02-560-2058', '010-6041-4401', '991210-1857518', NULL, NULL, NULL, NULL, '48729', '부산광역시 동구 중앙대로 206', '부산역 2층', NULL, '0', '15-15-894222-51', '2033-12-31', '2023-03-21', '2031-02-24', '사진 신분증 사본 보관', '일반고객', NULL, '1', '1', 0, 0, NULL, 224),
    ('오윤서', '051-481-0413', '010-7162-2938', '710917-2617223', NULL, NULL, NULL, NULL, '48729', '부산광역시 동구 중앙대로 206', '부산역 2층', 'user11@example.kr', '1', '13-24-817790-31', '2030-12-31', '2020-05-08', '2025-03-09', '차량 반납 시 주유 확인 요망', '일반고객', NULL, '0', '0', 0, 0, '김포공항점', 107),
    ('황도윤', '051-869-2206', '010-7839-8330', '900116-2513021', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', NULL, '2', '20-18-576608-63', '2033-12-31', '2017-08-15', '2028-03-06', NULL, '우수고객', 1500, '1', '0', 0, 0, '부산역점', 224),
    ('권윤서', NULL, '010-6380-1876', '870228-2834148', NULL, NULL, NULL, NULL, '21999', '인천광역시 연수구 송도과학로 32', '18층', 'user13@example.kr', '0', '27-14-456881-70', '2028-12-31', '2016-06-17', '2030-03-18', '차량 반납 시 주유 확인 요망', '일반고객', 1500, '1', '1', 0, 0, NULL, 184),
    ('김예린', NULL, '010-2543-2925', '820310-1668915', NULL, NULL, NULL, NULL, '04524', '서울특별시 중구 세종대로 110', '3층', NULL, '1', '19-24-437939-82', '2032-12-31', '2016-09-07', '2028-07-23', '장기 이용 고객', '일반고객', 5000, '1', '0', 0, 0, '김포공항점', 207),
    ('최혜진', '051-296-9022', '010-3991-4509', '031019-4207428', NULL, NULL, NULL, NULL, '07262', '서울특별시 영등포구 국제금융로 10', '1203호', 'user15@example.kr', '2', '28-19-467269-65', '2027-12-31', '2020-04-18', '2029-01-15', '차량 반납 시 주유 확인 요망', '일반고객', NULL, '1', '0', 0, 0, '부산역점', 61),
    ('장명자', '051-214-1010', '010-9483-1033', '800510-2830637', NULL, NULL, NULL, NULL, '21999', '인천광역시 연수구 송도과학로 32', '18층', NULL, '0', '16-12-239865-91', '2031-12-31', '2016-12-15', '2031-01-01', '사진 신분증 사본 보관', '우수고객', 12340.50, '0', '1', 0, 0, NULL, 604),
    ('권서윤', '051-836-1951', '010-2858-7296', '760823-2430588', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', 'user17@example.kr', '1', '12-23-369099-33', '2029-12-31', '2018-03-08', '2025-02-02', '사진 신분증 사본 보관', '일반고객', 12340.50, '1', '0', 0, 0, '김포공항점', 680),
    ('홍선우', NULL, '010-8394-9823', '000520-4843722', NULL, NULL, NULL, NULL, '48058', '부산광역시 해운대구 해운대해변로 264', '2504호', NULL, '2', '13-18-530005-77', '2027-12-31', '2022-03-27', '2026-09-27', '차량 반납 시 주유 확인 요망', '우수고객', NULL, '1', '0', 0, 0, '부산역점', 132),
    ('강은정', '02-832-2555', '010-3267-0446', '770807-1155996', NULL, NULL, NULL, NULL, '48729', '부산광역시 동구 중앙대로 206', '부산역 2층', 'user19@example.kr', '0', '22-21-876580-12', '2032-12-31', '2019-12-01', '2025-06-26', '법인 출장용 대여 잦음', '일반고객', 12340.50, '1', '1', 0, 0, NULL, 348),
    ('이서연', '051-286-7038', '010-4295-7531', '600201-2551967', NULL, NULL, NULL, NULL, '21999', '인천광역시 연수구 송도과학로 32', '18층', NULL, '1', '13-10-930460-60', '2025-12-31', '2015-05-24', '2031-11-17', NULL, '일반고객', 5000, '1', '0', 0, 0, '김포공항점', 352),
    ('신예준', '02-874-0567', '010-2960-9236', '790901-1898715', NULL, NULL, NULL, NULL, '48729', '부산광역시 동구 중앙대로 206', '부산역 2층', 'user21@example.kr', '2', '18-15-389879-81', '2026-12-31', '2016-12-17', '2030-02-08', '법인 출장용 대여 잦음', '일반고객', 35000, '0', '0', 0, 0, '부산역점', 503),
    ('이아름', '051-772-9905', '010-6754-8558', '990803-1207210', NULL, NULL, NULL, NULL, '13529', '경기도 성남시 분당구 판교역로 166', '7층', NULL, '0', '18-13-250078-46', '2032-12-31', '2015-03-12', '2030-06-15', '사진 신분증 사본 보관', '일반고객', 1500, '1', '1', 0, 0, NULL, 150),
    ('조건우', '051-731-0556', '010-9087-3839', '671019-1077068', NULL, NULL, NULL, NULL, '04524', '서울특별시 중구 세종대로 110', '3층', 'user23@example.kr', '1', '11-20-792132-23', '2032-12-31', '2018-02-16', '2029-05-08', '차량 반납 시 주유 확인 요망', '보험대차고객', NULL, '1', '0', 0, 0, '김포공항점', 369),
    ('임채원', NULL, '010-3671-3558', '800814-1268273', NULL, NULL, NULL, NULL, '21999', '인천광역시 연수구 송도과학로 32', '18층', NULL, '2', '25-20-562877-61', '2027-12-31', '2016-01-25', '2028-04-19', NULL, '일반고객', 35000, '1', '0', 0, 0, '부산역점', 524),
    ('장민준', '051-429-6357', '010-2971-0272', '640915-1295348', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', 'user25@example.kr', '0', '11-18-359734-36', '2033-12-31', '2019-11-24', '2027-06-07', '일반고객', NULL, 12340.50, '1', '1', 0, 0, NULL, 289),
    ('송수정', '051-282-1441', '010-5449-5363', '580908-2444572', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', NULL, '1', '23-17-187995-44', '2027-12-31', '2017-02-23', '2025-03-24', NULL, '일반고객', 35000, '0', '0', 0, 0, '김포공항점', 246),
    ('박예린', NULL, '010-7883-6456', '730116-1180070', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', 'user27@example.kr', '2', '12-15-413377-19', '2031-12-31', '2021-08-14', '2029-02-21', '사진 신분증 사본 보관', '일반고객', 87650, '1', '0', 0, 0, '부산역점', 648),
    ('윤우진', '02-243-5528', '010-2042-8241', '640928-1248087', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', NULL, '0', '12-13-159163-43', '2029-12-31', '2019-08-22', '2025-06-03', '법인 출장용 대여 잦음', '일반고객', 35000, '1', '1', 0, 0, NULL, 649),
    ('안준서', '02-320-3400', '010-8870-9100', '760122-1499760', NULL, NULL, NULL, NULL, '13529', '경기도 성남시 분당구 판교역로 166', '7층', 'user29@example.kr', '1', '26-23-652323-74', '2026-12-31', '2021-04-05', '2029-03-13', '사진 신분증 사본 보관', '일반고객', 5000, '1', '0', 0, 0, '김포공항점', 558),
    ('안영수', NULL, '010-2759-6294', '030902-4327091', NULL, NULL, NULL, NULL, '46241', '부산광역시 금정구 부산대학로63번길 2', '기숙사', NULL, '2', '17-10-041015-41', '2027-12-31', '2017-01-04', '2027-08-14', '장기 이용 고객', '일반고객', 1500, '1', '0', 0, 0, '부산역점', 507),
    ('강시우', '02-535-0817', '010-9914-7689', '600404-2613044', NULL, NULL, NULL, NULL, '07505', '서울특별시 강서구 하늘길 112', '김포공항 국내선', 'user31@example.kr', '0', '14-24-846443-12', '2033-12-31', '2022-03-03', '2031-08-18', '사진 신분증 사본 보관', '우수고객', 1500, '0', '1', 0, 0, NULL, 678),
    ('신수정', '051-864-4955', '010-2366-9193', '701224-1460029', NULL, NULL, NULL, NULL, '04524', '서울특별시 중구 세종대로 110', '3층', NULL, '1', '22-23-753078-87', '2033-12-31', '2019-02-27', '2026-07-16', NULL, '일반고객', NULL, '1', '0', 0, 0, '김포공항점', 518),
    ('홍재원', '051-783-3364', '010-2647-8197', '900912-1515246', NULL, NULL, NULL, NULL, '07505', '서울특별시 강서구 하늘길 112', '김포공항 국내선', 'user33@example.kr', '2', '27-24-460120-94', '2026-12-31', '2016-07-03', '2031-10-18', '법인 출장용 대여 잦음', '우수고객', 12340.50, '1', '0', 0, 0, '부산역점', 178),
    ('류지영', NULL, '010-6711-2883', '021210-4480300', NULL, NULL, NULL, NULL, '46241', '부산광역시 금정구 부산대학로63번길 2', '기숙사', NULL, '0', '18-15-121972-10', '2030-12-31', '2019-08-05', '2028-04-19', '사진 신분증 사본 보관', 'VIP고객', 5000, '1', '1', 0, 0, NULL, 335),
    ('윤상훈', NULL, '010-6818-1284', '790526-2840506', NULL, NULL, NULL, NULL, '21999', '인천광역시 연수구 송도과학로 32', '18층', 'user35@example.kr', '1', '26-23-085179-98', '2031-12-31', '2019-08-05', '2025-01-02', '장기 이용 고객', 'VIP고객', 1500, '1', '0', 0, 0, '김포공항점', 62),
    ('안주원', '051-458-7028', '010-8806-4111', '791122-1828092', NULL, NULL, NULL, NULL, '07505', '서울특별시 강서구 하늘길 112', '김포공항 국내선', NULL, '2', '26-10-657502-17', '2033-12-31', '2017-11-02', '2026-12-22', NULL, '일반고객', 5000, '0', '0', 0, 0, '부산역점', 425),
    ('장재원', '02-491-2415', '010-2831-4557', '650402-1074441', NULL, NULL, NULL, NULL, '06164', '서울특별시 강남구 영동대로 513', 'B1', 'user37@example.kr', '0', '28-16-124759-38', '2025-12-31', '2016-02-06', '2028-12-23', NULL, NULL, NULL, '1', '1', 0, 0, NULL, 435),
    ('강지영', '051-994-4110', '010-2050-5003', '661101-2425457', NULL, NULL, NULL, NULL, '13529', '경기도 성남시 분당구 판교역로 166', '7층', NULL, '1', '20-19-259200-25', '2026-12-31', '2016-03-09', '2026-05-23', '차량 반납 시 주유 확인 요망', '일반고객', 1500, '1', '0', 0, 0, '김포공항점', 279),
    ('박다은', NULL, '010-3288-9563', '600503-2737662', NULL, NULL, NULL, NULL, '07262', '서울특별시 영등포구 국제금융로 10', '1203호', 'user39@example.kr', '2', '22-22-493750-39', '2029-12-31', '2016-03-16', '2027-12-24', '법인 출장용 대여 잦음', '일반고객', 1500, '1', '0', 0, 0, '부산역점', 251),
    ('권가은', NULL, '010-4439-6147', '031225-4877079', NULL, NULL, NULL, NULL, '13529', '경기도 성남시 분당구 판교역로 166', '7층', NULL, '0', '22-18-927388-13', '2032-12-31', '2022-08-18', '2029-10-15', '차량 반납 시 주유 확인 요망', '보험대차고객', 1500, '1', '1', 0, 0, NULL, 342),
    ('류지우', '02-717-5740', '010-2748-7824', '641119-2016437', NULL, NULL, NULL, NULL, '48729', '부산광역시 동구 중앙대로 206', '부산역 2층', 'user41@example.kr', '1', '16-12-871863-26', '2029-12-31', '2016-01-16', '2027-05-21', '장기 이용 고객', '우수고객', NULL, '0', '0', 0, 0, '김포공항점', 250),
    ('홍혜진', '02-632-6685', '010-2687-8074', '981111-1814910', NULL, NULL, NULL, NULL, '07262', '서울특별시 영등포구 국제금융로 10', '1203호', NULL, '2', '11-18-738322-15', '2033-12-31', '2019-07-19', '2027-01-26', NULL, '보험대차고객', NULL, '1', '0', 0, 0, '부산역점', 485),
    ('장수빈', NULL, '010-9196-9538', '780421-1790538', NULL, NULL, NULL, NULL, '04524', '서울특별시 중구 세종대로 110', '3층', 'user43@example.kr', '0', '12-17-344991-29', '2032-12-31', '2015-09-08', '2031-08-14', '법인 출장용 대여 잦음', '일반고객', 1500, '1', '1', 0, 0, NULL, 433),
    ('안서윤', '02-303-5003', '010-8400-7482', '910507-2306329', NULL, NULL, NULL, NULL, '04524', '서울특별시 중구 세종대로 110', '3층', NULL, '1', '23-14-950640-63', '2033-12-31', '2023-08-27', '2031-06-26', NULL, 'VIP고객', NULL, '1', '0', 0, 0, '김포공항점', 541),
    ('서수정', '051-980-6404', '010-4444-4474', '960606-2556865', NULL, NULL, NULL, NULL, '46241', '부산광역시 금정구 부산대학로63번길 2', '기숙사', 'user45@example.kr', '2', '17-23-058782-14', '2029-12-31', '2021-01-19', '2029-01-19', '장기 이용 고객', '우수고객', 87650, '1', '0', 0, 0, '부산역점', 142),
    ('안소연', NULL, '010-2247-2107', '720301-2151290', NULL, NULL, NULL, NULL, '46241', '부산광역시 금정구 부산대학로63번길 2', '기숙사', NULL, '0', '12-23-548089-43', '2025-12-31', '2022-05-22', '2028-02-15', '차량 반납 시 주유 확인 요망', '우수고객', 12340.50, '0', '1', 0, 0, NULL, 547),
    ('강예준', '02-784-4737', '010-5001-7628', '810617-2984182', NULL, NULL, NULL, NULL, '06164', '서울특별시 강남구 영동대로 513', 'B1', 'user47@example.kr', '1', '26-22-438853-46', '2027-12-31', '2016-02-01', '2029-02-12', '사진 신분증 사본 보관', '일반고객', 5000, '1', '0', 0, 0, '김포공항점', 680),
    ('오지우', NULL, '010-5458-1830', '650421-2215553', NULL, NULL, NULL, NULL, '13529', '경기도 성남시 분당구 판교역로 166', '7층', NULL, '2', '18-20-318276-95', '2028-12-31', '2018-09-21', '2029-07-21', '사진 신분증 사본 보관', '일반고객', 35000, '1', '0', 0, 0, '부산역점', 525),
    ('신가은', '02-440-3359', '010-9004-3173', '610315-1067927', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', 'user49@example.kr', '0', '18-21-174938-84', '2031-12-31', '2023-03-08', '2031-02-19', NULL, NULL, 1500, '1', '1', 0, 0, NULL, 260),
    ('최수빈', '02-342-0679', '010-3517-7132', '990805-2964358', NULL, NULL, NULL, NULL, '04524', '서울특별시 중구 세종대로 110', '3층', NULL, '1', '26-15-930865-32', '2031-12-31', '2022-11-03', '2030-11-12', '사진 신분증 사본 보관', '일반고객', 87650, '1', '0', 0, 0, '김포공항점', 98),
    ('장성호', NULL, '010-3742-4761', '970904-2246004', NULL, NULL, NULL, NULL, '48729', '부산광역시 동구 중앙대로 206', '부산역 2층', 'user51@example.kr', '2', '28-14-770868-62', '2030-12-31', '2018-09-14', '2028-03-06', NULL, '일반고객', 5000, '0', '0', 0, 0, '부산역점', 593),
    ('홍명자', '02-277-0446', '010-5080-5115', '800103-1496202', NULL, NULL, NULL, NULL, '10110', '경기도 김포시 김포한강1로 70', '101동 502호', NULL, '0', '19-16-548050-29', '2027-12-31', '2017-11-06', '2031-12-24', '차량 반납 시 주유 확인 요망', '보험대차고객', 12340.50, '1', '1', 0, 0, NULL, 422),
    ('서도윤', NULL, '010-3006-9042', '880221-2112424', NULL, NULL, NULL, NULL, '48729', '부산광역시 동구 중앙대로 206', '부산역 2층', 'user53@example.kr', '1', '18-16-340021-16', '2032-12-31', '2021-01-08', '2027-04-28', NULL, NULL, 5000, '1', '0', 0, 0, '김포공항점', 384),
    ('윤수아', '051-564-3156', '010-4818-7979', '760422-1577538', NULL, NULL, NULL, NULL, '07505', '서울특별시 강서구 하늘길 112', '김포공항 국내선', NULL, '2', '23-14-666137-86', '2029-12-31', '2021-06-04', '2031-12-17', '장기 이용 고객', '일반고객', 1500, '1', '0', 0, 0, '부산역점', 464),
    ('(주)한빛물류', '02-830-9884', '010-9222-8927', '131-81-29197', '(주)한빛물류 (김대현)', '110111-1174818', '운수업', '화물운송', '04524', '서울특별시 중구 세종대로 110', '3층', 'office1@example.kr', '1', NULL, NULL, NULL, NULL, '월말 일괄 청구', '법인고객', NULL, '1', '1', 25, 2, NULL, 615),
    ('대한건설(주)', '02-774-4416', '010-9442-4061', '214-86-98505', '대한건설(주) (이상철)', '110111-9842569', '건설업', '토목공사', '07262', '서울특별시 영등포구 국제금융로 10', '1203호', 'office2@example.kr', '1', NULL, NULL, NULL, NULL, '월말 일괄 청구', '법인고객', NULL, '1', '1', 10, 3, NULL, 165),
    ('주식회사 미래테크', '02-778-2781', '010-4960-0509', '220-87-55323', '주식회사 미래테크 (박성민)', '134811-6042174', '서비스', '소프트웨어개발', '13529', '경기도 성남시 분당구 판교역로 166', '7층', 'office3@example.kr', '1', NULL, NULL, NULL, NULL, '월말 일괄 청구', '법인고객', NULL, '1', '1', 31, 3, NULL, 649),
    ('해운대관광(주)', '02-783-2381', '010-8113-2215', '605-81-61698', '해운대관광(주) (정해진)', '180111-7518222', '서비스', '여행알선', '48058', '부산광역시 해운대구 해운대해변로 264', '2504호', 'office4@example.kr', '1', NULL, NULL, NULL, NULL, '월말 일괄 청구', '법인고객', NULL, '1', '1', 15, 1, '부산역점', 111),
    ('김포항공서비스', '02-535-9448', '010-5520-9026', '137-81-95996', '김포항공서비스 (최민호)', '124311-4871767', '서비스', '항공지상조업', '07505', '서울특별시 강서구 하늘길 112', '김포공항 국내선', 'office5@example.kr', '1', NULL, NULL, NULL, NULL, '월말 일괄 청구', '법인고객', NULL, '1', '1', 5, 2, '김포공항점', 434),
    ('부산수산(주)', '02-249-2582', '010-7551-1713', '602-81-78190', '부산수산(주) (강영호)', '180111-5395891', '도소매', '수산물', '48729', '부산광역시 동구 중앙대로 206', '부산역 2층', 'office6@example.kr', '1', NULL, NULL, NULL, NULL, '월말 일괄 청구', '법인고객', NULL, '1', '1', 20, 3, '부산역점', 665)
) AS v(CustNm, TelNo, HPhoneNo, JuminNo, OfficeNm, OwnRegNo, UpTae, JongMok, ZipCode, Address1, Address2, EMail,
       LicenType, LicenNo, LicenLimitDt, LicenissueDt, AptTestEndDt, Remark, LevelNm, UsePoint, OK_SMS, OK_Mail,
       LPayDt, LVat, AgentNm, Age);

-- The rest of the fleet's states for the vehicle list's counts: a car at its inspection, one
-- scrapped and one sold, cars without own-damage cover and with the other driver ages (all ages,
-- from 21), each with its periodic inspections.
INSERT INTO Car (CarNo, CarStatus, CarSubID, CarLongNo, AgentCd, LimitNo, ChangeType, FuelType, CarYear, Mile,
    RemainFuel, CarColor, CarAdmin, CarEtc0, CarEtc1, CarEtc2,
    InuType1, InuType2, InuType3, InuType4, InuType5, InuAmt1, InuAmt2, InuAmt3, InuAmt4, InuAmt5, InSuAmt,
    CarEtc, InSuCorp, InSuSDt, InSuEDt, CarInuAge, BuyDt, ReleaseDt, BuyType, BuyAmt, CarRegDt, CarRegCd,
    Remark, AdminCd, RegDt) VALUES
    ('56하2301', '3', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '아반떼'), 'KMH3435ED95984101', NULL,
     5, 0, 0, '2021', 102300, 45, '파랑', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), '1', '1', '0',
     '1', '1', '1', '1', '0', 640000, 320000, 960000, 160000, NULL, 2080000,
     '네비게이션,후방카메라,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '삼성화재'), '2024-05-01', '2025-04-30', NULL, '2021-04-10', '2021-04-10', '0', 21500000,
     '2021-04-20', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'),
     '정기검사 입고 (검사소 대기)', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('56하2302', '4', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '모닝'), 'KMH3132ED95984102', (SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점'),
     5, 0, 0, '2017', 198700, 0, '빨강', (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'), '0', '0', '0',
     '1', '1', '1', '1', '0', 520000, 260000, 780000, 130000, NULL, 1690000,
     '', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = 'KB손해보험'), '2023-03-01', '2024-02-29', 0, '2017-02-15', '2017-02-15', '0', 11200000,
     '2017-03-01', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '부산광역시 차량등록사업소'),
     '사고로 폐차 처리', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('56하2303', '5', (SELECT CarSubID FROM CarCode WHERE CarSubNm = 'K5'), 'KMH3637ED97884103', (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점'),
     5, 0, 1, '2019', 154200, 30, '은색', (SELECT AdminCd FROM Admin WHERE LoginID = 'user'), '1', '0', '1',
     '1', '1', '1', '1', '1', 610000, 305000, 915000, 152500, 1220000, 3202500,
     '네비게이션,하이패스,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '현대해상'), '2023-09-01', '2024-08-31', 21, '2019-08-20', '2019-08-20', '0', 26800000,
     '2019-09-01', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '경기도 차량등록사업소'),
     '중고차 매각 완료', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate()),
    ('56하2304', '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '레이'), 'KMH3334ED97884104', NULL,
     5, 0, 0, '2024', 8800, 90, '흰색', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), '1', '1', '1',
     '1', '1', '1', '1', '0', 540000, 270000, 810000, 135000, NULL, 1755000,
     '네비게이션,후방카메라,하이패스,', (SELECT BasicCd FROM BasicCode WHERE BasicType = '12' AND Value1 = '메리츠화재'), '2024-10-01', '2025-09-30', 21, '2024-09-20', '2024-09-20', '0', 17900000,
     '2024-10-01', (SELECT BasicCd FROM BasicCode WHERE BasicType = '19' AND Value1 = '서울특별시 차량등록사업소'),
     '자차 미가입 (고객 선택)', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate());

INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, Remark, RpAmt, AdminCd, RegDt)
SELECT c.CarID, '0', 0, 1, p.cycle, to_char(p.s, 'YYYY-MM-DD'),
       to_char(p.s + make_interval(years => p.cycle) - interval '1 day', 'YYYY-MM-DD'), NULL, 0, c.AdminCd, getdate()
FROM Car c
CROSS JOIN LATERAL (
    SELECT CASE WHEN c.LimitNo < 7 AND k = 1 THEN 2 ELSE 1 END AS cycle,
           (c.CarRegDt::date + make_interval(years => CASE WHEN c.LimitNo < 7 AND k > 1 THEN k ELSE k - 1 END))::date AS s
    FROM generate_series(1, 10) AS k
) p
WHERE c.CarNo IN ('56하2301', '56하2302', '56하2303', '56하2304');

-- An insurance replacement's rent as the tariff engine prices it under the demo's insurance scheme "0"
-- (the tests hold it to the engine): whole hours, six at least and halves to even; more than 12
-- leftover hours a day; 1-2 days D1, 3-4 D2, 5-6 D3, 7 and more D4 a day; up to 6 hours T6, up to 10
-- T10, else T12; the insurer's percentage of the period off.
CREATE FUNCTION pg_temp.demo_insu_rent(p_model integer, p_minutes integer, p_insurer integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    t  CarCode%ROWTYPE;
    hh integer := p_minutes / 60;
    d  integer;
    h  integer;
    fee bigint := 0;
    price bigint;
    r  integer;
BEGIN
    SELECT * INTO t FROM CarCode WHERE CarSubID = p_model;
    IF 2 * (p_minutes % 60) > 60 OR (2 * (p_minutes % 60) = 60 AND hh % 2 = 1) THEN
        hh := hh + 1;
    END IF;
    IF p_minutes < 360 THEN
        hh := 6;
    END IF;
    d := hh / 24;
    h := hh % 24;
    IF h > 12 THEN
        d := d + 1;
        h := 0;
    END IF;
    IF h > 0 AND h <= 6 AND coalesce(t.InsuRentAmtT6, 0) <> 0 THEN
        fee := t.InsuRentAmtT6;
    ELSIF h > 0 AND h <= 10 AND coalesce(t.InsuRentAmtT10, 0) <> 0 THEN
        fee := t.InsuRentAmtT10;
    ELSIF h > 0 THEN
        fee := coalesce(t.InsuRentAmtT12, 0);
    END IF;
    price := fee + d * coalesce(CASE WHEN d <= 2 THEN t.InsuRentAmtD1 WHEN d <= 4 THEN t.InsuRentAmtD2
                                     WHEN d <= 6 THEN t.InsuRentAmtD3 ELSE t.InsuRentAmtD4 END, 0);
    SELECT CASE WHEN d = 0 AND h = 6 THEN Amt_T6 WHEN d = 0 AND h = 12 THEN Amt_T12 WHEN d = 0 THEN 0
                ELSE (ARRAY[Amt1, Amt2, Amt3, Amt4, Amt5, Amt6, Amt7, Amt8, Amt9, Amt10, Amt11, Amt12, Amt13, Amt14,
                            Amt15])[least(d, 15)] END
    INTO r FROM Insu_AMT WHERE InCorp = p_insurer;
    IF coalesce(r, 0) > 0 AND r <= 100 THEN
        -- price x (100 - r) / 100, halves to even
        price := CASE WHEN 2 * (price * (100 - r) % 100) > 100
                        OR (2 * (price * (100 - r) % 100) = 100 AND (price * (100 - r) / 100) % 2 = 1)
                      THEN price * (100 - r) / 100 + 1 ELSE price * (100 - r) / 100 END;
    END IF;
    RETURN price;
END $$;

-- Contracts around the day the demo is loaded: reservations for today and tomorrow (one by model,
-- without a car), rentals out that are due back today and overdue, a returned rental that came
-- back early, a completed one, a cancelled reservation, an insurance replacement and a long-term
-- rental billed by monthly statements. Each number is drawn from the counter of the day of its
-- registration, as the contract window's save draws it, and the contracts are registered in the
-- order of their numbers.
DO $$
DECLARE
    now_    timestamp := date_trunc('minute', getdate());
    today   date := getdate()::date;
    adm     integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    usr     integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'user');
    drv     integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'driver');
    gimpo   integer := (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점');
    busan   integer := (SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점');
    cash    integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '현금');
    card    integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '신용카드');
    bank    integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '계좌이체');
    insurer integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '보험사청구');
    reg     timestamp;
    id      integer;
    est     integer;
    cust    integer;
    day_    text;
    rent    integer;
BEGIN
    -- A completed rental of last week, paid in full.
    reg := (today - 12) + time '15:20';
    cust := (SELECT CustCd FROM Customer WHERE CustNm = '류소율');
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
        CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderRate, OrderRateNm, OrderMoney, InSuYear,
        OrderPeriod, OrderDeMoney, PreMile, CurMile, OrderRateAmt, OrderToTalAmt, PreOil, CurOil, SgCheck, InDt,
        InAdminCd, OutDt, OutAdminCd, OverTime, AdminCd, OrderAgentCd, Remark, CleanType, RegDt, UpdateAdminCd, EditDt)
    SELECT 'S' || dbo.func_GetNewOrderNo(reg), '4', to_char(today - 10, 'YYYY-MM-DD'), '10', '00',
        to_char(today - 7, 'YYYY-MM-DD'), '10', '00', (SELECT CarID FROM Car WHERE CarNo = '23하5501'),
        '본사 영업소', '본사 영업소', cust, cust, CustNm, TelNo, HPhoneNo, '1', 10, '우수고객', 189000, 21, '3일',
        210000, 61200, 61840, 21000, 189000, 80, 75, '0', to_char(today - 10, 'YYYY-MM-DD') || ' 10:05', adm,
        to_char(today - 7, 'YYYY-MM-DD') || ' 10:20', adm, '0시', adm, NULL, '출장용, 하이패스 카드 지급', '1', reg,
        adm, (today - 7) + time '10:25'
    FROM Customer WHERE CustCd = cust
    RETURNING OrderID INTO id;
    INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) VALUES
        (id, to_char(today - 12, 'YYYY-MM-DD'), '0', card, 50000, '예약 계약금', adm, reg + interval '5 minutes'),
        (id, to_char(today - 7, 'YYYY-MM-DD'), '1', card, 139000, '반납 시 잔금', adm, (today - 7) + time '10:22');

    -- A reservation cancelled by the customer.
    reg := (today - 6) + time '11:05';
    cust := (SELECT CustCd FROM Customer WHERE CustNm = '정서윤');
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
        CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, InSuYear, OrderPeriod, OrderToTalAmt, SgCheck,
        AdminCd, OrderAgentCd, Remark, CleanType, RegDt, UpdateAdminCd, EditDt, CancelAdminCd, CancelDt)
    SELECT 'S' || dbo.func_GetNewOrderNo(reg), '1', to_char(today + 2, 'YYYY-MM-DD'), '09', '00',
        to_char(today + 4, 'YYYY-MM-DD'), '09', '00', (SELECT CarID FROM Car WHERE CarNo = '51호2290'),
        '부산역 2번 출구', '부산역 2번 출구', cust, cust, CustNm, TelNo, HPhoneNo, '1', 26, '2일', 150000, '0',
        usr, busan, '일정 변경으로 취소 (전화)', '0', reg, usr, (today - 2) + time '14:30', usr,
        (today - 2) + time '14:30'
    FROM Customer WHERE CustCd = cust;

    -- Out since five days ago and due back yesterday: overdue.
    reg := (today - 6) + time '16:40';
    cust := (SELECT CustCd FROM Customer WHERE CustNm = '안동현');
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
        CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod, OrderDeMoney,
        PreMile, OrderToTalAmt, PreOil, SgCheck, InDt, InAdminCd, AdminCd, OrderAgentCd, Remark,
        OrderAddChk2, OrderAddAmt2, CleanType, RegDt)
    SELECT 'S' || dbo.func_GetNewOrderNo(reg), '2', to_char(today - 5, 'YYYY-MM-DD'), '09', '00',
        to_char(today - 1, 'YYYY-MM-DD'), '18', '00', (SELECT CarID FROM Car WHERE CarNo = '67허3310'),
        '본사 영업소', '본사 영업소', cust, cust, CustNm, TelNo, HPhoneNo, '1', 280000, 26, '4일 9시', 280000,
        33120, 290000, 70, '0', to_char(today - 5, 'YYYY-MM-DD') || ' 09:10', drv, adm, NULL,
        '반납 지연 : 연락 요망', '1', 10000, '0', reg
    FROM Customer WHERE CustCd = cust
    RETURNING OrderID INTO id;
    INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) VALUES
        (id, to_char(today - 5, 'YYYY-MM-DD'), '1', cash, 200000, NULL, drv, (today - 5) + time '09:12');

    -- An insurance replacement: the customer's K5 is at the garage after an accident, priced by the
    -- claimed model with the insurer's rate over its 7 days 8 hours 30 minutes.
    reg := (today - 4) + time '08:50';
    rent := pg_temp.demo_insu_rent((SELECT CarSubID FROM CarCode WHERE CarSubNm = '쏘나타 (사고대차)'), 7 * 1440 + 510,
                                   (SELECT CorpCd FROM Company WHERE CorpNm = '삼성화재해상보험'));
    cust := (SELECT CustCd FROM Customer WHERE CustNm = '조건우');
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
        CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod, OrderDeMoney,
        PreMile, OrderToTalAmt, PreOil, SgCheck, PiCarNo, InSuCorp, InSuNo, InSuStaff, InSuCarCorp,
        InSuCarCorpTelNo, InSuStaffTelNo, InSuStaffFaxNo, InSuCarNm, SgArea, SgRate, SgInPayDt, InDt, InAdminCd,
        AdminCd, OrderAgentCd, Remark, InSuPHCarCd, InSuCorpCd, InSuCarCorpCd, InSuCGCarCd, CleanType, RegDt)
    SELECT 'B' || dbo.func_GetNewOrderNo(reg), '2', to_char(today - 4, 'YYYY-MM-DD'), '09', '30',
        to_char(today + 3, 'YYYY-MM-DD'), '18', '00', (SELECT CarID FROM Car WHERE CarNo = '33하7070'),
        '강서모터스 정비공장', '강서모터스 정비공장', cust, cust, CustNm, TelNo, HPhoneNo, '1', rent, 26,
        '7일 8시 30분', rent, 40250, rent, 60, '1', '28가 1234', '삼성화재해상보험', '2026-0815-3321',
        '김보상', '강서모터스 정비공장', '02-2662-1234', '02-758-1234', '02-758-1299', 'K5', '쏘나타 (사고대차)',
        '90', adm::text, to_char(today - 4, 'YYYY-MM-DD') || ' 09:30', adm, adm, busan,
        '과실 10% : 고객 부담분 별도 수납', (SELECT CarSubID FROM CarCode WHERE CarSubNm = 'K5'),
        (SELECT CorpCd FROM Company WHERE CorpNm = '삼성화재해상보험'),
        (SELECT CorpCd FROM Company WHERE CorpNm = '강서모터스 정비공장'),
        (SELECT CarSubID FROM CarCode WHERE CarSubNm = '쏘나타 (사고대차)'), '0', reg
    FROM Customer WHERE CustCd = cust
    RETURNING OrderID INTO id;
    INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) VALUES
        (id, to_char(today - 4, 'YYYY-MM-DD'), '13', insurer, rent / 10, '과실 10% 고객 부담', adm, reg + interval '50 minutes');

    -- A long-term rental to a company, billed by a statement each month.
    reg := (today - 40) + time '10:00';
    cust := (SELECT CustCd FROM Customer WHERE CustNm = '(주)한빛물류');
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
        CustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, OrderPeriod, OrderDeMoney, PreMile,
        OrderToTalAmt, PreOil, SgCheck, InDt, InAdminCd, AdminCd, OrderAgentCd, Remark, UseTxt1, CleanType, RegDt)
    SELECT 'L' || dbo.func_GetNewOrderNo(reg), '2', to_char(today - 38, 'YYYY-MM-DD'), '09', '00',
        to_char((today - 38) + interval '3 months', 'YYYY-MM-DD'), '09', '00',
        (SELECT CarID FROM Car WHERE CarNo = '70허8800'), '김포공항 국내선', '김포공항 국내선', cust, CustNm,
        TelNo, HPhoneNo, '1', 3600000, '3개월', 3600000, 18800, 3600000, 90, '3',
        to_char(today - 38, 'YYYY-MM-DD') || ' 09:00', usr, usr, gimpo, '월 120만원, 매월 말일 계좌이체',
        '법인 장기', '0', reg
    FROM Customer WHERE CustCd = cust
    RETURNING OrderID INTO id;
    INSERT INTO EstimateMst (EstDt, EstNo, Remark, CustCd, EstCnt, EstAmt, EstVat, EstToTalAmt, BankType, AgentCd,
        AdminCd, RegDt)
    VALUES (to_char(today - 8, 'YYYY-MM-DD'), dbo.EstNextNo(to_char(today - 8, 'YYYY')), '장기대여 1개월분', cust, 1,
        1090909, 109091, 1200000, '1', gimpo, usr, (today - 8) + time '17:00')
    RETURNING EstCd INTO est;
    INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, CarNo, CarNm, EstSDT, EstEDT, OUnit, OEtcAmt, OAmt, OVat, OTAmt,
        OrderType, Remark, RegDt)
    VALUES (est, 1, id, '70허8800', '스타리아', to_char(today - 38, 'YYYY-MM-DD'), to_char(today - 9, 'YYYY-MM-DD'),
        1200000, NULL, 1090909, 109091, 1200000, '3', '1개월차', (today - 8) + time '17:00');
    INSERT INTO OrderPayment (OrderID, LReqMonth, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) VALUES
        (id, to_char(today - 8, 'YYYY-MM'), to_char(today - 6, 'YYYY-MM-DD'), '1', bank, 1200000, '1개월차 입금',
         usr, (today - 6) + time '11:00');

    -- Out for two days and due back this evening.
    reg := (today - 3) + time '13:15';
    cust := (SELECT CustCd FROM Customer WHERE CustNm = '박태윤');
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
        CustCd, DriCustCd, DriCustCdSub, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod,
        OrderDeMoney, PreMile, OrderToTalAmt, PreOil, SgCheck, InDt, InAdminCd, AdminCd, OrderAgentCd, Remark,
        OrderAddChk0, OrderAddAmt0, CleanType, RegDt)
    SELECT 'S' || dbo.func_GetNewOrderNo(reg), '2', to_char(today - 2, 'YYYY-MM-DD'), '10', '00',
        to_char(today, 'YYYY-MM-DD'), '18', '00', (SELECT CarID FROM Car WHERE CarNo = '34허1201'),
        '김포공항 국내선', '김포공항 국내선', cust, (SELECT CustCd FROM Customer WHERE CustNm = '오숙희'),
        (SELECT CustCd FROM Customer WHERE CustNm = '임시우'), CustNm, TelNo, HPhoneNo, '1', 112000, 26,
        '2일 8시', 112000, 21400, 122000, 80, '0', to_char(today - 2, 'YYYY-MM-DD') || ' 10:00', usr, usr, gimpo,
        '공항 도착 후 배차', '1', 10000, '0', reg
    FROM Customer WHERE CustCd = cust
    RETURNING OrderID INTO id;
    INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) VALUES
        (id, to_char(today - 2, 'YYYY-MM-DD'), '1', card, 122000, NULL, usr, (today - 2) + time '10:02');

    -- Returned a day early yesterday: the refund sits in the last extra-charge slot.
    reg := (today - 3) + time '17:45';
    cust := (SELECT CustCd FROM Customer WHERE CustNm = '오윤서');
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
        CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod, OrderDeMoney,
        PreMile, CurMile, OrderToTalAmt, PreOil, CurOil, SgCheck, InDt, InAdminCd, OutDt, OutAdminCd, OverTime,
        OverMoney, AdminCd, OrderAgentCd, Remark, OrderAddChk7, OrderAddAmt7, CleanType, RegDt, UpdateAdminCd, EditDt)
    SELECT 'S' || dbo.func_GetNewOrderNo(reg), '3', to_char(today - 2, 'YYYY-MM-DD'), '09', '00',
        to_char(today, 'YYYY-MM-DD'), '09', '00', (SELECT CarID FROM Car WHERE CarNo = '45하7781'),
        '본사 영업소', '본사 영업소', cust, cust, CustNm, TelNo, HPhoneNo, '1', 130000, 26, '2일', 130000,
        39770, 40105, 65000, 75, 50, '0', to_char(today - 2, 'YYYY-MM-DD') || ' 09:00', adm,
        to_char(today - 1, 'YYYY-MM-DD') || ' 09:00', adm, '1일', -65000, adm, NULL, '일정 단축으로 조기 반납',
        '2', -65000, '0', reg, adm, (today - 1) + time '09:10'
    FROM Customer WHERE CustCd = cust
    RETURNING OrderID INTO id;
    INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) VALUES
        (id, to_char(today - 2, 'YYYY-MM-DD'), '1', card, 130000, NULL, adm, (today - 2) + time '09:01'),
        (id, to_char(today - 1, 'YYYY-MM-DD'), '9', card, -65000, '조기 반납 환불', adm, (today - 1) + time '09:12');

    -- A reservation for this afternoon, its deposit paid.
    reg := (today - 1) + time '19:30';
    cust := (SELECT CustCd FROM Customer WHERE CustNm = '강소연');
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
        CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod, OrderDeMoney,
        PreMile, OrderToTalAmt, PreOil, SgCheck, AdminCd, OrderAgentCd, Remark, CleanType, RegDt)
    SELECT 'S' || dbo.func_GetNewOrderNo(reg), '0', to_char(today, 'YYYY-MM-DD'), '14', '00',
        to_char(today + 1, 'YYYY-MM-DD'), '14', '00', (SELECT CarID FROM Car WHERE CarNo = '12하3456'),
        '본사 영업소', '본사 영업소', cust, cust, CustNm, TelNo, HPhoneNo, '1', 50000, 21, '1일', 50000, 48210,
        50000, 70, '0', adm, NULL, '카시트 요청', '1', reg
    FROM Customer WHERE CustCd = cust
    RETURNING OrderID INTO id;
    INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) VALUES
        (id, to_char(today - 1, 'YYYY-MM-DD'), '0', bank, 20000, '예약 계약금', adm, reg + interval '10 minutes');

    -- A reservation for tomorrow by model: the car is chosen at dispatch. Taken this morning, or
    -- before every later block's registrations when the demo is made earlier (then the day before).
    reg := least(today + time '08:40', now_ - interval '15 minutes');
    cust := (SELECT CustCd FROM Customer WHERE CustNm = '류지우');
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, RCarSubID, InArea,
        OutArea, CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod,
        OrderDeMoney, OrderToTalAmt, SgCheck, AdminCd, OrderAgentCd, Remark, CleanType, RegDt)
    SELECT 'S' || dbo.func_GetNewOrderNo(reg), '0', to_char(today + 1, 'YYYY-MM-DD'), '09', '00',
        to_char(today + 4, 'YYYY-MM-DD'), '09', '00', (SELECT CarSubID FROM CarCode WHERE CarSubNm = '쏘렌토'),
        '본사 영업소', '본사 영업소', cust, cust, CustNm, TelNo, HPhoneNo, '1', 330000, 26, '3일', 330000,
        330000, '0', adm, NULL, '가족 여행 (7인승 희망)', '0', reg
    FROM Customer WHERE CustCd = cust;

    -- The save writes every extra-charge slot's list position: 0 where nothing is charged.
    UPDATE RentOrder SET OrderAddChk0 = COALESCE(OrderAddChk0, '0'), OrderAddChk1 = COALESCE(OrderAddChk1, '0'),
        OrderAddChk2 = COALESCE(OrderAddChk2, '0'), OrderAddChk3 = COALESCE(OrderAddChk3, '0'),
        OrderAddChk4 = COALESCE(OrderAddChk4, '0'), OrderAddChk5 = COALESCE(OrderAddChk5, '0'),
        OrderAddChk6 = COALESCE(OrderAddChk6, '0'), OrderAddChk7 = COALESCE(OrderAddChk7, '0');
END $$;

-- The renters' insurance age class as their contracts carry it: the contract window shows the
-- customer's and stores it into both.
UPDATE Customer c SET InsuAge = r.InSuYear
FROM (SELECT DISTINCT ON (CustCd) CustCd, InSuYear FROM RentOrder WHERE InSuYear IS NOT NULL
      ORDER BY CustCd, RegDt DESC) r
WHERE c.CustCd = r.CustCd AND c.InsuAge IS NULL;

-- The start page: two cars registered about two years before the day the demo is loaded, so that
-- their first periodic inspections fall due around that day (one a little overdue) and the
-- inspections pane lists this month's work beside the day's pick-ups, returns and free cars.
INSERT INTO Car (CarNo, CarStatus, CarSubID, CarLongNo, AgentCd, LimitNo, ChangeType, FuelType, CarYear, Mile,
    RemainFuel, CarColor, CarAdmin, CarRegDt, CarLocation, CarDriverCd, Remark, AdminCd, RegDt)
SELECT v.CarNo, '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = v.model), v.vin, NULL, 5, 0, v.fuel,
       to_char(getdate()::date - 730 + v.shift, 'YYYY'), v.mile, 60, v.colour,
       (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), to_char(getdate()::date - 730 + v.shift, 'YYYY-MM-DD'),
       (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = '본사 주차장'),
       (SELECT AdminCd FROM Admin WHERE LoginID = 'driver'), v.remark,
       (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate() - interval '730 days'
FROM (VALUES ('28하6120', '아반떼', 'KMHLM41AP5U512045', 0, 41850, '회색', 12, '정기검사 예약 필요'),
             ('28하6121', 'K3', 'KNAFK41A8R5120466', 1, 38220, '흰색', -18, '검사 기한 경과: 우선 입고')
     ) AS v(CarNo, model, vin, fuel, mile, colour, shift, remark);

INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, Remark, RpAmt, AdminCd, RegDt)
SELECT c.CarID, '0', 0, 1, p.cycle, to_char(p.s, 'YYYY-MM-DD'),
       to_char(p.s + make_interval(years => p.cycle) - interval '1 day', 'YYYY-MM-DD'), NULL, 0, c.AdminCd, getdate()
FROM Car c
CROSS JOIN LATERAL (
    SELECT CASE WHEN c.LimitNo < 7 AND k = 1 THEN 2 ELSE 1 END AS cycle,
           (c.CarRegDt::date + make_interval(years => CASE WHEN c.LimitNo < 7 AND k > 1 THEN k ELSE k - 1 END))::date AS s
    FROM generate_series(1, 10) AS k
) p
WHERE c.CarNo IN ('28하6120', '28하6121');

-- Order sheet: tomorrow's family reservation carries a discount and two extra charges, so that its
-- printed sheet ("예약서") shows the discount amount and the charges beside the rent.
UPDATE RentOrder SET OrderRate = 10, OrderRateNm = '10%', OrderRateAmt = 33000, OrderMoney = 297000,
    OrderAddChk0 = '1', OrderAddAmt0 = 20000, OrderAddChk4 = '1', OrderAddAmt4 = 30000, OrderToTalAmt = 347000
WHERE Remark = '가족 여행 (7인승 희망)';

-- Tax invoices of this month and the last: three sales invoices (an insurer's replacement rent, a
-- company customer's long-term rent, a partner's rent typed in by hand) and two purchase invoices
-- (a repair shop's work, a dealer's accessories), with their lines. The e-tax account of the
-- settings stays empty, so that sending says which setting is missing.
DO $$
DECLARE
    today  date := getdate()::date;
    last_m date := (date_trunc('month', getdate()) - interval '1 month')::date;
    adm    integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    s      record;
    id     integer;
BEGIN
    SELECT OwnRegNo, CompanyNm, RepreNm, concat_ws(' ', Address1, Address2) AS Address, Uptae, JongMok
    INTO s FROM Setup LIMIT 1;

    -- Last month: a sales invoice to the insurer for a replacement rent, a purchase from the garage.
    INSERT INTO TaxMst (TMakeType, OwnRegNo, CorpCd, Self_OwnRegNo, Self_CorpNm, Self_RePreNm, Self_Address,
        Self_UpTae, Self_JongMok, Tar_OwnRegNo, Tar_CorpNm, Tar_RePreNm, Tar_Address, Tar_UpTae, Tar_JongMok,
        Tar_StraffNm, Tar_Email, BookNo, IndexNo, TMakeDt, TVatType, TPutType, TTaxType, PutAmt, PutVatAmt, PutTAmt,
        CashAmt4, AdminCd, RegDt, Remark)
    SELECT '1', s.OwnRegNo, c.CorpCd, s.OwnRegNo, s.CompanyNm, s.RepreNm, s.Address, s.Uptae, s.JongMok,
        c.OwnRegNo, c.CorpNm, c.RepreNm, c.Address1, c.UpTae, c.JongMok, c.staffNm, 'claim@samsungfire.example',
        to_char(last_m, 'YYYY') || '00' || to_char(last_m, 'MM'), '000001', to_char(last_m + 9, 'YYYY-MM-DD'),
        '1', '0', '0', 450000, 45000, 495000, 495000, adm, last_m + 9 + time '15:20', '보험대차 3일'
    FROM Company c WHERE c.CorpNm = '삼성화재해상보험'
    RETURNING TaxCd INTO id;
    INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TUnit, TCnt, TDAmt, TPAmt, TVAmt, AdminCd, RegDt)
    VALUES (id, 1, to_char(last_m + 9, 'YYYY-MM-DD'), '차량대여 (보험대차)', '일', 3, 150000, 450000, 45000, adm,
            last_m + 9 + time '15:20');

    INSERT INTO TaxMst (TMakeType, OwnRegNo, CorpCd, Self_OwnRegNo, Self_CorpNm, Self_RePreNm, Self_Address,
        Self_UpTae, Self_JongMok, Tar_OwnRegNo, Tar_CorpNm, Tar_RePreNm, Tar_Address, Tar_UpTae, Tar_JongMok,
        Tar_StraffNm, BookNo, IndexNo, TMakeDt, TVatType, TPutType, TTaxType, PutAmt, PutVatAmt, PutTAmt,
        CashAmt1, AdminCd, RegDt)
    SELECT '0', s.OwnRegNo, c.CorpCd, s.OwnRegNo, s.CompanyNm, s.RepreNm, s.Address, s.Uptae, s.JongMok,
        c.OwnRegNo, c.CorpNm, c.RepreNm, c.Address1, c.UpTae, c.JongMok, c.staffNm,
        to_char(last_m, 'YYYY') || '00' || to_char(last_m, 'MM'), '000002', to_char(last_m + 17, 'YYYY-MM-DD'),
        '1', '1', '0', 380000, 38000, 418000, 418000, adm, last_m + 17 + time '11:05'
    FROM Company c WHERE c.CorpNm = '강서모터스 정비공장'
    RETURNING TaxCd INTO id;
    INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TUnit, TCnt, TDAmt, TPAmt, TVAmt, AdminCd, RegDt)
    VALUES (id, 1, to_char(last_m + 17, 'YYYY-MM-DD'), '엔진오일 교환', '회', 2, 65000, 130000, 13000, adm,
            last_m + 17 + time '11:05'),
           (id, 2, to_char(last_m + 17, 'YYYY-MM-DD'), '브레이크 패드 교체', '조', 1, 250000, 250000, 25000, adm,
            last_m + 17 + time '11:05');

    -- This month: a long-term rent to a company customer, a partner typed in by hand, the dealer's accessories.
    INSERT INTO TaxMst (TMakeType, OwnRegNo, CustCd, Self_OwnRegNo, Self_CorpNm, Self_RePreNm, Self_Address,
        Self_UpTae, Self_JongMok, Tar_OwnRegNo, Tar_CorpNm, Tar_RePreNm, Tar_Address, Tar_UpTae, Tar_JongMok,
        Tar_Email, Tar_HTelNo, BookNo, IndexNo, TMakeDt, TVatType, TPutType, TTaxType, PutAmt, PutVatAmt, PutTAmt,
        CashAmt4, ETaxNo, E_Tax_Status, AdminCd, RegDt)
    SELECT '1', s.OwnRegNo, c.CustCd, s.OwnRegNo, s.CompanyNm, s.RepreNm, s.Address, s.Uptae, s.JongMok,
        c.JuminNo, c.CustNm, '김대현', c.Address1 || ' ' || coalesce(c.Address2, ''), c.UpTae, c.JongMok,
        'account@hanbit.example', c.TelNo,
        to_char(today, 'YYYY') || '00' || to_char(today, 'MM'), '000001', to_char(date_trunc('month', today), 'YYYY-MM-DD'),
        '1', '0', '0', 1200000, 120000, 1320000, 1320000, 'DEMO' || to_char(today, 'YYYYMM') || '0000000000000000000001',
        '1', adm, least(date_trunc('month', today) + time '10:00', getdate() - interval '3 minutes')
    FROM Customer c WHERE c.CustNm = '(주)한빛물류'
    RETURNING TaxCd INTO id;
    INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TUnit, TCnt, TDAmt, TPAmt, TVAmt, AdminCd, RegDt)
    VALUES (id, 1, to_char(date_trunc('month', today), 'YYYY-MM-DD'), '장기대여 월 대여료', '월', 1, 1200000, 1200000,
            120000, adm, least(date_trunc('month', today) + time '10:00', getdate() - interval '3 minutes'));

    INSERT INTO TaxMst (TMakeType, OwnRegNo, Self_OwnRegNo, Self_CorpNm, Self_RePreNm, Self_Address, Self_UpTae,
        Self_JongMok, Tar_OwnRegNo, Tar_CorpNm, Tar_RePreNm, Tar_Address, Tar_UpTae, Tar_JongMok, BookNo, IndexNo,
        TMakeDt, TVatType, TPutType, TTaxType, PutAmt, PutVatAmt, PutTAmt, CashAmt1, AdminCd, RegDt, Remark)
    VALUES ('1', s.OwnRegNo, s.OwnRegNo, s.CompanyNm, s.RepreNm, s.Address, s.Uptae, s.JongMok,
        '105-87-33210', '(주)미래이벤트', '윤미래', '서울특별시 마포구 월드컵북로 21', '서비스', '행사대행',
        to_char(today, 'YYYY') || '00' || to_char(today, 'MM'), '000002', to_char(today, 'YYYY-MM-DD'),
        '0', '1', '0', 200000, 20000, 220000, 220000, adm, least(getdate() - interval '2 minutes', today + time '09:30'),
        '행사 차량 1일')
    RETURNING TaxCd INTO id;
    INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TCnt, TDAmt, TPAmt, TVAmt, AdminCd, RegDt)
    VALUES (id, 1, to_char(today, 'YYYY-MM-DD'), '승합차 대여', 2, 110000, 200000, 20000, adm,
            least(getdate() - interval '2 minutes', today + time '09:30'));

    INSERT INTO TaxMst (TMakeType, OwnRegNo, CorpCd, Self_OwnRegNo, Self_CorpNm, Self_RePreNm, Self_Address,
        Self_UpTae, Self_JongMok, Tar_OwnRegNo, Tar_CorpNm, Tar_RePreNm, Tar_Address, Tar_UpTae, Tar_JongMok,
        Tar_StraffNm, Tar_Email, BookNo, IndexNo, TMakeDt, TVatType, TPutType, TTaxType, PutAmt, PutVatAmt, PutTAmt,
        CashAmt4, AdminCd, RegDt)
    SELECT '0', s.OwnRegNo, c.CorpCd, s.OwnRegNo, s.CompanyNm, s.RepreNm, s.Address, s.Uptae, s.JongMok,
        c.OwnRegNo, c.CorpNm, c.RepreNm, c.Address1 || ' ' || coalesce(c.Address2, ''), c.UpTae, c.JongMok,
        c.staffNm, c.EMail, to_char(today, 'YYYY') || '00' || to_char(today, 'MM'), '000003',
        to_char(today, 'YYYY-MM-DD'), '1', '0', '0', 360000, 36000, 396000, 396000, adm,
        least(getdate() - interval '1 minute', today + time '09:45')
    FROM Company c WHERE c.CorpNm = '현대자동차 강남대리점'
    RETURNING TaxCd INTO id;
    INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TUnit, TCnt, TDAmt, TPAmt, TVAmt, AdminCd, RegDt)
    VALUES (id, 1, to_char(today, 'YYYY-MM-DD'), '블랙박스 (2채널)', 'EA', 2, 150000, 300000, 30000, adm,
            least(getdate() - interval '1 minute', today + time '09:45')),
           (id, 2, to_char(today, 'YYYY-MM-DD'), '차량용 소화기', 'EA', 4, 15000, 60000, 6000, adm,
            least(getdate() - interval '1 minute', today + time '09:45'));
END $$;

-- The reservation list: reservations over the next two weeks taken on days of their own, one that
-- should have gone out yesterday evening (late), a temporary one without a car, and one for the car
-- now out on the insurance replacement, so that every label of the list shows.
DO $$
DECLARE
    today date := getdate()::date;
    adm   integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    usr   integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'user');
    gimpo integer := (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점');
    busan integer := (SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점');
    r     record;
BEGIN
    FOR r IN SELECT * FROM (VALUES
        (7, '10:10', '0', '12하3457', -1, '19', '00', 2, '황도윤', NULL, '김포공항 국내선 1층', gimpo, 120000,
         '항공편 지연 가능, 도착 후 연락'),
        (7, '10:40', '0', '34허1201', 2, '09', '30', 3, '김예린', NULL, '본사 영업소', NULL, 180000,
         '카시트 1개 요청'),
        (5, '14:20', '0', '33하7070', 5, '10', '00', 2, '강은정', NULL, '부산역 2번 출구', busan, 140000,
         '보험대차 반납 후 배차'),
        (5, '15:05', '9', NULL, 6, '13', '00', 1, '이아름', NULL, '본사 영업소', NULL, 0,
         '가예약 : 일정 확정 후 연락'),
        (2, '11:30', '0', '45하7781', 9, '08', '00', 4, '장민준', NULL, '김포공항 국제선 3번 게이트', gimpo, 320000,
         '제주 출장 후 김포 반납'),
        (2, '16:50', '0', '90하4411', 13, '11', '00', 7, '(주)한빛물류', '윤우진', '본사 영업소', NULL, 490000,
         '월말 정산, 세금계산서 발행')
    ) AS v(regago, regtime, status, carno, startin, shh, smm, days, nm, driver, place, agent, amt, remark)
    ORDER BY regago DESC, regtime
    LOOP
        -- Booked for customers on file, so that the driver's licence number and validity that the
        -- settings require are there when the reservation is opened and saved again.
        INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, RCarSubID,
            InArea, OutArea, CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod,
            OrderDeMoney, OrderToTalAmt, SgCheck, AdminCd, OrderAgentCd, Remark, CleanType, RegDt)
        SELECT CASE WHEN r.status = '9' THEN 'T' ELSE 'S' END || dbo.func_GetNewOrderNo((today - r.regago) + r.regtime::time), r.status,
            to_char(today + r.startin, 'YYYY-MM-DD'), r.shh, r.smm,
            to_char(today + r.startin + r.days, 'YYYY-MM-DD'), r.shh, r.smm,
            (SELECT CarID FROM Car WHERE CarNo = r.carno),
            CASE WHEN r.carno IS NULL THEN (SELECT CarSubID FROM CarCode WHERE CarSubNm = '아반떼') END,
            r.place, r.place, c.CustCd, COALESCE((SELECT CustCd FROM Customer WHERE CustNm = r.driver), c.CustCd),
            c.CustNm, c.TelNo, c.HPhoneNo, '1', r.amt, CASE WHEN r.driver IS NULL THEN 26 END,
            r.days || '일', r.amt, r.amt, CASE WHEN r.status = '9' THEN '4' ELSE '0' END,
            CASE WHEN r.regago = 5 THEN usr ELSE adm END, r.agent, r.remark, '0',
            (today - r.regago) + r.regtime::time
        FROM Customer AS c WHERE c.CustNm = r.nm;
        -- The insurance age class the contract carries, as the window shows it from the customer.
        UPDATE Customer SET InsuAge = 26 WHERE CustNm = r.nm AND r.driver IS NULL AND InsuAge IS NULL;
    END LOOP;
    UPDATE RentOrder SET OrderAddChk0 = COALESCE(OrderAddChk0, '0'), OrderAddChk1 = COALESCE(OrderAddChk1, '0'),
        OrderAddChk2 = COALESCE(OrderAddChk2, '0'), OrderAddChk3 = COALESCE(OrderAddChk3, '0'),
        OrderAddChk4 = COALESCE(OrderAddChk4, '0'), OrderAddChk5 = COALESCE(OrderAddChk5, '0'),
        OrderAddChk6 = COALESCE(OrderAddChk6, '0'), OrderAddChk7 = COALESCE(OrderAddChk7, '0');
END $$;

-- Car-condition marks ticked at dispatch on two rentals that are out: a scuffed front bumper and a
-- dent in the left doors on the overdue one, a chipped windscreen, a rear-bumper scratch and a mark
-- on the right front door on the replacement car.
UPDATE RentOrder SET CarImgStatus = '000000000000100000000000000010000000000000', PreOil = 70
WHERE CarID = (SELECT CarID FROM Car WHERE CarNo = '67허3310') AND OrderStatus = '2';
UPDATE RentOrder SET CarImgStatus = '001000000000000000000001000000000010000000', PreOil = 45
WHERE CarID = (SELECT CarID FROM Car WHERE CarNo = '33하7070') AND OrderStatus = '2';

-- The hourly timetable: bookings over the coming three days on most cars in use, beside the
-- contracts above (among them the early return, drawn as its narrow block, and the overdue rental,
-- which the timetable leaves out from the day after its planned end): rentals out since yesterday
-- or this morning, reservations from tomorrow, and a car with a morning and an afternoon booking.
-- Every fifth car stays free. Registered one second apart in the order of their numbers, from ten
-- minutes before the demo's own moment, so that none is registered after it.
CREATE FUNCTION pg_temp.demo_hour_booking(p_car integer, p_state text, p_from timestamp, p_to timestamp,
                                          p_pick integer, p_reg timestamp) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    c    record;
    days integer := greatest(1, ceil(extract(epoch FROM p_to - p_from) / 86400.0)::integer);
BEGIN
    SELECT x.CustCd, x.CustNm, x.TelNo, x.HPhoneNo, x.InsuAge INTO c
    FROM (SELECT CustCd, CustNm, TelNo, HPhoneNo, InsuAge, row_number() OVER (ORDER BY CustCd) AS rn FROM Customer) x
    WHERE x.rn = 1 + p_pick % (SELECT count(*) FROM Customer);
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
        CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod, OrderDeMoney,
        OrderToTalAmt, SgCheck, InDt, InAdminCd, AdminCd, OrderAgentCd, CleanType, RegDt,
        OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, OrderAddChk4, OrderAddChk5, OrderAddChk6,
        OrderAddChk7)
    SELECT 'S' || dbo.func_GetNewOrderNo(p_reg), p_state, to_char(p_from, 'YYYY-MM-DD'), to_char(p_from, 'HH24'),
        to_char(p_from, 'MI'), to_char(p_to, 'YYYY-MM-DD'), to_char(p_to, 'HH24'), to_char(p_to, 'MI'), p_car,
        '본사 영업소', '본사 영업소', c.CustCd, c.CustCd, c.CustNm, c.TelNo, c.HPhoneNo, '1', 55000 * days, c.InsuAge,
        days || '일', 55000 * days, 55000 * days, '0',
        CASE WHEN p_state = '2' THEN to_char(p_from, 'YYYY-MM-DD HH24:MI') END,
        CASE WHEN p_state = '2' THEN a.AdminCd END, a.AdminCd, car.AgentCd, '0', p_reg,
        '0', '0', '0', '0', '0', '0', '0', '0'
    FROM Car AS car, (SELECT AdminCd FROM Admin WHERE LoginID = 'admin') AS a
    WHERE car.CarID = p_car;
END $$;

DO $$
DECLARE
    today date := getdate()::date;
    t     timestamp := getdate()::date;
    reg   timestamp := date_trunc('minute', getdate()) - interval '10 minutes';
    -- This morning's dispatches left at 08:30, or before the demo's own moment when it is made earlier.
    morning timestamp := greatest(getdate()::date,
                                  least(getdate()::date + time '08:30', date_trunc('minute', getdate()) - interval '30 minutes'));
    car   record;
    n     integer := 0;
BEGIN
    FOR car IN
        SELECT c.CarID FROM Car c
        WHERE c.CarStatus IN ('1', '2', '3')
          AND NOT EXISTS (SELECT 1 FROM RentOrder o WHERE o.CarID = c.CarID AND o.OrderStatus NOT IN ('1', '5')
                          AND o.E_Dt >= to_char(today, 'YYYY-MM-DD') AND o.S_Dt <= to_char(today + 3, 'YYYY-MM-DD'))
          -- A car still out past its planned return is not back yet.
          AND NOT EXISTS (SELECT 1 FROM RentOrder o WHERE o.CarID = c.CarID AND o.OrderStatus = '2')
        ORDER BY c.CarNo
    LOOP
        n := n + 1;
        CASE
        WHEN n % 5 = 0 THEN
            NULL;
        WHEN n % 4 = 0 THEN -- out since yesterday until tomorrow evening
            reg := reg + interval '1 second';
            PERFORM pg_temp.demo_hour_booking(car.CarID, '2', t - interval '1 day' + time '10:00',
                t + interval '1 day' + time '18:00', n, reg);
        WHEN n % 4 = 1 THEN -- reserved from tomorrow morning for two days
            reg := reg + interval '1 second';
            PERFORM pg_temp.demo_hour_booking(car.CarID, '0', t + interval '1 day' + time '09:00',
                t + interval '2 days' + time '13:00', n, reg);
        WHEN n % 4 = 2 THEN -- a morning and an afternoon booking tomorrow, one more the day after
            reg := reg + interval '1 second';
            PERFORM pg_temp.demo_hour_booking(car.CarID, '0', t + interval '1 day' + time '07:30',
                t + interval '1 day' + time '11:30', n, reg);
            reg := reg + interval '1 second';
            PERFORM pg_temp.demo_hour_booking(car.CarID, '0', t + interval '1 day' + time '14:00',
                t + interval '1 day' + time '18:00', n + 3, reg);
            reg := reg + interval '1 second';
            PERFORM pg_temp.demo_hour_booking(car.CarID, '0', t + interval '2 days' + time '10:00',
                t + interval '3 days' + time '10:00', n + 5, reg);
        ELSE -- out from this morning until the day after tomorrow
            reg := reg + interval '1 second';
            PERFORM pg_temp.demo_hour_booking(car.CarID, '2', morning,
                t + interval '2 days' + time '11:00', n, reg);
        END CASE;
    END LOOP;
END $$;

-- Tax-invoice list: the long-term rent invoice of this month was sent to the e-invoice service; the
-- last status sync found it transmitted ("S", 전송완료), one of the states our service client knows.
-- The e-tax account stays empty, so that "전자(TAX) 조회" names the missing setting and opens the
-- sign-up page.
UPDATE TaxMst SET E_Tax_Status = 'S' WHERE ETaxNo LIKE 'DEMO%';

-- Day calendar and fleet status: two of this morning's rentals run on as medium-term rentals for
-- six weeks, and the free cars take bookings spread over the next thirty days, registered after the
-- timetable's and before the demo's own moment.
DO $$
DECLARE
    t   timestamp := getdate()::date;
    reg timestamp := date_trunc('minute', getdate()) - interval '6 minutes';
    car record;
    n   integer := 0;
BEGIN
    UPDATE RentOrder SET SgCheck = '2', OrderNo = 'M' || substr(OrderNo, 2),
                         E_Dt = to_char(t + interval '42 days', 'YYYY-MM-DD'), OrderPeriod = '44일'
    WHERE OrderID IN (SELECT OrderID FROM RentOrder WHERE OrderStatus = '2' AND S_Dt = to_char(t, 'YYYY-MM-DD')
                      ORDER BY OrderID LIMIT 2);
    FOR car IN
        SELECT c.CarID FROM Car AS c
        WHERE c.CarStatus IN ('1', '2', '3') AND NOT EXISTS (
            SELECT 1 FROM RentOrder AS r WHERE r.CarID = c.CarID AND r.OrderStatus NOT IN ('1', '5')
              AND r.E_Dt >= to_char(t + interval '4 days', 'YYYY-MM-DD'))
        ORDER BY c.CarID
    LOOP
        n := n + 1;
        reg := reg + interval '1 second';
        PERFORM pg_temp.demo_hour_booking(car.CarID, '0', t + (5 + n % 7) * interval '1 day' + time '10:00',
            t + (7 + n % 7 + n % 3) * interval '1 day' + time '18:00', n + 11, reg);
        IF n % 2 = 0 THEN
            reg := reg + interval '1 second';
            PERFORM pg_temp.demo_hour_booking(car.CarID, '0', t + (17 + n % 5) * interval '1 day' + time '09:00',
                t + (22 + n % 5) * interval '1 day' + time '12:00', n + 13, reg);
        END IF;
    END LOOP;
END $$;

-- Long-term bill: the monthly statement of (주)한빛물류 for three cars it rents under its framework
-- agreement (contracts kept on paper, so the lines name no rental), printed as the bill with the
-- shop's account and seal.
DO $$
DECLARE
    today date := getdate()::date;
    cust integer := (SELECT CustCd FROM Customer WHERE CustNm = '(주)한빛물류');
    est integer;
BEGIN
    INSERT INTO EstimateMst (EstDt, EstNo, EstTaxNo, Remark, CustCd, EstCnt, EstAmt, EstVat, EstToTalAmt, BankType,
        AdminCd, RegDt)
    VALUES (to_char(today - 1, 'YYYY-MM-DD'), dbo.EstNextNo(to_char(today - 1, 'YYYY')), to_char(today - 1, 'YYYYMMDD') || '-41000012',
        '3대 월 정산분, 말일까지 입금 부탁드립니다', cust, 3, 3181818, 318182, 3500000, '1',
        (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), (today - 1) + time '16:30')
    RETURNING EstCd INTO est;
    INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, CarNo, CarNm, EstSDT, EstEDT, OUnit, OEtcAmt, OAmt, OVat, OTAmt,
        OrderType, Remark, RegDt) VALUES
        (est, 1, NULL, '70허8810', '스타리아', to_char(today - 8, 'YYYY-MM-DD'), to_char(today + 21, 'YYYY-MM-DD'),
         1200000, 0, 1090909, 109091, 1200000, '3', '1개월차', (today - 1) + time '16:30'),
        (est, 2, NULL, '70허8801', '포터Ⅱ', to_char(today - 8, 'YYYY-MM-DD'), to_char(today + 21, 'YYYY-MM-DD'),
         1000000, 50000, 954545, 95455, 1050000, '3', '주유비 포함', (today - 1) + time '16:30'),
        (est, 3, NULL, '70허8802', '그랜저', to_char(today - 8, 'YYYY-MM-DD'), to_char(today + 21, 'YYYY-MM-DD'),
         1250000, 0, 1136364, 113636, 1250000, '3', NULL, (today - 1) + time '16:30');
END $$;

-- The contract list: about two hundred contracts of the half year before the last six weeks, on
-- every car in use and never two at once on one car: completed rentals (most), returned ones with a
-- balance still open, cancelled ones, insurance replacements and medium-term rentals. Registered in
-- the evening of their booking day, in the order of their numbers, and stored as the contract
-- window stores them (each survives a load and a save unchanged).
DO $$
DECLARE
    today   date := getdate()::date;
    staff   integer[] := ARRAY[(SELECT AdminCd FROM Admin WHERE LoginID = 'admin'),
                               (SELECT AdminCd FROM Admin WHERE LoginID = 'user'),
                               (SELECT AdminCd FROM Admin WHERE LoginID = 'driver')];
    cash    integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '현금');
    card    integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '신용카드');
    bank    integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '계좌이체');
    insurer integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '보험사청구');
    cars    integer := (SELECT count(*) FROM Car WHERE CarStatus IN ('1', '2', '3'));
    per_car integer;
    car     record;
    p       record;
    c       record;
    insurers integer[] := ARRAY(SELECT CorpCd FROM Company WHERE CorpType =
                                    (SELECT BasicCd FROM BasicCode WHERE BasicType = '01' AND Value1 = '보험사')
                                ORDER BY CorpCd);
    garages integer[] := ARRAY(SELECT CorpCd FROM Company WHERE CorpType =
                                   (SELECT BasicCd FROM BasicCode WHERE BasicType = '01' AND Value1 = '정비공장')
                               ORDER BY CorpCd);
    corp    record;
    garage  record;
    n       integer := 0;
    k       integer;
    i       integer := 0;
    s       date;
    d       integer;
    kind    text;
    st      text;
    hh      text;
    place   text;
    daily   integer;
    rent    integer;
    total   integer;
    paid    integer;
    mile    integer;
    who     integer;
    id      integer;
BEGIN
    IF cars = 0 THEN
        RETURN;
    END IF;
    per_car := ceil(200.0 / cars)::integer;
    CREATE TEMP TABLE demo_contract_plan (n integer, car_id integer, agent integer, sub integer, s date, d integer,
                                          kind text, st text, reg timestamp) ON COMMIT DROP;
    FOR car IN SELECT CarID, AgentCd, CarSubID FROM Car WHERE CarStatus IN ('1', '2', '3') ORDER BY CarNo LOOP
        i := i + 1;
        s := today - 182 + i % 9;
        k := 0;
        WHILE k < per_car AND n < 200 LOOP
            n := n + 1;
            kind := CASE WHEN n % 17 = 5 THEN '2' WHEN n % 8 = 3 THEN '1' ELSE '0' END;
            d := CASE kind WHEN '2' THEN 30 + n % 16 WHEN '1' THEN 4 + n % 9 ELSE 1 + n % 5 END;
            EXIT WHEN s + d > today - 46;
            st := CASE WHEN n % 23 = 11 THEN '5' WHEN n % 7 = 4 THEN '3' ELSE '4' END;
            INSERT INTO demo_contract_plan VALUES (n, car.CarID, car.AgentCd, car.CarSubID, s, d, kind, st,
                (s - 1 - n % 4) + time '20:00' + n * interval '7 seconds');
            k := k + 1;
            s := s + d + 2 + (n * 5) % 9;
        END LOOP;
    END LOOP;

    FOR p IN SELECT * FROM demo_contract_plan ORDER BY reg LOOP
        SELECT x.CustCd, x.CustNm, x.TelNo, x.HPhoneNo, x.InsuAge INTO c
        FROM (SELECT CustCd, CustNm, TelNo, HPhoneNo, InsuAge, row_number() OVER (ORDER BY CustCd) AS rn
              FROM Customer WHERE CustNm NOT LIKE '(주)%') x
        WHERE x.rn = 1 + (p.n * 7) % (SELECT count(*) FROM Customer WHERE CustNm NOT LIKE '(주)%');
        hh := (ARRAY['09', '10', '11', '14', '16'])[1 + p.n % 5];
        place := CASE (SELECT AgentNm FROM Agent WHERE AgentCd = p.agent)
                     WHEN '김포공항점' THEN '김포공항 국내선' WHEN '부산역점' THEN '부산역 2번 출구'
                     ELSE '본사 영업소' END;
        daily := CASE p.kind WHEN '2' THEN 42000 ELSE 45000 + (p.sub % 5) * 10000 END;
        total := daily * p.d;
        mile := 8000 + p.n * 173;
        who := staff[1 + p.n % 3];
        SELECT CorpCd, CorpNm, TelNo1, staffNm, staffTelNo INTO corp FROM Company
        WHERE CorpCd = insurers[1 + p.n % cardinality(insurers)];
        -- An insurance replacement is priced by its car's insurance tariff and its insurer's rate.
        IF p.kind = '1' THEN
            total := pg_temp.demo_insu_rent(p.sub, p.d * 1440, corp.CorpCd);
        END IF;
        rent := total;
        SELECT CorpCd, CorpNm, TelNo1 INTO garage FROM Company
        WHERE CorpCd = garages[1 + p.n % cardinality(garages)];
        INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
            CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod,
            OrderDeMoney, PreMile, CurMile, OrderToTalAmt, PreOil, CurOil, SgCheck, InDt, InAdminCd, OutDt,
            OutAdminCd, OverTime, AdminCd, OrderAgentCd, Remark, CleanType, RegDt, UpdateAdminCd, EditDt,
            CancelAdminCd, CancelDt, PiCarNo, InSuCorp, InSuNo, InSuStaff, InSuCarCorp, InSuCarCorpTelNo,
            InSuStaffTelNo, InSuCarNm, SgRate, SgInPayDt, InSuCorpCd, InSuCarCorpCd,
            OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, OrderAddChk4, OrderAddChk5, OrderAddChk6,
            OrderAddChk7)
        VALUES (substr('SBM', p.kind::int + 1, 1) || dbo.func_GetNewOrderNo(p.reg), p.st,
            to_char(p.s, 'YYYY-MM-DD'), hh, '00', to_char(p.s + p.d, 'YYYY-MM-DD'), hh, '00', p.car_id, place, place,
            c.CustCd, c.CustCd, c.CustNm, c.TelNo, c.HPhoneNo, '1', CASE WHEN p.st <> '5' THEN rent END, c.InsuAge,
            p.d || '일', CASE WHEN p.st <> '5' THEN rent END,
            CASE WHEN p.st <> '5' THEN mile END, CASE WHEN p.st IN ('3', '4') THEN mile + p.d * 140 END, total,
            CASE WHEN p.st <> '5' THEN 60 + p.n % 5 * 10 END, CASE WHEN p.st IN ('3', '4') THEN 40 + p.n % 6 * 10 END,
            p.kind,
            CASE WHEN p.st <> '5' THEN to_char(p.s, 'YYYY-MM-DD') || ' ' || hh || ':00' END,
            CASE WHEN p.st <> '5' THEN who END,
            CASE WHEN p.st IN ('3', '4') THEN to_char(p.s + p.d, 'YYYY-MM-DD') || ' ' || hh || ':20' END,
            CASE WHEN p.st IN ('3', '4') THEN who END, CASE WHEN p.st IN ('3', '4') THEN '0시' END,
            who, p.agent,
            CASE WHEN p.st = '5' THEN '고객 사정으로 출발 전 취소'
                 WHEN p.st = '3' THEN '잔금 후불 : 월말 입금 약속'
                 WHEN p.kind = '1' THEN '보험사 지급 결정 후 청구'
                 WHEN p.kind = '2' THEN '중기 대여, 주 1회 세차'
                 ELSE (ARRAY[NULL, '하이패스 카드 지급', '카시트 요청', '출장용', '공항 픽업'])[1 + p.n % 5] END,
            '0', p.reg,
            CASE WHEN p.st <> '4' OR p.n % 2 = 0 THEN who END,
            CASE WHEN p.st IN ('3', '4') THEN (p.s + p.d) + (hh || ':25')::time
                 WHEN p.st = '5' THEN p.reg + interval '40 minutes' END,
            CASE WHEN p.st = '5' THEN who END, CASE WHEN p.st = '5' THEN p.reg + interval '40 minutes' END,
            CASE WHEN p.kind = '1' THEN (ARRAY['28가', '51나', '113더', '62라'])[1 + p.n % 4] || ' ' || (1000 + p.n * 37 % 9000) END,
            CASE WHEN p.kind = '1' THEN corp.CorpNm END,
            CASE WHEN p.kind = '1' THEN to_char(p.s, 'YYYY-MMDD') || '-' || lpad((p.n * 91 % 10000)::text, 4, '0') END,
            CASE WHEN p.kind = '1' THEN corp.staffNm END, CASE WHEN p.kind = '1' THEN garage.CorpNm END,
            CASE WHEN p.kind = '1' THEN garage.TelNo1 END, CASE WHEN p.kind = '1' THEN corp.staffTelNo END,
            CASE WHEN p.kind = '1' THEN (ARRAY['K5', '쏘나타', '아반떼', '그랜저'])[1 + p.n % 4] END,
            CASE WHEN p.kind = '1' THEN '100' END, CASE WHEN p.kind = '1' THEN who::text END,
            CASE WHEN p.kind = '1' THEN corp.CorpCd END, CASE WHEN p.kind = '1' THEN garage.CorpCd END,
            '0', '0', '0', '0', '0', '0', '0', '0')
        RETURNING OrderID INTO id;
        IF p.st = '5' THEN
            CONTINUE;
        END IF;
        -- Completed: paid in full (a deposit at booking for some); returned: part still owed.
        paid := CASE WHEN p.st = '3' THEN total - (30000 + p.n % 4 * 20000) ELSE total END;
        IF p.kind = '1' THEN
            INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) VALUES
                (id, to_char(p.s + p.d + 9, 'YYYY-MM-DD'), '1', insurer, paid, '보험사 대차료 입금', who,
                 (p.s + p.d + 9) + time '11:00');
        ELSIF p.n % 3 = 0 AND paid > 50000 THEN
            INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) VALUES
                (id, to_char(p.reg, 'YYYY-MM-DD'), '0', bank, 50000, '예약 계약금', who, p.reg + interval '10 minutes'),
                (id, to_char(p.s, 'YYYY-MM-DD'), '1', card, paid - 50000, NULL, who, p.s + (hh || ':06')::time);
        ELSE
            INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt) VALUES
                (id, to_char(p.s, 'YYYY-MM-DD'), '1', CASE WHEN p.n % 4 = 1 THEN cash ELSE card END, paid, NULL, who,
                 p.s + (hh || ':06')::time);
        END IF;
    END LOOP;
END $$;

-- Insurance replacements of three insurers (one whose name holds a blank, stored both ways), claimed
-- this month with a claim loss, and returned rentals still owing money: the insurance-replacement
-- list and the unpaid list.
DO $$
DECLARE
    today   date := getdate()::date;
    claim   text := to_char(greatest(date_trunc('month', getdate())::date, getdate()::date - 2), 'YYYY-MM-DD');
    adm     integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    gimpo   integer := (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점');
    cash    integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '현금');
    card    integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '신용카드');
    insurer integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '보험사청구');
    r       record;
    id      integer;
    reg     timestamp;
    rent    integer;
    total   integer;
BEGIN
    INSERT INTO BasicCode (BasicType, Value1, Value2, IsUse) VALUES ('12', '한화 손해보험', '1566-8000', '1');
    FOR r IN SELECT * FROM (VALUES
        -- car, customer, insurer, state, days ago out, days, claim date, paid by the insurer (the rent less
        -- the loss), loss, damaged car, its number, garage, handler, reception no, fault ratio
        ('45하7781', '황도윤', '현대해상', '3', 12, 7, claim, true, 60000,
         '그랜저', '12나 3456', '김포한강 현대서비스', '이대물', '2026-1203-0041', '100'),
        ('78하9001', '권윤서', '한화 손해보험', '3', 9, 5, claim, false, 0,
         '아반떼', '45다 7788', '송도 오토케어', '박보상', 'H-26-118842', '80'),
        ('90하4411', '김예린', 'DB손해보험', '4', 20, 6, to_char(today, 'YYYY-MM-DD'), true, 0,
         '투싼', '33라 1020', '세종 카센터', '최담당', 'DB2026-55120', '100'),
        ('15호5201', '오윤서', '한화손해보험', '3', 5, 3, NULL, false, 0,
         '모닝', '67마 4411', '부산 동구 정비', '정손해', 'H-26-120017', '70')
    ) AS v(car, cust, corp, status, ago, days, claimed, paid, loss, pnm, pno, garage, staff, recno, rate)
    LOOP
        -- Priced by the car's insurance tariff over the days and 8 hours 30 minutes (no insurer key, no rate).
        rent := pg_temp.demo_insu_rent((SELECT CarSubID FROM Car WHERE CarNo = r.car), r.days * 1440 + 510, NULL);
        total := rent;
        -- Registered late the evening before, the last of their day, so that the day's numbers follow
        -- the registration order.
        reg := (today - r.ago - 1) + time '23:50' + r.ago * interval '1 second';
        INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
            CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod,
            OrderDeMoney, OrderToTalAmt, SgCheck, PiCarNo, InSuCorp, InSuNo, InSuStaff, InSuCarCorp,
            InSuStaffTelNo, InSuStaffFaxNo, InSuCarNm, SgRate, SgInPayDt, InSuInPaySuNo, GaCarNo, SgAdminNm,
            InDt, InAdminCd, OutDt, OutAdminCd, AdminCd, OrderAgentCd, Remark, CleanType, RegDt,
            OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, OrderAddChk4, OrderAddChk5, OrderAddChk6,
            OrderAddChk7)
        SELECT 'B' || dbo.func_GetNewOrderNo(reg), r.status, to_char(today - r.ago, 'YYYY-MM-DD'), '09', '30',
            to_char(today - r.ago + r.days, 'YYYY-MM-DD'), '18', '00', (SELECT CarID FROM Car WHERE CarNo = r.car),
            r.garage, r.garage, c.CustCd, c.CustCd, c.CustNm, c.TelNo, c.HPhoneNo, '1', rent,
            c.InsuAge,
            r.days || '일 8시 30분', rent, total, '1', r.pno, r.corp, r.recno, r.staff, r.garage,
            '1588-' || right(r.recno, 4), '02-758-' || right(r.recno, 4), r.pnm, r.rate, adm::text,
            to_char(today - r.ago, 'YYYY-MM-DD'), '공업사 소개', r.claimed,
            to_char(today - r.ago, 'YYYY-MM-DD') || ' 09:30', adm,
            to_char(today - r.ago + r.days, 'YYYY-MM-DD') || ' 18:20', adm, adm, NULL,
            '사고대차 : 수리 완료 후 반납', '1', reg, '0', '0', '0', '0', '0', '0', '0', '0'
        FROM Customer AS c WHERE c.CustNm = r.cust
        RETURNING OrderID INTO id;
        IF r.paid THEN
            INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt)
            VALUES (id, to_char(today - 1, 'YYYY-MM-DD'), '1', insurer, total - r.loss, r.corp || ' 입금', adm,
                    (today - 1) + time '14:00');
        END IF;
        IF r.loss > 0 THEN
            INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt)
            VALUES (id, to_char(today - 1, 'YYYY-MM-DD'), '13', insurer, r.loss, '보험사 삭감분', adm,
                    (today - 1) + time '14:05');
        END IF;
    END LOOP;

    -- Returned rentals that still owe part of their rent.
    FOR r IN SELECT * FROM (VALUES
        ('23하5502', '박태윤', 15, 3, 270000, 150000, NULL::integer, '잔금 월말 입금 약속'),
        ('67허3311', '정현우', 25, 4, 360000, 100000, gimpo, '카드 한도 초과, 잔금 계좌이체 예정'),
        ('12하3457', '홍수빈', 6, 2, 130000, 0, NULL::integer, '반납 시 미결제 : 연락 요망')
    ) AS v(car, cust, ago, days, total, paid, agent, remark)
    LOOP
        reg := (today - r.ago - 1) + time '23:55' + r.ago * interval '1 second';
        INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
            CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod,
            OrderDeMoney, OrderToTalAmt, SgCheck, InDt, InAdminCd, OutDt, OutAdminCd, AdminCd, OrderAgentCd, Remark,
            CleanType, RegDt, OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, OrderAddChk4, OrderAddChk5,
            OrderAddChk6, OrderAddChk7)
        SELECT 'S' || dbo.func_GetNewOrderNo(reg), '3', to_char(today - r.ago, 'YYYY-MM-DD'), '10', '00',
            to_char(today - r.ago + r.days, 'YYYY-MM-DD'), '10', '00', (SELECT CarID FROM Car WHERE CarNo = r.car),
            '본사 영업소', '본사 영업소', c.CustCd, c.CustCd, c.CustNm, c.TelNo, c.HPhoneNo, '1', r.total,
            c.InsuAge,
            r.days || '일', r.total, r.total, '0', to_char(today - r.ago, 'YYYY-MM-DD') || ' 10:05', adm,
            to_char(today - r.ago + r.days, 'YYYY-MM-DD') || ' 10:20', adm, adm, r.agent, r.remark, '1', reg,
            '0', '0', '0', '0', '0', '0', '0', '0'
        FROM Customer AS c WHERE c.CustNm = r.cust
        RETURNING OrderID INTO id;
        IF r.paid > 0 THEN
            INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt)
            VALUES (id, to_char(today - r.ago, 'YYYY-MM-DD'), '0', CASE WHEN r.agent IS NULL THEN cash ELSE card END,
                    r.paid, '대여 시 선결제', adm, (today - r.ago) + time '10:06');
        END IF;
    END LOOP;
END $$;

-- The day's dispatch and return list and the rent-type lists: a reservation due earlier today and
-- not yet dispatched, a rental due back an hour ago, and a temporary run out on rent (with the
-- rentals above, every rent type is then out). Each on a car free over its period.
DO $$
DECLARE
    now_ timestamp := date_trunc('minute', getdate());
    day0 timestamp := getdate()::date;
    adm  integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    reg  timestamp;
    c    record;
    car  record;
    k    record;
    n    integer := 0;
BEGIN
    FOR k IN SELECT * FROM (VALUES
        ('0', '0', greatest(day0, now_ - interval '2 hours'), interval '2 days', '김포공항 국내선', '항공편 지연 가능, 도착 후 전화'),
        ('2', '0', greatest(day0, now_ - interval '1 hour') - interval '3 days', interval '3 days', '본사 영업소', '반납 예정 시각 경과, 고객 연락 중'),
        ('2', '4', now_ - interval '5 hours', interval '1 day', '본사 영업소', '임시운행 : 부산역점으로 차량 이동'))
        AS v(state, sg, s, len, place, remark)
    LOOP
        n := n + 1;
        SELECT x.CarID, x.AgentCd INTO car FROM Car AS x
        WHERE x.CarStatus IN ('1', '2', '3') AND NOT EXISTS (
            SELECT 1 FROM RentOrder AS r WHERE r.CarID = x.CarID AND r.OrderStatus IN ('0', '2', '9')
              AND r.RentPeriod && tsrange(k.s - interval '1 day', k.s + k.len + interval '1 day', '[]'))
        ORDER BY x.CarID DESC LIMIT 1;
        CONTINUE WHEN NOT FOUND;
        SELECT x.CustCd, x.CustNm, x.TelNo, x.HPhoneNo, x.InsuAge INTO c
        FROM (SELECT CustCd, CustNm, TelNo, HPhoneNo, InsuAge, row_number() OVER (ORDER BY CustCd) AS rn
              FROM Customer) AS x
        WHERE x.rn = 1 + (17 + 7 * n) % (SELECT count(*) FROM Customer);
        -- After the bookings above, in the minutes before the demo's own moment.
        reg := now_ - interval '2 minutes' + n * interval '1 second';
        INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
            CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod,
            OrderDeMoney, OrderToTalAmt, SgCheck, InDt, InAdminCd, AdminCd, OrderAgentCd, Remark, CleanType, RegDt,
            OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, OrderAddChk4, OrderAddChk5, OrderAddChk6,
            OrderAddChk7)
        VALUES (substr('SBMLT', k.sg::int + 1, 1) || dbo.func_GetNewOrderNo(reg), k.state,
            to_char(k.s, 'YYYY-MM-DD'), to_char(k.s, 'HH24'), to_char(k.s, 'MI'),
            to_char(k.s + k.len, 'YYYY-MM-DD'), to_char(k.s + k.len, 'HH24'), to_char(k.s + k.len, 'MI'),
            car.CarID, k.place, k.place, c.CustCd, c.CustCd, c.CustNm, c.TelNo, c.HPhoneNo, '1',
            CASE WHEN k.sg = '4' THEN 0 ELSE 55000 * extract(day FROM k.len)::int END, c.InsuAge,
            extract(day FROM k.len)::int || '일',
            CASE WHEN k.sg = '4' THEN 0 ELSE 55000 * extract(day FROM k.len)::int END,
            CASE WHEN k.sg = '4' THEN 0 ELSE 55000 * extract(day FROM k.len)::int END, k.sg,
            CASE WHEN k.state = '2' THEN to_char(k.s, 'YYYY-MM-DD HH24:MI') END,
            CASE WHEN k.state = '2' THEN adm END, adm, car.AgentCd, k.remark, '0', reg,
            '0', '0', '0', '0', '0', '0', '0', '0');
    END LOOP;
END $$;

-- Long-term management (장기관리): five medium- and long-term rentals of companies, each on a car of
-- its own, paid month by month by transfer on the customer's billing day; 대한건설(주) is three
-- months behind.
DO $$
DECLARE
    today date := getdate()::date;
    m0    date := date_trunc('month', getdate())::date;
    adm   integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    bank  integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '계좌이체');
    gimpo integer := (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점');
    r     record;
    car   integer;
    cust  integer;
    id    integer;
    s     date;
    e     date;
    mon   date;
    paid  date;
    last_ date;
    n     integer;
    due   integer;
BEGIN
    FOR r IN SELECT * FROM (VALUES
        ('70허8821', '스타리아', '(주)한빛물류', 11, NULL::integer, 1200000, '3', '2', 0, NULL::integer,
         '화물 배송 지원 차량, 정비는 당사 부담'),
        ('70허8822', '쏘렌토', '대한건설(주)', 10, 2, 950000, '3', '2', 3, NULL,
         '현장 소장용, 3개월 미납: 독촉 전화 요망'),
        ('70허8823', '그랜저', '주식회사 미래테크', 8, NULL, 1100000, '3', '2', 0, NULL, '임원 업무용'),
        ('70허8824', '아반떼', '해운대관광(주)', 14, 4, 650000, '3', '2', 0, NULL, '18개월 계약, 만료 전 연장 협의'),
        ('70허8825', 'K5', '김포항공서비스', 5, 1, 800000, '2', '2', 0, gimpo, '6개월 중기 계약'))
        AS v(carno, model, custnm, since, until_, money, sg, st, behind, agent, remark)
    LOOP
        s := (m0 - make_interval(months => r.since))::date + 4;
        e := CASE WHEN r.until_ IS NULL THEN NULL ELSE (m0 + make_interval(months => r.until_))::date + 3 END;
        cust := (SELECT CustCd FROM Customer WHERE CustNm = r.custnm);
        INSERT INTO Car (CarNo, CarStatus, CarSubID, AgentCd, LimitNo, ChangeType, FuelType, CarYear, Mile, RemainFuel,
            CarColor, CarAdmin, CarRegDt, Remark, AdminCd, RegDt)
        VALUES (r.carno, '1', (SELECT CarSubID FROM CarCode WHERE CarSubNm = r.model), r.agent, 5, 0, 0,
            to_char(s - 30, 'YYYY'), 1200 + r.since * 2100, 70, '흰색', adm, to_char(s - 30, 'YYYY-MM-DD'),
            '장기 대여 전용', adm, s - 30)
        RETURNING CarID INTO car;
        -- Its periodic inspections, as every car has them: two years first (under seven seats).
        INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, Remark, RpAmt, AdminCd, RegDt)
        SELECT car, '0', 0, 1, p.cycle, to_char(p.st, 'YYYY-MM-DD'),
               to_char(p.st + make_interval(years => p.cycle) - interval '1 day', 'YYYY-MM-DD'), NULL, 0, adm, getdate()
        FROM (SELECT CASE WHEN k = 1 THEN 2 ELSE 1 END AS cycle,
                     (s - 30 + make_interval(years => CASE WHEN k > 1 THEN k ELSE 0 END))::date AS st
              FROM generate_series(1, 10) AS k) AS p;
        -- The months billed so far: from the start month to this month or the end month.
        last_ := least(m0, coalesce(date_trunc('month', e)::date, m0));
        n := (extract(year FROM age(last_, date_trunc('month', s)::date)) * 12
              + extract(month FROM age(last_, date_trunc('month', s)::date)))::integer + 1;
        INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
            CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod,
            OrderToTalAmt, SgCheck, InDt, InAdminCd, OutDt, OutAdminCd, AdminCd, OrderAgentCd, Remark, CleanType, RegDt,
            OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, OrderAddChk4, OrderAddChk5, OrderAddChk6,
            OrderAddChk7)
        SELECT CASE r.sg WHEN '2' THEN 'M' ELSE 'L' END || dbo.func_GetNewOrderNo(s - 2 + time '23:30'), r.st,
            to_char(s, 'YYYY-MM-DD'), '10', '00', to_char(e, 'YYYY-MM-DD'), '10', '00', car, '본사 영업소',
            '본사 영업소', cust, cust, CustNm, TelNo, HPhoneNo, '1', r.money, NULL,
            CASE WHEN e IS NULL THEN '무기한' ELSE (e - s) || '일' END, r.money * n, r.sg,
            to_char(s, 'YYYY-MM-DD') || ' 10:10', adm,
            CASE WHEN r.st = '4' THEN to_char(e, 'YYYY-MM-DD') || ' 11:00' END,
            CASE WHEN r.st = '4' THEN adm END, adm, r.agent, r.remark, '1', s - 2 + time '23:30',
            '-1', '-1', '-1', '-1', '-1', '-1', '-1', '-1'
        FROM Customer WHERE CustCd = cust
        RETURNING OrderID INTO id;
        -- One transfer per billed month on the billing day, but the months still owed; the total is
        -- the rent of the months whose billing day has come.
        due := 0;
        FOR k IN 0 .. n - 1 LOOP
            mon := (date_trunc('month', s)::date + make_interval(months => k))::date;
            paid := least(mon + (coalesce((SELECT LPayDt FROM Customer WHERE CustCd = cust), 25) - 1),
                          (mon + interval '1 month' - interval '1 day')::date);
            CONTINUE WHEN paid > today;
            due := due + 1;
            CONTINUE WHEN k >= n - r.behind;
            INSERT INTO OrderPayment (OrderID, LReqMonth, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt)
            VALUES (id, to_char(mon, 'YYYY-MM'), to_char(paid, 'YYYY-MM-DD'), '1', bank, r.money,
                    to_char(mon, 'FMMM') || '월분 대여료', adm, least(paid + time '14:00', getdate()));
        END LOOP;
        UPDATE RentOrder SET OrderToTalAmt = r.money * due WHERE OrderID = id;
    END LOOP;
    -- A fuel charge booked with the rent of last month.
    INSERT INTO OrderPayment (OrderID, LReqMonth, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt)
    SELECT OrderID, to_char(m0 - 1, 'YYYY-MM'), to_char(m0 - 3, 'YYYY-MM-DD'), '5', bank, 85000, '유류비 정산', adm,
           (m0 - 3) + time '15:00'
    FROM RentOrder WHERE Remark = '임원 업무용' AND SgCheck = '3';
END $$;

-- Payments in the cash book: 안동현 pays 20,000 of his overdue rental with his points (30,000 before,
-- 10,000 left), and every payment of the demo contracts gets its income line under the rental-income
-- items, as the payment dialog posts it (the claim loss negative, an insurance replacement's rent
-- under 217), its key kept in the payment.
DO $$
DECLARE
    pay  record;
    line integer;
    id   integer := (SELECT OrderID FROM RentOrder WHERE OrderNm = '안동현' AND OrderStatus = '2' ORDER BY OrderID LIMIT 1);
    drv  integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'driver');
BEGIN
    IF id IS NOT NULL THEN
        INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidType, PaidAmt, Remark, AdminCd, RegDt)
        SELECT id, S_Dt, '1', 333, 20000, '포인트 사용', drv, (S_Dt::date) + time '09:14'
        FROM RentOrder WHERE OrderID = id;
        UPDATE Customer SET UsePoint = 10000 WHERE CustCd = (SELECT CustCd FROM RentOrder WHERE OrderID = id);
    END IF;
    FOR pay IN
        SELECT P.OrderPayID, P.OrderID, P.PaidDt, P.PayType, P.PaidType, P.PaidAmt, P.Remark, P.AdminCd, P.RegDt,
               R.SgCheck, R.OrderNm, R.OrderAgentCd
        FROM OrderPayment AS P INNER JOIN RentOrder AS R ON R.OrderID = P.OrderID
        WHERE P.CashCd IS NULL AND P.PaidDt ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$'
        ORDER BY P.OrderPayID
    LOOP
        INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, TaxAmt, CashPayType, CashTargetNm, Remark,
            OrderID, AgentCd, AdminCd, RegDt)
        VALUES (pay.PaidDt::date, '0',
            CASE WHEN pay.PayType = '1' AND pay.SgCheck = '1' THEN 217 ELSE 200 + pay.PayType::integer END,
            CASE WHEN pay.PayType = '13' THEN -pay.PaidAmt ELSE pay.PaidAmt END, 0, pay.PaidType, pay.OrderNm, pay.Remark,
            pay.OrderID, pay.OrderAgentCd, pay.AdminCd, pay.RegDt)
        RETURNING CashCd INTO line;
        UPDATE OrderPayment SET CashCd = line WHERE OrderPayID = pay.OrderPayID;
    END LOOP;
END $$;

-- Cash book: the office's own expense accounts and two months of entries typed by hand (fuel,
-- car washes, supplies, wages, a few sundry incomes), at the head office and the branches.
DO $$
DECLARE
    today date := getdate()::date;
    upkeep integer;
    running integer;
    sundry integer;
    fuel integer;
    wash integer;
    supplies integer;
    wages integer;
    scrap integer;
    cash integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '현금');
    card integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '신용카드');
    bank integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '계좌이체');
    gimpo integer := (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점');
    busan integer := (SELECT AgentCd FROM Agent WHERE AgentNm = '부산역점');
    boss integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    d date;
    n integer;
BEGIN
    INSERT INTO CashCodeMst (CashType, CashMstNm) VALUES ('1', '차량유지비') RETURNING CashMstCd INTO upkeep;
    INSERT INTO CashCodeMst (CashType, CashMstNm) VALUES ('1', '운영비') RETURNING CashMstCd INTO running;
    INSERT INTO CashCodeMst (CashType, CashMstNm) VALUES ('0', '잡수입') RETURNING CashMstCd INTO sundry;
    INSERT INTO CashCodeSub (CashMstCd, CashSubNm, Remark, IsUse) VALUES (upkeep, '주유비', '배차 전 주유', '1')
        RETURNING CashSubCd INTO fuel;
    INSERT INTO CashCodeSub (CashMstCd, CashSubNm, Remark, IsUse) VALUES (upkeep, '세차비', '외부 세차장', '1')
        RETURNING CashSubCd INTO wash;
    INSERT INTO CashCodeSub (CashMstCd, CashSubNm, Remark, IsUse) VALUES (upkeep, '타이어교체', NULL, '0');
    INSERT INTO CashCodeSub (CashMstCd, CashSubNm, Remark, IsUse) VALUES (running, '소모품', '사무용품, 방향제', '1')
        RETURNING CashSubCd INTO supplies;
    INSERT INTO CashCodeSub (CashMstCd, CashSubNm, Remark, IsUse) VALUES (running, '급여', '매월 10일 지급', '1')
        RETURNING CashSubCd INTO wages;
    INSERT INTO CashCodeSub (CashMstCd, CashSubNm, Remark, IsUse) VALUES (sundry, '폐타이어 판매', NULL, '1')
        RETURNING CashSubCd INTO scrap;

    FOR n IN 0..59 LOOP
        d := today - n;
        IF n % 2 = 0 THEN
            INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashOAmt, TaxAmt, CashPayType, CashTargetNm,
                Remark, AgentCd, AdminCd, RegDt)
            VALUES (d, '1', fuel, 50000 + (n % 7) * 10000, (5000 + (n % 7) * 1000), card,
                (ARRAY['SK에너지 공항주유소', 'GS칼텍스 강서점', '현대오일뱅크 중앙점'])[1 + n % 3],
                (ARRAY['그랜저 배차 전 주유', '쏘나타 반납 후 주유', '스타리아 장거리 배차 주유'])[1 + n % 3],
                CASE WHEN n % 4 = 0 THEN gimpo END, boss, least(getdate(), d + time '09:30'));
        END IF;
        IF n % 5 = 1 THEN
            INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashOAmt, CashPayType, CashTargetNm, Remark,
                AgentCd, AdminCd, RegDt)
            VALUES (d, '1', wash, 15000 + (n % 3) * 5000, cash, '블루핸즈 손세차',
                '반납 차량 실내외 세차', CASE WHEN n % 3 = 0 THEN busan END, boss, d + time '14:10');
        END IF;
        IF n % 9 = 3 THEN
            INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashOAmt, TaxAmt, CashPayType, CashTargetNm,
                Remark, AdminCd, RegDt)
            VALUES (d, '1', supplies, 38500, 3500, card, '오피스디포 강서점', E'복사용지 2박스\n차량용 방향제 20개',
                boss, d + time '11:00');
        END IF;
        IF extract(day FROM d) = 10 THEN
            INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashOAmt, CashPayType, CashTargetNm, Remark,
                AdminCd, RegDt)
            VALUES (d, '1', wages, 2450000, bank, '정비담당 박정우', '월 급여 (세후)', boss,
                least(getdate(), d + time '17:00'));
        END IF;
        IF n % 20 = 7 THEN
            INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, CashPayType, CashTargetNm, Remark,
                AdminCd, RegDt)
            VALUES (d, '0', scrap, 120000, cash, '대성 재활용', '폐타이어 24본 매각', boss, d + time '16:20');
        END IF;
    END LOOP;
END $$;

-- Periodic inspections entered at the counter: results and costs on the automatic rows already
-- past, a 정기검사 superseded by the next one, and inspections due this month, next month and one
-- overdue, so that the inspection lists show something around the day the demo is loaded.
UPDATE CarRepair1 r
SET Remark = CASE r.CarRpID % 3 WHEN 0 THEN '적합 (이상 없음)' WHEN 1 THEN '적합, 전조등 조정' ELSE '적합' END,
    RpAmt = 38000 + (r.CarRpID % 4) * 5000,
    UpdateAdminCd = r.AdminCd, EditDt = getdate()
WHERE r.RpSeq = 0 AND dbo.orv_day(r.RpEDt) < getdate()::date;

DO $$
DECLARE
    adm integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    today date := getdate()::date;
    m0 date := date_trunc('month', getdate())::date;
    cars integer[] := ARRAY(SELECT CarID FROM Car WHERE CarRegDt IS NOT NULL ORDER BY CarID LIMIT 5);
BEGIN
    IF coalesce(array_length(cars, 1), 0) < 5 THEN
        RETURN;
    END IF;
    -- Each due date is its inspection day plus the cycle's years less a day, as the dialog computes
    -- it: a 정기검사 of last year superseded by this year's (done and costed), one due this month,
    -- one next month, one overdue (its window closed) and one done last month.
    INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, Remark, RpAmt, AdminCd, RegDt)
    SELECT cars[v.car], v.status, v.kind, v.kind, v.cycle, to_char(v.s, 'YYYY-MM-DD'),
           to_char(v.s + make_interval(years => v.cycle) - interval '1 day', 'YYYY-MM-DD'), v.remark, v.amt, adm,
           v.s + interval '10:30'
    FROM (VALUES
        (1, '1', 1, 1, (m0 - interval '25 months' + interval '3 days')::date, '적합', 42000),
        (1, '0', 1, 1, (m0 - interval '13 months' + interval '3 days')::date, '적합, 와이퍼 교체 권고', 45000),
        (2, '0', 2, 1, (m0 - interval '1 year' + interval '20 days')::date, NULL, NULL),
        (3, '0', 3, 2, (m0 + interval '1 month' - interval '2 years' + interval '10 days')::date, NULL, NULL),
        (4, '0', 5, 1, (m0 - interval '2 months' - interval '1 year' + interval '5 days')::date, NULL, NULL),
        (5, '0', 4, 1, today - 20, '엔진오일 누유 점검, 이상 없음', 15000)
    ) AS v(car, status, kind, cycle, s, remark, amt);
END $$;

-- Traffic-violation notices (위반관리) of two years, numbered per year as the editor numbers them,
-- received, processed and pending: the recent ones, most tied to the demo rentals that ran at the time
-- with the renter's data copied, one sent before it could be tied to a rental; and settled ones of the
-- year before the newest notice's (in a year's first hours the recent ones all lie in the last year).
DO $$
DECLARE
    adm integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    today date := getdate()::date;
    kinds integer[] := ARRAY(SELECT BasicCd FROM BasicCode WHERE BasicType = '05' ORDER BY BasicCd);
    ways integer[] := ARRAY(SELECT BasicCd FROM BasicCode WHERE BasicType = '55' ORDER BY BasicCd);
    pays integer[] := ARRAY(SELECT BasicCd FROM BasicCode WHERE BasicType = '03' ORDER BY BasicCd);
    -- The cars in the order they were entered, and their model names, for last year's notices.
    car_nos text[] := ARRAY(SELECT CarNo FROM Car ORDER BY CarID);
    car_nms text[] := ARRAY(SELECT M.CarSubNm FROM Car AS C JOIN CarCode AS M ON M.CarSubID = C.CarSubID ORDER BY C.CarID);
    corps text[] := ARRAY['서울지방경찰청', '경기남부경찰청 교통과', '강남구청 주차관리과', '한국도로공사 서울영업소',
                          '제주특별자치도 자치경찰단'];
    tels text[] := ARRAY['02-700-5000', '031-888-2000', '02-3423-5114', '02-2230-4114', '064-710-8000'];
    areas text[] := ARRAY['올림픽대로 반포대교 남단', '경부고속도로 신갈IC 부근', '테헤란로 역삼역 사거리',
                          '서울톨게이트 하이패스 차로', '제주시 연동 신대로'];
    r record;
    n integer := 0;
    d date;
    m timestamp;
    st char(1);
    settled integer;
BEGIN
    IF coalesce(array_length(kinds, 1), 0) = 0 OR coalesce(array_length(ways, 1), 0) = 0 THEN
        RETURN;
    END IF;
    -- Each at a moment its rental had the car on the road (a part of the way from its dispatch to
    -- its return, or to now while it is out), as the editor stores a notice only so.
    FOR r IN
        SELECT O.OrderID, O.OrderNo, O.S_Dt, O.E_Dt, C.CarNo, coalesce(M.CarSubNm, '') AS CarSubNm,
               O.OrderNm, coalesce(A.AgentNm, '본사') AS AgentNm, U.JuminNo, coalesce(O.HTelNo, U.HPhoneNo) AS HTelNo,
               btrim(concat_ws(' ', U.ZipCode, U.Address1, U.Address2)) AS Addr, O.OrderAgentCd,
               lower(S.Span) AS OutAt, least(upper(S.Span), getdate()) AS BackAt
          FROM RentOrder AS O
          JOIN Car AS C ON C.CarID = O.CarID
          LEFT JOIN CarCode AS M ON M.CarSubID = C.CarSubID
          LEFT JOIN Agent AS A ON A.AgentCd = O.OrderAgentCd
          LEFT JOIN Customer AS U ON U.CustCd = O.CustCd
          CROSS JOIN LATERAL (SELECT dbo.orv_rental_out_span(O.OrderStatus, O.InDt, O.OutDt, O.S_Dt, O.S_Time, O.S_Min,
                                                            O.E_Dt, O.E_Time, O.E_Min, getdate()) AS Span) AS S
         WHERE O.OrderStatus IN ('2', '3', '4') AND NOT lower_inf(S.Span) AND lower(S.Span) <= getdate()
         ORDER BY O.OrderID
         LIMIT 6
    LOOP
        n := n + 1;
        m := date_trunc('minute', r.OutAt + (coalesce(r.BackAt, getdate()) - r.OutAt) * (n / 7.0));
        d := m::date;
        st := CASE n % 3 WHEN 0 THEN '1' WHEN 1 THEN '0' ELSE '2' END;
        INSERT INTO CarRule (RuleStatus, RuleDt, RuleTime, OrderID, RuleNo, RuleCorp, RuleCorpTelNo, RuleArea,
            RuleLimitDt, RuleReqAmt, PreRuleReqAmt, RuleBCd, RuleAdminCd, RuleProDt, RuleProCd, RuleInAmt, RuleInName,
            RuleInPaidDt, RulePayAmt, RulePayType, RuleNabuDt, Remark, RCarNo, RCarNm, RS_Dt, RE_Dt, ROrderNo,
            RCustNm, RAgentNm, RJuminNo, RTelNo, RAddress, RAgentCd, RegAdminCd, RegDt)
        VALUES (st, to_char(d, 'YYYY-MM-DD'), to_char(m, 'HH24') || '시:' || to_char(m, 'MI') || '분', r.OrderID,
                dbo.NextRuleNo(to_char(d, 'YYYY-MM-DD')),
            corps[1 + n % 5], tels[1 + n % 5], areas[1 + n % 5], to_char(d + 40, 'YYYY-MM-DD'),
            CASE WHEN n % 2 = 0 THEN 70000 ELSE 40000 END, CASE WHEN n % 2 = 0 THEN 56000 ELSE 32000 END,
            kinds[1 + n % array_length(kinds, 1)], CASE WHEN st = '0' THEN NULL ELSE adm END,
            CASE WHEN st = '0' THEN NULL ELSE to_char(least(d + 5, today), 'YYYY-MM-DD') END,
            CASE WHEN st = '0' THEN NULL ELSE ways[1 + n % array_length(ways, 1)] END,
            CASE WHEN st = '1' THEN 56000 END, CASE WHEN st = '1' THEN r.OrderNm END,
            CASE WHEN st = '1' THEN to_char(least(d + 7, today), 'YYYY-MM-DD') END,
            CASE WHEN st = '1' THEN 56000 END, CASE WHEN st = '1' THEN pays[1] END,
            CASE WHEN st = '1' THEN to_char(least(d + 8, today), 'YYYY-MM-DD') END,
            CASE st WHEN '2' THEN '고객 연락 안됨, 문자 재발송 예정' WHEN '1' THEN '고객 입금 후 기관 납부 완료' END,
            r.CarNo, r.CarSubNm, r.S_Dt, r.E_Dt, r.OrderNo, r.OrderNm, r.AgentNm, r.JuminNo, r.HTelNo, nullif(r.Addr, ''), r.OrderAgentCd, adm,
            least(m + (n || ' days')::interval, getdate()));
    END LOOP;
    -- The settled notices of the year before the newest's; and a recent one that came before its
    -- rental was found.
    settled := extract(year FROM coalesce((SELECT max(dbo.orv_day(RuleDt)) FROM CarRule), today))::integer - 1;
    FOR i IN 1..3 LOOP
        d := make_date(settled, 3 + i * 2, 5 + i);
        INSERT INTO CarRule (RuleStatus, RuleDt, RuleTime, RuleNo, RuleCorp, RuleCorpTelNo, RuleArea, RuleLimitDt,
            RuleReqAmt, PreRuleReqAmt, RuleBCd, RuleAdminCd, RuleProDt, RuleProCd, RulePayAmt, RulePayType, RuleNabuDt,
            RCarNo, RCarNm, RCustNm, RAgentNm, RegAdminCd, RegDt, UpdateAdminCd, EditDt)
        VALUES ('1', to_char(d, 'YYYY-MM-DD'), '1' || i || '시:2' || i || '분', dbo.NextRuleNo(to_char(d, 'YYYY-MM-DD')),
            corps[i], tels[i], areas[i], to_char(d + 40, 'YYYY-MM-DD'), 60000, 48000, kinds[1 + i % array_length(kinds, 1)],
            adm, to_char(d + 10, 'YYYY-MM-DD'), ways[1 + i % array_length(ways, 1)], 48000, pays[1],
            to_char(d + 12, 'YYYY-MM-DD'), car_nos[i + 1], car_nms[i + 1],
            (ARRAY['박지호', '최예린', '정하준'])[i], '본사', adm, d + time '10:00' + interval '3 days', adm,
            d + time '16:00' + interval '12 days');
    END LOOP;
    d := today - 3;
    INSERT INTO CarRule (RuleStatus, RuleDt, RuleTime, RuleNo, RuleCorp, RuleCorpTelNo, RuleCorpFaxNo, RuleArea,
        RuleLimitDt, RuleReqAmt, PreRuleReqAmt, RuleBCd, RCarNo, Remark, RegAdminCd, RegDt)
    VALUES ('0', to_char(d, 'YYYY-MM-DD'), '07시:45분', dbo.NextRuleNo(to_char(d, 'YYYY-MM-DD')), corps[2], tels[2],
        '031-888-2099', areas[2], to_char(d + 40, 'YYYY-MM-DD'), 50000, 40000, kinds[1],
        (SELECT CarNo FROM Car ORDER BY CarID LIMIT 1), '대여내역 확인 필요', adm, getdate());
END $$;

-- Repairs and field dispatches: repairs of the three kinds at the demo garages over the last months
-- (two charged to demo customers, one still open), and dispatches entered at head office and at
-- two branches.
DO $$
DECLARE
    adm integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    gimpoUser integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'user');
    jejuUser integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'minjun');
    t date := getdate()::date;
    cars integer[] := ARRAY(SELECT CarID FROM Car WHERE CarRegDt IS NOT NULL ORDER BY CarID LIMIT 6);
    custs integer[] := ARRAY(SELECT CustCd FROM Customer ORDER BY CustCd LIMIT 2);
    gangseo integer := (SELECT CorpCd FROM Company WHERE CorpNm = '강서모터스 정비공장');
    busan integer := (SELECT CorpCd FROM Company WHERE CorpNm = '부산 제일카센터');
BEGIN
    IF coalesce(array_length(cars, 1), 0) < 6 OR coalesce(array_length(custs, 1), 0) < 2 THEN
        RETURN;
    END IF;
    INSERT INTO CarRepair3 (CarID, RpType, RpSDt, RpEDt, CorpCd, CorpTelNo, RpRemark, RpAmt1, RpAmt2, RpVat,
                            TotalRpAmt, Remark, CustCd, CustAmt1, CustAmt2, TotalCustAmt, RpCurKm, AgentCd, AdminCd,
                            RegDt)
    SELECT cars[v.car], v.kind, to_char(v.s, 'YYYY-MM-DD'), to_char(v.e, 'YYYY-MM-DD'),
           CASE v.garage WHEN 1 THEN gangseo WHEN 2 THEN busan END,
           CASE v.garage WHEN 1 THEN '02-2662-1234' WHEN 2 THEN '051-441-1234' END,
           v.work, v.parts, v.labour, v.vat, coalesce(v.parts, 0) + coalesce(v.labour, 0) + coalesce(v.vat, 0), v.memo,
           CASE v.cust WHEN 1 THEN custs[1] WHEN 2 THEN custs[2] END, v.fee, v.idle,
           CASE WHEN v.fee IS NULL AND v.idle IS NULL THEN NULL ELSE coalesce(v.fee, 0) + coalesce(v.idle, 0) END,
           v.km, CASE v.who WHEN 1 THEN NULL WHEN 2 THEN (SELECT AgentCd FROM Admin WHERE AdminCd = gimpoUser)
                            ELSE (SELECT AgentCd FROM Admin WHERE AdminCd = jejuUser) END,
           CASE v.who WHEN 1 THEN adm WHEN 2 THEN gimpoUser ELSE jejuUser END, v.s + interval '17:20'
    FROM (VALUES
        (1, '0', t - 1, t - 1, 1, '엔진오일 및 오일필터 교환, 에어필터 교환', 68000, 22000, 9000, NULL, NULL, NULL,
         NULL, 41250, 1),
        (2, '1', t - 25, t - 18, 1, '앞범퍼 교환 및 도색, 우측 헤드램프 교환', 540000, 380000, 92000,
         '렌트 중 접촉사고 (고객 과실 100%)', 1, 650000, 210000, 28900, 2),
        (3, '2', t - 12, t - 6, 2, '뒷도어 판금 도색 (보험처리)', 180000, 420000, 60000, '상대차 보험 대물처리', NULL,
         NULL, NULL, 63320, 3),
        (4, '0', t - 3, t - 2, 2, '타이어 4본 교환, 휠 얼라인먼트', 520000, 60000, 58000, NULL, NULL, NULL, NULL,
         72800, 3),
        (5, '1', t - 4, NULL, 1, '좌측 사이드미러 파손, 부품 입고 대기', NULL::bigint, NULL::bigint, NULL::bigint, '부품 입고 후 연락 예정', 2, 150000,
         NULL, 15400, 1),
        (6, '0', t - 40, t - 40, NULL, '와이퍼 블레이드 교환 (자체 정비)', 24000, NULL, 2400, NULL, NULL, NULL, NULL,
         33100, 2)
    ) AS v(car, kind, s, e, garage, work, parts, labour, vat, memo, cust, fee, idle, km, who);
    -- The open repair has no costs yet.
    UPDATE CarRepair3 SET TotalRpAmt = NULL WHERE RpEDt IS NULL;

    INSERT INTO CarRepair4 (CarID, MoveDt, MoveTime, MoveArea, Remark, AgentCd, AdminCd, RegDt)
    SELECT cars[v.car], to_char(v.d, 'YYYY-MM-DD'), v.t, v.area, v.work,
           CASE v.who WHEN 1 THEN NULL WHEN 2 THEN (SELECT AgentCd FROM Admin WHERE AdminCd = gimpoUser)
                      ELSE (SELECT AgentCd FROM Admin WHERE AdminCd = jejuUser) END,
           CASE v.who WHEN 1 THEN adm WHEN 2 THEN gimpoUser ELSE jejuUser END, least(getdate(), v.d + interval '20:00')
    FROM (VALUES
        (1, t - 1, '08:40', '서울 강서구 공항대로 247 (고객 자택 앞)', '배터리 방전, 점프 시동 후 정상 운행', 1),
        (2, t - 2, '21:15', '김포공항 국내선 주차장 P2', '우측 뒷타이어 펑크, 스페어 타이어 교체', 2),
        (3, t - 9, '13:05', '제주시 애월읍 해안도로 카페 앞', E'키 차량 내 잠김\n보조키 전달', 3),
        (4, t, NULL, '부산역 광장 주차장', '경고등 점등 신고, 현장 점검 결과 이상 없음', 1),
        (6, t - 20, '10:30', '인천공항 제1터미널 단기주차장', '접촉사고 현장 확인 및 사진 촬영', 2)
    ) AS v(car, d, t, area, work, who);
END $$;

-- Consumable exchanges of the past year (엔진오일, 에어컨필터, 브레이크패드, 타이어, 와이퍼) for the cars in use:
-- each engine oil change supersedes the one before it; some cars are within 300 km of their next
-- change or past it. And the insurance renewed yearly, a few cars ending within 30 days or just
-- ended.
DO $$
DECLARE
    adm integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    today date := getdate()::date;
    oil integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '20' AND Value1 = '엔진오일');
    aircon integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '20' AND Value1 = '에어컨필터');
    pads integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '20' AND Value1 = '브레이크패드');
    tyres integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '20' AND Value1 = '타이어');
    c record;
    i integer := 0;
    km bigint;
    d date;
BEGIN
    IF oil IS NULL OR aircon IS NULL OR pads IS NULL OR tyres IS NULL THEN
        RETURN;
    END IF;
    FOR c IN SELECT CarID, Mile FROM Car WHERE CarStatus IN ('1', '2', '3') AND Mile >= 12000 ORDER BY CarID LOOP
        -- Engine oil: last change about nine months ago (superseded), then about three months ago.
        km := c.Mile - 9600 - (i % 5) * 200;
        d := today - 270 + i;
        INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt, RpAmt, Remark,
                                AdminCd, RegDt)
        VALUES (c.CarID, '1', to_char(d, 'YYYY-MM-DD'), oil, 5000, km, km + 5000, 62000, NULL, adm, d + time '10:20');
        km := c.Mile - 4000 - (i % 7) * 250; -- 1,000 km left down to 500 km past
        d := today - 95 + (i % 30);
        INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt, RpAmt, Remark,
                                AdminCd, RegDt)
        VALUES (c.CarID, '0', to_char(d, 'YYYY-MM-DD'), oil, 5000, km, km + 5000, 65000,
                CASE WHEN i % 3 = 0 THEN '합성유 5W-30, 오일필터 동시 교환' END, adm, d + time '14:05');
        -- Air-conditioner filter: 7,000, 3,500 or no km left.
        km := c.Mile - 3000 - (i % 3) * 3500;
        d := today - 120 - (i % 3) * 60;
        INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt, RpAmt, Remark,
                                AdminCd, RegDt)
        VALUES (c.CarID, '0', to_char(d, 'YYYY-MM-DD'), aircon, 10000, km, km + 10000, 25000, NULL, adm,
                d + time '11:00');
        -- Brake pads on every fourth car, 100 km before the next change.
        IF i % 4 = 0 THEN
            km := c.Mile - 29900;
            d := today - 330 + i;
            INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt, RpAmt, Remark,
                                    AdminCd, RegDt)
            VALUES (c.CarID, '0', to_char(d, 'YYYY-MM-DD'), pads, 30000, greatest(km, 0), greatest(km, 0) + 30000,
                    120000, '앞 브레이크패드', adm, d + time '16:30');
        END IF;
        -- Tyres on every third car, bought this year.
        IF i % 3 = 1 THEN
            km := c.Mile - 15000;
            d := today - 200 + i;
            INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt, RpAmt, Remark,
                                    AdminCd, RegDt, UpdateAdminCd, EditDt)
            VALUES (c.CarID, '0', to_char(d, 'YYYY-MM-DD'), tyres, 40000, greatest(km, 0), greatest(km, 0) + 40000,
                    480000, '타이어 4본 교체, 얼라인먼트', adm, d + time '13:40', adm, d + 1 + time '09:10');
        END IF;
        -- Wipers on every fifth car, changed in the last two weeks.
        IF i % 5 = 2 THEN
            d := today - (i % 12);
            INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, RpECnt, RpAmt, Remark,
                                    AdminCd, RegDt)
            VALUES (c.CarID, '0', to_char(d, 'YYYY-MM-DD'), (SELECT BasicCd FROM BasicCode WHERE BasicType = '20'
                    AND Value1 = '와이퍼'), 10000, c.Mile - 150, c.Mile + 9850, 18000, '앞 와이퍼 2개', adm,
                    least(getdate(), d + time '15:15'));
        END IF;
        i := i + 1;
    END LOOP;

    -- Insurance renewed each year on its start day, so that every period runs to a day ahead.
    UPDATE Car SET
        InSuSDt = to_char(dbo.orv_day(InSuSDt) + make_interval(years => y.n), 'YYYY-MM-DD'),
        InSuEDt = to_char(dbo.orv_day(InSuEDt) + make_interval(years => y.n), 'YYYY-MM-DD')
    FROM (SELECT CarID, ceil(greatest(today - dbo.orv_day(InSuEDt), 0) / 365.0)::integer AS n
          FROM Car WHERE dbo.orv_day(InSuSDt) IS NOT NULL AND dbo.orv_day(InSuEDt) IS NOT NULL) AS y
    WHERE y.CarID = Car.CarID AND y.n > 0;
    -- Two cars ending within 30 days, one ended five days ago.
    UPDATE Car SET InSuSDt = to_char(today - 353, 'YYYY-MM-DD'), InSuEDt = to_char(today + 12, 'YYYY-MM-DD')
    WHERE CarNo = '12하3457';
    UPDATE Car SET InSuSDt = to_char(today - 338, 'YYYY-MM-DD'), InSuEDt = to_char(today + 27, 'YYYY-MM-DD')
    WHERE CarNo = '34허1201';
    UPDATE Car SET InSuSDt = to_char(today - 370, 'YYYY-MM-DD'), InSuEDt = to_char(today - 5, 'YYYY-MM-DD')
    WHERE CarNo = '12하3456';
END $$;

-- Accidents (사고관리): received, completed and on hold, most on returned demo rentals with their
-- car, renter and branch copied as the editor copies them, both sides' insurers and garages, a
-- claim with its payment, and one photo kept on the file server.
DO $$
DECLARE
    adm integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    m0 date := date_trunc('month', getdate())::date;
    today date := getdate()::date;
    cash integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' ORDER BY BasicCd LIMIT 1);
    r record;
    n integer := 0;
BEGIN
    FOR r IN
        SELECT o.OrderID, o.CustCd, o.OrderAgentCd, b.CarNo, m.CarSubNm, o.OrderNm, o.TelNo, o.HTelNo,
               CASE WHEN o.OrderAgentCd IS NULL THEN '본사' ELSE g.AgentNm END AS AgentNm
        FROM RentOrder o
        JOIN Car b ON b.CarID = o.CarID
        LEFT JOIN CarCode m ON m.CarSubID = b.CarSubID
        LEFT JOIN Agent g ON g.AgentCd = o.OrderAgentCd
        WHERE o.OrderStatus IN ('2', '3', '4')
        ORDER BY o.OrderID
        LIMIT 5
    LOOP
        n := n + 1;
        INSERT INTO CarAccident (AccStatus, AccDt, AccTime, AccArea, OrderID, CustCd, AgentCd, CarNo, CarNm, CustNm,
            AgentNm, TelNo, HTelNo, Damage1, Damage2, SgRate1, ExemptAmt1, InSuCorp, InSuNo, InSuStaff,
            InSuStaffTelNo, InSuStaffFaxNo, InSuCarCorp, OtherCarNo, OtherCarNm, OtherCustNm, OtherAgentNm,
            OtherTelNo, OtherHTelNo, OtherDamage1, OtherDamage2, SgRate2, ExemptAmt2, OInSuCorp, OInSuNo,
            OInSuStaff, OInSuStaffTelNo, OInSuStaffFaxNo, OInSuCarCorp, Remark, AcReqAmt, AcPaidType, AcPaidDt,
            AcPaidAmt, AcImgPath, AdminCd, RegDt, UpdateAdminCd, EditDt)
        VALUES (
            (ARRAY['0', '1', '2', '0', '1'])[n],
            to_char(today - (n * 3 + 1), 'YYYY-MM-DD'),
            (ARRAY['09시:30분', '14시:05분', '18시:40분', '07시:55분', '22시:10분'])[n],
            (ARRAY['서울 강서구 공항대로 247 앞 교차로', '김포공항 국내선 주차장 B구역', '올림픽대로 염창IC 진입로',
                   '부산 해운대구 센텀중앙로 55 지하주차장', '인천 중구 공항로 272 렌터카 반납장'])[n],
            r.OrderID, r.CustCd, r.OrderAgentCd, r.CarNo, r.CarSubNm, r.OrderNm, r.AgentNm, r.TelNo, r.HTelNo,
            (ARRAY['없음', '경상 1명', '없음', '없음', '없음'])[n],
            (ARRAY['앞범퍼 긁힘', '운전석 도어 찌그러짐', '후미등 파손, 트렁크 변형', '사이드미러 파손', '뒷범퍼 경미한 긁힘'])[n],
            (ARRAY[30, 100, 50, 0, 20])[n],
            (ARRAY[300000, 500000, 300000, 0, 0])[n],
            (ARRAY['삼성화재', 'DB손해보험', '현대해상', '삼성화재', 'KB손해보험'])[n],
            '2' || to_char(m0, 'YYMM') || '-' || lpad((1000 + n * 37)::text, 5, '0'),
            (ARRAY['김보상', '이담당', '박대물', '최현장', '정처리'])[n],
            (ARRAY['02-758-7000', '1588-0100', '1588-5656', '02-758-7000', '1544-0114'])[n],
            (ARRAY['02-758-7001', '02-3011-4000', '02-732-1000', '02-758-7001', NULL])[n],
            (ARRAY['블루핸즈 강서점', '오토큐 김포점', '스피드메이트 염창점', '블루핸즈 센텀점', NULL])[n],
            (ARRAY['45다7788', '67라1234', '89마5678', NULL, '12바3344'])[n],
            (ARRAY['그랜저', '카니발', 'SM6', NULL, '아반떼'])[n],
            (ARRAY['홍길동', '박영희', 'O''Neil James', NULL, '최민호'])[n],
            (ARRAY['개인', '(주)한빛물류', '개인', NULL, '개인'])[n],
            (ARRAY['02-3661-2233', NULL, NULL, NULL, '032-741-5566'])[n],
            (ARRAY['010-4455-6677', '010-2233-4455', '010-9988-7766', NULL, '010-3344-5566'])[n],
            (ARRAY['없음', '없음', '경상 2명', NULL, '없음'])[n],
            (ARRAY['운전석 휀더 찌그러짐', '앞범퍼 파손', '앞유리 파손, 본넷 변형', NULL, '앞범퍼 긁힘'])[n],
            (ARRAY[70, 0, 50, NULL, 80])[n],
            (ARRAY[0, 0, 500000, NULL, 0])[n],
            (ARRAY['현대해상', 'KB손해보험', '메리츠화재', NULL, 'DB손해보험'])[n],
            (ARRAY['A' || to_char(m0, 'YYMM') || '-0831', 'K-77120', 'M' || to_char(m0, 'YYMM') || '3321', NULL, 'D-5521'])[n],
            (ARRAY['오보상', '김대물', '한처리', NULL, '유담당'])[n],
            (ARRAY['1588-5656', '1544-0114', '1566-7711', NULL, '1588-0100'])[n],
            (ARRAY[NULL, NULL, '02-3786-2000', NULL, NULL])[n],
            (ARRAY['현대블루핸즈 화곡점', NULL, '삼성공업사', NULL, NULL])[n],
            (ARRAY[E'신호대기 중 후방 차량이 추돌.\n상대방 과실 인정, 현장 사진 촬영함.',
                   '주차장 출차 중 진입 차량과 접촉. 고객 경상으로 병원 진료.',
                   '진입로 합류 중 측면 충돌. 과실 비율 협의 중으로 보류.',
                   '지하주차장 기둥에 사이드미러 접촉 (단독 사고).',
                   '반납장 진입 중 후진 차량과 경미한 접촉.'])[n],
            (ARRAY[300000, 500000, 300000, 150000, NULL])[n],
            CASE WHEN n IN (1, 2) THEN cash END,
            CASE WHEN n IN (1, 2) THEN to_char(today - n, 'YYYY-MM-DD') END,
            (ARRAY[300000, 500000, NULL, NULL, NULL])[n],
            CASE WHEN n = 1 THEN '/CarAcc/' || to_char(today - 4, 'YYYYMMDD') || '_front\front.jpg' END,
            adm, today - (n * 3 + 1) + time '11:20',
            CASE WHEN n IN (1, 2) THEN adm END,
            CASE WHEN n IN (1, 2) THEN today - n + time '16:45' END);
    END LOOP;
    -- One from the vehicle record without a rental, last month, still open.
    INSERT INTO CarAccident (AccStatus, AccDt, AccTime, AccArea, CarNo, Damage1, Damage2, InSuCorp, Remark,
        AdminCd, RegDt)
    SELECT '0', to_char(m0 - 9, 'YYYY-MM-DD'), '16시:20분', '본사 주차장 세차장 앞', b.CarNo, '없음',
           '우측 뒷문 긁힘', '삼성화재', '세차 이동 중 주차장 기둥 접촉 (직원 운전).', adm, m0 - 9 + time '17:00'
    FROM Car b ORDER BY b.CarID LIMIT 1;
END $$;

-- Garage contracts (차고지): the garage, fee and period of the insured cars in service, with where
-- they stand and who drives them: contracts ending in two months, next month, this month and last
-- year (run out), one without an end, and the rest of the fleet without a contract.
DO $$
DECLARE
    m0 date := date_trunc('month', getdate())::date;
    cars integer[] := ARRAY(SELECT CarID FROM Car
                            WHERE InSuSDt IS NOT NULL AND InSuEDt IS NOT NULL AND CarStatus IN ('0', '1', '2', '3')
                            ORDER BY CarID LIMIT 6);
BEGIN
    IF coalesce(array_length(cars, 1), 0) < 6 THEN
        RETURN;
    END IF;
    UPDATE Car AS c SET ParkNm = v.nm, ParkAmt = v.amt,
           ParkSDt = to_char(v.s, 'YYYY-MM-DD'), ParkEDt = to_char(v.e, 'YYYY-MM-DD'),
           CarLocation = (SELECT BasicCd FROM BasicCode WHERE BasicType = '16' AND Value1 = v.loc),
           CarDriverCd = (SELECT AdminCd FROM Admin WHERE LoginID = v.login),
           CarDriverRemark = v.remark,
           UpdateAdminCd = (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), EditDt = getdate()
    FROM (VALUES
        (1, '강남 테헤란 공영주차장', 120000::bigint, (m0 + interval '2 months' + interval '9 days' - interval '1 year')::date,
         (m0 + interval '2 months' + interval '9 days')::date, '본사 주차장', 'admin', 'B2층 A-12 구역'),
        (2, '강서 하늘길 민영주차장', 90000::bigint, (m0 + interval '1 month' + interval '19 days' - interval '1 year')::date,
         (m0 + interval '1 month' + interval '19 days')::date, '김포공항점 주차장', 'user', '3번 게이트 앞'),
        (3, '서초 반포 주차타워', 150000::bigint, (m0 + interval '24 days' - interval '1 year')::date,
         (m0 + interval '24 days')::date, '본사 주차장', 'driver', NULL),
        (4, '부산 초량 공영주차장', 80000::bigint, (m0 - interval '2 years' + interval '5 days')::date,
         (m0 - interval '1 year' + interval '4 days')::date, '정비공장 입고', NULL, E'범퍼 교체 입고\n출고 예정일 미정'),
        (5, '김포 고촌 임대차고지', 60000::bigint, (m0 - interval '3 months')::date, NULL::date,
         '김포공항점 주차장', 'user', '기간 정함 없는 계약')
    ) AS v(n, nm, amt, s, e, loc, login, remark)
    WHERE c.CarID = cars[v.n];
END $$;

-- Trading partners of the partner list: corporate customers and a dealer of both branches with
-- their contacts and accounts, graded; a partner whose trade has stopped; and the trades of two
-- partners outside the rentals, so that the card shows their sums and the list refuses to delete them.
INSERT INTO Company (CorpNm, CorpStatus, CorpType, OwnRegNo, RepreNm, UpTae, JongMok, TelNo1, TelNo2, HPhoneNo, FaxNo,
                     ZipCode, Address1, Address2, HomePage, EMail, OpenDt, staffNm, staffLevel, staffPart, staffTelNo,
                     staffHPhoneNo, staffEMail, BankNm, AccountNo, Depositer, PayDay, PayRemark, UserFiled1, UserFiled4,
                     AgentCd, Remark, AdminCd, RegDt)
SELECT c.name, c.status, (SELECT BasicCd FROM BasicCode WHERE BasicType = '01' AND Value1 = c.kind), c.regno, c.repre,
       c.uptae, c.jongmok, c.tel, c.tel2, c.mobile, c.fax, c.zip, c.addr1, c.addr2, c.home, c.mail, c.opened, c.staff,
       c.lvl, c.part, c.stafftel, c.stafffax, c.taxmail, c.bank, c.account, c.holder, c.payday, c.payremark, c.note,
       c.grade, (SELECT AgentCd FROM Agent WHERE AgentNm = c.branch), c.remark,
       (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate() - c.age * interval '1 day'
FROM (VALUES
    ('(주)한빛물류', '1', '법인거래처', '131-81-29197', '한태호', '운수', '화물운송', '02-2665-3100', '02-2665-3101',
     '010-2665-3100', '02-2665-3199', '07505', '서울특별시 강서구 하늘길 210', '한빛빌딩 5층', 'www.hanbit-logis.example',
     'office@hanbit-logis.example', '2011-03-15', '윤미래', '대리', '총무팀', '02-2665-3120', '02-2665-3198',
     'tax@hanbit-logis.example', '국민은행', '437-01-0123-456', '(주)한빛물류', '익월 25일', '월 마감 후 세금계산서',
     '장기대여 12대', '1', '김포공항점', '장기대여 법인 계약 2024년 갱신', 200),
    ('부산항 해운(주)', '1', '법인거래처', '602-81-77416', '박해운', '운수', '해상운송', '051-460-7700', NULL,
     '010-4600-7700', '051-460-7799', '48729', '부산광역시 동구 중앙대로 260', '해운센터 8층', NULL,
     'busan@haewoon.example', '2008-09-01', '정수빈', '과장', '관리부', '051-460-7711', NULL,
     'tax@haewoon.example', '부산은행', '101-2034-5678-09', '부산항 해운(주)', '월말', NULL, NULL, '2', '부산역점',
     NULL, 120),
    ('기아 김포대리점', '1', '법인거래처', '137-85-40316', '서대리', '도소매', '자동차 판매', '031-996-4000', NULL,
     '010-9964-4000', '031-996-4099', '10108', '경기도 김포시 김포한강4로 110', NULL, NULL, NULL, '2015-06-20', '이도윤',
     '차장', '법인영업팀', '031-996-4010', NULL, NULL, '신한은행', '110-345-678901', '서대리', '출고 후 7일',
     '차량대금 선입금', NULL, '3', '김포공항점', NULL, 60),
    ('씽씽 탁송', '0', '탁송업체', '305-12-45676', '강씽씽', '서비스', '차량탁송', '042-253-9090', NULL, '010-2539-0909',
     NULL, '34670', '대전광역시 동구 중앙로 240', NULL, NULL, NULL, '2016-02-01', '강씽씽', '대표', NULL, '010-2539-0909',
     NULL, NULL, '농협은행', '351-0987-6543-21', '강씽씽', '건별 정산', NULL, '2025년 폐업 안내 받음', NULL, NULL,
     '거래중지 : 폐업', 400)
) AS c(name, status, kind, regno, repre, uptae, jongmok, tel, tel2, mobile, fax, zip, addr1, addr2, home, mail, opened,
       staff, lvl, part, stafftel, stafffax, taxmail, bank, account, holder, payday, payremark, note, grade, branch,
       remark, age);

INSERT INTO CompanyTrade (CorpCd, TradeDt, TradeCd, UnitAmt, TCnt, TAmt, TVAmt, InAmt, DelayAmt, TradeRemark, AdminCd,
                          RegDt)
SELECT (SELECT CorpCd FROM Company WHERE CorpNm = t.corp), getdate()::date - t.age,
       (SELECT BasicCd FROM BasicCode WHERE BasicType = '02' AND Value1 = t.item), t.unit, t.cnt, t.unit * t.cnt,
       t.unit * t.cnt / 10, t.paid, t.unit * t.cnt + t.unit * t.cnt / 10 - t.paid, t.remark,
       (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate() - t.age * interval '1 day'
FROM (VALUES
    ('(주)한빛물류', '대여료', 1200000, 3, 3960000, 40, '승합 3대 월 대여'),
    ('(주)한빛물류', '탁송료', 50000, 2, 0, 12, '김포-인천 탁송 2건'),
    ('강서모터스 정비공장', '수리비', 380000, 1, 418000, 25, '사고차 판금 도장')
) AS t(corp, item, unit, cnt, paid, age, remark);

-- Transaction statements: the monthly statements of (주)한빛물류 for the three months before this one,
-- each issued on the month's last day under the year's next number, for the cars of its framework
-- agreement (paper contracts, so the lines name no rental); the middle month bills two cars.
DO $$
DECLARE
    today date := getdate()::date;
    cust integer := (SELECT CustCd FROM Customer WHERE CustNm = '(주)한빛물류');
    gimpo integer := (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점');
    usr integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'user');
    first date;
    last date;
    issued varchar;
    est integer;
    n integer;
BEGIN
    FOR n IN REVERSE 3..1 LOOP
        first := (date_trunc('month', today) - n * interval '1 month')::date;
        last := (first + interval '1 month' - interval '1 day')::date;
        issued := to_char(last, 'YYYY-MM-DD');
        INSERT INTO EstimateMst (EstDt, EstNo, EstTaxNo, Remark, CustCd, EstCnt, EstAmt, EstVat, EstToTalAmt,
            BankType, AgentCd, AdminCd, RegDt)
        VALUES (issued, dbo.EstNextNo(left(issued, 4)),
            CASE WHEN n = 3 THEN NULL ELSE to_char(last, 'YYYYMMDD') || '-4100' || n END,
            to_char(first, 'FMMM') || '월분 장기대여료', cust,
            CASE WHEN n = 2 THEN 2 ELSE 1 END,
            CASE WHEN n = 2 THEN 2045454 ELSE 1090909 END,
            CASE WHEN n = 2 THEN 204546 ELSE 109091 END,
            CASE WHEN n = 2 THEN 2250000 ELSE 1200000 END,
            '1', gimpo, usr, last + time '17:30')
        RETURNING EstCd INTO est;
        INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, CarNo, CarNm, EstSDT, EstEDT, OUnit, OEtcAmt, OAmt, OVat,
            OTAmt, OrderType, Remark, RegDt)
        VALUES (est, 1, NULL, '70허8810', '스타리아', to_char(first, 'YYYY-MM-DD'), issued, 1200000, NULL, 1090909,
            109091, 1200000, '3', to_char(first, 'FMMM') || '월분', last + time '17:30');
        IF n = 2 THEN
            INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, CarNo, CarNm, EstSDT, EstEDT, OUnit, OEtcAmt, OAmt,
                OVat, OTAmt, OrderType, Remark, RegDt)
            VALUES (est, 2, NULL, '70허8801', '포터Ⅱ', to_char(first, 'YYYY-MM-DD'), issued, 1000000, 50000, 954545,
                95455, 1050000, '3', '주유비 포함', last + time '17:30');
        END IF;
    END LOOP;
END $$;

-- Letters and reports: a speeding notice of this week for the completed rental of 류소율, with the
-- renter's particulars as the violation dialog copies them (the letter to the authority names
-- them), and two accidents of yesterday with both parties, their insurers and fault ratios, one at
-- the Gimpo branch (whose name the row still holds as it was) and one at head office.
DO $$
DECLARE
    adm integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    today date := getdate()::date;
    gimpo integer := (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점');
    r record;
BEGIN
    SELECT O.OrderID, O.OrderNo, O.S_Dt, O.E_Dt, O.OrderNm, O.OrderAgentCd, C.CarNo, M.CarSubNm, U.JuminNo,
           coalesce(O.HTelNo, U.HPhoneNo) AS HTelNo,
           btrim(concat_ws(' ', '(' || nullif(U.ZipCode, '') || ')', U.Address1, U.Address2)) AS Addr
      INTO r
      FROM RentOrder AS O
      JOIN Car AS C ON C.CarID = O.CarID
      LEFT JOIN CarCode AS M ON M.CarSubID = C.CarSubID
      LEFT JOIN Customer AS U ON U.CustCd = O.CustCd
     WHERE O.OrderNm = '류소율' AND O.OrderStatus = '4'
     ORDER BY O.OrderID LIMIT 1;
    IF r.OrderID IS NOT NULL THEN
        INSERT INTO CarRule (RuleStatus, RuleDt, RuleTime, OrderID, RuleNo, RuleCorp, RuleCorpTelNo, RuleCorpFaxNo,
            RuleArea, RuleLimitDt, RuleReqAmt, PreRuleReqAmt, RuleBCd, Remark, RCarNo, RCarNm, RS_Dt, RE_Dt, ROrderNo,
            RCustNm, RAgentNm, RJuminNo, RTelNo, RAddress, RAgentCd, RegAdminCd, RegDt)
        VALUES ('0', to_char(today - 9, 'YYYY-MM-DD'), '14시:25분', r.OrderID, dbo.NextRuleNo(to_char(today - 9, 'YYYY-MM-DD')),
            '서울강서경찰서 교통과', '02-2600-4114', '02-2600-4199', '서울 강서구 공항대로 지하차도 입구 (제한 60km/h)',
            to_char(today + 30, 'YYYY-MM-DD'), 60000, 48000,
            (SELECT BasicCd FROM BasicCode WHERE BasicType = '05' AND Value1 = '속도위반'),
            '임차인 통보 공문 발송 예정', r.CarNo, r.CarSubNm, r.S_Dt, r.E_Dt, r.OrderNo, r.OrderNm, '본사',
            r.JuminNo, r.HTelNo, nullif(r.Addr, ''), r.OrderAgentCd, adm, getdate());
    END IF;

    INSERT INTO CarAccident (AccStatus, AccDt, AccTime, AccArea, AgentCd, AgentNm, CarNo, CarNm, CustNm, TelNo, HTelNo,
        Damage1, Damage2, SgRate1, ExemptAmt1, InSuCorp, InSuNo, InSuStaff, InSuStaffTelNo, InSuCarCorp, OtherCarNo,
        OtherCarNm, OtherCustNm, OtherHTelNo, OtherDamage1, OtherDamage2, SgRate2, OInSuCorp, OInSuNo, OInSuStaff,
        OInSuStaffTelNo, OInSuCarCorp, Remark, AdminCd, RegDt)
    SELECT '0', to_char(today - 1, 'YYYY-MM-DD'), '08시:40분', '서울 강서구 하늘길 김포공항 국제선 진입로 합류 지점', gimpo,
        '김포점', b.CarNo, m.CarSubNm, '한지우', '02-2660-7788', '010-7788-2211', '없음', '조수석 앞도어 찌그러짐', 30,
        300000, '삼성화재', '2' || to_char(today, 'YYMM') || '-04417', '김보상', '1588-5114', '블루핸즈 강서점',
        '38머4521', '투싼', '문태호', '010-5521-8830', '없음', '앞범퍼 긁힘, 번호판 휨', 70, '현대해상',
        'H' || to_char(today, 'YYMM') || '-2290', '서대물', '1588-5656', '현대블루핸즈 화곡점',
        E'합류 차로에서 상대 차량이 차선 변경 중 측면 접촉.\n블랙박스 영상 확보, 상대방 과실 인정.', adm,
        getdate() - interval '20 hours'
    FROM Car b LEFT JOIN CarCode m ON m.CarSubID = b.CarSubID
    WHERE b.CarNo = '23하5501';
    INSERT INTO CarAccident (AccStatus, AccDt, AccTime, AccArea, CarNo, CarNm, CustNm, TelNo, Damage1, Damage2,
        SgRate1, ExemptAmt1, InSuCorp, InSuNo, InSuStaff, InSuStaffTelNo, InSuCarCorp, OtherCarNo, OtherCarNm,
        OtherCustNm, OtherTelNo, OtherHTelNo, OtherDamage1, OtherDamage2, SgRate2, OInSuCorp, OInSuNo, OInSuStaff, OInSuStaffTelNo,
        OInSuCarCorp, Remark, AdminCd, RegDt)
    SELECT '1', to_char(today - 1, 'YYYY-MM-DD'), '17시:15분', '본사 앞 공항대로 247 횡단보도 앞', b.CarNo, m.CarSubNm,
        '백서진', '010-3030-4141', '없음', '뒷범퍼 파손, 트렁크 하단 변형', 0, 0, 'DB손해보험',
        'D' || to_char(today, 'YYMM') || '-7712', '이담당', '1588-0100', '오토큐 김포점', '52부1180', '포터2',
        '(주)강서유통 김기사', '02-3661-9090', '010-4417-2093', '없음', '앞범퍼 찌그러짐', 100, 'KB손해보험',
        'K' || to_char(today, 'YYMM') || '-0917', '유담당', '1544-0114', NULL,
        '신호 대기 중 후방 화물차 추돌 (상대 100%).', adm, getdate() - interval '16 hours'
    FROM Car b LEFT JOIN CarCode m ON m.CarSubID = b.CarSubID
    WHERE b.CarNo = '67허3310';
END $$;

-- Car payments (보험료 and 할부금 납부) and field dispatches around an insurance period: the cars
-- bought on instalment have paid their first months, one payment a month from the start of the
-- instalment period; the cars whose premium is paid in instalments have paid those fallen due in
-- the current insurance period, and one payment of the period before; one car has a field dispatch
-- before its insurance period began, which its record does not count against the allowance.
DO $$
DECLARE
    adm integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    today date := getdate()::date;
    cash integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' ORDER BY BasicCd LIMIT 1);
    c record;
    n integer;
    start date;
    step integer;
BEGIN
    FOR c IN SELECT CarID, HarBuMonth, HarBuDeAmt, BuyPayAmt, HarSDt FROM Car
             WHERE BuyType = '1' AND coalesce(HarBuDeAmt, 0) > 0 ORDER BY CarID LOOP
        start := coalesce(dbo.orv_day(c.HarSDt), today - 180);
        n := least(greatest((today - start) / 30, 1), 4 + c.CarID % 7);
        INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, RegDt)
        SELECT c.CarID, to_char(start + (k - 1) * interval '1 month', 'YYYY-MM-DD'), k, cash,
               coalesce(c.BuyPayAmt, c.HarBuDeAmt / 36), CASE WHEN k = 1 THEN '첫 회차 자동이체' END, adm,
               least(start + (k - 1) * interval '1 month' + time '10:00', getdate())
        FROM generate_series(1, n) AS k;
    END LOOP;

    FOR c IN SELECT CarID, CarInsuCnt, InSuAmt, dbo.orv_day(InSuSDt) AS s, dbo.orv_day(InSuEDt) AS e FROM Car
             WHERE coalesce(CarInsuCnt, 0) > 0 AND coalesce(InSuAmt, 0) > 0 AND dbo.orv_day(InSuSDt) IS NOT NULL
               AND dbo.orv_day(InSuEDt) IS NOT NULL AND dbo.orv_day(InSuSDt) <= today ORDER BY CarID LOOP
        step := greatest((c.e - c.s) / c.CarInsuCnt, 1);
        n := least(c.CarInsuCnt, (today - c.s) / step + 1);
        INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, RegDt)
        SELECT c.CarID, to_char(c.s + (k - 1) * step, 'YYYY-MM-DD'), k, cash, c.InSuAmt / c.CarInsuCnt, NULL, adm,
               least(c.s + (k - 1) * step + time '11:30', getdate())
        FROM generate_series(1, n) AS k;
        -- The last instalment of the year before, outside this period.
        INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, RegDt)
        VALUES (c.CarID, to_char(c.s - 20, 'YYYY-MM-DD'), c.CarInsuCnt, cash, c.InSuAmt / c.CarInsuCnt,
                '전년도 보험 마지막 회차', adm, c.s - 20 + time '11:30');
    END LOOP;

    SELECT CarID, dbo.orv_day(InSuSDt) AS s INTO c FROM Car
    WHERE dbo.orv_day(InSuSDt) IS NOT NULL AND dbo.orv_day(InSuSDt) < today - 40
      AND CarID IN (SELECT CarID FROM CarRepair4) ORDER BY CarID LIMIT 1;
    IF c.CarID IS NOT NULL THEN
        INSERT INTO CarRepair4 (CarID, MoveDt, MoveTime, MoveArea, Remark, AgentCd, AdminCd, RegDt)
        VALUES (c.CarID, to_char(c.s - 15, 'YYYY-MM-DD'), '09:10', '서울 마포구 월드컵로 240 (고객 직장)',
                '시동 불량, 배터리 교체 (전년도 보험기간)', NULL, adm, c.s - 15 + time '18:00'),
               (c.CarID, to_char(c.s + 30, 'YYYY-MM-DD'), '17:45', '인천 중구 공항로 272 렌터카 주차장',
                '타이어 공기압 경고, 보충 후 정상', NULL, adm, c.s + 30 + time '19:00');
    END IF;
END $$;

-- Public holidays (공휴일) of 2026 and 2027, with their substitute days, for the holiday list and the
-- month calendars.
INSERT INTO Holiday (HolidayDt, HolidayNm) VALUES
    ('2026-01-01', '신정'), ('2026-02-16', '설날 연휴'), ('2026-02-17', '설날'), ('2026-02-18', '설날 연휴'),
    ('2026-03-01', '삼일절'), ('2026-03-02', '대체공휴일'), ('2026-05-05', '어린이날'),
    ('2026-05-24', '부처님 오신 날'), ('2026-05-25', '대체공휴일'), ('2026-06-03', '지방선거일'),
    ('2026-06-06', '현충일'), ('2026-08-15', '광복절'), ('2026-08-17', '대체공휴일'), ('2026-09-24', '추석 연휴'),
    ('2026-09-25', '추석'), ('2026-09-26', '추석 연휴'), ('2026-10-03', '개천절'), ('2026-10-05', '대체공휴일'),
    ('2026-10-09', '한글날'), ('2026-12-25', '성탄절'),
    ('2027-01-01', '신정'), ('2027-02-06', '설날 연휴'), ('2027-02-07', '설날'), ('2027-02-08', '설날 연휴'),
    ('2027-02-09', '대체공휴일'), ('2027-03-01', '삼일절'), ('2027-05-05', '어린이날'), ('2027-05-13', '부처님 오신 날'),
    ('2027-06-06', '현충일'), ('2027-08-15', '광복절'), ('2027-08-16', '대체공휴일'), ('2027-09-14', '추석 연휴'),
    ('2027-09-15', '추석'), ('2027-09-16', '추석 연휴'), ('2027-10-03', '개천절'), ('2027-10-04', '대체공휴일'),
    ('2027-10-09', '한글날'), ('2027-10-11', '대체공휴일'), ('2027-12-25', '성탄절'), ('2027-12-27', '대체공휴일');

-- The partner card's trade ledger and rentals tab: the trades of two partners outside the rentals
-- over several months (a repair without a quantity, one without an item), and the insurance
-- replacements of the evening block naming the demo's insurer, garages and assisting partner as
-- the partner list spells them.
INSERT INTO CompanyTrade (CorpCd, TradeDt, TradeCd, UnitAmt, TCnt, TAmt, TVAmt, InAmt, DelayAmt, TradeRemark, AdminCd,
                          RegDt)
SELECT (SELECT CorpCd FROM Company WHERE CorpNm = t.corp), getdate()::date - t.age,
       (SELECT BasicCd FROM BasicCode WHERE BasicType = '02' AND Value1 = t.item), t.unit, t.cnt, t.amount,
       (t.amount + 5) / 10, t.paid, t.amount + (t.amount + 5) / 10 - t.paid, t.remark,
       (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate() - t.age * interval '1 day'
FROM (VALUES
    ('(주)한빛물류', '대여료', 1200000, 3, 3600000, 3960000, 70, '승합 3대 월 대여 (지난달)'),
    ('(주)한빛물류', '대여료', 1200000, 3, 3600000, 3960000, 100, '승합 3대 월 대여'),
    ('(주)한빛물류', '유류대', 85000, 4, 340000, 200000, 55, '반납 시 부족 유류 4건'),
    ('(주)한빛물류', '세차비', 15000, 6, 90000, 0, 30, '실내 세차 6대'),
    ('(주)한빛물류', NULL, NULL, NULL, 120000, 120000, 20, '하이패스 통행료 정산'),
    ('강서모터스 정비공장', '수리비', NULL, NULL, 1250000, 1000000, 60, '사고차 범퍼 교환 및 도장 (렌터카 12하3457)'),
    ('강서모터스 정비공장', '수리비', 45000, 2, 90000, 99000, 95, '엔진오일 교환 2대'),
    ('강서모터스 정비공장', '탁송료', 30000, 3, 90000, 0, 8, '입고 차량 탁송 3건')
) AS t(corp, item, unit, cnt, amount, paid, age, remark);

UPDATE RentOrder SET InSuCorp = '현대해상화재보험' WHERE InSuCorp = '현대해상';
UPDATE RentOrder SET InSuCarCorp = '강서모터스 정비공장', InArea = '강서모터스 정비공장', OutArea = '강서모터스 정비공장'
WHERE InSuCarCorp = '김포한강 현대서비스';
UPDATE RentOrder SET InSuCarCorp = '부산 제일카센터', InArea = '부산 제일카센터', OutArea = '부산 제일카센터'
WHERE InSuCarCorp = '부산 동구 정비';
UPDATE RentOrder SET GaCarNo = '한마음 사고대차 헬퍼' WHERE GaCarNo = '공업사 소개';

-- The office's boards (공지사항, 일반게시판): notices of head office and of 김포공항점, and threads of
-- posts and replies over the last weeks, some of them new (under 48 hours). No attachments: the
-- demo shop has no file server.
INSERT INTO Board_Notice (G_Id, AgentCd, AdminCd, Email, Subject, Contents, IP_Addr, RegDt, EditDt, ReadCnt)
SELECT n.id, (SELECT AgentCd FROM Agent WHERE AgentNm = n.branch), (SELECT AdminCd FROM Admin WHERE LoginID = n.login),
       n.mail, n.subject, replace(n.body, '|', chr(13) || chr(10)), '192.168.0.' || (10 + n.id),
       getdate() - n.age, CASE WHEN n.edited THEN getdate() - n.age + interval '2 hours' END, n.reads
FROM (VALUES
    (1, NULL, 'admin', 'admin@orvessa-rent.example', '연말연시 영업시간 안내',
     '12월 31일은 18시까지, 1월 1일은 휴무입니다.|예약 고객께는 미리 연락 부탁드립니다.', interval '20 days', false, 14),
    (2, '김포공항점', 'user', NULL, '김포공항점 주차장 이용 변경',
     '3번 주차장 공사로 반납 차량은 5번 주차장에 세워 주십시오.', interval '9 days', true, 6),
    (3, NULL, 'admin', NULL, '보험 갱신 서류 제출 요청',
     '각 영업소는 이번 달 말까지 보험 갱신 대상 차량의 서류를 본사로 보내 주십시오.', interval '3 days', false, 3),
    (4, NULL, 'yerin', 'yerin@orvessa-rent.example', '1월 정산 마감 일정',
     '1월 정산은 2월 5일 마감입니다.|미수금 확인 후 처리 바랍니다.', interval '5 hours', false, 0)
) AS n(id, branch, login, mail, subject, body, age, edited, reads);

INSERT INTO Board_Board1 (G_Key, G_Id, G_Step, G_Depth, AgentCd, AdminCd, Email, Subject, Contents, IP_Addr, RegDt,
                          ReadCnt)
SELECT p.k, p.thread, p.step, p.depth, (SELECT AgentCd FROM Agent WHERE AgentNm = p.branch),
       (SELECT AdminCd FROM Admin WHERE LoginID = p.login), NULL, p.subject, replace(p.body, '|', chr(13) || chr(10)),
       '192.168.0.' || (30 + p.k), getdate() - p.age, p.reads
FROM (VALUES
    (1, 1, 1, 0, NULL, 'admin', '세차장 이용 요일 변경', '이번 주부터 세차장은 화요일과 금요일에 이용합니다.',
     interval '15 days', 11),
    (2, 1, 2, 1, '김포공항점', 'user', 'RE: 세차장 이용 요일 변경',
     '------- 원본 내용 ---------||이번 주부터 세차장은 화요일과 금요일에 이용합니다.||------- 답글 내용 ---------|김포공항점은 수요일도 가능할까요?',
     interval '14 days', 5),
    (3, 1, 3, 1, NULL, 'admin', 'RE: RE: 세차장 이용 요일 변경',
     '------- 원본 내용 ---------||김포공항점은 수요일도 가능할까요?||------- 답글 내용 ---------|수요일 오전은 가능합니다.',
     interval '13 days', 4),
    (4, 4, 1, 0, '부산역점', 'driver', '부산역점 탁송 기사 구합니다', '주말 탁송 가능하신 분 연락 주세요.',
     interval '4 days', 7),
    (5, 5, 1, 0, NULL, 'yerin', '신차 쏘나타 3대 입고', '다음 주 월요일 본사 주차장으로 입고됩니다.|배정 요청은 금요일까지.',
     interval '20 hours', 2),
    (6, 5, 2, 1, '김포공항점', 'user', 'RE: 신차 쏘나타 3대 입고',
     '------- 원본 내용 ---------||다음 주 월요일 본사 주차장으로 입고됩니다.||------- 답글 내용 ---------|김포공항점 1대 요청합니다.',
     interval '2 hours', 0)
) AS p(k, thread, step, depth, branch, login, subject, body, age, reads);

-- The insurance-replacement claim: a returned replacement of a company renter with a business
-- number, not claimed yet, with its damaged and claimed models and an insurer with rates; the
-- replacement models' insurance day tariff over every band.
UPDATE CarCode SET InsuRentAmtD5 = InsuRentAmtD4 - 4000, InsuRentAmtD6 = InsuRentAmtD4 - 8000,
                   InsuRentAmtD7 = InsuRentAmtD4 - 12000
WHERE CarSubNm IN ('쏘나타 (사고대차)', '그랜저 (사고대차)');
DO $$
DECLARE
    today date := getdate()::date;
    -- Registered last of its day, so that its number follows the day's others.
    reg   timestamp := (getdate()::date - 61) + time '23:59:30';
    adm   integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    cust  integer := (SELECT CustCd FROM Customer WHERE CustNm = '(주)한빛물류');
    car   integer;
    -- Priced by the claimed model with the insurer's rate over its 4 days 6 hours, then 10% off.
    rent  integer := pg_temp.demo_insu_rent((SELECT CarSubID FROM CarCode WHERE CarSubNm = '그랜저 (사고대차)'),
                                            4 * 1440 + 360, (SELECT CorpCd FROM Company WHERE CorpNm = '현대해상화재보험'));
    -- The rent after the discount, rounded up to 10 won, and the discount as the window shows it.
    paid  integer := ceil(rent * 0.9 / 10) * 10;
    cut   integer := round(rent * 0.1)::integer / 100 * 100;
BEGIN
    -- A large car that no other contract holds over the period.
    SELECT c.CarID INTO car FROM Car c JOIN CarCode m ON m.CarSubID = c.CarSubID
    WHERE m.CarSubNm IN ('그랜저', 'K8', '그랜저 (사고대차)')
      AND NOT EXISTS (SELECT 1 FROM RentOrder o WHERE o.CarID = c.CarID AND o.OrderStatus NOT IN ('1', '5')
                        AND o.S_Dt || o.S_Time || o.S_Min < to_char(today - 56, 'YYYY-MM-DD') || '1600'
                        AND coalesce(o.E_Dt || o.E_Time || o.E_Min, '9999') > to_char(today - 60, 'YYYY-MM-DD') || '1000')
    ORDER BY c.CarNo = '78하9002' DESC, c.CarID LIMIT 1;
    INSERT INTO RentOrder (OrderNo, OrderStatus, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, CarID, InArea, OutArea,
        CustCd, DriCustCd, OrderNm, TelNo, HTelNo, OrderMoneyType, OrderMoney, InSuYear, OrderPeriod, OrderDeMoney,
        OrderRate, OrderRateAmt, PreMile, CurMile, OrderToTalAmt, PreOil, CurOil, SgCheck, PiCarNo, InSuCorp, InSuNo,
        InSuStaff, InSuCarCorp, InSuCarCorpTelNo, InSuStaffTelNo, InSuStaffFaxNo, InSuCarNm, SgArea, SgRate, SgInPayDt,
        InDt, InAdminCd, OutDt, OutAdminCd, AdminCd, OrderAgentCd, Remark, InSuPHCarCd, InSuCorpCd, InSuCarCorpCd,
        InSuCGCarCd, CleanType, RegDt, OrderAddChk0, OrderAddChk1, OrderAddChk2, OrderAddChk3, OrderAddChk4,
        OrderAddChk5, OrderAddChk6, OrderAddChk7)
    SELECT 'B' || dbo.func_GetNewOrderNo(reg), '3', to_char(today - 60, 'YYYY-MM-DD'), '10', '00',
        to_char(today - 56, 'YYYY-MM-DD'), '16', '00', car,
        '김포한강 현대서비스', '김포한강 현대서비스', cust, cust, c.CustNm, c.TelNo, c.HPhoneNo, '1', paid, NULL,
        '4일 6시간', rent, 10, cut, 30120, 30880, paid, 70, 60, '1', '59구 3301', '현대해상화재보험',
        '2026-1130-7752', '박보상', '김포한강 현대서비스', '031-981-5500', '02-3701-1234', '02-3701-1299', '그랜저',
        '그랜저 (사고대차)', '80', adm::text, to_char(today - 60, 'YYYY-MM-DD') || ' 10:00', adm,
        to_char(today - 56, 'YYYY-MM-DD') || ' 16:00', adm, adm,
        (SELECT AgentCd FROM Agent WHERE AgentNm = '김포공항점'), '법인 차량 사고 : 현대해상 청구 예정',
        (SELECT CarSubID FROM CarCode WHERE CarSubNm = '그랜저'),
        (SELECT CorpCd FROM Company WHERE CorpNm = '현대해상화재보험'),
        (SELECT CorpCd FROM Company WHERE CorpNm = '김포한강 현대서비스'),
        (SELECT CarSubID FROM CarCode WHERE CarSubNm = '그랜저 (사고대차)'), '0', reg,
        '0', '0', '0', '0', '0', '0', '0', '0'
    FROM Customer AS c WHERE c.CustCd = cust;
END $$;

-- Monthly statements of this year (청구월 기준 of the monthly sales): for each of the last three
-- months of this year with payments, a statement to (주)한빛물류 at the month's end (yesterday for
-- this month) whose lines bill up to four of the contracts paid in that month that no statement
-- bills yet (long-term rentals keep their own monthly bill).
DO $$
DECLARE
    today date := getdate()::date;
    cust integer := (SELECT CustCd FROM Customer WHERE CustNm = '(주)한빛물류');
    staff integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    m record;
    est integer;
    k integer := 0;
    billed date;
BEGIN
    FOR m IN
        SELECT left(Y.PaidDt, 7) AS month
        FROM OrderPayment AS Y JOIN RentOrder AS R ON R.OrderID = Y.OrderID
        WHERE R.OrderStatus NOT IN ('1', '5') AND Y.PaidDt ~ '^\d{4}-\d{2}-\d{2}$'
          AND left(Y.PaidDt, 4) = to_char(today, 'YYYY') AND Y.PaidDt < to_char(today, 'YYYY-MM-DD')
        GROUP BY 1 ORDER BY 1 DESC LIMIT 3
    LOOP
        k := k + 1;
        billed := least((m.month || '-01')::date + interval '1 month' - interval '1 day', today - 1)::date;
        INSERT INTO EstimateMst (EstDt, EstNo, Remark, CustCd, EstCnt, EstAmt, EstVat, EstToTalAmt, BankType, AdminCd,
            RegDt)
        VALUES (to_char(billed, 'YYYY-MM-DD'), dbo.EstNextNo(to_char(billed, 'YYYY')),
            m.month || ' 대여분 청구', cust, 0, 0, 0, 0, '1', staff, billed + time '17:00')
        RETURNING EstCd INTO est;
        INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, CarNo, CarNm, EstSDT, EstEDT, OUnit, OEtcAmt, OAmt, OVat, OTAmt,
            OrderType, Remark, RegDt)
        SELECT est, row_number() OVER (ORDER BY L.OrderID), L.OrderID, L.CarNo, L.CarSubNm, L.S_Dt, L.E_Dt, L.total, 0,
               round(L.total / 1.1)::bigint, L.total - round(L.total / 1.1)::bigint, L.total, L.SgCheck, NULL,
               billed + time '17:00'
        FROM (SELECT R.OrderID, C.CarNo, D.CarSubNm, R.S_Dt, R.E_Dt, coalesce(R.OrderToTalAmt, 0) AS total, R.SgCheck
              FROM RentOrder AS R LEFT JOIN Car AS C ON C.CarID = R.CarID
                   LEFT JOIN CarCode AS D ON D.CarSubID = C.CarSubID
              WHERE R.OrderStatus NOT IN ('1', '5') AND coalesce(R.OrderToTalAmt, 0) > 0 AND R.SgCheck <> '3'
                AND R.OrderID IN (SELECT OrderID FROM OrderPayment WHERE left(PaidDt, 7) = m.month)
                AND R.OrderID NOT IN (SELECT OrderID FROM EstimateSub WHERE OrderID IS NOT NULL)
              ORDER BY R.OrderID LIMIT 4) AS L;
        UPDATE EstimateMst AS H SET EstCnt = S.n, EstAmt = S.amt, EstVat = S.vat, EstToTalAmt = S.total
        FROM (SELECT count(*) AS n, sum(OAmt) AS amt, sum(OVat) AS vat, sum(OTAmt) AS total FROM EstimateSub
              WHERE EstCd = est) AS S
        WHERE H.EstCd = est;
    END LOOP;
END $$;

-- The office schedule of the current month for the calendar and its month sheet: a day with a shared
-- and a personal entry, results noted on some entries, contents of two lines, and a monthly closing
-- written on the 25th of this and the next two months.
INSERT INTO DaysMonth (MonthDt, MonthTime, MonthType, SubJect, MContent, MResult, KnewType, AdminCd)
SELECT to_char(d.dt, 'YYYY-MM-DD'), d.tm, d.mtype, d.subject, d.content, d.result, '1',
       (SELECT AdminCd FROM Admin WHERE LoginID = d.author)
FROM (VALUES
    (date_trunc('month', getdate())::date + 1, '09:30', '0', '주간 영업 회의', '지점별 예약 현황 공유' || E'\r\n' || '주말 배차 계획', '회의록 공유 완료', 'admin'),
    (date_trunc('month', getdate())::date + 1, '13:00', '1', '정비업체 방문', '엔진오일 교환 차량 2대 인계', NULL, 'admin'),
    (date_trunc('month', getdate())::date + 4, '10:00', '0', '보험 갱신 안내', '다음달 만기 차량 보험 견적 요청', '견적 3건 수령', 'user'),
    (date_trunc('month', getdate())::date + 8, '16:00', '0', '세차장 정산', '월 세차 이용료 확인 후 송금', NULL, 'user'),
    (date_trunc('month', getdate())::date + 11, '11:30', '0', '법인 고객 미팅', '장기 렌트 3대 견적 설명' || E'\r\n' || '계약서 초안 지참', NULL, 'admin'),
    (date_trunc('month', getdate())::date + 17, '15:00', '1', '개인 교육', '안전운전 교육 이수', NULL, 'user')
) AS d(dt, tm, mtype, subject, content, result, author);
INSERT INTO DaysMonth (MonthDt, MonthTime, MonthType, SubJect, MContent, MResult, KnewType, AdminCd)
SELECT to_char(date_trunc('month', getdate())::date + 24 + make_interval(months => m), 'YYYY-MM-DD'), '17:00', '2',
       '월말 매출 마감', '지점별 매출 마감 및 본사 보고', NULL, '1', (SELECT AdminCd FROM Admin WHERE LoginID = 'admin')
FROM generate_series(0, 2) AS m;

-- Premium and instalment payments for the two payment histories (보험료 납부관리, 할부관리): a car
-- whose premium is paid in four instalments with two recorded, one whose premium was paid at once,
-- and two cars on instalment, one at 7 of its 30 instalments, each paid on the first of the month
-- up to this month; the premium's up to the month its insurance period ends in where that came
-- first (the car's ended a few days ago), so that both lie in the period and the third is proposed.
DO $$
DECLARE
    adm integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    today date := getdate()::date;
    month1 date := date_trunc('month', getdate())::date;
    cash integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '현금');
    transfer integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '계좌이체');
    card integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '신용카드');
    lender integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '13' AND Value1 = '현대캐피탈');
    harbu integer[];
    insu integer[];
    paid2 date;
BEGIN
    SELECT array_agg(CarID ORDER BY CarID) INTO harbu
    FROM (SELECT CarID FROM Car WHERE CarStatus IN ('0', '1', '2', '3') ORDER BY (BuyType = '1') DESC, CarID LIMIT 2) c;
    SELECT array_agg(CarID ORDER BY CarID) INTO insu
    FROM (SELECT CarID FROM Car WHERE InSuCorp IS NOT NULL AND CarStatus IN ('0', '1', '2', '3')
            AND CarID <> ALL (harbu) ORDER BY CarID LIMIT 2) c;

    -- 7 of 30 instalments of 520,000 won, and 12 of 36 of 410,000 won.
    UPDATE Car SET BuyType = '1', HarBuMonth = 3, BuyPayAmt = 520000, HarBuDeAmt = 15600000, BuyPayDay = 1,
                   HarBuCorp = lender,
                   HarSDt = to_char(month1 - interval '6 months', 'YYYY-MM-DD'),
                   HarEDt = to_char(month1 + interval '24 months' - interval '1 day', 'YYYY-MM-DD')
    WHERE CarID = harbu[1];
    UPDATE Car SET BuyType = '1', HarBuMonth = 4, BuyPayAmt = 410000, HarBuDeAmt = 14760000, BuyPayDay = 1,
                   HarBuCorp = coalesce(HarBuCorp, lender),
                   HarSDt = to_char(month1 - interval '11 months', 'YYYY-MM-DD'),
                   HarEDt = to_char(month1 + interval '25 months' - interval '1 day', 'YYYY-MM-DD')
    WHERE CarID = harbu[2];
    DELETE FROM CarHarbu WHERE CarID = ANY (harbu);
    INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, RegDt)
    SELECT harbu[1], to_char(month1 - (7 - k) * interval '1 month', 'YYYY-MM-DD'), k, transfer, 520000,
           CASE WHEN k = 1 THEN '첫 회차 자동이체 (현대캐피탈)' END, adm,
           least(month1 - (7 - k) * interval '1 month' + time '09:40', getdate())
    FROM generate_series(1, 7) AS k;
    INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, RegDt)
    SELECT harbu[2], to_char(month1 - (12 - k) * interval '1 month', 'YYYY-MM-DD'), k, cash, 410000,
           CASE WHEN k = 12 THEN '1년차 마지막 회차' END, adm,
           least(month1 - (12 - k) * interval '1 month' + time '14:10', getdate())
    FROM generate_series(1, 12) AS k;

    -- A premium of 1,440,000 won in four instalments, two paid; another of 980,000 won paid at once.
    UPDATE Car SET CarInsuCnt = 4, InSuAmt = 1440000, CarInsuPayDt = 1 WHERE CarID = insu[1];
    UPDATE Car SET CarInsuCnt = 0, InSuAmt = 980000, CarInsuPayDt = 0 WHERE CarID = insu[2];
    SELECT least(month1, date_trunc('month', dbo.orv_day(InSuEDt))::date) INTO paid2 FROM Car WHERE CarID = insu[1];
    DELETE FROM CarInSu WHERE CarID = ANY (insu);
    INSERT INTO CarInSu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, RegDt) VALUES
        (insu[1], to_char(paid2 - interval '1 month', 'YYYY-MM-DD'), 1, card, 360000, '1회차 카드결제', adm,
         paid2 - interval '1 month' + time '10:20'),
        (insu[1], to_char(paid2, 'YYYY-MM-DD'), 2, transfer, 360000, NULL, adm, least(paid2 + time '10:05', getdate())),
        (insu[2], to_char(greatest(month1, today - 3), 'YYYY-MM-DD'), 1, cash, 980000, '일시납 (갱신)', adm,
         least(greatest(month1, today - 3) + time '16:30', getdate()));
END $$;

-- The purchase and insurance lists (할부현황, 완납현황, 보험현황): the car on instalment paying on the
-- 5th has paid every instalment due so far (a car on the 25th stays behind, for the unpaid tab);
-- a car paid off in 2023 paid on the 10th; insurance ends at this month's end, on the 20th of next
-- month and on the 10th of the month after (their periods and premium payments moved to it), and
-- one car in service is insured for all ages.
DO $$
DECLARE
    adm integer := (SELECT AdminCd FROM Admin WHERE LoginID = 'admin');
    today date := getdate()::date;
    cash integer := (SELECT BasicCd FROM BasicCode WHERE BasicType = '03' ORDER BY BasicCd LIMIT 1);
    month1 date := date_trunc('month', getdate())::date;
    cid integer;
    shift integer;
    m record;
BEGIN
    SELECT CarID INTO cid FROM Car WHERE CarNo = '67허3310';
    INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, RegDt)
    SELECT C.CarID, to_char(y.d, 'YYYY-MM-DD'), y.k, cash, C.BuyPayAmt, '자동이체', adm,
           least(y.d + time '09:00', getdate())
    FROM Car AS C,
         LATERAL (SELECT x.d, row_number() OVER (ORDER BY x.d) AS k
                  FROM (SELECT (date_trunc('month', dbo.orv_day(C.HarSDt)) + make_interval(months => i))::date
                               + least(C.BuyPayDay, 28) - 1 AS d
                        FROM generate_series(0, 60) AS i) AS x
                  WHERE x.d >= dbo.orv_day(C.HarSDt) AND x.d <= today) AS y
    WHERE C.CarID = cid AND y.k > (SELECT count(*) FROM CarHarbu WHERE CarID = cid)
      AND y.k <= dbo.orv_harbu_months(C.HarBuMonth);

    UPDATE Car SET HarBuCorp = (SELECT BasicCd FROM BasicCode WHERE BasicType = '13' AND Value1 = '현대캐피탈'),
        HarSDt = '2023-01-10', HarEDt = '2023-12-10', HarBuMonth = 0, BuyPayDay = 10, BuyPayAmt = 1050000,
        HarBuDeAmt = 12600000, HarBuRate = '4.9', HarBuTelNo = '1588-2114', HarBuDaDam = '정미경',
        Remark = '2023년 12월 할부 완납'
    WHERE CarNo = '89호1234' RETURNING CarID INTO cid;
    INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, RegDt)
    SELECT cid, to_char(d, 'YYYY-MM-DD'), k, cash, 1050000, CASE WHEN k = 12 THEN '마지막 회차' END, adm,
           d + time '09:00'
    FROM (SELECT k, (date '2023-01-10' + make_interval(months => k - 1))::date AS d
          FROM generate_series(1, 12) AS k) AS p;

    FOR m IN SELECT * FROM (VALUES ('51호2290', (month1 + interval '1 month' - interval '1 day')::date),
                                   ('78하9002', (month1 + interval '1 month' + interval '19 days')::date),
                                   ('15호5200', (month1 + interval '2 months' + interval '9 days')::date))
                           AS v (plate, ends)
    LOOP
        SELECT CarID, m.ends - dbo.orv_day(InSuEDt) INTO cid, shift FROM Car WHERE CarNo = m.plate;
        UPDATE Car SET InSuSDt = to_char(dbo.orv_day(InSuSDt) + shift, 'YYYY-MM-DD'),
                       InSuEDt = to_char(m.ends, 'YYYY-MM-DD')
        WHERE CarID = cid;
        UPDATE CarInSu SET PaidDt = to_char(dbo.orv_day(PaidDt) + shift, 'YYYY-MM-DD'),
                           RegDt = least(RegDt + make_interval(days => shift), getdate())
        WHERE CarID = cid;
        DELETE FROM CarInSu WHERE CarID = cid AND PaidDt > to_char(today, 'YYYY-MM-DD');
    END LOOP;
    UPDATE Car SET CarInuAge = 99, InuType4 = '1' WHERE CarNo = '56하2304';
END $$;

-- The sales by code (조력자 일일/주간 매출현황): a second 조력자, the tow driver who brought in the
-- renters of the two latest returned rentals that name none, so that the report has two 조력자.
UPDATE RentOrder SET GaCarNo = '바로견인 박기사'
WHERE OrderID IN (SELECT OrderID FROM RentOrder WHERE GaCarNo IS NULL AND OrderStatus = '3' AND OutDt IS NOT NULL
                  ORDER BY OutDt DESC, OrderID DESC LIMIT 2);

-- The monthly report by grouping: two more 조력자 (a body shop's foreman, a garage written with
-- its branch in quotes) on returned insurance-replacement and general rentals.
UPDATE RentOrder SET GaCarNo = '우리공업사 박반장'
WHERE OrderID IN (SELECT OrderID FROM RentOrder WHERE GaCarNo IS NULL AND SgCheck = '1' AND OrderStatus IN ('3', '4')
                  ORDER BY OrderID LIMIT 3);
UPDATE RentOrder SET GaCarNo = '한빛정비 ''본점'''
WHERE OrderID IN (SELECT OrderID FROM RentOrder WHERE GaCarNo IS NULL AND SgCheck = '0' AND OrderStatus IN ('3', '4')
                  ORDER BY OrderID DESC LIMIT 2);

-- The helper is paid into his own account: its holder's resident number, which the partner list
-- shows masked and the partner card whole.
UPDATE Company SET BankNm = '우리은행', AccountNo = '1002345678901', Depositer = '오한결', DepJuminNo = '830917-1456782'
WHERE CorpNm = '한마음 사고대차 헬퍼';

-- A car out past its planned end is busy for any period until it is returned: the reservations on
-- the overdue rentals' cars take a free car (of their model first) as the contract window's car
-- change gives them, or wait by model when none is free.
DO $$
DECLARE
    r    record;
    free integer;
BEGIN
    FOR r IN SELECT B.OrderID, C.CarSubID, M.CarType, B.CarHold
             FROM RentOrder AS B JOIN Car AS C ON C.CarID = B.CarID JOIN CarCode AS M ON M.CarSubID = C.CarSubID
             WHERE B.OrderStatus = '0'
               AND EXISTS (SELECT 1 FROM RentOrder AS A WHERE A.CarID = B.CarID AND A.OrderStatus = '2'
                             AND upper(A.CarHold) < getdate())
             ORDER BY B.S_Dt, B.OrderID
    LOOP
        SELECT P.CarID INTO free FROM Car AS P JOIN CarCode AS M ON M.CarSubID = P.CarSubID
        WHERE P.CarStatus = '1'
          AND NOT EXISTS (SELECT 1 FROM RentOrder AS A WHERE A.CarID = P.CarID AND A.OrderID <> r.OrderID
                            AND A.OrderStatus IN ('0', '2')
                            AND (A.CarHold && r.CarHold OR (A.OrderStatus = '2' AND upper(A.CarHold) < getdate())))
        ORDER BY P.CarSubID = r.CarSubID DESC, M.CarType = r.CarType DESC, P.CarNo, P.CarID LIMIT 1;
        IF free IS NULL THEN
            UPDATE RentOrder SET CarID = NULL, RCarSubID = r.CarSubID WHERE OrderID = r.OrderID;
        ELSE
            UPDATE RentOrder SET CarID = free WHERE OrderID = r.OrderID;
        END IF;
    END LOOP;
END $$;

-- The inspections' states as every save settles them: a row is superseded by a later hand-entered one of its kind.
SELECT dbo.orv_settle_inspections(K.CarID, K.RpType) FROM (SELECT DISTINCT CarID, RpType FROM CarRepair1) AS K;

-- The SMS address book: two groups of demo customers and two members in "기타", added as the member dialog adds them.
SELECT dbo.orv_sms_group_add(g) FROM (VALUES ('단골 고객'), ('법인 담당자')) AS v (g);
SELECT M.*
FROM (VALUES ('단골 고객', '정현우'), ('단골 고객', '안아름'), ('단골 고객', '홍수빈'),
             ('법인 담당자', '강소연'), ('법인 담당자', '박태윤'), ('법인 담당자', '임시우'),
             (NULL, '오숙희'), (NULL, '류소율')) AS v (GroupNm, CustNm)
CROSS JOIN LATERAL (SELECT C.HPhoneNo FROM Customer AS C WHERE C.CustNm = v.CustNm AND C.HPhoneNo IS NOT NULL
                    ORDER BY C.CustCd LIMIT 1) AS P
CROSS JOIN LATERAL dbo.orv_sms_member_add((SELECT GroupCd FROM SMSGroupMst WHERE GroupNm = v.GroupNm), v.CustNm,
                                          P.HPhoneNo) AS M;

-- The SMS sender's templates: a dozen messages under the four categories, each within 80 bytes.
INSERT INTO SMSTempLSub (TempLCd, TempLSubNm, TempLContent) VALUES
    (1, '감사인사', '[받는사람]님 오르베사렌트카를 이용해 주셔서 감사합니다.'),
    (1, '휴무안내', '오르베사렌트카 설 연휴 휴무 안내: 2월 9일~11일 영업하지 않습니다.'),
    (1, '연락요청', '[받는사람]님 확인하실 일이 있어 연락 부탁드립니다. 02-555-1234'),
    (2, '예약완료', '[받는사람]님 차량 예약이 완료되었습니다. 감사합니다. [보내는사람]'),
    (2, '예약전일', '[받는사람]님 내일 예약하신 차량 출고가 있습니다. 신분증을 지참해 주세요.'),
    (2, '예약변경', '[받는사람]님 예약 일정이 변경되었습니다. 문의 02-555-1234'),
    (3, '반납예정', '[받는사람]님 오늘은 차량 반납 예정일입니다. 안전운전 하세요.'),
    (3, '반납지연', '[받는사람]님 반납 예정시간이 지났습니다. 연락 부탁드립니다.'),
    (3, '반납감사', '[받는사람]님 차량 반납 감사합니다. 또 이용해 주세요. [보내는사람]'),
    (4, '봄할인', '[보내는사람] 봄맞이 장기렌트 10% 할인 행사 중! 문의 02-555-1234'),
    (4, '재이용할인', '[받는사람]님 재이용 고객님께 다음 대여 5% 할인을 드립니다.'),
    (4, '신차입고', '[보내는사람] 신차 입고! 최신형 차량으로 편안한 여행 되세요.');

-- Numbers that call the office and belong to no customer, registered by the admin as the dialog saves them.
SELECT sI_CIDCheckNotCustom(v.CustNm, v.CustSNm, v.PhoneNo1, v.PhoneNo2, v.Remark,
                            (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), NULL)
FROM (VALUES
    ('대성오토부품', '대성부품', '031-789-4521', '010-3318-6642', '타이어·소모품 납품처'),
    ('건물주 박정호', '건물주', '02-3456-7788', '010-5523-9017', '사무실 임대료, 매월 25일'),
    ('한진택배 김기사', '택배', NULL, '010-8841-2276', '서류·부품 배송 담당')
) AS v (CustNm, CustSNm, PhoneNo1, PhoneNo2, Remark);

-- A family that shares one mobile number: 정현우's wife, reached on his phone, so that the group send's repeated-number box has a pair to untick.
INSERT INTO Customer (CustNm, HPhoneNo, JuminNo, ZipCode, Address1, Address2, LicenType, LicenNo, LicenLimitDt,
                      LicenissueDt, AptTestEndDt, Remark, CustLevel, OK_SMS, OK_Mail, LPayDt, LVat, AgentCd, AdminCd,
                      RegDt)
SELECT '김지은', c.HPhoneNo, '860412-2157637', c.ZipCode, c.Address1, c.Address2, '1', '15-16-284615-27', '2031-12-31',
       '2016-03-02', '2029-03-01', '정현우 고객 배우자, 휴대폰 공용', c.CustLevel, '1', '0', 0, 0, c.AgentCd,
       (SELECT AdminCd FROM Admin WHERE LoginID = 'admin'), getdate() - make_interval(days => 30)
FROM Customer AS c WHERE c.CustNm = '정현우';

-- The caller-ID device of the demo: a serial device on COM1 with four lines (scripts/cid-call.sh rings it).
UPDATE Setup SET CIDType = '3', CIDLineCnt = 4, CIDCom1 = 1;

-- A week of calls in the caller-ID log up to the making day, stored and looked up as the server does (customers, the registered numbers, unknown, short and withheld ones), the earlier days' mostly taken at the head office.
DO $$
DECLARE
    r record;
    v_num text;
    v_code text;
    v_seq integer;
BEGIN
    FOR r IN
        -- An earlier day's call keeps its day and falls in office hours; today's stay between
        -- midnight and the making moment, whatever hour the demo is made at.
        SELECT v.*, CASE WHEN extract(day FROM v.Back) > 0
                         THEN date_trunc('day', getdate()) - extract(day FROM v.Back) * interval '1 day'
                              + (interval '20 hours' - (v.Back - extract(day FROM v.Back) * interval '1 day'))
                         ELSE greatest(date_trunc('day', getdate()), getdate() - v.Back) END AS At
        FROM (VALUES
            (interval '6 days 07:40', '1', 'c:정현우', 'admin', 3), (interval '6 days 06:05', '2', '02-3456-7788', 'admin', 1),
            (interval '6 days 03:12', '1', '?', 'yerin', 2),          (interval '5 days 08:20', '1', 'c:안아름', 'yerin', 4),
            (interval '5 days 05:47', '2', '010-8841-2276', 'admin', 1), (interval '5 days 02:30', '1', '010-2345-6789', NULL, 0),
            (interval '4 days 07:55', '1', 'c:강소연', 'admin', 6),    (interval '4 days 04:18', '2', 'c:박태윤', 'yerin', 2),
            (interval '4 days 01:02', '1', '031-555-0192', 'admin', 5), (interval '3 days 08:10', '1', '010-3318-6642', 'admin', 1),
            (interval '3 days 06:44', '2', 'c:홍수빈', 'yerin', 3),    (interval '3 days 03:33', '1', '?', NULL, 0),
            (interval '3 days 02:10', '2', '114', 'user', 1),
            (interval '2 days 07:25', '1', 'c:임시우', 'admin', 2),    (interval '2 days 05:10', '2', 'o:안아름', 'yerin', 7),
            (interval '2 days 02:50', '1', '02-777-3141', NULL, 0),     (interval '1 day 08:05', '1', 'c:오숙희', 'admin', 4),
            (interval '1 day 06:22', '2', '02-3456-7788', 'yerin', 2),  (interval '1 day 04:40', '1', 'c:정현우', 'admin', 1),
            (interval '1 day 01:15', '1', '010-2345-6789', NULL, 0),    (interval '02:35', '1', 'c:박태윤', 'admin', 3),
            (interval '01:20', '2', '010-8841-2276', NULL, 0),          (interval '00:42', '1', '?', NULL, 0),
            (interval '00:06', '1', 'c:강소연', NULL, 0)
        ) AS v (Back, Port, Num, Taker, Minutes)
        ORDER BY v.Back DESC
    LOOP
        -- "c:" a demo customer's mobile number, "o:" the customer's office number.
        v_num := CASE
            WHEN r.Num LIKE 'c:%' THEN (SELECT C.HPhoneNo FROM Customer C WHERE C.CustNm = substr(r.Num, 3) ORDER BY C.CustCd LIMIT 1)
            WHEN r.Num LIKE 'o:%' THEN (SELECT C.TelNo FROM Customer C WHERE C.CustNm = substr(r.Num, 3) ORDER BY C.CustCd LIMIT 1)
            ELSE r.Num END;
        v_code := coalesce((SELECT L.CustCd::text FROM sGet_CIDCheckCustom(dbo.orv_tel_digits(v_num), NULL) L LIMIT 1),
                           (SELECT N.CustNotCd FROM sGet_CIDCheckNotCustom(dbo.orv_tel_digits(v_num), NULL, NULL) N LIMIT 1));
        -- each under a key of its own, as the server stores a call
        v_seq := sI_CID(r.Port, to_char(r.At, 'YYYYMMDD'), to_char(r.At, 'HH24MI'), NULLIF(v_num, '?'), '0', '0', v_code,
                        NULL, NULL, NULL, gen_random_uuid()::text);
        IF r.Taker IS NOT NULL THEN
            PERFORM sU_CID(v_seq, v_code, A.AdminCd, A.AdminNm) FROM Admin A WHERE A.LoginID = r.Taker;
            -- taken a few minutes after the call came in, not when the demo was made
            UPDATE CIDLog SET TakenDt = least(getdate(), date_trunc('minute', r.At) + r.Minutes * interval '1 minute')
            WHERE CidSeq = v_seq;
        END IF;
    END LOOP;
END $$;

-- The shop's account at the SMS web service, as the provider sets it up; its purchases and log
-- follow. No password is stored: it is typed into the account dialog, which keeps it protected with
-- the installation's key.
INSERT INTO SMSSetup (SMSRemainCnt, SMSID, SMSPWD, SMSDNS, SMSTelNo, SMSOrgNm, SMSAuto1, SMSAuto2, SMSWeb1, SMSWeb2)
VALUES (0, 'orvessa-demo', NULL, 'orvessa-rent.co.kr', '02-555-1234', '오르베사렌트카', '0', '0',
        'https://sms.example.kr/join', 'https://sms.example.kr/charge');

-- The web-service account's log and its two purchases, dated from the moment the demo is made.
-- They leave 5 messages, at most 10, so that Orvessa still starts the central-service program.
DO $$
DECLARE
    v_now timestamp := date_trunc('minute', getdate());
    v_table text;
    v_admin record;
    v_at timestamp;
    v_no integer := 70100;
    r record;
BEGIN
    SELECT A.AdminCd, A.AdminNm INTO v_admin FROM Admin A WHERE A.LoginID = 'admin';
    -- Each purchase is booked with its raise of the counter, as the charge entry books it.
    FOR r IN SELECT * FROM (VALUES
            (interval '20 days', 10, 220, '22', '신용카드 결제 (문자 10건)'),
            (interval '3 days', 5, 110, '22', '계좌이체 (추가 충전)')
        ) AS v (Back, Cnt, Amt, Unit, Memo)
    LOOP
        INSERT INTO SMSCharge (ChargeDt, ChargeCnt, ChargeAmt, ChargeUnit, Remark, RegDt)
        VALUES (to_char(v_now - r.Back, 'YYYY-MM-DD'), r.Cnt, r.Amt, r.Unit, r.Memo, v_now - r.Back + interval '10 minutes');
        UPDATE SMSSetup SET SMSRemainCnt = COALESCE(SMSRemainCnt, 0) + r.Cnt;
    END LOOP;
    -- Sent and failed messages before now, reservations ahead; every message the service accepted
    -- lowers the counter by one, a failed one leaves it.
    FOR r IN SELECT * FROM (VALUES
            (interval '-12 days -03:10', '1', '김민준', '010-2345-6789', '[오르베사렌트카] 김민준님, 예약하신 차량이 준비되었습니다.', NULL, NULL),
            (interval '-9 days -01:40', '1', '이서연', '010-3456-7890', '[오르베사렌트카] 이서연님, 반납 예정일은 내일입니다.', NULL, NULL),
            (interval '-9 days -01:39', '2', '박지호', '010-1111-0000', '[오르베사렌트카] 박지호님, 반납 예정일은 내일입니다.', 'E102', '수신번호가 없는 번호입니다.'),
            (interval '-6 days -05:00', '1', '최유나', '010-4567-8901', '[오르베사렌트카] 최유나님, 이용해 주셔서 감사합니다.', NULL, NULL),
            (interval '-4 days -02:20', '1', '정현우', '010-5678-9012', '[오르베사렌트카] 정현우님, 계약서를 보내드렸습니다.', NULL, NULL),
            (interval '-2 days -00:30', '2', '강소연', '011-999-0000', '[오르베사렌트카] 강소연님, 보험 안내입니다.', 'E205', '수신 거부된 번호입니다.'),
            (interval '-1 days -04:45', '1', '윤서준', '010-6789-0123', '[오르베사렌트카] 윤서준님, 예약이 확정되었습니다.', NULL, NULL),
            (interval '-03:00', '1', '한지민', '010-7890-1234', '[오르베사렌트카] 한지민님, 오늘 14시 출고 예정입니다.', NULL, NULL),
            (interval '-00:40', '1', '배수아', '010-2468-1357', '[오르베사렌트카] 배수아님, 대여료 입금이 확인되었습니다.', NULL, NULL),
            (interval '2 days 06:00', '1', '오태윤', '010-8901-2345', '[오르베사렌트카] 오태윤님, 내일 반납 잊지 마세요.', NULL, NULL),
            (interval '4 days 02:00', '1', '서하은', '010-9012-3456', '[오르베사렌트카] 서하은님, 정기 점검일 안내입니다.', NULL, NULL),
            (interval '9 days', '1', '임도윤', '010-0123-4567', '[오르베사렌트카] 임도윤님, 장기렌트 만기 안내입니다.', NULL, NULL)
        ) AS v (Shift, Status, Name, Num, Body, ErrCd, ErrMsg)
        ORDER BY v.Shift
    LOOP
        v_at := v_now + r.Shift;
        v_no := v_no + 1;
        -- A message sent at once is logged with its moment, a reservation with the time picked for it,
        -- each in the log of its send time's year as a send logs it: near a year's end the messages
        -- ahead go into the next year's log, near its start those before into the last year's.
        v_table := dbo.orv_sms_log_table(to_char(v_at, 'YYYY'));
        EXECUTE format('INSERT INTO %I (SMSStatus, SMSNo, SMSID, SendNm, SendTelNo, ReceiveTelNo, SMSContent, SendTime, '
                       'UserData1, UserData2, ErrCd, ErrMsg, RegDt) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)',
                       v_table)
            USING r.Status, v_no::text, 'orvessa-demo', r.Name, r.Num, '02-555-1234', r.Body,
                  CASE WHEN r.Shift > interval '0' THEN to_char(v_at, 'YYYY-MM-DD-HH24-MI') ELSE to_char(v_at, 'YYYY-MM-DD HH24-MI') END,
                  v_admin.AdminCd::text, v_admin.AdminNm, r.ErrCd, r.ErrMsg, least(v_at, v_now);
        IF r.Status = '1' THEN
            UPDATE SMSSetup SET SMSRemainCnt = SMSRemainCnt - 1;
        END IF;
    END LOOP;
END $$;
