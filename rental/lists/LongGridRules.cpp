/*
 * Computes the long-term list's year grid as plain texts, from contracts and payments that have
 * already been read. The small functions turn day and month texts into yyyymm numbers such as
 * 202411, which compare in calendar order, and amounts into cell texts and back. BuildLongSheet
 * uses them to fill three rows per contract and to add up the month totals. Amounts stay numbers
 * until a cell is written, so blank cells never enter the sums.
 */
#include "rental/lists/LongGridRules.h"

#include <QHash>
#include <QLocale>

// Zero becomes a blank cell, and -1234567 gives "-1,234,567".
QString LongAmountText(qint64 amount) {
    if (amount == 0)
        return QString();
    const QString digits = QLocale(QLocale::English).toString(amount < 0 ? -amount : amount);
    return amount < 0 ? QLatin1Char('-') + digits : digits;
}

// Reads back what LongAmountText writes: "-1,234" gives -1234. A text such as "12.5" is no whole
// number and counts as 0.
qint64 LongAmountOf(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? v : 0;
}

// The day has to carry its dashes, because the cut to seven characters comes before they are
// removed. An empty day gives 0, which is earlier than any real month.
int LongMonthKey(const QString& day) {
    QString t = day.left(7);
    t.remove(QLatin1Char('-'));
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok && v > 0 ? v : 0;
}

// Here the dashes go before the cut, so "2025-02-03" and "20250203" both give 202502. An
// unreadable end day gives 0, which lies before every month and leaves the row totals blank.
int LongEndMonth(const QString& endDay) {
    QString t = endDay;
    t.remove(QLatin1Char('-'));
    t = t.trimmed().left(6);
    if (t.isEmpty())
        return LongGrid::EndlessMonth;
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? v : 0;
}

// Only months count, not days: a contract from 2024-11-15 to 2025-02-03 owes rent in 202411
// through 202502. An empty start day has key 0 and so counts as already begun.
bool LongRentInMonth(const QString& startDay, const QString& endDay, int ym) {
    if (LongMonthKey(startDay) > ym)
        return false;
    return endDay.trimmed().isEmpty() || LongMonthKey(endDay) >= ym;
}

// The length and dash are checked first, so a full day such as "2024-11-15" is refused rather than
// cut down to its month.
int LongPaymentMonth(const QString& payMonth, int year) {
    const QString t = payMonth.trimmed();
    if (t.size() != 7 || t[4] != QLatin1Char('-'))
        return 0;
    bool okYear = false, okMonth = false;
    const int y = t.left(4).toInt(&okYear);
    const int m = t.mid(5, 2).toInt(&okMonth);
    if (!okYear || !okMonth || y != year || m < 1 || m > 12)
        return 0;
    return m;
}

LongSheet BuildLongSheet(const QList<LongContract>& contracts, const QList<LongPayment>& payments, int year) {
    using namespace LongGrid;
    // Grouping once spares a pass over all payments for each contract. The hash holds pointers
    // into `payments`, so that list must not change while the sheet is built.
    QHash<int, QList<const LongPayment*>> byOrder;
    for (const LongPayment& p : payments)
        byOrder[p.orderId].append(&p);

    LongSheet sheet;
    // Thirteen slots let month m index directly; slot 0 stays unused.
    std::array<qint64, 13> rentSum{}, paidSum{};
    for (const LongContract& c : contracts) {
        LongBlock b;
        b.orderId = c.orderId;
        auto& r0 = b.cells[0];
        auto& r1 = b.cells[1];
        auto& r2 = b.cells[2];
        const QString key = QString::number(c.orderId);
        r0[1] = r1[1] = r2[1] = key;
        r0[2] = c.custCd;
        r0[3] = r1[3] = r2[3] = c.carNo;
        r0[4] = c.carSubNm;
        r1[4] = c.carYear;
        r2[4] = c.agentNm;
        r0[5] = c.custNm;
        r1[5] = c.officeNm;
        r2[5] = c.hTelNo;
        r0[6] = c.sDt;
        r1[6] = c.eDt;
        r2[6] = c.payDt;
        r0[7] = QStringLiteral("월대여료");
        r1[7] = QStringLiteral("입금액");
        r2[7] = QStringLiteral("입금일");
        r0[RemarkCol] = c.remark;
        std::array<qint64, 13> rent{}, paid{};
        for (int m = 1; m <= 12; ++m) {
            // A month is charged in full even if the rent starts or ends in the middle of it.
            if (LongRentInMonth(c.sDt, c.eDt, year * 100 + m)) {
                rent[m] = c.orderMoney;
                r0[MonthCol + m] = LongAmountText(c.orderMoney);
            }
        }
        // A contract without payments gets an empty list here and keeps blank paid rows.
        for (const LongPayment* p : byOrder.value(c.orderId)) {
            const int m = LongPaymentMonth(p->month, year);
            if (m == 0)
                continue;
            // Several entries for one month add up, while the day shown is that of the last entry
            // read. ReadLongPayments gives one entry per contract and month.
            paid[m] += p->rentPaid;
            r1[MonthCol + m] = LongAmountText(paid[m]);
            r2[MonthCol + m] = p->lastPaidDt;
            // Set even when the rent paid is 0, as when a month received only other pay items: the
            // amount cell is then blank but the day still shows.
            b.paid[m] = true;
        }
        // The row totals run to the end month (every month without one).
        const int end = LongEndMonth(c.eDt);
        qint64 rentTotal = 0, paidTotal = 0;
        for (int m = 1; m <= 12; ++m) {
            rentSum[m] += rent[m];
            paidSum[m] += paid[m];
            // A payment for a month after the contract's end appears in its month cell and in the
            // page's month totals, but not in the contract's own total.
            if (year * 100 + m <= end) {
                rentTotal += rent[m];
                paidTotal += paid[m];
            }
        }
        r0[SumCol] = LongAmountText(rentTotal);
        r1[SumCol] = LongAmountText(paidTotal);
        // Paid less rent, so a shortfall is negative: 3,600,000 due and 3,000,000 paid gives
        // "-600,000". The page's third total row is subtracted the other way round and would show
        // "600,000".
        r2[SumCol] = LongAmountText(paidTotal - rentTotal);
        sheet.blocks.append(b);
    }
    for (int m = 1; m <= 12; ++m) {
        sheet.totals[0][m] = LongAmountText(rentSum[m]);
        sheet.totals[1][m] = LongAmountText(paidSum[m]);
        sheet.totals[2][m] = LongAmountText(rentSum[m] - paidSum[m]);
    }
    return sheet;
}
