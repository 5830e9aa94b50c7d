// The contract window's payments tab: "등록" opens the payment dialog (storing a new contract
// first), "삭제" deletes a payment with its cash-book line, "수납,청구" opens the payments view.
#include "rental/dlgUpdateOrderStep2.h"

#include "core/DBConnect.h"
#include "core/DialogRunner.h"
#include "widgets/GridHelpers.h"
#include "core/MsgBox.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "widgets/SpreadGrid.h"
#include "core/SpreadModel.h"
#include "widgets/StatusLine.h"
#include "rental/PaymentStore.h"
#include "rental/dlgRentPaymentView.h"
#include "rental/dlgUpdatePayment.h"

#include <QWidget>

namespace {

using K = OrderKey;

// Adding and deleting payments are checked against this module; opening the payments view is
// checked against "A0001" instead.
const QString kPayModule = QStringLiteral("A0002");

} // namespace

// Index 0 adds a payment, 1 deletes the grid's active one, 2 shows them; another index does
// nothing. The model keeps the contract's key in the tag of orderKey and the customer's code in
// the tag of renterName, beside the displayed text.
void dlgUpdateOrderStep2::BtnPayFunc_Click(int index) {
    if (gBusy)
        return;
    OrderModel& m = *m_model;
    if (index == 0) {
        if (m.text(K::renterName).trimmed().isEmpty()) {
            MsgBox(QStringLiteral("고객선택 : 고객을 먼저 등록하신후 수금처리를 하시길 바랍니다."),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("고객선택"));
            if (QWidget* box = control(QStringLiteral("txtUpdate_4")))
                box->setFocus();
            return;
        }
        if (m.tag(K::orderKey).trimmed().isEmpty()) {
            if (MsgBox(
                    QStringLiteral("대여저장 : 입력하신 내용을 저장하신후 수금처리를 하실수가 있습니다. 계속 "
                                   "진행 하시겠습니까?"),
                    MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("수금처리")) != MsgAnswer::Yes)
                return;
            // Raised for this one save only, and lowered before the return below can leave the
            // method.
            boolPaySave = true;
            BtnFunc_Click(0);
            boolPaySave = false;
            // The save's outcome is read from the key: if it is still blank, there is no contract
            // a payment could belong to.
            if (m.tag(K::orderKey).trimmed().isEmpty())
                return;
        }
        if (!CanInsert(kPayModule))
            return;
        NewPaymentPreset p;
        p.orderId = m.tag(K::orderKey).trimmed();
        p.custCd = m.tag(K::renterName);
        p.renterName = m.text(K::renterName);
        const QString rentType = m.text(K::rentType).trimmed();
        // These two types show the whole total as owed but propose only the rent: a total of
        // 1,200,000 with a rent of 100,000 presets 100,000 to pay.
        if (rentType == QLatin1String("2") || rentType == QLatin1String("3")) {
            p.outstanding = m.text(K::total);
            p.amount = m.text(K::rent);
        } else if (!m.text(K::outstanding).trimmed().isEmpty()) {
            p.outstanding = p.amount = m.text(K::outstanding);
        } else if (m.text(K::totalPanel).trimmed().isEmpty()) {
            // The total stands in only when outstanding and totalPanel are both blank; if just
            // totalPanel is filled, both presets keep their defaults.
            p.outstanding = p.amount = m.text(K::total);
        }
        p.sgFlag = rentType == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        dlgUpdatePayment dlg(true, this);
        dlg.presetNew(p);
        RunDialog(dlg);
        return;
    }
    if (index == 1) {
        if (!CanDelete(kPayModule))
            return;
        const int row = m_grid->activeRow();
        // Grid rows count from 1 here, so a smaller number means no payment is active.
        if (m_grid->sheet()->maxRows() == 0 || row < 1)
            return;
        const QString payId = GetCellText(m_grid, 1, row).trimmed();
        if (payId.isEmpty()) {
            MsgBox(QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("입금내역 삭제"));
            return;
        }
        if (MsgBox(QStringLiteral("삭제확인 : ") + GetCellText(m_grid, 2, row).trimmed() +
                       QStringLiteral("에 입금된 내역을 삭제하시겠습니까.?\r\n\r\n"
                                      "※삭제시 현금출납장에 등록된 내역까지 동시 삭제처리가 됩니다.!!!"),
                   MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("입금내역 삭제")) != MsgAnswer::Yes)
            return;
        // The second call runs only if the first fails; after two failures the method leaves with
        // nothing deleted.
        if (!OpenDB() && !OpenDB())
            return;
        WriteResult result;
        {
            // The inner block ends the guard before a message box waits for the user.
            BusyGuard busy(this);
            // A blank or non-numeric column 10 is passed as 0.
            result = DeletePayment(payId.toInt(), GetCellText(m_grid, 10, row).trimmed().toInt());
        }
        if (result == WriteResult::Done)
            MsgBox(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), MsgIcon::Information,
                   MsgButtons::Ok, QStringLiteral("삭제완료"));
        else if (result == WriteResult::Gone)
            ShowRecordGone(QStringLiteral("입금내역 삭제"));
        CloseDB();
        // Runs after every result, so a payment that was already gone also leads to a fresh read.
        Sp_GetOrderPayment(m.tag(K::orderKey).trimmed().toInt());
        return;
    }
    if (index == 2) {
        if (!CanRead(QStringLiteral("A0001")))
            return;
        const QString orderNo = m.text(K::orderNo).trimmed();
        const QString key = m.tag(K::orderKey).trimmed();
        if (orderNo.isEmpty() || key.isEmpty())
            return;
        dlgRentPaymentView view(this);
        view.setSummary({orderNo, m.text(K::renterName),
                         m.text(K::startDate) + QStringLiteral(" ~ ") + m.text(K::endDate), m.text(K::total),
                         m.text(K::paid), m.text(K::outstanding)});
        view.Sp_GetPaymentView(key.toInt());
        RunDialog(view);
    }
}
