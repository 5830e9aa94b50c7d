/*
 * Lists the dispatched rentals and carries out their commands: new entry, return, change, delete,
 * prints and text messages. The constructor makes the search bar and a hidden second bar of seven
 * combos, then starts the shared form load. filter() gathers both bars, the tab and the branch,
 * and listQuery() makes the statement from it. The row rules share a MarkState object with the
 * rest of the window: afterFill() sets its day and date style, the export calls switch the
 * pictures off and on. Commands that open a contract store mLastRow beforehand, so that
 * BtnSerch_Click() can return to that row.
 */
#include "rental/lists/ui/frmRenter.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/grid/frmSpreadPrint.h"
#include "rental/lists/ui/ColumnView.h"
#include "rental/lists/ui/RentColumns.h"
#include "rental/contract/InOutRules.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/lists/ui/RentDayList.h"
#include "rental/lists/RentListMarks.h"
#include "rental/lists/RentListStore.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/dlgUpdateView.h"
#include "fleet/models/CarCodeStore.h"
#include "widgets/screens/ListFrame.h"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Columns count from 1 in the order built by initGrid(). The last three are the hidden ones: 19
// columns stand before the money block and 21 between it and the stamps, so the money and stamp
// blocks together must give 10 for the hidden ones to start at 51. Adding a column before them
// moves ColStatus, ColRentType and ColPaid, on which the colours, the marks and the delete check
// rest.
enum Col { ColKey = 1, ColType = 2, ColStatusNm = 4, ColEnd = 10, ColName = 11, ColMobile = 13, ColStatus = 51,
           ColRentType = 52, ColPaid = 53 };
enum Btn { BtnReturn = 0, BtnOpen = 1, BtnDelete = 2, BtnExcel = 3, BtnContract = 4, BtnClose = 5, BtnDirect = 6,
           BtnSms = 7, BtnPreview = 8, BtnClaim = 9, BtnDemand = 10, BtnView = 11 };

constexpr int kViewType = 2;

const QString kTitle = QStringLiteral("대여관리");
const QString kActiveRefusal =
    QStringLiteral("대여중 : 대여중인 차량에 대해서는 삭제를 하실수가 없습니다. 다시 확인하여 주십시오.");
// The index is that of m_cbItem: 0 class, 1 model, 2 and 3 the staff of dispatch and return, 4
// insurer, 5 garage, 6 helper. filter() and activateFilters() rely on the same order.
const char16_t* const kSubFirst[7] = {u"     - 차종선택 -", u"     - 차량모델 -", u"     - 배 차 자 -", u"     - 반 차 자 -",
                                      u"     - 보험회사 -", u"     - 공 업 사 -", u"     - 조 력 자 -"};

ListScreenSpec renterSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("A0001");
    s.title = kTitle;
    s.panelText = QStringLiteral("대여관리 (배차된 대여차량에 대해서 관리합니다.)");
    s.search.fields = {RenterNameCaption(),
                       QStringLiteral("전화번호"),
                       QStringLiteral("차량번호"),
                       QStringLiteral("인계장소"),
                       QStringLiteral("계약번호"),
                       QStringLiteral("피해차량번호"),
                       QStringLiteral("접수번호"),
                       QStringLiteral("보험회사"),
                       QStringLiteral("대물담당자"),
                       QStringLiteral("정비공업사"),
                       QStringLiteral("조력자"),
                       QStringLiteral("사고차량명칭"),
                       QStringLiteral("사용자정의"),
                       QStringLiteral("비고사항")};
    // The numbers repeat the Btn values, for example 6 for BtnDirect and 10 for BtnDemand, and
    // screenButton() tells the commands apart by them. Moving an entry leaves its command as it
    // is; renumbering it does not.
    s.buttons = {{6, QStringLiteral("대여접수")},  {0, QStringLiteral("반납처리")},  {-1, {}},
                 {1, QStringLiteral("수정(F3)")},  {2, QStringLiteral("삭제(F4)")},  {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")},  {8, QStringLiteral("인쇄(F7)")},  {4, QStringLiteral("계 약 서")},
                 {9, QStringLiteral("청 구 서")},  {10, QStringLiteral("최 고 서")}, {7, QStringLiteral("문자발송")},
                 {11, QStringLiteral("보기설정")}, {5, QStringLiteral("닫기(E)")}};
    // A tab's index is its meaning for fillDays() and filter(): 0 all, 1 out, 2 returned with a
    // balance, 3 completed, 4 litigation or overdue. The install setting changes the fifth
    // caption, not its index, and is read when the window is built.
    s.tabs.captions = {QStringLiteral("       전   체      "), QStringLiteral("      운 행 중      "),
                       QStringLiteral("      반납(미수)    "), QStringLiteral("      완료(완납)    "),
                       gInstall.useLitigationTab ? QStringLiteral("      소송내역      ")
                                                 : QStringLiteral("      연체내역      ")};
    s.tabs.colors = {QColor(), QColor(0xF7, 0xFC, 0xF1), QColor(0xFF, 0xFF, 0xD6), QColor(0xE4, 0xEA, 0xF4),
                     QColor(0xFD, 0xF1, 0xE3)};
    s.tabs.start = 1;
    s.summary.panels = 10;
    s.editTitle = QStringLiteral("대여 수정");
    s.deletion.title = QStringLiteral("대여 삭제");
    s.deletion.nameCol = ColName;
    s.deletion.ask = QStringLiteral("을(를)에 대한 대여건을 삭제하시겠습니까.?");
    s.deletion.inUseText = QStringLiteral(
        "삭제하실수 없습니다.!!! 해당 대여이력에 대한 입금내역이 있습니다.\n\n"
        "입금현황에서 해당 대여이력에 대한 입금내역을 먼저 삭제를 하신후 진행하시길 바랍니다.!!!");
    s.deletion.inUseTitle = QStringLiteral("삭제 불가!!!");
    s.deletion.goneText = QStringLiteral("삭제 : 이미 삭제된 대여건입니다. 목록을 다시 확인하여 주십시오.");
    s.deletion.changedText = kActiveRefusal;
    s.deletion.refreshAfterNo = false;
    s.ownButtons = {BtnReturn, BtnOpen, BtnContract, BtnDirect, BtnSms, BtnPreview, BtnClaim, BtnDemand, BtnView};
    return s;
}

QComboBox* combo(QWidget* parent, const QString& name) {
    auto* cb = new QComboBox(parent);
    cb->setObjectName(name);
    return cb;
}

frmRenter::RowPrints& prints() {
    static frmRenter::RowPrints p;
    return p;
}

// Gives an invalid QVariant for the heading entry (index 0), an empty combo (index -1) and a null
// pointer. The 999 of the kind combo's heading therefore never becomes a condition, while 임시 at
// index 1 gives 4.
QVariant itemData(const QComboBox* cb) {
    return cb && cb->currentIndex() > 0 ? cb->currentData() : QVariant();
}

} // namespace

void frmRenter::setContractPrint(RowPrint print) { prints().contract = std::move(print); }
void frmRenter::setClaimPrint(RowPrint print) { prints().claim = std::move(print); }
void frmRenter::setDemandLetterPrint(RowPrint print) { prints().demand = std::move(print); }

frmRenter::frmRenter(QWidget* parent) : RentRowList(renterSpec(), parent) {
    setObjectName(QStringLiteral("frmRenter"));
    setWindowTitle(kTitle);
    QHBoxLayout* bar = filterBar();
    // Inserts before the bar's last item, so that item stays behind the filters; the sub-search
    // button is added with addWidget() and comes after it.
    auto put = [bar](QWidget* w) { bar->insertWidget(bar->count() - 1, w); };
    m_cbDays = combo(this, QStringLiteral("CbDays"));
    put(m_cbDays);
    const QDate today = OfficeToday();
    AddPeriodPickers(this, bar, today, today, m_dtp);
    m_cbOrderType = combo(this, QStringLiteral("CbOrderType"));
    const QList<QPair<QString, int>> kinds = {{QStringLiteral("  - 대여구분 -"), 999}, {QStringLiteral("임시"), 4},
                                              {QStringLiteral("일반"), 0}, {QStringLiteral("중기"), 2},
                                              {QStringLiteral("장기"), 3}, {QStringLiteral("보험"), 1}};
    for (const auto& k : kinds)
        m_cbOrderType->addItem(k.first, k.second);
    put(m_cbOrderType);
    m_cbAgent = combo(this, QStringLiteral("CBAgent"));
    m_cbAgent->setMinimumWidth(110);
    m_cbAgent->addItem(QStringLiteral("   - 영 업 소 -"));
    put(m_cbAgent);
    m_btnSub = new QPushButton(QStringLiteral("조건검색"), this);
    m_btnSub->setObjectName(QStringLiteral("BtnSerchSub"));
    bar->addWidget(m_btnSub);
    connect(m_btnSub, &QPushButton::clicked, this, &frmRenter::BtnSerchSub_Click);

    // The sub-search bar, hidden until "조건검색".
    m_subBar = new QWidget(this);
    m_subBar->setObjectName(QStringLiteral("PlSubSerchBar"));
    auto* sub = new QHBoxLayout(m_subBar);
    sub->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < 7; ++i) {
        m_cbItem[i] = combo(m_subBar, QStringLiteral("CbItemCd_%1").arg(i));
        m_cbItem[i]->addItem(QString::fromUtf16(kSubFirst[i]));
        m_cbItem[i]->setMinimumWidth(120);
        sub->addWidget(m_cbItem[i]);
        // activated is sent for a user's choice, not for setCurrentIndex(), so resetting the
        // combos in code starts no search. A class choice just reloads the models; the other six
        // search at once. i is captured by value because the loop variable is gone when the signal
        // comes.
        connect(m_cbItem[i], &QComboBox::activated, this, [this, i] {
            if (gBusy)
                return;
            if (i == 0)
                fillModels();
            else
                BtnSerch_Click();
        });
    }
    auto* close = new QPushButton(QStringLiteral("닫기"), m_subBar);
    close->setObjectName(QStringLiteral("BtnSerchSubClose"));
    connect(close, &QPushButton::clicked, this, &frmRenter::BtnSerchSubClose_Click);
    sub->addWidget(close);
    sub->addStretch(1);
    m_subBar->hide();
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        const int at = box->indexOf(findChild<QTabWidget*>());
        box->insertWidget(at >= 0 ? at : box->count(), m_subBar);
    }

    fillDays(1);
    // The kind and branch search at once; the date kind and days wait for the search.
    for (QComboBox* cb : {m_cbOrderType, m_cbAgent})
        connect(cb, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    Form_Load();
}

// The item data holds the code of the date kind, which differs from its position: 수정일시 has code 3
// at index 4 on tab 0 and at index 2 on tab 1. Code that took the index for the kind would mix
// them up.
void frmRenter::fillDays(int tab) {
    m_cbDays->clear();
    QList<QPair<QString, int>> items{{QStringLiteral("- 일시검색 -"), 999}};
    const auto day = [](const char16_t* t, int code) { return qMakePair(QString::fromUtf16(t), code); };
    switch (tab) {
    case 0: items << day(u"배차일시", 2) << day(u"반납예정일", 0) << day(u"반납완료일", 1) << day(u"수정일시", 3); break;
    case 2: items << day(u"반납완료일", 1) << day(u"배차일시", 2) << day(u"수정일시", 3); break;
    case 3: items << day(u"반납완료일", 1) << day(u"수정일시", 3); break;
    case 4: items << day(u"반납완료일", 1); break;
    default: items << day(u"반납예정일", 0) << day(u"수정일시", 3); break;
    }
    for (const auto& i : items)
        m_cbDays->addItem(i.first, i.second);
    m_cbDays->setCurrentIndex(tab == 3 ? 1 : 0);
}

// The list is rebuilt, so a date kind chosen on the former tab is dropped; it may not exist on the
// new one, as 배차일시 does not on tab 3.
void frmRenter::tabChanged(int tab) {
    fillDays(tab);
}

namespace {

// A combo of every stored value (thousands in a shop of some years) is as wide as its longest
// value, measured once here: sizing to every item would shape each text whenever the window is
// laid out.
void fitToLongest(QComboBox* box, const QStringList& values) {
    QList<const QString*> longest;
    for (const QString& v : values)
        longest << &v;
    // The character count only hints at the pixel width, so the eight longest are measured rather
    // than one. With three values keep is 3; with none it is 0 and the heading alone sets the
    // width.
    const qsizetype keep = qMin<qsizetype>(8, longest.size());
    std::partial_sort(longest.begin(), longest.begin() + keep, longest.end(),
                      [](const QString* a, const QString* b) { return a->size() > b->size(); });
    const QFontMetrics fm(box->font());
    int width = fm.horizontalAdvance(box->itemText(0));
    for (qsizetype i = 0; i < keep; ++i)
        width = qMax(width, fm.horizontalAdvance(*longest[i]));
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    const QSize size = box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(width, fm.height()), box);
    // With this policy and a length of 0 the size hint no longer runs through the items; the
    // minimum width set below decides, and it is not less than the 120 of the constructor.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(0);
    box->setMinimumWidth(qMax(120, size.width()));
}

} // namespace

void frmRenter::activateFilters() {
    FillBasicCombo(m_cbItem[0], QStringLiteral("11"), QString(), QString::fromUtf16(kSubFirst[0]));
    FillAgentCombo(m_cbAgent, gAgentCd != 0 ? QString::number(gAgentCd) : QString(),
                   QStringLiteral("   - 영 업 소 -"), true);
    FillAdminCombo(m_cbItem[2], QString(), QString::fromUtf16(kSubFirst[2]));
    FillAdminCombo(m_cbItem[3], QString(), QString::fromUtf16(kSubFirst[3]));
    // These three hold stored texts without item data, so filter() takes their caption. The width
    // is fixed before the values go in, and a failed read leaves just the heading.
    for (int i = 4; i <= 6; ++i) {
        m_cbItem[i]->clear();
        m_cbItem[i]->addItem(QString::fromUtf16(kSubFirst[i]));
        QStringList values;
        if (ReadSubSearchValues(i, &values)) {
            fitToLongest(m_cbItem[i], values);
            m_cbItem[i]->addItems(values);
        }
        m_cbItem[i]->setCurrentIndex(0);
    }
    // A branch user lists only the own branch.
    m_cbAgent->setEnabled(gAgentCd == 0);
}

// The old models go first, so a model of the former class cannot stay in the filter. No search is
// started here.
void frmRenter::fillModels() {
    BusyGuard busy(this);
    m_cbItem[1]->clear();
    m_cbItem[1]->addItem(QString::fromUtf16(kSubFirst[1]));
    // A failed connection is tried once more; if that fails too, the combo keeps just its heading.
    // CloseDB() stands inside the branch, so it is reached after a successful open, whether or not
    // the read worked.
    if (m_cbItem[0]->currentIndex() > 0 && (OpenDB() || OpenDB())) {
        QList<CarModelName> models;
        if (ReadClassModelNames(m_cbItem[0]->currentData().toInt(), &models)) {
            for (const CarModelName& m : models)
                m_cbItem[1]->addItem(m.name.trimmed(), m.carSubId);
        }
        CloseDB();
    }
    m_cbItem[1]->setCurrentIndex(0);
}

void frmRenter::BtnSerchSub_Click() {
    if (gBusy)
        return;
    if (m_subBar->isHidden())
        m_subBar->show();
    else
        closeSubBar();
}

void frmRenter::BtnSerchSubClose_Click() {
    if (gBusy || m_subBar->isHidden())
        return;
    closeSubBar();
}

// filter() reads these combos whether or not the bar is visible, so they go back to their
// headings; otherwise hidden conditions would still narrow the next search. The list itself is not
// read again here.
void frmRenter::closeSubBar() {
    m_subBar->hide();
    BusyGuard busy(this);
    for (QComboBox* cb : m_cbItem)
        cb->setCurrentIndex(0);
}

void frmRenter::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto l = Spread::AlignLeft;
    const double sw = StampWidth(GetStpType5());
    QList<RentColumn> cols = {
        {QStringLiteral("예약번호"), 8.5, l, kRentKey, RentHidden}, {QStringLiteral("금일"), 6, c},
        {QStringLiteral("계약번호"), 12, c}, {QStringLiteral("예약상태"), 8, c}, {QStringLiteral("차량분류"), 9, c},
        {QStringLiteral("차량모델"), 14, l, kRentGrey}, {QStringLiteral("차량번호"), 10, c},
        {QStringLiteral("대여예정"), sw, c}, {QStringLiteral("계약기간"), 10, c}, {QStringLiteral("반납예정"), sw, c},
        {RenterNameCaption(), 15, l, kRentGreen}, {QStringLiteral("전화번호"), 11}, {QStringLiteral("휴대번호"), 11},
        {QStringLiteral("배차일시"), sw, c, kRentGrey}, {QStringLiteral("대여기간"), 10, c, kRentYellow},
        {QStringLiteral("반납일시"), sw, c, kRentYellow}, {QStringLiteral("보험연령"), 7, c, 0, RentHidden},
        {QStringLiteral("인도장소"), 15}, {QStringLiteral("반납장소"), 15}};
    cols << ContractMoneyColumns();
    cols << QList<RentColumn>{
        {QStringLiteral("할인율"), 8, c}, {QStringLiteral("영업소"), 10, c}, {QStringLiteral("조력자"), 10},
        {QStringLiteral("피해차량번호"), 10}, {QStringLiteral("보험회사"), 9}, {QStringLiteral("접수번호"), 9},
        {QStringLiteral("대물담당자"), 9}, {QStringLiteral("정비공업사"), 9}, {QStringLiteral("전화번호(보)"), 10},
        {QStringLiteral("팩스번호(보)"), 10}, {QStringLiteral("피해차종"), 9}, {QStringLiteral("과실비율"), 9},
        {QStringLiteral("지불보증일"), 10}, {QStringLiteral("보증담당자"), 9}, {QStringLiteral("변속"), 8, c},
        {QStringLiteral("사용연료"), 8, c}, {QStringLiteral("비고사항"), 40}, {QStringLiteral("주민번호"), 12},
        {QStringLiteral("고객주소"), 25}, {GetUseTxt1(), 10}, {GetUseTxt2(), 10}};
    cols << StampColumns(false) << HiddenColumns(3);
    layColumns(cols, 16, 18, 7);
    UseColView();
}

void frmRenter::UseColView() {
    UseColumnView(grid(), kViewType);
}

QList<SpreadRowRule> frmRenter::rowRules() const {
    QList<SpreadRowRule> rules;
    // The state's colour by its code: out blue, cancelled red, returned magenta.
    rules << SpreadRowRule::textIs(ColStatusNm, ColStatus, QStringLiteral("2"), 0, RGB(0, 0, 255))
          << SpreadRowRule::textIs(ColStatusNm, ColStatus, QStringLiteral("5"), 0, RGB(255, 0, 0))
          << SpreadRowRule::textIs(ColStatusNm, ColStatus, QStringLiteral("3"), 0, RGB(255, 0, 255))
          << SpreadRowRule::textIs(ColStatusNm, ColPaid, QStringLiteral("1"), RGB(149, 195, 96), 0);
    // The rules keep the shared object, not a copy of its values, so a later change by afterFill()
    // or the export calls takes effect without building the rules again.
    const std::shared_ptr<MarkState> state = m_marks;
    for (const char* code : {"0", "1", "2", "3", "4"}) {
        SpreadRowRule r;
        r.col = ColType;
        const QString c = QLatin1String(code);
        // The type picture gives way to the due mark: both rules use the same test, here negated,
        // so a row gets one of the two at most. A code outside 0 to 4 has no type picture.
        r.when = [state, c](const SpreadRow& row) {
            return !state->exporting && row.text(ColRentType).trimmed() == c &&
                   !IsDueToday(row.text(ColStatus), row.text(ColEnd), state->style, state->today);
        };
        r.picture = RentTypePicture(c);
        rules << r;
    }
    SpreadRowRule due;
    due.col = ColType;
    due.when = [state](const SpreadRow& row) {
        return !state->exporting && IsDueToday(row.text(ColStatus), row.text(ColEnd), state->style, state->today);
    };
    due.picture = DueMarkPicture();
    rules << due;
    return rules;
}

QList<ListSideRead> frmRenter::summaryReads() {
    return {counterRead(RentCountersStatement(RentCounterAgent(gAgentCd), OfficeToday()), RentCountersFrom,
                        RentCounterCaption)};
}

RentListFilter frmRenter::filter() const {
    RentListFilter f;
    readSearchAndPeriod(&f, m_cbDays, m_dtp);
    f.carType = itemData(m_cbItem[0]);
    f.carSub = itemData(m_cbItem[1]);
    f.outAdmin = itemData(m_cbItem[2]);
    f.backAdmin = itemData(m_cbItem[3]);
    if (m_cbItem[4]->currentIndex() > 0)
        f.insuCorp = m_cbItem[4]->currentText();
    if (m_cbItem[5]->currentIndex() > 0)
        f.garage = m_cbItem[5]->currentText();
    if (m_cbItem[6]->currentIndex() > 0)
        f.helper = m_cbItem[6]->currentText();
    f.rentType = itemData(m_cbOrderType);
    f.agentItem = itemData(m_cbAgent);
    f.agentCd = gAgentCd;
    f.tab = currentTab();
    f.dateStyle = GetStpType5();
    return f;
}

ListQuery frmRenter::listQuery() const {
    return RentListQuery(RentListArgs(filter()), OfficeToday());
}

bool frmRenter::pageWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                                 QVariantList* out) const {
    return RentWindowParams(params, from, forward, rows, out);
}

// A list left open past midnight keeps the marks of its search day, because the day is stored here
// and not taken anew at painting.
void frmRenter::afterFill() {
    // The due mark compares with the day of this search.
    m_marks->today = OfficeToday();
    m_marks->style = GetStpType5().trimmed();
    UseColView();
}

// Both kinds of picture rule test this flag, so while it is set neither applies. afterExport()
// must follow, or the grid would stay without its pictures.
void frmRenter::beforeExport() {
    // The file gets the rent-type words that column 2 holds under its pictures.
    m_marks->exporting = true;
}

void frmRenter::afterExport() {
    m_marks->exporting = false;
    grid()->viewport()->update();
}

bool frmRenter::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_F7 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            BtnFunc_Click(BtnPreview);
            return true;
        }
    }
    return ListScreen::eventFilter(watched, e);
}

void frmRenter::BtnSerch_Click() {
    searchKeeping(mLastRow);
}

void frmRenter::openEditor(bool add, const QString& key) {
    if (add) {
        newDirect();
        return;
    }
    mLastRow = activeRowOr(1);
    OpenStoredOrder(key.toInt(), QStringLiteral("RENT"));
}

// Return and change share the path up to the opened window; after that a return prepares the
// window's fields. Nothing is stored here: the proposals wait for the save in the contract window.
void frmRenter::openContract(bool forReturn) {
    const QString key = forReturn ? keyOrRefuse(QStringLiteral("반납처리"),
                                               QStringLiteral("반납처리 : 반납처리 대상을 선택하여 주십시오."), true)
                                  : keyOrRefuse(QStringLiteral("대여 수정"),
                                               QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), true);
    if (key.isEmpty())
        return;
    mLastRow = activeRowOr(1);
    dlgUpdateOrderStep2* w = OpenStoredOrderTitled(
        key.toInt(), QStringLiteral("RENT"),
        forReturn ? QStringLiteral("대여 반납처리") : QStringLiteral("대여정보 상세보기"));
    if (!w)
        return;
    if (!forReturn)
        return;
    OrderModel* m = w->model();
    // The moment the save would take: a car going out after now comes back at its planned end.
    const MomentTexts back = ProposedReturnMoment(OfficeNow(), m->text(OrderKey::dispatchTime), m->text(OrderKey::endDate),
                                                  m->text(OrderKey::endHour), m->text(OrderKey::endMin));
    // The proposal can lie in the future: at 10:00, with dispatch at 14:00 today and the planned
    // end at 14:00 tomorrow, it is tomorrow 14:00, since a return cannot come before its dispatch.
    m->setText(OrderKey::returnTime, back.date + u' ' + back.time);
    // The choice is cut down to 3 (returned) and 4 (completed), and index 0 preselects 3, the code
    // that the list's colour rule and mayDelete() know as returned.
    m->setItems(OrderKey::status, {ComboItem{QStringLiteral("반납처리"), 3}, ComboItem{QStringLiteral("대여완료"), 4}}, 0);
    if (auto* opt = w->findChild<QRadioButton*>(QStringLiteral("OptRentType_2")))
        opt->setEnabled(true);
}

// Judges by the hidden state column of the active row, not by the key: 2 (out) and 3 (returned)
// are refused. The text is as old as the last search, so deleteRecord() has to catch a change made
// since.
bool frmRenter::mayDelete(const QString&) {
    const QString state = activeCellText(ColStatus);
    if (state != u"2" && state != u"3")
        return true;
    MsgBox(kActiveRefusal, MsgIcon::Critical, MsgButtons::Ok, spec().deletion.title);
    return false;
}

// Translates the store's answer for the shared delete flow. Gone means the contract was deleted
// already, Paid that payments are booked on it, which must be removed first. Without a default
// label the compiler can warn when a new result is added.
WriteResult frmRenter::deleteRecord(const QString& key) {
    switch (DeleteContract(key.toInt())) {
    case ContractDelete::Done: return WriteResult::Done;
    case ContractDelete::Gone: return WriteResult::Gone;
    case ContractDelete::Paid: return WriteResult::InUse;
    // Out or returned with a balance open since the list was read.
    case ContractDelete::Active: return WriteResult::Changed;
    case ContractDelete::Failed: break;
    }
    return WriteResult::Failed;
}

// The right is checked here because two ways lead in, the button and openEditor() with add. The
// row falls back to 0 instead of 1, as a new entry needs no row.
void frmRenter::newDirect() {
    if (!CanInsert(spec().moduleCd))
        return;
    mLastRow = activeRowOr(0);
    OpenDirectEntry(QStringLiteral("대여 접수"), QStringLiteral("RENT"), false);
}

void frmRenter::screenButton(int index) {
    if (gBusy)
        return;
    const QString& mod = spec().moduleCd;
    const bool hasRows = grid()->sheet()->maxRows() > 0;
    switch (index) {
    case BtnReturn:
        openContract(true);
        break;
    case BtnOpen:
        openContract(false);
        break;
    case BtnContract:
        printContract(prints().contract);
        break;
    case BtnDirect:
        newDirect();
        break;
    case BtnSms:
        sendRowsToSms(ColName, ColMobile);
        break;
    case BtnPreview:
        // The preview is the one case that needs hasRows; the return and details commands refuse a
        // missing selection themselves through keyOrRefuse().
        if (CanPrint(mod) && hasRows)
            frmSpreadPrint::ShowPreview(grid(), this, 0);
        break;
    case BtnClaim:
        printClaim(prints().claim);
        break;
    case BtnDemand:
        printDemandLetter(prints().demand);
        break;
    case BtnView:
        if (CanUpdate(mod))
            dlgUpdateView::Open(kViewType, this);
        break;
    default:
        break;
    }
}
