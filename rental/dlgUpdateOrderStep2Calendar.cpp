// The calendar beside the licence validity of the renter, the driver and the second driver: a month
// view, today, cancel, and seven buttons for the years after the one shown.
#include "rental/dlgUpdateOrderStep2.h"

#include "core/CodeText.h"
#include "core/OfficeClock.h"
#include "core/Session.h"
#include "core/WidgetTag.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using K = OrderKey;

// Validity date and the issue date that takes the focus after a pick, by the panel's tag.
struct PartyDates {
    OrderKey validity, issued;
};
// The row number is the party number: 0 renter, 1 driver, 2 second driver. BtnItemSelect_N,
// BtnItemCancel_N and the panel's tag use the same numbers, so the rows must keep this order.
const PartyDates kParty[3] = {{K::renterLicenceEnd, K::renterLicenceIssued},
                              {K::driverLicenceEnd, K::driverLicenceIssued},
                              {K::secondLicenceEnd, K::secondLicenceIssued}};

} // namespace

// Builds the panel hidden and connects it. The parties' select and cancel buttons are looked up by
// name at the end, so they must exist before this runs; one that is not found is simply left
// unconnected.
void dlgUpdateOrderStep2::buildMonthView() {
    m_plMonth = new QFrame(this);
    m_plMonth->setObjectName(QStringLiteral("PlMonthView"));
    m_plMonth->setStyleSheet(QStringLiteral("QFrame#PlMonthView { background: white; border: 1px solid #7a8aa6; }"));
    auto* g = new QGridLayout(m_plMonth);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(3);
    m_monthView = new QCalendarWidget(m_plMonth);
    m_monthView->setObjectName(QStringLiteral("MonthView"));
    m_monthView->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_monthView->setGridVisible(true);
    m_monthView->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    m_monthView->setSelectedDate(OfficeToday());
    // The calendar spans rows 0 to 7 of two columns, the year buttons take rows 0 to 6 of the
    // third, and row 8 is left for the two buttons below.
    g->addWidget(m_monthView, 0, 0, 8, 2);
    for (int k = 0; k < 7; ++k) {
        auto* b = new QPushButton(m_plMonth);
        b->setObjectName(QStringLiteral("BtnYear_%1").arg(k));
        // A click on a year button leaves the keyboard focus in the calendar, so the arrow keys
        // and Enter go on working there.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, k] { BtnYear_Click(k); });
        m_year[k] = b;
        g->addWidget(b, k, 2);
    }
    const char16_t* captions[2] = {u"오늘로", u"취소"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf16(captions[i]), m_plMonth);
        b->setObjectName(QStringLiteral("btnMonthView_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { btnMonthView_Click(i); });
        g->addWidget(b, 8, i);
    }
    connect(m_monthView, &QCalendarWidget::clicked, this, [this] { MonthView_DateClick(false); });
    // Enter in the month view (and a double click, after the click has closed the panel).
    connect(m_monthView, &QCalendarWidget::activated, this, [this] {
        if (m_plMonth->isVisible())
            MonthView_DateClick(true);
    });
    // Turning the page and picking another date can both change the year shown, so both signals
    // relabel the year buttons.
    connect(m_monthView, &QCalendarWidget::currentPageChanged, this, [this] { refreshYears(); });
    connect(m_monthView, &QCalendarWidget::selectionChanged, this, [this] { refreshYears(); });
    refreshYears();
    m_plMonth->adjustSize();
    m_plMonth->hide();
    SetTag(m_plMonth, QStringLiteral("0"));
    for (int i = 0; i < 3; ++i) {
        if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnItemSelect_%1").arg(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { BtnItemSelect_Click(i); });
        if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnItemCancel_%1").arg(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { BtnItemCancel_Click(i); });
    }
}

// With 2024 shown the buttons read 2025 to 2031. The tag holds the bare number because the caption
// ends in a Korean suffix, and BtnYear_Click reads the year back from the tag.
void dlgUpdateOrderStep2::refreshYears() {
    const int shown = m_monthView->yearShown();
    for (int k = 0; k < 7; ++k) {
        const QString year = QString::number(shown + k + 1);
        m_year[k]->setText(year + QStringLiteral("년"));
        SetTag(m_year[k], year);
    }
}

void dlgUpdateOrderStep2::BtnItemSelect_Click(int index) {
    if (gBusy || index < 0 || index > 2)
        return;
    // An open panel is closed whichever party's button was pressed, so going from one party to
    // another takes a second click.
    if (m_plMonth->isVisible()) {
        m_plMonth->hide();
        return;
    }
    // The tag is what later tells MonthView_DateClick and btnMonthView_Click which party's date to
    // write, so it is set before the panel can be used.
    SetTag(m_plMonth, QString::number(index));
    // Under the party's calendar button, inside the window.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnItemSelect_%1").arg(index)); b && b->isVisible()) {
        const QPoint at = b->mapTo(this, QPoint(0, b->height() + 2));
        // Centred under the button and held inside the window. The inner qMax keeps the upper
        // bound from falling below 0 when the window is smaller than the panel.
        m_plMonth->move(qBound(0, at.x() - m_plMonth->width() / 2, qMax(0, width() - m_plMonth->width())),
                        qBound(0, at.y(), qMax(0, height() - m_plMonth->height())));
    }
    const QString text = m_model->text(kParty[index].validity).trimmed();
    // With an empty validity date the calendar stays on its last selection; a text that gives no
    // valid date starts from today.
    if (!text.isEmpty()) {
        const QDate d = DateFromText(text);
        m_monthView->setSelectedDate(d.isValid() ? d : OfficeToday());
        m_monthView->setCurrentPage(m_monthView->selectedDate().year(), m_monthView->selectedDate().month());
        refreshYears();
    }
    m_plMonth->show();
    m_plMonth->raise();
    m_monthView->setFocus();
}

void dlgUpdateOrderStep2::MonthView_DateClick(bool byEnter) {
    if (gBusy && !byEnter)
        return;
    const int party = GetTag(m_plMonth).toInt();
    // The tag is compared with its own number because toInt gives 0 for an empty or non-numeric
    // tag, which would otherwise pass for the renter.
    if (GetTag(m_plMonth) == QString::number(party) && party >= 0 && party <= 2) {
        m_model->setText(kParty[party].validity, DateText(m_monthView->selectedDate()));
        focusField(kParty[party].issued, false);
    }
    m_plMonth->hide();
}

// Button 0 writes today into the party's validity at once, with no further click on a day; button
// 1 only hides the panel.
void dlgUpdateOrderStep2::btnMonthView_Click(int index) {
    if (index == 0) {
        m_monthView->setSelectedDate(OfficeToday());
        const int party = GetTag(m_plMonth).toInt();
        if (party >= 0 && party <= 2) {
            m_model->setText(kParty[party].validity, DateText(OfficeToday()));
            focusField(kParty[party].validity, false);
        }
    }
    m_plMonth->hide();
}

// Moves only the calendar: the model gets the date when a day is then clicked or Enter is pressed.
// The year comes from the button, the month and day from the selected date.
void dlgUpdateOrderStep2::BtnYear_Click(int index) {
    if (gBusy || index < 0 || index > 6)
        return;
    const QDate now = m_monthView->selectedDate();
    const int year = GetTag(m_year[index]).toInt();
    QDate d(year, now.month(), now.day());
    // From 29 February 2024 to 2025 the date is invalid, so 1 February 2025 plus a month less a
    // day gives 28 February 2025.
    if (!d.isValid()) // 29 February into a common year
        d = QDate(year, now.month(), 1).addMonths(1).addDays(-1);
    m_monthView->setSelectedDate(d);
    // A change of page runs refreshYears again, so the buttons then offer the seven years after
    // the new one and a further press goes on from there.
    m_monthView->setCurrentPage(d.year(), d.month());
}

// The party comes from the button's own index, not from the panel's tag, so this also works when
// the calendar was last opened for someone else.
void dlgUpdateOrderStep2::BtnItemCancel_Click(int index) {
    if (gBusy || index < 0 || index > 2)
        return;
    m_plMonth->hide();
    m_model->setText(kParty[index].validity, QString());
}
