/*
 * Runs the car timetable in two kinds, hourly and as a day calendar, chosen at construction. The
 * constructor builds the controls and reads the car rows; the first activation adds the branch
 * tabs and the first bookings. After that a search starts the bookings in the background, rebuilds
 * the grid with its cars and lays the bookings on those rows, so the rows must be there first.
 * While gBusy is set, changes made by the code itself start no search. The hourly kind keeps its
 * blocks as merges in the sheet, the day calendar keeps its bands in m_bands for the band layer.
 */
#include "fleet/status/ui/frmCarCurOrderTime.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "fleet/status/DayCalendar.h"
#include "fleet/status/HourTimetableStore.h"
#include "fleet/status/ui/DayBandLayer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPen>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("시간별 대여현황");
const QString kDayTitle = QStringLiteral("일별 대여현황");
const QString kModule = QStringLiteral("A0001");
const QString kLegend = QStringLiteral("단위 : 기준일로 부터 표시되는 일 ex) 기준일 : 2010-01-01, 5일 선택시 2010-01-01 ~ "
                                       "2010-01-05일까지 [표기    : 예약     : 대여]");
const QString kDayLegend = QStringLiteral("단위 : 기준일로 부터 표시되는 일 ex) 기준일 : 2010-01-01, 5일 선택시 2010-01-01 ~ "
                                          "2010-01-05일까지 [표기    : 예약     : 대여     : 장기]");
const QString kHint = QStringLiteral("수정 : 해당 기간의 예약 및 대여내역을 더블클릭 하시면 대여내역에 대한 정보를 "
                                     "수정 및 확인을 하실수가 있습니다.");

// These numbers name the buttons both when the frame is built and when a click comes back to
// BtnFunc_Click, so they may have gaps.
enum Btn { BtnOpen = 0, BtnExcel = 3, BtnPrint = 4, BtnClose = 5 };

// One opener per kind, shared by all windows of that kind. The function's static exists from the
// first call on, so an opener can be set before any window is made.
frmCarCurOrderTime::OrderOpener& orderOpener(bool days = false) {
    static frmCarCurOrderTime::OrderOpener openers[2];
    return openers[days ? 1 : 0];
}

// The fallback serves while nothing is selected, as in a combo not yet filled.
int comboData(const QComboBox* combo, int fallback) {
    const QVariant v = combo->currentData();
    return v.isValid() ? v.toInt() : fallback;
}

} // namespace

void frmCarCurOrderTime::setOrderOpener(OrderOpener opener) {
    orderOpener() = std::move(opener);
}

void frmCarCurOrderTime::setDayOrderOpener(OrderOpener opener) {
    orderOpener(true) = std::move(opener);
}

frmCarCurOrderTime::frmCarCurOrderTime(QWidget* parent) : frmCarCurOrderTime(Kind::Hours, parent) {}

frmCarCurOrderTime::frmCarCurOrderTime(Kind kind, QWidget* parent) : StatusWindow(parent), m_kind(kind) {
    setObjectName(dayCalendar() ? QStringLiteral("frmCarCurOrder") : QStringLiteral("frmCarCurOrderTime"));
    setWindowTitle(title());
    // The order matters: the layer needs the grid made here, and Form_Load sets the grid up, which
    // already resets the layer's bands.
    buildControls();
    // The day calendar's 720 narrow hour columns are drawn from its bands, not cell by cell.
    if (dayCalendar())
        m_bandLayer = new DayBandLayer(m_frame.grid, &m_bands, HourGrid::FirstHourCol);
    Form_Load();
}

// Changes who draws the cells at once, but the sheet's own merges are made or left out in
// PlaceHourBookings, so they follow with the next search. The hourly timetable has no layer and
// ignores the call.
void frmCarCurOrderTime::setBandLayer(bool on) {
    if (m_bandLayer)
        m_bandLayer->setOn(on);
}

QString frmCarCurOrderTime::title() const {
    return dayCalendar() ? kDayTitle : kTitle;
}

void frmCarCurOrderTime::buildControls() {
    m_frame = BuildListFrame(this, title(),
                             {{BtnOpen, QStringLiteral("대여내역")},
                              {BtnExcel, QStringLiteral("엑셀(F6)")},
                              {BtnPrint, QStringLiteral("인쇄(F7)")},
                              {BtnClose, QStringLiteral("닫기(E)")}},
                             [this](int index) { BtnFunc_Click(index); }, 2);
    // The loading mark paints all of itself: showing it must not repaint the grid beneath.
    m_frame.loading->setAttribute(Qt::WA_OpaquePaintEvent);
    m_frame.summary[0]->setText(dayCalendar() ? kDayLegend : kLegend);
    m_frame.summary[1]->setText(kHint);
    // The swatches stand in the blanks of the legend, before "예약", "대여" and "장기".
    const ColorRef swatchColors[3] = {HourGrid::ReservationColor, HourGrid::RentalColor, DayGrid::LongTermColor};
    for (int i = 0; i < (dayCalendar() ? 3 : 2); ++i) {
        m_swatch[i] = new QLabel(m_frame.summary[0]);
        m_swatch[i]->setObjectName(QStringLiteral("Panel3_%1").arg(i));
        m_swatch[i]->setAutoFillBackground(true);
        QPalette pal = m_swatch[i]->palette();
        pal.setColor(QPalette::Window, ColorFromRef(swatchColors[i]));
        m_swatch[i]->setPalette(pal);
        m_swatch[i]->setFrameShape(QFrame::Box);
    }

    // Date navigation and the window of time, between the search box and the filters.
    auto* searchLayout = qobject_cast<QHBoxLayout*>(m_frame.txtSerch->parentWidget()->layout());
    const QString arrows[4] = {QStringLiteral("◀"), QStringLiteral("▶"), QStringLiteral("◀◀"), QStringLiteral("▶▶")};
    // The index is the kind of step handed on to MoveHourFirstDay: 0 and 1 go a day back and
    // forward, 2 and 3 a month. On the screen they stand as 2, 0, the date, 1, 3.
    QPushButton* move[4];
    for (int i = 0; i < 4; ++i) {
        move[i] = new QPushButton(arrows[i], this);
        move[i]->setObjectName(QStringLiteral("BtnMoveMonth_%1").arg(i));
        move[i]->setFixedWidth(34);
        move[i]->setAutoDefault(false);
        move[i]->setToolTip(i == 0   ? QStringLiteral("하루 전")
                            : i == 1 ? QStringLiteral("하루 후")
                            : i == 2 ? QStringLiteral("한 달 전")
                                     : QStringLiteral("한 달 후"));
        connect(move[i], &QPushButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    }
    m_plMonth = new QLabel(this);
    m_plMonth->setObjectName(QStringLiteral("PlMonth"));
    m_plMonth->setAlignment(Qt::AlignCenter);
    m_plMonth->setMinimumWidth(130);
    m_plMonth->setFrameShape(QFrame::StyledPanel);
    m_cbUnit = new QComboBox(this);
    m_cbUnit->setObjectName(QStringLiteral("CbUnit"));
    // `at` runs on through both loops, so the controls follow the search box in the order in which
    // they are listed.
    int at = searchLayout->indexOf(m_frame.txtSerch) + 1;
    for (QWidget* w : {static_cast<QWidget*>(move[2]), static_cast<QWidget*>(move[0]),
                       static_cast<QWidget*>(m_plMonth), static_cast<QWidget*>(move[1]),
                       static_cast<QWidget*>(move[3]), static_cast<QWidget*>(m_cbUnit)})
        searchLayout->insertWidget(at++, w);
    // The window of hours belongs to the hourly timetable alone.
    if (!dayCalendar()) {
        // In the day calendar both pointers stay null; the code that uses them tests for that.
        for (int i = 0; i < 2; ++i) {
            m_cbTime[i] = new QComboBox(this);
            m_cbTime[i]->setObjectName(QStringLiteral("CbTime_%1").arg(i));
        }
        auto* tilde = new QLabel(QStringLiteral("~"), this);
        tilde->setObjectName(QStringLiteral("Label1"));
        for (QWidget* w : {static_cast<QWidget*>(m_cbTime[0]), static_cast<QWidget*>(tilde),
                           static_cast<QWidget*>(m_cbTime[1])})
            searchLayout->insertWidget(at++, w);
    }

    m_cbCarType = new QComboBox(this);
    m_cbCarType->setObjectName(QStringLiteral("CbCarType"));
    m_cbCarType->setMinimumWidth(120);
    m_cbCar = new QComboBox(this);
    m_cbCar->setObjectName(QStringLiteral("CbCar"));
    m_cbCar->setMinimumWidth(150);
    m_frame.filterBar->insertWidget(0, m_cbCarType);
    m_frame.filterBar->insertWidget(1, m_cbCar);

    connect(m_frame.btnSerch, &QPushButton::clicked, this, &frmCarCurOrderTime::BtnSerch_Click);
    connect(m_frame.cbSerch, &QComboBox::activated, this, [this] {
        if (!gBusy)
            m_frame.txtSerch->setFocus();
    });
    for (QComboBox* c : {m_cbCarType, m_cbCar, m_cbUnit, m_cbTime[0], m_cbTime[1]}) {
        if (!c)
            continue;
        // This signal also comes when the code fills or resets a combo, so the gBusy test is what
        // keeps the loading of the window from starting searches.
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!gBusy)
                BtnSerch_Click();
        });
    }
    // One grid serves all tabs. It moves to the chosen page even while gBusy is set, and only the
    // search is held back.
    connect(m_frame.tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        PlaceGridInTab(m_frame.tabs, m_frame.grid, tab);
        if (!gBusy)
            BtnSerch_Click();
    });
    // The clicked index is not passed on: the contract is found from the grid's active cell.
    connect(m_frame.grid, &QAbstractItemView::doubleClicked, this, [this] { BtnFunc_Click(BtnOpen); });
}

// `selected` is a position in the list, not a data value. Filling sends change signals, so the
// caller holds a BusyGuard.
void frmCarCurOrderTime::fillCombo(QComboBox* combo, const QList<HourComboItem>& items, int selected) {
    combo->clear();
    for (const HourComboItem& item : items)
        combo->addItem(item.caption, item.data);
    combo->setCurrentIndex(selected);
}

void frmCarCurOrderTime::Form_Load() {
    BusyGuard busy(this);
    // Set before the grid is laid out, which reads the first day back from the label for its
    // headers.
    setFirstDay(OfficeToday());
    if (dayCalendar()) {
        fillCombo(m_cbUnit, DayUnitItems(), DayUnitDefault);
    } else {
        fillCombo(m_cbUnit, HourUnitItems(), HourUnitDefault);
        fillCombo(m_cbTime[0], HourStartItems(), HourStartDefault);
        fillCombo(m_cbTime[1], HourEndItems(), HourEndDefault);
    }
    m_frame.cbSerch->clear();
    m_frame.cbSerch->addItem(QStringLiteral("차량번호"));
    m_frame.cbSerch->setCurrentIndex(0);
    // Reads the unit and hour combos, so it comes after they are filled. It also reads the car
    // rows, though not yet the bookings.
    InitHourTimetableGrid();
    // Keys reach the window before its controls.
    installEventFilter(this);
    // Covers the children that exist at this moment, which is why it comes after all the controls
    // are built.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// The label is the only place where the first day is kept: its text is for the user, its tag is
// what firstDay() parses. Setting the text alone would leave the timetable on the old day.
void frmCarCurOrderTime::setFirstDay(const QDate& day) {
    m_plMonth->setText(day.toString(QStringLiteral("yyyy년 MM월 dd일")));
    SetTag(m_plMonth, day.toString(QStringLiteral("yyyy-MM-dd")));
}

QDate frmCarCurOrderTime::firstDay() const {
    return QDate::fromString(GetTag(m_plMonth), QStringLiteral("yyyy-MM-dd"));
}
// The number of days is kept within 3 to 30 for the day calendar and 1 to 3 for the hourly
// timetable, whatever the combo holds; with nothing selected it is the upper bound.
int frmCarCurOrderTime::days() const {
    return dayCalendar() ? qBound(3, comboData(m_cbUnit, 30), 30) : qBound(1, comboData(m_cbUnit, 3), 3);
}
// Without hour combos the window is the whole day, 0 to 23.
int frmCarCurOrderTime::firstHour() const {
    return m_cbTime[0] ? comboData(m_cbTime[0], 6) : 0;
}
int frmCarCurOrderTime::lastHour() const {
    return m_cbTime[1] ? comboData(m_cbTime[1], 18) : 23;
}

// The swatches lie freely on the legend, outside any layout, so they are placed again on each show
// and resize.
void frmCarCurOrderTime::showEvent(QShowEvent* e) {
    placeSwatches();
    StatusWindow::showEvent(e);
}

void frmCarCurOrderTime::resizeEvent(QResizeEvent* e) {
    placeSwatches();
    StatusWindow::resizeEvent(e);
}

void frmCarCurOrderTime::placeSwatches() {
    QLabel* legend = m_frame.summary[0];
    const QFontMetrics fm(legend->font());
    const int height = qMax(8, fm.ascent() - 2);
    const int y = (legend->height() - height) / 2;
    const QString marks[3] = {QStringLiteral("[표기"), QStringLiteral(": 예약"), QStringLiteral(": 대여")};
    const QString& text = dayCalendar() ? kDayLegend : kLegend;
    for (int i = 0; i < (dayCalendar() ? 3 : 2); ++i) {
        // Measures the legend's text up to the end of the mark, so the swatch falls into the
        // blanks behind it. The marks must occur word for word in both legends; for a missing one
        // indexOf gives -1 and the swatch lands near the start.
        const int at = text.indexOf(marks[i]) + marks[i].size();
        const int x = legend->contentsRect().left() + fm.horizontalAdvance(text.left(at)) + 3;
        m_swatch[i]->setGeometry(x, y, qMax(10, fm.horizontalAdvance(QStringLiteral("   ")) - 2), height);
    }
}

HourCarFilter frmCarCurOrderTime::currentFilter() const {
    HourCarFilter f;
    // Without pages the index is -1, which gives NoTab. Tabs 0 and 1 are fixed, and from 2 on they
    // are branches.
    const int tab = m_frame.tabs->count() > 0 ? m_frame.tabs->currentIndex() : -1;
    f.tab = tab < 0    ? HourCarFilter::NoTab
            : tab == 0 ? HourCarFilter::AllTab
            : tab == 1 ? HourCarFilter::HeadOfficeTab
                       : HourCarFilter::BranchTab;
    // The code comes from the tag that firstActivation gave the page, so the order of the branch
    // tabs does not matter here.
    if (tab >= 2)
        f.branchCd = GetTag(m_frame.tabs->widget(tab));
    f.carNo = m_frame.txtSerch->text();
    f.searchCarNo = m_frame.cbSerch->currentIndex() == 0;
    // Entry 0 is the combo's heading and -1 an empty combo; both leave the filter at 0, which
    // means no limit.
    if (m_cbCarType->currentIndex() > 0)
        f.carType = m_cbCarType->currentData().toInt();
    if (m_cbCar->currentIndex() > 0)
        f.carSubId = m_cbCar->currentData().toInt();
    f.userAgentCd = gAgentCd;
    return f;
}

bool frmCarCurOrderTime::firstActivation() {
    BusyGuard busy(this);
    QTabWidget* tabs = m_frame.tabs;
    {
        // Removing pages changes the current tab; without the blocker the handler would move the
        // grid onto a page that is about to go.
        const QSignalBlocker quiet(tabs);
        // The grid is a child of the current page and would be deleted with it, so the window
        // takes it over first.
        m_frame.grid->setParent(this);
        m_frame.grid->hide();
        while (tabs->count() > 0) {
            QWidget* page = tabs->widget(0);
            // removeTab only takes the page out of the strip and leaves the widget alive, so it is
            // deleted separately.
            tabs->removeTab(0);
            delete page;
        }
    }
    addTabPage(QStringLiteral("    전 체    "));
    addTabPage(QStringLiteral("    본 사    "));
    PlaceGridInTab(m_frame.tabs, m_frame.grid, 0);
    // The second call is a retry that runs only when the first one failed.
    if (!(OpenDB() || OpenDB()))
        return false;
    const auto close = qScopeGuard([] { CloseDB(); });
    QList<HourBranch> branches;
    if (!ReadHourBranches(&branches))
        return false;
    for (const HourBranch& b : branches)
        addTabPage(QStringLiteral("    ") + b.name + QStringLiteral("   "), b.code);
    FillBasicCombo(m_cbCarType, QStringLiteral("11"), QString(), QStringLiteral(" - 차종분류 -"));
    FillCarSubCombo(m_cbCar, QString(), QStringLiteral("    --  차종명칭  --"));
    // Form_Load has already read the car rows without a tab, and those are the rows of the first
    // tab too, so only the bookings are missing.
    if (CanRead(kModule))
        PlaceHourBookings();
    return true;
}

void frmCarCurOrderTime::BtnSerch_Click() {
    if (gBusy)
        return;
    if (!CanRead(kModule))
        return;
    BusyGuard busy(this);
    // One connection for the rows and the bookings (one kept open by the caller serves as well);
    // the grid is told of its new cells once, when both are in.
    const bool own = !gConn.isOpen();
    // A connection that was already open is used as it is; otherwise two tries are made to open
    // one.
    if (!own || OpenDB() || OpenDB()) {
        // The grid is drawn once, with its bookings, not also in between under the loading mark.
        SpreadGrid* g = m_frame.grid;
        const auto paused = pausePainting(g);
        // Declared after the painting guard and so ended before it: the grid learns of the new
        // cells while it still paints nothing, then draws once.
        SpreadCellBatch batch(g->sheet());
        // The server reads the bookings while the car rows are built, and the last ones go
        // meanwhile (the sheet made afresh takes their tips away).
        HourBookingsRead bookings;
        // The day, the number of days and the car number are fixed at this point. Nothing may
        // change them before the bookings are placed, or the bands would not fit the headers.
        bookings.start(firstDay(), days(), bookingsCarNo());
        m_bookings = {};
        m_bookingAt = {};
        // When the car rows could not be read, the bookings are not taken, as there would be no
        // rows to lay them on.
        if (InitHourTimetableGrid())
            PlaceHourBookings(&bookings);
    }
    // A connection the caller had open stays open for the caller.
    if (own)
        CloseDB();
    m_frame.loading->hide();
}

// Builds the sheet afresh: headers and columns from the first day and the unit, then a row per
// car. Returns whether the cars were read; after a failure the headers are there all the same.
bool frmCarCurOrderTime::InitHourTimetableGrid() {
    using namespace HourGrid;
    BusyGuard busy(this);
    SpreadGrid* g = m_frame.grid;
    const auto paused = pausePainting(g);
    InitSpread(g);
    g->setOperationMode(Spread::ModeNormal);
    g->setUserColAction(0);
    SpreadModel* s = g->sheet();
    SpreadCellBatch batch(s);
    const int n = days(), first = firstHour(), last = lastHour();
    s->setColHeaderRows(2);
    s->setHeaderRowHeightPt(13.5); // 18 pixels
    s->setRowHeightPt(15);         // 20 pixels
    s->setMaxRows(0);
    s->setMaxCols(LastCol(n));
    g->setColsFrozen(4);

    const QString heads[4] = {QStringLiteral("차량키"), QStringLiteral("차량상태"), QStringLiteral("차량모델"),
                              QStringLiteral("차량번호")};
    const double widths[4] = {10, 0, 15, 12};
    for (int c = 1; c <= 4; ++c) {
        s->setHeaderText(1, c, heads[c - 1]);
        // The car columns have a single heading over both header rows, while the days use the two
        // rows separately.
        s->addHeaderSpan(1, c, 2, 1);
        g->setColWidthChars(c, widths[c - 1]);
    }
    // Row -1 addresses the whole column, so these settings hold for rows that are added later.
    s->setRow(-1);
    for (int c : {ModelCol, CarNoCol}) {
        s->setCol(c);
        s->setProp(Spread::Prop::HAlign, Spread::AlignCenter);
    }
    SetCellColor(g, ModelCol, -1, RGB(248, 240, 213), 0);
    SetCellColor(g, CarNoCol, -1, RGB(243, 245, 246), 0);
    s->setCol(ModelCol);
    s->setRow(-1);
    s->setProp(Spread::Prop::BorderRight, QPen(ColorFromRef(RGB(192, 192, 192))));
    const QPen daySeparator(ColorFromRef(RGB(128, 128, 128)));
    if (dayCalendar())
        layoutDayColumns();
    // Runs for the hourly timetable only; the day calendar has had its columns laid out just
    // above.
    for (int d = 0; d < n && !dayCalendar(); ++d) {
        const int col = HourCol(d, 0);
        s->addHeaderSpan(1, col, 1, 24);
        s->setHeaderText(1, col, HourDayCaption(firstDay().addDays(d)));
        // The line belongs to the right edge of the column before the day's first hour, so the
        // first day is also parted from the car columns.
        s->setCol(col - 1);
        s->setRow(-1);
        s->setProp(Spread::Prop::BorderRight, daySeparator);
        // All 24 hours get a column, and those outside the chosen window are merely hidden. The
        // column of an hour is therefore the same for every window, and blocks can be placed
        // without regard to it.
        for (int h = 0; h < 24; ++h) {
            s->setHeaderText(2, col + h, QString::number(h));
            g->setColWidthChars(col + h, 3.5);
            s->setColHidden(col + h, HourHidden(h, first, last));
        }
    }

    // Its own connection, unless the refresh around it has one open for the bookings as well.
    QList<HourCar> cars;
    bool read = false;
    const bool own = !gConn.isOpen();
    if (!own || OpenDB() || OpenDB()) {
        read = ReadHourCars(currentFilter(), &cars);
        if (own)
            CloseDB();
    }
    s->setMaxRows(int(cars.size()));
    // Four cells per car, the ones filled in the loop below.
    s->reserveCells(4 * cars.size());
    for (int r = 1; r <= int(cars.size()); ++r) {
        const HourCar& car = cars[r - 1];
        s->setText(CarIdCol, r, car.carId);
        s->setText(CarStatusCol, r, car.status);
        s->setText(ModelCol, r, car.model);
        s->setText(CarNoCol, r, HourCarNoText(car.carNo, car.status));
        if (HourCarMarked(car.status))
            SetCellColor(g, CarNoCol, r, 0, RGB(255, 0, 0));
    }
    // Merges equal neighbouring models, which works because the query sorts by model first.
    s->setColMerge(ModelCol, true);
    // Hidden but needed: placing the bookings and opening a contract both read the car's key from
    // this column.
    s->setColHidden(CarIdCol, true);
    s->setColHidden(CarStatusCol, true);
    // The layer sizes its row flags by the rows of m_bands, so the bands are reset to the new
    // number of cars before it is told.
    if (m_bandLayer) {
        m_bands.reset(s->maxRows());
        m_bandLayer->bandsChanged();
    }
    return read;
}

// The day calendar's columns: a weekday and a day-of-month header over each day's 24 narrow hour
// columns, a line between the days and none between the hours.
void frmCarCurOrderTime::layoutDayColumns() {
    using namespace HourGrid;
    SpreadGrid* g = m_frame.grid;
    SpreadModel* s = g->sheet();
    const int n = days();
    // Replaces the heights the caller set before, so this must run after them.
    s->setHeaderRowHeightPt(11.25); // 15 pixels
    s->setRowHeightPt(11.25);
    g->setShowGrid(false);
    // The header's usual minimum width would stretch the hour columns and push a month off the
    // screen.
    g->horizontalHeader()->setMinimumSectionSize(1);
    // A font with an average width of 12 pixels gives 1.2, rounded to 1; one of 4 gives 0.4,
    // rounded to 0 and raised to 1, so that no column vanishes.
    const int hourWidth = qMax(1, qRound(0.1 * g->fontMetrics().averageCharWidth()));
    // A line under every cell: one setting of the sheet, not one per column.
    const QPen rowLine(ColorFromRef(RGB(192, 192, 192)));
    s->setCol(-1);
    s->setRow(-1);
    s->setProp(Spread::Prop::BorderBottom, rowLine);
    for (int d = 0; d < n; ++d) {
        const int col = HourCol(d, 0);
        const QDate day = firstDay().addDays(d);
        s->addHeaderSpan(1, col, 1, 24);
        s->addHeaderSpan(2, col, 1, 24);
        s->setHeaderText(1, col, DayWeekdayCaption(day));
        s->setHeaderText(2, col, DayOfMonthCaption(day));
        // Only the column before each day gets this line, which leaves the hours within a day
        // without lines.
        s->setCol(col - 1);
        s->setRow(-1);
        s->setProp(Spread::Prop::BorderRight, rowLine);
        // A tenth of a character each, without the cell padding: a month fits the screen.
        for (int h = 0; h < 24; ++h)
            s->setColWidth(col + h, hourWidth);
    }
}

// An empty text means the bookings of all cars. The hourly timetable leaves it at that and drops
// the bookings whose car has no row when it places them.
QString frmCarCurOrderTime::bookingsCarNo() const {
    // The day calendar narrows its bookings to the searched car number as well.
    return dayCalendar() && m_frame.cbSerch->currentIndex() == 0 ? m_frame.txtSerch->text() : QString();
}

// With a started read it waits for that one's result; without one it reads here and now, so the
// caller must have a connection open. If the read fails, the cars stay on the grid without
// bookings.
void frmCarCurOrderTime::PlaceHourBookings(HourBookingsRead* started) {
    const auto loading = showLoading();
    BusyGuard busy(this);

    QList<HourBooking> bookings;
    if (!(started && started->started() ? started->take(&bookings)
                                         : ReadHourBookings(firstDay(), days(), &bookings, bookingsCarNo())))
        return;
    SpreadGrid* g = m_frame.grid;
    SpreadModel* s = g->sheet();
    const auto paused = pausePainting(g);
    // One look-up from the car to its rows in place of reading every row per booking.
    QHash<QString, QList<int>> rowsOfCar;
    rowsOfCar.reserve(s->maxRows());
    for (int r = 1; r <= s->maxRows(); ++r)
        rowsOfCar[s->value(HourGrid::CarIdCol, r).toString().trimmed()].append(r);
    // Looked up once and kept by the tip source below, not fetched for each tip.
    const QString stpType2 = GetStpType2(), stpType5 = GetStpType5();
    const QDate first = firstDay();
    const int n = days();
    SpreadCellBatch batch(s);
    // Room for the car cells and a name per booking at once, not grown by rehashing.
    s->reserveCells(4 * qsizetype(s->maxRows()) + bookings.size());
    // Counts every booking read, drawn or not; m_leftOut counts those whose times do not form a
    // period.
    m_fetched = int(bookings.size());
    m_leftOut = 0;
    // The day calendar keeps its bands in a list of its own: no merge, outline or key per booking
    // in the sheet while its layer draws them.
    const bool layer = m_bandLayer && m_bandLayer->isOn();
    // Done even while the layer is off, because bookingAt finds the day calendar's bookings
    // through these bands in both cases.
    if (m_bandLayer)
        m_bands.reset(s->maxRows());
    for (qsizetype i = 0; i < bookings.size(); ++i) {
        const HourBooking& b = bookings[i];
        HourBlock block;
        const HourPlacement placed =
            dayCalendar() ? PlaceDayBlock(first, n, b.times, &block) : PlaceHourBlock(first, n, b.times, &block);
        if (placed == HourPlacement::NoTime) {
            ++m_leftOut;
            continue;
        }
        if (placed != HourPlacement::Drawn)
            continue;
        // A booking whose car the filters left out has no row and is passed over.
        const auto rows = rowsOfCar.constFind(b.carId);
        if (rows == rowsOfCar.constEnd())
            continue;
        // The day calendar also takes the rent kind into account; the hourly timetable knows two
        // colours, one for state "0" and one for all the others.
        const ColorRef colour = dayCalendar() ? DayBookingColor(b.status, b.sgCheck)
                                : b.status == QLatin1String("0") ? HourGrid::ReservationColor
                                                                  : HourGrid::RentalColor;
        for (int row : *rows) {
            SpreadModel* sheet = s;
            // The name and the colour stay the sheet's: they are what export and print show.
            sheet->setText(block.first, row, b.tip.orderNm);
            // The coloured part can be empty although the block is drawn; then only the name is
            // set.
            if (block.colorLast >= block.colorFirst)
                sheet->setPropRange(row, block.colorFirst, block.colorLast, Spread::Prop::BackColor,
                                    ColorFromRef(colour));
            // `i` is the booking's place in the list. The list moves to m_bookings below without a
            // change of order, so the stored index stays right.
            if (m_bandLayer)
                m_bands.add(row, block.first, block.last, colour, i);
            if (layer)
                continue;
            sheet->addMerge(row, block.first, block.last);
            sheet->addOutline(block.outlineFirst, row, block.outlineLast, row, Qt::black);
            // The contract behind the block, for the double click and its tip.
            sheet->setCellData(block.first, row, b.orderId);
        }
    }
    // A tip is made when the pointer rests on its block: a month holds thousands of them.
    m_bookings = std::move(bookings);
    // Called once after all the bands are in, as the layer makes its merged cells from the
    // finished list.
    if (m_bandLayer)
        m_bandLayer->bandsChanged();
    m_bookingAt.clear();
    // The way from a contract's key to its booking, used where the sheet's cells hold the key.
    m_bookingAt.reserve(m_bookings.size());
    for (qsizetype i = 0; i < m_bookings.size(); ++i)
        m_bookingAt.insert(m_bookings[i].orderId, i);
    s->setNoteSource([this, stpType2, stpType5](int col, int row) { return bookingTip(col, row, stpType2, stpType5); });
    if (s->maxRows() > 0)
        SetStatusBarInfo(title(), m_fetched);
}

// Gives the place in m_bookings of the booking at a cell, or -1 for none. The day calendar asks
// its bands, the hourly timetable the contract key stored in the sheet.
qsizetype frmCarCurOrderTime::bookingAt(int col, int row) const {
    if (m_bandLayer) {
        // The index is tested against the list because a search empties m_bookings before the old
        // bands are reset.
        const DayBand* band = m_bands.keyAt(row, col);
        return band && band->booking < m_bookings.size() ? band->booking : -1;
    }
    const QVariant order = m_frame.grid->sheet()->cellData(col, row);
    return order.isValid() ? m_bookingAt.value(order.toInt(), -1) : -1;
}

QString frmCarCurOrderTime::bookingTip(int col, int row, const QString& stpType2, const QString& stpType5) const {
    const SpreadModel* s = m_frame.grid->sheet();
    const qsizetype at = bookingAt(col, row);
    if (at < 0)
        return QString();
    const HourBooking& b = m_bookings[at];
    // The day calendar names the booked car from the booking itself.
    return HourBookingTip(b.tip, stpType2, stpType5,
                          dayCalendar() ? b.carNm : s->value(HourGrid::ModelCol, row).toString(),
                          dayCalendar() ? b.carNo : s->value(HourGrid::CarNoCol, row).toString());
}

void frmCarCurOrderTime::BtnMoveMonth_Click(int index) {
    if (gBusy || index < 0 || index > 3)
        return;
    {
        // The guard has a block of its own so that it ends before the search below, which does
        // nothing while gBusy is set.
        BusyGuard busy(this);
        setFirstDay(MoveHourFirstDay(firstDay(), index));
    }
    BtnSerch_Click();
}

void frmCarCurOrderTime::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == BtnOpen)
        openOrderUnderPointer();
    else
        ReportFrameButton(this, m_frame.grid, index, kModule, title(), true);
}

void frmCarCurOrderTime::openOrderUnderPointer() {
    SpreadGrid* g = m_frame.grid;
    SpreadModel* s = g->sheet();
    // Without an active cell the first row and column are taken.
    const int row = g->activeRow() > 0 ? g->activeRow() : 1;
    const int col = g->activeCol() > 0 ? g->activeCol() : 1;
    if (s->maxRows() == 0)
        return;
    const QString car = s->text(HourGrid::CarIdCol, row).trimmed();
    if (car.isEmpty())
        return;
    // The block under the pointer names its contract; a free hour asks for the car's contract of
    // that day.
    int orderId = 0;
    if (m_bandLayer) {
        const qsizetype at = bookingAt(col, row);
        orderId = at >= 0 ? m_bookings[at].orderId : 0;
    } else {
        // A block is a merge within one row and keeps its key in its first column: a click on
        // column 12 of a block over 10 to 14 looks in column 10. A merge over several rows, like
        // that of equal models, is no block, so the clicked column itself is used.
        const SpreadMerge cell = s->mergeAt(col, row);
        orderId = s->cellData(cell.rowCount == 1 ? cell.col : col, row).toInt();
    }
    if (orderId == 0 || dayCalendar()) {
        // The day calendar asks for a contract planned over the clicked day, the band's own first
        // when it qualifies: a band running on to a late return does not name its contract there.
        const QDate day = firstDay().addDays(HourGrid::DayOfCol(col));
        // The band's key serves only as a preference here; 0 prefers none.
        const int band = orderId;
        // Cleared so that a failed connection or an empty result ends with 0 and the message
        // below, not with the band's key.
        orderId = 0;
        if (OpenDB() || OpenDB())
            FindHourOrder(car, day, &orderId, band);
        CloseDB();
    }
    // When a contract is found but no opener was set, nothing happens; the message is only for a
    // cell without a contract.
    if (orderId > 0) {
        if (orderOpener(dayCalendar()))
            orderOpener(dayCalendar())(orderId);
        return;
    }
    MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning, MsgButtons::Ok,
           QStringLiteral("대여 수정"));
}

// Sees the keys of the window and of its controls. Returning true ends the key's way here, false
// lets the control have it.
bool frmCarCurOrderTime::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    // Combinations with Ctrl or Alt are left to the controls and shortcuts.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter starts a search from the search box alone and keeps its usual effect elsewhere.
        if (watched != m_frame.txtSerch)
            return false;
        BtnSerch_Click();
        return true;
    case Qt::Key_F5:
        // The day calendar's search button names F5 but the key has no binding there.
        if (dayCalendar())
            return false;
        BtnSerch_Click();
        return true;
    default:
        // The frame decides which button, if any, a key stands for and calls back with its number,
        // so a key and a click take the same path.
        return ReportFrameKey(this, key, [this](int index) { BtnFunc_Click(index); });
    }
}
