/*
 * Shows the received payments as a paged list, adding combos for item, method, branch and
 * collector to the bars of the list base. The constructor hands the base a page source that calls
 * filter(), so the state of the widgets becomes the SQL arguments whenever they are asked for. The
 * screen's own buttons arrive at screenButton, which opens the contract, corrects or deletes the
 * payment of the active row, or passes the grid to the SMS program. The contract window and the
 * payment dialog are reached through two functions shared by all instances; until they are
 * installed, those two buttons open nothing.
 */
#include "money/received/ui/frmRenterPayment.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "rental/payments/PaymentStore.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace {

// Columns count from 1 and follow both the select list of PaymentPageQuery and the column list of
// initGrid: the renter's name is 9th in each. A column added in one place has to be added in the
// others, and the numbers after it moved.
enum Col {
    ColKey = 1,
    ColOrder = 2,
    ColPaidDt = 5,
    ColName = 9,
    ColAmount = 12,
    ColMobile = 15,
    ColCashCd = 24,
    ColSgCheck = 25,
};
enum Button { BtnContract = 0, BtnEditPay = 1, BtnDeletePay = 2, BtnSms = 6 };

constexpr ColorRef kYellow = RGB(0xFF, 0xFF, 0xD6);
constexpr ColorRef kGreen = RGB(0xF7, 0xFC, 0xF1);
constexpr ColorRef kGrey = RGB(0xF3, 0xF5, 0xF6);
constexpr ColorRef kBlue = RGB(0x00, 0x00, 0xFF);

// The order carries the item code. 대여요금 is second here, so it stands at combo position 2 and is
// sent as 1. A new entry also needs the array size and the upper bound 17 in PaymentListArgs
// raised.
const char16_t* const kPayItems[17] = {u"계약금",   u"대여요금", u"유류비용",   u"범칙금",     u"편도요금", u"네비게이션",
                                       u"일반자차", u"슈퍼자차", u"배/회차요금", u"환불요금",   u"초과요금", u"사고면책금",
                                       u"사고보상금", u"청구손실비", u"수리비용", u"보증금",     u"기타비용"};

// Used for both the search field and the grid column, so the two name the same person.
QString nameCaption() {
    return GetStpType2().trimmed() == QLatin1String("0") ? QStringLiteral("운전자명") : QStringLiteral("예약자명");
}

ListScreenSpec paymentSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("A0002");
    s.title = QStringLiteral("입금내역");
    s.search.fields = {QStringLiteral("통합검색"),   nameCaption(),
                       QStringLiteral("전화번호"),   QStringLiteral("조력자"),
                       QStringLiteral("차량번호"),   QStringLiteral("계약번호"),
                       QStringLiteral("계산서번호"), QStringLiteral("비고사항")};
    // The number identifies a button, not its place: the SMS button is 6 although it stands before
    // the close button, 5.
    s.buttons = {{0, QStringLiteral("대여내역")}, {1, QStringLiteral("수정(F3)")}, {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")},  {4, QStringLiteral("인쇄(F7)")},  {6, QStringLiteral("문자발송")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    // Edit and delete are handled by this screen itself, because its openEditor does nothing and
    // its deleteRecord just returns Failed.
    s.ownButtons = {BtnContract, BtnEditPay, BtnDeletePay, BtnSms};
    // The tab's index goes into the filter unchanged, so this order is tied to the codes "1" to
    // "4" that PaymentListArgs sends; the first tab, 0, sends NULL.
    s.tabs.captions = {QStringLiteral("    전 체    "), QStringLiteral("    일 반    "),
                       QStringLiteral("    중 기    "), QStringLiteral("    장 기    "),
                       QStringLiteral("    보 험    ")};
    s.summary.rightGates = false;  // the totals hide without the summary right; the list still shows
    s.search.activateOpens = true; // the first activation fills the method, branch and collector lists
    s.paging.on = true;
    s.paging.rows70 = 70; // "70건" shows as many rows as it says
    s.summary.panels = 4;
    s.editTitle = QStringLiteral("입금내역 수정");
    s.deletion.title = QStringLiteral("입금내역 삭제");
    s.deletion.nameCol = ColName;
    return s;
}

// The total goes apart from the four texts, whose number has to agree with summary.panels.
PageCount paymentCount(const PaymentTotals& t) {
    return {t.total,
            {CounterText(QStringLiteral("입금건수 : "), t.paidCnt, QStringLiteral("건")),
             CounterText(QStringLiteral("입금금액 : "), t.paidAmt, QStringLiteral("원")),
             CounterText(QStringLiteral("청구손실 : "), t.gapCnt, QStringLiteral("건")),
             CounterText(QStringLiteral("손실금액 : "), t.gapAmt, QStringLiteral("원"))}};
}

// A static inside a function is made at its first use, so an opener can be installed before any
// screen exists and then serves every instance.
frmRenterPayment::ContractOpener& contractOpener() {
    static frmRenterPayment::ContractOpener opener;
    return opener;
}
frmRenterPayment::PaymentEditor& paymentEditor() {
    static frmRenterPayment::PaymentEditor editor;
    return editor;
}

QComboBox* combo(const QString& name, const QStringList& items, QWidget* parent) {
    return MakeFilterCombo(parent, name, items);
}

} // namespace

void frmRenterPayment::setContractOpener(ContractOpener opener) {
    contractOpener() = std::move(opener);
}

void frmRenterPayment::setPaymentEditor(PaymentEditor editor) {
    paymentEditor() = std::move(editor);
}

frmRenterPayment::frmRenterPayment(QWidget* parent) : ListScreen(paymentSpec(), parent) {
    setObjectName(QStringLiteral("frmRenterPayment"));
    // The lambda reads combos that are created further down, so nothing may ask for the arguments
    // before they exist.
    setPageSource({[this] { return PaymentListArgs(filter()); }, PaymentPageQuery, PaymentWindowParams,
                   TotalsCount(PaymentTotalsStatement, PaymentTotalsFrom, paymentCount), PaymentAnchorsStatement});
    QStringList items{QStringLiteral(" -- 입금타입 -- ")};
    for (const char16_t* item : kPayItems)
        items << QString::fromUtf16(item);
    m_cbPayType[0] = combo(QStringLiteral("CbPayType_0"), items, this);
    m_cbPayType[1] = combo(QStringLiteral("CbPayType_1"), {QStringLiteral(" -- 수납방식 -- ")}, this);
    m_cbPayType[2] = combo(QStringLiteral("CbPayType_2"), {QStringLiteral("  -- 영 업 소 -- ")}, this);
    m_period.days = combo(QStringLiteral("CbDays"),
                     {QStringLiteral("- 일시검색 -"), QStringLiteral("입금일시"), QStringLiteral("등록일시"),
                      QStringLiteral("수정일시")},
                     this);
    // With both dates set to today, the screen starts on the payments received today.
    m_period.days->setCurrentIndex(1);
    const QDate today = OfficeToday();
    for (int i = 0; i < 2; ++i) {
        m_period.dtp[i] = new QDateEdit(today, this);
        m_period.dtp[i]->setObjectName(QStringLiteral("DtpDt_%1").arg(i));
        m_period.dtp[i]->setCalendarPopup(true);
        m_period.dtp[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    auto* tilde = new QLabel(QStringLiteral("~"), this);
    tilde->setObjectName(QStringLiteral("Label1"));
    QHBoxLayout* bar = filterBar();
    // Each widget goes in just before the bar's last item, which therefore stays last. With 3
    // items in the bar the first widget takes index 2 and the next index 3, so the order written
    // here is kept. The list type is spelled out because the pointers are of different widget
    // classes.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbPayType[0], m_cbPayType[1], m_cbPayType[2], m_period.days,
                                                      m_period.dtp[0], tilde, m_period.dtp[1]})
        bar->insertWidget(bar->count() - 1, w);
    // Qt sends activated only for a choice made by the user, so filling these lists from code
    // starts no search.
    for (QComboBox* c : m_cbPayType)
        connect(c, &QComboBox::activated, this, &ListScreen::BtnSerch_Click);

    // The collector beside the page bar.
    m_cbAdmin = combo(QStringLiteral("CbAdmin"), {QStringLiteral("    -- 수금자 -- ")}, this);
    auto* label = new QLabel(QStringLiteral("수금자 :"), this);
    label->setObjectName(QStringLiteral("Label2"));
    if (auto* pageBar = findChild<QFrame*>(QStringLiteral("PanelPageBar"))) {
        auto* row = qobject_cast<QHBoxLayout*>(pageBar->layout());
        row->insertWidget(1, label);
        row->insertWidget(2, m_cbAdmin);
    }
    // Unlike activated, this signal also comes when code changes the index; the busy check keeps
    // such a change from starting a search during other work.
    connect(m_cbAdmin, &QComboBox::currentIndexChanged, this, [this] {
        if (!gBusy)
            BtnSerch_Click();
    });
    // Stands last, when all the filter widgets exist. It is called here and not in the base
    // constructor, where a virtual call would not yet reach overrides such as initGrid.
    Form_Load();
}

void frmRenterPayment::initGrid() {
    const int C = Spread::AlignCenter, L = Spread::AlignLeft;
    // The first three columns have no caption and no width: the payment key, the contract key and
    // the blank column. The keys are still read from the active row by number.
    setColumns({{QString(), 0, L, 0, true},
                {QString(), 0, L, 0, true},
                {QString(), 0, L, 0, true},
                {QStringLiteral("구분"), 8, C, kYellow},
                {QStringLiteral("입금일시"), 10, C},
                {QStringLiteral("차량모델"), 14, L, kGreen},
                {QStringLiteral("차량번호"), 10, C},
                {QStringLiteral("대여기간"), 22, C},
                {nameCaption(), 15, L, kYellow},
                {QStringLiteral("입금타입"), 10, C},
                {QStringLiteral("수납방식"), 10, C},
                {QStringLiteral("입금금액"), 10, L, kGrey},
                {QStringLiteral("주민/사업"), 12},
                {QStringLiteral("전화번호"), 11.5},
                {QStringLiteral("휴대번호"), 11.5},
                {QStringLiteral("계산서번호"), 10},
                {QStringLiteral("조력자"), 15},
                {QStringLiteral("영업소"), 10, C},
                {QStringLiteral("비고사항"), 25},
                {QStringLiteral("등록자"), 9, C},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정자"), 9, C},
                {QStringLiteral("수정일시"), 18},
                {QStringLiteral("CashCd"), 0, L, 0, true},
                {QStringLiteral("SgCheck"), 0, L, 0, true},
                {QStringLiteral("PayType"), 0, L, 0, true}},
               16, 18);
    SetColNum(grid(), ColAmount);
    SetCellColor(grid(), ColAmount, -1, kGrey, kBlue);
    // Three of the five frozen columns have no width, so the rent type and the payment day are
    // what stays in sight when scrolling sideways.
    grid()->setColsFrozen(5);
}

// Gathers the filter afresh from the widgets on each call. The item travels as a combo position,
// while method, branch and collector travel as the code stored with the chosen entry.
PaymentFilter frmRenterPayment::filter() const {
    PaymentFilter f;
    takeSearch(&f, m_period.days, m_period.dtp);
    f.tab = currentTab();
    f.item = m_cbPayType[0]->currentIndex();
    auto code = [](const QComboBox* c) {
        // Position 0 is the caption and -1 means no selection; both give a null value, which ends
        // as NULL in the arguments.
        return c->currentIndex() > 0 ? c->currentData() : QVariant();
    };
    f.method = code(m_cbPayType[1]);
    f.branch = code(m_cbPayType[2]);
    f.collector = code(m_cbAdmin);
    // When this is not 0 it overrides the branch taken from the combo, so a branch user's list
    // stays within that branch.
    f.userAgent = gAgentCd;
    return f;
}

void frmRenterPayment::activateFilters() {
    FillAdminCombo(m_cbAdmin, QString(), QStringLiteral("    -- 수금자 -- "));
    // A branch user's own code is passed along; with gAgentCd at 0 the text is empty.
    FillAgentCombo(m_cbPayType[2], gAgentCd != 0 ? QString::number(gAgentCd) : QString(),
                   QStringLiteral("  -- 영 업 소 -- "), true);
    FillBasicCombo(m_cbPayType[1], QStringLiteral("03"), QString(), QStringLiteral(" -- 수납방식 -- "));
}

void frmRenterPayment::screenButton(int index) {
    // A press that arrives while other work is running is dropped, not queued.
    if (gBusy)
        return;
    switch (index) {
    case BtnContract:
        openContract();
        break;
    case BtnEditPay:
        editPayment();
        break;
    case BtnDeletePay:
        deletePayment();
        break;
    case BtnSms:
        // The right is checked before the grid is handed over, so without it no SMS file is made.
        if (CanEtcService(spec().moduleCd))
            MakeSMSFileFromGrid(grid(), {ColKey, ColName, ColMobile, 0});
        break;
    default:
        break;
    }
}

void frmRenterPayment::openContract() {
    // An empty list ends quietly; the message below is for a list with rows but no contract key in
    // the active one.
    if (grid()->sheet()->maxRows() == 0)
        return;
    const QString key = activeCellText(ColOrder);
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("수정확인 : 수정할 대여내역을 선택하여 주십시오."), MsgIcon::Warning, MsgButtons::Ok,
               QStringLiteral("대여 수정"));
        return;
    }
    if (contractOpener())
        contractOpener()(key.toInt());
}

// Checks the right first, then the selection, and only then calls the dialog, with the SgCheck
// text of the same row. Without an installed editor nothing happens.
void frmRenterPayment::editPayment() {
    if (!CanUpdate(spec().moduleCd))
        return;
    const QString key = keyOrRefuse(QStringLiteral("입금내역 수정"),
                                    QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), true);
    if (!key.isEmpty() && paymentEditor())
        paymentEditor()(key.toInt(), activeCellText(ColSgCheck), this);
}

// Right, selection and confirmation come before the connection is opened, so a refusal or a "no"
// leaves the database alone and the list as it was.
void frmRenterPayment::deletePayment() {
    if (!CanDelete(spec().moduleCd))
        return;
    const QString title = QStringLiteral("입금내역 삭제");
    const QString key = keyOrRefuse(title, QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), false);
    if (key.isEmpty())
        return;
    if (MsgBox(QStringLiteral("삭제확인 : ") + activeCellText(ColPaidDt) + QStringLiteral("일에 ") +
                   activeCellText(ColName) +
                   QStringLiteral("님으로 부터 입금된 내역을 삭제하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, title) != MsgAnswer::Yes)
        return;
    WriteResult result = WriteResult::Failed;
    // The second call runs only if the first fails, which gives the connection one more try. If
    // both fail, the result stays Failed.
    if (OpenDB() || OpenDB()) {
        // The guard lives only as long as this block, so the messages and the new search below run
        // after it has ended.
        BusyGuard busy(this);
        // The cash code comes from the hidden column of the same row; an empty cell reads as 0.
        result = DeletePayment(key.toInt(), activeCellText(ColCashCd).trimmed().toInt());
    }
    CloseDB();
    if (result == WriteResult::Done)
        MsgBox(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), MsgIcon::Information, MsgButtons::Ok,
               QStringLiteral("삭제완료"));
    else if (result == WriteResult::Gone)
        ShowRecordGone(title);
    // Runs after every outcome, so a payment that someone else has already removed also leaves the
    // list.
    BtnSerch_Click();
}
