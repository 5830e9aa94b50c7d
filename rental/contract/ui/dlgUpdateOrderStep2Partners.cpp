// Beside the parties and the partners of the contract window: the check of a registration number
// against the shared bad-customer list, and the buttons that drop a picked partner.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "rental/contract/BlacklistCheck.h"

#include <QPushButton>

namespace {

using K = OrderKey;

const OrderKey kRegNo[3] = {K::renterRegNo, K::driverRegNo, K::secondRegNo};

} // namespace

void dlgUpdateOrderStep2::BtnBlacklist_Click(int index) {
    if (gBusy || index < 0 || index > 2)
        return;
    const QString regNo = m_model->text(kRegNo[index]).trimmed();
    if (regNo.isEmpty())
        return;
    setCursor(Qt::WaitCursor);
    const std::optional<QList<BlacklistListing>> listings = ReadBlacklist(regNo);
    unsetCursor();
    // A list that could not be asked has shown its error: it is not reported as checked.
    if (!listings)
        return;
    const QString text = BlacklistMessage(*listings);
    if (!text.trimmed().isEmpty())
        MsgBox(text, MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("불량고객"));
    else
        MsgBox(QStringLiteral("정상인증 : 불량고객 명단에 해당 고객이 없습니다."), MsgIcon::Information, MsgButtons::Ok,
               QStringLiteral("불량고객"));
}

void dlgUpdateOrderStep2::BtnCancel_Click(int index) {
    if (gBusy)
        return;
    OrderModel& m = *m_model;
    switch (index) {
    case 0:
        m.setText(K::insurer, QString());
        m.setTag(K::insurer, QString());
        m.setText(K::insurerStaff, QString());
        m.setText(K::insurerStaffTel, QString());
        m.setText(K::insurerStaffFax, QString());
        break;
    case 1: m.setText(K::repairShop, QString()); break; // the save drops the code of a blank name
    case 2: m.setText(K::helper, QString()); break;
    case 3: m.setText(K::insurerStaff, QString()); break;
    default: break;
    }
}

void dlgUpdateOrderStep2::connectPartnerButtons() {
    for (int i = 0; i < 3; ++i) {
        if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnBlacklist_%1").arg(i))) {
            connect(b, &QPushButton::clicked, this, [this, i] { BtnBlacklist_Click(i); });
            if (i < 2)
                b->setToolTip(QStringLiteral("불량고객에 대한 검증 과정을 수행 합니다."));
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnCancel_%1").arg(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { BtnCancel_Click(i); });
    }
}
