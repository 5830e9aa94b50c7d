-- an edit keeps the post's writer
-- Who edited a board post last, apart from its writer: an edit keeps the writer, the writer's branch
-- and so the branch's lists. NULL until the first edit, and for an edit by the built-in login.
ALTER TABLE Board_Board1 ADD COLUMN EditAdminCd integer;
ALTER TABLE Board_Notice ADD COLUMN EditAdminCd integer;

-- a partner in use is not deleted
-- A row that names a trading partner holds the partner's Company row (FOR KEY SHARE) while its
-- transaction runs, so that the partner's delete, which locks that row first and then counts what
-- names it, waits for the row and counts it. The columns are the trigger's arguments. A code that
-- names no partner is stored as before: old shops hold such codes, and a contract keeps the
-- partner's name as text beside it.
CREATE OR REPLACE FUNCTION dbo.orv_hold_partners() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    col text;
    code integer;
BEGIN
    FOREACH col IN ARRAY TG_ARGV LOOP
        code := (to_jsonb(NEW) ->> lower(col))::integer;
        IF code IS NOT NULL AND (TG_OP = 'INSERT' OR code IS DISTINCT FROM (to_jsonb(OLD) ->> lower(col))::integer) THEN
            PERFORM 1 FROM Company WHERE CorpCd = code FOR KEY SHARE;
        END IF;
    END LOOP;
    RETURN NEW;
END $$;

CREATE TRIGGER RentOrder_HoldPartners BEFORE INSERT OR UPDATE OF InSuCorpCd, InSuCarCorpCd, InSuJoCd ON RentOrder
    FOR EACH ROW EXECUTE FUNCTION dbo.orv_hold_partners('InSuCorpCd', 'InSuCarCorpCd', 'InSuJoCd');
CREATE TRIGGER Insu_AMT_HoldPartners BEFORE INSERT OR UPDATE OF InCorp ON Insu_AMT
    FOR EACH ROW EXECUTE FUNCTION dbo.orv_hold_partners('InCorp');
CREATE TRIGGER CarRepair3_HoldPartners BEFORE INSERT OR UPDATE OF CorpCd ON CarRepair3
    FOR EACH ROW EXECUTE FUNCTION dbo.orv_hold_partners('CorpCd');
CREATE TRIGGER TaxMst_HoldPartners BEFORE INSERT OR UPDATE OF CorpCd ON TaxMst
    FOR EACH ROW EXECUTE FUNCTION dbo.orv_hold_partners('CorpCd');

-- The delete's counts: the partner's contracts by role.
CREATE INDEX IF NOT EXISTS RentOrder_InSuCorpCd ON RentOrder (InSuCorpCd) WHERE InSuCorpCd IS NOT NULL;
CREATE INDEX IF NOT EXISTS RentOrder_InSuCarCorpCd ON RentOrder (InSuCarCorpCd) WHERE InSuCarCorpCd IS NOT NULL;
CREATE INDEX IF NOT EXISTS RentOrder_InSuJoCd ON RentOrder (InSuJoCd) WHERE InSuJoCd IS NOT NULL;
CREATE INDEX IF NOT EXISTS TaxMst_CorpCd ON TaxMst (CorpCd) WHERE CorpCd IS NOT NULL;
