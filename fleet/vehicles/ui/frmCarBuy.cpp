/*
 * Lists the cars paid in full on top of the shared purchase list screen. The constructor adds the
 * day filter and calls Form_Load(); activateFilters() builds the tabs, each with a code, and
 * listQuery() passes the current tab's code on with the shared filters. summaryReads() counts over
 * that same query, so its panel follows the tab and the filters.
 */
#include "fleet/vehicles/ui/frmCarBuy.h"

#include "fleet/vehicles/PurchaseLists.h"

using namespace PurchaseColors;

namespace {

// The key lies beyond the 25 columns that initGrid() lists, so its number depends on what
// setCarColumns() puts after them. A column added to the list means checking this number too.
enum Col { ColKey = 31 };

ListScreenSpec buySpec() {
    ListScreenSpec s = PurchaseSpec(
        QStringLiteral("B0005"), QStringLiteral("완납차량현황"),
        {QStringLiteral("차량번호"), QStringLiteral("모델명칭"), QStringLiteral("비고사항")}, false);
    s.summary.rightPanelsOnly = true; // the rows show without the summary right; the count hides
    s.summary.panels = 2;
    return s;
}

} // namespace

frmCarBuy::frmCarBuy(QWidget* parent)
    : PurchaseListScreen(buySpec(), {QString(), false, QStringLiteral("CarBuy"), ColKey, 0, 0, 1}, parent) {
    setObjectName(QStringLiteral("frmCarBuy"));
    addDays({QStringLiteral("- 일시검색 -"), QStringLiteral("구입일시"), QStringLiteral("출고일시"),
             QStringLiteral("차량등록일"), QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    Form_Load();
}

void frmCarBuy::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    // The positions at the end of the call, 21 to 25, are the five money columns and have to move
    // with them.
    setCarColumns({{QStringLiteral("차량번호"), 10, c},
                   {QStringLiteral("대여여부"), 8, c, kYellow, true},
                   {QStringLiteral("구분/요금"), 8, c, 0, true},
                   {QStringLiteral("분류"), 7, c},
                   {QString(), 10, l, 0, true},
                   {QStringLiteral("모델명"), 18, l, kBlue},
                   {QStringLiteral("소유"), 10, c},
                   {QStringLiteral("색상"), 8, c, kYellow},
                   {QStringLiteral("변속"), 7, c},
                   {QStringLiteral("연료"), 7, c},
                   {QStringLiteral("연식"), 7, c},
                   {QStringLiteral("차대번호"), 15},
                   {QStringLiteral("장착품"), 30},
                   {QStringLiteral("차량담당"), 8, c},
                   {QStringLiteral("구입일시"), 9, c},
                   {QStringLiteral("출고일시"), 9, c},
                   {QStringLiteral("등록일시"), 9, c},
                   {QStringLiteral("구입방식"), 8, c, kYellow},
                   {QStringLiteral("구입영업소"), 10, c, kYellow},
                   {QStringLiteral("영업인"), 10},
                   {QStringLiteral("최종차량액"), 10, l, kBlue},
                   {QStringLiteral("차량가격"), 9},
                   {QStringLiteral("계약금"), 9},
                   {QStringLiteral("옵션금액"), 9},
                   {QStringLiteral("할인금액"), 9, l, kTan}},
                  true, 6, {21, 22, 23, 24, 25});
}

void frmCarBuy::activateFilters() {
    // The whole fleet has an empty code. These two tabs come first and remain even when no branch
    // is read.
    QList<QPair<QString, QString>> tabs{{QStringLiteral("     전 체     "), QString()},
                                        {QStringLiteral("     본 사     "), kHeadOfficeTab}};
    QList<QPair<QString, QString>> branches;
    ReadBranchTabs(&branches);
    // A tab shows "&" only doubled (alone it marks a shortcut key).
    for (const auto& b : branches)
        tabs << qMakePair(QStringLiteral("    ") + QString(b.first).replace(QLatin1Char('&'), QStringLiteral("&&")) +
                              QStringLiteral("   "),
                          b.second);
    // The doubling touches the caption alone: a branch "A&B" is captioned "A&&B", while its code
    // stays as read and still fits the query.
    replaceTabs(tabs);
}

ListQuery frmCarBuy::listQuery() const {
    BuyFilter f;
    fillFilter(&f);
    f.tab = currentTabCode();
    return BuyListQuery(f);
}

QList<ListSideRead> frmCarBuy::summaryReads() {
    return {{ListCountStatement(listQuery()), [this](const DbRecordset& rs) {
                 // moveFirst() moves the cursor and rs is const, so the read works on a copy.
                 DbRecordset r = rs;
                 r.moveFirst();
                 // A result without rows shows 0 cars.
                 const qint64 n = r.atEnd() ? 0 : r.value(u"Cnt").toLongLong();
                 setSummary(0, QStringLiteral("검색차량 : ") + Grouped(n) + QStringLiteral(" 대"));
             }}};
}
