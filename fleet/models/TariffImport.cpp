/*
 * Turns the text cells of a tariff sheet into rows for the RentCharge table. Cell 1,1 holds the
 * model code, and from row 2 on a row holds a rental time and its fees. CutTariffSheet trims the
 * sheet to its used part, CheckTariffSheet makes a quick test of the head, and TariffModelCode and
 * ConvertTariffRows then parse it strictly.
 */
#include "fleet/models/TariffImport.h"

#include <cmath>

namespace {

// Row and column count from 1 as in the sheet; a cell outside it reads as empty.
QString cell(const QList<QStringList>& rows, int row, int col) {
    if (row < 1 || row > rows.size())
        return QString();
    const QStringList& r = rows[row - 1];
    return col >= 1 && col <= r.size() ? r[col - 1].trimmed() : QString();
}

bool isNumeric(const QString& text) {
    bool ok = false;
    QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    return ok;
}

// A fee: empty gives Null, separators dropped, a decimal rounded to whole won.
bool feeValue(const QString& text, QVariant* out) {
    const QString t = text.trimmed().remove(QLatin1Char(','));
    if (t.isEmpty()) {
        *out = QVariant();
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 9e15)
        return false;
    *out = qint64(std::llround(v));
    return true;
}

} // namespace

QList<QStringList> CutTariffSheet(const QList<QStringList>& rows) {
    QList<QStringList> out;
    for (const QStringList& r : rows) {
        // The first row with a blank first cell ends the table, even if filled rows follow.
        if (r.isEmpty() || r[0].trimmed().isEmpty())
            break;
        QStringList kept = r.mid(0, kTariffSheetCols);
        while (kept.size() < kTariffSheetCols)
            kept << QString();
        out << kept;
    }
    return out;
}

TariffSheetCheck CheckTariffSheet(const QList<QStringList>& rows) {
    if (rows.size() < 4)
        return TariffSheetCheck::NoData;
    if (!isNumeric(cell(rows, 1, 1)))
        return TariffSheetCheck::BadModelCode;
    // Only the first fee row is sampled here; ConvertTariffRows tests the others.
    const QString fee = cell(rows, 2, 2);
    if (fee.isEmpty())
        return TariffSheetCheck::NoFee;
    if (!isNumeric(fee))
        return TariffSheetCheck::BadFee;
    return TariffSheetCheck::Ok;
}

QString StripRentTimeUnits(const QString& text) {
    QString t = text.trimmed();
    // Longer units go first: removing "h" before "hour" would leave "our" behind. "24 hr" becomes
    // "24".
    for (const char16_t* unit : {u"hour", u"hr", u"h", u"시"})
        t.remove(QString::fromUtf16(unit));
    return t.trimmed();
}

// Stops at the first unreadable cell and reports its sheet position and its text with the unit
// still on. An empty time or fee is no error and stays Null.
TariffConversion ConvertTariffRows(const QList<QStringList>& rows) {
    TariffConversion out;
    for (int r = 2; r <= rows.size(); ++r) {
        RentChargeRow row;
        const QString time = StripRentTimeUnits(cell(rows, r, 1));
        if (!time.isEmpty()) {
            bool ok = false;
            const int hours = time.toInt(&ok);
            if (!ok) {
                out.badRow = r;
                out.badCol = 1;
                out.badText = cell(rows, r, 1);
                return out;
            }
            row.rentTime = hours;
        }
        // Sheet columns 2 to 5 in order. kTariffSheetCols may not exceed 5, or fees[c - 2] would
        // run past the array.
        QVariant* fees[] = {&row.rentAmt, &row.exempt10, &row.exempt30, &row.navvy};
        for (int c = 2; c <= kTariffSheetCols; ++c) {
            if (!feeValue(cell(rows, r, c), fees[c - 2])) {
                out.badRow = r;
                out.badCol = c;
                out.badText = cell(rows, r, c);
                return out;
            }
        }
        out.rows << row;
    }
    return out;
}

bool TariffModelCode(const QList<QStringList>& rows, int* out) {
    const QString t = cell(rows, 1, 1).remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // "1,024" and "12.0" pass, "12.5" fails. The upper bound is the largest int, so the cast below
    // cannot overflow.
    if (!ok || v != std::floor(v) || v < 1 || v > 2147483647.0)
        return false;
    *out = int(v);
    return true;
}
