// The contract window's commands around the period and the dispatch: the one-month extension and
// the two dispatch commands of the button row, whose marks the save reads.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "rental/contract/InOutRules.h"
#include "rental/contract/ui/OrderMomentPanel.h"
#include "rental/contract/PeriodInputCheck.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

using K = OrderKey;

// A dispatch stores the contract as out: a period the save would refuse is refused here already.
bool dispatchablePeriod(OrderModel& m) {
    const auto fault = StoredPeriodFault(ContractPeriod(m), QStringLiteral("2"), m.text(K::rentType));
    if (!fault)
        return true;
    MsgBox(fault->message, MsgIcon::Critical, MsgButtons::Ok, fault->title);
    Q_EMIT m.focusWanted(fault->key, false);
    return false;
}

} // namespace

void dlgUpdateOrderStep2::BtnContinue_Click() {
    if (gBusy)
        return;
    OrderModel& m = *m_model;
    const PeriodTexts now{m.text(K::startDate), m.text(K::startHour), m.text(K::startMin),
                          m.text(K::endDate),   m.text(K::endHour),   m.text(K::endMin)};
    const ExtendResult r = ExtendOneMonth(now, gInstall.extendKeepStart);
    if (!r.ok) {
        MsgBox(r.message, MsgIcon::Critical, MsgButtons::Ok, r.title);
        if (r.clear) {
            QScopedValueRollback<bool> busy(gBusy, true);
            m.setText(r.focus, QString());
        }
        focusField(r.focus, false);
        return;
    }
    // Only the six fields change: the period caption, the rent and the total wait for the user.
    QScopedValueRollback<bool> busy(gBusy, true);
    m.setText(K::startDate, r.period.startDate);
    m.setText(K::startHour, r.period.startHour);
    m.setText(K::startMin, r.period.startMin);
    m.setText(K::endDate, r.period.endDate);
    m.setText(K::endHour, r.period.endHour);
    m.setText(K::endMin, r.period.endMin);
}

bool dlgUpdateOrderStep2::carAssigned() {
    if (!m_model->text(K::carNo).trimmed().isEmpty())
        return true;
    MsgBox(QStringLiteral("차량미지정 : 차량이 지정되지 않은 예약건입니다.!!! 차량을 선택하여 주십시오."), MsgIcon::Critical,
           MsgButtons::Ok, QStringLiteral("차량 배차처리"));
    if (m_model->text(K::model).trimmed().isEmpty())
        BtnOrderSelectCar_Click();
    else
        BtnChangeRentCar_Click();
    return false;
}

void dlgUpdateOrderStep2::instantDispatch() {
    if (!carAssigned())
        return;
    // A recorded dispatch moment becomes the rental's start.
    const QString shown = m_model->text(K::dispatchTime).trimmed();
    if (!shown.isEmpty()) {
        const QString time = MomentTimeText(shown.right(5));
        {
            QScopedValueRollback<bool> busy(gBusy, true);
            m_model->setText(K::startDate, shown.left(10));
            m_model->setText(K::startHour, QString(QStringLiteral("00") + time.left(2)).right(2));
            m_model->setText(K::startMin, QString(QStringLiteral("00") + time.right(2)).right(2));
        }
        SetOrderPeriod();
    }
    m_model->setTag(K::instantDispatchMark, QStringLiteral("1"));
    BtnFunc_Click(0);
}

void dlgUpdateOrderStep2::dispatchCommand() {
    if (!carAssigned() || !dispatchablePeriod(*m_model))
        return;
    m_model->setTag(K::dispatchMark, QStringLiteral("1"));
    control(QStringLiteral("BtnSelect_0"))->setEnabled(true);
    BtnSelect_Click(0);
    m_moments->focusDate();
}
