/*
 * Builds the SQL of the cash-book report from a filter, reads the result into plain rows and turns
 * these into grid lines. One helper adds the same search conditions to both statements, whose
 * values travel in a list beside the text. The item summary is read through gRs, while the entries
 * go row by row through ReadEachRow. GroupLines finds its groups by comparing neighbouring codes,
 * so it depends on the ORDER BY of CashEntryStatement.
 */
#include "money/cashbook/CashReport.h"

#include "core/db/DBConnect.h"
#include "core/db/DbRows.h"
#include "core/db/DbRecordset.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

// NULL becomes an empty amount instead of 0, so a sum over no amounts can be told from a sum that
// is 0.
Won won(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// An empty amount gives an empty text; a stored 0 is passed on as the number 0.
QVariant cell(const Won& w) {
    return w ? QVariant(*w) : QVariant(QString());
}

// The conditions of a search over CashPayment C, with their values in order.
QString conditions(const CashReportFilter& f, QVariantList* params) {
    // Each piece starts with AND, so the caller's statement must already have a WHERE with a
    // condition. The placeholders are positional: a value has to be appended in the same order as
    // its "?".
    QString w;
    if (f.period) {
        // The end is the next midnight, exclusive: a period of 2024-03-01 to 2024-03-31 means
        // before 2024-04-01, which keeps an entry made at 23:59 on the 31st.
        w += QStringLiteral(" AND C.CashDt >= CAST(? AS date) AND C.CashDt < CAST(? AS date) + 1");
        *params << f.from << f.to;
    }
    const QString text = f.text.trimmed();
    if (!text.isEmpty()) {
        w += f.textField == 1 ? QStringLiteral(" AND C.Remark LIKE ?") : QStringLiteral(" AND C.CashTargetNm LIKE ?");
        *params << QVariant(QStringLiteral("%") + text + QStringLiteral("%"));
    }
    if (!f.branch.isNull() && f.branch.isValid()) {
        w += QStringLiteral(" AND C.AgentCd = ?");
        *params << f.branch.toInt();
    }
    // Added beside the chosen branch, not instead of it: branch 3 picked by a user of branch 5
    // asks for both codes at once and finds nothing.
    if (f.userAgent != 0) {
        w += QStringLiteral(" AND C.AgentCd = ?");
        *params << f.userAgent;
    }
    return w;
}

// An entry without a branch code is shown under the head office. The subquery refers to C, so a
// statement that uses this text must give CashPayment that alias.
const QString kBranchName = QStringLiteral(
    "(CASE WHEN C.AgentCd IS NULL THEN '본사' ELSE (SELECT A.AgentNm FROM Agent AS A WHERE A.AgentCd = C.AgentCd) END)");

} // namespace

QString CashItemStatement(const CashReportFilter& f, QVariantList* params) {
    // Grouping by code keeps two items of the same name apart, and the LEFT JOIN keeps entries
    // whose item has no CashCodeSub row, under an empty name.
    params->clear();
    const QString w = conditions(f, params);
    // One row per item and branch, so that every entry is counted once and the total adds up.
    return QStringLiteral("SELECT coalesce(S.CashSubNm, ''), count(*), sum(C.CashIAmt), sum(C.CashOAmt), "
                          "sum(C.TaxAmt), ") +
           kBranchName +
           QStringLiteral(" FROM CashPayment AS C LEFT JOIN CashCodeSub AS S ON S.CashSubCd = C.CashTypeCd "
                          "WHERE C.CashTypeCd IS NOT NULL") +
           w +
           QStringLiteral(" GROUP BY C.CashTypeCd, S.CashSubNm, C.AgentCd "
                          "ORDER BY S.CashSubNm, C.CashTypeCd, C.AgentCd NULLS FIRST");
}

bool ReadCashItemRows(const CashReportFilter& f, QList<CashItemRow>* out) {
    out->clear();
    QVariantList params;
    const QString sql = CashItemStatement(f, &params);
    if (!OpenRs(sql, params))
        return false;
    for (int r = 0; r < gRs.recordCount(); ++r) {
        CashItemRow row;
        // The cells are read by position and must follow the SELECT list of CashItemStatement.
        row.item = gRs.cell(r, 0).toString().trimmed();
        row.count = gRs.cell(r, 1).toLongLong();
        row.income = won(gRs.cell(r, 2));
        row.expense = won(gRs.cell(r, 3));
        row.vat = won(gRs.cell(r, 4));
        row.branch = gRs.cell(r, 5).toString().trimmed();
        out->append(row);
    }
    return true;
}

QString CashEntryStatement(const CashReportFilter& f, QVariantList* params) {
    params->clear();
    const QString w = conditions(f, params);
    // Any kind other than 2 groups by account item. The chosen code column is filter, group and
    // first sort key at once, so entries without that code drop out.
    const bool byMethod = f.kind == 2;
    const QString code = byMethod ? QStringLiteral("C.CashPayType") : QStringLiteral("C.CashTypeCd");
    const QString name = byMethod
                             ? QStringLiteral("(SELECT B.Value1 FROM BasicCode AS B WHERE B.BasicCd = C.CashPayType)")
                             : QStringLiteral("(SELECT S.CashSubNm FROM CashCodeSub AS S WHERE S.CashSubCd = C.CashTypeCd)");
    // Every group in one statement, ordered by group and date.
    return QStringLiteral("SELECT ") + code + QStringLiteral(", ") + name +
           QStringLiteral(", btrim(C.CashTargetNm), to_char(C.CashDt, 'YYYY-MM-DD'), C.CashIAmt, C.CashOAmt, C.TaxAmt, "
                          "btrim(C.Remark), ") +
           kBranchName +
           QStringLiteral(" FROM CashPayment AS C WHERE ") + code + QStringLiteral(" IS NOT NULL") + w +
           QStringLiteral(" ORDER BY ") + code + QStringLiteral(", C.CashDt, C.CashCd");
}

bool ReadCashEntries(const CashReportFilter& f, QList<CashEntry>* out) {
    out->clear();
    QVariantList params;
    const QString sql = CashEntryStatement(f, &params);
    // A year holds hundreds of thousands of entries: each value is read once, straight into its entry.
    return ReadEachRow(sql, params, [out](const QSqlQuery& q) {
        // The reference is used within this call alone, because the next emplace_back may move the
        // elements.
        CashEntry& e = out->emplace_back();
        e.code = q.value(0).toInt();
        e.group = q.value(1).toString().trimmed();
        e.target = q.value(2).toString();
        e.day = q.value(3).toString();
        e.income = won(q.value(4));
        e.expense = won(q.value(5));
        e.vat = won(q.value(6));
        e.remark = q.value(7).toString();
        e.branch = q.value(8).toString();
    });
}

QList<CashReportLine> ItemLines(const QList<CashItemRow>& rows, CashTotals* totals) {
    *totals = {};
    QList<CashReportLine> lines;
    if (rows.isEmpty())
        return lines;
    qint64 count = 0;
    for (const CashItemRow& r : rows) {
        lines.append({CashReportLine::Item, {r.item, r.count, cell(r.income), cell(r.expense), cell(r.vat), r.branch}});
        count += r.count;
        // An empty amount counts as 0 here: incomes of 5,000 and none add up to 5,000.
        totals->income += r.income.value_or(0);
        totals->expense += r.expense.value_or(0);
        totals->vat += r.vat.value_or(0);
    }
    lines.append({CashReportLine::Total,
                  {QStringLiteral("                 --    전체내역합계    --  "), count, totals->income, totals->expense,
                   totals->vat, QString()}});
    return lines;
}

QList<CashReportLine> GroupLines(const QList<CashEntry>& entries, CashTotals* totals) {
    *totals = {};
    QList<CashReportLine> lines;
    int i = 0;
    // One pass per group: codes 200, 200, 201 give two entries and a subtotal, then one entry and
    // a subtotal. Unsorted codes would split a group into several.
    while (i < entries.size()) {
        const int code = entries[i].code;
        qint64 count = 0, income = 0, expense = 0, vat = 0;
        bool first = true;
        // The loop moves the outer index on. Its first pass is certain to run, since the code was
        // taken from this very entry, so lines.last() below is an entry of this group.
        for (; i < entries.size() && entries[i].code == code; ++i) {
            const CashEntry& e = entries[i];
            lines.append({CashReportLine::Entry,
                          {QString(), first ? e.group : QString(), e.target, e.day,
                           cell(e.income), cell(e.expense), cell(e.vat), e.remark, e.branch}});
            first = false;
            ++count;
            income += e.income.value_or(0);
            expense += e.expense.value_or(0);
            vat += e.vat.value_or(0);
        }
        lines.last().groupEnd = true;
        // The count sits in the fourth cell, where entries have their day, and the balance takes
        // the place of the remark.
        lines.append({CashReportLine::Subtotal,
                      {QString(), QString(), QStringLiteral("소계"), count, income, expense, vat,
                       QString(QStringLiteral("-> 잔액  :  ") + BalanceText(income - expense)), QString()}});
        totals->income += income;
        totals->expense += expense;
        totals->vat += vat;
    }
    return lines;
}

// The English locale fixes the comma as separator whatever the system uses: -1234567 gives
// "-1,234,567".
QString BalanceText(qint64 won) {
    return won == 0 ? QString() : QLocale(QLocale::English).toString(won);
}

QString WonText(qint64 won) {
    return QLocale(QLocale::English).toString(won);
}
