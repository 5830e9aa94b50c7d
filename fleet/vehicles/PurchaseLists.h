// The statements of the fleet's purchase and insurance lists: the cars on instalment (with their
// paid and remaining instalments), the cars paid in full, and the insured cars with their premium
// payments. The only place that speaks SQL for "할부차량현황", "완납차량현황" and "차량 보험내역".
#pragma once

#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"
#include "core/db/SqlStatement.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The filters the three lists share: the search text in one of the fields, a date kind over two
// whole days, and the session's branch (0 for head office staff, who see every car).
struct PurchaseFilter {
    QString text;     // trimmed, matched literally
    int field = 0;    // index of CbSerch
    int days = 0;     // index of CbDays; 0 no date condition
    QDate from, to;
    QVariant agentItem; // the chosen branch of CBAgent; invalid for all
    int agentCd = 0;
};

// Cars on instalment (BuyType '1'), 25 columns, ordered by the first instalment day (cars without
// one first) and key. CbSerch: 0 plate, 1 model, 2 remark; CbDays: 1 first, 2 last instalment day,
// 3 entered, 4 edited.
struct HarbuFilter : PurchaseFilter {
    QVariant lenderItem; // CbInSuCorp: an instalment company; invalid for all
    // A pay-day tab's day (1 to 31...), 0 for none; unpaid: only the cars behind with their instalments.
    int payDay = 0;
    bool unpaid = false;
    QDate today; // what "behind" is counted up to
};
ListQuery HarbuListQuery(const HarbuFilter& f);
// The totals over the whole list: principals, the money paid and what remains of them (the two add
// up to the principals), and the monthly instalments.
SqlStatement HarbuTotalsStatement(const ListQuery& q);
struct HarbuTotals {
    qint64 principal = 0, paid = 0, remaining = 0, monthly = 0;
};
bool HarbuTotalsFrom(DbRecordset rs, HarbuTotals* out);
// The distinct pay days of every car (whatever its purchase mode or branch), as two digits, in order.
bool ReadPayDays(QStringList* days);

// Cars paid in full (BuyType '0'), 31 columns, the latest purchase first (cars without a purchase
// day last), then by key. CbSerch: 0 plate, 1 model, 2 remark; CbDays: 1 bought, 2 delivered,
// 3 registered, 4 entered, 5 edited. The tab: "" all, "HEAD" head office, else a branch code.
struct BuyFilter : PurchaseFilter {
    QString tab;
};
inline const QString kHeadOfficeTab = QStringLiteral("HEAD");
ListQuery BuyListQuery(const BuyFilter& f);
// The number of cars the list holds.
SqlStatement ListCountStatement(const ListQuery& q);
// Every branch, stopped ones too, by name: name and code.
bool ReadBranchTabs(QList<QPair<QString, QString>>* branches);

// Insured cars in service or waiting (CarStatus '0' to '3', both insurance days set), 24 columns,
// the earliest end first, then by key. CbSerch: 0 plate, 1 model, 2 special terms, 3 remark;
// CbDays: 1 start, 2 end of the insurance.
struct InsuFilter : PurchaseFilter {
    int tab = 0;          // 0 all, 1 and 2 ending in two or one months, 3 to renew, 4 premium open
    QVariant insurerItem; // CbInSuCorp; invalid for all
    QVariant payDayItem;  // CbPayDt; invalid for all
    int insuCnt = -1;     // CbInSuCnt less one: 0 lump sum, n instalments; -1 all
    QDate today;          // days left are counted from it
};
ListQuery InsuListQuery(const InsuFilter& f);
// The listed cars and their premiums, summed in 64 bits, in one statement (the list's count too).
SqlStatement InsuTotalsStatement(const ListQuery& q);
struct InsuTotals {
    qint64 cars = 0, premiums = 0;
};
bool InsuTotalsFrom(DbRecordset rs, InsuTotals* out);
// The monthly premium days of the cars in service, in order.
bool ReadInsuPayDays(QList<int>* days);
// The dates a tab of the insurance list sets: the first and last day of the month `ahead` months
// from today's.
QPair<QDate, QDate> MonthAhead(const QDate& today, int ahead);

// "#,###,##0".
QString Grouped(qint64 n);
