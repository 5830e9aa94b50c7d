// The record's code pickers with their clear buttons, the equipment line, and the date panel with
// its proposed dates. Widgets only; the rules are in CarRecordRules.
#include "fleet/vehicles/ui/dlgUpdateCar.h"

#include "widgets/inputs/DialogLook.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "fleet/vehicles/CarRecordRules.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The code-list pickers 0 to 3: group, whether the field's text is the search, focus after.
struct CodePicker {
    // Number of the field's box in m_box.
    int box;
    // Code group handed to the picker dialog.
    const char* group;
    bool search;
};
// The position is the picker number used in the button names, in codeBox and in the focus list of
// BtnSelect_Click, so those must change together. Entry 1, for example, fills box 15 from group 13
// and searches by its text.
const CodePicker kCodePickers[4] = {{7, "12", true}, {15, "13", true}, {25, "19", true}, {33, "16", false}};

// Without focus a click leaves the cursor in the field, and Tab goes from field to field without
// stopping at the buttons.
QPushButton* smallButton(const QString& name, const QString& caption, QWidget* parent) {
    QPushButton* b = MakeButton(name, caption, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(24);
    return b;
}

// Appends the button to the layout that holds the box, so the order of calls is the order on
// screen. A parent without a layout gets nothing added.
void addToPanel(QWidget* box, QWidget* button) {
    if (QLayout* l = box->parentWidget()->layout())
        l->addWidget(button);
}

} // namespace

// Pickers 0 to 3 go through the table; 4 is the dealer box, which is not in m_box. Other numbers
// give null.
QLineEdit* dlgUpdateCar::codeBox(int index) const {
    if (index >= 0 && index < 4)
        return m_box.value(kCodePickers[index].box);
    return index == 4 ? m_buyAgent : nullptr;
}

// Needs the boxes and check boxes from buildFields, because it adds buttons beside them and
// connects to them. The lambdas copy the loop number, so each button keeps its own.
void dlgUpdateCar::buildPickers() {
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = codeBox(i);
        QPushButton* pick = smallButton(QStringLiteral("BtnSelect_%1").arg(i), QStringLiteral("…"), this);
        QPushButton* clear = smallButton(QStringLiteral("BtnCancel_%1").arg(i), QStringLiteral("X"), this);
        addToPanel(box, pick);
        addToPanel(box, clear);
        connect(pick, &QPushButton::clicked, this, [this, i] { BtnSelect_Click(i); });
        connect(clear, &QPushButton::clicked, this, [this, i] { BtnCancel_Click(i); });
    }
    // clicked comes from the user, not from setChecked, so ticking the boxes from code does not
    // rewrite the equipment text.
    for (int i = 0; i < 15; ++i)
        connect(m_chkEtc[i], &QCheckBox::clicked, this, [this, i] { ChkEtc_Click(i); });
    for (int slot = 0; slot < kDateSlots; ++slot) {
        QLineEdit* box = m_box.value(DateSlotBox(slot));
        QPushButton* open =
            smallButton(QStringLiteral("BtnItemSelect_%1").arg(slot), QStringLiteral("▼"), this);
        QPushButton* clear =
            smallButton(QStringLiteral("BtnItemCancel_%1").arg(slot), QStringLiteral("X"), this);
        addToPanel(box, open);
        addToPanel(box, clear);
        connect(open, &QPushButton::clicked, this, [this, slot] { BtnItemSelect_Click(slot); });
        connect(clear, &QPushButton::clicked, this, [this, slot] { BtnItemCancel_Click(slot); });
    }

    m_month = new MonthViewPanel(this);
    m_month->hideYears();
    m_month->calendar()->setSelectedDate(OfficeToday());
    connect(m_month, &MonthViewPanel::todayAsked, this, [this] { btnMonthView_Click(0); });
    connect(m_month, &MonthViewPanel::cancelAsked, this, [this] { btnMonthView_Click(1); });
    // A click or Enter in the calendar chooses its date and goes no further.
    connect(m_month, &MonthViewPanel::dateTaken, this, &dlgUpdateCar::MonthView_DateClick);
}

void dlgUpdateCar::BtnSelect_Click(int index) {
    if (gBusy || index < 0 || index > 4)
        return;
    QLineEdit* box = codeBox(index);
    if (index < 4) {
        const CodePicker& p = kCodePickers[index];
        dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateCar"), QLatin1String(p.group),
                                 p.search ? box->text() : QString());
        // In the order of kCodePickers: after picker 1, the instalment company, the focus goes to
        // box 16, its telephone number.
        QWidget* next[4] = {m_cbInsuAge, m_box.value(16), m_buyAgent, m_cbDriver};
        next[index]->setFocus();
        return;
    }
    // The dealer's typed name is the search only while no dealer is chosen.
    const QString search = GetTag(box).isEmpty() ? box->text() : QString();
    OpenPartnerPicker(search);
    m_box.value(26)->setFocus();
}

void dlgUpdateCar::BtnCancel_Click(int index) {
    if (gBusy)
        return;
    if (QLineEdit* box = codeBox(index)) {
        // Text and tag go together: a tag left behind would still count as a chosen entry, as the
        // dealer's search test shows.
        box->setText(QString());
        SetTag(box, QString());
    }
}

void dlgUpdateCar::ChkEtc_Click(int index) {
    if (gBusy || index < 0 || index > 14)
        return;
    m_etc->setPlainText(
        ToggleEquipment(m_etc->toPlainText(), m_chkEtc[index]->text(), m_chkEtc[index]->isChecked()));
}

void dlgUpdateCar::BtnItemSelect_Click(int index) {
    // A press while the panel is open just closes it, so the button works as a toggle.
    if (m_month->hideIfOpen())
        return;
    QLineEdit* box = m_box.value(DateSlotBox(index));
    if (!box)
        return;
    // Under the field, on its left edge; the expiry date near the bottom opens above it.
    const QPoint at = box->mapTo(this, QPoint(0, 0));
    // Sizes the panel first, since its height is needed to open it above a field.
    m_month->adjustSize();
    // Remembers which field the panel serves; writeDate reads the number back.
    m_month->setSlot(QString::number(index));
    // For a box at y = 300 that is 22 high the panel opens at 322. Slot 9 with a panel 200 high
    // opens at 300 - 200 = 100.
    m_month->popUpAt({at.x(), index == 9 ? at.y() - m_month->height() : at.y() + box->height()});
    DateSlotTexts t;
    t.own = box->text();
    t.insuranceStart = m_box.value(9)->text();
    t.instalmentStart = m_box.value(17)->text();
    // Index 0 is 12 months and index 4 is 12 + 24 = 36; with nothing selected the term is 0.
    t.instalmentMonths = m_cbHarBuCnt->currentIndex() >= 0 ? 12 + 6 * m_cbHarBuCnt->currentIndex() : 0;
    t.garageStart = m_box.value(48)->text();
    m_month->setDate(CalendarStart(index, t, OfficeToday(), m_month->calendar()->selectedDate()));
}

void dlgUpdateCar::BtnItemCancel_Click(int index) {
    if (gBusy)
        return;
    if (QLineEdit* box = m_box.value(DateSlotBox(index))) {
        box->setText(QString());
        SetTag(box, QString());
    }
}

// A date that arrives while the panel is hidden belongs to no field and is dropped.
void dlgUpdateCar::MonthView_DateClick(const QDate& date) {
    if (gBusy || !m_month->isVisible())
        return;
    writeDate(date);
}

// 0 is today, 1 is cancel. Today is written only while the panel is open, and both end with it
// hidden.
void dlgUpdateCar::btnMonthView_Click(int index) {
    if (index == 0) {
        m_month->calendar()->setSelectedDate(OfficeToday());
        if (m_month->isVisible())
            writeDate(OfficeToday());
    }
    m_month->hide();
}

// Writes the date to the field noted in the panel's slot, closes the panel and moves on to the
// next field. A slot that is no number or has no box just closes the panel.
void dlgUpdateCar::writeDate(const QDate& date) {
    bool ok = false;
    const int slot = m_month->slot().toInt(&ok);
    QLineEdit* box = ok ? m_box.value(DateSlotBox(slot)) : nullptr;
    if (!box) {
        m_month->hide();
        return;
    }
    box->setText(DateText(date));
    // The insurance start also proposes the end one year later and the payment day: the 15th
    // selects index 15. addYears turns 29 February into the 28th when the next year has none.
    if (slot == 0) {
        m_box.value(10)->setText(DateText(date.addYears(1)));
        m_cbInsuPayDt->setCurrentIndex(date.day());
    }
    // One entry per date slot, in slot order; a null entry leaves the focus where it is.
    QWidget* next[kDateSlots] = {m_box.value(10), m_box.value(11), m_box.value(13), m_box.value(24),
                                 m_box.value(18), m_box.value(19), m_box.value(25), m_box.value(49),
                                 m_box.value(33), m_remark};
    m_month->hide();
    if (next[slot])
        next[slot]->setFocus();
}

// Opens the picker or calendar that belongs to the watched box, as its button would. True means
// the box was one of these, even when the click handler itself did nothing because gBusy was set.
bool dlgUpdateCar::pickerKey(QObject* watched) {
    for (int i = 0; i < 5; ++i) {
        if (watched == codeBox(i)) {
            BtnSelect_Click(i);
            return true;
        }
    }
    for (int slot = 0; slot < kDateSlots; ++slot) {
        if (watched == m_box.value(DateSlotBox(slot))) {
            BtnItemSelect_Click(slot);
            return true;
        }
    }
    return false;
}
