// What the fields do while the user types: byte limits, amounts and dates formed as typed, the
// running totals and the Enter chain. While the busy flag is set (a load, a save) the rewrites rest,
// so that filling the fields by code starts none of this.
#include "fleet/vehicles/ui/dlgUpdateCar.h"

#include "widgets/inputs/DateBox.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MsgBox.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "fleet/cars/CarFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Each gets a limit of ten characters and the typed-date handling, and reports a complete day to
// dateEntered.
const int kDateBoxes[] = {9, 10, 12, 13, 17, 18, 24, 48, 49, 58};
// The computed boxes 8, 41, 44 and 45 are in this list too, so the totals written by code get the
// same form as typed amounts.
const int kAmountBoxes[] = {2,  4,  5,  8,  14, 19, 27, 28, 29, 30, 31, 34, 37, 38,
                            39, 40, 41, 42, 43, 44, 45, 47, 52, 53, 54, 55, 56, 57};
// None of the totals 41, 44 and 45 is a term. Writing them therefore does not start
// recomputeCostTotals again.
const int kCostTerms[] = {37, 38, 39, 40, 42, 43};
const int kPremiumTerms[] = {53, 54, 55, 56, 57};

// Byte limits of the plain text boxes.
const std::pair<int, int> kTextLimits[] = {{0, 20},  {1, 50},  {11, 50}, {22, 50}, {23, 50}, {26, 50},
                                           {32, 50}, {36, 50}, {46, 50}, {3, 4},   {20, 5}};

bool canTakeFocus(const QWidget* w) {
    // isVisibleTo asks whether the widget would be visible if its window were shown, so a field on
    // a tab page that is not in front is refused.
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && w->focusPolicy() != Qt::NoFocus;
}

} // namespace

void dlgUpdateCar::wireInput() {
    // The general limit comes first; the tighter ones for the dates and box 5 below overwrite it
    // and would be lost in the reverse order.
    for (auto it = m_box.cbegin(); it != m_box.cend(); ++it)
        it.value()->setMaxLength(100);
    for (int i : kDateBoxes)
        m_box[i]->setMaxLength(10);
    m_box[5]->setMaxLength(3);
    // setMaxLength counts characters, while these limits count bytes. A Hangul syllable takes more
    // than one byte, so the byte limit can cut in before the character limit.
    for (const auto& [index, limit] : kTextLimits)
        OnBoxChange(m_box[index], [limit](const BoxText& b) { return gBusy ? b : LimitByteLen(b, limit); });
    LimitByteLen(m_etc, 150);
    LimitByteLen(m_remark, 255);
    LimitByteLen(m_driverRemark, 50);
    OnBoxChange(m_box[16], [](const BoxText& b) {
        if (gBusy)
            return b;
        // The text is formed anew at each change, so the old caret position no longer fits; the
        // caret is put at the end. The 15 bytes apply to the formed number.
        const QString t = FormatTelNo(b.text);
        return LimitByteLen(BoxText{t, int(t.size())}, 15);
    });
    for (int i : kDateBoxes)
        TypedDateBox(m_box[i], [this, i] { dateEntered(i); });
    for (int i : kAmountBoxes) {
        OnBoxChange(m_box[i], [](const BoxText& b) {
            if (gBusy)
                return b;
            // The caret goes to the end, so a point typed after digits is gone at once.
            const QString t = FormatAmtText(b.text);
            return LimitByteLen(BoxText{t, int(t.size())}, 15);
        });
    }
    for (int i : kAmountBoxes)
        NumKeyOnly(m_box[i]);
    // Box 20 and the dispatch allowance take numeric keys but are not formed as amounts; their
    // byte limits are 5 and 2.
    NumKeyOnly(m_box[20]);
    NumKeyOnly(m_moveCnt);
    OnBoxChange(m_moveCnt, [](const BoxText& b) { return gBusy ? b : LimitByteLen(b, 2); });
    // The totals follow their terms once the terms' own rewrite is done.
    for (int i : kCostTerms)
        connect(m_box[i], &QLineEdit::textChanged, this, [this] {
            // While a record is being loaded its stored totals stay as read; they are not summed
            // from terms that are only partly filled.
            if (!gBusy)
                recomputeCostTotals();
        });
    for (int i : kPremiumTerms)
        connect(m_box[i], &QLineEdit::textChanged, this, [this] {
            if (!gBusy)
                recomputePremium();
        });
    // Latin input for the chassis number: it takes no Hangul composition.
    m_box[1]->setInputMethodHints(Qt::ImhPreferLatin);
    // The event filter is what brings Enter to enterKey, so a widget that is to have a move there
    // needs it. The casts give the list one common pointer type.
    for (QWidget* w : {static_cast<QWidget*>(m_cbStatus), static_cast<QWidget*>(m_cbAgent),
                       static_cast<QWidget*>(m_cbChange), static_cast<QWidget*>(m_cbFuel),
                       static_cast<QWidget*>(m_cbAdmin), static_cast<QWidget*>(m_cbInsuAge),
                       static_cast<QWidget*>(m_cbInsuCnt), static_cast<QWidget*>(m_cbInsuPayDt),
                       static_cast<QWidget*>(m_cbHarBuCnt), static_cast<QWidget*>(m_cbHarbuPayDt),
                       static_cast<QWidget*>(m_cbDriver), static_cast<QWidget*>(m_buyAgent),
                       static_cast<QWidget*>(m_optType[0]), static_cast<QWidget*>(m_optType[1])})
        w->installEventFilter(this);
    for (QLineEdit* b : m_box)
        b->installEventFilter(this);
    for (QRadioButton* o : m_optType)
        connect(o, &QRadioButton::clicked, this, [this] {
            if (!gBusy)
                m_box[14]->setFocus();
        });
    connect(m_carSelect, &QPushButton::clicked, this, &dlgUpdateCar::BtnCarSelect_Click);
}

void dlgUpdateCar::dateEntered(int index) {
    // A box missing here keeps the focus after its day is typed: 58 is a date box without a
    // successor. Box 49 is handled apart, as its next stop is a button.
    static const QHash<int, int> next = {{9, 10},  {10, 11}, {12, 13}, {13, 24},
                                         {17, 18}, {18, 19}, {24, 25}, {48, 49}};
    if (index == 49) {
        // Found by its object name, so the dialog must contain a button named BtnFunc_0; the
        // result is used without a test.
        findChild<QPushButton*>(QStringLiteral("BtnFunc_0"))->setFocus();
        return;
    }
    if (!next.contains(index))
        return;
    QLineEdit* target = m_box[next.value(index)];
    if (!canTakeFocus(target))
        return;
    target->setFocus();
    // The old text is selected, so that typing replaces it.
    target->setSelection(0, int(target->text().trimmed().size()));
}

// Box 41 sums 37 to 40, box 44 sums 42 and 43, and box 45 sums all six. With 100, 20, 0 and 5 in
// the first four and 30 and 10 in the other two, they become 125, 40 and 165.
void dlgUpdateCar::recomputeCostTotals() {
    auto texts = [this](std::initializer_list<int> boxes) {
        QStringList out;
        for (int i : boxes)
            out << m_box[i]->text();
        return out;
    };
    m_box[41]->setText(ShownAmount(SumOfAmounts(texts({37, 38, 39, 40}))));
    m_box[44]->setText(ShownAmount(SumOfAmounts(texts({42, 43}))));
    // Summed from the terms and not from boxes 41 and 44, so it does not depend on the text those
    // two ended up with.
    m_box[45]->setText(ShownAmount(SumOfAmounts(texts({37, 38, 39, 40, 42, 43}))));
}

void dlgUpdateCar::recomputePremium() {
    QStringList terms;
    for (int i : kPremiumTerms)
        terms << m_box[i]->text();
    // Box 8 is not one of its own terms, so this write does not start another sum.
    m_box[8]->setText(ShownAmount(SumOfAmounts(terms)));
}

// Enter moves along the fields' fixed order; `select` marks the moves that select the target's
// text. A target that a rule or a hidden page keeps from the focus is passed over for the next one.
bool dlgUpdateCar::enterKey(QObject* watched) {
    struct Move {
        // Tried in this order; the first that can take the focus gets it.
        QList<QWidget*> targets;
        bool select = true;
        // The page to bring to the front before the move; -1 leaves the pages as they are.
        int tab = -1;
    };
    // value() gives null for an index without a box, where operator[] would add an empty entry;
    // canTakeFocus refuses the null.
    auto b = [this](int i) -> QWidget* { return m_box.value(i); };
    // Looked up by the widget that received Enter. No date box is a source here: eventFilter asks
    // pickerKey first, and a typed day moves on through dateEntered.
    const QHash<QObject*, Move> moves = {
        {m_box[0], {{m_cbStatus}, false}},
        {m_cbStatus, {{m_carSelect, b(1)}, false}},
        {m_box[1], {{m_cbAgent}, false}},
        {m_cbAgent, {{b(2)}, false}},
        {m_box[2], {{m_cbChange}, false}},
        {m_cbChange, {{m_cbFuel}, false}},
        {m_cbFuel, {{b(3)}, false}},
        {m_box[3], {{b(4)}}},
        {m_box[4], {{b(5)}}},
        {m_box[5], {{b(22)}}},
        {m_box[22], {{b(23)}}},
        {m_box[23], {{m_cbAdmin}, false}},
        {m_cbAdmin, {{m_etc}, false}},
        {m_cbInsuAge, {{b(9)}, false}},
        {m_box[11], {{m_chkInsu[0]}, false}},
        {m_box[8], {{b(54)}}},
        {m_box[54], {{b(55)}}},
        {m_box[55], {{b(56)}}},
        {m_box[56], {{b(57)}}},
        {m_box[57], {{b(53)}}},
        {m_box[53], {{m_cbInsuCnt}, false}},
        {m_cbInsuCnt, {{m_cbInsuPayDt}, false}},
        {m_cbInsuPayDt, {{b(58)}, false}},
        {m_box[26], {{b(14)}}},
        {m_optType[0], {{b(14)}, false}},
        {m_optType[1], {{b(14)}, false}},
        {m_box[14], {{b(27)}}},
        {m_box[27], {{b(28)}}},
        {m_box[28], {{b(29)}}},
        {m_box[29], {{b(30)}}},
        {m_box[30], {{b(15)}, true, 1}},
        {m_box[16], {{m_cbHarBuCnt}, false}},
        {m_cbHarBuCnt, {{b(36)}, false}},
        {m_box[36], {{b(17)}}},
        {m_box[19], {{b(20)}}},
        {m_box[20], {{b(31)}}},
        {m_box[31], {{m_cbHarbuPayDt}, false}},
        {m_cbHarbuPayDt, {{b(34)}, false}},
        {m_box[34], {{b(32)}}},
        {m_box[32], {{m_harPay, b(37)}, false, -1}},
        {m_box[37], {{b(38)}}},
        {m_box[38], {{b(39)}}},
        {m_box[39], {{b(40)}}},
        {m_box[40], {{b(41)}}},
        {m_box[41], {{b(42)}}},
        {m_box[42], {{b(43)}}},
        {m_box[43], {{b(44)}}},
        {m_box[44], {{b(45)}}},
        {m_box[45], {{b(52)}}},
        {m_box[52], {{b(46)}, true, 3}},
        {m_box[46], {{b(47)}}},
        {m_box[47], {{b(48)}}},
        {m_cbDriver, {{m_driverRemark}, false}},
    };
    const auto it = moves.constFind(watched);
    if (it == moves.cend())
        return false;
    // During a load or save Enter is used up without a move, so the focus stays where it is.
    if (gBusy)
        return true;
    // The page has to change first, because canTakeFocus refuses a field on a hidden page. Enter
    // in box 30 shows page 1 and then goes to box 15; box 52 shows page 3 and goes to box 46.
    if (it->tab >= 0)
        m_tabs->setCurrentIndex(it->tab);
    for (QWidget* target : it->targets) {
        if (!canTakeFocus(target))
            continue;
        target->setFocus(Qt::OtherFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(target); box && it->select)
            box->setSelection(0, int(box->text().trimmed().size()));
        break;
    }
    // True even when no target could take the focus: Enter is used up and the focus stays.
    return true;
}

bool dlgUpdateCar::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main key, Key_Enter the one on the number pad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The order matters: a code or date box opens its picker or panel first, and only a
            // key not used there moves the focus.
            if (pickerKey(watched) || enterKey(watched))
                return true;
            // Enter in any other text box goes no further either.
            if (qobject_cast<QLineEdit*>(watched))
                return true;
        }
    }
    return EditDialog::eventFilter(watched, e);
}
