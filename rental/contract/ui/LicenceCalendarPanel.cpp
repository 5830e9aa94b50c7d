/*
 * Writes a licence validity date, picked on a pop-up calendar, into the contract model for one of
 * three parties. toggleFor stores the party's index in the panel's slot, and pickDate and
 * todayOrClose read it back to find the field in kParty, so the slot must be set before the
 * calendar opens. After a write, focusWanted names the box to go to next.
 */
#include "rental/contract/ui/LicenceCalendarPanel.h"

#include "core/text/CodeText.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "rental/contract/OrderModel.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace {

using K = OrderKey;

// Validity date and the issue date that takes the focus after a pick, by the panel's tag.
struct PartyDates {
    OrderKey validity, issued;
};
// Indexed by the party number kept in the slot, so the order must stay renter, driver, second
// driver.
const PartyDates kParty[3] = {{K::renterLicenceEnd, K::renterLicenceIssued},
                              {K::driverLicenceEnd, K::driverLicenceIssued},
                              {K::secondLicenceEnd, K::secondLicenceIssued}};

} // namespace

LicenceCalendarPanel::LicenceCalendarPanel(OrderModel* model, QWidget* window)
    : MonthViewPanel(window), m_model(model) {
    setDate(OfficeToday());
    labelYears(calendar()->yearShown());
    connect(calendar(), &QCalendarWidget::clicked, this, [this] { pickDate(false); });
    connect(this, &MonthViewPanel::todayAsked, this, [this] { todayOrClose(0); });
    connect(this, &MonthViewPanel::cancelAsked, this, [this] { todayOrClose(1); });
    adjustSize();
    setSlot(QStringLiteral("0"));
}

// The watched object is not tested, so Enter from whatever this filter is installed on picks the
// date. It is consumed even while the panel is hidden, when it picks nothing.
bool LicenceCalendarPanel::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (isVisible())
                pickDate(true);
            return true;
        }
    }
    return MonthViewPanel::eventFilter(watched, e);
}

void LicenceCalendarPanel::toggleFor(int party, QWidget* button) {
    if (gBusy || party < 0 || party > 2)
        return;
    // An open panel closes whichever party's button was pressed; a second press opens it for the
    // new party.
    if (hideIfOpen())
        return;
    setSlot(QString::number(party));
    const QString text = m_model->text(kParty[party].validity).trimmed();
    if (!text.isEmpty()) {
        const QDate d = DateFromText(text);
        // A stored text that does not read as a date opens the calendar on today.
        setDate(d.isValid() ? d : OfficeToday());
    }
    // Centred under the party's calendar button.
    adjustSize();
    if (button && button->isVisible())
        popUpAt(button->mapTo(parentWidget(), QPoint(-width() / 2, button->height() + 2)));
    else
        popUpAt(pos());
}

void LicenceCalendarPanel::pickDate(bool byEnter) {
    if (gBusy && !byEnter)
        return;
    const int party = slot().toInt();
    // toInt gives 0 for a slot that is no number, which would pass for the renter. Comparing the
    // text as well rejects it: "x" reads as 0, but "0" is not "x".
    if (slot() == QString::number(party) && party >= 0 && party <= 2) {
        m_model->setText(kParty[party].validity, DateText(calendar()->selectedDate()));
        Q_EMIT focusWanted(kParty[party].issued);
    }
    hide();
}

void LicenceCalendarPanel::todayOrClose(int index) {
    if (index == 0) {
        calendar()->setSelectedDate(OfficeToday());
        const int party = slot().toInt();
        if (party >= 0 && party <= 2) {
            m_model->setText(kParty[party].validity, DateText(OfficeToday()));
            // Unlike a picked day, today sends the focus back to the validity box itself, not on
            // to the issue date.
            Q_EMIT focusWanted(kParty[party].validity);
        }
    }
    hide();
}

void LicenceCalendarPanel::BtnYear_Click(int index) {
    if (gBusy)
        return;
    MonthViewPanel::BtnYear_Click(index);
}

void LicenceCalendarPanel::clearParty(int party) {
    if (gBusy || party < 0 || party > 2)
        return;
    hide();
    m_model->setText(kParty[party].validity, QString());
}
