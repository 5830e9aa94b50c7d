// The contract window's customer and partner lookups through the real picker: the search text,
// the boxes and codes written into the contract, the focus, and the insurer's repricing.
#include "tests/customers/CustomerTestHelpers.h"
#include "DialogScript.h"
#include "QStringPrint.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "customers/ui/dlgSerchCustom.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "wiring/ContractPickers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

using K = OrderKey;

class ContractPickersTest : public CustomerTest {
protected:
    // Codes of the two partner kinds; the setup record and the Company rows of the tests both
    // refer to them.
    int insurers = 0, garages = 0;
    QPointer<dlgUpdateOrderStep2> w;

    void SetUp() override {
        CustomerTest::SetUp();
        // With the table emptied, a partner search can only find what the test itself inserts.
        shopSql(QStringLiteral("DELETE FROM Company"));
        insurers = code("01", QStringLiteral("보험사"));
        garages = code("01", QStringLiteral("공업사"));
        // The codes must exist before this line, as it writes them into the setup: BasicCd0 marks
        // the insurers, BasicCd1 the repair shops.
        setup(QStringLiteral("BasicCd0 = %1, BasicCd1 = %2, StpType2 = '2'").arg(insurers).arg(garages));
        InstallContractPickers();
        gBusy = false;
        w = dlgUpdateOrderStep2::instance();
        w->pboolAdd = true;
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The pointer is null if the window has already gone. The window is deleted before the
        // base class takes down what it was working on.
        if (w)
            delete w.data();
        gBusy = false;
        CustomerTest::TearDown();
    }
    OrderModel& m() { return *w->model(); }
    // Picks the first row the search text finds (the partner list for a partner mode).
    static std::function<int(QDialog&)> pickFirst(const QString& text, QString* seenSearch = nullptr) {
        // The text is captured by value, so the returned function may outlive this call; the
        // string behind seenSearch must live until the dialog has run.
        return [text, seenSearch](QDialog& dlg) {
            auto& d = static_cast<dlgSerchCustom&>(dlg);
            // Read before anything else happens in the dialog, so this is the text the contract
            // window handed over.
            if (seenSearch)
                *seenSearch = d.TxtSerch()->text();
            d.Form_Activate();
            // An empty text means no search of its own: the row is then picked from what the
            // handed-over text finds.
            if (!text.isEmpty()) {
                d.TxtSerch()->setText(text);
                d.BtnSerch_Click();
            }
            // Without a row the dialog is given up, and the test fails on its own checks
            // afterwards.
            if (d.grid()->sheet()->maxRows() == 0)
                return int(QDialog::Rejected);
            d.grid()->setActiveCell(2, 1);
            d.BtnFunc_Click(0);
            // The dialog's own result is returned, not a fixed Accepted, so a pick that the dialog
            // turned down is not reported as a success.
            return d.result();
        };
    }
};

TEST_F(ContractPickersTest, TheDriverLookupSearchesTheTypedNameAndFillsTheDriver) {
    const int kim = customer(QStringLiteral("김운전"), QStringLiteral("JuminNo, TelNo"),
                             {QStringLiteral("850505-1234567"), QStringLiteral("02-333-4444")});
    w->OptDriverType_Click(1);
    {
        // The name is written with gBusy raised. The rollback restores the flag at the closing
        // brace, before the lookup starts.
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setText(K::driverName, QStringLiteral("김운전"));
    }
    QString seen;
    {
        // The empty text keeps the picker on the search that the contract window made from the
        // typed name.
        DialogScript script(pickFirst(QString(), &seen));
        w->findChild<QPushButton*>(QStringLiteral("BtnCarSelect_1"))->click();
        EXPECT_EQ(script.opened(), QStringList{"dlgSerchCustom"});
    }
    EXPECT_EQ(seen, QStringLiteral("김운전"));
    EXPECT_EQ(m().text(K::driverName), QStringLiteral("김운전"));
    // The box's text is the customer's name, its tag the customer code.
    EXPECT_EQ(m().tag(K::driverName), QString::number(kim));
    EXPECT_EQ(m().text(K::driverRegNo), QStringLiteral("850505-1234567"));
    // Lookup 1 belongs to the driver and must not spill into the renter, who has lookup 0.
    EXPECT_TRUE(m().text(K::renterName).isEmpty());
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_33"))->hasFocus());

    // Closed without a pick: the boxes stay, the focus still moves.
    {
        DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
        w->OptDriverType_Click(1);
        w->BtnCarSelect_Click(1);
    }
    EXPECT_EQ(m().tag(K::driverName), QString::number(kim));
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_33"))->hasFocus());
}

TEST_F(ContractPickersTest, PartnerPicksFillTheirBoxesAndCodes) {
    shopSql(QStringLiteral("INSERT INTO Company (CorpNm, CorpType, TelNo1, HPhoneNo, staffNm, TelNo2, FaxNo) "
                           "VALUES ('한빛화재', ?, '02-700-1000', '010-7000-0001', '이과장', '0317000002', '02-700-1001')"),
            {insurers});
    // TelNo1 is NULL, so the shop's telephone box has to fall back to the mobile number,
    // 010-5555-6666.
    shopSql(QStringLiteral("INSERT INTO Company (CorpNm, CorpType, TelNo1, HPhoneNo) "
                           "VALUES ('한빛모터스', ?, NULL, '010-5555-6666')"),
            {garages});
    const int fire = shopScalar(QStringLiteral("SELECT CorpCd FROM Company WHERE CorpNm = '한빛화재'")).toInt();
    const int motors = shopScalar(QStringLiteral("SELECT CorpCd FROM Company WHERE CorpNm = '한빛모터스'")).toInt();
    m().setText(K::rentType, QStringLiteral("1"));
    {
        // Both partners begin with the same two syllables, so the full name is searched.
        DialogScript script(pickFirst(QStringLiteral("한빛화재")));
        w->BtnSelect_Click(2);
    }
    EXPECT_EQ(m().text(K::insurer), QStringLiteral("한빛화재"));
    EXPECT_EQ(m().tag(K::insurer), QString::number(fire));
    EXPECT_EQ(m().text(K::insurerStaff), QStringLiteral("이과장"));
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_14"))->hasFocus());

    {
        DialogScript script(pickFirst(QStringLiteral("한빛모터스")));
        // Button 2 looks up the insurer and button 3 the repair shop; each moves the focus to a
        // different box afterwards.
        w->BtnSelect_Click(3);
    }
    EXPECT_EQ(m().text(K::repairShop), QStringLiteral("한빛모터스"));
    EXPECT_EQ(m().tag(K::repairShop), QString::number(motors));
    EXPECT_EQ(m().text(K::repairShopTel), QStringLiteral("010-5555-6666")); // no main number
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_65"))->hasFocus());
}

// The discount of the demo shop's customer levels, chosen when the renter is picked.
class DemoLevelPickTest : public DbTest {
protected:
    MessageCapture msgs;
    QPointer<dlgUpdateOrderStep2> w;

    void SetUp() override {
        DbTest::SetUp();
        // The demo shop is loaded only when there is no agent yet. RunSqlFile works on the open
        // connection, which is closed again before the result is asserted, so a failed load does
        // not leave it open.
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() == 0) {
            ASSERT_TRUE(OpenDB());
            const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
            CloseDB();
            ASSERT_TRUE(r.ok) << r.message.toStdString();
        }
        // Comes after the load, so that the settings read are those of the filled shop.
        ReadSetupData();
        gAdminCd = 0;
        gBusy = false;
        InstallContractPickers();
        w = dlgUpdateOrderStep2::instance();
        w->pboolAdd = true;
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        if (w)
            delete w.data();
        gBusy = false;
        DbTest::TearDown();
    }
    OrderModel& m() { return *w->model(); }
};

TEST_F(DemoLevelPickTest, EachLevelGivesItsOwnRateAndALevelWithoutARowGivesNone) {
    // A period far from the demo's period discounts, priced at 100,000.
    {
        // The flag stays up until the period and the price are both complete.
        QScopedValueRollback<bool> busy(gBusy, true);
        // From 10:00 on the 10th to 10:00 on the 12th is exactly 48 hours; the values pair with
        // the keys below by index.
        const char* f[6] = {"2031-03-10", "10", "00", "2031-03-12", "10", "00"};
        const K keys[6] = {K::startDate, K::startHour, K::startMin, K::endDate, K::endHour, K::endMin};
        for (int i = 0; i < 6; ++i)
            m().setText(keys[i], QString::fromUtf8(f[i]));
        // The tag holds the plain number, the text the grouped one.
        m().setTag(K::standardRent, QStringLiteral("100000"));
        m().setText(K::standardRent, QStringLiteral("100,000"));
        m().setText(K::rent, QStringLiteral("100,000"));
    }
    // All cases run in the same window, so each pick must also clear the rate before it. From
    // 100,000, a rate of 10 leaves 90,000, 3 leaves 97,000 and 5 leaves 95,000. The first level
    // comes again after one without a rate, and the last customer has none at all.
    const struct {
        const char* level; // the demo's level name, null for a customer without a level
        const char* rate;
        const char* rent;
        const char* entry; // the discount list's chosen entry
    } cases[] = {
        {"VIP고객", "10", "90,000", "VIP고객"},
        {"일반고객", "3", "97,000", "일반고객"},
        {"법인고객", "", "100,000", " - 할인 -"}, // a level without a row
        {"우수고객", "5", "95,000", "우수고객"},
        {"보험대차고객", "", "100,000", " - 할인 -"},
        {"VIP고객", "10", "90,000", "VIP고객"},
        {nullptr, "", "100,000", " - 할인 -"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The counter gives each customer a name of its own, so the lookup and the code query
        // below can tell them apart.
        const QString name = QStringLiteral("등급확인%1").arg(++n);
        // The level's code is looked up by its name. For a customer without a level a null integer
        // is bound, which stores NULL.
        const QVariant level = c.level ? shopScalar(QStringLiteral("SELECT BasicCd FROM BasicCode WHERE BasicType = '15' "
                                                                    "AND Value1 = ?"),
                                                     {QString::fromUtf8(c.level)})
                                       : QVariant(QMetaType(QMetaType::Int));
        // A level name that the demo does not know would give 0 and is stopped here, before it
        // could pass as a level without a rate.
        ASSERT_TRUE(!c.level || level.toInt() > 0) << c.level;
        shopSql(QStringLiteral("INSERT INTO Customer (CustNm, HPhoneNo, CustLevel, AdminCd, RegDt) "
                               "VALUES (?, '010-3333-4444', ?, 0, now())"),
                {name, level});
        {
            QScopedValueRollback<bool> busy(gBusy, true);
            m().setText(K::renterName, name); // typed, then looked up
        }
        DialogScript script([](QDialog& dlg) {
            auto& d = static_cast<dlgSerchCustom&>(dlg);
            d.Form_Activate();
            // Exactly one row is required; otherwise the typed name did not reach the search and
            // nothing is picked.
            if (d.grid()->sheet()->maxRows() != 1)
                return int(QDialog::Rejected);
            d.grid()->setActiveCell(2, 1);
            d.BtnFunc_Click(0);
            return d.result();
        });
        w->BtnCarSelect_Click(0);
        // A null pointer cannot become a std::string, so the customer without a level gets a
        // label.
        const std::string what = c.level ? c.level : "no level";
        ASSERT_EQ(script.opened(), QStringList{"dlgSerchCustom"}) << what;
        EXPECT_EQ(m().tag(K::renterName).toInt(), shopScalar(QStringLiteral("SELECT CustCd FROM Customer WHERE CustNm = ?"), {name}).toInt()) << what;
        EXPECT_EQ(m().text(K::discountRate), QString::fromUtf8(c.rate)) << what;
        EXPECT_EQ(m().text(K::rent), QString::fromUtf8(c.rent)) << what;
        EXPECT_EQ(m().text(K::discountChoice), QString::fromUtf8(c.entry)) << what;
    }
    // Checked once for all the picks: none of them may bring up a message, not even for a level
    // without a rate.
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
