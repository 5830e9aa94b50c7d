// The picker's two day boxes with their key filter, mask and date check, the drop-down calendar
// that serves one box at a time, and the window's keys.
#include "rental/picker/ui/dlgSerchRentList.h"

#include "core/text/KeyMap.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "widgets/inputs/MonthViewPanel.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Anything but exactly ten characters in this form gives an invalid QDate, so a half-typed box
// counts as having no date and callers test isValid().
QDate boxDate(const QLineEdit* box) {
    const QString t = box->text().trimmed();
    return t.size() == 10 ? QDate::fromString(t, QStringLiteral("yyyy-MM-dd")) : QDate();
}

} // namespace

// While the window is not visible nothing takes the focus, so code that fills the boxes beforehand
// can call this freely.
void dlgSerchRentList::focusTo(QWidget* w, bool selectAll) {
    if (!isVisible() || !w)
        return;
    w->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(w); box && selectAll)
        box->setSelection(0, int(box->text().trimmed().size()));
}

void dlgSerchRentList::wireDayBoxes() {
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = m_day[i];
        NumKeyOnly(box);
        SelectAllText(box);
        OnBoxChange(box, [this, i](const BoxText& now) {
            // With gBusy set the text goes back as it came: no mask, no check, no jump to the next
            // box.
            if (gBusy)
                return now;
            BoxText out = LimitByteLen(now, 10);
            // Up to seven characters stay as typed; the mask starts with the eighth, so "2024050"
            // is left alone and "20240501" goes to MaskDate.
            if (out.text.trimmed().size() > 7) {
                const QString t = MaskDate(out.text.trimmed());
                out = {t, int(t.size())};
            }
            // A text that is not ten characters long after the mask counts as unfinished and
            // passes without a message or a focus move.
            if (out.text.trimmed().size() != 10)
                return out;
            const QDate d = QDate::fromString(out.text.trimmed(), QStringLiteral("yyyy-MM-dd"));
            // Ten characters can still name no day, as "2024-02-30" does. The user gets the
            // message, the focus returns to this box and an empty text is handed back.
            if (!d.isValid()) {
                MsgBox(QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"),
                       MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("잘못된 날짜형식"));
                focusTo(m_day[i]);
                return BoxText{};
            }
            if (i == 0)
                focusTo(m_day[1], true);
            else
                focusTo(m_txtSerch);
            return out;
        });
    }
}

void dlgSerchRentList::BtnItemSelect_Click(int index) {
    if (index < 0 || index > 1)
        return;
    // When hideIfOpen reports true, the click has served to close the calendar and must not open
    // it again.
    if (m_monthView->hideIfOpen())
        return;
    QLineEdit* box = m_day[index];
    // takeDate learns from this slot which box the picked day belongs to, so it has to be set
    // before the calendar is shown.
    m_monthView->setSlot(QString::number(index));
    const QDate shown = boxDate(box);
    m_monthView->setDate(shown.isValid() ? shown : OfficeToday());
    m_monthView->popUpUnder(box);
    m_monthView->labelYears(m_monthView->calendar()->selectedDate().year());
}

// The slot is read before the panel is hidden, so the target box does not depend on what hiding
// does to the panel. A slot other than "0" or "1" writes nothing.
void dlgSerchRentList::takeDate(const QDate& date) {
    const QString slot = m_monthView->slot();
    const QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    m_monthView->hide();
    if (slot == u"0") {
        m_day[0]->setText(text);
        focusTo(m_day[1], true);
    } else if (slot == u"1") {
        m_day[1]->setText(text);
        focusTo(m_txtSerch);
    }
}

void dlgSerchRentList::btnMonthView_Click(int index) {
    // Button 0 sends today through takeDate, so the box and the next focus are chosen as for a
    // picked day; another index just closes the calendar.
    if (index == 0) {
        const QDate today = OfficeToday();
        m_monthView->setDate(today);
        takeDate(today);
        return;
    }
    m_monthView->hide();
}

// These handlers only move the focus or start the search; the date check stays in the change
// handler of wireDayBoxes.
void dlgSerchRentList::wireKeys() {
    // Enter in a day box moves on as a filled box does; F5 searches, as the button's caption says.
    pickerKeys(m_txtSerch, m_grid)
        .on(Qt::Key_F5, [this] { BtnSerch_Click(); })
        .onEnter(m_day[0], [this] { focusTo(m_day[1], true); })
        .onEnter(m_day[1], [this] { focusTo(m_txtSerch); });
}
