/*
 * Shows the fleet as a filtered grid and turns its filter bar into the query that fills it. The
 * constructor builds the combos and then calls Form_Load(); showEvent() fills the branch combo
 * before the base class handles the first show. listQuery() reads the filters afresh on each call,
 * while summaryReads() counts by the user's branch alone. Editing, deleting and the rental list
 * work on a car key, and a refused delete passes its reason from deleteRecord() to showInUse()
 * through m_inUsePaid.
 */
#include "fleet/vehicles/ui/frmCar.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "fleet/cars/CarListStore.h"
#include "fleet/status/CarStatusIcons.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace {

// Grid columns count from 1 in the order of the setColumns() list. A column inserted there moves
// these numbers, and also the plain ones given to setColsFrozen() and SetColNum().
enum Col { ColKey = 1, ColStatus = 2, ColStatusNm = 3, ColCarNo = 4, ColCount = 37 };
enum Btn { BtnRentList = 6 };

constexpr ColorRef kYellow = RGB(0xFF, 0xFF, 0xD6);
constexpr ColorRef kBlue = RGB(0xF1, 0xF3, 0xFA);
constexpr ColorRef kGrey = RGB(0xE8, 0xEC, 0xF3);
constexpr ColorRef kCream = RGB(0xFC, 0xFA, 0xF3);

// The position is the status code held in the grid rows: 1 is in service, 3 under inspection.
// kStatusLabels, CarTotals::status and the codes in rowRules() use the same order, so they have to
// change together.
const char16_t* const kStatusItems[6] = {u"미운행", u"정 상", u"수리중", u"검사중", u"폐 차", u"매 각"};
const char16_t* const kStatusLabels[6] = {u"미운행 : ", u"정  상 : ", u"수리중 : ",
                                          u"검사중 : ", u"폐  차 : ", u"매  각 : "};

ListScreenSpec carSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("B0002");
    s.title = QStringLiteral("차량관리");
    s.panelText =
        QStringLiteral("차량관리 (소유 차량을 등록합니다. 차종을 먼저 등록후 사용하시길 바랍니다.)");
    s.search.fields = {QStringLiteral("차량번호"), QStringLiteral("모델명칭"), QStringLiteral("기본장착품"),
                       QStringLiteral("특약사항"), QStringLiteral("차대번호"), QStringLiteral("비고사항")};
    // The numbers are ids, not positions: the rental list stands right after delete but has id 6,
    // which screenButton() compares with BtnRentList.
    s.buttons = {{0, QStringLiteral("등록(F2)")}, {1, QStringLiteral("수정(F3)")},
                 {2, QStringLiteral("삭제(F4)")}, {-1, {}},
                 {6, QStringLiteral("대여내역")}, {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")}, {4, QStringLiteral("인쇄(F7)")},
                 {5, QStringLiteral("닫기(E)")}};
    s.tabs.codeGroup = QStringLiteral("11");
    s.editTitle = QStringLiteral("차량 수정");
    s.deletion.title = QStringLiteral("차량 삭제");
    s.deletion.nameCol = ColCarNo;
    s.deletion.namePrefix = QStringLiteral("차량번호 ");
    s.deletion.inUseText = QStringLiteral(
        "삭제하실수 없습니다.!!! 해당차량은 이미 대여이력이 있는 차량입니다.\n\n"
        "대여관리에서 해당 차량이 설정된 대여이력을 먼저 삭제를 하신후 진행하시길 바랍니다.!!!");
    s.deletion.inUseTitle = QStringLiteral("삭제 불가!!!");
    // One panel for each slot that showTotals() writes, 0 to 14.
    s.summary.panels = 15;
    return s;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QList<int>& data = {}) {
    QVariantList values;
    for (const int d : data)
        values << d;
    return MakeFilterCombo(parent, QLatin1String(name), items, values);
}

// "#,###,##0" of a count text; an empty text stays empty.
QString grouped(const QString& count) {
    bool ok = false;
    const qlonglong n = count.toLongLong(&ok);
    // The English locale fixes the comma whatever the machine's locale is: "12345" gives "12,345".
    // Text that is no whole number comes back as it was.
    return ok ? QLocale(QLocale::English).toString(n) : count;
}

} // namespace

frmCar::frmCar(QWidget* parent) : ListScreen(carSpec(), parent) {
    setObjectName(QStringLiteral("frmCar"));
    QHBoxLayout* bar = filterBar();
    // Inserting before the bar's last item keeps that item at the end and lines the widgets up in
    // the order of the put() calls.
    auto put = [bar](QWidget* w) { bar->insertWidget(bar->count() - 1, w); };
    QStringList statuses{QStringLiteral(" - 차량상태 -")};
    for (const char16_t* s : kStatusItems)
        statuses << QString::fromUtf16(s);
    m_cbStatus = combo(this, "CbStatus", statuses);
    // The caption and the paid-in-full entry both carry 0, so the data alone cannot tell "no
    // filter" from "paid in full"; listQuery() tests the index first.
    m_cbBuyType =
        combo(this, "CbCarBuyType",
              {QStringLiteral("  - 구입 -"), QStringLiteral("완납"), QStringLiteral("할부")}, {0, 0, 1});
    m_cbCarType = combo(this, "CbCarType",
                        {QStringLiteral("  - 구분 -"), QStringLiteral("국산"), QStringLiteral("수입")});
    // Left empty on purpose: showEvent() fills the combo only while it has no items.
    m_cbAgent = combo(this, "CBAgent", {});
    m_cbAgent->setMinimumWidth(110);
    m_cbDays = combo(this, "CbDays",
                     {QStringLiteral("- 일시검색 -"), QStringLiteral("구입일시"), QStringLiteral("출고일시"),
                      QStringLiteral("차량등록일"), QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    for (QWidget* w : {static_cast<QWidget*>(m_cbStatus), static_cast<QWidget*>(m_cbBuyType),
                       static_cast<QWidget*>(m_cbCarType), static_cast<QWidget*>(m_cbAgent),
                       static_cast<QWidget*>(m_cbDays)})
        put(w);
    AddMonthPickers(this, bar, m_dtp);
    // Comes last because the filters must exist by then. Virtual calls made from here reach
    // frmCar's overrides, which they would not do from the base constructor.
    Form_Load();
}

void frmCar::showEvent(QShowEvent* e) {
    // The branch list comes with the first activation, before its search.
    if (activateCount() == 0 && m_cbAgent->count() == 0) {
        BusyGuard busy(this);
        // The second OpenDB() runs only when the first returns false, as a single retry. If both
        // fail, the combo stays empty with index -1 and listQuery() sets no branch item.
        if (OpenDB() || OpenDB())
            FillAgentCombo(m_cbAgent, QString(), QStringLiteral(" - 영 업 소 -"), false);
        CloseDB();
    }
    ListScreen::showEvent(e);
}

void frmCar::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    setColumns({{QString(), 5, c, 0, true},
                {QStringLiteral("운행여부"), 8, c},
                {QStringLiteral("운행여부"), 8, c, 0, true},
                {QStringLiteral("차량번호"), 12, c, 0, false, QStringLiteral("P.CarNo")},
                {QStringLiteral("대여상태"), 8, c, kYellow},
                {QStringLiteral("구분/요금"), 8, c},
                {QStringLiteral("분류"), 8, c},
                {QStringLiteral("모델명"), 20, l, kBlue},
                {QStringLiteral("소유"), 10, c},
                {QStringLiteral("정원"), 7, c},
                {QStringLiteral("색상"), 8, c, kYellow},
                {QStringLiteral("변속"), 7, c},
                {QStringLiteral("연료"), 7, c},
                {QStringLiteral("연식"), 7, c},
                {QStringLiteral("주행"), 7},
                {QStringLiteral("잔여연료"), 8},
                {QStringLiteral("차대번호"), 15},
                {QStringLiteral("장착품"), 30},
                {QStringLiteral("차량담당"), 8, c},
                {QStringLiteral("보험회사"), 10, l, kYellow},
                {QStringLiteral("총보험료"), 10, l, kYellow},
                {QStringLiteral("보험시작일"), 10, c, kGrey},
                {QStringLiteral("보험종료일"), 10, c, kGrey},
                {QStringLiteral("특약사항"), 15},
                {QStringLiteral("구입일시"), 10, c},
                {QStringLiteral("출고일시"), 10, c},
                {QStringLiteral("등록일시"), 10, c},
                {QStringLiteral("구입방식"), 8, c},
                {QStringLiteral("차량대금"), 10},
                {QStringLiteral("할부원금"), 10, l, kGrey},
                {QStringLiteral("매월지급일"), 9, c, kCream},
                {QStringLiteral("매월할부금"), 8, l, kCream},
                {QStringLiteral("비고사항"), 40},
                {QStringLiteral("등록자"), 9, c},
                {QStringLiteral("등록일시"), 18, l, 0, false, QStringLiteral("P.RegDt")},
                {QStringLiteral("수정자"), 9, c},
                {QStringLiteral("수정일시"), 18, l, 0, false, QStringLiteral("P.EditDt")}},
               18, 20);
    SpreadGrid* g = grid();
    g->setColsFrozen(8);
    g->sheet()->setRow(-1);
    // Mileage, remaining fuel, total premium, car price, instalment principal and monthly
    // instalment, by their places in the list above.
    for (int col : {15, 16, 21, 29, 30, 32})
        SetColNum(g, col);
}

QList<SpreadRowRule> frmCar::rowRules() const {
    // Every row first gets the in-service icon (also an empty status), then its own status's.
    QList<SpreadRowRule> rules;
    SpreadRowRule base;
    base.col = ColStatus;
    base.picture = CarStatusIcon(1);
    rules << base;
    // Code 1 is missing because the base rule already gives its icon. A row with "3" ends up with
    // icon 3, while "1", an empty text or an unlisted code keeps icon 1.
    for (int s : {0, 2, 3, 4, 5}) {
        SpreadRowRule r;
        r.col = ColStatus;
        // The code is captured by value, since the test runs on rows after the loop's own variable
        // is gone.
        r.when = [code = QString::number(s)](const SpreadRow& row) {
            return row.text(ColStatus).trimmed() == code;
        };
        r.picture = CarStatusIcon(s);
        rules << r;
    }
    return rules;
}

QList<ListSideRead> frmCar::summaryReads() {
    return {{CarTotalsStatement(gAgentCd, OfficeToday()), [this](const DbRecordset& rs) {
                 CarTotals t;
                 // When the counts cannot be read, the panels keep the text they have.
                 if (CarTotalsFrom(rs, &t))
                     showTotals(t);
             }}};
}

void frmCar::showTotals(const CarTotals& t) {
    const QString unit = QStringLiteral(" 대");
    setSummary(0, QStringLiteral("전체차량 : ") + t.total + unit);
    setSummary(1, QStringLiteral("당월등록 : ") + t.month + unit);
    setSummary(2, QStringLiteral("본사차량 : ") + t.headOffice + unit);
    setSummary(3, QStringLiteral("지점차량 : ") + t.branch + unit);
    // Status code s goes to panel 4 + s: cars under repair, code 2, stand in panel 6, and the six
    // codes take panels 4 to 9.
    for (int s = 0; s < 6; ++s)
        setSummary(4 + s, QString::fromUtf16(kStatusLabels[s]) + grouped(t.status[s]) + unit);
    setSummary(10, QStringLiteral("자차 포함  : ") + grouped(t.ownDamage) + unit);
    setSummary(11, QStringLiteral("자차미포함 : ") + grouped(t.noOwnDamage) + unit);
    setSummary(12, QStringLiteral("만 21세이상 : ") + grouped(t.age21) + unit);
    setSummary(13, QStringLiteral("만 26세이상 : ") + grouped(t.age26) + unit);
    setSummary(14, QStringLiteral("전 연령 : ") + grouped(t.allAges) + unit);
}

ListQuery frmCar::listQuery() const {
    CarListFilter f;
    takeSearch(&f, m_cbDays, m_dtp);
    f.korType = m_cbCarType->currentIndex();
    f.tabCode = currentTabCode();
    // Index 0 is the caption and -1 an empty combo; neither sets a branch item.
    if (m_cbAgent->currentIndex() > 0)
        f.agentItem = m_cbAgent->currentData();
    // The user's own branch goes along whatever the combo says, so the query gets both.
    f.agentCd = gAgentCd;
    // This is the combo index, one above the status code because of the caption: in service, code
    // 1, is sent as 2, and 0 means that no status is chosen.
    f.status = m_cbStatus->currentIndex();
    // Index 1 sends "0" for paid in full and index 2 sends "1" for instalments.
    if (m_cbBuyType->currentIndex() > 0)
        f.buyType = QString::number(m_cbBuyType->currentData().toInt());
    return CarListQuery(f);
}

void frmCar::openEditor(bool add, const QString& key) {
    dlgUpdateCar dlg(add, this);
    dlg.pFrm.clear();
    if (!add) {
        dlg.setCaptions(QStringLiteral("차량 수정"));
        // The car is loaded before the dialog runs, so a failed load ends here and no editor
        // opens. A new car does not use the key.
        if (!dlg.Sp_GetCar(key.toInt()))
            return;
    }
    runEditor(dlg);
}

WriteResult frmCar::deleteRecord(const QString& key) {
    // Cleared first, so that a refusal on an earlier car cannot choose the message for this one.
    m_inUsePaid = false;
    return DeleteCar(key.toInt(), &m_inUsePaid);
}

// A car with premium or instalment payments gets its own text; other refusals are left to the base
// class.
void frmCar::showInUse(const QString& key) {
    if (!m_inUsePaid) {
        ListScreen::showInUse(key);
        return;
    }
    MsgBox(
        QStringLiteral("삭제하실수 없습니다.!!! 해당차량은 보험료 또는 할부금 납부내역이 있는 차량입니다.\n\n"
                       "납부내역을 먼저 삭제를 하신후 진행하시길 바랍니다.!!!"),
        MsgIcon::Critical, MsgButtons::Ok, spec().deletion.inUseTitle);
}

void frmCar::screenButton(int index) {
    if (index != BtnRentList || !CanRead(spec().moduleCd))
        return;
    // The rentals of the active row's car; nothing without a row.
    const QVariant key = activeKey();
    // toInt() makes 0 of a key that is no number, and the last test then refuses it.
    if (key.isValid() && !key.isNull() && key.toInt() > 0)
        dlgUpdateCar::OpenRentList(key.toInt(), this);
}

// Keeps one of the two status columns in view: the names when true, the icons when false.
void frmCar::swapStatusColumns(bool names) {
    SpreadModel* s = grid()->sheet();
    s->setRow(-1);
    s->setColHidden(ColStatus, names);
    s->setColHidden(ColStatusNm, !names);
}

// The icon column's text is the bare code, so the export takes the names column. afterExport() has
// to follow, or the names stay on the screen.
void frmCar::beforeExport() {
    swapStatusColumns(true);
}

void frmCar::afterExport() {
    swapStatusColumns(false);
}
