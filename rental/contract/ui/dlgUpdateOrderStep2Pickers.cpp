// The contract window's customer and partner lookups: the picker opens through the program's opener
// (it lives in another folder) and writes the boxes and their codes; the window then moves the focus
// on and, for an insurer, prices the rent again.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/SmsHandOff.h"
#include "rental/contract/OrderPartyRows.h"
#include "widgets/dialogs/dlgAddressSerch.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using K = OrderKey;

dlgUpdateOrderStep2::PickerOpener& pickerOpener() {
    static dlgUpdateOrderStep2::PickerOpener opener;
    return opener;
}

const OrderKey kPartyName[3] = {K::renterName, K::driverName, K::secondName};
const OrderKey kPartyRegNo[3] = {K::renterRegNo, K::driverRegNo, K::secondRegNo};
const OrderParty kParties[3] = {OrderParty::Renter, OrderParty::Driver, OrderParty::SecondDriver};

} // namespace

void dlgUpdateOrderStep2::setPickerOpener(PickerOpener opener) {
    pickerOpener() = std::move(opener);
}

void dlgUpdateOrderStep2::BtnCarSelect_Click(int index) {
    if (gBusy || index < 0 || index > 2)
        return;
    if (pickerOpener()) {
        QString before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = m_model->tag(kPartyName[i]);
        pickerOpener()(this, QString(), m_model->text(kPartyName[index]).trimmed());
        // A picked customer's row is taken up as its panel now shows it (a renter's pick may fill the
        // driver too), so that the save writes only what the clerk changes afterwards.
        bool opened = false;
        for (int i = 0; i < 3; ++i) {
            if (m_model->tag(kPartyName[i]) == before[i] || m_model->tag(kPartyName[i]).trimmed().isEmpty())
                continue;
            if (!opened && !OpenDB() && !OpenDB())
                break;
            opened = true;
            if (!TakeUpParty(*m_model, kParties[i], saveGuard.parties))
                break; // reported
        }
        if (opened)
            CloseDB();
    }
    focusField(kPartyRegNo[index], false);
}

void dlgUpdateOrderStep2::BtnSelect_Click(int index) {
    if (gBusy || index < 0 || index > 5)
        return;
    if (index < 2) {
        openInOutPanel(index); // the dispatch (0) or return (1) time
        return;
    }
    static const char* const modes[4] = {"ORDER_Insu", "ORDER_Fac", "ORDER_JO", "ORDER_InsuMan"};
    if (pickerOpener()) {
        pickerOpener()(this, QLatin1String(modes[index - 2]), QString());
    }
    switch (index) {
    case 2: {
        focusField(K::claimNo, false);
        const QString carId = m_model->tag(K::model).trimmed();
        if (!carId.isEmpty())
            SetRentAmtChange(carId.toInt(), QString());
        break;
    }
    case 3: focusField(K::repairShopTel, false); break;
    case 4: focusField(K::helperTel, false); break;
    default: focusField(K::repairShop, false); break;
    }
}

void dlgUpdateOrderStep2::connectPickerButtons() {
    // A row of buttons Name_0 .. Name_<count - 1>, each clicking `click` with its index.
    const auto connectRow = [this](const QString& name, int count, void (dlgUpdateOrderStep2::*click)(int)) {
        for (int i = 0; i < count; ++i) {
            if (auto* b = findChild<QPushButton*>(name + QString::number(i)))
                connect(b, &QPushButton::clicked, this, [this, click, i] { (this->*click)(i); });
        }
    };
    connectRow(QStringLiteral("BtnCarSelect_"), 3, &dlgUpdateOrderStep2::BtnCarSelect_Click);
    connectRow(QStringLiteral("BtnSelect_"), 6, &dlgUpdateOrderStep2::BtnSelect_Click);
    connectRow(QStringLiteral("BtnSMS_"), 6, &dlgUpdateOrderStep2::BtnSMS_Click);
    for (int i = 0; i < 3; ++i) {
        if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnSerchJuSo_%1").arg(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { BtnSerchJuSo_Click(i); });
        setHandler(QStringLiteral("BtnSerchJuSo_%1").arg(i), [i](dlgUpdateOrderStep2* w) { w->BtnSerchJuSo_Click(i); });
    }
}

void dlgUpdateOrderStep2::BtnSMS_Click(int index) {
    if (gBusy || index < 0 || index > 5)
        return;
    if (!CanEtcService(QStringLiteral("A0001")))
        return;
    // Code (a box's tag), name and number of each recipient; the insurer's staff has no code.
    static const OrderKey who[6][3] = {{K::renterName, K::renterName, K::renterMobile},
                                       {K::driverName, K::driverName, K::driverMobile},
                                       {K::secondName, K::secondName, K::secondMobile},
                                       {K::helper, K::helper, K::helperTel},
                                       {K::insurerStaffTel, K::insurerStaff, K::insurerStaffTel},
                                       {K::repairShop, K::repairShop, K::repairShopTel}};
    const OrderKey* r = who[index];
    MakeSMSFileOne(m_model->tag(r[0]), m_model->text(r[1]), m_model->text(r[2]));
}

void dlgUpdateOrderStep2::BtnSerchJuSo_Click(int index) {
    if (gBusy || index < 0 || index > 2)
        return;
    ShowAddressSearch(this, QStringLiteral("dlgUpdateOrderStep2"));
    static const OrderKey detail[3] = {K::renterAddress2, K::driverAddress2, K::secondAddress2};
    focusField(detail[index], false);
    if (auto* b = qobject_cast<QLineEdit*>(m_controls.value(int(detail[index]))))
        b->end(false);
}
