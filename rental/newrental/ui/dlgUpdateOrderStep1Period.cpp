// The wizard's period entry: the six parts with their masks and checks, the calendar and the hour
// and minute lists, "금일", the period check on Enter, and the period the contract window reopens
// the wizard with.
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"

#include "core/text/CodeText.h"
#include "core/app/DialogRunner.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "rental/contract/WizardReopen.h"
#include "rental/newrental/RentalPeriodChecks.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace {

// A part whose text this code is rewriting: its change handler stays out.
bool gRewriting = false;

} // namespace

// Refills the one wizard window with the given period. The "RESET" tag is what ShowFreeCars looks
// for before it leaves the open contract's own booking out of the busy cars.
void dlgUpdateOrderStep1::Reopen(const WizardPeriod& period) {
    dlgUpdateOrderStep1* w = instance();
    SetTag(w, QStringLiteral("RESET"));
    w->m_sdt[1]->setText(period.startHour);
    w->m_sdt[2]->setText(period.startMin);
    w->m_edt[1]->setText(period.endHour);
    w->m_edt[2]->setText(period.endMin);
    // The tag of a date box holds the confirmed date, and ShowFreeCars searches with the tag, not
    // the text, so both have to be set.
    SetTag(w->m_sdt[0], period.startDate);
    SetTag(w->m_edt[0], period.endDate);
    w->m_sdt[0]->setText(period.startDate);
    w->m_edt[0]->setText(period.endDate);
    w->nShowStep2 = true;
    if (!w->isVisible())
        RunDialog(*w);
}

// Parts run 0 to 2 for the start's date, hour and minute and 3 to 5 for the end's; part 4 is
// m_edt[1], the end hour.
QLineEdit* dlgUpdateOrderStep1::part(int index) const {
    return index < 3 ? m_sdt[index] : m_edt[index - 3];
}

// Tidies what was typed in one part, refuses an impossible date and refreshes the length caption.
// It works on the texts alone; the date tags stay as they are until CheckPeriod or the calendar
// confirms a date.
void dlgUpdateOrderStep1::partChanged(int index) {
    if (gBusy || gRewriting)
        return;
    QLineEdit* box = part(index);
    const bool date = index == StartDatePart || index == EndDatePart;
    BoxText now{box->text(), box->cursorPosition()};
    BoxText next = LimitByteLen(now, date ? 10 : 2);
    // Up to seven characters a date stays as typed, so the mask does not get in the way of a
    // half-entered one. The caret then goes to the end of the masked text.
    if (date && next.text.trimmed().size() > 7) {
        const QString masked = MaskDate(next.text.trimmed());
        next = {masked, int(std::min<qsizetype>(10, masked.size()))};
    }
    // setText emits the change signal again, so gRewriting keeps this handler from running inside
    // itself. An unchanged box is not written.
    if (next.text != now.text || next.caret != now.caret) {
        QScopedValueRollback<bool> guard(gRewriting, true);
        box->setText(next.text);
        box->setCursorPosition(next.caret);
    }
    // Ten characters make a whole date, so 2024-02-30 is refused here, while a shorter text passes
    // without a message.
    if (date && next.text.trimmed().size() == 10 &&
        !QDate::fromString(next.text.trimmed(), QStringLiteral("yyyy-MM-dd")).isValid()) {
        MsgBox(QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("잘못된 일시"));
        {
            QScopedValueRollback<bool> guard(gRewriting, true);
            box->clear();
        }
        box->setFocus();
        return;
    }
    // A whole date typed moves on to its hour.
    if (date && box->hasFocus() && next.text.trimmed().size() == 10) {
        // The next index is the hour of the same side: 0 leads to 1, 3 to 4. Without the focus
        // test, a date set by code would pull the focus along too. Selecting the old hour lets
        // typing replace it.
        QLineEdit* hour = part(index + 1);
        hour->setFocus();
        hour->setSelection(0, int(hour->text().trimmed().size()));
    }
    ShowPeriodLength();
}

void dlgUpdateOrderStep1::partEnter(int index) {
    // The focus moves on even while busy; the check then answers false and nothing is searched.
    if (index < EndMinPart) {
        part(index + 1)->setFocus();
        part(index + 1)->setSelection(0, int(part(index + 1)->text().trimmed().size()));
    } else {
        m_cbCarType->setFocus();
    }
    // A failed check sets the focus once more, to the part at fault, which overrides the move made
    // above.
    if (CheckPeriod())
        ShowFreeCars();
}

void dlgUpdateOrderStep1::showMessage(const QString& text) {
    m_lblTotalCnt->setText(text);
}

// Checks the six typed parts and, when they pass, copies the typed dates into the tags. It has to
// come before ShowFreeCars after typing, because the search would otherwise use the dates
// confirmed earlier.
bool dlgUpdateOrderStep1::CheckPeriod() {
    if (gBusy)
        return false;
    // Red is set before the outcome is known; ShowFreeCars puts the dark blue back when it writes
    // the count.
    QPalette pal = m_lblTotalCnt->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_lblTotalCnt->setPalette(pal);
    const PeriodFields f{m_sdt[0]->text(), m_sdt[1]->text(), m_sdt[2]->text(),
                         m_edt[0]->text(), m_edt[1]->text(), m_edt[2]->text()};
    const PeriodFault fault = CheckPeriodParts(f, gInstall.anyMinutePeriod);
    if (!fault.ok) {
        showMessage(fault.message);
        // A negative index means that no part is to be emptied. The guard keeps partChanged out
        // while the box is cleared.
        if (fault.emptied >= 0) {
            QScopedValueRollback<bool> guard(gRewriting, true);
            part(fault.emptied)->clear();
        }
        part(fault.focus)->setFocus();
        return false;
    }
    SetTag(m_sdt[0], m_sdt[0]->text().trimmed());
    SetTag(m_edt[0], m_edt[0]->text().trimmed());
    return true;
}

// Puts the popup 2 pixels under the box and keeps its right edge 4 pixels inside the window. In a
// window 1000 wide, a popup of 300 under a box at 800 moves left to 696. The position is in this
// window's coordinates, so the popup must be its direct child.
void dlgUpdateOrderStep1::placePopup(QWidget* popup, QWidget* under) {
    QPoint at = under->mapTo(this, QPoint(0, under->height() + 2));
    at.setX(qMin(at.x(), width() - popup->width() - 4));
    popup->move(qMax(0, at.x()), at.y());
    popup->raise();
    popup->show();
}

void dlgUpdateOrderStep1::BtnSDt_Click(int index) {
    periodButton(0, index);
}

void dlgUpdateOrderStep1::BtnEDt_Click(int index) {
    periodButton(1, index);
}

// Side 0 is the start and 1 the end. Buttons 1 and 2 open list 0 (hours) and list 1 (minutes).
void dlgUpdateOrderStep1::periodButton(int side, int index) {
    if (gBusy)
        return;
    if (index == 0)
        dateButton(side);
    else if (index == 3)
        todayButton(side);
    else
        listButton(side, index - 1);
}

void dlgUpdateOrderStep1::dateButton(int side) {
    if (m_plMonth->hideIfOpen())
        return;
    QLineEdit* box = side == 0 ? m_sdt[0] : m_edt[0];
    // Both sides share one calendar; the slot keeps the side so that the click handlers know which
    // box to fill.
    m_plMonth->setSlot(QString::number(side));
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        // An empty start opens on today and an empty end on tomorrow; a text that is no date
        // leaves the calendar's day alone.
        m_plMonth->setDate(OfficeToday().addDays(side == 0 ? 0 : 1));
    } else {
        const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            m_plMonth->setDate(d);
    }
    // Under the box, kept off the window's right edge as the hour lists are.
    m_plMonth->adjustSize();
    QPoint at = box->mapTo(this, QPoint(0, box->height() + 2));
    at.setX(qMin(at.x(), width() - m_plMonth->width() - 4));
    m_plMonth->popUpAt(at);
}

// Choosing a start day also sets the end to the day after, replacing what stood there: 2024-03-31
// gives 2024-04-01. Choosing an end day leaves the start alone.
void dlgUpdateOrderStep1::MonthView_DateClick(const QDate& day) {
    if (gBusy || !day.isValid())
        return;
    if (m_plMonth->slot() == u"0") {
        const QString start = DateText(day), end = DateText(day.addDays(1));
        SetTag(m_sdt[0], start);
        SetTag(m_edt[0], end);
        m_sdt[0]->setText(start);
        m_edt[0]->setText(end);
        m_sdt[1]->setFocus();
    } else {
        SetTag(m_edt[0], DateText(day));
        m_edt[0]->setText(DateText(day));
        m_edt[1]->setFocus();
    }
    m_plMonth->hide();
    ShowFreeCars();
}

// Button 0 takes today for the side in the slot, without moving the other date as a click on a day
// does. Another button just closes the calendar and searches.
void dlgUpdateOrderStep1::btnMonthView_Click(int index) {
    if (index == 0) {
        const QDate today = OfficeToday();
        m_plMonth->calendar()->setSelectedDate(today);
        const bool start = m_plMonth->slot() == u"0";
        QLineEdit* box = start ? m_sdt[0] : m_edt[0];
        SetTag(box, DateText(today));
        {
            // Busy or not, the text follows the confirmed date here.
            QScopedValueRollback<bool> guard(gRewriting, true);
            box->setText(DateText(today));
        }
        // The guard above kept partChanged out, so the length caption is refreshed here.
        ShowPeriodLength();
        (start ? m_sdt[1] : m_edt[1])->setFocus();
    }
    m_plMonth->hide();
    ShowFreeCars();
}

void dlgUpdateOrderStep1::listButton(int side, int list) {
    QFrame* panel = m_plTree[list];
    if (panel->isVisible()) {
        panel->hide();
        return;
    }
    SetTag(panel, QString::number(side));
    QLineEdit* box = (side == 0 ? m_sdt : m_edt)[list + 1];
    bool ok = false;
    // The value serves as the row number in the list. An hour uses two characters, "09" giving row
    // 9; a minute uses its first digit, "40" giving row 4. A value outside the list leaves the
    // current row.
    const int value =
        list == 0 ? box->text().trimmed().left(2).toInt(&ok) : box->text().trimmed().left(1).toInt(&ok);
    if (ok && value >= 0 && value < m_tree[list]->topLevelItemCount())
        m_tree[list]->setCurrentItem(m_tree[list]->topLevelItem(value));
    placePopup(panel, box);
    m_tree[list]->setFocus();
}

void dlgUpdateOrderStep1::TreeView_Click(int index) {
    if (gBusy)
        return;
    QTreeWidgetItem* node = m_tree[index]->currentItem();
    if (!node)
        return; // a click beside the entries chooses nothing
    // listButton left the side in the panel's tag, since both sides share the panel.
    const bool start = GetTag(m_plTree[index]) == u"0";
    QString text = node->text(0);
    // The unit is cut off before the text goes into the box, so "09시" becomes "09".
    text.remove(index == 0 ? QStringLiteral("시") : QStringLiteral("분"));
    (start ? m_sdt : m_edt)[index + 1]->setText(text.trimmed());
    if (index == 0)
        (start ? m_sdt[2] : m_edt[2])->setFocus();
    else if (start)
        m_edt[0]->setFocus();
    else
        m_cbCarType->setFocus();
    m_plTree[index]->hide();
    ShowFreeCars();
}

// Writes the text alone; the date reaches the tag, and with it the search, when CheckPeriod
// passes.
void dlgUpdateOrderStep1::todayButton(int side) {
    if (m_plMonth->hideIfOpen())
        return;
    (side == 0 ? m_sdt[0] : m_edt[0])->setText(DateText(OfficeToday()));
}
