-- The shop's public holidays: one row per date ("YYYY-MM-DD"), named. The date is the key, so that
-- a save from two workstations at once leaves one row (the save inserts or renames in one
-- statement on this key).
CREATE TABLE Holiday (
    HolidayDt varchar(10) PRIMARY KEY,
    HolidayNm varchar(40) NOT NULL CHECK (btrim(HolidayNm) <> '')
);

-- The car events calendar reads a month or a day of each event date as a range on these indexes.
CREATE INDEX Customer_LicenLimitDt ON Customer (LicenLimitDt);
CREATE INDEX Car_InSuEDt ON Car (InSuEDt);
-- Rental starts and returns of the states the calendar shows (reserved, out, returned, temporary).
CREATE INDEX RentOrder_CalendarStarts ON RentOrder (S_Dt) WHERE OrderStatus IN ('0', '2', '3', '9');
CREATE INDEX RentOrder_CalendarReturns ON RentOrder (E_Dt) WHERE OrderStatus IN ('0', '2', '3', '9');
-- The open consumables, checked against their car's odometer.
CREATE INDEX CarRepair2_Open ON CarRepair2 (CarID) WHERE RpStatus = '0';
