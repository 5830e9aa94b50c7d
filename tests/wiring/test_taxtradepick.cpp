// The tax-invoice editor's line pick for a trading partner reaches the trade picker as the screens
// are registered: the partner's trade picked there fills the invoice's line.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/settings/OfficeClock.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "money/partners/ui/dlgSerchTradeList.h"
#include "money/tax/ui/dlgUpdateTax.h"
#include "wiring/FeatureScreens.h"
#include "widgets/grid/SpreadGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The captured messages are counted at the end of the test, where none may have been raised.
class TaxTradePickTest : public DbTest {
protected:
    MessageCapture msgs;
};

TEST_F(TaxTradePickTest, APartnersLinePickOpensTheTradePickerAndFillsTheLine) {
    RegisterFeatureScreens();
    // Clears Setup first, so the company row inserted next is the only one there.
    shopSql(QStringLiteral("DELETE FROM Setup"));
    shopSql(QStringLiteral("INSERT INTO Setup (OwnRegNo, CompanyNm) VALUES ('123-45-67890', '오르베사렌터카')"));
    const int corp = shopScalar(QStringLiteral("INSERT INTO Company (CorpNm, CorpStatus) VALUES ('강서모터스', '1') "
                                               "RETURNING CorpCd"))
                         .toInt();
    // The amounts agree with each other: 2 units at 100,000 make 200,000 of supply, with 20,000 of
    // VAT kept apart. The line is expected to show both as stored.
    shopSql(QStringLiteral("INSERT INTO CompanyTrade (CorpCd, TradeDt, TradeRemark, UnitAmt, TCnt, TAmt, TVAmt) "
                           "VALUES (?, ?, '판금 도장', 100000, 2, 200000, 20000)"),
            {corp, OfficeToday()});
    dlgUpdateTax d(true);
    d.SetShowTaxType(QStringLiteral("OUT"));
    SetTag(d.findChild<QPushButton*>(QStringLiteral("BtnItemSelect_1")), QString::number(corp));
    // CORP in place of CUST is what marks the number on the button as a trading partner's, and the
    // trade picker is expected for it.
    SetTag(d.findChild<QLabel*>(QStringLiteral("lblCustCorp")), QStringLiteral("CORP"));
    d.show();
    // Captures by reference because the checks inside compare with corp, which outlives the
    // script.
    DialogScript script([&](QDialog& dlg) {
        auto* picker = qobject_cast<dlgSerchTradeList*>(&dlg);
        if (!picker)
            return int(QDialog::Rejected);
        // These two tags are what the editor hands over: TAX1 as the picker's own tag, and the
        // partner's number on its search field. Both are checked before the search runs.
        EXPECT_EQ(picker->property("Tag").toString(), QStringLiteral("TAX1"));
        EXPECT_EQ(picker->TxtSerch()->property("Tag").toString(), QString::number(corp));
        picker->BtnSerch_Click(); // what its first activation does
        if (picker->grid()->sheet()->maxRows() < 1)
            return int(QDialog::Rejected);
        // The cell is made active before the button's handler is called, so the handler finds the
        // partner's trade as the current row.
        picker->grid()->setActiveCell(2, 1);
        picker->BtnFunc_Click(0);
        return dlg.result();
    });
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BtnItemSelect_2")), Qt::LeftButton);
    // Compares the whole list, so a second dialog or a different one fails the test as well.
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgSerchTradeList")});
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("TxtTax1_1"))->text(), QStringLiteral("판금 도장"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("TxtTax1_5"))->text(), QStringLiteral("200,000"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("TxtTax1_6"))->text(), QStringLiteral("20,000"));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
