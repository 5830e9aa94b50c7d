// The tariff sheet's rules, apart from the reading and the database: where the rows end, the
// checks of the first cells, and the conversion of every cell before anything is stored.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Columns kept of a tariff sheet: rent time, standard fee, "면책 10", "면책 30", navigation.
constexpr int kTariffSheetCols = 5;

// The sheet as the grid keeps it: 5 columns, cut before the first row whose column 1 is blank.
QList<QStringList> CutTariffSheet(const QList<QStringList>& rows);

enum class TariffSheetCheck { Ok, NoData, BadModelCode, NoFee, BadFee };
// The checks of a read sheet, in order: at least 4 rows, a numeric model code in A1, a numeric
// standard fee in row 2.
TariffSheetCheck CheckTariffSheet(const QList<QStringList>& rows);

struct RentChargeRow {
    QVariant rentTime, rentAmt, exempt10, exempt30, navvy; // Null for an empty cell
};

// The rent time without its unit words ("hour", "hr", "h", "시"), longest first.
QString StripRentTimeUnits(const QString& text);

struct TariffConversion {
    QList<RentChargeRow> rows;
    int badRow = 0, badCol = 0; // sheet row and column (from 1) of the first cell that is no number
    QString badText;
    bool ok() const { return badRow == 0; }
};
// Every tariff row (sheet rows 2 on) converted; stops at the first cell that is no number.
TariffConversion ConvertTariffRows(const QList<QStringList>& rows);

// The model code of cell A1 as a whole number; false when it is none.
bool TariffModelCode(const QList<QStringList>& rows, int* out);
