// The contract window's period boxes and the pick from the tree of free cars: the key filter and
// the Enter walk of the six boxes, the check when the user leaves one (the caption, then whether the
// car is still free, which prices the new period), and the car taken from the tree.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "rental/contract/CarRecheck.h"
#include "rental/contract/OrderCharges.h"
#include "rental/contract/ui/FreeCarTreePanel.h"
#include "rental/tariff/RentTypeByLength.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

using K = OrderKey;

bool keyPasses(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Escape: // the window's close
        return true;
    default: break;
    }
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) ||
        e->matches(QKeySequence::SelectAll) || e->matches(QKeySequence::Undo))
        return true;
    const QString t = e->text();
    if (t.isEmpty())
        return true; // modifiers alone
    for (QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'-' && c != u'.' && c != u'/')
            return false;
    }
    return true;
}

// Set while a left box is checked or a check sends the focus to a box: the period box that the
// focus leaves on the way is not left by the user.
bool periodChecking = false;

} // namespace

bool dlgUpdateOrderStep2::periodKey(OrderKey key, QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        switch (key) {
        case K::startDate: focusField(K::startHour, true); break;
        case K::startHour: focusField(K::startMin, true); break;
        case K::startMin: focusField(K::endDate, true); break;
        case K::endDate: focusField(K::endHour, true); break;
        case K::endHour: focusField(K::endMin, true); break;
        default: focusField(K::discountRate, false); break;
        }
        return true;
    }
    return !keyPasses(e); // true: the key is discarded
}

void dlgUpdateOrderStep2::focusAsked(OrderKey key, bool selectAll) {
    QScopedValueRollback<bool> checking(periodChecking, true);
    focusField(key, selectAll);
}

void dlgUpdateOrderStep2::PeriodLostFocus(std::optional<OrderKey> left) {
    if (gBusy || periodChecking)
        return;
    QScopedValueRollback<bool> checking(periodChecking, true);
    SetOrderPeriod();
    if (m_model->tag(K::model).trimmed().isEmpty())
        return;
    if (m_model->text(K::rentType) == QString::number(RentInsurance))
        return;
    recheckPeriodCar(left);
}

void dlgUpdateOrderStep2::recheckPeriodCar(std::optional<OrderKey> left) {
    if (!CheckPeriodInput(left))
        return;
    setCursor(Qt::WaitCursor);
    std::optional<CarHolder> holder;
    const CarFreeResult r = RecheckCarFree(*m_model, &holder);
    unsetCursor();
    // A failed read has shown its error: no double booking is claimed that was never checked.
    if (r != CarFreeResult::Busy)
        return;
    ShowCarBusy(holder);
    BtnOrderSelectCar_Click();
}

void dlgUpdateOrderStep2::TreeView_Click() {
    if (gBusy)
        return;
    QString agentCd;
    bool read = false;
    if (!m_carTree->pickInto(&agentCd, &read))
        return;
    if (read)
        selectPickedCarBranch(agentCd);
    focusField(K::rent, false);
    m_carTree->hide();
    // A contract without a rent yet is priced for the picked car; a rent given stays.
    if (m_model->text(K::rent).trimmed().isEmpty())
        recheckPeriodCar();
}
