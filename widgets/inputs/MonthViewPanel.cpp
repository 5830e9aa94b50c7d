/*
 * Shows a month calendar inside its parent's window and reports the user's choice by signals. A
 * clicked day or Enter ends in dateTaken, while a year button only moves the selection. Moving the
 * selection or the page relabels the year buttons, and each button's Tag carries the year that its
 * next click reads. The panel does not hide itself on a choice; whoever receives the signals does
 * that.
 */
#include "widgets/inputs/MonthViewPanel.h"

#include "core/app/WidgetTag.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

QDate SameDayInYear(const QDate& date, int year) {
    const QDate exact(year, date.month(), date.day());
    // Among real dates only 29 February can fail here: 2024-02-29 asked for 2025 gives 2025-02-28.
    return exact.isValid() ? exact : QDate(year, date.month(), 28);
}

MonthViewPanel::MonthViewPanel(QWidget* parent) : QFrame(parent), m_calendar(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("PlMonthView"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    m_calendar->setObjectName(QStringLiteral("MonthView"));
    m_calendar->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(true);
    // Enter reaches the calendar's inner table, not the calendar itself.
    m_calendar->installEventFilter(this);
    for (QWidget* w : m_calendar->findChildren<QWidget*>())
        w->installEventFilter(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    grid->addWidget(m_calendar, 0, 0, 1, 7);
    for (int i = 0; i < 7; ++i) {
        m_year[i] = new QPushButton(this);
        m_year[i]->setObjectName(QStringLiteral("BtnYear_%1").arg(i));
        m_year[i]->setAutoDefault(false);
        // Without focus of its own a year button leaves the keyboard on the calendar, so Enter
        // still takes the date after a click.
        m_year[i]->setFocusPolicy(Qt::NoFocus);
        // The call goes through the virtual BtnYear_Click, so a subclass's version is the one that
        // runs.
        connect(m_year[i], &QPushButton::clicked, this, [this, i] { BtnYear_Click(i); });
        grid->addWidget(m_year[i], 1, i);
    }
    const char16_t* captions[] = {u"오늘로", u"취소"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf16(captions[i]), this);
        b->setObjectName(QStringLiteral("btnMonthView_%1").arg(i));
        b->setAutoDefault(false);
        // Columns 0 to 2 and 4 to 6 of the seven; column 3 stays free between the two buttons.
        grid->addWidget(b, 2, i == 0 ? 0 : 4, 1, 3);
        connect(b, &QPushButton::clicked, this, i == 0 ? &MonthViewPanel::todayAsked : &MonthViewPanel::cancelAsked);
    }
    connect(m_calendar, &QCalendarWidget::clicked, this, &MonthViewPanel::dateTaken);
    // A change of the shown page or of the selection relabels the years from the year shown.
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int) { labelYears(year); });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this] { labelYears(m_calendar->yearShown()); });
    // Hidden explicitly, or the panel would appear together with its parent window.
    hide();
}

void MonthViewPanel::labelYears(int baseYear) {
    for (int i = 0; i < 7; ++i) {
        // A base year of 2024 labels the buttons 2025 to 2031.
        const int year = baseYear + i + 1;
        SetTag(m_year[i], QString::number(year));
        m_year[i]->setText(QString::number(year) + QStringLiteral("년"));
    }
}

void MonthViewPanel::hideYears() {
    for (QPushButton* b : m_year)
        b->hide();
}

QString MonthViewPanel::slot() const {
    return GetTag(this);
}

void MonthViewPanel::setSlot(const QString& slot) {
    SetTag(this, slot);
}

void MonthViewPanel::setDate(const QDate& date) {
    m_calendar->setSelectedDate(date);
    // When date and page are already the ones shown, neither calendar signal fires and the year
    // labels stay as they were.
    m_calendar->setCurrentPage(date.year(), date.month());
}

bool MonthViewPanel::hideIfOpen() {
    if (!isVisible())
        return false;
    hide();
    return true;
}

void MonthViewPanel::popUpAt(QPoint at) {
    // The size must be settled first, since the bounds below use it: in a window 800 wide, a panel
    // 300 wide asked for x 700 lands at 500. In a window narrower than the panel, qMax keeps x at
    // 0.
    adjustSize();
    const QWidget* window = parentWidget();
    at.setX(qBound(0, at.x(), qMax(0, window->width() - width())));
    at.setY(qBound(0, at.y(), qMax(0, window->height() - height())));
    move(at);
    show();
    raise();
    m_calendar->setFocus();
}

void MonthViewPanel::popUpUnder(const QWidget* box, int gap) {
    // mapTo needs the panel's parent to be an ancestor of `box`.
    popUpAt(box->mapTo(parentWidget(), QPoint(0, box->height() + gap)));
}

void MonthViewPanel::popUpBeside(const QWidget* button) {
    popUpAt(button->mapTo(parentWidget(), QPoint(button->width() + 4, 0)));
}

void MonthViewPanel::BtnYear_Click(int index) {
    if (index < 0 || index > 6)
        return;
    // The new selection relabels the row in turn: with 2025 to 2031 shown, index 2 goes to 2027
    // and the buttons then read 2028 to 2034.
    setDate(SameDayInYear(m_calendar->selectedDate(), GetTag(m_year[index]).toInt()));
}

bool MonthViewPanel::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT dateTaken(m_calendar->selectedDate());
            // Stops Enter here, so neither the calendar nor the dialog around it acts on the same
            // key.
            return true;
        }
    }
    return QFrame::eventFilter(watched, e);
}
