-- The maker's newest published version of the main program.
INSERT INTO AppVer (ServiceType, AppVersion) VALUES ('11', '3.0.0');

-- The maker's current notice to the main program (its page below NOTICEURL).
INSERT INTO MakerNotice (NoticeKind, ProductCd, ServiceType, StarDt, FolderNm, Subject)
VALUES ('1', '11', '11', current_date, 'welcome.html', '오르베사 렌터카 프로그램 새 기능 안내');
