// The tax invoice's trade picker: the partner's trades of the period, and the pick written into
// one line of the real invoice editor, whose own recalculation runs on the written boxes.
#include "TestClock.h"
#include "TradeTestHelpers.h"

#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "money/partners/ui/dlgSerchTradeList.h"
#include "money/tax/ui/dlgUpdateTax.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeZone>

namespace {

// Adds a fixed day in March to the trade fixture, and a settings row with the company's own
// registration number and name.
class TradePickerTest : public TradeTest {
protected:
    // The picker's default period is worked out from this clock: the first day of February to the
    // last day of March.
    FixedClock march{QDateTime(QDate(2024, 3, 20), QTime(10, 0), QTimeZone("Asia/Seoul"))};

    void SetUp() override {
        TradeTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (OwnRegNo, CompanyNm) VALUES ('123-45-67890', '오르베사렌터카')"));
    }
    static QLineEdit* cell(QWidget& d, int i) {
        return d.findChild<QLineEdit*>(QStringLiteral("TxtTax1_%1").arg(i));
    }
    // A picker for line `line` of `editor` on the partner, after its first activation.
    std::unique_ptr<dlgSerchTradeList> picker(dlgUpdateTax* editor, int line, int corpCd) {
        auto p = std::make_unique<dlgSerchTradeList>(editor);
        // The caller hands over its wishes in tags, the invoice line here and the partner's key on
        // the search box. Both must be set before the first activation runs the search.
        p->setProperty("Tag", QStringLiteral("TAX%1").arg(line));
        p->TxtSerch()->setProperty("Tag", QString::number(corpCd));
        p->show();
        p->activateWindow();
        QEvent activate(QEvent::WindowActivate);
        // A test screen may not activate the window by itself. The event is then sent by hand, but
        // not a second time, since the first activation does the set-up.
        if (p->activateCount() == 0)
            QCoreApplication::sendEvent(p.get(), &activate);
        return p;
    }
    QStringList days(dlgSerchTradeList& p) {
        QStringList out;
        for (int r = 1; r <= p.grid()->sheet()->maxRows(); ++r)
            out << GetCellText(p.grid(), 2, r);
        return out;
    }
};

TEST_F(TradePickerTest, TheFirstActivationListsThePartnersTradesOfLastAndThisMonth) {
    // The trades sit just inside and just outside both ends of the period and are entered out of
    // order, so the list has to filter by date and sort as well. One belongs to another partner.
    trade(partner, QDate(2024, 1, 31), repair, QStringLiteral("지난 전달"), {}, {}, 1, {});
    trade(partner, QDate(2024, 3, 31), repair, QStringLiteral("이달 말"), {}, {}, 1, {});
    trade(partner, QDate(2024, 2, 1), fuel, QStringLiteral("지난달 첫날"), {}, {}, 1, {});
    trade(partner, QDate(2024, 4, 1), repair, QStringLiteral("다음달"), {}, {}, 1, {});
    trade(addCompany(QStringLiteral("남"), garage), QDate(2024, 3, 2), repair, QStringLiteral("남의것"), {}, {}, 1, {});
    dlgUpdateTax editor(true);
    auto p = picker(&editor, 1, partner);
    EXPECT_EQ(p->day(0)->date(), QDate(2024, 2, 1));
    EXPECT_EQ(p->day(1)->date(), QDate(2024, 3, 31));
    EXPECT_EQ(days(*p), (QStringList{QStringLiteral("2024-02-01"), QStringLiteral("2024-03-31")}));
    p->item()->setCurrentIndex(p->item()->findText(QStringLiteral("유류대")));
    // Choosing an item does not narrow the list by itself here; the search is run again.
    p->BtnSerch_Click();
    EXPECT_EQ(days(*p), QStringList{QStringLiteral("2024-02-01")});
}

TEST_F(TradePickerTest, ThePickFillsTheLineAndTheEditorsRecalculationComesFirst) {
    // The amount differs from the product on purpose. The editor works out 3 times 120,000 =
    // 360,000 when quantity and price are written, so the trade's 350,000 survives only if it is
    // written after them.
    trade(partner, QDate(2024, 3, 5), repair, QStringLiteral("범퍼 교환"), 120000, 3, 350000, 35000);
    trade(partner, QDate(2024, 3, 6), repair, QStringLiteral("견적 일괄"), {}, {}, 990000, 99000);
    dlgUpdateTax editor(true);
    editor.show();
    {
        auto p = picker(&editor, 2, partner);
        ASSERT_EQ(p->grid()->sheet()->maxRows(), 2);
        p->grid()->setActiveCell(2, 1);
        p->BtnFunc_Click(0);
        EXPECT_EQ(p->result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(cell(editor, 7)->text(), QStringLiteral("03-05"));
    // The box shows month and day, and the tag keeps the year that the box leaves out.
    EXPECT_EQ(GetTag(cell(editor, 7)), QStringLiteral("24-03-05"));
    EXPECT_EQ(cell(editor, 8)->text(), QStringLiteral("범퍼 교환"));
    EXPECT_EQ(cell(editor, 9)->text(), QString());
    EXPECT_EQ(cell(editor, 10)->text(), QStringLiteral("3"));
    EXPECT_EQ(cell(editor, 11)->text(), QStringLiteral("120,000"));
    // The trade's own amount and VAT, not the editor's 3 x 120,000.
    EXPECT_EQ(cell(editor, 12)->text(), QStringLiteral("350,000"));
    EXPECT_EQ(cell(editor, 13)->text(), QStringLiteral("35,000"));

    // Without quantity and price the amount and VAT are still written.
    {
        auto p = picker(&editor, 3, partner);
        p->grid()->setActiveCell(2, 2);
        p->BtnFunc_Click(0);
    }
    EXPECT_EQ(cell(editor, 14)->text(), QStringLiteral("03-06"));
    EXPECT_EQ(cell(editor, 17)->text(), QString());
    EXPECT_EQ(cell(editor, 18)->text(), QString());
    EXPECT_EQ(cell(editor, 19)->text(), QStringLiteral("990,000"));
    EXPECT_EQ(cell(editor, 20)->text(), QStringLiteral("99,000"));
    EXPECT_EQ(cell(editor, 12)->text(), QStringLiteral("350,000"));
}

TEST_F(TradePickerTest, AnEmptyListKeepsThePickerOpenAndTheInvoiceUnchanged) {
    dlgUpdateTax editor(true);
    cell(editor, 0)->setText(QStringLiteral("01-02"));
    auto p = picker(&editor, 1, partner);
    ASSERT_EQ(p->grid()->sheet()->maxRows(), 0);
    p->BtnFunc_Click(0);
    EXPECT_EQ(p->result(), 0);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(cell(editor, 0)->text(), QStringLiteral("01-02"));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
