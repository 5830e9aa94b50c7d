// What the fields do while the user types: byte limits, phone, registration-number and date
// formats, the key filters, the Enter chain, the calendar, the pickers and the points spinner.
// While the busy flag is set (a load, a save) the rewrites rest, so that a loaded value is shown
// as stored and loading moves no focus.
#include "customers/ui/dlgUpdateCustomer.h"

#include "core/app/DialogRunner.h"
#include "widgets/inputs/DateBox.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "widgets/dialogs/dlgAddressSerch.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "customers/CustomerFields.h"
#include "widgets/inputs/MonthViewPanel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// One opener is shared by all instances of the dialog, and it is created on first use. It may
// still be empty, so BtnCorpSerch_Click tests it before calling it.
dlgUpdateCustomer::CorpPickerOpener& corpPicker() {
    static dlgUpdateCustomer::CorpPickerOpener opener;
    return opener;
}

// Maps calendar slot 0, 1 or 2 to the index of its date box. dateBox holds the same pairs in text
// form, so both must change together.
const int kDateSlots[] = {11, 17, 18};

// The cast holds for key events only, so eventFilter checks the event type before calling this.
bool isEnter(const QEvent* e) {
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// isVisibleTo ignores whether the dialog itself is shown yet, so a field can qualify before the
// window opens.
bool canTakeFocus(const QWidget* w) {
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && w->focusPolicy() != Qt::NoFocus;
}

// The text a box of the kind shows after one change, within its byte limit.
BoxText rewrite(const CustBox& b, const BoxText& now) {
    // The phone and registration formatters see only the text, so the position handed on is the
    // end of the result. The byte limit comes last because formatting can change the length.
    switch (b.kind) {
    case CustBoxKind::Phone: {
        const QString t = FormatTelNo(now.text);
        return LimitByteLen(BoxText{t, int(t.size())}, b.bytes);
    }
    case CustBoxKind::RegNo: {
        const QString t = FormatRegNo(now.text);
        return LimitByteLen(BoxText{t, int(t.size())}, b.bytes);
    }
    case CustBoxKind::CorpNo:
        return LimitByteLen(MaskInput(now, u"2"), b.bytes);
    default:
        return LimitByteLen(now, b.bytes);
    }
}

} // namespace

void dlgUpdateCustomer::setCorpPickerOpener(CorpPickerOpener opener) {
    corpPicker() = std::move(opener);
}

// Needs the controls from buildFields, since it dereferences the boxes, the licence buttons and
// the calendar panel.
void dlgUpdateCustomer::wireInput() {
    for (const CustBox& b : CustBoxes()) {
        if (b.kind == CustBoxKind::Memo)
            continue;
        QLineEdit* box = m_box[b.index];
        SelectAllText(box);
        if (b.kind == CustBoxKind::Date) {
            TypedDateBox(box, [this, index = b.index] { dateEntered(index); });
        } else {
            // The lambda owns a copy of b, because it runs long after the loop variable is gone.
            OnBoxChange(box, [b](const BoxText& now) { return gBusy ? now : rewrite(b, now); });
        }
        switch (b.kind) {
        case CustBoxKind::Phone:
        case CustBoxKind::RegNo:
        case CustBoxKind::CorpNo:
        case CustBoxKind::Zip:
        case CustBoxKind::Date: NumKeyOnly(box); break;
        default: break;
        }
        if (b.enterTo >= 0)
            EnterToNext(box, m_box.value(b.enterTo));
    }
    LimitByteLen(m_remark, 250);
    NumKeyOnly(m_point);
    OnBoxChange(m_point, [](const BoxText& now) {
        if (gBusy)
            return now;
        const QString t = FormatAmtText(now.text);
        return LimitByteLen(BoxText{t, int(t.size())}, 15);
    });
    EnterToNext(m_point, m_box[1]);
    // A radio button emits clicked for a user's click but not for setChecked, so setting the
    // licence type from code does not jump to box 10.
    for (QRadioButton* o : m_optType)
        connect(o, &QRadioButton::clicked, this, [this] {
            if (!gBusy)
                m_box[10]->setFocus();
        });
    connect(m_monthView, &MonthViewPanel::dateTaken, this, &dlgUpdateCustomer::takeDate);
    connect(m_monthView, &MonthViewPanel::todayAsked, this, [this] { btnMonthView_Click(0); });
    connect(m_monthView, &MonthViewPanel::cancelAsked, this, [this] { btnMonthView_Click(1); });
}

// Moves on from a date box in the order 11, 17, 18, then the remark. If the next date box cannot
// take the focus, the focus stays where it is.
void dlgUpdateCustomer::dateEntered(int index) {
    if (index == 18) {
        m_remark->setFocus();
        return;
    }
    QLineEdit* next = m_box.value(index == 11 ? 17 : 18);
    if (!canTakeFocus(next))
        return;
    next->setFocus();
    // Selects only the trimmed length, so a date of 10 characters followed by blanks has 10
    // characters selected.
    next->setSelection(0, int(next->text().trimmed().size()));
}

// Returns true when the key is used up. Some boxes open their search, calendar or picker here,
// others pass the focus on, and anything else is left to the base class.
bool dlgUpdateCustomer::enterKey(QObject* watched) {
    if (watched == m_box[7]) {
        BtnSerchJuSo_Click();
        return true;
    }
    for (int slot = 0; slot < 3; ++slot) {
        if (watched == m_box[kDateSlots[slot]]) {
            BtnItemSelect_Click(slot);
            return true;
        }
    }
    if (watched == m_box[19]) {
        BtnSelect_Click(0);
        return true;
    }
    QWidget* next = nullptr;
    if (watched == m_box[16])
        next = m_chkService[0];
    else if (watched == m_cbAgent)
        next = m_box[7];
    else if (watched == m_cbPayDay)
        next = m_cbVat;
    else if (watched == m_cbVat)
        next = m_remark;
    else
        return false;
    // Enter counts as handled even when the next control cannot take the focus.
    if (canTakeFocus(next))
        next->setFocus();
    return true;
}

bool dlgUpdateCustomer::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && isEnter(e) && enterKey(watched))
        return true;
    return EditDialog::eventFilter(watched, e);
}

// Gives null for an unknown slot, which the calendar handlers test for. BtnItemSelect_Click checks
// the range 0 to 2 beforehand instead.
QLineEdit* dlgUpdateCustomer::dateBox(const QString& slot) const {
    if (slot == u"0")
        return m_box[11];
    if (slot == u"1")
        return m_box[17];
    if (slot == u"2")
        return m_box[18];
    return nullptr;
}

void dlgUpdateCustomer::BtnItemSelect_Click(int slot) {
    if (gBusy || slot < 0 || slot > 2)
        return;
    // The button also closes an open calendar, even one opened for another date; a second press
    // then opens it for this slot.
    if (m_monthView->hideIfOpen())
        return;
    const QString tag = QString::number(slot);
    QLineEdit* box = dateBox(tag);
    m_monthView->setSlot(tag);
    // An empty or malformed date fails to parse, and the calendar then starts at the office's
    // today.
    const QDate shown = QDate::fromString(box->text().trimmed(), QStringLiteral("yyyy-MM-dd"));
    m_monthView->setDate(shown.isValid() ? shown : OfficeToday());
    m_monthView->labelYears(m_monthView->calendar()->selectedDate().year());
    // Under the field, its right edge on the field's, inside the dialog.
    const QWidget* panel = field(kDateSlots[slot]).panel;
    // The size must be settled first because the position uses the width. With a field 200 wide
    // and a calendar 240 wide, x is -40, so it reaches 40 pixels left of the field.
    m_monthView->adjustSize();
    m_monthView->popUpAt(panel->mapTo(this, QPoint(panel->width() - m_monthView->width(), panel->height())));
}

void dlgUpdateCustomer::BtnItemCancel_Click(int slot) {
    if (gBusy || slot < 0 || slot > 2)
        return;
    m_monthView->hide();
    m_box[kDateSlots[slot]]->clear();
}

// The slot stored by BtnItemSelect_Click decides which box receives the date; the focus then
// follows the same order as dateEntered.
void dlgUpdateCustomer::takeDate(const QDate& date) {
    QLineEdit* box = dateBox(m_monthView->slot());
    if (box) {
        box->setText(DateText(date));
        QWidget* next = box == m_box[11] ? static_cast<QWidget*>(m_box[17])
                        : box == m_box[17] ? static_cast<QWidget*>(m_box[18])
                                           : static_cast<QWidget*>(m_remark);
        next->setFocus();
    }
    m_monthView->hide();
}

// Index 0 enters today and keeps the focus in that date box, unlike takeDate, which moves on. Any
// other index just closes the panel.
void dlgUpdateCustomer::btnMonthView_Click(int index) {
    if (index == 0) {
        const QDate today = OfficeToday();
        m_monthView->setDate(today);
        if (QLineEdit* box = dateBox(m_monthView->slot())) {
            box->setText(DateText(today));
            box->setFocus();
        }
    }
    m_monthView->hide();
}

void dlgUpdateCustomer::BtnSelect_Click(int index) {
    if (gBusy || index != 0)
        return;
    dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateCustomer"), QStringLiteral("15"), m_box[19]->text());
    if (canTakeFocus(m_cbAgent))
        m_cbAgent->setFocus();
    else
        m_box[7]->setFocus();
}

void dlgUpdateCustomer::BtnCancel_Click() {
    if (gBusy)
        return;
    // Text and tag are cleared together, otherwise an empty box would still carry the tag of the
    // old choice.
    m_box[19]->clear();
    SetTag(m_box[19], QString());
}

QString dlgUpdateCustomer::pickTypedName() const {
    return m_box.value(1) ? m_box.value(1)->text() : QString();
}

void dlgUpdateCustomer::BtnCorpSerch_Click() {
    if (gBusy)
        return;
    if (corpPicker())
        corpPicker()(this);
    m_box[6]->setFocus();
}

void dlgUpdateCustomer::BtnSerchJuSo_Click() {
    if (gBusy)
        return;
    ShowAddressSearch(this, QStringLiteral("Customer"));
    m_box[9]->setFocus();
    // Setting the cursor drops any selection, so typing continues after the address text instead
    // of replacing it.
    m_box[9]->setCursorPosition(int(m_box[9]->text().size()));
}

void dlgUpdateCustomer::UDUpDown_Click(int direction) {
    if (gBusy)
        return;
    const QString next = StepPoints(m_point->text(), gUsePoint, direction);
    // Setting equal text would still move the caret to the end, so an unchanged value is left
    // alone.
    if (next != m_point->text())
        m_point->setText(next);
}
