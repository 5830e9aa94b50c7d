/*
 * Builds the rental picker's window and runs its search. The constructor creates the widgets, then
 * fills in captions, choices and default dates, which the opener may change before the first
 * search. BtnSerch_Click turns the fields and their Tags into a filter, has it checked and puts a
 * new pager behind the grid, while a slow row count may follow from a background read. A
 * generation number ties such late answers to the search that asked for them. The picked row's
 * cells go to the opener through writeBack.
 */
#include "rental/picker/ui/dlgSerchRentList.h"

#include "core/lists/BackgroundRead.h"
#include "core/db/DBConnect.h"
#include "widgets/screens/ListFrame.h"
#include "widgets/grid/GridHelpers.h"
#include "core/lists/ListPager.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "rental/picker/RentPickSearch.h"
#include "rental/picker/RentPickWriteBack.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// How one grid column looks, as buildGrid applies it. A column with 0 in both `back` and `fore` is
// given no colours; if either is set, both are passed on, so a 0 then counts as a colour.
struct RentCol {
    const char16_t* caption;
    double width; // 0: hidden
    int align;    // 0 left, 1 right, 2 centred
    ColorRef back;
    ColorRef fore;
    bool number;
};

// Columns 1 to 30; the write-back reads them by number, hidden ones too.
const RentCol kCols[30] = {
    {u"", 0, 0, 0, 0, false},
    {u"구분", 7.5, 2, RGB(241, 243, 250), 0, false},
    {u"상태", 9, 2, RGB(255, 255, 214), 0, false},
    {u"대여기간", 20.5, 2, RGB(228, 234, 244), 0, false},
    {u"계약번호", 0, 2, 0, 0, false},
    {u"차량모델", 18, 0, 0, 0, false},
    {u"차량번호", 10, 0, 0, 0, false},
    {u"운전자명", 14, 0, RGB(248, 240, 213), 0, false},
    {u"전화번호", 11, 0, 0, 0, false},
    {u"휴대번호", 11, 0, 0, 0, false},
    {u"주민번호", 11, 0, 0, 0, false},
    {u"할인율", 6, 1, 0, 0, false},
    {u"요금총액", 8, 0, RGB(255, 255, 214), 0, true},
    {u"대여요금", 8, 0, RGB(243, 245, 246), 0, true},
    {u"초과요금", 8, 0, RGB(243, 245, 246), 0, true},
    {u"입금금액", 8, 0, RGB(255, 255, 214), RGB(0, 0, 255), true},
    {u"미수금액", 8, 0, RGB(255, 255, 214), RGB(255, 0, 0), true},
    {u"비고사항", 25, 0, 0, 0, false},
    {u"", 0, 0, 0, 0, false},
    {u"", 0, 0, 0, 0, false},
    {u"", 0, 0, 0, 0, false},
    {u"", 0, 0, 0, 0, false},
    {u"", 0, 0, 0, 0, false},
    {u"", 0, 0, 0, 0, false},
    {u"", 0, 0, 0, 0, false},
    {u"", 0, 0, 0, 0, false},
    {u"배차일시", 15, 2, 0, 0, false},
    {u"반납일시", 15, 2, 0, 0, false},
    {u"", 0, 0, 0, 0, false},
    {u"", 0, 0, 0, 0, false}, // the whole resident number, for the write-back only
};

QString dayText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// The order matters: Form_Load fills the grid, boxes and calendar that buildForm creates.
dlgSerchRentList::dlgSerchRentList(RentPickTarget* target, QWidget* parent)
    : PickerDialog(parent), m_target(target) {
    m_countRead = new BackgroundRead(this);
    buildForm();
    Form_Load();
}

dlgSerchRentList::~dlgSerchRentList() = default;

void dlgSerchRentList::buildForm() {
    setObjectName(QStringLiteral("dlgSerchRentList"));
    setWindowTitle(QStringLiteral("차량대여 내역"));
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    auto* period = new QLabel(QStringLiteral("대여기간"), this);
    period->setObjectName(QStringLiteral("Label1_0"));
    bar->addWidget(period);
    for (int i = 0; i < 2; ++i) {
        m_day[i] = new QLineEdit(this);
        m_day[i]->setObjectName(QStringLiteral("txtDay_%1").arg(i));
        m_day[i]->setAlignment(Qt::AlignCenter);
        m_day[i]->setFixedWidth(92);
        // Without an input method no Korean syllables are composed in a box meant for digits.
        m_day[i]->setAttribute(Qt::WA_InputMethodEnabled, false);
        m_dayButton[i] = new QPushButton(QStringLiteral("▼"), this);
        m_dayButton[i]->setObjectName(QStringLiteral("BtnItemSelect_%1").arg(i));
        // In a QDialog, Enter can press an auto-default button, but here Enter moves between the
        // fields. Taking no focus, the button also leaves the cursor where it was.
        m_dayButton[i]->setAutoDefault(false);
        m_dayButton[i]->setFocusPolicy(Qt::NoFocus);
        m_dayButton[i]->setFixedWidth(24);
        connect(m_dayButton[i], &QPushButton::clicked, this, [this, i] { BtnItemSelect_Click(i); });
        bar->addWidget(m_day[i]);
        bar->addWidget(m_dayButton[i]);
        if (i == 0)
            bar->addWidget(new QLabel(QStringLiteral("~"), this));
    }
    bar->addSpacing(8);
    m_cbSerch = new QComboBox(this);
    m_cbSerch->setObjectName(QStringLiteral("CbSerch"));
    m_cbSerch->setMinimumWidth(110);
    m_txtSerch = new QLineEdit(this);
    m_txtSerch->setObjectName(QStringLiteral("TxtSerch"));
    LimitSearchBox(m_txtSerch);
    m_cbOrderType = new QComboBox(this);
    m_cbOrderType->setObjectName(QStringLiteral("CbOrderType"));
    m_cbOrderType->setMinimumWidth(110);
    m_btnSerch = new QPushButton(QStringLiteral("검색(F5)"), this);
    m_btnSerch->setObjectName(QStringLiteral("BtnSerch"));
    m_btnSerch->setAutoDefault(false);
    bar->addWidget(m_cbSerch);
    bar->addWidget(m_txtSerch, 1);
    bar->addWidget(m_cbOrderType);
    bar->addWidget(m_btnSerch);
    frame()->addLayout(bar);
    addHint(QStringLiteral("▶ 선택하신 대여내역을 더블클릭 하거나 선택버튼을 누르시면 적용이 됩니다."),
            QStringLiteral("Label1_1"));
    m_grid = addGrid();
    addButtonRow();
    m_monthView = new MonthViewPanel(this);
    connect(m_monthView, &MonthViewPanel::dateTaken, this, [this](const QDate& d) {
        if (!gBusy)
            takeDate(d);
    });
    connect(m_monthView, &MonthViewPanel::todayAsked, this, [this] { btnMonthView_Click(0); });
    connect(m_monthView, &MonthViewPanel::cancelAsked, this, [this] { btnMonthView_Click(1); });

    connect(m_btnSerch, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            BtnSerch_Click();
    });
    connect(m_cbSerch, &QComboBox::activated, this, [this] {
        if (!gBusy)
            m_txtSerch->setFocus();
    });
    // `activated` comes from the user's choice and not from setCurrentIndex, so setting the entry
    // in Form_Load starts no search.
    connect(m_cbOrderType, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    wireDayBoxes();
    wireKeys();
    resize(1180, 600);
}

// Takes the columns from kCols, whose index is the column number less 1. Repainting is off
// meanwhile and must be turned on again at the end.
void dlgSerchRentList::buildGrid() {
    m_grid->setUpdatesEnabled(false);
    InitSpread(m_grid);
    SpreadModel* s = m_grid->sheet();
    s->setMaxRows(0);
    s->setMaxCols(30);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(18);
    m_grid->setColsFrozen(4);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    s->setRow(-1);
    const bool driver = GetStpType2() == u"0";
    for (int col = 1; col <= 30; ++col) {
        const RentCol& c = kCols[col - 1];
        QString caption = QString::fromUtf16(c.caption);
        // Column 8 does not use the table's caption: the office setting decides whether it names
        // the driver or the person who booked. Form_Load words the first search field by the same
        // test.
        if (col == 8)
            caption = driver ? QStringLiteral("운전자명") : QStringLiteral("예약자명");
        s->setHeaderText(1, col, caption);
        // A hidden column gets no width here, except column 5, the contract number, which gets 12
        // characters and is still hidden below.
        if (c.width > 0)
            m_grid->setColWidthChars(col, c.width);
        else if (col == 5)
            m_grid->setColWidthChars(col, 12);
        if (c.number)
            SetColNum(m_grid, col);
        if (c.align != 0)
            SetColAlign(m_grid, col, c.align);
        if (c.back != 0 || c.fore != 0)
            SetCellColor(m_grid, col, -1, c.back, c.fore);
    }
    // A pass of its own, after captions and formats are set, hides columns 1, 5, 19 to 26, 29 and
    // 30. They stay in the sheet because the write-back counts on their numbers.
    for (int col = 30; col >= 1; --col)
        if (kCols[col - 1].width == 0)
            HideCol(m_grid, col);
    m_grid->setUpdatesEnabled(true);
}

// The guard makes the day boxes' change handler return the default dates as they are.
// RunRentPicker's presets come after this and replace them.
void dlgSerchRentList::Form_Load() {
    BusyGuard busy(this);
    buildGrid();
    const bool driver = GetStpType2() == u"0";
    m_cbSerch->clear();
    // The index of an entry is what the filter receives as its field, so the order carries
    // meaning; the fine's and the statement's presets count on 0 being driver and car.
    m_cbSerch->addItems({(driver ? QStringLiteral("운전자") : QStringLiteral("예약자")) + QStringLiteral("/차량"),
                         QStringLiteral("전화번호"), QStringLiteral("인계장소"), QStringLiteral("계약번호"),
                         QStringLiteral("비고사항")});
    m_cbSerch->setCurrentIndex(0);
    m_cbOrderType->clear();
    // Has no code: BtnSerch_Click sends an empty state for index 0 and the code stored with the
    // entry for the others.
    m_cbOrderType->addItem(QStringLiteral(" - 운행상태 -"));
    m_cbOrderType->addItem(QStringLiteral("운행중"), QStringLiteral("2"));
    m_cbOrderType->addItem(QStringLiteral("반납처리"), QStringLiteral("3"));
    m_cbOrderType->addItem(QStringLiteral("대여완료"), QStringLiteral("4"));
    m_cbOrderType->addItem(QStringLiteral("예약접수"), QStringLiteral("0"));
    m_cbOrderType->setCurrentIndex(0);
    const QDate today = OfficeToday();
    m_day[0]->setText(dayText(DefaultPickFrom(today)));
    m_day[1]->setText(dayText(DefaultPickTo(today)));
    m_monthView->labelYears(today.year());
}

// Works in stages: gather the filter, check it, start the pager, then show the rows. A failed
// check or start returns before the rows on show are replaced.
void dlgSerchRentList::BtnSerch_Click() {
    if (gBusy)
        return;
    RentPickFilter f;
    f.from = m_day[0]->text();
    f.to = m_day[1]->text();
    // The times are not on screen; they sit in the boxes' Tags as "HHMM". A Tag that was not set
    // gives an empty text.
    f.fromTime = m_day[0]->property("Tag").toString();
    f.toTime = m_day[1]->property("Tag").toString();
    f.word = m_txtSerch->text();
    f.custCd = m_txtSerch->property("Tag").toString();
    // An index of -1, no entry chosen, becomes 0.
    f.field = qMax(0, m_cbSerch->currentIndex());
    f.state = m_cbOrderType->currentIndex() > 0 ? m_cbOrderType->currentData().toString() : QString();
    f.outAt = m_outAt;
    switch (CheckRentPickRequest(f)) {
    case RentPickAsk::Ok:
        break;
    case RentPickAsk::NoStart:
        MsgBox(QStringLiteral("대여일시 : 대여 시작일을 입력하여 주십시오.!"), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("대여기간"));
        m_day[0]->setFocus();
        return;
    case RentPickAsk::NoEnd:
        MsgBox(QStringLiteral("대여일시 : 대여 종료일을 입력하여 주십시오.!"), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("대여기간"));
        m_day[1]->setFocus();
        return;
    case RentPickAsk::NoWord:
        MsgBox(QStringLiteral("검색어 : 검색 하실 대상을 입력하여 주십시오.!"), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("대여내역"));
        m_txtSerch->setFocus();
        return;
    case RentPickAsk::BadStart:
    case RentPickAsk::BadEnd: {
        // A day that is no date cannot bound the period: the day boxes' own message.
        MsgBox(QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("잘못된 날짜형식"));
        // Both bad-day cases share one message, so the unchanged filter is checked again to tell
        // which box gets the focus.
        m_day[CheckRentPickRequest(f) == RentPickAsk::BadStart ? 0 : 1]->setFocus();
        return;
    }
    }
    ListQuery q = RentPickQuery(f);
    {
        BusyGuard busy(this);
        SpreadModel* sheet = m_grid->sheet();
        // Raised by each search that passes the check. A callback that holds 4 while this is 5
        // belongs to an older search and is dropped.
        ++m_generation;
        auto pager = std::make_shared<ListPager>(std::move(q));
        // A message box runs an event loop of its own, so the report waits until the read that
        // failed has returned.
        pager->setErrorHandler([](const DbError& error) { QTimer::singleShot(0, [error] { ShowDBError(error); }); });
        const QPointer<dlgSerchRentList> self(this);
        const quint64 generation = m_generation;
        // When the timer fires, the window may be gone or a newer search in place; the QPointer
        // and the generation test cover these cases. The delay also keeps the model from being
        // resized from inside the pager's own call.
        pager->setRowsHandler([self, generation](int rows) {
            QTimer::singleShot(0, [self, generation, rows] {
                if (self && self->m_generation == generation && self->m_pager)
                    self->m_grid->sheet()->setSourceRows(rows);
            });
        });
        DbError error;
        // The rows shown stay when the search fails.
        if (!pager->start(&error)) {
            ShowDBError(error);
            return;
        }
        // m_pager changes between the two calls; the second hands the model the new pager and the
        // number of rows known so far.
        sheet->beginRowSource();
        m_pager = pager;
        sheet->endRowSource(pager, pager->rowCount());
        if (pager->rowCount() > 0)
            m_grid->setActiveCell(2, 1);
        // A long history is counted on a connection of its own, so the first rows take keys at once.
        if (pager->counted())
            m_countRead->cancel();
        else
            m_countRead->run(ListLink{}, pager->countStatement(),
                             [this, generation](const DbRecordset& rows, const DbError& countError) {
                                 // A count made for a replaced list must not resize the current
                                 // one.
                                 if (m_generation != generation || !m_pager)
                                     return;
                                 // After a failed count the rows already listed stay, with the row
                                 // count known so far.
                                 if (countError.number != DbErr::None) {
                                     ShowDBError(countError);
                                     return;
                                 }
                                 // The pager takes the count first, since the number given to the
                                 // sheet is read back from it.
                                 m_pager->setCount(rows);
                                 m_grid->sheet()->setSourceRows(m_pager->rowCount());
                             });
    }
    // Until the window has been activated, as when RunRentPicker searches first, the focus is left
    // alone. Afterwards an empty result returns to the search word, and a filled list takes the
    // focus so that Enter picks a row.
    if (activateCount() >= 1) {
        if (m_grid->sheet()->maxRows() == 0)
            m_txtSerch->setFocus();
        else
            m_grid->setFocus();
    }
}

// The window's Tag decides the mode, so it must be set before a pick; RunRentPicker does this
// right after construction. A target that is not of the mode's kind gets nothing.
void dlgSerchRentList::writeBack(const QStringList& cells) {
    ApplyRentPick(property("Tag").toString(), m_target, RentPickRow{cells});
}
