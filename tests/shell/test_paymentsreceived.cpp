// 입금내역 from the ribbon: the list opens on its command, a payment of an insurance replacement is
// corrected in the payment dialog (its rent kind handed over, its cash-book line moved under the
// replacement's rent item), and the list comes back with the corrected amount.
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "TestDatabase.h"
#include "tests/shell/ShellTestHelpers.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "money/received/ui/frmRenterPayment.h"
#include "rental/payments/ui/dlgUpdatePayment.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class PaymentsReceivedCommandTest : public DbTest {
protected:
    // Built with the fixture, before SetUp runs, so the single message expected at the end also
    // shows that the login and the opening of the list raised none.
    MessageCapture msgs;
};

TEST_F(PaymentsReceivedCommandTest, ACorrectionOfAReplacementsRentPostsUnderItsItem) {
    // The SgCheck value '1' stored here is what the payment dialog has to show in lblSG.
    const int order = shopScalar(QStringLiteral(
                                     "INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, OrderNm, S_Dt, E_Dt, RegDt) "
                                     "VALUES ('B2024030100001', '4', '1', '홍길동', '2024-03-01', '2024-03-05', now()) "
                                     "RETURNING OrderID"))
                          .toInt();
    // The cash line starts under item 201 with 100000. The correction has to change this same row,
    // found again by its CashCd, to item 217 and 90000.
    const int cash = shopScalar(QStringLiteral("INSERT INTO CashPayment (CashDt, CashType, CashTypeCd, CashIAmt, OrderID) "
                                               "VALUES (getdate()::date, '0', 201, 100000, ?) RETURNING CashCd"),
                                {order})
                         .toInt();
    const int card = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('03', '신용카드') "
                                               "RETURNING BasicCd"))
                         .toInt();
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, CashCd, PaidDt, PayType, PaidType, PaidAmt, RegDt) "
                           "VALUES (?, ?, to_char(getdate(), 'YYYY-MM-DD'), '1', ?, 100000, now())"),
            {order, cash, card});
    gAgentCd = 0;
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    // Command 0 closes what the login left open, so the active window after 2014 is the list.
    w.CommandBars_Execute(0);
    w.CommandBars_Execute(2014);
    auto* list = qobject_cast<frmRenterPayment*>(w.ActiveForm());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Activated(*list));
    list->countRows();
    ASSERT_EQ(list->grid()->sheet()->maxRows(), 1); // today's payments

    QString sg;
    // The script has to exist before BtnFunc_Click(1) opens the dialog, since it fills the dialog
    // in and supplies its result. A dialog of another kind is rejected, and its name in opened()
    // then fails the exact comparison below.
    DialogScript script([&](QDialog& d) {
        auto* dlg = qobject_cast<dlgUpdatePayment*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        // Copied out while the dialog exists; the comparison comes after the click has returned.
        sg = dlg->findChild<QLabel*>(QStringLiteral("lblSG"))->text();
        dlg->show();
        dlg->findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("90,000"));
        dlg->BtnFunc_Click(0);
        return int(QDialog::Accepted);
    });
    list->BtnFunc_Click(1);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdatePayment")});
    EXPECT_EQ(sg, QStringLiteral("1"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("입금내역 수정완료"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CashTypeCd FROM CashPayment WHERE CashCd = ?"), {cash}).toInt(), 217);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CashIAmt FROM CashPayment WHERE CashCd = ?"), {cash}).toLongLong(), 90000);
    // No command is given between the click and this read, so the new amount has to come from the
    // list's own refresh after the dialog.
    EXPECT_EQ(GetCellText(list->grid(), 12, 1), QStringLiteral("90,000"));
}

} // namespace
