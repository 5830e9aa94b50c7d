-- The demo shop's account on the central SMS service, keyed by the digits of its registration
-- number (214-86-12341): its sender name and call-back number, and one purchase of 500 messages,
-- which the service adds to the account.
INSERT INTO SMSSetup (OrgCode, CustNm, TelNo, FaxNo, RegDt)
VALUES ('2148612341', '오르베사렌트카', '02-555-1234', '02-555-1235', current_date - 90);
INSERT INTO SMSAccount (OrgCode, RepreNm, SUnit) VALUES ('2148612341', '김대표', 20);
INSERT INTO SMSPurchase (OrgCode, ChargeDt, UnitPrice, ChargeCnt, ChargeAmt, PayType, DepositNm, PayDt, TaxStatus)
VALUES ('2148612341', localtimestamp - interval '30 days', 20, 500, 11000, '무통장입금', '오르베사렌트카',
        current_date - 30, '발행완료');
