-- The hourly timetable: the bookings that touch the shown days, every state but the cancelled
-- ones, found by their period range. Bookings whose times form no range are few; their date texts
-- are compared through a small index of their own, so that they are counted and never drawn.
CREATE INDEX RentOrder_Timetable ON RentOrder USING gist (RentPeriod)
    WHERE OrderStatus NOT IN ('1', '5') AND NOT RentPeriodOpen;
CREATE INDEX RentOrder_TimetableOpen ON RentOrder (S_Dt)
    WHERE OrderStatus NOT IN ('1', '5') AND RentPeriodOpen;
