-- One row per log-in and log-out of the main program; written only, never read by the program.
CREATE TABLE LoginHistory (
    LoginHistoryID bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    AdminCd   integer      NOT NULL,
    LType     varchar(3)   NOT NULL,
    IPAddress varchar(40),
    AppVer    varchar(30),
    Remark    varchar(300),
    RegDt     timestamp    NOT NULL
);
CREATE INDEX LoginHistory_AdminCd ON LoginHistory (AdminCd, RegDt);
