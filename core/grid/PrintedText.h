// How printed documents put two texts together, so that every document reads alike: an address
// and its detail, two telephone numbers, the firm name a layout prints.
#pragma once

#include <QString>

// Two texts with one blank between, blanks at their ends dropped; either alone stands alone.
QString JoinWords(const QString& first, const QString& second);
// "세종대로 110" and "3층" give "세종대로 110 3층"; either part alone stands alone, blanks at the ends
// of both are dropped.
QString JoinAddress(const QString& address, const QString& detail);
// "02-560-2058" and "010-6041-4401" give "02-560-2058 / 010-6041-4401"; either alone stands alone.
QString JoinPhones(const QString& first, const QString& second);
// The installation's firm name for the layouts that print one, the shop's name where none is set.
QString FirmNameOr(const QString& printFirmName, const QString& companyNm);
