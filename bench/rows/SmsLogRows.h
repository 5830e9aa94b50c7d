// Beside the shop template: one year of Nerrow's send log for the send list's benchmark: `rows`
// messages in the log of `year` (made by the log's own function), spread over the year's minutes,
// most accepted, one in twenty failed with a reason and one in a hundred still waiting, a name, a
// number and a text each; then analysed.
#pragma once

#include <QString>

bool GenerateSmsLogRows(const QString& db, int year, int rows);
