/*
 * Runs the paged customer list: the constructor builds the filter controls and the page source,
 * and filter() turns the state of the controls into the arguments of the page query. ListScreen
 * calls back for editing and deleting, while screenButton answers the buttons that are this
 * screen's own. Deleting and withdrawing both end in the same kind of text message, through
 * sendKind2. Row moves in the grid lead through activeRowMoved to ShowCustRentHistory, which fills
 * the side pane. Withdrawal and history reads each open the connection, with one retry, and close
 * it afterwards.
 */
#include "customers/ui/frmCustomer.h"

#include "core/db/DBConnect.h"
#include "widgets/inputs/ComboFillers.h"
#include "core/app/DialogRunner.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "customers/ui/dlgUpdateCustomer.h"
#include "customers/ui/dlgUpdateCustomerLevel.h"
#include "widgets/screens/ListFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Columns count from 1 and must match the order in initGrid: 고객번호 is 1, 고객성명 5, 휴대전화 8, 포인트 17,
// 이용횟수 18. A column inserted there shifts these numbers, and text messages would then pick up the
// wrong name or number.
enum Col { ColCode = 1, ColName = 5, ColMobile = 8, ColPoint = 17, ColUseCnt = 18 };

constexpr ColorRef kYellow = RGB(0xFF, 0xFF, 0xD6);
constexpr ColorRef kBlueGrey = RGB(0xF1, 0xF3, 0xFA);
constexpr ColorRef kIvory = RGB(0xFC, 0xFA, 0xF3);

ListScreenSpec customerSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("D0000");
    s.title = QStringLiteral("고객관리");
    s.search.fields = {QStringLiteral("통합검색"), QStringLiteral("주민번호"), QStringLiteral("사업자명"),
                       QStringLiteral("법인번호"), QStringLiteral("주소"),     QStringLiteral("이메일"),
                       QStringLiteral("면허번호"), QStringLiteral("비고사항")};
    // The number identifies the button, not its place in the row: screenButton acts on 6, 7 and 8.
    s.buttons = {{0, QStringLiteral("등록(F2)")}, {1, QStringLiteral("수정(F3)")}, {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {7, QStringLiteral("탈퇴(&O)")},  {8, QStringLiteral("등급관리")},  {6, QStringLiteral("문자발송")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")},  {4, QStringLiteral("인쇄(F7)")},  {5, QStringLiteral("닫기(E)")}};
    s.tabs.codeGroup = QStringLiteral("15");
    s.tabs.inUseByName = true;
    s.summary.rightGates = false; // the counters hide without the summary right; the list still shows
    s.paging.on = true;
    s.summary.panels = 6;
    s.editTitle = QStringLiteral("고객 수정");
    s.deletion.title = QStringLiteral("고객 삭제");
    s.deletion.ask = QStringLiteral("님을 삭제하시겠습니까.?");
    s.deletion.doneText = QStringLiteral("삭제완료 : 정상적으로 해당 고객이 삭제 되었습니다.");
    s.deletion.nameCol = ColName;
    return s;
}

const char16_t* const kCounterLabels[6] = {u"전체회원 : ", u"당월등록 : ", u"당일등록 : ",
                                           u"전일등록 : ", u"정상회원 : ", u"탈퇴회원 : "};

// Pairs label i with counters[i], so CustomerTotals must hold its six counters in label order. The
// total travels apart from them.
PageCount customerCount(const CustomerTotals& t) {
    PageCount count{t.total, {}};
    for (int i = 0; i < 6; ++i)
        count.counters << CounterText(QString::fromUtf16(kCounterLabels[i]), t.counters[i], QStringLiteral(" 명"));
    return count;
}

QComboBox* combo(const QString& name, const QStringList& items, QWidget* parent) {
    return MakeFilterCombo(parent, name, items);
}

} // namespace

frmCustomer::frmCustomer(QWidget* parent) : ListScreen(customerSpec(), parent) {
    setObjectName(QStringLiteral("frmCustomer"));
    // The lambda reads the controls when it is called, not now, so it can be installed before the
    // combos below exist; it must not be called until they do.
    setPageSource({[this] { return CustomerListArgs(filter()); }, CustomerPageQuery, CustomerWindowParams,
                   TotalsCount(CustomerTotalsStatement, CustomerTotalsFrom, customerCount), CustomerAnchorsStatement});
    m_cbDays = combo(QStringLiteral("CbDays"),
                     {QStringLiteral("- 일시검색 -"), QStringLiteral("적성만료일"), QStringLiteral("등록일시"),
                      QStringLiteral("수정일시")},
                     this);
    const QDate today = OfficeToday();
    for (int i = 0; i < 2; ++i) {
        m_dtp[i] = new QDateEdit(today, this);
        m_dtp[i]->setObjectName(QStringLiteral("DtpDt_%1").arg(i));
        m_dtp[i]->setCalendarPopup(true);
        m_dtp[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    m_cbCusStatus = combo(QStringLiteral("CbCusStatus"), {QStringLiteral(" - 정상 -"), QStringLiteral(" - 탈퇴 -")}, this);
    m_cbAgent = combo(QStringLiteral("CBAgent"), {QStringLiteral("       --  영업소  --")}, this);
    m_cbAgent->setMinimumWidth(120);
    m_cbService = combo(QStringLiteral("CbService"),
                        {QStringLiteral("    -  문자/메일  -"), QStringLiteral("문자 수신"), QStringLiteral("문자 거부"),
                         QStringLiteral("이메일 수신"), QStringLiteral("이메일 거부")},
                        this);
    QHBoxLayout* bar = filterBar();
    // Each insert goes before the bar's last item, and the count grows with it, so the widgets
    // keep the order of this list: with three items already there they land at 2, 3, 4 and so on.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbDays, m_dtp[0], m_dtp[1], m_cbCusStatus, m_cbAgent, m_cbService})
        bar->insertWidget(bar->count() - 1, w);
    // activated fires on a user's choice and not on changes made by code, so filling the branch
    // combo starts no search. A new date kind alone does not search either, as m_cbDays is not
    // connected here.
    for (QComboBox* c : {m_cbCusStatus, m_cbAgent, m_cbService})
        connect(c, &QComboBox::activated, this, &ListScreen::BtnSerch_Click);

    // The rentals pane at the right of the tabs, and its check box at the end of the button row.
    m_pane = new SpreadGrid(this);
    m_pane->setObjectName(QStringLiteral("PLViewMac"));
    m_pane->setMinimumWidth(420);
    m_pane->hide();
    // The tabs are taken out of the base's vertical layout and put back at the same index inside a
    // horizontal row, so that the pane can sit beside them. The stretch factors of 1 give the free
    // space to the tabs. The base must have built the layout and TabControl by now, because both
    // are used directly.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    auto* tabs = findChild<QTabWidget*>(QStringLiteral("TabControl"));
    const int at = outer->indexOf(tabs);
    outer->removeWidget(tabs);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(tabs, 1);
    middle->addWidget(m_pane);
    outer->insertLayout(at, middle, 1);
    m_chkView = new QCheckBox(QStringLiteral("대여내역 보기"), this);
    m_chkView->setObjectName(QStringLiteral("ChkView"));
    if (auto* buttons = findChild<QFrame*>(QStringLiteral("PLButtonBar")))
        buttons->layout()->addWidget(m_chkView);
    connect(m_chkView, &QCheckBox::clicked, this, &frmCustomer::ChkView_Click);

    // The filter controls have to exist by now, since filter() and activateFilters use them. The
    // selection signal is connected only at the end of the constructor, so row changes during this
    // call read no history.
    Form_Load();
    // The pane: two frozen columns, the history query's eleven columns.
    InitSpread(m_pane);
    SpreadModel* p = m_pane->sheet();
    p->setMaxCols(11);
    p->setMaxRows(0);
    m_pane->setColsFrozen(2);
    p->setHeaderRowHeightPt(16);
    p->setRowHeightPt(16);
    // Entry c - 1 describes column c. A back of 0 means no colour of its own. Column 1 is hidden
    // below but still counts, so of the two frozen columns only 상태 is seen.
    const struct {
        const char16_t* caption;
        double width;
        int align;
        ColorRef back;
    } pane[] = {{u"", 0, Spread::AlignLeft, 0},
                {u"상태", 8, Spread::AlignCenter, kYellow},
                {u"대여기간", 17, Spread::AlignCenter, kBlueGrey},
                {u"분류", 7, Spread::AlignCenter, 0},
                {u"모델", 14, Spread::AlignLeft, 0},
                {u"차량번호", 10, Spread::AlignLeft, 0},
                {u"변속", 9, Spread::AlignCenter, 0},
                {u"사용연료", 9, Spread::AlignCenter, 0},
                {u"차량소유", 10, Spread::AlignCenter, 0},
                {u"할인율", 6, Spread::AlignRight, 0},
                {u"대여요금", 7, Spread::AlignRight, 0}};
    p->setRow(-1);
    for (int c = 1; c <= 11; ++c) {
        p->setHeaderText(1, c, QString::fromUtf16(pane[c - 1].caption));
        m_pane->setColWidthChars(c, pane[c - 1].width);
        if (pane[c - 1].align != Spread::AlignLeft)
            SetColAlign(m_pane, c, pane[c - 1].align);
        if (pane[c - 1].back)
            SetCellColor(m_pane, c, -1, pane[c - 1].back, 0);
    }
    SetColNum(m_pane, 11);
    HideCol(m_pane, 1);
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmCustomer::activeRowMoved);
}

void frmCustomer::initGrid() {
    const int C = Spread::AlignCenter, L = Spread::AlignLeft;
    setColumns({{QStringLiteral("고객번호"), 8.5, C},
                {QString(), 0, L, 0, true},
                {QString(), 0, L, 0, true},
                {QStringLiteral("상태"), 7, C, kYellow},
                {QStringLiteral("고객성명"), 23, L, kBlueGrey},
                {QStringLiteral("주민/사업"), 12},
                {QStringLiteral("전화번호"), 11},
                {QStringLiteral("휴대전화"), 11},
                {QStringLiteral("회사(대표자)"), 10},
                {QStringLiteral("법인번호"), 12},
                {QStringLiteral("고객구분"), 10, C, kYellow},
                {QStringLiteral("주소"), 40},
                {QStringLiteral("면허종류"), 10, C, kIvory},
                {QStringLiteral("면허번호"), 14},
                {QStringLiteral("유효기간"), 10, C, kIvory},
                {QStringLiteral("영업소"), 10, C},
                {QStringLiteral("포인트"), 8, L, kYellow},
                {QStringLiteral("이용횟수"), 8},
                {QStringLiteral("최근이용일"), 9, C},
                {QStringLiteral("발행일시"), 9, C},
                {QStringLiteral("적성만료일"), 10, C},
                {QStringLiteral("이메일"), 20},
                {QStringLiteral("문자"), 7, C},
                {QStringLiteral("Email"), 7, C},
                {QStringLiteral("월청구일"), 7, C},
                {QStringLiteral("부가세"), 7, C},
                {QStringLiteral("비고사항"), 40},
                {QStringLiteral("등록자"), 8, C},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정자"), 8, C},
                {QStringLiteral("수정일시"), 18}},
               16, 18);
    grid()->sheet()->setRow(-1);
    SetColNum(grid(), ColPoint);
    SetColNum(grid(), ColUseCnt);
    // The five include columns 2 and 3, which have no caption or width, so 고객번호, 상태 and 고객성명 are
    // what stays in view.
    grid()->setColsFrozen(5);
}

// The combo indexes go out as they are, so the item order in the constructor matters: status 0 is
// 정상 and 1 is 탈퇴, service 0 is the heading entry and 1 to 4 are the consent choices. Reordering
// the items changes what is searched.
CustomerFilter frmCustomer::filter() const {
    CustomerFilter f;
    takeSearch(&f, m_cbDays, m_dtp);
    f.status = m_cbCusStatus->currentIndex();
    f.level = currentTabCode();
    f.agent = GetComboCode(m_cbAgent);
    f.service = m_cbService->currentIndex();
    return f;
}

void frmCustomer::activateFilters() {
    FillAgentCombo(m_cbAgent, QString(), QStringLiteral("       --  영업소  --"), false);
}

// A new customer is edited in a local dialog through runEditor; an existing one goes to
// ShowCustomer, which gets the refresh as a callback. The QPointer turns null when this screen is
// destroyed, so a late callback does nothing instead of touching a dead object.
void frmCustomer::openEditor(bool add, const QString& key) {
    const QPointer<frmCustomer> self(this);
    auto refresh = [self] {
        if (self)
            self->BtnSerch_Click();
    };
    if (add) {
        dlgUpdateCustomer dlg(true, this);
        dlg.pFrm = QString();
        runEditor(dlg);
        return;
    }
    dlgUpdateCustomer::ShowCustomer(key.toInt(), QString(), refresh, this);
}

// True lets the deletion go on. A failed check counts as a refusal, a customer without contracts
// passes with no further question, and one with contracts needs a Yes.
bool frmCustomer::confirmDelete(const QString& key) {
    bool has = false;
    if (!CustomerHasContracts(key.toInt(), &has))
        return false;
    if (!has)
        return true;
    return MsgBox(QStringLiteral("해당고객은 이미 예약내역이 있는 고객입니다. 삭제시 예약내역에서 보실수가 없습니다. "
                                 "\n\n그래도 삭제를 계속하시겠습니까?"),
                  MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("고객 삭제")) == MsgAnswer::Yes;
}

WriteResult frmCustomer::deleteRecord(const QString& key) {
    return DeleteCustomer(key.toInt());
}

// Reads name and number from the active row, so it has to run while the grid still shows the
// deleted customer there. qMax turns an active row below 1 into row 1.
void frmCustomer::afterDelete(const QString&) {
    const int row = qMax(1, grid()->activeRow());
    sendKind2(GetCellText(grid(), ColName, row).trimmed(), GetCellText(grid(), ColMobile, row).trimmed());
}

void frmCustomer::sendKind2(const QString& name, const QString& mobile) {
    QString text = GetSMS_Msg2();
    text.replace(QStringLiteral("[받는사람]"), name);
    SendAutoSMS(mobile, name, text, QStringLiteral("2"));
}

void frmCustomer::screenButton(int index) {
    const QString& mod = spec().moduleCd;
    switch (index) {
    case 6:
        if (CanEtcService(mod))
            MakeSMSFileFromGrid(grid(), {ColCode, ColName, ColMobile, 0});
        break;
    case 7:
        withdraw();
        break;
    case 8: {
        dlgUpdateCustomerLevel dlg(this);
        RunDialog(dlg);
        break;
    }
    default:
        break;
    }
}

// Checks the update right and that the list has rows, then the key, then asks, and only then
// writes. Name and mobile are copied from the grid first, because the message goes out after the
// write has succeeded. Done confirms and sends the text, Gone reports the missing record, and
// another result shows no message here.
void frmCustomer::withdraw() {
    if (!CanUpdate(spec().moduleCd) || grid()->sheet()->maxRows() == 0)
        return;
    const QString key = selectedKey();
    const QString title = QStringLiteral("고객 탈퇴");
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("탈퇴 : 탈퇴하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok, title);
        return;
    }
    const int row = qMax(1, grid()->activeRow());
    const QString name = GetCellText(grid(), ColName, row).trimmed();
    const QString mobile = GetCellText(grid(), ColMobile, row).trimmed();
    if (MsgBox(QStringLiteral("탈퇴확인 : ") + name + QStringLiteral("님을 탈퇴 처리 하시겠습니까.?\n\n"
                                                                "주의. 탈퇴시 렌터 예약 찾기에서 검색이 되지 않습니다.!"),
               MsgIcon::Question, MsgButtons::YesNo, title) == MsgAnswer::Yes) {
        if (OpenDB() || OpenDB()) {
            WriteResult result;
            {
                // This guard's scope ends before the message boxes, so it covers the write alone.
                BusyGuard busy(this);
                result = WithdrawCustomer(key.toInt());
            }
            if (result == WriteResult::Done) {
                MsgBox(QStringLiteral("탈퇴완료 : 정상적으로 해당 고객이 탈퇴 처리 되었습니다."), MsgIcon::Information,
                       MsgButtons::Ok, QStringLiteral("탈퇴완료"));
                sendKind2(name, mobile);
            } else if (result == WriteResult::Gone) {
                ShowRecordGone(title);
            }
        }
        // Runs whether or not the open worked, and before the list is searched again.
        CloseDB();
    }
    // A No also comes here, so the list is read again even when nothing was written.
    BtnSerch_Click();
}

void frmCustomer::ChkView_Click() {
    if (gBusy)
        return;
    m_pane->setVisible(m_chkView->isChecked());
}

// currentChanged also fires when only the column changes, so the early return matters: nothing is
// read while gBusy is set or the box is unticked. An empty list or a row without a key clears the
// pane, so that it does not go on showing another customer's rentals.
void frmCustomer::activeRowMoved() {
    if (gBusy || !m_chkView->isChecked())
        return;
    if (grid()->sheet()->maxRows() > 0 && !selectedKey().isEmpty())
        ShowCustRentHistory();
    else
        m_pane->sheet()->setMaxRows(0);
}

void frmCustomer::ShowCustRentHistory() {
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    BusyGuard busy(this);
    if (OpenDB() || OpenDB()) {
        DbRecordset rows;
        // The recordset is moved into the pane, so rows must not be used after this.
        if (ReadCustomerRentHistory(key.toInt(), &rows))
            m_pane->setRecordset(std::move(rows));
    }
    CloseDB();
}
