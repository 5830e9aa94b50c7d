-- Insurance-replacement claims of the numbered layout: a six-character claim number per contract,
-- the month ("MM") and a running number of that month ("NNNN"), kept in RentOrder.UseTxt1.

-- One counter row per year and month. LastNo is the month's last running number. The row is
-- updated inside the transaction of the claim's stamp, so a second workstation waits for the
-- commit and draws the next number; a number once given is never drawn again, whatever happens
-- to the contract's claim date later.
CREATE TABLE ClaimNoCounter (
    ClaimMonth date    PRIMARY KEY, -- the first day of the month
    LastNo     integer NOT NULL
);

-- The next claim number of the month of p_day. A month's row starts after the numbers already given
-- in it before the counter existed: the highest running number of that month's claims.
CREATE OR REPLACE FUNCTION dbo.orv_next_claim_no(p_day date)
    RETURNS varchar LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    month date := date_trunc('month', p_day)::date;
    mm    text := to_char(p_day, 'MM');
    n     integer;
BEGIN
    INSERT INTO ClaimNoCounter (ClaimMonth, LastNo)
    SELECT month, coalesce(max(right(UseTxt1, 4)::integer), 0)
      FROM RentOrder
     WHERE SgCheck = '1'
       AND left(SgAdminNm, 10) >= to_char(month, 'YYYY-MM-DD')
       AND left(SgAdminNm, 10) < to_char(month + interval '1 month', 'YYYY-MM-DD')
       AND UseTxt1 ~ ('^' || mm || '[0-9]{4}$')
    ON CONFLICT (ClaimMonth) DO NOTHING;
    -- The update locks the row until the caller's commit; a waiting drawer reads the new number.
    UPDATE ClaimNoCounter SET LastNo = LastNo + 1 WHERE ClaimMonth = month RETURNING LastNo INTO n;
    -- Four digits: the ten-thousandth claim of a month starts again at 0000.
    RETURN mm || to_char(n % 10000, 'FM0000');
END $$;
