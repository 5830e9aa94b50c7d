/*
 * Formats numbers and telephone numbers as text and shows a pending error in a box. The telephone
 * part strips separators, checks that only digits are left and picks a grouping by their count,
 * which `grouped` then cuts from the right.
 */
#include "callerid/CidText.h"

#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"

#include <QLocale>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Accepts only 0 to 9, not digits of other scripts. An empty text passes, and FormatTelStr then
// answers it as too short.
bool allDigits(const QString& text) {
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The digits laid into groups from the right; what is left over joins the first group.
QString grouped(const QString& digits, std::initializer_list<int> groups) {
    QStringList parts;
    int end = int(digits.size());
    const std::vector<int> sizes(groups);
    for (int i = int(sizes.size()) - 1; i >= 0; --i) {
        // The first group always starts at 0 and so takes the surplus: thirteen digits
        // "1234567890123" in groups of 4, 4, 4 become "12345-6789-0123".
        const int from = i == 0 ? 0 : qMax(0, end - sizes[size_t(i)]);
        parts.prepend(digits.mid(from, end - from));
        end = from;
    }
    return parts.join(QLatin1Char('-'));
}

} // namespace

void ShowErrBox(const DbError& pending) {
    if (!pending.isSet())
        return;
    QString text = QStringLiteral("오류번호 : ") + QString::number(pending.number) + kCrLf +
                   QStringLiteral("오류내용 : ") + pending.description;
    if (!gInstall.supportTel.trimmed().isEmpty())
        text += kCrLf + kCrLf + QStringLiteral("계속 문제가 생기면 고객지원센터(") + gInstall.supportTel.trimmed() +
                QStringLiteral(")로 연락하여 주십시오.");
    MsgBox(text, MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Prandel5"));
}

// An empty optional means no number, while an empty string is a valid result for a small fraction.
std::optional<QString> FormatNumStr(const QString& value, const QString& flag) {
    const QString t = value.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    bool ok = false;
    const double n = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    if (n == 0)
        return QStringLiteral("0");
    if (flag == QLatin1String("1"))
        return QString::number(n, 'g', 15);
    QLocale c(QLocale::C);
    // Qt's C locale leaves out group separators unless its options are reset; with this, 1234567
    // becomes "1,234,567".
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString whole = c.toString(qint64(qRound64(n)));
    // A value such as 0.4 isn't 0 but rounds to it, and gives the empty text.
    return whole == QLatin1String("0") ? QString() : whole;
}

QString FormatTelStr(const QString& number) {
    QString digits = QString(number).remove(QLatin1Char('-')).trimmed();
    digits.remove(QLatin1Char(')'));
    digits.remove(QLatin1Char(' '));
    if (!allDigits(digits))
        return number.trimmed();
    const int n = int(digits.size());
    if (n <= 6)
        return QString();
    switch (n) {
    case 7:
        return grouped(digits, {3, 4});
    case 8:
        return grouped(digits, {4, 4});
    case 9:
        return grouped(digits, {2, 3, 4});
    // The two-digit area code 02 needs its own split: "0212345678" gives "02-1234-5678", while
    // "0311234567" gives "031-123-4567".
    case 10:
        return digits.startsWith(QLatin1String("02")) ? grouped(digits, {2, 4, 4}) : grouped(digits, {3, 3, 4});
    case 11:
        return grouped(digits, {3, 4, 4});
    default:
        return grouped(digits, {4, 4, 4});
    }
}
