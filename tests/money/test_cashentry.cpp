// The cash-book entry dialog against the real server: the checks before the write, the amount
// moved by a kind change, the VAT proposal, the values written for the user and branch, and a
// rental posting that keeps its contract.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "tests/money/CashTestHelpers.h"

#include "core/app/WidgetTag.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "money/cashbook/CashBookRules.h"
#include "money/cashbook/ui/dlgUpdateCash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimeZone>

namespace {

// Fills in the entry dialog by object name, saves through its button handler, and compares the
// stored CashPayment row and the messages with what was entered. The amount and VAT rules behind
// it are tested first on their own, without a database. New entries use a dialog built with true;
// existing ones use false and must be loaded with Sp_GetCashPayment() before they are changed and
// saved. Clock and session globals supply the date, user and branch, so the tests set these to
// known values.
class CashEntryTest : public CashDbTest {
protected:
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;

    // Box 0 holds the date, 1 the other party's name, 2 the amount, 3 the VAT and 4 the payment
    // method. Number 5, the remark, is a QPlainTextEdit and cannot be reached through this helper.
    static QLineEdit* box(QWidget& d, int i) {
        return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i));
    }
    static QComboBox* items(QWidget& d) { return d.findChild<QComboBox*>(QStringLiteral("CbType")); }
    // Entry 0 is the prompt, so a real item has an index of at least 1; a missing name gives -1
    // and fails the same check.
    static void pick(QWidget& d, const QString& name) {
        QComboBox* cb = items(d);
        const int i = cb->findText(name);
        ASSERT_GE(i, 1) << qPrintable(name);
        cb->setCurrentIndex(i);
    }
    // `column` is put into the SQL as text, which lets a test ask for an expression such as
    // to_char(...). The key is bound.
    static QVariant col(int cashCd, const char* column) {
        return shopScalar(
            QStringLiteral("SELECT %1 FROM CashPayment WHERE CashCd = ?").arg(QLatin1String(column)),
            {cashCd});
    }
};

TEST(CashBookRules, AmountsVatAndTheBalanceText) {
    // Blank text is accepted as 0 and flagged as blank. The range is that of a signed 32-bit
    // integer: 2147483647 passes, while 2147483648 and -2147483649 are refused.
    const struct {
        const char* text;
        bool ok, blank;
        qint64 won;
    } amounts[] = {{"12,345", true, false, 12345},  {"", true, true, 0},
                   {"  ", true, true, 0},           {"-500", true, false, -500},
                   {"-", false, false, 0},          {"1-2", false, false, 0},
                   {"3.5", false, false, 0},        {"2147483647", true, false, 2147483647},
                   {"2147483648", false, false, 0}, {"-2147483649", false, false, 0}};
    for (const auto& c : amounts) {
        // Starts at a value no accepted case expects, so a parser that leaves it untouched cannot
        // pass for one that returned 0.
        qint64 won = -1;
        bool blank = false;
        EXPECT_EQ(ParseCashAmount(QString::fromLatin1(c.text), &won, &blank), c.ok) << c.text;
        // For refused text only the return value is checked; nothing is required of the two
        // outputs.
        if (c.ok) {
            EXPECT_EQ(won, c.won) << c.text;
            EXPECT_EQ(blank, c.blank) << c.text;
        }
    }
    // A tenth, with halves rounded away from zero: 12345 gives 1234.5 and so 1235, 12344 gives
    // 1234, and -15 gives -1.5 and so -2.
    const std::pair<qint64, qint64> vats[] = {{12345, 1235}, {12344, 1234}, {10, 1},   {5, 1},
                                              {4, 0},        {-15, -2},     {-14, -1}, {0, 0}};
    for (const auto& [amount, vat] : vats)
        EXPECT_EQ(CashVatOf(amount), vat) << amount;
    EXPECT_EQ(CashBalanceLabel(100000), QStringLiteral("  ▶  합   계  :  (현 잔액 : 100,000)"));
    // A zero balance is shown as nothing, not as 0.
    EXPECT_EQ(CashBalanceLabel(0), QStringLiteral("  ▶  합   계  :  (현 잔액 : )"));
    EXPECT_EQ(CashBalanceLabel(-1234567), QStringLiteral("  ▶  합   계  :  (현 잔액 : -1,234,567)"));
}

TEST_F(CashEntryTest, ANewEntryNeedsAnItemAndAnAmountAndIsWrittenOnce) {
    dlgUpdateCash d(true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("현금출납 등록"));
    EXPECT_EQ(box(d, 0)->text(), QStringLiteral("2024년 03월 05일 화요일"));
    EXPECT_EQ(items(d)->itemText(0), QStringLiteral("   ---    계정과목   ---"));
    EXPECT_GE(items(d)->findText(QStringLiteral("대여요금")), 1);

    // The amount is valid here, so the missing item is the sole reason for the refusal.
    box(d, 2)->setText(QStringLiteral("12345"));
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("계정과목은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("계정과목"));
    EXPECT_EQ(CashCount(), 0);

    pick(d, QStringLiteral("기타비용"));
    EXPECT_EQ(box(d, 2)->text(), QStringLiteral("12,345"));
    // Ticking the box proposes the VAT from the amount: a tenth of 12,345 is 1,234.5, shown as
    // 1,235.
    d.findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
    EXPECT_EQ(box(d, 3)->text(), QStringLiteral("1,235"));
    // Quotes here and a line break in the remark must reach the table unchanged.
    box(d, 1)->setText(QStringLiteral("김 '고객' \"VIP\""));
    d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_5"))
        ->setPlainText(QStringLiteral("첫줄\n둘째줄 '인용'"));
    // Set after the dialog was built, yet stored with the entry, so the user is read when saving.
    // Branch 0 is stored as NULL.
    gAdminCd = 3;
    gAgentCd = 0;
    d.BtnFunc_Click(0);
    // The list was not cleared, so this counts the earlier refusal and the success message.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 현금출납정보를 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("현금출납정보 등록완료"));
    ASSERT_EQ(CashCount(), 1);
    const int cd = shopScalar(QStringLiteral("SELECT CashCd FROM CashPayment")).toInt();
    EXPECT_EQ(col(cd, "to_char(CashDt, 'YYYY-MM-DD')").toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(col(cd, "CashIAmt").toLongLong(), 12345);
    // An entry fills only the amount column of its kind; the other stays NULL.
    EXPECT_TRUE(col(cd, "CashOAmt").isNull());
    EXPECT_EQ(col(cd, "TaxAmt").toLongLong(), 1235);
    EXPECT_EQ(col(cd, "CashTypeCd").toInt(), 216);
    EXPECT_EQ(col(cd, "CashTargetNm").toString(), QStringLiteral("김 '고객' \"VIP\""));
    EXPECT_EQ(col(cd, "Remark").toString(), QStringLiteral("첫줄\n둘째줄 '인용'"));
    EXPECT_EQ(col(cd, "AdminCd").toInt(), 3);
    EXPECT_TRUE(col(cd, "AgentCd").isNull());
    EXPECT_TRUE(col(cd, "OrderID").isNull());
    EXPECT_FALSE(col(cd, "RegDt").isNull());
}

TEST_F(CashEntryTest, AmountsThatAreNoWholeWonAreRefusedAndNothingIsWritten) {
    // Two texts that are no number, then two beyond the 32-bit limit, the first of them by just
    // one.
    for (const char* bad : {"-", "1-2", "2147483648", "99999999999999"}) {
        msgs.clear();
        dlgUpdateCash d(true);
        pick(d, QStringLiteral("계약금"));
        box(d, 2)->setText(QString::fromLatin1(bad));
        d.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << bad;
        EXPECT_EQ(msgs.last().title, QStringLiteral("수입금액")) << bad;
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    }
    // Checked once after the loop, so it covers all four attempts.
    EXPECT_EQ(CashCount(), 0);
}

TEST_F(CashEntryTest, AKindChangeMovesTheAmountAndAZeroVatLoadsEmptyAndSavesNull) {
    CashRow r;
    r.amount = 70000;
    r.tax = 0;
    r.agentCd = QVariant();
    // The branch gets the fixed key 81, so the entry can name it and the check after saving can
    // recognise it.
    shopSql(QStringLiteral("INSERT INTO Agent (AgentCd, AgentNm, AgStatus) VALUES (81, '수원점', '0')"));
    r.agentCd = 81;
    const int cd = InsertCash(r);
    const int fuel = InsertItem(InsertCategory(QStringLiteral("1"), QStringLiteral("차량유지비")),
                                QStringLiteral("주유비"));

    dlgUpdateCash d(false);
    d.setCaptions(QStringLiteral("현금출납 수정"));
    ASSERT_TRUE(d.Sp_GetCashPayment(cd));
    EXPECT_EQ(d.titlePanel()->text(), QStringLiteral("■ 현금출납 수정"));
    EXPECT_EQ(box(d, 2)->text(), QStringLiteral("70,000"));
    // A stored VAT of 0 loads as an empty box, and an empty box is saved as NULL, so saving turns
    // this 0 into NULL.
    EXPECT_EQ(box(d, 3)->text(), QString());
    EXPECT_EQ(items(d)->currentText(), QStringLiteral("기타비용"));
    EXPECT_EQ(items(d)->currentIndex(), 1);

    // Changing the kind refills the item list and returns it to the prompt. The old item is no
    // longer offered, so a new one has to be picked before saving.
    d.findChild<QRadioButton*>(QStringLiteral("OptType_1"))->click();
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblTitle_2"))->text(), QStringLiteral("지출금액"));
    EXPECT_EQ(items(d)->currentIndex(), 0);
    EXPECT_EQ(items(d)->findText(QStringLiteral("기타비용")), -1);
    pick(d, QStringLiteral("주유비"));
    gAgentCd = 0; // a head-office user
    // User 0 is stored as NULL in UpdateAdminCd, while UpdateDt is still set.
    gAdminCd = 0;
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 현금출납정보를 수정 하였습니다."));
    EXPECT_EQ(col(cd, "CashType").toString(), QStringLiteral("1"));
    // The 70,000 has moved: the column of the old kind is emptied and that of the new kind filled,
    // so the entry does not count on both sides.
    EXPECT_TRUE(col(cd, "CashIAmt").isNull());
    EXPECT_EQ(col(cd, "CashOAmt").toLongLong(), 70000);
    EXPECT_EQ(col(cd, "CashTypeCd").toInt(), fuel);
    EXPECT_TRUE(col(cd, "TaxAmt").isNull());
    EXPECT_EQ(col(cd, "AgentCd").toInt(), 81); // still the branch's entry
    EXPECT_TRUE(col(cd, "UpdateAdminCd").isNull());
    EXPECT_FALSE(col(cd, "UpdateDt").isNull());
}

TEST_F(CashEntryTest, ARentalPostingEditedKeepsItsContractAndAGoneEntryIsAFailure) {
    CashRow r;
    r.orderId = 9001;
    r.item = 201;
    r.amount = 120000;
    const int cd = InsertCash(r);
    {
        dlgUpdateCash d(false);
        ASSERT_TRUE(d.Sp_GetCashPayment(cd));
        box(d, 2)->setText(QStringLiteral("125000"));
        d.BtnFunc_Click(0);
        EXPECT_EQ(col(cd, "CashIAmt").toLongLong(), 125000);
        // The test changes only the amount, and the link to the contract must survive the save.
        EXPECT_EQ(col(cd, "OrderID").toInt(), 9001);
    }
    // Deleted at another workstation while open: no "수정" success, and the dialog stays.
    msgs.clear();
    dlgUpdateCash d(false);
    ASSERT_TRUE(d.Sp_GetCashPayment(cd));
    // Deleted after loading, so the dialog holds data for a row that no longer exists when it
    // saves.
    shopSql(QStringLiteral("DELETE FROM CashPayment WHERE CashCd = ?"), {cd});
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text, QStringLiteral("정상적으로 현금출납정보를 수정 하였습니다."));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    // Rejected is also a QDialog's initial result, so this shows that the failed save did not
    // accept the dialog.
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    // An entry that is not there does not load, so the dialog is never shown.
    msgs.clear();
    dlgUpdateCash gone(false);
    EXPECT_FALSE(gone.Sp_GetCashPayment(cd));
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(CashEntryTest, ThePaymentMethodIsTheLastPickNotTheTypedText) {
    const int card =
        shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('03', "
                                  "'법인카드', '1') RETURNING BasicCd"))
            .toInt();
    // Acts for the user in the code picker: activates it, confirms through button 0 and hands back
    // its result. It serves both dialogs opened in this test.
    DialogScript picker([](QDialog& d) {
        auto& codes = static_cast<dlgBasicCode&>(d);
        codes.Form_Activate();
        codes.BtnFunc_Click(0);
        return d.result();
    });
    dlgUpdateCash d(true);
    pick(d, QStringLiteral("계약금"));
    box(d, 2)->setText(QStringLiteral("5000"));
    box(d, 4)->setText(QStringLiteral("법인"));
    d.BtnSelect_Click();
    EXPECT_EQ(picker.opened(), QStringList{QStringLiteral("dlgBasicCode")});
    EXPECT_EQ(box(d, 4)->text(), QStringLiteral("법인카드"));
    // The box shows the name, while its tag keeps the key of the picked code.
    EXPECT_EQ(GetTag(box(d, 4)), QString::number(card));
    // Overtyping the name does not touch the tag, so the card's key is still what gets stored.
    box(d, 4)->setText(QStringLiteral("아무거나"));
    d.BtnFunc_Click(0);
    ASSERT_EQ(CashCount(), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CashPayType FROM CashPayment")).toInt(), card);
    // Cleared, nothing is stored.
    dlgUpdateCash e(true);
    pick(e, QStringLiteral("계약금"));
    box(e, 2)->setText(QStringLiteral("6000"));
    e.BtnSelect_Click();
    // Takes back the picked payment method without closing the dialog, as the save that follows
    // still works.
    e.BtnCancel_Click();
    e.BtnFunc_Click(0);
    // The amount of 6000 tells this entry from the first one, which was saved with 5000.
    EXPECT_EQ(CashCount(QStringLiteral("CashPayType IS NULL AND CashIAmt = 6000")), 1);
}

TEST_F(CashEntryTest, TheCalendarSetsTheDateWithItsWeekday) {
    dlgUpdateCash d(true);
    // isVisible() is true only when the parent window is shown too, so the dialog must be shown
    // before the panel is checked.
    d.show();
    d.BtnDtSelect_Click();
    auto* panel = d.findChild<QWidget*>(QStringLiteral("PlMonthView"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    d.takeDate(QDate(2024, 2, 29));
    EXPECT_FALSE(panel->isVisible());
    // The tag keeps the date in ISO form, while the text is for reading and carries the weekday:
    // 29 February 2024 was a Thursday.
    EXPECT_EQ(GetTag(box(d, 0)), QStringLiteral("2024-02-29"));
    EXPECT_EQ(box(d, 0)->text(), QStringLiteral("2024년 02월 29일 목요일"));
}

} // namespace
