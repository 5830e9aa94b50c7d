// The money side of a contract from its payments: the rows of the payments grid with the claim
// loss marked, the amount paid, the total under the LongPayType setting and the amount outstanding.
// Plain computation on what the store read, so that the window only shows the result.
#pragma once

#include <QList>
#include <QString>
#include <optional>

// One payment as sGet_OrderPayment_Only gives it, in the grid's column order.
struct PaymentRow {
    int orderPayId = 0;
    QString paidDt;
    QString payTypeNm;  // the item; "청구손실비" is shown red and still counts as paid
    QString paidTypeNm; // the method
    qint64 paidAmt = 0; // Null counts 0
    QString taxBookNo, remark, adminNm, regDt;
    int cashCd = 0;   // 0: no cash-book row
    bool red = false; // columns 3 and 5 in red
};

struct PaymentSummary {
    QList<PaymentRow> rows;
    qint64 paid = 0;
    QString paidText; // PlOrder(16), "#,###,##0": nothing paid shows "0"
    // txtUpdate(58) and PlOrder(14) when LongPayType "2" makes the paid sum the total of a
    // medium- or long-term rental; otherwise the total stays as shown.
    std::optional<QString> totalText;
    // PlOrder(17): total minus paid, "#,###,##0"; untouched while the total panel is empty.
    std::optional<QString> outstandingText;
};

// Medium term ("2") or long term ("3").
bool IsMediumOrLongTerm(const QString& sgCheck);
// LongPayType "1": the total is the sum of the statement lines billing the contract.
bool UsesClaimedTotal(const QString& longPayType, const QString& sgCheck);
// LongPayType "2": the total is the sum paid.
bool PaidIsTotal(const QString& longPayType, const QString& sgCheck);

// The total panel's text for a claimed sum: "#,###,###", a sum of 0 shows empty.
QString ClaimedTotalText(qint64 claimed);

// `rows` the contract's payments; `totalPanel` the total as PlOrder(14) shows it (a "원" in it is
// ignored); `longPayType` the setting; `sgCheck` the contract's rent kind. A total that is no
// number leaves the outstanding amount untouched.
PaymentSummary SummarizePayments(QList<PaymentRow> rows, const QString& totalPanel,
                                 const QString& longPayType, const QString& sgCheck);
