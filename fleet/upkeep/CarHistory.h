// One car's history in the vehicle record's five tabs and in the history view: the columns each
// kind shows (one table, which the tabs and the view both lay out), the statements that read them,
// the field-dispatch count against the car's allowance and the payment status of its instalment
// purchase and insurance premium. Plain data and statements; the reads need gConn open.
#pragma once

#include "core/text/ComboItem.h"
#include "core/db/DbRecordset.h"
#include "core/grid/SpreadTypes.h"
#include "core/db/SqlStatement.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The tabs' order, which is also the history view's kind (nType "0" to "4").
enum class HistoryKind { Inspections = 0, Exchanges = 1, Accidents = 2, Repairs = 3, Dispatches = 4 };

// One grid column after the hidden key in column 1: caption, width in characters, background of the
// whole column (0 none), centred, a number with thousands separators.
struct HistoryColumn {
    const char16_t* caption;
    double width;
    ColorRef back = 0;
    bool centred = false;
    bool number = false;
};

// The columns 2, 3, ... of a kind as the record's tab shows them (the history view shows the same,
// but for accidents, whose view has the whole record: AccidentViewColumns).
const QList<HistoryColumn>& HistoryColumns(HistoryKind kind);
// The accident view's columns 2 to 45 (2 to 4 hidden: OrderID, CustCd, AgentCd); columns 9 to 24
// and 25 to 40 stand under the first-row captions of AccidentViewBands.
const QList<HistoryColumn>& AccidentViewColumns();
struct HeaderBand {
    int firstCol, colCount;
    const char16_t* caption;
};
const QList<HeaderBand>& AccidentViewBands();

// The tab's count line: "※ 점검내역 : " and the like, empty for the field dispatches (their counter
// line stands in its place).
QString HistoryCountPrefix(HistoryKind kind);
// The count line for n rows: the prefix, n as "#,###,##0" and "회".
QString HistoryCountText(HistoryKind kind, int n);

// The tab's statements, the key first and the columns of HistoryColumns after it.
SqlStatement InspectionTabSql(int carId);
SqlStatement ExchangeTabSql(int carId);
SqlStatement RepairTabSql(int carId);
// The accidents whose plate contains `plate` (trimmed, literally: "%" and "_" are no wildcards). A
// blank plate has no accidents: the empty statement, for the caller to read nothing.
SqlStatement AccidentTabSql(const QString& plate);
// The dispatches, within the insurance period when both texts (trimmed) are dates, both days in.
SqlStatement DispatchTabSql(int carId, const QString& insuranceStart, const QString& insuranceEnd);

// The field-dispatch counter line: the yearly allowance as the record's box holds it (blank counts
// as 5, which the box then shows; a text that is no number allows none) and the dispatches counted.
struct DispatchCounter {
    QString allowanceText; // what the allowance box shows afterwards
    int counted = 0;
    int remaining = 0; // negative when more dispatches fall in the period than allowed
};
DispatchCounter CountDispatches(const QString& allowanceText, int counted);

// The history view's filters. `from` and `to` are whole days; the kind filter is the entry of its
// list (0 none): inspections entry k is RpType k - 1, consumables the entry's BasicCd.
struct HistoryViewFilter {
    int carId = 0;
    QString carNo;
    QDate from, to;
    int entry = 0;
    QVariant consumable;
    int userAgentCd = 0; // a branch user sees the branch's accidents only
};
SqlStatement HistoryViewSql(HistoryKind kind, const HistoryViewFilter& f);
// The view's inspection filter entries, the first standing for none; and the default period: 1
// January two years back to 31 December of the year (ten years ahead for inspections).
QStringList InspectionFilterEntries();
// The view's consumable filter entries after its first: every consumable, those no longer in use
// too (old exchanges name them), by name, the name trimmed and the code as data.
bool ReadExchangeFilterEntries(QList<ComboItem>* out);
QDate HistoryViewStart(const QDate& today);
QDate HistoryViewEnd(HistoryKind kind, const QDate& today);

// The payment status beside the instalment and the premium buttons, as the panels show it.
struct InstalmentStatus {
    // Paid count and sum, remaining count and principal; none while the car has no instalment row.
    std::optional<qint64> paidCount, paidAmount, remainCount, remainAmount;
};
// The car's instalments: the term's months of Car.HarBuMonth minus the rows, Car.HarBuDeAmt (none
// as 0) minus their sum. Gone when there is no such car.
WriteResult ReadInstalmentStatus(int carId, InstalmentStatus* out);

// What the premium panels read, from the record's boxes: the whole premium, the insurance period and
// the number of instalments (the position of the instalment list). Nothing to read unless all are
// given and the premium is paid in instalments.
struct PremiumInput {
    QString premium, start, end;
    int instalments = 0;
    bool applies() const;
};
struct PremiumStatus {
    qint64 remainCount = 0, remainAmount = 0;
};
// The payments dated within the period, counted and summed against the instalments and the
// premium; false (reported) when the read failed.
bool ReadPremiumStatus(int carId, const PremiumInput& in, PremiumStatus* out);

// A panel's text: "#,###,###", so that none and 0 both show nothing.
QString StatusPanelText(const std::optional<qint64>& value);

// Runs a history statement on the open connection into `rows`; false (reported) on failure.
bool ReadHistoryRows(const SqlStatement& statement, DbRecordset* rows);

// The delete of one row of a tab's kind; Gone when no row had the key (deleted elsewhere).
WriteResult DeleteHistoryRow(HistoryKind kind, int key);
