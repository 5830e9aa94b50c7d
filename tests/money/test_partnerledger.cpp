/*
 * Drives the trade ledger on a partner's card against trades stored in the shop's database: what a
 * search lists, how the totals row is made, and what editing and deleting do with the chosen row.
 * A test writes its trades, opens the card, sets the period and then starts a search, since
 * setting the dates alone reads nothing. A filled list ends in a totals row, so two trades make
 * three rows, while an empty result has no rows at all. Answers to message boxes are queued in
 * msgs before the click that asks for them.
 */
#include "DialogScript.h"
#include "TradeTestHelpers.h"

#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "money/partners/ui/PartnerTradeTab.h"
#include "money/partners/ui/dlgUpdateCompany.h"
#include "money/partners/ui/dlgUpdateCompanyTrade.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

class PartnerLedgerTest : public TradeTest {
protected:
    std::unique_ptr<dlgUpdateCompany> card;
    // Found inside the card and owned by it, so it is null until openCard() has run and lives no
    // longer than the card.
    PartnerTradeTab* tab = nullptr;

    void openCard() {
        card = std::make_unique<dlgUpdateCompany>(false);
        ASSERT_TRUE(card->Sp_GetCompany(partner));
        card->show();
        tab = card->findChild<PartnerTradeTab*>();
        ASSERT_NE(tab, nullptr);
    }
    void period(const QDate& from, const QDate& to) {
        tab->day(0)->setDate(from);
        tab->day(1)->setDate(to);
    }
    SpreadGrid* grid() { return tab->grid(); }
    int rows() { return grid()->sheet()->maxRows(); }
    // Reads the date column and stops before the last row, which holds the totals. With no rows
    // the loop does not start and the list is empty. GetCellText takes the column before the row.
    QStringList days() {
        QStringList out;
        for (int r = 1; r < rows(); ++r)
            out << GetCellText(grid(), 2, r);
        return out;
    }
};

TEST_F(PartnerLedgerTest, ThePeriodHoldsBothDaysAndTheFiltersNarrowIt) {
    trade(partner, QDate(2024, 2, 29), repair, QStringLiteral("전날"), {}, {}, 10, {});
    trade(partner, QDate(2024, 3, 1), repair, QStringLiteral("판금 도장"), 100, 2, 200, 20, 220, 0);
    trade(partner, QDate(2024, 3, 31), fuel, QStringLiteral("유류 100%"), {}, {}, 50, {});
    trade(partner, QDate(2024, 4, 1), repair, QStringLiteral("다음날"), {}, {}, 10, {});
    // Lies within the period but belongs to another partner, so it must not appear on this card.
    trade(addCompany(QStringLiteral("다른곳"), garage), QDate(2024, 3, 10), repair, QStringLiteral("남의것"), {}, {},
          10, {});
    openCard();
    // Choosing the tab lists the current year: none of these.
    card->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    EXPECT_EQ(rows(), 0);
    period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // A date typed alone searches nothing; the calendar closing does.
    EXPECT_EQ(rows(), 0);
    // The calendar sits in a popup window of its own. Showing and hiding that window stands in for
    // a user who opens the calendar and closes it, which is what starts the search.
    QWidget* popup = tab->day(1)->calendarWidget()->window();
    popup->show();
    popup->hide();
    EXPECT_EQ(days(), (QStringList{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")}));
    const struct {
        const char* name;
        int item; // 0 all
        const char* text;
        QStringList days;
    } cases[] = {
        {"an item", 2, "", {QStringLiteral("2024-03-31")}},
        {"blanks search nothing", 0, "   ", {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")}},
        {"a percent sign is literal", 0, "100%", {QStringLiteral("2024-03-31")}},
        {"a word of the content", 0, "도장", {QStringLiteral("2024-03-01")}},
    };
    // Each case sets both the item and the text, so nothing is left over from the case before it.
    // Return in the search box starts the search.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tab->item()->setCurrentIndex(c.item);
        tab->search()->setText(QString::fromUtf8(c.text));
        QTest::keyClick(tab->search(), Qt::Key_Return);
        EXPECT_EQ(days(), c.days);
    }
}

TEST_F(PartnerLedgerTest, TheTotalsRowSumsTheShownRowsAndIsNoTrade) {
    // The amounts belong together: 120 x 3 = 360, and 360 + 36 - 300 leaves 96.
    trade(partner, QDate(2024, 3, 5), QVariant(), QStringLiteral("하나"), 120, 3, 360, 36, 300, 96);
    openCard();
    period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    tab->BtnTradeFunc_Click(4);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(GetCellText(grid(), 3, 1), QString()); // no item
    EXPECT_EQ(grid()->sheet()->text(1, 2), QStringLiteral("                   --  합   계  --"));
    EXPECT_EQ(grid()->sheet()->mergeAt(1, 2).colCount, 4);
    // With a single trade each total must equal the trade's own figure.
    for (int col = 5; col <= 10; ++col)
        EXPECT_EQ(GetCellText(grid(), col, 2), GetCellText(grid(), col, 1)) << col;
    // Makes the totals row the active one. Edit and delete must then ask for a selection, as no
    // trade stands behind that row.
    grid()->setActiveCell(2, 2);
    tab->BtnTradeFunc_Click(1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래내역 수정"));
    tab->BtnTradeFunc_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래내역 삭제"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CompanyTrade")).toInt(), 1);

    // Two rows: the totals are our sums, with Null counted as nothing.
    trade(partner, QDate(2024, 3, 6), repair, QStringLiteral("둘"), {}, {}, 1000, {}, {}, 1000);
    tab->BtnTradeFunc_Click(4);
    ASSERT_EQ(rows(), 3);
    // 360 + 1000 = 1360 here, 300 and a Null give 300 below, and 96 + 1000 = 1096.
    EXPECT_EQ(GetCellText(grid(), 7, 3), QStringLiteral("1,360"));
    EXPECT_EQ(GetCellText(grid(), 9, 3), QStringLiteral("300"));
    EXPECT_EQ(GetCellText(grid(), 10, 3), QStringLiteral("1,096"));
}

TEST_F(PartnerLedgerTest, DeleteAsksByTheDateAndSearchesAgainEitherWay) {
    const int key = trade(partner, QDate(2024, 3, 5), repair, QStringLiteral("하나"), {}, {}, 360, {});
    openCard();
    period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    tab->BtnTradeFunc_Click(4);
    // Written meanwhile at another desk: shown after the No, since the list is read again.
    trade(partner, QDate(2024, 3, 7), repair, QStringLiteral("둘"), {}, {}, 10, {});
    grid()->setActiveCell(2, 1);
    msgs.answer(MsgAnswer::No);
    tab->BtnTradeFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 2024-03-05에 대한 거래내역을 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래내역 삭제"));
    // Two trades and the totals: nothing was deleted, and the second trade came in with the new
    // search.
    EXPECT_EQ(rows(), 3);

    grid()->setActiveCell(2, 1);
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    tab->BtnTradeFunc_Click(2);
    // The question and the report of success, counted from zero because msgs was cleared.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_TRUE(tradeColumn(QStringLiteral("CTradeCd"), key).isNull());
    EXPECT_EQ(rows(), 2);

    // A trade deleted elsewhere meanwhile is no success.
    shopSql(QStringLiteral("DELETE FROM CompanyTrade"));
    // The grid still shows the trade that is gone from the table, so the question is asked as
    // usual and only the delete itself finds nothing. The search that follows leaves the list
    // empty, without a totals row.
    grid()->setActiveCell(2, 1);
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    tab->BtnTradeFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_NE(msgs.last().text.indexOf(QStringLiteral("해당 자료를 찾을 수 없습니다")), -1);
    EXPECT_EQ(rows(), 0);
}

TEST_F(PartnerLedgerTest, TheButtonsAskTheirRights) {
    trade(partner, QDate(2024, 3, 5), repair, QStringLiteral("하나"), {}, {}, 360, {});
    session(kim, 0, QStringLiteral("1000000")); // read only
    openCard();
    period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    tab->BtnTradeFunc_Click(4);
    // Records any dialog that opens and closes it at once, so a button that ignored the rights
    // would show up in opened() and not hold up the test.
    DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
    for (int i = 0; i < 3; ++i) {
        // A trade is selected before each click, so the refusal is about the right and not about a
        // missing selection.
        grid()->setActiveCell(2, 1);
        tab->BtnTradeFunc_Click(i);
    }
    EXPECT_TRUE(script.opened().isEmpty());
    EXPECT_EQ(msgs.count(), 3); // the refusals
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CompanyTrade")).toInt(), 1);

    // An edit opens the dialog on the row's trade.
    session(kim, 0);
    DialogScript edit([&](QDialog& d) {
        // The cast relies on the edit button opening this type of dialog; the name in opened() is
        // compared at the end.
        auto& t = static_cast<dlgUpdateCompanyTrade&>(d);
        EXPECT_EQ(t.windowTitle(), QStringLiteral("거래내역 수정"));
        EXPECT_EQ(t.titlePanel()->text(), QStringLiteral("■ 거래내역 수정"));
        EXPECT_EQ(t.box(3)->text(), QStringLiteral("360"));
        return int(QDialog::Rejected);
    });
    grid()->setActiveCell(2, 1);
    tab->BtnTradeFunc_Click(1);
    EXPECT_EQ(edit.opened(), QStringList{QStringLiteral("dlgUpdateCompanyTrade")});
}

} // namespace
