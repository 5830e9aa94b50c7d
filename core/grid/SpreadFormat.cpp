/*
 * Converts between cell values and the text a grid shows. The formatters build the digits without
 * a sign, group them and put the minus in front last; GridNumber goes the other way and decides
 * what counts as a number, and GridValueText covers values shown as plain text.
 */
#include "core/grid/SpreadFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

// Puts a comma between every three digits of a run of digits.
QString groupDigits(const QString& digits) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: of seven digits, before
        // the second (6 left) and the fifth (3 left).
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

} // namespace

QString FormatGridAmount(qint64 amount) {
    // Unsigned subtraction wraps round: -5 becomes 2^64 - 5, and 0 minus that is 5.
    const bool negative = amount < 0;
    // The magnitude of the smallest value does not fit a signed number.
    const quint64 magnitude = negative ? quint64(0) - quint64(amount) : quint64(amount);
    const QString digits = groupDigits(QString::number(magnitude));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString FormatGridNumber(double value, int decPlaces, bool showSep) {
    if (!std::isfinite(value))
        return QString();
    decPlaces = qBound(0, decPlaces, 9);
    const double scale = std::pow(10.0, decPlaces);
    // std::round takes halves away from zero: with no decimals 2.5 gives 3 and -2.5 gives -3.
    const double rounded = std::round(value * scale) / scale;
    QString text = QString::number(std::fabs(rounded), 'f', decPlaces);
    if (showSep) {
        // Grouping applies to the whole part alone; the decimals are put back untouched.
        const int dot = int(text.indexOf(QLatin1Char('.')));
        const QString whole = dot < 0 ? text : text.left(dot);
        text = groupDigits(whole) + (dot < 0 ? QString() : text.mid(dot));
    }
    // A value that rounds to zero shows no sign.
    const bool nonZero =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return rounded < 0 && nonZero ? QLatin1Char('-') + text : text;
}

bool GridNumber(const QVariant& value, double* out) {
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        *out = value.toDouble();
        return true;
    default:
        break;
    }
    // Booleans and dates are refused here. On a false return the output keeps its old value.
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return false;
    QString text = value.toString().trimmed();
    text.remove(QLatin1Char(','));
    if (text.isEmpty())
        return false;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (ok && std::isfinite(d))
        *out = d;
    return ok && std::isfinite(d);
}

QString GridValueText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // QVariant itself would give "true" or "false".
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}
