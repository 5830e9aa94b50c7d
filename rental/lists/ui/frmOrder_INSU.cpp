/*
 * Shows the insurance-replacement contracts as a filtered grid with a line of totals and runs the
 * commands on its rows. The constructor builds the filter controls and then starts the shared form
 * load; the base list takes its statement from listQuery() and calls afterFill() once the rows are
 * in. filter() turns the controls into an InsuListFilter, from which both the rows and the totals
 * are read. The prints and the tariff table are callbacks kept once per process, so they can be
 * installed before a window exists. LastDetailRow links the commands to BtnSerch_Click(), so it
 * must be set before a refresh runs.
 */
#include "rental/lists/ui/frmOrder_INSU.h"

#include "widgets/inputs/ComboFillers.h"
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
#include "rental/contract/ui/OpenOrder.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/dlgUpdateView.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

namespace {

// Grid columns count from 1 in the order of the list in initGrid(): the renter caption is its 21st
// entry and 연락처 its 23rd. A column added before them shifts both numbers, and the text messages
// would then take the wrong cells.
enum Col { ColKey = 1, ColName = 21, ColMobile = 23 };
enum Btn { BtnFee = 0, BtnOpen = 1, BtnExcel = 3, BtnContract = 4, BtnClose = 5, BtnClaim = 6, BtnSms = 7,
           BtnView = 10 };

constexpr int kViewType = 4;
const QString kModule = QStringLiteral("A0001");
const QString kTitle = QStringLiteral("보험대차 현황");

ListScreenSpec insuSpec() {
    ListScreenSpec s;
    s.moduleCd = kModule;
    s.title = kTitle;
    s.search.fields = {RenterNameCaption(),
                       QStringLiteral("전화번호"),
                       QStringLiteral("차량번호"),
                       QStringLiteral("접수번호"),
                       QStringLiteral("피해차량번호"),
                       QStringLiteral("대물담당자"),
                       QStringLiteral("정비공업사"),
                       QStringLiteral("사고차량"),
                       QStringLiteral("조력자"),
                       QStringLiteral("계약번호"),
                       QStringLiteral("비고사항")};
    s.buttons = {{BtnOpen, QStringLiteral("상세보기")},  {BtnExcel, QStringLiteral("엑셀(F6)")},
                 {BtnClaim, QStringLiteral("청 구 서")}, {BtnContract, QStringLiteral("계 약 서")},
                 {BtnSms, QStringLiteral("문자발송")},   {BtnFee, QStringLiteral("보험사별 요금설정")},
                 {BtnView, QStringLiteral("보기설정")},  {BtnClose, QStringLiteral("닫기(E)")}};
    // The tab captions are not written here but come from a code group; filter() later uses a
    // tab's caption as the insurer to search for.
    s.tabs.codeGroup = QStringLiteral("12");
    // The rows show without the totals right; only the panels wait for it.
    s.summary.rightGates = false;
    s.summary.panels = 7;
    s.editTitle = QStringLiteral("대여 수정");
    s.deletion.nameCol = ColName;
    s.ownButtons = {BtnFee, BtnOpen, BtnContract, BtnClaim, BtnSms, BtnView};
    return s;
}

QComboBox* combo(QWidget* parent, const QString& name, const QList<QPair<QString, QVariant>>& items) {
    QStringList texts;
    QVariantList data;
    for (const auto& i : items) {
        texts << i.first;
        data << i.second;
    }
    return MakeFilterCombo(parent, name, texts, data);
}

// A local static is created on first use, so installing a print does not depend on the order in
// which source files are initialised, and the windows of this class share one set.
frmOrder_INSU::RowPrints& prints() {
    static frmOrder_INSU::RowPrints p;
    return p;
}
frmOrder_INSU::TariffOpener& insuTariffOpener() {
    static frmOrder_INSU::TariffOpener o;
    return o;
}

} // namespace

void frmOrder_INSU::setContractPrint(RowPrint print) { prints().contract = std::move(print); }
void frmOrder_INSU::setClaimPrint(RowPrint print) { prints().claim = std::move(print); }
void frmOrder_INSU::setInsuTariffOpener(TariffOpener opener) { insuTariffOpener() = std::move(opener); }

frmOrder_INSU::frmOrder_INSU(QWidget* parent) : RentRowList(insuSpec(), parent) {
    setObjectName(QStringLiteral("frmOrder_INSU"));
    setWindowTitle(kTitle);
    QHBoxLayout* bar = filterBar();
    auto put = [bar](QWidget* w) { bar->insertWidget(bar->count() - 1, w); };
    m_cbAgent = combo(this, QStringLiteral("CBAgent"), {{QStringLiteral("  --- 영업소 --- "), QVariant()}});
    m_cbAgent->setMinimumWidth(110);
    put(m_cbAgent);
    // The 999 of the heading entry is a placeholder: filter() skips index 0, so a status is set
    // from index 1 on, for example "2" for 운행중.
    m_cbOrderType = combo(this, QStringLiteral("CbOrderType"),
                          {{QStringLiteral(" - 계약상태 -"), 999}, {QStringLiteral("운행중"), 2},
                           {QStringLiteral("반납"), 3}, {QStringLiteral("완료"), 4}});
    put(m_cbOrderType);
    m_cbDays = combo(this, QStringLiteral("CbDays"),
                     {{QStringLiteral("- 일시검색 -"), 999}, {QStringLiteral("청구일시"), 0},
                      {QStringLiteral("대여일시"), 1}, {QStringLiteral("반납일시"), 2},
                      {QStringLiteral("등록일시"), 3}, {QStringLiteral("수정일시"), 4}});
    m_cbDays->setCurrentIndex(1);
    put(m_cbDays);
    // The period starts at the first of the current month: on 17 May it runs from 1 May to 17 May.
    const QDate today = OfficeToday();
    AddPeriodPickers(this, bar, QDate(today.year(), today.month(), 1), today, m_dtp, QStringLiteral("Label1"));
    m_cbPayType = combo(this, QStringLiteral("CbPayType"),
                        {{QStringLiteral(" - 미수여부 -"), 0}, {QStringLiteral("미수"), 1}, {QStringLiteral("완납"), 2}});
    put(m_cbPayType);
    // activated comes from a choice by the user and not from setCurrentIndex(), so filling the
    // combos starts no search. The date kind is not connected and waits for the next search.
    for (QComboBox* cb : {m_cbAgent, m_cbOrderType, m_cbPayType})
        connect(cb, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    Form_Load();
}

// For a branch user (gAgentCd not 0) the combo is locked and the own code is passed to the filler;
// for the head office it stays open. 본사 is added after the filler has run, so it stands last.
void frmOrder_INSU::activateFilters() {
    FillAgentCombo(m_cbAgent, gAgentCd != 0 ? QString::number(gAgentCd) : QString(),
                   QStringLiteral("  --- 영업소 --- "), false);
    m_cbAgent->addItem(QStringLiteral("본사"), kComboHeadOffice);
    m_cbAgent->setEnabled(gAgentCd == 0);
}

void frmOrder_INSU::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    const int m = RentMoney;
    QList<RentColumn> cols = {
        {QStringLiteral("예약번호"), 8.5, l, kRentKey, RentHidden},
        {QStringLiteral("청구일"), 10, c, RGB(0xF1, 0xF3, 0xFA)}, {QStringLiteral("계약번호"), 12, c},
        {QStringLiteral("상태"), 9, c, kRentYellow}, {QStringLiteral("분류"), 8, c}, {QStringLiteral("차량모델"), 15, l, kRentGrey},
        {QStringLiteral("차량번호"), 9, c}, {QStringLiteral("보험회사"), 10}, {QStringLiteral("접수번호"), 9},
        {QStringLiteral("대물담당자"), 9}, {QStringLiteral("피해차종"), 9}, {QStringLiteral("피해차량번호"), 10},
        {QStringLiteral("총정산금액"), 8, l, kRentYellow, m}, {QStringLiteral("공급가액"), 8, l, 0, m},
        {QStringLiteral("부가세"), 8, l, 0, m}, {QStringLiteral("입금금액"), 8, l, 0, m, RGB(0, 0, 0xFF)},
        {QStringLiteral("미수금액"), 8, l, 0, m, RGB(0xFF, 0, 0)},
        {QStringLiteral("청구손실"), 8, l, kRentGreen, m}, {QStringLiteral("대여기간"), 33, c, kRentGrey},
        {QStringLiteral("사용일수"), 8, c, kRentYellow}, {RenterNameCaption(), 13}, {QStringLiteral("주민번호"), 11},
        {QStringLiteral("연락처"), 11}, {QStringLiteral("주소"), 20}, {QStringLiteral("정비공업사"), 9},
        {QStringLiteral("전화번호(보)"), 10}, {QStringLiteral("팩스번호(보)"), 10}, {QStringLiteral("과실비율"), 8, c},
        {QStringLiteral("지불보증일"), 10}, {QStringLiteral("보증담당자"), 9}, {QStringLiteral("조력자"), 10},
        {QStringLiteral("비고사항"), 25}, {QStringLiteral("영업소"), 10, c, kRentYellow}};
    cols << StampColumns(false);
    layColumns(cols, 16, 19, 7);
    UseColView();
}

void frmOrder_INSU::UseColView() {
    UseColumnView(grid(), kViewType);
}

// Read anew from the controls at each call, by listQuery() for the rows and by afterFill() for the
// totals, so that both follow the same conditions.
InsuListFilter frmOrder_INSU::filter() const {
    InsuListFilter f;
    readSearchAndPeriod(&f, m_cbDays, m_dtp);
    f.payType = qMax(0, m_cbPayType->currentIndex());
    if (m_cbOrderType->currentIndex() > 0)
        f.status = m_cbOrderType->currentData().toString();
    // Tab 0 sets no insurer. On the other tabs the caption itself is the search value, so a
    // changed caption changes what is searched.
    if (currentTab() > 0) {
        if (const auto* tabs = findChild<QTabWidget*>())
            f.insurer = tabs->tabText(currentTab());
    }
    if (m_cbAgent->currentIndex() > 0)
        f.agentItem = m_cbAgent->currentData();
    f.agentCd = gAgentCd;
    return f;
}

ListQuery frmOrder_INSU::listQuery() const {
    return InsuListQuery(filter());
}

void frmOrder_INSU::afterFill() {
    UseColView();
    // Without the right the rows stay, the panels are not written here and the totals are not read
    // at all.
    if (!CanReadSum(kModule))
        return;
    InsuTotals t;
    DbError error;
    if (!ReadInsuTotals(filter(), &t, &error)) {
        ShowDBError(error);
        return;
    }
    const QStringList captions = InsuTotalCaptions(t);
    for (int i = 0; i < captions.size(); ++i)
        setSummary(i, captions[i]);
}

void frmOrder_INSU::BtnSerch_Click() {
    searchKeeping(LastDetailRow, ColKey);
}

// Returning true ends the key's handling here, before the base list sees it. Shift is not tested,
// so Shift+F2 is swallowed too, while combinations with Ctrl or Alt pass on.
bool frmOrder_INSU::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // F2 and F4 have no action on this list (button 0 is the fee dialog, not a new record).
        if ((key->key() == Qt::Key_F2 || key->key() == Qt::Key_F4) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return true;
    }
    return ListScreen::eventFilter(watched, e);
}

// Both arguments are ignored: a request for a new record also leads to the details of the active
// row, whose key showDetails() fetches itself.
void frmOrder_INSU::openEditor(bool, const QString&) {
    showDetails();
}

void frmOrder_INSU::showDetails() {
    const QString key = keyOrRefuse(QStringLiteral("대여 수정"), QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), true);
    if (key.isEmpty())
        return;
    // Remembered before the window opens, so a refresh coming from it finds the row. A refused
    // selection has returned above and leaves the earlier row in place.
    LastDetailRow = activeRowOr(1);
    OpenStoredOrderTitled(key.toInt(), QStringLiteral("frmOrder_INSU"), QStringLiteral("대여정보 상세보기"));
}


void frmOrder_INSU::screenButton(int index) {
    if (gBusy)
        return;
    switch (index) {
    case BtnFee:
        // Calling an empty std::function throws, so the button does nothing until an opener is
        // installed.
        if (insuTariffOpener())
            insuTariffOpener()(this);
        break;
    case BtnOpen:
        showDetails();
        break;
    case BtnContract:
        printContract(prints().contract);
        break;
    case BtnClaim:
        // The print stamps the claim date: the list reads it again and keeps the row.
        if (printClaim(prints().claim)) {
            // Set first, since BtnSerch_Click() hands this row to the search; a claim that was not
            // printed leaves list and row alone.
            LastDetailRow = activeRowOr(1);
            BtnSerch_Click();
        }
        break;
    case BtnSms:
        sendRowsToSms(ColName, ColMobile);
        break;
    case BtnView:
        if (CanPrint(kModule))
            dlgUpdateView::Open(kViewType, this);
        break;
    default:
        break;
    }
}
