-- The office's own code lists: twelve groups in one table. BasicCd is one sequence over every
-- group, so a code is unique across groups and the tables that store a code look its name up by
-- BasicCd alone.
--
-- BasicType: the group ('01' partner kinds ... '55' fine handling). Value1: the name shown.
-- Value2: a remark, or in group '20' the exchange cycle as typed ('5,000'); Null when blank.
-- IsUse: '1' in use, '0' not in use (still readable wherever it is stored).
CREATE TABLE BasicCode (
    BasicCd   integer GENERATED ALWAYS AS IDENTITY (START WITH 1000) PRIMARY KEY,
    BasicType varchar(2)  NOT NULL CHECK (BasicType ~ '^[0-9]{2}$'),
    Value1    varchar(40) NOT NULL,
    Value2    varchar(60),
    IsUse     char(1)     NOT NULL DEFAULT '1' CHECK (IsUse IN ('0', '1'))
);
CREATE INDEX BasicCode_Type_Value1 ON BasicCode (BasicType, Value1);
CREATE INDEX BasicCode_Type_lower_Value1 ON BasicCode (BasicType, lower(Value1));

-- The delivered code: payment with customer points, recognised by its number. Drawn codes start
-- above it, so the sequence never reaches it.
INSERT INTO BasicCode (BasicCd, BasicType, Value1, Value2, IsUse) OVERRIDING SYSTEM VALUE
VALUES (333, '03', '포인트결제', '고객 포인트 사용', '1');

-- Changes one code's name, second value and use; the group stays. A code that is no longer there
-- (deleted at another workstation) is refused rather than reported as changed.
CREATE OR REPLACE FUNCTION sU_BasicCode(p_basiccd integer, p_value1 text, p_value2 text, p_isuse text)
    RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE BasicCode SET Value1 = p_value1, Value2 = p_value2, IsUse = p_isuse
    WHERE BasicCd = p_basiccd;
    IF NOT FOUND THEN
        RAISE EXCEPTION '기초코드 수정 : 수정할 항목이 없습니다. 다른 곳에서 삭제되었는지 확인하여 주십시오.';
    END IF;
END $$;

-- Deletes one code. The delivered code 333 is never deleted; a code that is no longer there is refused.
CREATE OR REPLACE FUNCTION sD_BasicCode(p_basiccd integer)
    RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF p_basiccd = 333 THEN
        RAISE EXCEPTION '삭제불가!!! : 시스템 코드입니다. 삭제하실수가 없습니다.관리자에게 문의하시길 바랍니다.!!!';
    END IF;
    DELETE FROM BasicCode WHERE BasicCd = p_basiccd;
    IF NOT FOUND THEN
        RAISE EXCEPTION '기초코드 삭제 : 삭제할 항목이 없습니다. 다른 곳에서 이미 삭제되었습니다.';
    END IF;
END $$;
