-- The demo's one moment, as the shop's demo takes it: the one the loader set (orvessa.demo_now,
-- office time) or else this load's.
CREATE FUNCTION pg_temp.demo_now() RETURNS timestamp
    LANGUAGE sql STABLE AS $$ SELECT coalesce(nullif(current_setting('orvessa.demo_now', true), '')::timestamp, localtimestamp) $$;

-- The maker's newest published version of the main program.
INSERT INTO AppVer (ServiceType, AppVersion, RegDt) VALUES ('11', '3.0.0', pg_temp.demo_now());

-- The maker's current notice to the main program (its page below NOTICEURL).
INSERT INTO MakerNotice (NoticeKind, ProductCd, ServiceType, StarDt, FolderNm, Subject, RegDt)
VALUES ('1', '11', '11', pg_temp.demo_now()::date, 'welcome.html', '오르베사 렌터카 프로그램 새 기능 안내', pg_temp.demo_now());

-- Bad customers that offices have reported: ours ('11') and from another line of business.
INSERT INTO Blacklist (RegType, RegDt, Bname, BJuminNo, BTelNo, RegNm, Remark) VALUES
    ('11', pg_temp.demo_now()::date - 40, '박정수', '850312-1******', '010-3321-7788', '오르베사렌터카 강남점',
     '차량 반납 지연 2주, 연락 두절 후 회수'),
    ('11', pg_temp.demo_now()::date - 12, '최민경', '920807-2******', '010-5567-1029', '한길렌터카',
     '대여료 미납 (잔액 48만원)' || chr(10) || '내용증명 발송'),
    ('11', pg_temp.demo_now()::date - 3, '이도현', '880125-1******', '02-415-2290', '푸른렌터카 제주',
     '무단 재대여 및 흡연'),
    ('21', pg_temp.demo_now()::date - 25, '김태윤', '790930-1******', '010-8821-4410', '바로리스',
     '리스료 연체 3회');

-- Earlier notices of the maker for the notice list (공지사항): one for every program ('00'), one
-- for the main program, and one for another of the maker's programs that the list leaves out.
INSERT INTO MakerNotice (NoticeKind, ProductCd, ServiceType, StarDt, FolderNm, Subject, RegDt) VALUES
    ('1', '11', '00', pg_temp.demo_now()::date - 21, 'welcome.html', '연말 고객센터 운영시간 안내', pg_temp.demo_now() - interval '21 days'),
    ('1', '11', '11', pg_temp.demo_now()::date - 48, 'welcome.html', '전자세금계산서 발행 서비스 점검 안내', pg_temp.demo_now() - interval '48 days'),
    ('1', '11', '21', pg_temp.demo_now()::date - 30, 'welcome.html', '리스 관리 프로그램 업데이트 안내', pg_temp.demo_now() - interval '30 days');
