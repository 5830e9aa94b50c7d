/*
 * Drives the trade-entry dialog by typing, clicking and calling its slots, then checks the boxes,
 * the captured messages and the rows in CompanyTrade. Boxes go by number: 0 item, 1 unit price, 2
 * quantity, 3 amount, 4 VAT, 5 received, 6 outstanding. An edit first loads its row through
 * Sp_GetCorpTrade, while a new trade starts from an empty dialog. The fixture's msgs records
 * messages and supplies answers, so a test clears it before a step whose messages it counts
 * afresh. Two tests start at the company card, where a DialogScript fills the dialog that the card
 * opens and the card's grid or sums are read afterwards.
 */
#include "DialogScript.h"
#include "TradeTestHelpers.h"
#include "TestClock.h"
#include "TypeText.h"

#include "core/text/Cp949.h"
#include "core/app/WidgetTag.h"
#include "money/partners/ui/dlgUpdateCompany.h"
#include "money/partners/TradeAmounts.h"
#include "money/partners/ui/dlgUpdateCompanyTrade.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/grid/GridHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTest>
#include <QToolTip>

namespace {

using TradeEntryTest = TradeTest;

QString text(dlgUpdateCompanyTrade& d, int i) {
    return d.box(i)->text();
}

// The amount follows price and quantity as they are typed. Ticking the VAT box proposes a tenth of
// the amount with halves rounded away from zero: 235 gives 23.5 and so 24, and -235 gives -24. The
// two options fill received or outstanding with amount plus VAT, 360 + 36 = 396, and empty the
// other box.
TEST_F(TradeEntryTest, TheArithmeticProposesExactWholeAmounts) {
    // Each case types into a fresh dialog: the boxes in order, then the VAT box and an option.
    const struct {
        const char* name;
        std::vector<std::pair<int, const char*>> typed;
        // Value 2 shows that taking the tick away leaves the proposed VAT in its box.
        int tick; // 0 none, 1 tick, 2 tick then untick
        // 1 is all received, 2 is all outstanding and 0 clicks neither.
        int option;
        // Boxes that are not listed here are not compared.
        std::vector<std::pair<int, const char*>> expect;
    } cases[] = {
        {"price times quantity, then its VAT", {{1, "120"}, {2, "3"}}, 1, 0, {{3, "360"}, {4, "36"}}},
        {"a half rounds away from zero and stays unticked", {{3, "235"}}, 2, 0, {{4, "24"}}},
        {"a negative half too", {{3, "-235"}}, 1, 0, {{4, "-24"}}},
        {"ticking with no amount changes nothing", {{4, "7"}}, 1, 0, {{3, ""}, {4, "7"}}},
        {"all received takes the amount with its VAT", {{3, "360"}}, 1, 1, {{4, "36"}, {5, "396"}, {6, ""}}},
        {"all outstanding takes a VAT typed by hand", {{3, "1200"}, {4, "100"}, {5, "50"}}, 0, 2,
         {{5, ""}, {6, "1,300"}}},
        {"all outstanding without VAT", {{3, "1200"}, {5, "50"}}, 0, 2, {{5, ""}, {6, "1,200"}}},
        {"a point is dropped", {{1, "1."}}, 0, 0, {{1, "1"}}},
        {"a leading minus stays", {{2, "-5"}}, 0, 0, {{2, "-5"}}},
        {"no number stays as typed", {{3, "1-2"}, {4, "-"}}, 1, 1, {{3, "1-2"}, {4, "-"}, {5, ""}}},
        {"a 16th byte is taken back", {{3, "1234567890123"}}, 0, 0, {{3, "123,456,789,012"}}},
        {"a product past 15 bytes empties the amount", {{1, "123456789"}, {2, "10000"}}, 0, 0, {{3, ""}}},
    };
    // Separators count towards a box's 15 bytes. Twelve digits with three commas fill it exactly,
    // so the thirteenth digit of 1234567890123 is taken back and 123,456,789,012 stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlgUpdateCompanyTrade d(true);
        d.show();
        for (const auto& [box, t] : c.typed)
            TypeText(d.box(box), QString::fromUtf8(t));
        // The clicks come after the typing because the proposal is worked out from the amount
        // present at that moment. With no number in the amount, neither the tick nor the option
        // changes a box or speaks.
        if (c.tick >= 1)
            d.vatBox()->click();
        if (c.tick == 2)
            d.vatBox()->click();
        if (c.option > 0)
            d.option(c.option)->click();
        for (const auto& [box, t] : c.expect)
            EXPECT_EQ(text(d, box), QString::fromUtf8(t)) << "box " << box;
    }
    // Only the product too long for the amount spoke.
    ASSERT_EQ(msgs.count(), 1);
    // While 10000 is typed, the product still fits at 1000 with 123,456,789,000. The last zero
    // makes it 1,234,567,890,000, which is 17 characters, so the amount is emptied and this one
    // message appears.
    EXPECT_EQ(msgs.last().text, QStringLiteral("거래금액 : 단가 × 수량(1,234,567,890,000)이(가) 거래금액에 들어가지 "
                                               "않습니다. 거래금액은 999,999,999,999 원까지 입력하실 수 있습니다. "
                                               "단가와 수량을 확인하여 주십시오."));
    // Past the amount's bytes or the arithmetic's range there is no product to propose.
    EXPECT_EQ(TradeProductText(QStringLiteral("123,456,789"), QStringLiteral("1,000")), QStringLiteral("123,456,789,000"));
    EXPECT_FALSE(TradeProductText(QStringLiteral("123,456,789"), QStringLiteral("10,000")));
    // This product is near 10 to the 24th power, more than a 64-bit integer holds, so it must be
    // turned down before the multiplication can wrap.
    EXPECT_FALSE(TradeProductText(QStringLiteral("999,999,999,999"), QStringLiteral("999,999,999,999")));
    EXPECT_FALSE(TradeProductText(QStringLiteral("-"), QStringLiteral("3")));
}

TEST_F(TradeEntryTest, TheContentIsHeldTo300BytesAndTheDateComesFromTheCalendar) {
    dlgUpdateCompanyTrade d(true);
    d.show();
    // U+AC00 takes two bytes in code page 949, so 150 of them fill the 300 bytes exactly and even
    // a one-byte letter must be refused.
    d.remark()->setPlainText(QString(150, QChar(0xAC00)));
    d.remark()->moveCursor(QTextCursor::End);
    TypeText(d.remark(), QStringLiteral("a"));
    EXPECT_EQ(d.remark()->toPlainText(), QString(150, QChar(0xAC00)));
    // Opening shows today; a day taken on the calendar fills the tag and the long text.
    EXPECT_FALSE(GetTag(d.dateBox()).isEmpty());
    d.BtnDtSelect_Click();
    EXPECT_TRUE(d.monthView()->isVisible());
    d.takeDate(QDate(2024, 3, 5));
    // The tag keeps the date in ISO form while the box shows the long Korean form with its
    // weekday. The box is read-only, so typing cannot make the two differ.
    EXPECT_EQ(GetTag(d.dateBox()), QStringLiteral("2024-03-05"));
    EXPECT_EQ(d.dateBox()->text(), QStringLiteral("2024년 03월 05일 화요일"));
    EXPECT_FALSE(d.monthView()->isVisible());
    EXPECT_TRUE(d.dateBox()->isReadOnly());
}

TEST_F(TradeEntryTest, TheSaveChecksItsFieldsAndStoresEmptyBoxesAsNull) {
    dlgUpdateCompanyTrade d(true);
    // The title panel's tag carries the partner's key, and the save stores it as CorpCd.
    SetTag(d.titlePanel(), QString::number(partner));
    d.show();
    int refreshed = 0;
    // The callback counts completed saves: it stays at 0 through the three refusals and reaches 1
    // with the stored trade.
    d.setRefresh([&] { ++refreshed; });
    // The checks run in a fixed order and stop at the first failure: the item, then a missing
    // amount, then an amount that is no number. Each call below gets one step further.
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("거래항목은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래항목"));
    // A typed name without a pick passes and stores no item.
    d.box(0)->setText(QStringLiteral("기타"));
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("거래금액은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    TypeText(d.box(3), QStringLiteral("1-2"));
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("거래금액 : 숫자로 입력하여 주십시오."));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CompanyTrade")).toInt(), 0);
    EXPECT_EQ(refreshed, 0);

    d.box(3)->clear();
    TypeText(d.box(3), QStringLiteral("50000"));
    d.takeDate(QDate(2024, 3, 5));
    msgs.clear();
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 거래내역을 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래내역 등록완료"));
    EXPECT_EQ(refreshed, 1);
    // The table was empty until this save, so the highest key is the new row's.
    const int key = shopScalar(QStringLiteral("SELECT max(CTradeCd) FROM CompanyTrade")).toInt();
    EXPECT_EQ(tradeColumn(QStringLiteral("CorpCd"), key).toInt(), partner);
    EXPECT_EQ(tradeColumn(QStringLiteral("TradeDt::text"), key).toString(), QStringLiteral("2024-03-05"));
    EXPECT_TRUE(tradeColumn(QStringLiteral("TradeCd"), key).isNull());
    EXPECT_EQ(tradeColumn(QStringLiteral("TAmt"), key).toLongLong(), 50000);
    // An empty box must reach the table as Null and not as 0 or an empty string.
    for (const char* col : {"UnitAmt", "TCnt", "TVAmt", "InAmt", "DelayAmt", "TradeRemark"})
        EXPECT_TRUE(tradeColumn(QString::fromLatin1(col), key).isNull()) << col;
    EXPECT_EQ(tradeColumn(QStringLiteral("AdminCd"), key).toInt(), kim);
}

TEST_F(TradeEntryTest, AnEditLoadsWithoutRecomputingAndKeepsWhoEnteredIt) {
    // The values disagree on purpose: price 0 times 3 would give 0, not 360. A recalculation set
    // off by the load would therefore change the amount and be noticed.
    const int key = trade(partner, QDate(2024, 3, 5), repair, QStringLiteral("판금"), 0, 3, 360, QVariant(), 360);
    // Another user takes over the session, so that the writer and the editor of the row can be
    // told apart.
    session(lee, 0);
    dlgUpdateCompanyTrade d(false);
    SetTag(d.titlePanel(), QString::number(partner));
    ASSERT_TRUE(d.Sp_GetCorpTrade(key));
    d.show();
    // 0 and Null show empty; the load neither reformats nor recomputes.
    EXPECT_EQ(text(d, 1), QString());
    EXPECT_EQ(text(d, 2), QStringLiteral("3"));
    EXPECT_EQ(text(d, 3), QStringLiteral("360"));
    EXPECT_EQ(text(d, 4), QString());
    EXPECT_EQ(text(d, 0), QStringLiteral("수리비"));
    EXPECT_EQ(GetTag(d.box(0)), QString::number(repair));
    EXPECT_EQ(d.dateBox()->text(), QStringLiteral("2024년 03월 05일 화요일"));
    // Typing and clearing leaves the received box edited and empty, so the stored 360 has to
    // become Null. The stored price of 0 was shown empty and is saved as Null too.
    TypeText(d.box(5), QStringLiteral("0"));
    d.box(5)->clear();
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 거래내역을 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래내역 수정완료"));
    EXPECT_TRUE(tradeColumn(QStringLiteral("UnitAmt"), key).isNull());
    EXPECT_TRUE(tradeColumn(QStringLiteral("InAmt"), key).isNull());
    EXPECT_EQ(tradeColumn(QStringLiteral("CorpCd"), key).toInt(), partner);
    // An update leaves the writer and the registration time alone and records the present user and
    // time in the Update columns.
    EXPECT_EQ(tradeColumn(QStringLiteral("AdminCd"), key).toInt(), kim);
    EXPECT_EQ(tradeColumn(QStringLiteral("RegDt::text"), key).toString(), QStringLiteral("2024-03-01 10:00:00"));
    EXPECT_EQ(tradeColumn(QStringLiteral("UpdateAdminCd"), key).toInt(), lee);
    EXPECT_FALSE(tradeColumn(QStringLiteral("UpdateDt"), key).isNull());
}

TEST_F(TradeEntryTest, ATradeDeletedElsewhereFailsTheSaveAndAMissingOneOpensNoDialog) {
    const int key = trade(partner, QDate(2024, 3, 5), repair, QStringLiteral("판금"), 120, 3, 360, 36);
    dlgUpdateCompanyTrade d(false);
    SetTag(d.titlePanel(), QString::number(partner));
    ASSERT_TRUE(d.Sp_GetCorpTrade(key));
    d.show();
    int refreshed = 0;
    d.setRefresh([&] { ++refreshed; });
    // The row goes away behind the open dialog, so the update finds nothing to change. The save
    // must then report it, skip the refresh, keep what was typed and not insert the trade again.
    shopSql(QStringLiteral("DELETE FROM CompanyTrade WHERE CTradeCd = ?"), {key});
    TypeText(d.box(5), QStringLiteral("100"));
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text.indexOf(QStringLiteral("해당 자료를 찾을 수 없습니다")), -1);
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(text(d, 5), QStringLiteral("100"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CompanyTrade")).toInt(), 0);

    msgs.clear();
    dlgUpdateCompanyTrade missing(false);
    // A load that finds no row returns false after one message, which tells the caller not to show
    // the dialog.
    EXPECT_FALSE(missing.Sp_GetCorpTrade(key));
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(TradeEntryTest, ASaveAtAnotherDeskSinceTheLoadIsNotOverwritten) {
    const int key = trade(partner, QDate(2024, 3, 5), repair, QStringLiteral("판금"), 120, 3, 360, 36);
    dlgUpdateCompanyTrade d(false);
    ASSERT_TRUE(d.Sp_GetCorpTrade(key));
    d.show();
    // The other desk's change falls between load and save, the moment at which a plain update
    // would write the old received amount back over 396.
    shopSql(QStringLiteral("UPDATE CompanyTrade SET InAmt = 396 WHERE CTradeCd = ?"), {key});
    // With No as the answer nothing of this save may be stored, neither the old received amount
    // nor the outstanding 1 typed below.
    msgs.answer(MsgAnswer::No);
    TypeText(d.box(6), QStringLiteral("1"));
    d.BtnFunc_Click(0);
    EXPECT_EQ(tradeColumn(QStringLiteral("InAmt"), key).toLongLong(), 396);
    EXPECT_TRUE(tradeColumn(QStringLiteral("DelayAmt"), key).isNull());
}

TEST_F(TradeEntryTest, TheCardsLedgerAddsThroughTheDialogAndShowsTheRow) {
    dlgUpdateCompany card(false);
    ASSERT_TRUE(card.Sp_GetCompany(partner));
    card.show();
    card.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    DialogScript script([&](QDialog& dlg) {
        // The cast relies on the card opening this dialog and no other; the list of opened dialogs
        // is compared once the call returns.
        auto& t = static_cast<dlgUpdateCompanyTrade&>(dlg);
        EXPECT_EQ(GetTag(t.titlePanel()), QString::number(partner));
        EXPECT_EQ(t.windowTitle(), QStringLiteral("거래내역 등록"));
        t.box(0)->setText(QStringLiteral("유류대"));
        // The tag is what picks the item. The text alone would be stored as a typed name without
        // an item key.
        SetTag(t.box(0), QString::number(fuel));
        TypeText(t.box(1), QStringLiteral("85000"));
        TypeText(t.box(2), QStringLiteral("2"));
        t.BtnFunc_Click(0);
        return t.result();
    });
    card.BtnTradeFunc_Click(0);
    ASSERT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdateCompanyTrade")});
    auto* grid = card.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
    ASSERT_EQ(grid->sheet()->maxRows(), 2); // the row and the totals
    EXPECT_EQ(GetCellText(grid, 3, 1), QStringLiteral("유류대"));
    // 85,000 times 2 gives 170,000 in the ledger's amount column, although the amount was never
    // typed.
    EXPECT_EQ(GetCellText(grid, 7, 1), QStringLiteral("170,000"));
}

TEST_F(TradeEntryTest, AWholeWithVatThatDoesNotFitIsSaidAndWritesNothing) {
    dlgUpdateCompanyTrade d(true);
    d.show();
    TypeText(d.box(3), QStringLiteral("999999999999"));
    d.vatBox()->click();
    // A tenth of 999,999,999,999 is 99,999,999,999.9, which rounds up to 100,000,000,000 and still
    // fits its box.
    EXPECT_EQ(text(d, 4), QStringLiteral("100,000,000,000"));
    TypeText(d.box(5), QStringLiteral("7"));
    for (int option : {1, 2}) {
        msgs.clear();
        // Amount and VAT come to 1,099,999,999,999, 17 characters with the separators. Both
        // options must refuse before they touch a box, so the 7 in received stays even when all
        // outstanding would have emptied it.
        d.option(option)->click();
        const QString caption = option == 1 ? QStringLiteral("입금금액") : QStringLiteral("미수금액");
        ASSERT_EQ(msgs.count(), 1) << option;
        EXPECT_EQ(msgs.last().text, caption + QStringLiteral(" : 거래금액과 부가세의 합(1,099,999,999,999)이(가) ") +
                                        caption + QStringLiteral("에 들어가지 않습니다. ") + caption +
                                        QStringLiteral("은(는) 999,999,999,999 원까지 입력하실 수 있습니다."));
        EXPECT_EQ(text(d, 5), QStringLiteral("7")) << option;
        EXPECT_EQ(text(d, 6), QString()) << option;
    }
    // A product too long is said once, not again for every digit typed on.
    msgs.clear();
    TypeText(d.box(1), QStringLiteral("100000000"));
    // The product outgrows the amount at the fifth digit, 100,000,000 times 10,000, and is still
    // too long at the sixth, yet only one message may come.
    TypeText(d.box(2), QStringLiteral("100000"));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(text(d, 3), QString());
    // A product that fits again ends the silence, so the next one that is too long, 100,000,000
    // times 30,000, is reported anew.
    d.box(2)->setText(QStringLiteral("3"));
    EXPECT_EQ(text(d, 3), QStringLiteral("300,000,000"));
    d.box(2)->setText(QStringLiteral("30,000"));
    EXPECT_EQ(msgs.count(), 2);
}

TEST_F(TradeEntryTest, ANumberTooLongForItsBoxLeavesTheOneItHadAndSaysSo) {
    dlgUpdateCompanyTrade d(true);
    d.show();
    const QString note = QStringLiteral("거래금액 : 999,999,999,999 원을 넘는 금액은 입력되지 않습니다.");
    const struct {
        const char* name;
        const char* before;
        int caret;           // where the digit goes; -1 pastes the text over the whole box
        const char* typed;
    } cases[] = {
        {"a digit typed in front of a full amount", "123,456,789,012", 0, "9"},
        {"a digit typed in the middle", "123,456,789,012", 4, "5"},
        {"a long number pasted", "1,000", -1, "12,345,678,901,234,567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A tip left over from the case before would satisfy the visibility check, so each case
        // starts without one.
        QToolTip::hideText();
        QLineEdit* box = d.box(3);
        box->setText(QString::fromUtf8(c.before));
        box->setFocus();
        if (c.caret < 0) {
            box->selectAll();
            // Inserting over the selection replaces the whole text in one change, as a paste does.
            // The refusal has to bring back 1,000 and not an empty or shortened box.
            box->insert(QString::fromUtf8(c.typed));
        } else {
            box->setCursorPosition(c.caret);
            QTest::keyClicks(box, QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(box->text(), QString::fromUtf8(c.before));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), note);
    }
}

TEST_F(TradeEntryTest, TheCardsSumsCarryTheVatAndFollowEachSaveAndDelete) {
    // The clock is set later than both stored trades, so the trade added today comes last in the
    // ledger, which the row picked for the delete relies on.
    FixedClock clock{QDateTime(QDate(2026, 12, 19), QTime(9, 0))};
    // The first trade is fully received. The second splits its 550,000 into 200,000 received and
    // 350,000 outstanding, which gives the sums 1,650,000, 1,300,000 and 350,000.
    trade(partner, QDate(2026, 3, 2), repair, QStringLiteral("판금"), {}, {}, 1000000, 100000, 1100000, {});
    trade(partner, QDate(2026, 4, 6), repair, QStringLiteral("도장"), {}, {}, 500000, 50000, 200000, 350000);
    dlgUpdateCompany card(false);
    ASSERT_TRUE(card.Sp_GetCompany(partner));
    card.show();
    auto sums = [&] {
        QStringList out;
        // In order: the number of trades, the total with VAT, the received sum and the outstanding
        // sum.
        for (int i : {36, 37, 38, 39})
            out << card.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i))->text();
        return out;
    };
    // Received and outstanding add up to the total with its VAT.
    EXPECT_EQ(sums(), (QStringList{"2", "1,650,000", "1,300,000", "350,000"}));
    card.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    DialogScript script([&](QDialog& dlg) {
        auto& t = static_cast<dlgUpdateCompanyTrade&>(dlg);
        t.box(0)->setText(QStringLiteral("유류대"));
        SetTag(t.box(0), QString::number(fuel));
        TypeText(t.box(3), QStringLiteral("200000"));
        t.vatBox()->click();
        // All outstanding puts 200,000 + 20,000 into box 6, so the total and the outstanding sum
        // each grow by 220,000 while the received sum stays.
        t.option(2)->click();
        EXPECT_EQ(t.box(6)->text(), QStringLiteral("220,000"));
        t.BtnFunc_Click(0);
        return t.result();
    });
    card.BtnTradeFunc_Click(0);
    ASSERT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdateCompanyTrade")});
    EXPECT_EQ(sums(), (QStringList{"3", "1,870,000", "1,300,000", "570,000"}));
    // The new trade is today's, the last before the totals row; deleted, the sums go back.
    auto* grid = card.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
    ASSERT_EQ(grid->sheet()->maxRows(), 4);
    // The column comes first, then the row: row 3 of 4 is the new trade and row 4 the totals.
    grid->setActiveCell(2, 3);
    card.BtnTradeFunc_Click(2);
    EXPECT_EQ(sums(), (QStringList{"2", "1,650,000", "1,300,000", "350,000"}));
}

} // namespace
