// Beside a copy of the shop template: `rows` registered non-customer numbers for the list of them,
// registered one every 25 minutes back from now (100,000 span almost five years), with codes drawn
// from the register's own sequence, a mobile number for two in three and a remark for one in four;
// then analysed.
#pragma once

#include <QString>

bool GenerateNotCustomRows(const QString& db, int rows);
