/*
 * Builds a six-week month grid with a navigation bar above and a day column beside it, and fills
 * it from the database in two passes. SetDays() empties and numbers the cells and writes the
 * holidays; the screen's loadMonth() then adds its items to the numbered cells, so that order has
 * to be kept. The state lives in widget tags: the shown month on m_month, the selected day on
 * m_dayHeader and the bare day number on the cells. Dates are worked out from these tags, not from
 * the captions. The click handlers return early while gBusy is set.
 */
#include "office/ui/MonthCalendarForm.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "office/ui/DayButton.h"
#include "office/HolidayStore.h"
#include "office/MonthCalendar.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/ListFrame.h"
#include "widgets/screens/StatusLine.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace MonthCalendar;

namespace {

// ColorRef keeps red in the lowest byte while a style sheet wants it first, so 0x0000FF becomes
// "#ff0000".
QString colourCss(ColorRef c) {
    return ColorFromRef(c).name();
}

QLabel* panel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// Lays out the form and notes today as month and selected day, but leaves the cells without
// numbers. The derived screen calls startCalendar() once its own controls exist. A call to
// SetDays() from here would reach this class's empty daysNumbered(), because virtual calls in a
// base constructor do not go to the derived class.
MonthCalendarForm::MonthCalendarForm(MonthCalendarSpec spec, QWidget* parent)
    : QWidget(parent), m_spec(std::move(spec)) {
    setObjectName(m_spec.formName);
    setWindowTitle(m_spec.title);
    resize(1200, 760);
    // A month of cells is read over the whole work area, as a list is.
    MarkWholeAreaWindow(this);
    // One reading of the date serves both the month and the selected day below, so the two cannot
    // fall on different sides of midnight.
    const QDate today = OfficeToday();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    auto* topBar = new QFrame(this);
    topBar->setObjectName(QStringLiteral("PLTopBar"));
    topBar->setFixedHeight(36);
    // The selector by object name keeps the background on the bar itself; a bare rule would pass
    // to its child widgets too.
    topBar->setStyleSheet(QStringLiteral("#PLTopBar { background: #3c5a8c; }"));
    auto* topLayout = new QHBoxLayout(topBar);
    topLayout->setContentsMargins(10, 0, 10, 0);
    QLabel* title = panel(QStringLiteral("PLTopTitle"), topBar);
    title->setText(m_spec.title);
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 12pt;"));
    topLayout->addWidget(title, 1);
    outer->addWidget(topBar);

    auto* navFrame = new QFrame(this);
    navFrame->setObjectName(QStringLiteral("PLButton"));
    navFrame->setFixedHeight(40);
    m_navBar = new QHBoxLayout(navFrame);
    m_navBar->setContentsMargins(4, 2, 4, 2);
    QPushButton* steps[4];
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight, QStyle::SP_MediaSeekBackward,
                                            QStyle::SP_MediaSeekForward};
    const QString tips[] = {QStringLiteral("이전 달"), QStringLiteral("다음 달"), QStringLiteral("이전 해"),
                            QStringLiteral("다음 해")};
    // The index is the step that BtnMoveMonth_Click() hands to StepMonth(): 0 and 1 move by a
    // month, 2 and 3 by a year. The order on screen differs and comes from the addWidget() calls
    // below: 2, 0, the month, 1, 3.
    for (int i = 0; i < 4; ++i) {
        steps[i] = new QPushButton(navFrame);
        steps[i]->setObjectName(QStringLiteral("BtnMoveMonth_%1").arg(i));
        steps[i]->setIcon(style()->standardIcon(icons[i]));
        steps[i]->setToolTip(tips[i]);
        steps[i]->setFixedSize(26, 24);
        // A click leaves the keyboard focus where it was.
        steps[i]->setFocusPolicy(Qt::NoFocus);
        connect(steps[i], &QPushButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    }
    m_month = panel(QStringLiteral("PlMonth"), navFrame);
    m_month->setAlignment(Qt::AlignCenter);
    m_month->setFixedSize(127, 26);
    m_month->setStyleSheet(QStringLiteral("background: white; color: %1; font-family: '굴림체'; font-size: 12pt; "
                                          "font-weight: bold; border: 1px solid #808080;")
                               .arg(colourCss(PaintOf(Paint::MonthText))));
    m_navBar->addWidget(steps[2]);
    m_navBar->addWidget(steps[0]);
    m_navBar->addWidget(m_month);
    m_navBar->addWidget(steps[1]);
    m_navBar->addWidget(steps[3]);
    // Sets the step buttons apart from the controls a screen appends through navBar().
    m_navBar->addSpacing(12);
    outer->addWidget(navFrame);

    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    m_monthBg = new QFrame(this);
    m_monthBg->setObjectName(QStringLiteral("PLMonthBg"));
    m_monthBg->setAutoFillBackground(true);
    auto* monthLayout = new QVBoxLayout(m_monthBg);
    monthLayout->setContentsMargins(1, 1, 1, 1);
    monthLayout->setSpacing(2);
    // Shared by the month bar and the day header, which are both 29 pixels high, so the two bars
    // line up side by side.
    const QString barCss = QStringLiteral("background: %1; color: %2; font-weight: bold; padding-left: 6px;")
                               .arg(colourCss(PaintOf(Paint::BarBack)), colourCss(PaintOf(Paint::HeaderText)));
    m_nowMonth = panel(QStringLiteral("PlNowMonth"), m_monthBg);
    m_nowMonth->setFixedHeight(29);
    m_nowMonth->setStyleSheet(barCss);
    monthLayout->addWidget(m_nowMonth);

    auto* cells = new QGridLayout;
    cells->setSpacing(0);
    const QString weekNames[] = {QStringLiteral("일요일"), QStringLiteral("월요일"), QStringLiteral("화요일"),
                                 QStringLiteral("수요일"), QStringLiteral("목요일"), QStringLiteral("금요일"),
                                 QStringLiteral("토요일")};
    for (int k = 0; k < 7; ++k) {
        QLabel* w = panel(QStringLiteral("PlWeek_%1").arg(k), m_monthBg);
        w->setText(weekNames[k]);
        w->setAlignment(Qt::AlignCenter);
        w->setFixedHeight(28);
        // Column 0 is Sunday and column 6 Saturday; the weekdays between get 0, which is black.
        const ColorRef fore = k == 0 ? PaintOf(Paint::SundayHead) : k == 6 ? PaintOf(Paint::SaturdayHead) : 0;
        w->setStyleSheet(QStringLiteral("background: %1; color: %2; border: 1px solid %3;")
                             .arg(colourCss(PaintOf(Paint::WeekBack)), colourCss(fore),
                                  colourCss(PaintOf(Paint::Border))));
        cells->addWidget(w, 0, k);
        cells->setColumnStretch(k, 1);
    }
    // m_days has 42 places, so kCells must not exceed that.
    for (int i = 0; i < kCells; ++i) {
        auto* b = new DayButton(m_monthBg);
        b->setObjectName(QStringLiteral("BtnDays_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { BtnDays_Click(i); });
        // Grid row 0 holds the weekday captions, so the weeks start at row 1: cell 16 goes to row
        // 1 + 16 / 7 = 3 and column 16 % 7 = 2, a Tuesday.
        cells->addWidget(b, 1 + i / 7, i % 7);
        m_days[i] = b;
    }
    // Equal stretch shares the height evenly among the weeks; row 0 gets none and keeps the
    // captions' height.
    for (int r = 1; r <= kWeeks; ++r)
        cells->setRowStretch(r, 1);
    monthLayout->addLayout(cells, 1);
    body->addWidget(m_monthBg, 1);

    auto* daysBg = new QFrame(this);
    daysBg->setObjectName(QStringLiteral("PLDaysBg"));
    daysBg->setFixedWidth(400);
    m_dayColumn = new QVBoxLayout(daysBg);
    m_dayColumn->setContentsMargins(1, 1, 1, 1);
    m_dayColumn->setSpacing(2);
    m_dayHeader = panel(QStringLiteral("Panel1_13"), daysBg);
    m_dayHeader->setFixedHeight(29);
    m_dayHeader->setStyleSheet(barCss);
    // This layout sits inside the label: the label draws the date at its left, and the stretch
    // pushes what a screen adds through dayHeaderBar() to the right end.
    m_headerBar = new QHBoxLayout(m_dayHeader);
    m_headerBar->setContentsMargins(0, 2, 2, 2);
    m_headerBar->setSpacing(2);
    m_headerBar->addStretch(1);
    m_dayColumn->addWidget(m_dayHeader);
    body->addWidget(daysBg);
    outer->addLayout(body, 1);

    showMonth(today);
    // Sets the tag without a text: selectedDay() already answers today, which firstActivation()
    // reads, while the header shows a date from the first click on a day.
    SetTag(m_dayHeader, DateText(today));
}

QString MonthCalendarForm::monthTag() const {
    return GetTag(m_month);
}

QString MonthCalendarForm::selectedDay() const {
    return GetTag(m_dayHeader);
}

// Changes the month's captions and tag but not the cells. SetDays() has to follow, or the cells
// keep the numbers of the month shown before.
void MonthCalendarForm::showMonth(const QDate& month) {
    m_month->setText(MonthCaption(month));
    SetTag(m_month, MonthTag(month));
    m_nowMonth->setText(m_month->text() + m_spec.suffix);
}

// Rewrites the cells for the tagged month. Captions are replaced whole, so items added by
// loadMonth() are lost and have to be loaded again afterwards. The cells keep their plain numbers
// when the holidays cannot be read.
void MonthCalendarForm::SetDays() {
    // Every cell starts empty and white, so that no shading of another month stays behind.
    for (int i = 0; i < kCells; ++i) {
        DayButton* b = m_days[i];
        b->setText(QString());
        // An empty tag marks a cell outside the month; appendDayLines() and cellsByDayKey() pass
        // over such cells.
        SetTag(b, QString());
        b->setBackColor(PaintOf(Paint::Plain));
        if (i % 7 == 0)
            b->setForeColor(PaintOf(Paint::SundayText));
        else if (i % 7 == 6)
            b->setForeColor(PaintOf(Paint::SaturdayText));
        else
            b->setSystemForeColor();
    }
    const QString tag = monthTag().trimmed();
    const QDate month = MonthOfTag(tag);
    const MonthCells numbers = CellsOfMonth(month);
    // Only the day number is compared: today's number is shaded in every month shown.
    const int today = OfficeToday().day();
    for (int i = 0; i < kCells; ++i) {
        if (numbers.day[i] == 0)
            continue;
        const QString d = QString::number(numbers.day[i]);
        m_days[i]->setText(d);
        // The tag keeps the bare number while the caption grows by a holiday name and items, so
        // the day can still be read after that.
        SetTag(m_days[i], d);
        m_days[i]->setBackColor(numbers.day[i] == today ? PaintOf(Paint::Shaded) : PaintOf(Paint::Plain));
    }
    // Comes before the holidays, so the holiday text colour wins over one that a screen sets here.
    // It also runs when the month is not valid.
    daysNumbered();
    if (!month.isValid())
        return;
    QList<Holiday> holidays;
    // A failed open is tried once more. CloseDB() follows whether or not the open or the read
    // worked, ahead of the early return below.
    const bool read = (OpenDB() || OpenDB()) && ReadMonthHolidays(tag, &holidays);
    CloseDB();
    if (!read)
        return;
    for (const Holiday& h : holidays) {
        // The last two characters are the day: a date ending in "05" gives 5, and text that is no
        // number gives 0.
        const int day = h.date.right(2).toInt();
        for (int i = 0; i < kCells; ++i) {
            // Cells outside the month hold 0 as well, so without the test for day 0 an unreadable
            // date would be written into them.
            if (numbers.day[i] != day || day == 0)
                continue;
            // A later row for the same day replaces the caption an earlier one wrote.
            m_days[i]->setText(QString::number(day) + QLatin1Char(' ') + h.name);
            m_days[i]->setForeColor(PaintOf(Paint::HolidayText));
        }
    }
}

// Steps the month and rebuilds the cells. Numbers and holidays appear without the read right too;
// only the items depend on it. The selected day's tag is not touched here.
void MonthCalendarForm::BtnMoveMonth_Click(int index) {
    if (gBusy)
        return;
    BusyGuard busy(this);
    showMonth(StepMonth(MonthOfTag(monthTag()), index));
    SetDays();
    if (CanRead(m_spec.moduleCd))
        loadMonthItems();
}

void MonthCalendarForm::BtnDays_Click(int index) {
    if (gBusy || index < 0 || index >= kCells)
        return;
    DayButton* clicked = m_days[index];
    // A blank caption means a cell outside the month, which cannot be selected.
    if (clicked->text().trimmed().isEmpty())
        return;
    // From here the shading marks the clicked day. Today's cell loses its own until SetDays() runs
    // again.
    for (int i = 0; i < kCells; ++i)
        m_days[i]->setBackColor(i == index ? PaintOf(Paint::Shaded) : PaintOf(Paint::Plain));
    // The month tag "2024-03" and the cell tag "5" make the day "2024-03-05".
    const QString day = DayTag(monthTag(), GetTag(clicked));
    SetTag(m_dayHeader, day);
    m_dayHeader->setText(day);
    // Runs ahead of the rights check, so a screen's own marking follows the click even when the
    // day's items may not be read.
    dayClicked(index);
    if (!CanRead(m_spec.moduleCd))
        return;
    BusyGuard busy(this);
    readDay(day);
}

// Neither asks the read right nor takes a BusyGuard, unlike loadMonthItems(), which takes one;
// both callers here see to the two beforehand.
void MonthCalendarForm::readDay(const QString& day) {
    if (OpenDB() || OpenDB())
        loadDay(day);
    CloseDB();
}

// Numbers the cells and writes the holidays but loads no items; those come with firstActivation().
void MonthCalendarForm::startCalendar() {
    SetStatusBarInfo(windowTitle(), 0);
    SetDays();
}

// Index 5 is tested before the table, so an entry for 5 in `commands` would not run. An index
// without an entry does nothing. The functions in the table must not be empty, since calling an
// empty std::function throws.
void MonthCalendarForm::runCommand(int index, const QHash<int, std::function<void()>>& commands) {
    if (gBusy)
        return;
    if (index == 5)
        close();
    else if (const auto command = commands.constFind(index); command != commands.constEnd())
        (*command)();
}

void MonthCalendarForm::loadMonthIfAllowed() {
    if (CanRead(m_spec.moduleCd))
        loadMonthItems();
}

// Does not empty the cells first: lines that loadMonth() appends would appear twice if this ran
// again without SetDays() in between.
void MonthCalendarForm::loadMonthItems() {
    BusyGuard busy(this);
    if (OpenDB() || OpenDB())
        loadMonth(monthTag().trimmed());
    CloseDB();
}

void MonthCalendarForm::appendDayLine(int cell, const QString& line) {
    appendDayLines(cell, {line});
}

// Does nothing for an empty list, a cell number out of range or a cell outside the month, so
// callers can pass the result of a failed lookup such as -1.
void MonthCalendarForm::appendDayLines(int cell, const QStringList& lines) {
    if (lines.isEmpty() || cell < 0 || cell >= kCells || GetTag(m_days[cell]).trimmed().isEmpty())
        return;
    const QString breakText = QStringLiteral("\r\n");
    // DayButton splits its caption at CR LF, so this separator has to stay: "5" with the lines "A"
    // and "B" becomes three lines.
    m_days[cell]->setText(m_days[cell]->text() + breakText + lines.join(breakText));
}

// Lets a screen find the cell for a row's date without a search. For the month "2024-03" the cell
// tagged "5" gets the key "20240305"; the day is padded to two digits so that the keys have one
// length.
QHash<QString, int> MonthCalendarForm::cellsByDayKey() const {
    const QString shown = monthTag().trimmed().remove(QLatin1Char('-'));
    QHash<QString, int> cells;
    for (int i = 0; i < kCells; ++i) {
        const QString tag = GetTag(m_days[i]).trimmed();
        if (!tag.isEmpty())
            cells.insert(shown + tag.rightJustified(2, QLatin1Char('0')), i);
    }
    return cells;
}

void MonthCalendarForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    activateWhenShown(this);
}

// Calls loadMonthItems() and not loadMonthIfAllowed(), because the right has been asked here and
// would otherwise be asked again.
bool MonthCalendarForm::firstActivation() {
    // The month on the cells and the selected day's items in the list, one refusal at most.
    if (!CanRead(m_spec.moduleCd))
        return true;
    BusyGuard busy(this);
    loadMonthItems();
    readDay(selectedDay());
    return true;
}

// Makes the grid without columns; setUpDayList() gives it those. Both callbacks must be set, as
// they are called without a test.
SpreadGrid* MonthCalendarForm::addDayList(int stretch, std::function<void(int)> clicked, std::function<void()> opened) {
    auto* listBox = new QFrame(this);
    listBox->setObjectName(QStringLiteral("PLDaysBg1"));
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* list = new SpreadGrid(listBox);
    list->setObjectName(QStringLiteral("fpSpread"));
    listLayout->addWidget(list);
    m_dayColumn->addWidget(listBox, stretch);
    // Model rows count from 0 and the callback's rows from 1, so a click in the first row hands
    // over 1.
    connect(list, &QAbstractItemView::clicked, this,
            [clicked = std::move(clicked)](const QModelIndex& i) { clicked(i.row() + 1); });
    connect(list, &QAbstractItemView::doubleClicked, this, [opened = std::move(opened)] { opened(); });
    return list;
}

// `count` covers shown and hidden columns together. A column named in neither list gets no caption
// here and is not hidden here either.
void MonthCalendarForm::setUpDayList(SpreadGrid* list, int count, const QList<DayListColumn>& shown,
                                     const QList<int>& hidden) {
    InitSpread(list);
    SpreadModel* s = list->sheet();
    s->setMaxCols(count);
    s->setMaxRows(0);
    s->setHeaderRowHeightPt(18);
    s->setRowHeightPt(16);
    for (const DayListColumn& c : shown) {
        s->setHeaderText(1, c.col, c.caption);
        list->setColWidthChars(c.col, c.width);
    }
    s->setRow(-1);
    for (const DayListColumn& c : shown)
        if (c.centred)
            SetColAlign(list, c.col, Spread::AlignCenter);
    for (int c : hidden)
        HideCol(list, c);
}
