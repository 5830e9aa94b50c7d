/*
 * Runs the reservation list: filters and tab feed listQuery, the grid is filled, and afterFill
 * renews the data from which the row labels are worked out. The commands act on the active row,
 * whose key, car and name they read from fixed column numbers, so the Col enum and initGrid must
 * agree. Opening a reservation remembers its row in nLastRow, and BtnSerch_Click returns to that
 * row after a search. Adding, changing, dispatching and deleting are done by the rental dialogs
 * and stores, and their outcome is turned into messages here.
 */
#include "rental/lists/ui/frmOrder.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/StatusLine.h"
#include "rental/lists/ui/ColumnView.h"
#include "rental/lists/ui/RentColumns.h"
#include "rental/lists/RentListMarks.h"
#include "rental/contract/CarRecheck.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/print/OrderSheet.h"
#include "rental/lists/ReservationLabels.h"
#include "rental/lists/ReservationListStore.h"
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/dlgUpdateView.h"
#include "fleet/models/CarCodeStore.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

namespace {

// Positions in the table that initGrid builds. The last columns have no caption and are hidden;
// they carry codes that the label rules read.
enum Col {
    ColKey = 1, ColLabel = 2, ColOrderNo = 3, ColCarNo = 7, ColStartDt = 8, ColEndDt = 10, ColName = 11, ColMobile = 13, ColCarId = 36, ColStatus = 38,
    ColStart = 39
};
enum Btn {
    BtnNew = 0, BtnOpen = 1, BtnDelete = 2, BtnContract = 4, BtnDispatch = 6, BtnSms = 7, BtnReplacement = 8,
    BtnSheet = 9, BtnView = 10
};

// Shared by the dialog that edits the mask and by UseColView, which applies it; both must name the
// same list.
constexpr int kViewType = 1;

const QString kTitle = QStringLiteral("예약관리");
const QString kPaidRefusal = QStringLiteral("삭제하실수 없습니다.!!! 해당 대여이력에 대한 입금내역이 있습니다.\n\n"
                                            "입금현황에서 해당 대여이력에 대한 입금내역을 먼저 삭제를 하신후 진행하시길 바랍니다.!!!");

ListScreenSpec orderSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("A0000");
    s.title = kTitle;
    s.panelText = QStringLiteral("예약관리 (배차전 예약차량에 대해서 관리합니다.)");
    s.search.fields = ContractSearchFields();
    // Each button carries its index, so the order on screen can change without touching
    // screenButton.
    s.buttons = {{0, QStringLiteral("일반예약")},  {8, QStringLiteral("보험대차")}, {6, QStringLiteral("즉시배차")},
                 {-1, {}},
                 {1, QStringLiteral("수정(F3)")},  {2, QStringLiteral("삭제(F4)")}, {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")},  {9, QStringLiteral("예 약 서")}, {4, QStringLiteral("계 약 서")},
                 {7, QStringLiteral("문자발송")},  {10, QStringLiteral("보기설정")}, {5, QStringLiteral("닫기(E)")}};
    s.tabs.captions = {QStringLiteral("     전   체     "), QStringLiteral("     접   수     "),
                       QStringLiteral("     취   소     ")};
    // The constructor fills the date kinds for this same tab with fillDays(1); change the two
    // together.
    s.tabs.start = 1;
    s.summary.panels = 6;
    s.editTitle = QStringLiteral("예약 수정");
    s.deletion.title = QStringLiteral("예약 삭제");
    s.deletion.nameCol = ColName;
    // These texts belong to the outcomes that deleteRecord returns: InUse for a paid reservation,
    // Gone for one already deleted, Changed for one dispatched meanwhile.
    s.deletion.inUseText = kPaidRefusal;
    s.deletion.inUseTitle = QStringLiteral("삭제 불가!!!");
    s.deletion.goneText = QStringLiteral("삭제 : 이미 삭제된 예약건입니다. 목록을 다시 확인하여 주십시오.");
    s.deletion.changedText =
        QStringLiteral("대여중 : 대여중인 차량에 대해서는 삭제를 하실수가 없습니다. 다시 확인하여 주십시오.");
    s.deletion.refreshAfterNo = false;
    // Delete (2), Excel (3) and close (5) are not listed, and screenButton has no case for them.
    s.ownButtons = {BtnNew, BtnOpen, BtnContract, BtnDispatch, BtnSms, BtnReplacement, BtnSheet, BtnView};
    return s;
}

QComboBox* combo(QWidget* parent, const char* name) {
    auto* cb = new QComboBox(parent);
    cb->setObjectName(QLatin1String(name));
    return cb;
}

// This list has its own contract print, apart from the one the day lists share. Until
// setContractPrint is called it is empty, and printRow then prints nothing.
frmOrder::ContractPrint& contractPrint() {
    static frmOrder::ContractPrint print;
    return print;
}

// The English locale groups by thousands, whatever the workstation's language: 1234 becomes "1,234
// 건".
QString counted(qint64 n) {
    return QLocale(QLocale::English).toString(n) + QStringLiteral(" 건");
}

} // namespace

void frmOrder::setContractPrint(ContractPrint print) {
    contractPrint() = std::move(print);
}

frmOrder::frmOrder(QWidget* parent) : RentRowList(orderSpec(), parent) {
    setObjectName(QStringLiteral("frmOrder"));
    setWindowTitle(kTitle);
    QHBoxLayout* bar = filterBar();
    // Inserts before the bar's last item, so the filters stand in the order in which they are put.
    auto put = [bar](QWidget* w) { bar->insertWidget(bar->count() - 1, w); };
    m_cbDays = combo(this, "CbDays");
    put(m_cbDays);
    const QDate today = OfficeToday();
    AddPeriodPickers(this, bar, today, today, m_dtp);
    m_cbOrderType = combo(this, "CbOrderType");
    // The number is the stored code of the kind, not its place in the combo: the third item has
    // code 0.
    const QList<QPair<QString, int>> kinds = {{QStringLiteral(" - 대여구분 -"), 999}, {QStringLiteral("임시"), 4},
                                              {QStringLiteral("일반"), 0},        {QStringLiteral("중기"), 2},
                                              {QStringLiteral("장기"), 3}};
    for (const auto& k : kinds)
        m_cbOrderType->addItem(k.first, k.second);
    m_cbCarType = combo(this, "CbCarType");
    m_cbCarType->addItem(QStringLiteral("   -- 차종 선택 --"));
    m_cbCarType->setMinimumWidth(120);
    m_cbAgent = combo(this, "CBAgent");
    m_cbAgent->setMinimumWidth(110);
    for (QWidget* w : {static_cast<QWidget*>(m_cbOrderType), static_cast<QWidget*>(m_cbCarType),
                       static_cast<QWidget*>(m_cbAgent)})
        put(w);
    // The date kinds depend on the tab, and tab 1 is the one the list starts on.
    fillDays(1);
    // The kind, model and branch search at once; the date kind and days wait for the search button.
    for (QComboBox* cb : {m_cbOrderType, m_cbCarType, m_cbAgent})
        connect(cb, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    // Last, because the filters must exist by then, and because virtual calls made from this
    // constructor reach this class's own methods, which they would not do from a base constructor.
    Form_Load();
}

// Each tab puts its likeliest date first, so the code is kept as item data and the position means
// nothing: item 1 is code 0 on tab 0, code 1 on tab 1 and code 3 on tab 2. A tab change goes back
// to the first item, code 999, and drops the date kind chosen before.
void frmOrder::fillDays(int tab) {
    m_cbDays->clear();
    QList<QPair<QString, int>> items{{QStringLiteral("- 일시검색 -"), 999}};
    if (tab == 0)
        items << qMakePair(QStringLiteral("예약일시"), 0) << qMakePair(QStringLiteral("배차예정일"), 1)
              << qMakePair(QStringLiteral("취소일시"), 3) << qMakePair(QStringLiteral("수정일시"), 2);
    else if (tab == 2)
        items << qMakePair(QStringLiteral("취소일시"), 3);
    else
        items << qMakePair(QStringLiteral("배차예정일"), 1) << qMakePair(QStringLiteral("예약일시"), 0)
              << qMakePair(QStringLiteral("수정일시"), 2);
    for (const auto& i : items)
        m_cbDays->addItem(i.first, i.second);
    m_cbDays->setCurrentIndex(0);
}

void frmOrder::tabChanged(int tab) {
    fillDays(tab);
}

// The combos are emptied and filled anew, so the choice of model starts again at the first item.
// If the models cannot be read, that item stands alone and the list can still be searched without
// a model.
void frmOrder::activateFilters() {
    m_cbCarType->clear();
    m_cbCarType->addItem(QStringLiteral("   -- 차종 선택 --"));
    QList<CarModelName> models;
    if (ReadCarModelNames(&models)) {
        for (const CarModelName& m : models)
            m_cbCarType->addItem(m.name, m.carSubId);
    }
    m_cbCarType->setCurrentIndex(0);
    // A branch user's own code is passed as the branch to choose; for code 0 an empty text is
    // passed and the combo stays enabled.
    FillAgentCombo(m_cbAgent, gAgentCd != 0 ? QString::number(gAgentCd) : QString(),
                   QStringLiteral("     -- 영 업 소 --"), true);
    // A branch user lists only the own branch.
    m_cbAgent->setEnabled(gAgentCd == 0);
}

void frmOrder::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    const double sw = StampWidth(GetStpType5());
    // These 17 columns are followed by six money columns (18 to 23), six more (24 to 29), six
    // stamps (30 to 35) and four hidden ones (36 to 39). That puts the car's code at ColCarId 36,
    // the status at 38 and the start at 39; a new column in front of them moves them all.
    QList<RentColumn> cols = {
        {QStringLiteral("예약번호"), 8.5, l, kRentKey, RentHidden}, {QStringLiteral("금일"), 6, c},
        {QStringLiteral("계약번호"), 12, c}, {QStringLiteral("예약상태"), 8, c, kRentYellow}, {QStringLiteral("분류"), 8, c},
        {QStringLiteral("차량모델"), 15, l, kRentGrey}, {QStringLiteral("차량번호"), 9, c},
        {QStringLiteral("대여예정"), sw, c, kRentGrey}, {QStringLiteral("대여기간"), 10, c, kRentYellow},
        {QStringLiteral("반납예정"), sw, c, kRentGrey}, {RenterNameCaption(), 15, l, kRentGreen}, {QStringLiteral("전화번호"), 11},
        {QStringLiteral("휴대번호"), 11}, {QStringLiteral("특약사항"), 8, c}, {QStringLiteral("보험연령"), 7, c},
        {QStringLiteral("인도장소"), 15}, {QStringLiteral("반납장소"), 15}};
    cols << ContractMoneyColumns();
    cols << QList<RentColumn>{{QStringLiteral("할인율"), 5, c},   {QStringLiteral("비고사항"), 25},
                              {QStringLiteral("변속"), 8, c},     {QStringLiteral("사용연료"), 8, c},
                              {QStringLiteral("조력자"), 10},     {QStringLiteral("영업소"), 10, c, kRentYellow}};
    cols << StampColumns(true) << HiddenColumns(4);
    layColumns(cols, 16, 18, 7);
    // After the layout, since the mask shows and hides columns that must already be there.
    UseColView();
}

// Runs after the layout, after each fill and, called by name, after a save in the column dialog.
// The stored mask is read again each time.
void frmOrder::UseColView() {
    UseColumnView(grid(), kViewType);
}

QList<SpreadRowRule> frmOrder::rowRules() const {
    QList<SpreadRowRule> rules;
    // The rules hold the same LabelState as the list, not a copy of its contents. afterFill can
    // therefore change the time and the cars without building the rules again; putting a new
    // object into m_labels would leave the rules with the old one.
    const std::shared_ptr<LabelState> state = m_labels;
    for (ReservationLabel kind : {ReservationLabel::Over, ReservationLabel::Today, ReservationLabel::Waiting,
                                  ReservationLabel::Temporary, ReservationLabel::Cancelled,
                                  ReservationLabel::Replacement}) {
        SpreadRowRule r;
        r.col = ColLabel;
        // The row's label is worked out from its status and start, then adjusted for a car out on
        // a replacement, and compared with this rule's kind. It has a single value, so a row
        // matches at most one of the six rules.
        r.when = [state, kind](const SpreadRow& row) {
            const ReservationLabel base = LabelForRow(row.text(ColStatus), row.text(ColStart), state->now);
            return LabelWithReplacement(base, row.text(ColCarNo), row.text(ColCarId), state->cars) == kind;
        };
        r.picture = LabelPicture(kind);
        rules << r;
    }
    return rules;
}

QList<ListSideRead> frmOrder::summaryReads() {
    // The counters take the user's branch and the office's date, not the filters chosen on screen.
    // An answer that cannot be read leaves all six panels as they were.
    return {{ReservationCountersStatement(gAgentCd, OfficeToday()), [this](const DbRecordset& rs) {
                 ReservationCounters c;
                 if (!ReservationCountersFrom(rs, &c))
                     return;
                 setSummary(0, QStringLiteral("전체예약 : ") + counted(c.total));
                 setSummary(1, QStringLiteral("금일예약 : ") + counted(c.today));
                 setSummary(2, QStringLiteral("임시예약 : ") + counted(c.temporary));
                 setSummary(3, QStringLiteral("예약현황 : ") + counted(c.reserved));
                 setSummary(4, QStringLiteral("취소현황 : ") + counted(c.cancelled));
                 setSummary(5, QStringLiteral("금일배차 : ") + counted(c.startToday));
             }}};
}

ListQuery frmOrder::listQuery() const {
    ReservationFilter f;
    readSearchAndPeriod(&f, m_cbDays, m_dtp);
    // The first item of each combo means no restriction, so the position is tested and not the
    // code: "일반" has the valid code 0, and the first kind's 999 must not reach the filter.
    if (m_cbCarType->currentIndex() > 0)
        f.carSubId = m_cbCarType->currentData();
    if (m_cbOrderType->currentIndex() > 0)
        f.rentKind = QString::number(m_cbOrderType->currentData().toInt());
    if (m_cbAgent->currentIndex() > 0)
        f.agentItem = m_cbAgent->currentData();
    // The user's own branch is passed in any case, separately from the branch chosen in the combo.
    f.agentCd = gAgentCd;
    f.tab = currentTab();
    f.dateStyle = GetStpType5().trimmed();
    return ReservationListQuery(f);
}

void frmOrder::afterFill() {
    // The labels compare with the minute of this search, and the cars out on a replacement now.
    m_labels->now = MinuteStamp(OfficeNow());
    // Read into a set of its own, so a failed read keeps the cars of the search before.
    QSet<QString> cars;
    if (ReadReplacementCars(&cars))
        m_labels->cars = cars;
    UseColView();
}

void frmOrder::BtnSerch_Click() {
    searchKeeping(nLastRow);
}

void frmOrder::openEditor(bool add, const QString& key) {
    if (add) {
        // The window is a shared instance that may still hold the state of an earlier use, so both
        // flags are set before it runs.
        dlgUpdateOrderStep1* w = dlgUpdateOrderStep1::instance();
        w->pboolAdd = true;
        w->nShowStep2 = false;
        RunDialog(*w);
        return;
    }
    // Stored before the window opens, because its save refreshes this list and needs the row;
    // without an active row it is row 1.
    nLastRow = activeRowOr(1);
    // An empty caller tag: the window's save refreshes this list.
    dlgUpdateOrderStep2* w = OpenStoredOrderTitled(key.toInt(), QString(), QStringLiteral("예약 접수"));
    if (!w)
        return;
    // The two controls are found by object name and passed over when missing, so renaming them in
    // the dialog would leave them enabled here without any error.
    for (const char* name : {"BtnSelect_1", "OptRentType_1"}) {
        if (QWidget* c = w->findChild<QWidget*>(QLatin1String(name)))
            c->setEnabled(false);
    }
}

void frmOrder::openReservation() {
    const QString key = keyOrRefuse(QStringLiteral("예약 수정"), QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."),
                                   true);
    if (!key.isEmpty())
        openEditor(false, key);
}

// A customer may hold several reservations: the question names the one it deletes.
QString frmOrder::deleteQuestion(const QString&) const {
    // The key is not used: the text comes from the active row, which must therefore be the row
    // being deleted. A reservation without a car is shown as "미지정".
    const QString carNo = activeCellText(ColCarNo);
    return QStringLiteral("삭제확인 : ") + activeCellText(ColName) +
           QStringLiteral("님의 예약건을 삭제하시겠습니까.?\n\n계약번호 : ") + activeCellText(ColOrderNo) +
           QStringLiteral(", 차량번호 : ") + (carNo.isEmpty() ? QStringLiteral("미지정") : carNo) +
           QStringLiteral("\n대여기간 : ") + activeCellText(ColStartDt) + QStringLiteral(" ~ ") +
           activeCellText(ColEndDt);
}

WriteResult frmOrder::deleteRecord(const QString& key) {
    // With no default branch, the compiler can warn when ReservationDelete gains a value; such a
    // value would end as Failed.
    switch (DeleteReservation(key.toInt())) {
    case ReservationDelete::Done: return WriteResult::Done;
    case ReservationDelete::Gone: return WriteResult::Gone;
    case ReservationDelete::Paid: return WriteResult::InUse;
    // Dispatched at another desk since the list was read.
    case ReservationDelete::Dispatched: return WriteResult::Changed;
    case ReservationDelete::Failed: break;
    }
    return WriteResult::Failed;
}

void frmOrder::dispatchNow() {
    if (!CanUpdate(spec().moduleCd))
        return;
    const QString title = QStringLiteral("차량 배차처리");
    const QString key = keyOrRefuse(title, QStringLiteral("배차처리 : 배차처리하실 대상을 선택하여 주십시오."), false);
    if (key.isEmpty())
        return;
    // A reservation may be made without a car, but a dispatch needs one, so it stops here before
    // the question is asked.
    const QString carNo = activeCellText(ColCarNo);
    if (carNo.isEmpty()) {
        MsgBox(QStringLiteral("차량미지정 : 지정된 차량이 없습니다. 차량을 선택하신후 배차처리를 하시길 바랍니다."),
               MsgIcon::Critical, MsgButtons::Ok, title);
        return;
    }
    if (MsgBox(QStringLiteral("배차확인 : ★★★ 차량을 현재시각으로 배차처리 합니다.!!! ★★★\n\n\n차량번호 : ") + carNo +
                   QStringLiteral(", 고객성명 : ") + activeCellText(ColName) +
                   QStringLiteral("님에 대한 예약건을 배차처리 하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, title) == MsgAnswer::Yes) {
        // The second call runs only when the first fails, which gives the connection one more try.
        if (OpenDB() || OpenDB()) {
            DispatchResult result;
            std::optional<CarHolder> holder;
            {
                BusyGuard busy(this);
                // The time is taken after the user's answer, so a question left open for ten
                // minutes does not date the dispatch ten minutes early. The holder is filled for
                // the CarBusy message below.
                result = DispatchReservation(key.toInt(), OfficeNow(), gAdminCd, &holder);
            }
            // Closed before the messages, so the connection is not held while the user reads them.
            CloseDB();
            if (result == DispatchResult::Done)
                MsgBox(QStringLiteral("배차완료 : 정상적으로 배차 되었습니다.                  \n\n"
                                      "배차차량은 대여관리에서 관리됩니다.                  "),
                       MsgIcon::Information, MsgButtons::Ok, QStringLiteral("배차완료"));
            else if (result == DispatchResult::CarBusy)
                ShowCarBusy(holder);
            else if (result == DispatchResult::Refused)
                MsgBox(QStringLiteral("배차불가 : 이미 배차되었거나 취소된 예약건입니다. 목록을 다시 확인하여 주십시오."),
                       MsgIcon::Critical, MsgButtons::Ok, title);
        }
    }
    // The list is read again after a No as well as after a dispatch. The guard has ended by now,
    // which matters because searchKeeping does nothing while gBusy is set.
    BtnSerch_Click();
}

void frmOrder::newReplacement() {
    if (!CanInsert(spec().moduleCd))
        return;
    // Without an active row this stores 0, where openEditor stores 1.
    nLastRow = activeRowOr(0);
    OpenDirectEntry(QStringLiteral("보험대차 접수"), QStringLiteral("ORDER"), true);
}

// Rights are tested in different places: for a new reservation and the column view here, for
// dispatch and replacement in their own methods, and for prints and messages inside RentRowList. A
// new case must bring its own test or call a method that has one.
void frmOrder::screenButton(int index) {
    if (gBusy)
        return;
    const QString& mod = spec().moduleCd;
    switch (index) {
    case BtnNew:
        if (CanInsert(mod))
            openEditor(true, QString());
        break;
    case BtnOpen:
        openReservation();
        break;
    case BtnContract:
        printContract(contractPrint());
        break;
    case BtnDispatch:
        dispatchNow();
        break;
    case BtnSms:
        sendRowsToSms(ColName, ColMobile);
        break;
    case BtnReplacement:
        newReplacement();
        break;
    case BtnSheet:
        // PrintOrderSheet needs only the key, so the lambda drops the parent window that a
        // RowPrint is given.
        printRow([](const QString& key, QWidget*) { PrintOrderSheet(key); }, QStringLiteral("예약서 출력"),
                 QStringLiteral("예약서 출력 : 출력하실 대상을 선택하여 주십시오."));
        break;
    case BtnView:
        if (CanPrint(mod))
            dlgUpdateView::Open(kViewType, this);
        break;
    default:
        break;
    }
}
