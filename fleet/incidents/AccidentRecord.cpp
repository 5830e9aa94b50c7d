/*
 * Turns the accident editor's controls into the values a save binds, and stored values back into
 * display text. The column table drives it: AccidentValues walks the table, picks a rule by each
 * column's kind and appends one value per column, so the position in the list is what ties a value
 * to its column. The store builds its SQL from the same table, and the two must stay in step. The
 * fault ratio check stands apart from that walk, so a caller that wants the limit of 100 has to
 * call it itself.
 */
#include "fleet/incidents/AccidentRecord.h"

#include "core/text/CodeText.h"
#include "core/text/Decimal.h"
#include "core/db/TypedNull.h"

#include <QDate>
#include <QStandardPaths>

namespace {

using K = AccKind;

// Holds up to n = 18; a higher power does not fit in qint64. Zero or a negative n gives 1.
qint64 pow10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// A number typed into a box: the office's separators allowed, a lone sign or dot is none.
std::optional<Decimal> numberOf(const QString& text) {
    return Decimal::fromText(text.trimmed());
}

// Each Null carries the type its column is otherwise bound with. A ratio travels as text and is
// cast to numeric by the statement, so its Null is a text one too.
QVariant nullOf(AccKind kind) {
    switch (kind) {
    case K::Rate:
        return NullText();
    case K::Amount:
        return QVariant(QMetaType(QMetaType::LongLong));
    case K::Key:
    case K::PaidType:
        return NullInt();
    default:
        return NullText();
    }
}

} // namespace

// Built once, on the first call. The row order is the order of the values and of the SQL places,
// so rows may move but only here. A control number indexes the arrays of AccidentScreen directly:
// a box must stay within 0 to 31, a Key within 0 to 3 and a Caption within 0 to 6.
const QList<AccidentColumn>& AccidentColumns() {
    // clang-format off
    static const QList<AccidentColumn> columns = {
        {"AccStatus",       K::Status,   -1, 0},
        {"AccDt",           K::Day,      -1, 0},
        {"AccTime",         K::Time,     -1, 0},
        {"AccArea",         K::Text,      0, 200},
        {"OrderID",         K::Key,       1, 0},
        {"CustCd",          K::Key,       2, 0},
        {"AgentCd",         K::Key,       3, 0},
        {"CarNo",           K::Caption,   1, 0},
        {"CarNm",           K::Caption,   2, 0},
        {"CustNm",          K::Caption,   3, 0},
        {"AgentNm",         K::Caption,   4, 0},
        {"TelNo",           K::Caption,   5, 0},
        {"HTelNo",          K::Caption,   6, 0},
        {"Damage1",         K::Text,      1, 50},
        {"Damage2",         K::Text,      2, 50},
        {"SgRate1",         K::Rate,      3, 3},
        {"ExemptAmt1",      K::Amount,    4, 10},
        {"InSuCorp",        K::Text,      5, 50},
        {"InSuNo",          K::Text,      6, 50},
        {"InSuStaff",       K::Text,      7, 50},
        {"InSuStaffTelNo",  K::Text,      8, 15},
        {"InSuStaffFaxNo",  K::Text,      9, 15},
        {"InSuCarCorp",     K::Text,     10, 50},
        {"OtherCarNo",      K::Text,     11, 20},
        {"OtherCarNm",      K::Text,     12, 50},
        {"OtherCustNm",     K::Text,     13, 50},
        {"OtherAgentNm",    K::Text,     14, 50},
        {"OtherTelNo",      K::Text,     15, 15},
        {"OtherHTelNo",     K::Text,     16, 15},
        {"OtherDamage1",    K::Text,     17, 50},
        {"OtherDamage2",    K::Text,     18, 50},
        {"SgRate2",         K::Rate,     19, 3},
        {"ExemptAmt2",      K::Amount,   20, 10},
        {"OInSuCorp",       K::Text,     21, 50},
        {"OInSuNo",         K::Text,     22, 50},
        {"OInSuStaff",      K::Text,     23, 50},
        {"OInSuStaffTelNo", K::Text,     24, 15},
        {"OInSuStaffFaxNo", K::Text,     25, 15},
        {"OInSuCarCorp",    K::Text,     26, 50},
        {"Remark",          K::Text,     27, 500},
        {"AcReqAmt",        K::Amount,   28, 10},
        {"AcPaidType",      K::PaidType, 29, 0},
        {"AcPaidDt",        K::Text,     30, 0},
        {"AcPaidAmt",       K::Amount,   31, 10},
        {"AcImgPath",       K::Path,     -1, 0},
    };
    // clang-format on
    return columns;
}

// The match is exact, case included. The result may be -1, so test it before using it as an index
// into the values.
int AccidentColumnIndex(const char* column) {
    const QList<AccidentColumn>& cols = AccidentColumns();
    for (int i = 0; i < cols.size(); ++i) {
        if (qstrcmp(cols[i].column, column) == 0)
            return i;
    }
    return -1;
}

QVariant AccTextValue(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

namespace {

// A number box's value as `form` stores it; Null when the box is empty, false when its text is no
// number.
template <typename Form> bool numberValue(const QString& text, K kind, QVariant* out, Form form) {
    *out = nullOf(kind);
    // The Null is already in `out` at this point, so an empty box succeeds with it and a refused
    // text leaves it there beside the false.
    if (text.trimmed().isEmpty())
        return true;
    const std::optional<Decimal> d = numberOf(text);
    if (!d)
        return false;
    *out = form(*d);
    return true;
}

} // namespace

// The ratio is handed on as decimal text, never as a double, so 12.5 reaches the numeric column
// digit for digit.
bool AccRateValue(const QString& text, QVariant* out) {
    return numberValue(text, K::Rate, out, [](const Decimal& d) { return QVariant(d.toPlainText()); });
}

bool AccAmountValue(const QString& text, QVariant* out) {
    // Amounts are whole won.
    return numberValue(text, K::Amount, out, [](const Decimal& d) { return QVariant(qint64(d.rounded())); });
}

// Only a whole number in int range passes. "0" is stored as the key 0, not as Null; only a blank
// Tag gives Null.
bool AccKeyValue(const QString& tag, QVariant* out) {
    *out = nullOf(K::Key);
    const QString t = tag.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const int key = t.toInt(&ok);
    if (!ok)
        return false;
    *out = key;
    return true;
}

// The text is looked at first, so a Tag left behind an emptied box is ignored and Null is stored.
// With a text present, a Tag that is no number gives 0.
QVariant AccPaidTypeValue(const QString& text, const QString& tag) {
    if (text.trimmed().isEmpty())
        return nullOf(K::PaidType);
    bool ok = false;
    const int code = tag.trimmed().toInt(&ok);
    return ok ? code : 0;
}

// Stops at the first value that is refused, in table order, so only one bad box is reported at a
// time.
bool AccidentValues(const AccidentScreen& s, QVariantList* values, int* badBox) {
    values->clear();
    *badBox = -1;
    for (const AccidentColumn& c : AccidentColumns()) {
        QVariant v;
        bool ok = true;
        switch (c.kind) {
        case K::Status:
            // A status outside 0 to 2 is stored as "2", so the column receives only the three
            // known codes.
            v = QString::number(s.status >= 0 && s.status <= 2 ? s.status : 2);
            break;
        case K::Day:
            // An empty day stays an empty string here, unlike the text boxes, which turn into
            // Null.
            v = s.dayTag.trimmed();
            break;
        case K::Time:
            v = AccidentTimeText(s.hour, s.minute);
            break;
        case K::Text:
            v = AccTextValue(s.box[c.control]);
            break;
        case K::Rate:
            ok = AccRateValue(s.box[c.control], &v);
            break;
        case K::Amount:
            ok = AccAmountValue(s.box[c.control], &v);
            break;
        case K::Key:
            ok = AccKeyValue(s.rentTag[c.control], &v);
            break;
        case K::Caption:
            v = AccTextValue(s.rentCaption[c.control]);
            break;
        case K::PaidType:
            v = AccPaidTypeValue(s.box[c.control], s.paidTypeTag);
            break;
        case K::Path:
            // The path is not trimmed: it is stored exactly as held.
            v = s.imgPath.isEmpty() ? NullText() : QVariant(s.imgPath);
            break;
        }
        // A Key's control is a panel number and would be mistaken for a box, hence -1. Success
        // leaves -1 as well, so the return value has to be read first. Clearing the list keeps a
        // caller from saving half a row.
        if (!ok) {
            *badBox = c.kind == K::Key ? -1 : c.control;
            values->clear();
            return false;
        }
        values->append(v);
    }
    return true;
}

// Values out of range are pulled to the nearest limit: 25 and 70 give "23시:59분". Both parts are
// padded to two digits, which ParseAccidentTime and the list's sorting by text rely on.
QString AccidentTimeText(int hour, int minute) {
    return QStringLiteral("%1시:%2분").arg(qBound(0, hour, 23), 2, 10, QLatin1Char('0')).arg(qBound(0, minute, 59), 2, 10, QLatin1Char('0'));
}

bool ParseAccidentTime(const QString& text, int* hour, int* minute) {
    *hour = 0;
    *minute = 0;
    const QString t = text.trimmed();
    if (t.size() < 4 || !t.endsWith(QStringLiteral("분")))
        return false;
    bool okH = false, okM = false;
    // For "09시:05분", seven characters long, the hour is characters 0 and 1 and the minute starts
    // at 7 - 3 = 4. What stands between is not checked, so "09시 05분" reads the same. A one-digit
    // hour fails, because "9시" is no number.
    const int h = t.left(2).toInt(&okH);
    const int m = t.mid(t.size() - 3, 2).toInt(&okM);
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59)
        return false;
    *hour = h;
    *minute = m;
    return true;
}

// Box 3 is judged before box 19, so when both are bad the first is the one reported.
FaultRatio CheckFaultRatios(const QString& rate1, const QString& rate2) {
    const QString t1 = rate1.trimmed(), t2 = rate2.trimmed();
    const std::optional<Decimal> a = t1.isEmpty() ? Decimal(0) : numberOf(t1);
    if (!a)
        return FaultRatio::NotNumber1;
    const std::optional<Decimal> b = t2.isEmpty() ? Decimal(0) : numberOf(t2);
    if (!b)
        return FaultRatio::NotNumber2;
    // Box 3 whole first, then the sum, each half to even.
    const qint64 first = a->rounded();
    // The sum is taken in units of the second ratio's scale, without floating point. With 60.5 and
    // 40.5 the first becomes 60, the units are 60 * 10 + 405 = 1005 at scale 1, and 100.5 rounds
    // to 100, which is still Ok.
    const Decimal sum = Decimal::fromUnits(first * pow10(b->scale()) + b->units(), b->scale());
    return sum.rounded() <= 100 ? FaultRatio::Ok : FaultRatio::Over;
}

QString AccidentAmountText(const QVariant& stored) {
    if (stored.isNull() || stored.toString().trimmed().isEmpty())
        return {};
    // A text that is no number shows as an empty box, and so does an amount that rounds to zero,
    // such as 0.4.
    const std::optional<Decimal> d = Decimal::fromText(stored.toString().trimmed());
    if (!d || d->rounded() == 0)
        return {};
    return GroupThousands(d->rounded());
}

QString AccidentRateText(const QVariant& stored) {
    if (stored.isNull())
        return {};
    QString t = stored.toString().trimmed();
    // numeric keeps its scale ("60.00"): the ratio shows as it was typed.
    if (t.contains(QLatin1Char('.'))) {
        // Zeros are cut only after a decimal point, so "100" keeps its own. "60.00" becomes "60."
        // and then loses the point; "12.50" ends as "12.5".
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

QString AccidentDayText(const QString& dayTag) {
    const QDate day = DateFromText(dayTag.trimmed());
    if (!day.isValid())
        return dayTag.trimmed();
    return day.toString(QStringLiteral("yyyy년 MM월 dd일 ")) + GetWeekDayNm(day);
}

// Only composes the path; the folder is not created here.
QString AccidentPhotoFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Orvessa/CarAcc");
}
