#include "fleet/vehicles/ui/frmCarBuy.h"

#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "fleet/vehicles/PurchaseLists.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QLabel>

namespace {

enum Col { ColKey = 31 };

constexpr ColorRef kBlue = RGB(241, 243, 250);
constexpr ColorRef kYellow = RGB(255, 255, 214);
constexpr ColorRef kTan = RGB(248, 240, 213);

ListScreenSpec buySpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("B0005");
    s.title = QStringLiteral("완납차량현황");
    s.search.fields = {QStringLiteral("차량번호"), QStringLiteral("모델명칭"), QStringLiteral("비고사항")};
    s.buttons = {{1, QStringLiteral("차량수정")}, {-1, {}}, {3, QStringLiteral("엑셀(F6)")},
                 {4, QStringLiteral("인쇄(F7)")}, {5, QStringLiteral("닫기(E)")}};
    s.ownButtons = {1};
    s.summary.rightPanelsOnly = true; // the rows show without the summary right; the count hides
    s.summary.panels = 2;
    s.editTitle = QStringLiteral("차량 수정");
    return s;
}

} // namespace

frmCarBuy::frmCarBuy(QWidget* parent) : PurchaseListScreen(buySpec(), parent) {
    setObjectName(QStringLiteral("frmCarBuy"));
    addDays({QStringLiteral("- 일시검색 -"), QStringLiteral("구입일시"), QStringLiteral("출고일시"),
             QStringLiteral("차량등록일"), QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    Form_Load();
}

void frmCarBuy::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    setColumns({{QStringLiteral("차량번호"), 10, c},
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
                {QStringLiteral("할인금액"), 9, l, kTan},
                {QStringLiteral("비고사항"), 40},
                {QStringLiteral("등록자"), 9, c},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정자"), 9, c},
                {QStringLiteral("수정일시"), 18},
                {QString(), 10, l, 0, true}},
               18, 20);
    SpreadGrid* g = grid();
    g->setColsFrozen(6);
    for (int col = 21; col <= 25; ++col)
        SetColNum(g, col);
}

void frmCarBuy::activateFilters() {
    QList<QPair<QString, QString>> tabs{{QStringLiteral("     전 체     "), QString()},
                                        {QStringLiteral("     본 사     "), kHeadOfficeTab}};
    QList<QPair<QString, QString>> branches;
    ReadBranchTabs(&branches);
    // A tab shows "&" only doubled (alone it marks a shortcut key).
    for (const auto& b : branches)
        tabs << qMakePair(QStringLiteral("    ") + QString(b.first).replace(QLatin1Char('&'), QStringLiteral("&&")) +
                              QStringLiteral("   "),
                          b.second);
    replaceTabs(tabs);
}

ListQuery frmCarBuy::listQuery() const {
    BuyFilter f;
    f.text = searchText();
    f.field = searchField();
    f.days = days();
    f.from = fromDate();
    f.to = toDate();
    f.agentCd = gAgentCd;
    f.tab = currentTabCode();
    return BuyListQuery(f);
}

QList<ListSideRead> frmCarBuy::summaryReads() {
    return {{ListCountStatement(listQuery()), [this](const DbRecordset& rs) {
                 DbRecordset r = rs;
                 r.moveFirst();
                 const qint64 n = r.atEnd() ? 0 : r.value(u"Cnt").toLongLong();
                 setSummary(0, QStringLiteral("검색차량 : ") + Grouped(n) + QStringLiteral(" 대"));
             }}};
}

void frmCarBuy::afterFill() {
    if (auto* p = findChild<QLabel*>(QStringLiteral("PlMain_0")))
        p->setVisible(CanReadSum(spec().moduleCd));
}

void frmCarBuy::screenButton(int index) {
    if (index == 1)
        openCar(QStringLiteral("CarBuy"), ColKey);
}
