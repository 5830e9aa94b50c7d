// What the contract window does with keys and focus: the Enter walk of the field table (around
// the fields a state disables, to a picker's handler or, while it has none, on), the focus colour,
// the party blocks and the place copy, and the write-back of the pickers.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "rental/contract/OrderChargeRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTreeWidget>

namespace {

using K = OrderKey;

bool isEnter(const QEvent* e) {
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool canTakeFocus(const QWidget* w) {
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && w->focusPolicy() != Qt::NoFocus;
}

const QString kFocusStyle = QStringLiteral("background-color: rgb(255,224,192);");
const QString kLockedStyle = QStringLiteral("background-color: rgb(247,247,247);");

bool isExtraAmount(OrderKey key) {
    return int(key) >= int(K::extraAmount0) && int(key) <= int(K::extraAmount7);
}

// The fields of an insurance replacement that the other rent types lock.
const QList<OrderKey>& insuranceBoxes() {
    static const QList<OrderKey> keys = {K::victimCarNo,   K::insurer,         K::claimNo,      K::insurerStaff,
                                         K::repairShop,    K::insurerStaffTel, K::victimModel,  K::claimModel,
                                         K::claimDate,     K::faultRatio,      K::guaranteeTime, K::insurerStaffFax,
                                         K::guaranteeDate, K::helperTel,       K::repairShopTel};
    return keys;
}

} // namespace

void dlgUpdateOrderStep2::moveFocus(QWidget* target, bool selectAll) {
    if (!canTakeFocus(target))
        return; // a field that a state disabled or hid keeps the focus where it is
    target->setFocus(Qt::OtherFocusReason);
    if (auto* b = qobject_cast<QLineEdit*>(target); b && selectAll)
        b->setSelection(0, int(b->text().trimmed().size()));
}

void dlgUpdateOrderStep2::focusField(OrderKey key, bool selectAll) {
    moveFocus(m_controls.value(int(key)), selectAll);
}

void dlgUpdateOrderStep2::enterKey(QWidget* from, const OrderField& f) {
    Q_UNUSED(from);
    QString enter = QLatin1String(f.enter ? f.enter : "");
    if (enter.startsWith(u'!')) {
        const qsizetype gt = enter.indexOf(u'>');
        if (runHandler(enter.mid(1, gt - 1)))
            return;
        enter = enter.mid(gt + 1); // the picker comes later: move on
    }
    for (const QString& name : enter.split(u' ', Qt::SkipEmptyParts)) {
        QWidget* target = control(name);
        if (canTakeFocus(target)) {
            moveFocus(target, true);
            return;
        }
    }
}

bool dlgUpdateOrderStep2::eventFilter(QObject* watched, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(watched);

    const OrderField* f = w ? FieldByControl(w->objectName()) : nullptr;
    if (!f)
        return QDialog::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::DynamicPropertyChange:
        // A picker writes a code into a box's Tag by name: the model takes it.
        if (static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "Tag" && f->kind == OrderControl::Box &&
            GetTag(w) != m_model->tag(f->key))
            m_model->setTag(f->key, GetTag(w));
        break;
    case QEvent::KeyPress:
        if (IsPeriodKey(f->key) && periodKey(f->key, static_cast<QKeyEvent*>(e)))
            return true;
        if (!isEnter(e))
            break;
        if (f->key == K::dispatcher || f->key == K::returner)
            return true; // Enter on the dispatcher and returner lists goes nowhere
        if (int(f->key) >= int(K::extraKind0) && int(f->key) <= int(K::extraKind7)) {
            if (gBusy)
                break;
            // An open slot's item goes on to its amount, a closed one to the next slot.
            const int slot = int(f->key) - int(K::extraKind0);
            if (slot == 7)
                focusField(K::renterInsuAge, false);
            else if (m_model->isEnabled(ExtraAmountKey(slot)))
                focusField(ExtraAmountKey(slot), false);
            else
                focusField(ExtraKindKey(slot + 1), false);
            return true;
        }
        if (f->enter && (f->kind == OrderControl::Box || f->kind == OrderControl::Combo || f->kind == OrderControl::Check)) {
            enterKey(w, *f);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (f->kind == OrderControl::Box)
            colourFocus(w, true);
        if (auto* b = qobject_cast<QLineEdit*>(w); b && IsPeriodKey(f->key))
            b->selectAll();
        break;
    case QEvent::FocusOut:
        if (f->kind == OrderControl::Box) {
            colourFocus(w, false);
            if (f->key == K::rent || f->key == K::overtimeCharge || isExtraAmount(f->key))
                runHandler(QStringLiteral("CalcOrderTotal"));
            else if (f->key == K::discountAmount)
                runHandler(QStringLiteral("BtnAmtRate"));
            else if (IsPeriodKey(f->key)) {
                // A message box or another window taking the focus is no leaving of the box.
                const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
                // Nor is a click on 닫기: a check's message would swallow the click and keep the
                // window open.
                const bool closing = QApplication::focusWidget() == control(QStringLiteral("BtnFunc_1"));
                if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && !closing)
                    PeriodLostFocus(f->key);
            }
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, e);
}

void dlgUpdateOrderStep2::colourFocus(QWidget* w, bool in) {
    QWidget* frame = m_frames.value(int(FieldByControl(w->objectName())->key));
    if (in && !w->styleSheet().isEmpty())
        return; // a box that is not white keeps its colour
    w->setStyleSheet(in ? kFocusStyle : QString());
    if (frame)
        frame->setStyleSheet(in ? QStringLiteral("QFrame#%1 { %2 }").arg(frame->objectName(), kFocusStyle) : QString());
}

void dlgUpdateOrderStep2::OptDriverType_Click(int index) {
    if (gBusy || index < 0 || index > 2)
        return;
    for (int i = 0; i < 3; ++i)
        m_optDriver[i]->setStyleSheet(i == index ? QStringLiteral("color: rgb(0,0,255)") : QStringLiteral("color: black"));
    if (!m_optDriver[index]->isChecked())
        m_optDriver[index]->setChecked(true);
    m_partyStack->setCurrentIndex(index);
    focusField(index == 0 ? K::renterName : index == 1 ? K::driverName : K::secondName, false);
}

void dlgUpdateOrderStep2::Check1_Click() {
    if (gBusy)
        return;
    if (m_model->isChecked(K::samePlace)) {
        const QString place = m_model->text(K::deliveryPlace);
        if (place.trimmed().isEmpty())
            return;
        m_model->setText(K::returnPlace, place);
    }
    focusField(K::returnPlace, false);
}

OrderParty dlgUpdateOrderStep2::chosenParty() const {
    if (m_optDriver[1]->isChecked())
        return OrderParty::Driver;
    if (m_optDriver[2]->isChecked())
        return OrderParty::SecondDriver;
    return OrderParty::Renter;
}

void dlgUpdateOrderStep2::setParty(OrderParty party, const PickedParty& picked) {
    WriteParty(*m_model, party, picked);
}

void dlgUpdateOrderStep2::setInsurer(int corpCd, const QString& name, const QString& staff, const QString& telNo,
                                     const QString& faxNo) {
    WriteInsurer(*m_model, corpCd, name, staff, telNo, faxNo);
}

void dlgUpdateOrderStep2::setInsurerStaff(const QString& staff, const QString& telNo, const QString& faxNo) {
    WriteInsurerStaff(*m_model, staff, telNo, faxNo);
}

void dlgUpdateOrderStep2::setRepairShop(int corpCd, const QString& name, const QString& telNo) {
    WriteRepairShop(*m_model, corpCd, name, telNo);
}

void dlgUpdateOrderStep2::setHelper(int corpCd, const QString& name, const QString& mobile) {
    WriteHelper(*m_model, corpCd, name, mobile);
}

void dlgUpdateOrderStep2::setDamagedModel(int carSubId, const QString& modelName) {
    WriteDamagedModel(*m_model, carSubId, modelName);
}

void dlgUpdateOrderStep2::setClaimedModel(int carSubId, const QString& modelName) {
    WriteClaimedModel(*m_model, carSubId, modelName);
}

void dlgUpdateOrderStep2::setCar(const PickedCar& car) {
    WriteCar(*m_model, car);
}

void dlgUpdateOrderStep2::setPeriodAndCar(const HandedPeriod& period) {
    WritePeriodAndCar(*m_model, period);
    pStep = 0; // a later period-and-car change copies the fields as they stand
}

void dlgUpdateOrderStep2::paintLock(OrderKey key, bool enabled) {
    if (!isExtraAmount(key) && !insuranceBoxes().contains(key))
        return;
    QWidget* w = m_controls.value(int(key));
    QFrame* frame = m_frames.value(int(key));
    if (!w || (enabled && w->hasFocus()))
        return;
    w->setStyleSheet(enabled ? QString() : kLockedStyle);
    if (frame)
        frame->setStyleSheet(enabled ? QString()
                                     : QStringLiteral("QFrame#%1 { %2 }").arg(frame->objectName(), kLockedStyle));
}

void dlgUpdateOrderStep2::SetOrderTotal() {
    ::SetOrderTotal(*m_model);
}

void dlgUpdateOrderStep2::SetOrderPeriod() {
    ::SetOrderPeriod(*m_model);
}

void dlgUpdateOrderStep2::BtnAmtRate_Click() {
    ::BtnAmtRate_Click(*m_model);
}

void dlgUpdateOrderStep2::CbRateApply_Click() {
    ::CbRateApply_Click(*m_model);
}

void dlgUpdateOrderStep2::CbAddAmt_Click(int index) {
    if (gBusy || index < 0 || index >= kChargeSlots)
        return;
    ::CbAddAmt_Click(*m_model, index);
    if (m_model->position(ExtraKindKey(index)) > 0)
        focusField(ExtraAmountKey(index), false);
}

void dlgUpdateOrderStep2::OptRentType_Click(int index) {
    Q_UNUSED(index); // the buttons' state says the type
    // Runs also while a contract loads: locking is no recalculation.
    const bool insurance = m_optRent[1]->isChecked();
    for (OrderKey k : insuranceBoxes())
        m_model->setEnabled(k, insurance);
    m_model->setEnabled(K::guaranteeStaff, insurance);
    for (int i : {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 30, 31, 32}) {
        if (QWidget* l = control(QStringLiteral("LblOrder_%1").arg(i)))
            l->setEnabled(insurance);
    }
    for (const char* name : {"BtnSelect_2", "BtnSelect_3", "BtnCancel_0", "BtnCancel_1", "BtnEtcSelect_0",
                             "BtnEtcSelect_1", "BtnEtcCancel_0", "BtnEtcCancel_1"}) {
        if (QWidget* b = control(QLatin1String(name)))
            b->setEnabled(insurance);
    }
    // The referrer's picker serves every type.
    for (const char* name : {"BtnSelect_4", "BtnCancel_2"}) {
        if (QWidget* b = control(QLatin1String(name)))
            b->setEnabled(true);
    }
    m_model->setEnabled(K::helper, true);
    focusField(insurance ? K::victimModel : K::deliveryPlace, false);
    if (m_optRent[3]->isChecked() && m_model->text(K::endHour).trimmed().isEmpty()) {
        const QString hour = m_model->text(K::startHour);
        const QString minute = m_model->text(K::startMin);
        const bool was = gBusy;
        gBusy = true; // a copy, not typing: the fields do not jump on
        m_model->setText(K::endHour, hour);
        m_model->setText(K::endMin, minute);
        gBusy = was;
        focusField(K::endDate, false);
    }
}
