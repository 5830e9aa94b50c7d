/*
 * Turns cash amounts into whole won and back, rounds the VAT and words the balance, with no state
 * kept between calls.
 */
#include "money/cashbook/CashBookRules.h"

#include <QLocale>
#include <limits>

bool ParseCashAmount(const QString& text, qint64* won, bool* blank) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    *won = 0;
    *blank = t.isEmpty();
    if (*blank)
        return true;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // On failure `*won` stays 0 and `*blank` false.
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    *won = v;
    return true;
}

qint64 CashVatOf(qint64 amount) {
    // Division cuts toward zero: -15 gives -1 with rest -5, so one more is taken away, giving -2.
    const qint64 whole = amount / 10;
    const qint64 rest = amount % 10; // same sign as the amount
    if (rest >= 5)
        return whole + 1;
    if (rest <= -5)
        return whole - 1;
    return whole;
}

QString CashAmountText(qint64 won) {
    return won == 0 ? QString() : QLocale(QLocale::English).toString(won);
}

QString CashBalanceLabel(qint64 balance) {
    return QStringLiteral("  ▶  합   계  :  (현 잔액 : ") + CashAmountText(balance) + QStringLiteral(")");
}
