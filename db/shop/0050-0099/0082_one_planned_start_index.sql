-- one index on the planned start
-- Two migrations made the same index on the planned start under two names; every contract write
-- kept both. The first one stays.
DROP INDEX IF EXISTS RentOrder_Start;
