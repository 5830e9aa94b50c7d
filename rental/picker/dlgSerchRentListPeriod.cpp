// The picker's two day boxes with their key filter, mask and date check, the drop-down calendar
// that serves one box at a time, and the window's keys.
#include "rental/picker/dlgSerchRentList.h"

#include "widgets/InputMask.h"
#include "core/MsgBox.h"
#include "core/OfficeClock.h"
#include "widgets/SpreadGrid.h"
#include "core/Session.h"
#include "widgets/StatusLine.h"
#include "core/WidgetTag.h"
#include "widgets/MonthViewPanel.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Only ten characters that form a real date count; a half-typed "2024-0" or an empty box gives a
// null date, which BtnItemSelect_Click replaces by the office's today.
QDate boxDate(const QLineEdit* box) {
    const QString t = box->text().trimmed();
    return t.size() == 10 ? QDate::fromString(t, QStringLiteral("yyyy-MM-dd")) : QDate();
}

} // namespace

// Does nothing before the window shows, so the dates RunRentPicker presets set off no focus moves.
// `selectAll` selects the trimmed text of a line edit, so that typing replaces it.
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
            if (gBusy)
                return now;
            BoxText out = LimitByteLen(now, 10);
            // Up to seven characters stay as typed; from the eighth on, as with "20240105", the
            // text goes through the mask.
            if (out.text.trimmed().size() > 7) {
                const QString t = MaskDate(out.text.trimmed());
                out = {t, int(t.size())};
            }
            if (out.text.trimmed().size() != 10)
                return out;
            // Ten characters need not be a date: "2024-02-30" ends here, with the message, the
            // focus back in the same box and an empty text returned for it.
            const QDate d = QDate::fromString(out.text.trimmed(), QStringLiteral("yyyy-MM-dd"));
            if (!d.isValid()) {
                MsgBox(QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"),
                       MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("잘못된 날짜형식"));
                focusTo(m_day[i]);
                return BoxText{};
            }
            // A finished date moves on by itself, from the first day to the second and from there
            // to the search word.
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
    // Either button closes an open calendar, so changing from one box to the other takes two
    // clicks.
    if (m_monthView->isVisible()) {
        m_monthView->hide();
        return;
    }
    m_monthView->adjustSize();
    // Under the box it serves, inside the window.
    QLineEdit* box = m_day[index];
    QPoint at = box->mapTo(this, QPoint(0, box->height() + 2));
    // The inner qMax keeps the upper bound from falling below 0 when the calendar is larger than
    // the window. With a window 1180 wide and a calendar of 300, x stays within 0 to 880.
    at.setX(qBound(0, at.x(), qMax(0, width() - m_monthView->width())));
    at.setY(qBound(0, at.y(), qMax(0, height() - m_monthView->height())));
    m_monthView->move(at);
    // takeDate reads this slot to learn which box gets the date.
    m_monthView->setSlot(QString::number(index));
    const QDate shown = boxDate(box);
    m_monthView->setDate(shown.isValid() ? shown : OfficeToday());
    m_monthView->show();
    m_monthView->raise();
    m_monthView->calendar()->setFocus();
    m_monthView->labelYears(m_monthView->calendar()->selectedDate().year());
}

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
    if (index == 0) {
        const QDate today = OfficeToday();
        m_monthView->setDate(today);
        takeDate(today);
        return;
    }
    m_monthView->hide();
}

bool dlgSerchRentList::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    // The window's own keys come first.
    if (key == Qt::Key_F2 || key == Qt::Key_Escape) {
        // While busy the key is still swallowed, so Escape cannot reach the dialog and close it in
        // the middle of the work.
        if (!gBusy)
            BtnFunc_Click(key == Qt::Key_F2 ? 0 : 1);
        return true;
    }
    if (!isEnter(key))
        return false;
    if (watched == m_day[0]) {
        focusTo(m_day[1], true);
        return true;
    }
    if (watched == m_day[1]) {
        focusTo(m_txtSerch);
        return true;
    }
    if (watched == m_txtSerch) {
        BtnSerch_Click();
        return true;
    }
    // Enter on the list acts like F2. The key may arrive at the grid or at its viewport, so both
    // are compared.
    if (watched == m_grid || watched == m_grid->viewport()) {
        if (!gBusy)
            BtnFunc_Click(0);
        return true;
    }
    return false;
}
