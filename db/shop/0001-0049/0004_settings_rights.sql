-- The shop's settings row, and the catalogue of protected screens with each user's rights on them.

-- Company particulars and program options: one row at most, written by the settings dialog (the
-- caller-ID columns by the caller-ID server). Readers take the first row; nothing addresses it by a key.
-- Text widths are the dialog's input limits; option lists keep the chosen position as text, code
-- lists the chosen code as a number. RFTP_PASS, T_PWD and T_KEY hold the encrypted form of the
-- secret (or an older plain value), so they have no width of their own.
CREATE TABLE Setup (
    OwnRegNo     varchar(12),
    CompanyNm    varchar(40),
    RepreNm      varchar(30),
    CorpRegNo    varchar(14),
    JuminNo      varchar(14),
    Zipcode      varchar(7),
    Address1     varchar(80),
    Address2     varchar(80),
    Uptae        varchar(40),
    JongMok      varchar(40),
    TelNo        varchar(15),
    FaxNo        varchar(15),
    Homepage     varchar(80),
    Remark       varchar(80),
    UsePoint     bigint,

    BankNm1      varchar(40),
    Despoiter1   varchar(40),
    AccountNo1   varchar(30),
    BankNm2      varchar(40),
    Despoiter2   varchar(40),
    AccountNo2   varchar(30),

    ReportFile   varchar(300),

    StpType0     varchar(4),
    StpType1     varchar(4),
    StpType2     varchar(4),
    StpType3     varchar(4),
    StpType4     varchar(4),
    StpType5     varchar(4),
    StpType6     varchar(4),
    StpType7     integer,
    StpType8     varchar(4),
    StpType9     varchar(4),
    StpType11    integer,
    StpType12    integer,
    StpTypeCnt1  integer,
    StpTypeToDay varchar(4),
    StpTypeAmt1  bigint,
    StpTypeAmt2  bigint,
    StpTypeAmt3  bigint,
    StpTypeAmt4  bigint,
    AutoOrderNo  char(1),
    AutoOrderLen integer,
    LongPayType  varchar(4),

    BasicCd0     integer,
    BasicCd1     integer,
    BasicCd2     integer,
    UseTxt1      varchar(20),
    UseTxt2      varchar(20),

    EtcAddTxt0   varchar(80),
    EtcAddTxt1   varchar(80),
    EtcAddTxt2   varchar(80),
    EtcAddTxt3   varchar(80),
    EtcAddTxt4   varchar(80),
    EtcAddTxt5   varchar(80),
    EtcAddTxt6   varchar(80),
    EtcAddTxt7   varchar(80),
    EtcAddTxt8   varchar(80),
    EtcAddTxt9   varchar(80),
    EtcAddTxt10  varchar(80),
    EtcAddAmt0   bigint,
    EtcAddAmt1   bigint,
    EtcAddAmt2   bigint,
    EtcAddAmt3   bigint,
    EtcAddAmt4   bigint,
    EtcAddAmt5   bigint,
    EtcAddAmt6   bigint,
    EtcAddAmt7   bigint,
    EtcAddAmt8   bigint,
    EtcAddAmt9   bigint,
    EtcAddAmt10  bigint,

    RFTP_HOST    varchar(30),
    RFTP_USER    varchar(30),
    RFTP_PASS    text,
    RFTP_PORT    varchar(5),
    RFTP_PASSIVE char(1),

    SMS_Auto1    char(1),
    SMS_Auto2    char(1),
    SMS_Auto3    char(1),
    SMS_Auto4    char(1),
    SMS_Auto5    char(1),
    SMS_Auto6    char(1),
    SMS_Auto7    char(1),
    SMS_Auto8    char(1),
    SMS_Auto9    char(1),
    SMS_Msg1     varchar(160),
    SMS_Msg2     varchar(160),
    SMS_Msg3     varchar(160),
    SMS_Msg4     varchar(160),
    SMS_Msg5     varchar(160),
    SMS_Msg6     varchar(160),
    SMS_Msg7     varchar(160),
    SMS_Msg8     varchar(160),
    SMS_Msg9     varchar(160),

    T_Domain     varchar(100),
    T_ID         varchar(50),
    T_PWD        text,
    T_KEY        text,
    T_man        varchar(50),
    T_Tel        varchar(15),
    T_Email      varchar(80),

    CIDType      char(1),
    CIDLineCnt   smallint,
    CIDCom1      smallint,
    CIDCom2      smallint,
    CIDCom3      smallint,
    CIDCom4      smallint,
    MorrabIP     varchar(18),
    MorrabPort   integer,

    RegDt        timestamp,
    UpdateDt     timestamp
);
-- Every row has the same index key, so a second row is refused: two workstations saving the
-- first settings at the same moment make one row (the second insert waits and then conflicts).
CREATE UNIQUE INDEX Setup_single_row ON Setup ((true));

-- The protected screens, one row per module code that a screen checks. Seed data: the program
-- reads these rows and never writes them.
CREATE TABLE AdminModule (
    ModuleCd   varchar(5)  PRIMARY KEY,
    GroupNm    varchar(30) NOT NULL,
    SubGroupNm varchar(50) NOT NULL
);

INSERT INTO AdminModule (ModuleCd, GroupNm, SubGroupNm) VALUES
    ('A0000', '대여관리', '예약관리'),
    ('A0001', '대여관리', '대여관리'),
    ('A0002', '대여관리', '장기대여/입금관리'),
    ('A0003', '대여관리', '미수금관리'),
    ('B0000', '차량관리', '차종요금'),
    ('B0001', '차량관리', '차종관리'),
    ('B0002', '차량관리', '차량관리'),
    ('B0003', '차량관리', '차량보험'),
    ('B0004', '차량관리', '차량정비'),
    ('B0005', '차량관리', '차량구입/할부'),
    ('B0006', '차량관리', '교통위반'),
    ('B0007', '차량관리', '사고관리'),
    ('C0000', '영업소관리', '영업소관리'),
    ('D0000', '고객관리', '고객관리'),
    ('E0000', '일정관리', '차량월력'),
    ('E0001', '일정관리', '업무스케줄'),
    ('E0002', '일정관리', '공휴일관리'),
    ('F0000', '매출통계', '기간별 매출'),
    ('F0001', '매출통계', '영업소별 매출'),
    ('F0002', '매출통계', '차종분류별 매출'),
    ('F0003', '매출통계', '모델별 매출'),
    ('F0004', '매출통계', '차량별 매출'),
    ('F0005', '매출통계', '고객별 매출'),
    ('F0006', '매출통계', '고객등급별 매출'),
    ('G0000', '사용자관리', '직원관리'),
    ('H0000', '환경설정', '환경설정'),
    ('K0000', '거래처/회계', '거래처관리'),
    ('K0001', '거래처/회계', '입출금관리'),
    ('K0003', '거래처/회계', '명세서/세금계산서');

-- Each user's rights per module: '1' granted, '0' refused. Rows are made when a user is created,
-- one per module; a module added later has no row for existing users (and is refused to them).
CREATE TABLE AdminView (
    AdminCd      integer    NOT NULL,
    ModuleCd     varchar(5) NOT NULL,
    IsRead       char(1)    NOT NULL DEFAULT '0',
    IsReadSum    char(1)    NOT NULL DEFAULT '0',
    IsInsert     char(1)    NOT NULL DEFAULT '0',
    IsUpdate     char(1)    NOT NULL DEFAULT '0',
    IsDelete     char(1)    NOT NULL DEFAULT '0',
    IsPrint      char(1)    NOT NULL DEFAULT '0',
    IsEtcService char(1)    NOT NULL DEFAULT '0',
    PRIMARY KEY (AdminCd, ModuleCd)
);
