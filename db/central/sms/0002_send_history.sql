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

-- the month's counts
-- A month's messages are those that went out: a reservation still waiting has been neither
-- received nor failed, and counting it would lower the month's rate until it is sent.
CREATE OR REPLACE FUNCTION sR_SendSum(p_orgcode varchar, p_month varchar)
    RETURNS TABLE (TCnt integer, YCnt integer, NCnt integer)
    LANGUAGE sql AS $$
    SELECT orv_sms_deliver_due();
    SELECT (count(*) FILTER (WHERE m.tran_status <> '1'))::integer,
           (count(*) FILTER (WHERE m.tran_rslt = '0'))::integer,
           (count(*) FILTER (WHERE m.tran_rslt <> '0'))::integer
    FROM SMSMsg m
    WHERE m.tran_id = p_orgcode
      AND m.tran_date >= to_date(p_month, 'YYYYMM')
      AND m.tran_date < to_date(p_month, 'YYYYMM') + interval '1 month'
$$;
