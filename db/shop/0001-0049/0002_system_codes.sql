-- Display names of the fixed system codes. The program only reads these rows.

-- '10' rent type of a contract (RentOrder SgCheck, estimate OrderType).
INSERT INTO dbo.SysCode (CodeGroup, Code, CodeNm) VALUES
    ('10', '0', '일반'),
    ('10', '1', '보험대차'),
    ('10', '2', '중기'),
    ('10', '3', '장기'),
    ('10', '4', '임시');

-- '11' transmission of a car (Car ChangeType).
INSERT INTO dbo.SysCode (CodeGroup, Code, CodeNm) VALUES
    ('11', '0', '자동'),
    ('11', '1', '수동'),
    ('11', '2', '무단'),
    ('11', '3', '듀얼');

-- '12' fuel of a car (Car FuelType).
INSERT INTO dbo.SysCode (CodeGroup, Code, CodeNm) VALUES
    ('12', '0', '휘발유'),
    ('12', '1', '경유'),
    ('12', '2', 'LPG'),
    ('12', '3', 'NGV'),
    ('12', '4', '태양열'),
    ('12', '5', '전기'),
    ('12', '6', '하이브리드'),
    ('12', '7', '수소'),
    ('12', '8', '등유');

-- '13' contract state (RentOrder OrderStatus).
INSERT INTO dbo.SysCode (CodeGroup, Code, CodeNm) VALUES
    ('13', '0', '예약접수'),
    ('13', '1', '예약취소'),
    ('13', '2', '출차중'),
    ('13', '3', '반납처리'),
    ('13', '4', '대여완료'),
    ('13', '5', '대여취소'),
    ('13', '9', '임시예약');

-- '14' inspection kind (CarRepair1 RpType).
INSERT INTO dbo.SysCode (CodeGroup, Code, CodeNm) VALUES
    ('14', '0', '연장검사'),
    ('14', '1', '정기검사'),
    ('14', '2', '정밀검사'),
    ('14', '3', '정기점검'),
    ('14', '4', '기타점검'),
    ('14', '5', '종합검사'),
    ('14', '6', '차량만료');

-- '15' inspection cycle (CarRepair1 RpCycle); 6-9 are the month cycles, 10-13 six to nine years.
INSERT INTO dbo.SysCode (CodeGroup, Code, CodeNm) VALUES
    ('15', '0', '6개월 주기'),
    ('15', '1', '1년 주기'),
    ('15', '2', '2년 주기'),
    ('15', '3', '3년 주기'),
    ('15', '4', '4년 주기'),
    ('15', '5', '5년 주기'),
    ('15', '6', '1개월 주기'),
    ('15', '7', '3개월 주기'),
    ('15', '8', '5개월 주기'),
    ('15', '9', '9개월 주기'),
    ('15', '10', '6년 주기'),
    ('15', '11', '7년 주기'),
    ('15', '12', '8년 주기'),
    ('15', '13', '9년 주기');

-- '16' payment item of a received payment (OrderPayment PayType); 13 is the insurer's claim loss.
INSERT INTO dbo.SysCode (CodeGroup, Code, CodeNm) VALUES
    ('16', '0', '계약금'),
    ('16', '1', '대여요금'),
    ('16', '2', '유류비용'),
    ('16', '3', '범칙금'),
    ('16', '4', '편도요금'),
    ('16', '5', '네비게이션'),
    ('16', '6', '일반자차'),
    ('16', '7', '슈퍼자차'),
    ('16', '8', '배/회차요금'),
    ('16', '9', '환불요금'),
    ('16', '10', '초과요금'),
    ('16', '11', '사고면책금'),
    ('16', '12', '사고보상금'),
    ('16', '13', '청구손실비'),
    ('16', '14', '수리비용'),
    ('16', '15', '보증금'),
    ('16', '16', '기타비용');

-- '22' car state (Car CarStatus).
INSERT INTO dbo.SysCode (CodeGroup, Code, CodeNm) VALUES
    ('22', '0', '미운행'),
    ('22', '1', '정상'),
    ('22', '2', '수리중'),
    ('22', '3', '검사중'),
    ('22', '4', '폐차'),
    ('22', '5', '매각');

-- '23' repair kind (CarRepair3 RpType).
INSERT INTO dbo.SysCode (CodeGroup, Code, CodeNm) VALUES
    ('23', '0', '일반정비'),
    ('23', '1', '사고수리'),
    ('23', '2', '보험수리');

-- '77' e-invoice state (TaxMst E_Tax_Status), the first letter of the state the service reports.
INSERT INTO dbo.TaxCode (CodeGroup, Code, CodeNm) VALUES
    ('77', 'W', '전송대기'),
    ('77', 'P', '전송중'),
    ('77', 'S', '전송완료'),
    ('77', 'F', '전송실패'),
    ('77', 'A', '승인'),
    ('77', 'R', '반려'),
    ('77', 'C', '발행취소');
