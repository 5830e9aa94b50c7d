// The contract window's life: the load step, the first activation, keys, close, and the mirror
// between its controls and the model.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "rental/contract/OrderChargeRules.h"
#include "rental/contract/ui/OrderPaymentsTab.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedLayout>

namespace {

using K = OrderKey;

// A QPointer turns null by itself when the window, which deletes itself on close, is destroyed, so
// existing() never returns a dangling pointer.
QPointer<dlgUpdateOrderStep2>& shared() {
    static QPointer<dlgUpdateOrderStep2> window;
    return window;
}

// One table for the whole program, not one per window: each newly built window enters its three
// names again and replaces what stood under them.
QHash<QString, dlgUpdateOrderStep2::Handler>& handlers() {
    static QHash<QString, dlgUpdateOrderStep2::Handler> h;
    return h;
}

} // namespace

// Builds the window on first use and again after a close, since closeEvent clears the shared
// pointer.
dlgUpdateOrderStep2* dlgUpdateOrderStep2::instance() {
    if (!shared())
        shared() = new dlgUpdateOrderStep2;
    return shared();
}

dlgUpdateOrderStep2* dlgUpdateOrderStep2::existing() {
    return shared();
}

// An empty handler removes the name, so hasHandler is true only for names that can be run.
void dlgUpdateOrderStep2::setHandler(const QString& name, Handler handler) {
    if (handler)
        handlers().insert(name, std::move(handler));
    else
        handlers().remove(name);
}

bool dlgUpdateOrderStep2::hasHandler(const QString& name) {
    return handlers().contains(name);
}

// Runs a copy of the stored function, so a handler may replace or remove its own entry while it
// runs. False means that nothing is registered under the name.
bool dlgUpdateOrderStep2::runHandler(const QString& name) {
    const Handler h = handlers().value(name);
    if (!h)
        return false;
    h(this);
    return true;
}

// The order of the steps matters: Form_Load looks controls up by name and uses the payments tab,
// so the building comes before it, and rememberFresh comes last, once the starting values are in
// the model.
dlgUpdateOrderStep2::dlgUpdateOrderStep2(QWidget* parent) : QDialog(parent), m_model(new OrderModel(this)) {
    (new KeyMap(this))->on(Qt::Key_F2, [this] { BtnFunc_Click(0); }).on(Qt::Key_Escape, [this] { BtnFunc_Click(1); });
    setObjectName(QStringLiteral("dlgUpdateOrderStep2"));
    setWindowTitle(QStringLiteral("대여 계약"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    buildForm();
    // Enter in the rate and leaving the rent or overtime boxes reach the charges by these names.
    setHandler(QStringLiteral("BtnAmtRate"), [](dlgUpdateOrderStep2* w) { w->BtnAmtRate_Click(); });
    setHandler(QStringLiteral("CalcOrderTotal"), [](dlgUpdateOrderStep2* w) { w->SetOrderTotal(); });
    setHandler(QStringLiteral("BtnFunc_0"), [](dlgUpdateOrderStep2* w) { w->SaveOrder(); });
    buildCarChange();
    buildInOutPanel();
    Form_Load();
    rememberFresh();
}

dlgUpdateOrderStep2::~dlgUpdateOrderStep2() = default;

QWidget* dlgUpdateOrderStep2::control(const QString& name) const {
    return findChild<QWidget*>(name);
}

// Gives the widget to enable or disable for a field: its registered frame, else one of three fixed
// frames for the CbAdmin_ boxes, else the control itself. For "CbAdmin_1", mid(8) is "1" and the
// frame is PlOrder_12; a number above 2 would run past the array. The result is null for a field
// without a control.
QWidget* dlgUpdateOrderStep2::frameOf(OrderKey key) const {
    if (QFrame* f = m_frames.value(int(key)))
        return f;
    const QString name = ControlName(key);
    if (name.startsWith(u"CbAdmin_")) {
        static const char* frames[] = {"PlOrder_10", "PlOrder_12", "PLtxtBack1_22"};
        return control(QLatin1String(frames[name.mid(8).toInt()]));
    }
    return m_controls.value(int(key));
}

void dlgUpdateOrderStep2::Form_Load() {
    SetBusy(-1, this);
    boolPaySave = false;
    m_payments->initGrid();

    // Binding comes before the option buttons are set below, so that checking the first rent type
    // already reaches the model through its toggled signal.
    bindModel();
    layParties();
    for (int i = 0; i < 3; ++i)
        m_optDriver[i]->setStyleSheet(i == 0 ? QStringLiteral("color: rgb(0,0,255)") : QStringLiteral("color: black"));
    // The driver buttons are connected to clicked, which setChecked does not send, so
    // OptDriverType_Click does not run here.
    m_optDriver[0]->setChecked(true);
    m_optRent[0]->setChecked(true);
    // The insurance-replacement fields wait for that rent type (the switch has locked them); the
    // dispatch buttons for a new contract.
    for (int i : {3, 4, 8})
        control(QStringLiteral("BtnFunc_%1").arg(i))->hide();
    freshModel();
    SetBusy(0, this);
    // Back to zero so that the first activation does the one-time setup in Form_Activate.
    nActivateCnt = 0;
}

// The values a new window starts with, beyond the model's blanks.
void dlgUpdateOrderStep2::freshModel() {
    m_model->setText(K::useCaption1, GetUseTxt1());
    m_model->setText(K::useCaption2, GetUseTxt2());
    m_model->setText(K::rentType, QStringLiteral("0"));
    m_model->setChecked(K::chargeDefault, true);
    // Every extra-charge slot starts closed, until an item is chosen.
    for (int slot = 0; slot < kChargeSlots; ++slot)
        m_model->setEnabled(ExtraAmountKey(slot), false);
}

// Layout "0" leaves one driver button and hides the same-person check box, "1" leaves two buttons,
// and any other value keeps all three with the captions they were built with.
void dlgUpdateOrderStep2::layParties() {
    const QString layout = GetStpType2().trimmed();
    auto* same = findChild<QCheckBox*>(QStringLiteral("ChkCust"));
    auto* name = findChild<QLabel*>(QStringLiteral("LblOrder_4"));
    m_partyStack->setCurrentIndex(0);
    if (layout == u"0") {
        m_optDriver[1]->hide();
        m_optDriver[2]->hide();
        same->hide();
        m_optDriver[0]->setText(QStringLiteral("3. 예약자(운전자)"));
        name->setText(QStringLiteral("운전자명"));
    } else if (layout == u"1") {
        m_optDriver[2]->hide();
        m_optDriver[0]->setText(QStringLiteral("3. 예약자(운전자)"));
        m_optDriver[1]->setText(QStringLiteral("운전자(2운전자)"));
    }
}

// Ties each control to its model field in both directions. An edit goes to the model, which may
// answer with a corrected text and caret; a change in the model comes back through showValue.
// m_typing holds the keys now being passed on, so that one direction does not set off the other.
void dlgUpdateOrderStep2::bindModel() {
    for (const OrderField& f : OrderFields()) {
        QWidget* w = control(QLatin1String(f.control));
        // Option groups have no single control to bind; the rent type and driver buttons are
        // connected after the loop.
        if (f.kind == OrderControl::Options || !w)
            continue;
        const OrderKey key = f.key;
        m_controls.insert(int(key), w);
        if (auto* b = qobject_cast<QLineEdit*>(w)) {
            OnBoxChange(b, [this, key](const BoxText& now) {
                // While the key is marked, showValue leaves the box's text alone; the corrected
                // text and caret reach the box through the returned value instead.
                m_typing.insert(int(key));
                const BoxText out = m_model->input(key, now);
                m_typing.remove(int(key));
                return out;
            });
            if (f.digits) {
                NumKeyOnly(b);
                if (f.caption)
                    b->setProperty("boxCaption", QString::fromUtf16(f.caption));
            }
            b->installEventFilter(this);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            connect(m, &QPlainTextEdit::textChanged, this, [this, m, key] {
                // setPlainText below sends textChanged again; the mark stops that second round.
                if (m_typing.contains(int(key)))
                    return;
                QTextCursor c = m->textCursor();
                m_typing.insert(int(key));
                const BoxText out = m_model->input(key, {m->toPlainText(), c.position()});
                // Rewritten only when the model changed the text, because setPlainText puts the
                // cursor at the start and the caret has to be set again afterwards.
                if (out.text != m->toPlainText()) {
                    m->setPlainText(out.text);
                    c = m->textCursor();
                    c.setPosition(out.caret);
                    m->setTextCursor(c);
                }
                m_typing.remove(int(key));
            });
            EnterNewLine(m);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            connect(c, &QComboBox::currentIndexChanged, this, [this, key](int i) {
                // Refilling a combo moves its index too; under the mark such moves are not taken
                // as the user's choice.
                if (m_typing.contains(int(key)))
                    return;
                m_model->choose(key, i);
                // The model has the choice before the rule runs, so the rule works with the new
                // value. The extra-charge keys have to stay consecutive in the enum: extraKind0
                // gives slot 0 and extraKind7 slot 7.
                if (key == K::discountChoice)
                    CbRateApply_Click();
                else if (int(key) >= int(K::extraKind0) && int(key) <= int(K::extraKind7))
                    CbAddAmt_Click(int(key) - int(K::extraKind0));
            });
            c->installEventFilter(this);
            showItems(key);
        } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
            // clicked comes only from the user, so setChecked in showValue does not run the
            // same-driver or same-place rule again.
            connect(k, &QCheckBox::clicked, this, [this, key](bool on) {
                m_model->setChecked(key, on);
                if (key == K::sameDriver)
                    m_model->ChkCust_Click();
                else if (key == K::samePlace)
                    Check1_Click();
            });
            k->installEventFilter(this);
        }
        showValue(key);
    }
    for (int i = 0; i < 5; ++i) {
        // A switch toggles two buttons, one off and one on; only the one going on writes its
        // number.
        connect(m_optRent[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_model->setText(K::rentType, QString::number(i));
        });
    }
    for (int i = 0; i < 3; ++i)
        connect(m_optDriver[i], &QRadioButton::clicked, this, [this, i] { OptDriverType_Click(i); });
    connect(findChild<QPushButton*>(QStringLiteral("BtnAmtRate")), &QPushButton::clicked, this,
            [this] { BtnAmtRate_Click(); });
    connect(findChild<QPushButton*>(QStringLiteral("BtnRateApply")), &QPushButton::clicked, this,
            [this] { BtnRateApply_Click(); });
    // The period caption follows the six period fields, typed or written by code.
    connect(m_model, &OrderModel::changed, this, [this](OrderKey key) {
        // Tests a range of the enum, so the period keys have to stay together between startDate
        // and endMin.
        if (int(key) >= int(K::startDate) && int(key) <= int(K::endMin))
            SetOrderPeriod();
    });
    connect(m_model, &OrderModel::changed, this, &dlgUpdateOrderStep2::showValue);
    connect(m_model, &OrderModel::itemsChanged, this, &dlgUpdateOrderStep2::showItems);
    connect(m_model, &OrderModel::focusWanted, this, &dlgUpdateOrderStep2::focusAsked);
}

// Brings one model value to the screen. The rent type goes to its five buttons; other fields get
// their tag, enabled state and text.
void dlgUpdateOrderStep2::showValue(OrderKey key) {
    const OrderValue& v = m_model->value(key);
    if (key == K::rentType) {
        bool ok = false;
        const int i = v.text.toInt(&ok);
        if (ok && i >= 0 && i < 5 && !m_optRent[i]->isChecked()) {
            m_optRent[i]->setChecked(true);
        } else if (v.text.isEmpty()) {
            // No type stored: no button selected.
            for (QRadioButton* b : m_optRent) {
                // An auto-exclusive group does not let its checked button be unchecked, so the
                // rule is lifted for that moment.
                b->setAutoExclusive(false);
                b->setChecked(false);
                b->setAutoExclusive(true);
            }
        }
        // An empty or unreadable type leaves i at 0, so the rules of type 0 then apply even though
        // no button is selected.
        OptRentType_Click(i);
        return;
    }
    QWidget* w = m_controls.value(int(key));
    if (!w)
        return;
    // Tag and enabled state are set before the m_typing test, so they follow the model even while
    // the user is typing in the field.
    SetTag(w, v.tag);
    if (QWidget* frame = frameOf(key))
        frame->setEnabled(v.enabled);
    paintLock(key, v.enabled);
    if (m_typing.contains(int(key)))
        return;
    // Keeps the memo and combo handlers from sending this value back to the model as if it were a
    // new entry.
    m_typing.insert(int(key));
    if (auto* b = qobject_cast<QLineEdit*>(w)) {
        // An equal text is not set again, since setText would move the caret to the end.
        if (b->text() != v.text)
            b->setText(v.text);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        if (m->toPlainText() != v.text)
            m->setPlainText(v.text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentIndex(v.position);
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        k->setChecked(v.text == u"1");
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(v.text);
    }
    m_typing.remove(int(key));
}

void dlgUpdateOrderStep2::showItems(OrderKey key) {
    auto* c = qobject_cast<QComboBox*>(m_controls.value(int(key)));
    if (!c)
        return;
    // clear and addItem change the current index; the mark keeps those steps from reaching the
    // model as choices.
    m_typing.insert(int(key));
    c->clear();
    for (const ComboItem& i : m_model->items(key))
        c->addItem(i.text, i.data);
    c->setCurrentIndex(m_model->position(key));
    m_typing.remove(int(key));
}

// Only the first activation sets anything up: the fields of a new contract, then the discount list
// for new and stored ones alike. Later activations just raise the counter.
void dlgUpdateOrderStep2::Form_Activate() {
    BusyGuard busy(this);
    if (nActivateCnt == 0) {
        if (pboolAdd)
            newContractSetup();
        fillDiscountCombo();
    }
    ++nActivateCnt;
}

// Opens what a new contract needs for dispatch and locks the return fields, then fills the
// dispatcher list with the current user's code as the wanted entry.
void dlgUpdateOrderStep2::newContractSetup() {
    control(QStringLiteral("BtnFunc_3"))->show();
    control(QStringLiteral("BtnFunc_8"))->show();
    m_model->setEnabled(K::returner, false);
    control(QStringLiteral("BtnSelect_1"))->hide();
    for (OrderKey k : {K::overtimeCharge, K::returnMile, K::returnFuel})
        m_model->setEnabled(k, false);
    m_model->setEnabled(K::dispatcher, true);
    auto* dispatcher = findChild<QComboBox*>(QStringLiteral("CbAdmin_0"));
    if (!OpenDB())
        OpenDB();
    m_typing.insert(int(K::dispatcher)); // the model takes the new list as a whole afterwards
    FillAdminCombo(dispatcher, QString::number(gAdminCd), QStringLiteral("  --  배차자  --"));
    m_typing.remove(int(K::dispatcher));
    CloseDB();
    adoptCombo(K::dispatcher, dispatcher);
    control(QStringLiteral("BtnCarInsert"))->setEnabled(true);
    control(QStringLiteral("BtnSelect_0"))->show();
    // With the automatic number setting at "0" the order number is typed by hand, so its box is
    // opened.
    if (GetAutoOrderNo().trimmed() == u"0")
        findChild<QLineEdit*>(QStringLiteral("lblOrderNo"))->setReadOnly(false);
}

void dlgUpdateOrderStep2::fillDiscountCombo(const QString& custLevel) {
    auto* combo = findChild<QComboBox*>(QStringLiteral("CbRateApply"));
    if (!OpenDB())
        OpenDB();
    // The refill is no pick of an event discount: the entries it passes on the way apply no rate.
    m_typing.insert(int(K::discountChoice));
    FillDiscountCombo(combo, custLevel, QStringLiteral(" - 할인 -"));
    m_typing.remove(int(K::discountChoice));
    CloseDB();
    // The list is filled in the widget first and then copied to the model. With nothing selected
    // the index is -1, and qMax turns it into 0, the first entry.
    QList<ComboItem> items;
    for (int i = 0; i < combo->count(); ++i)
        items << ComboItem{combo->itemText(i), combo->itemData(i).toInt()};
    // The level's entry, when the list has it, is the one chosen; a stored contract's own name.
    m_model->setItems(K::discountChoice, items, qMax(0, combo->currentIndex()));
    // Comes after setItems, which would otherwise replace the stored name with the list's own
    // choice.
    if (!pboolAdd)
        ShowStoredRateName(*m_model);
}

void dlgUpdateOrderStep2::renterPicked() {
    if (gBusy)
        return;
    // Noted before BtnRateApply_Click, which may change the rate. If the rate was 10 and is blank
    // afterwards, the old discount amount is cleared and the charges are worked out again; if it
    // was blank before as well, the amount stays as it is.
    const bool hadRate = !m_model->text(K::discountRate).trimmed().isEmpty();
    BtnRateApply_Click();
    // A renter whose level gives no rate takes over no discount of the renter before.
    if (hadRate && m_model->text(K::discountRate).trimmed().isEmpty()) {
        {
            // gBusy is set only for this write, so code that tests it stays quiet; it is restored
            // before the charges are worked out below.
            QScopedValueRollback<bool> busy(gBusy, true);
            m_model->setText(K::discountAmount, QString());
        }
        BtnAmtRate_Click();
    }
}

bool dlgUpdateOrderStep2::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        const bool r = QDialog::event(e);
        if (e->type() == QEvent::Show) {
            // The scroll area alone asks for less than the sections need: the window opens at
            // their whole size, then fits the screen, where they scroll.
            auto* scroll = findChild<QScrollArea*>(QStringLiteral("BodyScroll"));
            // Done once per window, so a later show keeps the size the user gave it. It only
            // grows: if the sections want 1200 and the viewport has 800, 400 is added to the
            // width, while a surplus adds 0.
            if (!m_sized && scroll && scroll->widget()) {
                m_sized = true;
                const QSize want = scroll->widget()->sizeHint();
                const QSize have = scroll->viewport()->size();
                resize(width() + qMax(0, want.width() - have.width()), height() + qMax(0, want.height() - have.height()));
            }
            FitInFreeArea(this);
        }
        // Show and activation may come in either order. A show counts only while no activation has
        // run, so whichever comes first does the setup.
        if (e->type() == QEvent::WindowActivate || nActivateCnt == 0)
            Form_Activate();
        return r;
    }
    return QDialog::event(e);
}

// An unanswered save keeps the window open unless the user says yes; a hidden window closes
// without the question. The shared pointer is cleared before the base class handles the close, so
// instance() builds a new window even while this one still waits to be deleted.
void dlgUpdateOrderStep2::closeEvent(QCloseEvent* e) {
    // Closing drops the question that keeps a save of unknown outcome from being entered twice.
    if (saveGuard.inDoubt.isSet() && isVisible() &&
        MsgBox(QStringLiteral("저장확인 : 마지막 저장이 서버에 저장되었는지 아직 확인하지 못했습니다. 창을 닫으신 "
                              "후에는 같은 계약을 다시 입력하기 전에 대여 목록에서 먼저 확인하여 주십시오.\r\n\r\n"
                              "창을 닫으시겠습니까?"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("대여 저장확인")) != MsgAnswer::Yes) {
        e->ignore();
        return;
    }
    // The next opening starts from a fresh window.
    if (shared() == this)
        shared() = nullptr;
    QDialog::closeEvent(e);
}

// Shared by the buttons and by the F2 and Escape keys, so the keys do nothing either while gBusy
// is set. Close and the two dispatch commands are called directly; other numbers go to the handler
// table, where 0 finds "BtnFunc_0" and saves. A number without a handler does nothing.
void dlgUpdateOrderStep2::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    switch (index) {
    case 1: close(); return;
    case 3: instantDispatch(); return;
    case 4: dispatchCommand(); return;
    default: break;
    }
    runHandler(QStringLiteral("BtnFunc_%1").arg(index));
}

// The leading :: reaches the free function of the same name, which works on the model; without it
// the name would mean this method.
void dlgUpdateOrderStep2::BtnRateApply_Click() {
    ::BtnRateApply_Click(*m_model);
}

