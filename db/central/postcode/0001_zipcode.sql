-- The maker's postcode table, searched by the name of a neighbourhood, town or township.
CREATE EXTENSION IF NOT EXISTS pg_trgm;

CREATE TABLE ZIPCODE (
    SEQ      integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    ZIPCODE  varchar(7)  NOT NULL,
    SIDO     varchar(20) NOT NULL,
    GUGUN    varchar(30) NOT NULL,
    DONG     varchar(40) NOT NULL,
    ri       varchar(40) NOT NULL DEFAULT '',
    BUNJI    varchar(60) NOT NULL DEFAULT '',
    AREACODE varchar(4)  NOT NULL
);
-- Searches match anywhere in the name.
CREATE INDEX ZIPCODE_DONG_trgm ON ZIPCODE USING gin (DONG gin_trgm_ops);
