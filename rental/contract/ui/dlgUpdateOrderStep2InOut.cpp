// The contract window's dispatch and return: the wiring of the time panel (OrderMomentPanel), and the
// return with its status, staff and money (the overtime charge, the refund, or the insurance
// replacement priced to its return).
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "core/text/CodeText.h"
#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/inputs/InputMask.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "rental/tariff/GetRentAmt.h"
#include "rental/contract/InOutRules.h"
#include "rental/contract/OrderChargeRules.h"
#include "rental/contract/OrderCharges.h"
#include "rental/contract/ui/OrderMomentPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using K = OrderKey;

const QString kBlue = QStringLiteral("color: rgb(0,0,255)");
const QString kRed = QStringLiteral("color: rgb(255,0,0)");

} // namespace

void dlgUpdateOrderStep2::buildInOutPanel() {
    m_moments = new OrderMomentPanel(m_model, this);
    connect(m_moments, &OrderMomentPanel::dispatchApplied, this, [this] {
        if (m_model->tag(K::dispatchMark).trimmed() == u"1")
            BtnFunc_Click(0); // the dispatch command saves at once
    });
    connect(m_moments, &OrderMomentPanel::returnApplied, this, [this](const QString& moment) { applyReturn(moment); });
    connect(m_moments, &OrderMomentPanel::momentRemoved, this, [this](bool dispatch) { removeMoment(dispatch); });
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnContinue")))
        connect(b, &QPushButton::clicked, this, [this] { BtnContinue_Click(); });
}

void dlgUpdateOrderStep2::openInOutPanel(int index) {
    if (index < 0 || index > 1)
        return;
    m_moments->openFor(index, control(index == 0 ? QStringLiteral("PlOrder_9") : QStringLiteral("PlOrder_11")));
}

void dlgUpdateOrderStep2::closeInOutPanel(bool applied) {
    m_moments->closePanel(applied);
}

void dlgUpdateOrderStep2::BtnUpdateFunc_Click(int index) {
    m_moments->click(index);
}

void dlgUpdateOrderStep2::removeMoment(bool dispatch) {
    OrderModel& m = *m_model;
    if (dispatch) {
        m.setText(K::dispatchTime, QString());
    } else {
        m.setText(K::returnTime, QString());
        m.setTag(K::returnerFrame, QString());
    }
    m.setText(K::overTime, QString());
    m.setText(K::overtimeCharge, QString());
    m.setTag(K::overtimeCharge, QString());
    // The total follows with every extra charge, the emptied slot 7 included, then the payments side.
    SetOrderTotal();
    const QString key = m.tag(K::orderKey).trimmed();
    if (!key.isEmpty())
        Sp_GetOrderPayment(key.toInt());
}

void dlgUpdateOrderStep2::applyReturn(const QString& moment) {
    OrderModel& m = *m_model;
    // A rental out on the road becomes returned; any other status list stays as it is.
    const QList<ComboItem>& status = m.items(K::status);
    if (status.size() > 1 && status.first().data == 2)
        m.choose(K::status, 1);
    m.setText(K::returnTime, moment);
    // The returning staff member is the user, whose code is kept even when no staff row has it.
    m.setTag(K::returnerFrame, QString::number(gAdminCd));
    auto* returner = qobject_cast<QComboBox*>(m_controls.value(int(K::returner)));
    if (!OpenDB())
        OpenDB();
    // The refill is no choice of the user's: the model takes the new list as a whole afterwards.
    m_typing.insert(int(K::returner));
    FillAdminCombo(returner, m.tag(K::returnerFrame).trimmed(), QStringLiteral(" -- 담당자 --"));
    m_typing.remove(int(K::returner));
    CloseDB();
    adoptCombo(K::returner, returner);
    returnMoney(moment.left(10), moment.right(5));
}

void dlgUpdateOrderStep2::returnMoney(const QString& date, const QString& time) {
    OrderModel& m = *m_model;
    const bool insurance = m.text(K::rentType) == u"1";
    const QString carId = m.tag(K::model).trimmed();
    auto pricer = [&m, insurance, carId](int minutes) {
        const QString price = GetRentAmt(insurance ? QStringLiteral("1") : QStringLiteral("0"), minutes, carId.toInt(),
                                         QString(), QString(), m.tag(K::insurer), m.text(K::startDate).trimmed());
        return PricedPeriod{price, gRentAmt};
    };

    if (insurance && !m.text(K::startDate).trimmed().isEmpty()) {
        // The planned end moves to the return, as if typed.
        m.setText(K::endDate, date);
        m.setText(K::endHour, time.left(2).rightJustified(2, u'0'));
        m.setText(K::endMin, time.right(2).rightJustified(2, u'0'));
        if (!carId.isEmpty()) {
            const auto s = MomentOf(m.text(K::startDate), m.text(K::startHour), m.text(K::startMin));
            const auto e = MomentOf(m.text(K::endDate), m.text(K::endHour), m.text(K::endMin));
            if (s && e && *s <= *e) {
                const qint64 minutes = MinutesBetween(*s, *e);
                m.setText(K::period, GetTimeTextSec(minutes * 60));
                const PricedPeriod p = pricer(int(qMin<qint64>(minutes, std::numeric_limits<int>::max())));
                const QString shown = FormatAmtText(p.price.trimmed());
                QString plain = p.price.trimmed();
                plain.remove(u',');
                m.setTag(K::standardRent, plain);
                m.setText(K::standardRent, shown == u"0" ? QString() : shown);
                m.setText(K::rent, m.text(K::standardRent));
                BtnAmtRate_Click();
                const QString key = m.tag(K::orderKey).trimmed();
                if (!key.isEmpty())
                    Sp_GetOrderPayment(key.toInt());
            }
            closeInOutPanel(true);
            return;
        }
    }

    ReturnMoneyInput in;
    in.startDate = m.text(K::startDate);
    in.startHour = m.text(K::startHour);
    in.startMin = m.text(K::startMin);
    in.endDate = m.text(K::endDate);
    in.endHour = m.text(K::endHour);
    in.endMin = m.text(K::endMin);
    in.returnDate = date;
    in.returnTime = time;
    in.dispatchTime = m.text(K::dispatchTime);
    in.hasCar = !carId.isEmpty();
    in.rent = m.text(K::rent);
    in.rate = m.text(K::discountRate);
    for (int i = 0; i < 7; ++i) {
        in.slotItem[size_t(i)] = qMax(0, m.position(ExtraKindKey(i)));
        in.slotAmt[size_t(i)] = m.text(ExtraAmountKey(i));
    }
    const ReturnMoney out = ComputeReturnMoney(in, pricer);
    switch (out.path) {
    case ReturnPath::NoPeriod:
        m.setText(K::overTime, QString());
        m.setText(K::overtimeCharge, QString());
        closeInOutPanel(true);
        return;
    case ReturnPath::Unusable:
        closeInOutPanel(true);
        return;
    case ReturnPath::Overtime:
    case ReturnPath::Refund: break;
    }
    const QString colour = out.path == ReturnPath::Overtime ? kBlue : kRed;
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblTitle_18"))) {
        l->setText(out.timeCaption);
        l->setStyleSheet(colour);
    }
    m.setText(K::overtimeKind, out.moneyCaption);
    m.setTag(K::overtimeKind, out.kind);
    control(QStringLiteral("LblOrder_8"))->setStyleSheet(colour);
    if (!out.priced) {
        closeInOutPanel(true);
        return;
    }
    m.setText(K::overTime, out.overTime);
    if (out.rent)
        m.setText(K::rent, *out.rent);
    const QString amount = gInstall.manualOverMoney ? QString() : out.amount;
    m.setText(K::overtimeCharge, amount);
    // Slot 7 carries the amount of the kind the label says, also when the field was empty before.
    m.choose(K::extraKind7, out.kind.toInt());
    m.setEnabled(ExtraAmountKey(7), true);
    m.setText(K::extraAmount7, amount);
    SetOrderTotal();
    closeInOutPanel(true);
}
