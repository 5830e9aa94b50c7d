// The contract window's customer and partner lookups through the real picker: the search text,
// the boxes and codes written into the contract, the focus, and the insurer's repricing.
#include "tests/customers/CustomerTestHelpers.h"
#include "DialogScript.h"

#include "core/Session.h"
#include "core/SpreadGrid.h"
#include "customers/dlgSerchCustom.h"
#include "rental/dlgUpdateOrderStep2.h"
#include "shell/ContractPickers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

using K = OrderKey;

// Each test gets an empty Company table, newly made partner type codes and a contract window in
// adding mode, so the partner rows a lookup can find are those the test itself inserts.
class ContractPickersTest : public CustomerTest {
protected:
    // Set by SetUp from code(). A test stores one of them as CorpType, which ties the partner row
    // to the type that the setup names as BasicCd0 or BasicCd1.
    int insurers = 0, garages = 0;
    // A QPointer turns null when the window is destroyed elsewhere, so TearDown cannot delete it
    // twice.
    QPointer<dlgUpdateOrderStep2> w;

    void SetUp() override {
        CustomerTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Company"));
        insurers = code("01", QStringLiteral("보험사"));
        garages = code("01", QStringLiteral("공업사"));
        // The codes have to exist before this line, because their numbers are written into the
        // setup: insurers becomes BasicCd0 and garages BasicCd1.
        setup(QStringLiteral("BasicCd0 = %1, BasicCd1 = %2, StpType2 = '2'").arg(insurers).arg(garages));
        InstallContractPickers();
        // gBusy is global and outlives a test, so it is cleared both here and in TearDown.
        gBusy = false;
        w = dlgUpdateOrderStep2::instance();
        w->pboolAdd = true;
        w->show();
        // Lets the pending show events run before a test clicks buttons or checks the focus.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, while what CustomerTest set up is
        // still in place.
        if (w)
            delete w.data();
        gBusy = false;
        CustomerTest::TearDown();
    }
    OrderModel& m() { return *w->model(); }
    // Picks the first row the search text finds (the partner list for a partner mode).
    static std::function<int(QDialog&)> pickFirst(const QString& text, QString* seenSearch = nullptr) {
        // The text is copied into the function but seenSearch is kept as a bare pointer, so the
        // string it points to must outlive the script.
        return [text, seenSearch](QDialog& dlg) {
            // The cast is unchecked: this script may be used just for lookups that open a
            // dlgSerchCustom.
            auto& d = static_cast<dlgSerchCustom&>(dlg);
            // Read before Form_Activate and before any new search, so it holds what the contract
            // window passed in.
            if (seenSearch)
                *seenSearch = d.TxtSerch()->text();
            d.Form_Activate();
            // An empty text keeps the search the picker was opened with; any other text replaces
            // it and searches again.
            if (!text.isEmpty()) {
                d.TxtSerch()->setText(text);
                d.BtnSerch_Click();
            }
            // With no rows there is nothing to pick, so the script ends as a cancel and the test's
            // box checks fail.
            if (d.grid()->sheet()->maxRows() == 0)
                return int(QDialog::Rejected);
            // The column comes first and then the row, so this is column 2 of row 1.
            d.grid()->setActiveCell(2, 1);
            d.BtnFunc_Click(0);
            return d.result();
        };
    }
};

TEST_F(ContractPickersTest, TheDriverLookupSearchesTheTypedNameAndFillsTheDriver) {
    const int kim = customer(QStringLiteral("김운전"), QStringLiteral("JuminNo, TelNo"),
                             {QStringLiteral("850505-1234567"), QStringLiteral("02-333-4444")});
    w->OptDriverType_Click(1);
    {
        // The flag is held while the name is written and falls back to false at the closing brace,
        // before the button is clicked.
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setText(K::driverName, QStringLiteral("김운전"));
    }
    QString seen;
    {
        // The empty text makes the pick depend on the typed name having reached the picker, and
        // seen records that name.
        DialogScript script(pickFirst(QString(), &seen));
        w->findChild<QPushButton*>(QStringLiteral("BtnCarSelect_1"))->click();
        EXPECT_EQ(script.opened(), QStringList{"dlgSerchCustom"});
    }
    EXPECT_EQ(seen, QStringLiteral("김운전"));
    EXPECT_EQ(m().text(K::driverName), QStringLiteral("김운전"));
    EXPECT_EQ(m().tag(K::driverName), QString::number(kim));
    EXPECT_EQ(m().text(K::driverRegNo), QStringLiteral("850505-1234567"));
    // The driver's pick must not spill over into the renter's box.
    EXPECT_TRUE(m().text(K::renterName).isEmpty());
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_33"))->hasFocus());

    // Closed without a pick: the boxes stay, the focus still moves.
    {
        DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
        w->OptDriverType_Click(1);
        w->BtnCarSelect_Click(1);
    }
    // The tag from the first pick is still there, so a cancelled lookup clears nothing.
    EXPECT_EQ(m().tag(K::driverName), QString::number(kim));
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_33"))->hasFocus());
}

TEST_F(ContractPickersTest, PartnerPicksFillTheirBoxesAndCodes) {
    shopSql(QStringLiteral("INSERT INTO Company (CorpNm, CorpType, TelNo1, HPhoneNo, staffNm, TelNo2, FaxNo) "
                           "VALUES ('한빛화재', ?, '02-700-1000', '010-7000-0001', '이과장', '0317000002', '02-700-1001')"),
            {insurers});
    // TelNo1 is NULL on purpose: the shop's phone box must then take HPhoneNo, 010-5555-6666.
    shopSql(QStringLiteral("INSERT INTO Company (CorpNm, CorpType, TelNo1, HPhoneNo) "
                           "VALUES ('한빛모터스', ?, NULL, '010-5555-6666')"),
            {garages});
    // The keys are read back by name, since the picks below must leave exactly these numbers in
    // the boxes' tags.
    const int fire = shopScalar(QStringLiteral("SELECT CorpCd FROM Company WHERE CorpNm = '한빛화재'")).toInt();
    const int motors = shopScalar(QStringLiteral("SELECT CorpCd FROM Company WHERE CorpNm = '한빛모터스'")).toInt();
    m().setText(K::rentType, QStringLiteral("1"));
    {
        DialogScript script(pickFirst(QStringLiteral("한빛화재")));
        w->BtnSelect_Click(2);
    }
    EXPECT_EQ(m().text(K::insurer), QStringLiteral("한빛화재"));
    EXPECT_EQ(m().tag(K::insurer), QString::number(fire));
    EXPECT_EQ(m().text(K::insurerStaff), QStringLiteral("이과장"));
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_14"))->hasFocus());

    {
        DialogScript script(pickFirst(QStringLiteral("한빛모터스")));
        w->BtnSelect_Click(3);
    }
    EXPECT_EQ(m().text(K::repairShop), QStringLiteral("한빛모터스"));
    EXPECT_EQ(m().tag(K::repairShop), QString::number(motors));
    EXPECT_EQ(m().text(K::repairShopTel), QStringLiteral("010-5555-6666")); // no main number
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_65"))->hasFocus());
}

} // namespace
