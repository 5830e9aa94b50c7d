#include "rental/contract/ui/LicenceCalendarPanel.h"

#include "core/CodeText.h"
#include "core/OfficeClock.h"
#include "core/Session.h"
#include "core/WidgetTag.h"
#include "rental/contract/OrderModel.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QPushButton>

namespace {

using K = OrderKey;

// Validity date and the issue date that takes the focus after a pick, by the panel's tag.
struct PartyDates {
    OrderKey validity, issued;
};
const PartyDates kParty[3] = {{K::renterLicenceEnd, K::renterLicenceIssued},
                              {K::driverLicenceEnd, K::driverLicenceIssued},
                              {K::secondLicenceEnd, K::secondLicenceIssued}};

} // namespace

LicenceCalendarPanel::LicenceCalendarPanel(OrderModel* model, QWidget* window) : QFrame(window), m_model(model) {
    setObjectName(QStringLiteral("PlMonthView"));
    setStyleSheet(QStringLiteral("QFrame#PlMonthView { background: white; border: 1px solid #7a8aa6; }"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(3);
    m_monthView = new QCalendarWidget(this);
    m_monthView->setObjectName(QStringLiteral("MonthView"));
    m_monthView->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_monthView->setGridVisible(true);
    m_monthView->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    m_monthView->setSelectedDate(OfficeToday());
    g->addWidget(m_monthView, 0, 0, 8, 2);
    for (int k = 0; k < 7; ++k) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("BtnYear_%1").arg(k));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, k] { pickYear(k); });
        m_year[k] = b;
        g->addWidget(b, k, 2);
    }
    const char16_t* captions[2] = {u"오늘로", u"취소"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf16(captions[i]), this);
        b->setObjectName(QStringLiteral("btnMonthView_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { todayOrClose(i); });
        g->addWidget(b, 8, i);
    }
    connect(m_monthView, &QCalendarWidget::clicked, this, [this] { pickDate(false); });
    // Enter in the month view (and a double click, after the click has closed the panel).
    connect(m_monthView, &QCalendarWidget::activated, this, [this] {
        if (isVisible())
            pickDate(true);
    });
    connect(m_monthView, &QCalendarWidget::currentPageChanged, this, [this] { refreshYears(); });
    connect(m_monthView, &QCalendarWidget::selectionChanged, this, [this] { refreshYears(); });
    refreshYears();
    adjustSize();
    hide();
    SetTag(this, QStringLiteral("0"));
}

void LicenceCalendarPanel::refreshYears() {
    const int shown = m_monthView->yearShown();
    for (int k = 0; k < 7; ++k) {
        const QString year = QString::number(shown + k + 1);
        m_year[k]->setText(year + QStringLiteral("년"));
        SetTag(m_year[k], year);
    }
}

void LicenceCalendarPanel::toggleFor(int party, QWidget* button) {
    if (gBusy || party < 0 || party > 2)
        return;
    if (isVisible()) {
        hide();
        return;
    }
    SetTag(this, QString::number(party));
    // Under the party's calendar button, inside the window.
    QWidget* window = parentWidget();
    if (button && button->isVisible()) {
        const QPoint at = button->mapTo(window, QPoint(0, button->height() + 2));
        move(qBound(0, at.x() - width() / 2, qMax(0, window->width() - width())),
             qBound(0, at.y(), qMax(0, window->height() - height())));
    }
    const QString text = m_model->text(kParty[party].validity).trimmed();
    if (!text.isEmpty()) {
        const QDate d = DateFromText(text);
        m_monthView->setSelectedDate(d.isValid() ? d : OfficeToday());
        m_monthView->setCurrentPage(m_monthView->selectedDate().year(), m_monthView->selectedDate().month());
        refreshYears();
    }
    show();
    raise();
    m_monthView->setFocus();
}

void LicenceCalendarPanel::pickDate(bool byEnter) {
    if (gBusy && !byEnter)
        return;
    const int party = GetTag(this).toInt();
    if (GetTag(this) == QString::number(party) && party >= 0 && party <= 2) {
        m_model->setText(kParty[party].validity, DateText(m_monthView->selectedDate()));
        Q_EMIT focusWanted(kParty[party].issued);
    }
    hide();
}

void LicenceCalendarPanel::todayOrClose(int index) {
    if (index == 0) {
        m_monthView->setSelectedDate(OfficeToday());
        const int party = GetTag(this).toInt();
        if (party >= 0 && party <= 2) {
            m_model->setText(kParty[party].validity, DateText(OfficeToday()));
            Q_EMIT focusWanted(kParty[party].validity);
        }
    }
    hide();
}

void LicenceCalendarPanel::pickYear(int index) {
    if (gBusy || index < 0 || index > 6)
        return;
    const QDate now = m_monthView->selectedDate();
    const int year = GetTag(m_year[index]).toInt();
    QDate d(year, now.month(), now.day());
    if (!d.isValid()) // 29 February into a common year
        d = QDate(year, now.month(), 1).addMonths(1).addDays(-1);
    m_monthView->setSelectedDate(d);
    m_monthView->setCurrentPage(d.year(), d.month());
}

void LicenceCalendarPanel::clearParty(int party) {
    if (gBusy || party < 0 || party > 2)
        return;
    hide();
    m_model->setText(kParty[party].validity, QString());
}
