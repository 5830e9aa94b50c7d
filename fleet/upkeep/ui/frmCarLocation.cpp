/*
 * Lists cars with their garage contracts and opens the garage editor for the chosen one.
 * garageSpec describes the screen to the shared list base, and the constructor adds the filters. A
 * tab works through those same filters: tabChanged writes a contract-end month into the combo and
 * date boxes that listQuery reads. summaryReads builds its totals from that query too, so they
 * follow the rows. The double-click and F3 both press button 0, whose handler checks the row
 * before openEditor loads the dialog.
 */
#include "fleet/upkeep/ui/frmCarLocation.h"

#include "core/app/MsgBox.h"
#include "core/text/Decimal.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/upkeep/ui/UpkeepControls.h"
#include "fleet/upkeep/ui/dlgUpdateCarLocation.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

const QString kModule = QStringLiteral("C0000");

ListScreenSpec garageSpec() {
    ListScreenSpec s;
    s.moduleCd = kModule;
    s.title = QStringLiteral("차고지관리");
    s.search.fields = {QStringLiteral("차량번호"), QStringLiteral("모델명칭"), QStringLiteral("차고지"),
                       QStringLiteral("비고사항")};
    s.buttons = {{0, QStringLiteral("수정(F3)")}, {1, QStringLiteral("차량수정")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")}, {4, QStringLiteral("인쇄(F7)")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    // The order gives the tab numbers that GarageTabPeriodOn, tabChanged and listQuery test: 0 is
    // the whole list, 3 the overdue one. Moving a caption means changing all three.
    s.tabs.captions = {QStringLiteral("       전  체       "), QStringLiteral("    계약종료  2개월전    "),
                       QStringLiteral("    계약종료  1개월전    "),
                       QStringLiteral("    계약종료 초과대상    ")};
    s.summary.rightGates = true;
    s.summary.rightPanelsOnly = true; // without the summary right the rows still show
    s.search.activateOpens = true;
    // summaryReads fills panels 0 and 1 and afterFill shows or hides the same two, so a change of
    // this number has to reach both.
    s.summary.panels = 2;
    s.editTitle = QStringLiteral("차량 수정");
    // The button numbers that screenButton answers.
    s.ownButtons = {0, 1};
    return s;
}

} // namespace

// Gives the calendar month a tab covers, counted from the month of today. On 15 November 2024, tab
// 1 gives 1 to 31 January 2025, tab 2 gives December 2024 and tab 3 November itself. The 2 is the
// position of "계약종료일" in m_cbDays, so the order of that combo must stay as it is. Tab 0 and
// unknown tabs get an empty period.
GarageTabPeriod GarageTabPeriodOn(int tab, const QDate& today) {
    if (tab < 1 || tab > 3)
        return {};
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(3 - tab);
    return {2, first, first.addMonths(1).addDays(-1)};
}

frmCarLocation::frmCarLocation(QWidget* parent)
    : UpkeepList(garageSpec(), GarageColCarId, QStringLiteral("frmCarLocation"), parent) {
    setObjectName(QStringLiteral("frmCarLocation"));
    auto combo = [this](const QString& name, const QString& first) {
        QComboBox* cb = addFilterCombo(name);
        cb->addItem(first);
        return cb;
    };
    m_cbDays = combo(QStringLiteral("CbDays"), QStringLiteral("- 일시검색 -"));
    m_cbDays->addItems({QStringLiteral("계약시작일"), QStringLiteral("계약종료일")});
    const auto [from, to] = UpkeepMonth(OfficeToday());
    addPeriodFilter(from, to, m_dtp);
    m_cbAgent = combo(QStringLiteral("CBAgent"), QStringLiteral(" -- 영업소 --"));
    m_cbLocation = combo(QStringLiteral("CbInSuCorp"), QStringLiteral("   -- 차량위치 --"));
    m_cbAdmin = combo(QStringLiteral("CbAdmin"), QStringLiteral(" -- 운행자 --"));
    // The activated signal comes only from a user's choice, so filling these combos in
    // activateFilters starts no search.
    for (QComboBox* cb : {m_cbAgent, m_cbLocation, m_cbAdmin})
        connect(cb, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    // Called once the combos and date boxes exist, and from this body, where virtual calls already
    // reach this class's overrides; from a base constructor they would not.
    Form_Load();
    // The double-click edits the garage (button 0), as F3 does.
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    // Must follow the disconnect, which drops every double-click link to this object and would
    // take this one as well.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { BtnFunc_Click(0); });
}

void frmCarLocation::initGrid() {
    const ColorRef yellow = RGB(255, 255, 214), blueGrey = RGB(241, 243, 250);
    // The position of each entry is its column number, which the GarageCol constants rely on. The
    // untitled columns of width 0 therefore keep their places: removing one would shift every
    // column after it.
    setColumns({{QStringLiteral("차량번호"), 10, Spread::AlignCenter},
                {QStringLiteral("대여여부"), 8, Spread::AlignCenter, yellow},
                {QStringLiteral("구분/요금"), 8, Spread::AlignCenter},
                {QStringLiteral("분류"), 7, Spread::AlignCenter},
                {QString(), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("모델명"), 18, Spread::AlignLeft, blueGrey},
                {QString(), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("소유"), 10, Spread::AlignCenter},
                {QStringLiteral("차고지"), 15, Spread::AlignLeft},
                {QStringLiteral("이용료"), 9, Spread::AlignRight},
                {QStringLiteral("계약시작일"), 10, Spread::AlignCenter},
                {QStringLiteral("계약종료일"), 10, Spread::AlignCenter},
                {QStringLiteral("남은일수"), 8, Spread::AlignCenter, blueGrey},
                {QStringLiteral("차량위치"), 12, Spread::AlignLeft, yellow},
                {QStringLiteral("운행자"), 10, Spread::AlignCenter},
                {QStringLiteral("위치비고사항"), 50, Spread::AlignLeft},
                {QString(), 0, Spread::AlignLeft, 0, true}},
               18, 20);
    SetColNum(grid(), GarageColFee);
}

ListQuery frmCarLocation::listQuery() const {
    GarageListFilter f;
    takeSearch(&f, m_cbDays, m_dtp);
    // Only the overdue tab sets this; the other tabs differ just by the period that tabChanged put
    // into the filters.
    f.pastDue = currentTab() == 3;
    f.today = OfficeToday();
    // Entry 0 is the caption, such as " -- 영업소 --", and gives an empty value instead of its data.
    // An empty combo has index -1 and ends the same way.
    auto choice = [](const QComboBox* cb) { return cb->currentIndex() > 0 ? cb->currentData() : QVariant(); };
    f.branch = choice(m_cbAgent);
    f.location = choice(m_cbLocation);
    f.driver = choice(m_cbAdmin);
    f.userAgentCd = gAgentCd;
    return GarageListQuery(f);
}

QList<ListSideRead> frmCarLocation::summaryReads() {
    // Wraps the same query as the rows, so a new filter in listQuery reaches the totals without a
    // change here.
    const SqlStatement st = GarageTotalsStatement(listQuery());
    return {{st, [this](const DbRecordset& rs) {
                 const GarageTotals t = GarageTotalsOf(rs);
                 setSummary(0, QStringLiteral("검색차량 : ") + GroupThousands(t.cars) + QStringLiteral(" 대"));
                 setSummary(1, QStringLiteral("총이용료 : ") + GroupThousands(t.fees) + QStringLiteral(" 원"));
             }}};
}

void frmCarLocation::afterFill() {
    // The panels show only with the summary right; the rows show either way.
    const bool sums = CanReadSum(kModule);
    for (int i = 0; i < 2; ++i) {
        if (QWidget* p = findChild<QWidget*>(QStringLiteral("PlMain_%1").arg(i)))
            p->setVisible(sums);
    }
}

bool frmCarLocation::rowChosen(const QString& text) {
    // An empty list is refused silently; the message is only for a list that has rows but no car
    // number in the active one.
    if (grid()->sheet()->maxRows() <= 0)
        return false;
    if (activeCellText(GarageColCarNo).isEmpty()) {
        MsgBox(text, MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("차량 수정"));
        return false;
    }
    return true;
}

void frmCarLocation::screenButton(int index) {
    if (index == 0) {
        if (rowChosen(QStringLiteral("수정확인 : 수정할 차량을 선택하여 주십시오.")))
            openEditor(false, activeCellText(GarageColCarId));
    } else if (index == 1) {
        if (rowChosen(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오.")))
            openCar();
    }
}

void frmCarLocation::openEditor(bool add, const QString& key) {
    // This screen adds nothing, so an add request is ignored. A key that is empty or not a number
    // turns into 0 and is refused too.
    if (add || key.toInt() <= 0)
        return;
    // A fresh dialog for each opening; its save searches this list again.
    dlgUpdateCarLocation dlg(this);
    // When the car cannot be loaded, the dialog is dropped without being shown.
    if (!dlg.Sp_GetCar(key.toInt()))
        return;
    runEditor(dlg);
}

// The first captions repeat those of the constructor, because entry 0 must remain the "no choice"
// line that listQuery expects.
void frmCarLocation::activateFilters() {
    FillAgentCombo(m_cbAgent, QString(), QStringLiteral(" -- 영업소 --"), false);
    FillAdminCombo(m_cbAdmin, QString(), QStringLiteral(" -- 운행자 --"));
    FillBasicCombo(m_cbLocation, QStringLiteral("16"), QString(), QStringLiteral("   -- 차량위치 --"));
}

void frmCarLocation::tabChanged(int tab) {
    const bool all = tab == 0;
    m_cbDays->setEnabled(all);
    for (QDateEdit* d : m_dtp)
        d->setEnabled(all);
    if (all) {
        // Switches the date search off, but the date boxes keep the month of the tab just left.
        m_cbDays->setCurrentIndex(0);
        return;
    }
    // The boxes are locked on these tabs but still carry the period, since listQuery reads it from
    // them.
    const GarageTabPeriod p = GarageTabPeriodOn(tab, OfficeToday());
    m_cbDays->setCurrentIndex(p.days);
    m_dtp[0]->setDate(p.from);
    m_dtp[1]->setDate(p.to);
}

bool frmCarLocation::eventFilter(QObject* watched, QEvent* e) {
    // F3 edits the garage (button 0); F2 opens nothing here.
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Ctrl and Alt combinations go on to the base class; Shift is not tested, so Shift+F3
        // edits as well.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (key->key() == Qt::Key_F3) {
                BtnFunc_Click(0);
                return true;
            }
            if (key->key() == Qt::Key_F2)
                return true;
        }
    }
    return UpkeepList::eventFilter(watched, e);
}
