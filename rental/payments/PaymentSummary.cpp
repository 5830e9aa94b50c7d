/*
 * Adds up a contract's payments and turns the sum into the texts for the paid, total and
 * outstanding panels. SummarizePayments does this in one pass over the rows, without touching a
 * widget or the database, and the small predicates on the two setting strings decide where the
 * total comes from.
 */
#include "rental/payments/PaymentSummary.h"

#include "core/text/Decimal.h"

namespace {

const QString kClaimLoss = QStringLiteral("청구손실비");

// "#,###,##0": separators, 0 as "0", a leading minus.
QString paymentAmt(qint64 v) {
    return GroupThousands(v);
}

} // namespace

bool IsMediumOrLongTerm(const QString& sgCheck) {
    const QString k = sgCheck.trimmed();
    return k == QLatin1String("2") || k == QLatin1String("3");
}

bool UsesClaimedTotal(const QString& longPayType, const QString& sgCheck) {
    return longPayType.trimmed() == QLatin1String("1") && IsMediumOrLongTerm(sgCheck);
}

bool PaidIsTotal(const QString& longPayType, const QString& sgCheck) {
    return longPayType.trimmed() == QLatin1String("2") && IsMediumOrLongTerm(sgCheck);
}

QString ClaimedTotalText(qint64 claimed) {
    return claimed == 0 ? QString() : GroupThousands(claimed);
}

PaymentSummary SummarizePayments(QList<PaymentRow> rows, const QString& totalPanel,
                                 const QString& longPayType, const QString& sgCheck) {
    PaymentSummary s;
    for (PaymentRow& r : rows) {
        s.paid += r.paidAmt;
        r.red = r.payTypeNm.trimmed() == kClaimLoss;
    }
    s.rows = std::move(rows);
    s.paidText = paymentAmt(s.paid);
    QString total = totalPanel;
    // Replaces the panel's total before the subtraction below, so that the outstanding amount is
    // measured against the sum paid.
    if (PaidIsTotal(longPayType, sgCheck)) {
        s.totalText = paymentAmt(s.paid);
        total = *s.totalText;
    }
    QString shown = total.trimmed();
    shown.remove(QStringLiteral("원"));
    if (!total.trimmed().isEmpty()) {
        const std::optional<Decimal> t = Decimal::fromText(shown.trimmed());
        // A panel of "800000원" with 500000 paid gives "300,000"; paying more than the total gives
        // a negative amount.
        if (t)
            s.outstandingText = paymentAmt(t->rounded() - s.paid);
    }
    return s;
}
