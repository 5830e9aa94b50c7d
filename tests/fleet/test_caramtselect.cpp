// The model tariff picker against the real server: its 57 columns and help lines, the filters, and
// the pick by mode into the window that opened it.
#include "CarListTestHelpers.h"

#include "widgets/grid/GridHelpers.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "fleet/models/TariffPickTarget.h"
#include "fleet/models/ui/dlgCarAmtSelect.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// A stand-in for the contract window: what the picker wrote, in order.
class ContractWindow : public QDialog, public TariffPickTarget {
public:
    // Both calls go into one list, so the tests check their order as well as their arguments.
    QStringList calls;
    void setClaimedCar(const QString& name, const QString& key) override {
        calls << QStringLiteral("claimed %1 %2").arg(name, key);
    }
    void SetRentAmtChange(int nCarID, const QString& nCarSub) override {
        calls << QStringLiteral("priced %1 %2").arg(nCarID).arg(nCarSub);
    }
};

// Adds a Setup row with scheme "4" for both tariff families and gives one model two amounts and a
// remark, each to be found again in its own grid column.
class CarAmtSelectTest : public CarListTest {
protected:
    void SetUp() override {
        CarListTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType1, StpType6, RegDt) VALUES ('오르베사', '4', '4', now())"));
        // The schemes are used from the loaded settings, so each change to the Setup table in
        // these tests is followed by this call before a picker is built.
        ReadSetupData();
        shopSql(QStringLiteral("UPDATE CarCode SET RentAmtD1 = 80000, InsuRentAmtD1 = 90000, Remark = '인기차종' "
                               "WHERE CarSubID = ?"),
                {sonata});
    }
    static QStringList models(dlgCarAmtSelect& d) {
        QStringList out;
        for (int r = 1; r <= d.grid()->sheet()->maxRows(); ++r)
            out << GetCellText(d.grid(), 4, r);
        return out;
    }
    // Looks the model up by its key in column 1, which is hidden, and puts the active cell on its
    // name. A key that is not listed leaves the active cell where it was.
    static void activate(dlgCarAmtSelect& d, int model) {
        for (int r = 1; r <= d.grid()->sheet()->maxRows(); ++r) {
            if (GetCellText(d.grid(), 1, r) == QString::number(model))
                d.grid()->setActiveCell(4, r);
        }
    }
};

TEST_F(CarAmtSelectTest, TheListItsColumnsAndFilters) {
    ContractWindow w;
    // The parent passed here is also the target that receives the pick.
    dlgCarAmtSelect d(&w);
    // Called directly, so the list is read without showing the window.
    d.Form_Activate();
    EXPECT_EQ(d.grid()->sheet()->maxCols(), 57);
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Panel1"))->text(),
              QStringLiteral("※ 선택하신 차량의 요금으로 변경되어 정산됩니다."));
    auto* tabs = d.findChild<QTabBar*>(QStringLiteral("TabControl"));
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("     전 체     "));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("    SUV   "));
    // By class, then name.
    EXPECT_EQ(models(d), (QStringList{"K5", "쏘나타", "BMW X3"}));
    activate(d, sonata);
    const int row = d.grid()->activeRow();
    EXPECT_EQ(GetCellText(d.grid(), 2, row), QStringLiteral("국산/일반"));
    EXPECT_EQ(GetCellText(d.grid(), 3, row), QStringLiteral("중형"));
    // Commas are removed so that the check is on the amount and not on its display format. Column
    // 13 holds RentAmtD1 and column 41 InsuRentAmtD1, as the fixture stored them.
    EXPECT_EQ(GetCellText(d.grid(), 13, row).remove(QLatin1Char(',')), QStringLiteral("80000"));
    EXPECT_EQ(GetCellText(d.grid(), 41, row).remove(QLatin1Char(',')), QStringLiteral("90000"));
    EXPECT_EQ(GetCellText(d.grid(), 55, row), QStringLiteral("인기차종"));
    EXPECT_FALSE(GetCellText(d.grid(), 56, row).isEmpty());
    SpreadModel* s = d.grid()->sheet();
    EXPECT_TRUE(s->colHidden(1));
    for (int c = 29; c <= 32; ++c)
        EXPECT_TRUE(s->colHidden(c)) << c;
    EXPECT_FALSE(s->colHidden(5));

    // Origin, class tab, and a search text found anywhere in the name.
    d.findChild<QRadioButton*>(QStringLiteral("OptType_2"))->click();
    EXPECT_EQ(models(d), QStringList{"BMW X3"});
    // Lifts the origin filter again, so the next list depends on the class tab alone.
    d.findChild<QRadioButton*>(QStringLiteral("OptType_0"))->click();
    tabs->setCurrentIndex(1);
    EXPECT_EQ(models(d), (QStringList{"K5", "쏘나타"}));
    auto* search = d.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    // This syllable stands in the middle of 쏘나타; a search by prefix would not find it.
    search->setText(QStringLiteral("나"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(models(d), QStringList{"쏘나타"});
    // Blanks alone lift the text filter. Two models come back and not three, because the class tab
    // still applies.
    search->setText(QStringLiteral("   "));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(models(d).size(), 2);

    // " 비고사항만 표기" hides every tariff column; " 일반 요금제" shows the rent family only.
    d.findChild<QRadioButton*>(QStringLiteral("OptAmtType_3"))->click();
    for (int c = 5; c <= 54; ++c)
        EXPECT_TRUE(s->colHidden(c)) << c;
    d.findChild<QRadioButton*>(QStringLiteral("OptAmtType_1"))->click();
    EXPECT_FALSE(s->colHidden(5));
    EXPECT_FALSE(s->colHidden(27));
    EXPECT_TRUE(s->colHidden(33));
    EXPECT_TRUE(s->colHidden(30));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// Other schemes merge day bands: the first column of a merged band gets the wider caption and the
// unused ones are hidden. The settings are changed and read again before the picker is built.
TEST_F(CarAmtSelectTest, TheBandsFollowTheTariffSchemes) {
    shopSql(QStringLiteral("UPDATE Setup SET StpType1 = '0', StpType6 = '5'"));
    ReadSetupData();
    ContractWindow w;
    dlgCarAmtSelect d(&w);
    d.Form_Activate();
    SpreadModel* s = d.grid()->sheet();
    // Run twice on purpose. The remarks-only view hides columns 5 to 54, so going back must
    // restore the scheme's own layout and not simply show every column.
    auto check = [&](const char* when) {
        EXPECT_EQ(s->headerText(1, 13), QStringLiteral("1일~2일")) << when;
        for (int c : {5, 9, 17, 18, 19})
            EXPECT_TRUE(s->colHidden(c)) << when << c;
        for (int c : {10, 11, 12, 13, 16, 20, 27})
            EXPECT_FALSE(s->colHidden(c)) << when << c;
        EXPECT_EQ(s->headerText(1, 41), QStringLiteral("1일~5일")) << when;
        EXPECT_EQ(s->headerText(1, 44), QStringLiteral("16일이상")) << when;
        for (int c : {33, 45, 48, 54})
            EXPECT_TRUE(s->colHidden(c)) << when << c;
        EXPECT_FALSE(s->colHidden(41)) << when;
    };
    check("opened");
    d.findChild<QRadioButton*>(QStringLiteral("OptAmtType_3"))->click();
    d.findChild<QRadioButton*>(QStringLiteral("OptAmtType_0"))->click();
    check("after the remarks-only view");
    // The insurance view hides the rent bands but keeps the captions that the scheme gave its own
    // columns.
    d.findChild<QRadioButton*>(QStringLiteral("OptAmtType_2"))->click();
    EXPECT_TRUE(s->colHidden(13));
    EXPECT_EQ(s->headerText(1, 41), QStringLiteral("1일~5일"));
    EXPECT_FALSE(s->colHidden(41));
}

// The mode decides what is written: an empty one gives the price only, "SG1" the name and then the
// price, and "SG" nothing at all. In each mode the picker still closes as accepted.
TEST_F(CarAmtSelectTest, APickWritesByItsMode) {
    const struct {
        const char* type;
        QStringList calls;
    } cases[] = {
        {"", {QStringLiteral("priced 0 %1").arg(sonata)}},
        {"SG1", {QStringLiteral("claimed 쏘나타 %1").arg(sonata), QStringLiteral("priced 0 %1").arg(sonata)}},
        {"SG", {}},
    };
    for (const auto& c : cases) {
        ContractWindow w;
        dlgCarAmtSelect d(&w);
        // Set before the window is shown, since the activation follows from that.
        d.nType = QString::fromUtf8(c.type);
        d.show();
        // Lets the pending show and activation events run, so the list is filled before a row is
        // looked up.
        QApplication::processEvents();
        activate(d, sonata);
        // The model index counts rows from 0 and the grid from 1, hence the minus one. The click
        // position is taken from the laid-out cell, which is why this test shows the window.
        const QPoint at = d.grid()->visualRect(d.grid()->sheet()->index(d.grid()->activeRow() - 1, 4)).center();
        QTest::mousePress(d.grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(d.grid()->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(w.calls, c.calls) << c.type;
        EXPECT_EQ(d.result(), int(QDialog::Accepted)) << c.type;
        EXPECT_FALSE(d.isVisible()) << c.type;
    }
    // A letter typed in the grid picks too.
    ContractWindow w;
    dlgCarAmtSelect d(&w);
    d.Form_Activate();
    activate(d, k5);
    // The second picker has no mode set, so a single price call is expected.
    QTest::keyClick(d.grid(), Qt::Key_A);
    EXPECT_EQ(w.calls, QStringList{QStringLiteral("priced 0 %1").arg(k5)});
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

// With no row to pick, F2, Return, a double click and the pick button must each leave the window
// open and write nothing. A close here would look to the caller like a completed pick.
TEST_F(CarAmtSelectTest, AnEmptyListKeepsThePickerOpen) {
    ContractWindow w;
    dlgCarAmtSelect d(&w);
    d.nType = QStringLiteral("SG1");
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Panel1"))->text(), QStringLiteral("※ 차량의 명칭만 입력이 됩니다."));
    auto* search = d.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    search->setText(QStringLiteral("없는차종"));
    QTest::keyClick(search, Qt::Key_Return);
    // The checks that follow mean something only on an empty grid, hence ASSERT.
    ASSERT_EQ(d.grid()->sheet()->maxRows(), 0);
    QTest::keyClick(&d, Qt::Key_F2);
    QTest::keyClick(d.grid(), Qt::Key_Return);
    QTest::mousePress(d.grid()->viewport(), Qt::LeftButton);
    QTest::mouseDClick(d.grid()->viewport(), Qt::LeftButton);
    d.BtnFunc_Click(0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(w.calls.isEmpty());
    // A model deleted after the list was read: the pick goes on, the window decides.
    search->clear();
    QTest::keyClick(search, Qt::Key_Return);
    activate(d, bmw);
    shopSql(QStringLiteral("DELETE FROM CarCode WHERE CarSubID = ?"), {bmw});
    // Escape closes the picker without writing, although a row is active.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(w.calls.isEmpty());
}

} // namespace
