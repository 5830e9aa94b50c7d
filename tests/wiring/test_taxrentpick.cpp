// The tax-invoice editor's line pick reaches the rental picker as the screens are registered: a
// customer's rental picked there fills the invoice's line.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/settings/OfficeClock.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "money/tax/ui/dlgUpdateTax.h"
#include "rental/picker/ui/dlgSerchRentList.h"
#include "wiring/FeatureScreens.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Adds message capture to the database fixture, so a message raised on the way to the filled line
// goes to msgs.
class TaxRentPickTest : public DbTest {
protected:
    MessageCapture msgs;
};

TEST_F(TaxRentPickTest, ALinePickOpensTheRentalPickerAndFillsTheLine) {
    // Comes before the editor is used, because the click at the end depends on the screens
    // registered here.
    RegisterFeatureScreens();
    const QDate today = OfficeToday();
    const int cust = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, RegDt) VALUES ('한빛물류', now()) "
                                               "RETURNING CustCd"))
                         .toInt();
    // The ids come back through RETURNING because each row needs the one before it: the car takes
    // this model's id, and the rental takes the car's and the customer's.
    const int model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, KorType, CarAmtType, RegDt) "
                                                "VALUES ('스타리아', '0', '0', now()) RETURNING CarSubID"))
                          .toInt();
    const int car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, RegDt) "
                                              "VALUES ('70허8800', ?, '1', now()) RETURNING CarID"),
                               {model})
                        .toInt();
    const QString day = today.toString(Qt::ISODate);
    // The six placeholders take the car, the customer and the same day four times. The rental thus
    // starts and ends today, with InDt and OutDt built as that day plus 09:00 and 18:00.
    shopSql(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, SgCheck, CustCd, OrderNm, S_Dt, S_Time, "
                           "S_Min, E_Dt, E_Time, E_Min, InDt, OutDt, OrderToTalAmt, OrderMoney, RegDt) VALUES "
                           "('S1', '4', ?, '0', ?, '한빛물류', ?, '09', '00', ?, '18', '00', ? || ' 09:00', ? || ' 18:00', "
                           "110000, 110000, now())"),
            {car, cust, day, day, day, day});
    // SELECT looks the rental up by its OrderNo, so the payment gets the generated OrderID. It
    // pays 110,000, the rental's full amount.
    shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidAmt) "
                           "SELECT OrderID, ?, '1', 110000 FROM RentOrder WHERE OrderNo = 'S1'"),
            {day});

    dlgUpdateTax d(true);
    d.SetShowTaxType(QStringLiteral("OUT"));
    // The two tags stand for a customer already chosen: the button holds the number, and the label
    // says which kind of party it is, CUST here.
    SetTag(d.findChild<QPushButton*>(QStringLiteral("BtnItemSelect_1")), QString::number(cust));
    SetTag(d.findChild<QLabel*>(QStringLiteral("lblCustCorp")), QStringLiteral("CUST"));
    d.show();
    // Set up before the click, since the picker opens and is answered while the click is being
    // handled.
    DialogScript script([](QDialog& dlg) {
        auto* picker = qobject_cast<dlgSerchRentList*>(&dlg);
        if (!picker)
            return int(QDialog::Rejected);
        QCoreApplication::processEvents();
        // An empty grid ends in a rejection, so the test fails at the checks below instead of
        // picking a row that does not exist.
        if (picker->grid()->sheet()->maxRows() < 1)
            return int(QDialog::Rejected);
        picker->grid()->setActiveCell(2, 1);
        picker->BtnFunc_Click(0);
        return dlg.result();
    });
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BtnItemSelect_2")), Qt::LeftButton);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgSerchRentList")});
    // The first line now names the rental, and the editor's rules price it: the 110,000 received
    // holds its VAT, so the line splits it into 100,000 of supply and 10,000 of VAT.
    EXPECT_FALSE(d.findChild<QLineEdit*>(QStringLiteral("TxtTax1_1"))->text().isEmpty());
    EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("Option2_0"))->isChecked());
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("TxtTax1_5"))->text(), QStringLiteral("100,000"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("TxtTax1_6"))->text(), QStringLiteral("10,000"));
}

} // namespace
