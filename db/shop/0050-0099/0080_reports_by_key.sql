-- the contracts of a year in their list's order
-- The drill-down list of a year's figure lists the contracts whose basis day lies in the year in
-- the order of their planned start: an index per basis on the basis year then that order, so that
-- the list's windows walk the year's contracts by key instead of reading and sorting all of them.
CREATE INDEX RentOrder_RegYear_Start ON RentOrder (date_trunc('year', RegDt), S_Dt, S_Time, S_Min, OrderID);
CREATE INDEX RentOrder_InYear_Start ON RentOrder ((left(InDt, 4)), S_Dt, S_Time, S_Min, OrderID);
CREATE INDEX RentOrder_OutYear_Start ON RentOrder ((left(OutDt, 4)), S_Dt, S_Time, S_Min, OrderID);
-- The planner needs the years' spread at once to walk these indexes for a year's first window.
ANALYZE RentOrder;
