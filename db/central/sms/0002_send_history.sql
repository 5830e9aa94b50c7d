-- the last purchase's day
-- A purchase recorded after a later one (a bank transfer booked late) never moves the account's
-- last charge day back.
CREATE OR REPLACE FUNCTION orv_sms_purchase_adds() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE SMSAccount SET UseCnt = UseCnt + NEW.ChargeCnt WHERE OrgCode = NEW.OrgCode;
    UPDATE SMSSetup SET CurChargeDt = GREATEST(CurChargeDt, NEW.ChargeDt::date) WHERE OrgCode = NEW.OrgCode;
    RETURN NEW;
END
$$;
