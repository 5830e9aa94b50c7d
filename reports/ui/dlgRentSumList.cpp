/*
 * Builds the rental list window and decides how it opens. OpenFresh and OpenKeeping hand a
 * condition to Sp_ShowRentData, which keeps it in m_terms and searches. filter() joins that
 * condition with the date widgets, and listQuery and tailRead turn the result into the statements
 * for the rows and the totals row. SharedList tracks the open instance for both openers, so they
 * replace or reuse it instead of adding a second.
 */
#include "reports/ui/dlgRentSumList.h"

#include "core/app/DialogRunner.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/SetupData.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kBtnExcel = 3;

ListScreenSpec rentSumSpec() {
    ListScreenSpec s;
    s.title = QStringLiteral("대여 내역");
    s.panelText = QStringLiteral("■ 대여 내역");
    s.buttons = {{3, QStringLiteral("엑셀(F6)")}, {4, QStringLiteral("인쇄(F7)")}, {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    s.checkRights = false;   // the list asks no right; its callers do
    s.summary.rightGates = false;       // the totals row is the list's own
    s.search.onFirstActivation = false; // nothing is listed before a caller's condition
    s.summary.panels = 0;
    s.ownButtons = {kBtnExcel};
    return s;
}

// A QPointer turns null when its window is destroyed, so closing the list needs no clean-up here
// and Shown() then returns null.
QPointer<dlgRentSumList>& SharedList() {
    static QPointer<dlgRentSumList> shown;
    return shown;
}

// tailRead writes this text into the RsOrderNo column and rowRules finds the totals row by it, so
// both have to use the same value.
const QString kTailMark = RentSumTotalsLabel();

} // namespace

dlgRentSumList::dlgRentSumList(QWidget* owner) : ListScreen(rentSumSpec(), owner) {
    setObjectName(QStringLiteral("dlgRentSumList"));
    setWindowFlags(Qt::Dialog);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("대여 내역"));
    for (const char* name : {"CbSerch", "TxtSerch"})
        if (auto* w = findChild<QWidget*>(QLatin1String(name)))
            w->hide();
    QHBoxLayout* bar = filterBar();
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    m_cbDays->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("대여시작일"), QStringLiteral("대여종료일")});
    // count() - 1 puts the box just before the bar's last item: with four items it goes in at
    // index 3 and the last one moves to 4.
    bar->insertWidget(bar->count() - 1, m_cbDays);
    const QDate today = OfficeToday();
    // The period starts as the month so far: on 17 May it runs from 1 May to 17 May. filter() uses
    // the box and both pickers without a null check, so they are made before Form_Load.
    AddPeriodPickers(this, bar, QDate(today.year(), today.month(), 1), today, m_dtp, QStringLiteral("Label1"));
    // The filter and the button at the right end, as the title bar's search block.
    bar->insertStretch(0, 1);
    Form_Load();
    // One list, no tabs to choose.
    if (auto* tabs = findChild<QTabWidget*>(QStringLiteral("TabControl")))
        tabs->tabBar()->hide();
    resize(1280, 640);
}

dlgRentSumList::~dlgRentSumList() = default;

void dlgRentSumList::initGrid() {
    const ColorRef cream = RGB(255, 255, 214), grey = RGB(243, 245, 246);
    const double period = RentSumPeriodWidth(GetStpType5());
    // A setting of "0", spaces aside, heads the column with the driver's name; another value, or
    // an empty one, heads it with the reserver's.
    const QString name = GetStpType2().trimmed() == u"0" ? QStringLiteral("운전자명") : QStringLiteral("예약자명");
    const int c = Spread::AlignCenter, l = Spread::AlignLeft;
    // The Rs column numbers count these entries from 1, so an entry moved or inserted here has to
    // be matched there.
    setColumns({{QStringLiteral("계약번호"), 12, c, cream},
                {QStringLiteral("대여상태"), 9, c},
                {QStringLiteral("차량분류"), 9, c},
                {QStringLiteral("차량모델"), 14, l, grey},
                {QStringLiteral("차량번호"), 9, c},
                {QStringLiteral("계약기간"), period, c},
                {name, 10, l, RGB(248, 240, 213)},
                {QStringLiteral("전화번호"), 11, l},
                {QStringLiteral("대여기간"), period, c, grey},
                {QStringLiteral("총정산금액"), 8, Spread::AlignRight, cream},
                {QStringLiteral("대여요금"), 8, Spread::AlignRight, grey},
                {QStringLiteral("초과요금"), 8, Spread::AlignRight, grey},
                {QStringLiteral("입금금액"), 8, Spread::AlignRight, cream},
                {QStringLiteral("미수금액"), 8, Spread::AlignRight, cream},
                {QStringLiteral("할인율"), 8, c},
                {QStringLiteral("차량소유"), 10, c},
                {QStringLiteral("비고사항"), 40, l},
                {QStringLiteral("등록자"), 9, c},
                {QStringLiteral("등록일시"), 18, l},
                {QStringLiteral("수정자"), 9, c},
                {QStringLiteral("수정일시"), 18, l}},
               18, 20);
    // RsTotal to RsOwed has to stay one unbroken run: it is formatted as numbers here, and
    // tailRead fills it from consecutive fields.
    for (int col = RsTotal; col <= RsOwed; ++col)
        SetColNum(grid(), col);
    SetCellColor(grid(), RsPaid, -1, 0, RGB(0, 0, 255));
    SetCellColor(grid(), RsOwed, -1, 0, RGB(255, 0, 0));
    grid()->setColsFrozen(3);
}

// Reads the widgets at the time of the call. The two dates go along even while the box stands at
// its prompt, index 0; days tells which date was picked, 1 for the rental's start and 2 for its
// end.
RentSumFilter dlgRentSumList::filter() const {
    RentSumFilter f;
    f.terms = m_terms;
    f.days = m_cbDays->currentIndex();
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    f.dateStyle = GetStpType5();
    return f;
}

ListQuery dlgRentSumList::listQuery() const { return RentSumListQuery(filter()); }

QList<SpreadRowRule> dlgRentSumList::rowRules() const {
    SpreadRowRule tail;
    tail.col = -1;
    tail.when = [](const SpreadRow& row) { return row.text(RsOrderNo) == kTailMark; };
    tail.back = RGB(204, 255, 204);
    return {tail};
}

// Pairs the totals statement with the function that turns its result into a row. The function
// captures nothing, so it does not depend on this window when it runs. A result without records
// gives an empty tail row.
ListTailRead dlgRentSumList::tailRead(const ListQuery& q) {
    return {RentSumTotalsStatement(q, m_terms), [](const DbRecordset& rs) {
                if (rs.recordCount() == 0)
                    return ListTailRow{};
                QVariantList values(RsColCount);
                values[RsOrderNo - 1] = kTailMark;
                // Column numbers start at 1, list positions and fields at 0: field 0 goes to
                // column RsTotal, field 1 to the next. The statement has to return its sums in
                // that column order.
                for (int col = RsTotal; col <= RsOwed; ++col)
                    values[col - 1] = rs.cell(0, col - RsTotal).toLongLong();
                // Within the fixed columns: a span across their edge would show its label twice.
                return ListTailRow{values, RsCarType};
            }};
}

void dlgRentSumList::screenButton(int index) {
    if (index == kBtnExcel)
        ExportSpreadToExcel(grid(), this, QStringLiteral("대여내역"), false);
}

// The condition is stored first because the search reads it back through filter() and tailRead.
void dlgRentSumList::Sp_ShowRentData(const DrillCondition& terms) {
    m_terms = terms;
    BtnSerch_Click();
}

dlgRentSumList* dlgRentSumList::Shown() { return SharedList().data(); }

dlgRentSumList* dlgRentSumList::OpenFresh(const DrillCondition& terms, QWidget* report) {
    if (dlgRentSumList* open = Shown()) {
        // With WA_DeleteOnClose, close() merely schedules the deletion. The delete on the next
        // line carries it out at once, which also empties the shared pointer before the new list
        // is stored.
        open->close();
        delete open; // discarded now, so that the fresh one is the only one
    }
    auto* list = new dlgRentSumList(report ? report->window() : nullptr);
    SharedList() = list;
    list->Sp_ShowRentData(terms);
    list->show();
    list->raise();
    list->activateWindow();
    return list;
}

dlgRentSumList* dlgRentSumList::OpenKeeping(const DrillCondition& terms, QWidget* caller) {
    QWidget* owner = caller ? caller->window() : nullptr;
    // A modal dialog blocks input to other windows, so a modeless list opened from one could not
    // be used.
    const bool modal = owner && owner->isModal();
    dlgRentSumList* list = Shown();
    if (!list) {
        list = new dlgRentSumList(owner);
        SharedList() = list;
    }
    list->Sp_ShowRentData(terms);
    if (!modal) {
        list->show();
        list->raise();
        list->activateWindow();
        return list;
    }
    // Over a modal dialog the list runs as a dialog of its own, through the one dialog runner; the
    // list's close (it deletes itself) ends it, and closing the dialog discards the list with it.
    list->hide();
    QDialog host(owner);
    host.setObjectName(QStringLiteral("dlgRentSumListHost"));
    host.setWindowTitle(list->windowTitle());
    host.resize(list->size());
    auto* box = new QVBoxLayout(&host);
    box->setContentsMargins(0, 0, 0, 0);
    // Qt::Widget drops the dialog flag set in the constructor, so the list becomes a plain child
    // inside the host. setParent hides the widget, hence the show() that follows.
    list->setParent(&host, Qt::Widget);
    box->addWidget(list);
    list->show();
    const QMetaObject::Connection ends = connect(list, &QObject::destroyed, &host, &QDialog::accept);
    RunDialog(host);
    // Two cases arrive here. If the list was closed it is already gone and this does nothing; if
    // the host was closed, the list is still its child, and its destroyed signal would otherwise
    // call accept() on a half-destroyed dialog.
    disconnect(ends); // the host's end takes the list with it, after its own part is gone
    return nullptr;
}
