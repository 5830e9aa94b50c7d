-- The partner card's rentals tab: a contract names the partner as its insurer, garage or assisting
-- partner when the stored name equals the partner's, case and trailing blanks aside. Each of the
-- three is read on an index of exactly that expression.
CREATE INDEX RentOrder_InSuCorp_Named ON RentOrder (lower(rtrim(InSuCorp)));
CREATE INDEX RentOrder_InSuCarCorp_Named ON RentOrder (lower(rtrim(InSuCarCorp)));
CREATE INDEX RentOrder_GaCarNo_Named ON RentOrder (lower(rtrim(GaCarNo)));
-- Its order: the first window of a partner named on many contracts walks the planned starts.
CREATE INDEX RentOrder_PlannedStart ON RentOrder (S_Dt, S_Time, S_Min, OrderID);
