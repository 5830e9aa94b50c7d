/*
 * Turns the editor's texts into values to store, or refuses them, and does the grid's arithmetic,
 * with no access to the database. One parser, wholeNumber, serves both sides: StatementNumber
 * tells an empty text (Null) from a faulty one (false), while CellAmount gives none for both. A
 * refused number leaves the caller's output as it was.
 */
#include "money/partners/RentPrintRules.h"

#include "core/text/Decimal.h"
#include "core/db/TypedNull.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Plain digits, or digits grouped by three with ","; one leading minus sign.
std::optional<qint64> wholeNumber(const QString& text) {
    // Both forms stop at 18 digits (3 + 5 x 3 when grouped), which a qint64 holds. Grouping must
    // be exact: "12,34" matches neither pattern.
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]{1,18}$"));
    static const QRegularExpression grouped(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3}){1,5}$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch() && !grouped.match(t).hasMatch())
        return std::nullopt;
    QString digits = t;
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

constexpr qint64 kAmountLimit = 99999999;

} // namespace

QVariant StatementText(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

bool StatementNumber(const QString& text, QVariant* out) {
    if (text.trimmed().isEmpty()) {
        *out = QVariant(QMetaType(QMetaType::LongLong));
        return true;
    }
    const std::optional<qint64> v = wholeNumber(text);
    if (!v)
        return false;
    *out = QVariant(*v);
    return true;
}

bool StatementAmount(const QString& text, QVariant* out) {
    QVariant v;
    if (!StatementNumber(text, &v))
        return false;
    // Both ends belong to the range: 99,999,999 is taken, 100,000,000 refused. An empty amount
    // passes as Null.
    if (!v.isNull() && (v.toLongLong() > kAmountLimit || v.toLongLong() < -kAmountLimit))
        return false;
    *out = v;
    return true;
}

QString StatementBankType(int account) {
    return account == 1 || account == 2 ? QString::number(account) : QStringLiteral("0");
}

QVariant StatementBranch(int agentCd) {
    return agentCd == 0 ? NullInt() : QVariant(agentCd);
}

QString StatementYear(const QString& issueDate) {
    const QString t = issueDate.trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() && t.size() == 10 ? t.left(4) : QString();
}

QString StatementNoText(const QString& year, qint64 seq) {
    QString digits = QString::number(seq);
    // Padding only widens: 4 becomes "0004", while 12345 keeps its five digits.
    if (digits.size() < 4)
        digits = digits.rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("제") + year + QLatin1Char('-') + digits + QStringLiteral("호");
}

std::optional<qint64> CellAmount(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return wholeNumber(text);
}

qint64 LineTotal(std::optional<qint64> unit, std::optional<qint64> extra) {
    return unit.value_or(0) + extra.value_or(0);
}

VatSplit SplitLineTotal(qint64 total) {
    // total / 1.1 = 10 total / 11, rounded to the nearest won (never a half).
    const qint64 q = 10 * total;
    // Integer division cuts toward zero, so the 5 is added to the magnitude and the sign put back.
    // 10,000 gives (100,000 + 5) / 11 = 9,091 and VAT 909; -10,000 gives -9,091 and -909.
    const qint64 supply = q >= 0 ? (q + 5) / 11 : -((-q + 5) / 11);
    return {supply, total - supply};
}

QString PanelAmount(qint64 value) {
    return value == 0 ? QString() : GroupThousands(value);
}

namespace {

// An empty text is true with `day` left invalid, which is how CheckRentPeriod recognises an open
// side.
bool periodDay(const QString& text, QDate* day) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    *day = t.size() == 10 ? QDate::fromString(t, QStringLiteral("yyyy-MM-dd")) : QDate();
    return day->isValid();
}

} // namespace

RentPeriodFault CheckRentPeriod(const QString& start, const QString& end) {
    QDate from, to;
    if (!periodDay(start, &from))
        return RentPeriodFault::BadStart;
    if (!periodDay(end, &to))
        return RentPeriodFault::BadEnd;
    // Compared only when both days are given; equal days pass as a period of one day.
    if (from.isValid() && to.isValid() && to < from)
        return RentPeriodFault::EndBeforeStart;
    return RentPeriodFault::None;
}

QString RentPeriodFaultText(RentPeriodFault fault) {
    switch (fault) {
    case RentPeriodFault::BadStart:
        return QStringLiteral("대여시작 : 날짜를 YYYY-MM-DD 형식으로 입력하여 주십시오.");
    case RentPeriodFault::BadEnd:
        return QStringLiteral("대여종료 : 날짜를 YYYY-MM-DD 형식으로 입력하여 주십시오.");
    case RentPeriodFault::EndBeforeStart:
        return QStringLiteral("대여종료 : 대여종료일이 대여시작일보다 앞설 수 없습니다. 다시 확인하여 주십시오.");
    case RentPeriodFault::None:
        break;
    }
    return {};
}
