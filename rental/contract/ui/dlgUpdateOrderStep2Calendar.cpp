// The licence calendar's wiring: the panel (LicenceCalendarPanel) under the parties' calendar buttons.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "rental/contract/ui/LicenceCalendarPanel.h"

#include <QPushButton>

// Creates the one licence calendar panel that the parties share and hands the window's calendar
// calls on to it, so the date logic stays in the panel. buildCarChange calls buildMonthView, which
// must run before the other methods here because they all go through m_calendar.
void dlgUpdateOrderStep2::buildMonthView() {
    m_calendar = new LicenceCalendarPanel(m_model, this);
    connect(m_calendar, &LicenceCalendarPanel::focusWanted, this, [this](OrderKey key) { focusField(key, false); });
    for (int i = 0; i < 3; ++i) {
        // Found by object name, so the buttons must already be laid out; one that does not exist
        // is skipped.
        if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnItemSelect_%1").arg(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { BtnItemSelect_Click(i); });
        if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnItemCancel_%1").arg(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { BtnItemCancel_Click(i); });
    }
}

void dlgUpdateOrderStep2::BtnItemSelect_Click(int index) {
    m_calendar->toggleFor(index, findChild<QPushButton*>(QStringLiteral("BtnItemSelect_%1").arg(index)));
}

void dlgUpdateOrderStep2::MonthView_DateClick(bool byEnter) {
    m_calendar->pickDate(byEnter);
}

void dlgUpdateOrderStep2::btnMonthView_Click(int index) {
    m_calendar->todayOrClose(index);
}

void dlgUpdateOrderStep2::BtnYear_Click(int index) {
    m_calendar->pickYear(index);
}

void dlgUpdateOrderStep2::BtnItemCancel_Click(int index) {
    m_calendar->clearParty(index);
}
