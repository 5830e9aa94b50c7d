// The contract window's changes of car and model: the free cars of the model in a floating tree
// (FreeCarTreePanel),
// the wizard or the car picker for a new period and car, the tariff picker for another model's
// price, the damaged and the claimed car of an insurance replacement, and the pricing they end in.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "core/text/CodeText.h"
#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "rental/contract/CarRecheck.h"
#include "rental/contract/ui/FreeCarTreePanel.h"
#include "rental/contract/OrderCharges.h"
#include "rental/contract/PeriodInputCheck.h"
#include "rental/contract/RentReprice.h"
#include "rental/tariff/RentTypeByLength.h"
#include "rental/contract/WizardReopen.h"
#include "rental/contract/FleetOpeners.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

using K = OrderKey;

} // namespace

// The buttons are looked up by object name among the window's children, so the layout has to be
// built first; a name that finds nothing simply stays unconnected. The calendar, partner and
// picker wiring is started from here too.
void dlgUpdateOrderStep2::buildCarChange() {
    m_carTree = new FreeCarTreePanel(m_model, this);
    connect(m_carTree, &FreeCarTreePanel::picked, this, [this] { TreeView_Click(); });

    auto clicked = [this](const char* name, auto slot) {
        if (auto* b = findChild<QPushButton*>(QLatin1String(name)))
            connect(b, &QPushButton::clicked, this, slot);
    };
    clicked("BtmChangeRentAmt", [this] { BtmChangeRentAmt_Click(); });
    clicked("BtnChangeRentCar", [this] { BtnChangeRentCar_Click(); });
    clicked("BtnOrderSelectCar", [this] { BtnOrderSelectCar_Click(); });
    buildMonthView();
    connectPartnerButtons();
    connectPickerButtons();
    clicked("BtnCarApply_0", [this] { BtnCarApply_Click(0); });
    clicked("BtnCarApply_1", [this] { BtnCarApply_Click(1); });
    for (int i = 0; i < 2; ++i) {
        // The Latin-1 temporary lives until the end of the full statement, and clicked() reads the
        // name only during the call, so the pointer stays valid long enough.
        clicked(QStringLiteral("BtnEtcSelect_%1").arg(i).toLatin1().constData(),
                [this, i] { BtnEtcSelect_Click(i); });
        clicked(QStringLiteral("BtnEtcCancel_%1").arg(i).toLatin1().constData(),
                [this, i] { BtnEtcCancel_Click(i); });
        // Enter in the damaged or claimed car's box opens its picker.
        setHandler(QStringLiteral("BtnEtcSelect_%1").arg(i),
                   [i](dlgUpdateOrderStep2* w) { w->BtnEtcSelect_Click(i); });
    }
}

// The leading :: is needed: inside the class the bare name finds this method and hides the free
// function that takes the model.
void dlgUpdateOrderStep2::SetRentAmtChange(int nCarID, const QString& nCarSub) {
    ::SetRentAmtChange(*m_model, nCarID, nCarSub);
}

qint64 dlgUpdateOrderStep2::GetPeriodRentAmt(int nCarID, const QString& nCarSub) {
    return ::GetPeriodRentAmt(*m_model, nCarID, nCarSub);
}

bool dlgUpdateOrderStep2::CheckPeriodInput(std::optional<OrderKey> left) {
    return ::CheckPeriodInput(*m_model, gInstall.anyMinutePeriod, OfficeToday(), left);
}

// False also comes back while the busy flag is set, when nothing was checked, so it does not by
// itself mean that the car is taken.
bool dlgUpdateOrderStep2::CheckCarFree() {
    if (gBusy)
        return false;
    setCursor(Qt::WaitCursor);
    const bool free = ::CheckCarFree(*m_model);
    unsetCursor();
    return free;
}

void dlgUpdateOrderStep2::FillFreeCarTree() {
    m_carTree->fill();
}

void dlgUpdateOrderStep2::BtmChangeRentAmt_Click() {
    if (gBusy)
        return;
    OpenTariffPicker(this, QString());
}

void dlgUpdateOrderStep2::BtnChangeRentCar_Click() {
    // The tag of the car number holds the car's model key (see setPickedCar); without one there is
    // no model to list free cars for.
    if (gBusy || m_model->tag(K::carNo).trimmed().isEmpty())
        return;
    // A second click closes the tree. This comes before the check of the return, so an open tree
    // can be closed even after a return box was emptied.
    if (m_carTree->isVisible()) {
        m_carTree->hide();
        return;
    }
    // The first empty box of the planned return stops the change with one message; the start is
    // not checked here.
    for (OrderKey k : {K::endDate, K::endHour, K::endMin}) {
        if (m_model->text(k).trimmed().isEmpty()) {
            MsgBox(
                QStringLiteral("반납예정일 : 반납 예정일이 없습니다.  반납일시를 기재 하신후 차량번호 변경을 "
                               "하시길 바랍니다."),
                MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("차량 변경"));
            return;
        }
    }
    m_carTree->toggleUnder(findChild<QPushButton*>(QStringLiteral("BtnChangeRentCar")));
}

void dlgUpdateOrderStep2::BtnOrderSelectCar_Click() {
    if (gBusy)
        return;
    const QString type = m_model->text(K::rentType);
    // Insurance and temporary rentals at step 2 pick a car directly; all others go back through
    // the wizard with the period.
    if (pStep == 2 && (type == QString::number(RentInsurance) || type == QString::number(RentTemporary))) {
        OpenCarPicker(this, QStringLiteral("Rent"), QString());
    } else {
        const bool adjust = pStep == 2;
        auto t = [this](OrderKey k) { return m_model->text(k); };
        // A fresh contract's minutes go to their ten-minute step; an empty return gets tomorrow 09:00.
        auto tenth = [](const QString& m) -> QString { return m.left(1) + QStringLiteral("0"); };
        // Each part of the return is defaulted on its own: a typed date without a time keeps that
        // date and gets 09:00, and minutes of 47 become 40. Outside step 2 the texts are passed on
        // as they stand. The adjusted values go only to the wizard, not into the model.
        const QString endHour =
            t(K::endHour).trimmed().isEmpty() && adjust ? QStringLiteral("09") : t(K::endHour);
        QString endMin = t(K::endMin);
        if (adjust)
            endMin = endMin.trimmed().isEmpty() ? QStringLiteral("00") : tenth(endMin);
        const QString endDate =
            t(K::endDate).trimmed().isEmpty() && adjust ? DateText(OfficeToday().addDays(1)) : t(K::endDate);
        ReopenWizard({t(K::startDate), t(K::startHour), adjust ? tenth(t(K::startMin)) : t(K::startMin), endDate,
                      endHour, endMin});
    }
    focusField(K::deliveryPlace, false);
}

void dlgUpdateOrderStep2::BtnEtcSelect_Click(int index) {
    if (gBusy)
        return;
    // Index 0 picks the damaged car and ends there; the other button picks the claimed model and
    // then compares its price with the rented car's.
    if (index == 0) {
        OpenCarPicker(this, QString(), QStringLiteral("SG"));
        focusField(K::victimCarNo, false);
        return;
    }
    OpenTariffPicker(this, QStringLiteral("SG1"));
    focusField(K::insurerStaffTel, false);
    const QString carId = m_model->tag(K::model).trimmed();
    const QString claimKey = m_model->tag(K::claimModel).trimmed();
    const QString claimModel = GetTag(control(QStringLiteral("LblOrder_19"))).trimmed();
    // The rented car is priced by its car id, the claimed one by its model key with a car id of 0.
    // A missing key counts as 0 without a pricing call.
    const qint64 rented = carId.isEmpty() ? 0 : GetPeriodRentAmt(carId.toInt(), QString());
    const qint64 claimed = claimKey.isEmpty() ? 0 : GetPeriodRentAmt(0, claimModel);
    // Asks only when the claimed price is lower: 300,000 rented against 250,000 claimed asks,
    // equal prices do not. A rented price of 0 gives nothing to compare.
    if (claimKey.isEmpty() || rented == 0 || rented <= claimed)
        return;
    const MsgAnswer a =
        MsgBox(QStringLiteral("청구차량 요금이 대여차량 요금보다 작습니다. 확인하여 주십시오.!!!\n\n"
                              "그래도 계속 진행 하시겠습니까?"),
               MsgIcon::Critical, MsgButtons::YesNo, QStringLiteral("청구차량 요금 확인요망!!!"));
    // The claimed car's field holds a model key: Yes prices by that model.
    if (a == MsgAnswer::Yes)
        SetRentAmtChange(0, claimKey);
}

void dlgUpdateOrderStep2::BtnEtcCancel_Click(int index) {
    if (gBusy)
        return;
    // Tag and text go together, since the pricing in BtnEtcSelect_Click reads the key from the tag
    // and would still use a model whose name was gone.
    const OrderKey k = index == 0 ? K::victimModel : K::claimModel;
    m_model->setTag(k, QString());
    m_model->setText(k, QString());
}

// The six texts are returned untrimmed and fill RentPeriodText by position, so their order must
// match its members: start date, hour, minute, then the same for the end.
RentPeriodText dlgUpdateOrderStep2::pickPeriod() const {
    auto t = [this](OrderKey k) { return m_model->text(k); };
    return {t(K::startDate), t(K::startHour), t(K::startMin), t(K::endDate), t(K::endHour), t(K::endMin)};
}

void dlgUpdateOrderStep2::setPickedCar(const PickedCarRow& car) {
    OrderModel& m = *m_model;
    m.setText(K::carClass, car.carTypeNm.trimmed());
    m.setText(K::carNo, car.carNo.trimmed());
    // The tags are crossed: the car number carries the model key, while the model field on the
    // next lines carries the car id. Code that prices by car reads K::model.
    m.setTag(K::carNo, car.carSubId.trimmed());
    m.setText(K::model, car.carSubNm.trimmed());
    // A car id of 0 is stored as an empty tag, which the pricing code takes as no car.
    m.setTag(K::model, car.carId ? QString::number(car.carId) : QString());
    m.setTag(K::branchPanel, car.agentCd.trimmed());
    // The text joins both parts, so "A" and "B" show as "A  /  B", and without a fuel no separator
    // is left behind. The tag keeps the fuel alone.
    const QString fuel = car.fuelTypeNm.trimmed();
    m.setText(K::fuelGear,
              car.changeTypeNm.trimmed() + (fuel.isEmpty() ? QString() : QStringLiteral("  /  ") + fuel));
    m.setTag(K::fuelGear, fuel);
    m.setText(K::specialTerms, car.inSuRemark.trimmed());
    m.setText(K::startMile, FormatChargeAmt(car.mile));
    // The claimed car keeps a model key: the picked car's model.
    m.setTag(K::claimModel, car.carSubId.trimmed());
    m.setText(K::claimModel, car.carSubNm.trimmed());
}

void dlgUpdateOrderStep2::selectPickedCarBranch(const QString& agentCd) {
    // A combo that is never shown, used only because FillAgentCombo fills a widget; its rows and
    // selection are then copied into the model, which holds the branch list.
    QComboBox branches;
    // A failed connection is tried once more before the list is read.
    if (!OpenDB())
        OpenDB();
    FillAgentCombo(&branches, agentCd, QStringLiteral("    --  영 업 소  --"), false);
    CloseDB();
    QList<ComboItem> items;
    for (int i = 0; i < branches.count(); ++i)
        items << ComboItem{branches.itemText(i), branches.itemData(i).toInt()};
    // List and selection are set in one call, so the chosen position belongs to the new rows and
    // not to the old list.
    m_model->setItems(K::branch, items, branches.currentIndex());
}

void dlgUpdateOrderStep2::setDamagedCarModel(const QString& modelName, const QString& carSubId) {
    m_model->setTag(K::victimModel, carSubId.trimmed());
    m_model->setText(K::victimModel, modelName.trimmed());
}

// The model key is kept twice: in the field's tag, which tells whether a model is claimed, and in
// the tag of LblOrder_19, from which BtnEtcSelect_Click prices it. Both have to change together.
void dlgUpdateOrderStep2::setClaimedCar(const QString& modelName, const QString& carSubId) {
    m_model->setTag(K::claimModel, carSubId);
    m_model->setText(K::claimModel, modelName);
    SetTag(control(QStringLiteral("LblOrder_19")), carSubId);
}
