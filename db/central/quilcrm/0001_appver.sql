-- The maker's central customer database: the newest program version per service.
CREATE TABLE AppVer (
    ServiceType varchar(2)  NOT NULL PRIMARY KEY,
    AppVersion  varchar(20) NOT NULL,
    RegDt       timestamp   NOT NULL DEFAULT localtimestamp
);
