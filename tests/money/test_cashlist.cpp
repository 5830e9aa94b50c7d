// The cash-book list against the real server: the totals row and its balance from one sum
// statement, the filters, the rental postings kept from deletion and the refresh after a save.
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "tests/money/CashTestHelpers.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "money/cashbook/CashBookStore.h"
#include "money/cashbook/ui/dlgUpdateCash.h"
#include "money/cashbook/ui/frmCashPayment.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>

namespace {

// Fixture for the list window. The static helpers press the window's own handlers and read the
// grid back as text, so a test compares what a user would see. Rows and columns count from 1, and
// the totals row is part of the grid.
class CashListTest : public CashDbTest {
protected:
    // Some tests leave the period as the window opens it, so the entries they expect must not
    // depend on the day of the run.
    FixedClock clock{QDateTime(QDate(2024, 3, 20), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;

    // A failed ASSERT here leaves this helper, not the calling test, which then goes on to its own
    // checks. countRows() follows every change of the list before rows are read.
    static void shown(frmCashPayment& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    // Counts the totals row too: two entries give 3, an empty list gives 0.
    static int rows(frmCashPayment& f) { return f.grid()->sheet()->maxRows(); }
    static QString cell(frmCashPayment& f, int col, int row) { return GetCellText(f.grid(), col, row); }
    // The last row is the totals row when there are entries. An empty list has no row to read,
    // hence the guard.
    static QString tail(frmCashPayment& f) { return rows(f) == 0 ? QString() : cell(f, CashColKey, rows(f)); }
    // Stops one short of the last row to leave the totals row out: with 3 rows it reads rows 1 and
    // 2, with 0 rows it reads nothing.
    static QStringList targets(frmCashPayment& f) {
        QStringList out;
        for (int r = 1; r < rows(f); ++r)
            out << cell(f, 11, r);
        return out;
    }
    static QComboBox* combo(frmCashPayment& f, const char* name) {
        return f.findChild<QComboBox*>(QString::fromLatin1(name));
    }
    static void search(frmCashPayment& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
};

TEST_F(CashListTest, TheTotalsRowSumsTheListedEntriesAndGivesTheBalance) {
    // The balance is income minus expense, 150,000 - 50,000 = 100,000; the tax of 15,000 is summed
    // in its own column and does not enter it.
    CashRow in;
    in.amount = 150000;
    in.tax = 15000;
    InsertCash(in);
    CashRow out;
    // Type "1" makes the entry an expense, and the item is created under a category of the same
    // type. The income entry above keeps the defaults of CashRow.
    out.type = QStringLiteral("1");
    out.item =
        InsertItem(InsertCategory(QStringLiteral("1"), QStringLiteral("운영비")), QStringLiteral("소모품"));
    out.amount = 50000;
    out.target = QStringLiteral("문구점");
    InsertCash(out);

    frmCashPayment f;
    shown(f);
    ASSERT_EQ(rows(f), 3);
    EXPECT_EQ(tail(f), QStringLiteral("  ▶  합   계  :  (현 잔액 : 100,000)"));
    EXPECT_EQ(cell(f, CashColIncome, 3), QStringLiteral("150,000"));
    EXPECT_EQ(cell(f, CashColExpense, 3), QStringLiteral("50,000"));
    EXPECT_EQ(cell(f, CashColTax, 3), QStringLiteral("15,000"));
    EXPECT_EQ(cell(f, CashColKind, 1), QStringLiteral("수입"));
    EXPECT_EQ(cell(f, 4, 2), QStringLiteral("운영비"));
    EXPECT_EQ(cell(f, 12, 1), QStringLiteral("본사"));
    // The totals label is one merged cell over six columns of row 3; the sums stand to the right
    // of it.
    EXPECT_EQ(f.grid()->sheet()->mergeAt(1, 3).colCount, 6);

    // Tab 1: the income alone, its total the balance; tab 2: minus the expense.
    f.findChild<QTabWidget*>()->setCurrentIndex(1);
    // Changing the tab searches without the search button; countRows() is still needed before the
    // new rows are read.
    f.countRows();
    EXPECT_EQ(rows(f), 2);
    EXPECT_EQ(tail(f), QStringLiteral("  ▶  합   계  :  (현 잔액 : 150,000)"));
    f.findChild<QTabWidget*>()->setCurrentIndex(2);
    f.countRows();
    EXPECT_EQ(tail(f), QStringLiteral("  ▶  합   계  :  (현 잔액 : -50,000)"));

    // A zero balance shows no digits; an empty list has no totals row at all.
    f.findChild<QTabWidget*>()->setCurrentIndex(0);
    // The copy keeps the type and item of the first expense, so the balance becomes 150,000 -
    // 50,000 - 100,000 = 0.
    CashRow more = out;
    more.amount = 100000;
    InsertCash(more);
    search(f);
    EXPECT_EQ(tail(f), QStringLiteral("  ▶  합   계  :  (현 잔액 : )"));
    // No entry contains this text, so the search finds nothing, which is not an error: the message
    // count below stays 0.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("없는내용"));
    search(f);
    EXPECT_EQ(rows(f), 0);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CashListTest, ThePeriodTakesWholeDaysAndTheAmountSearchIsExact) {
    // One entry lies just outside each end of March and one on each of its first and last days.
    // 50001 is one won off the amount searched later.
    const struct {
        const char* date;
        int amount;
        const char* target;
    } cases[] = {{"2024-02-29", 1000, "전달"},
                 {"2024-03-01", 50000, "첫날"},
                 {"2024-03-31", 2000, "말일"},
                 {"2024-04-01", 3000, "다음달"},
                 {"2024-03-15", 50001, "비슷한금액"}};
    // The entries go in out of date order: 15 March is inserted last but expected between 1 and 31
    // March, so the list must sort by date.
    for (const auto& c : cases) {
        CashRow r;
        r.date = QString::fromLatin1(c.date);
        r.amount = c.amount;
        r.target = QString::fromUtf8(c.target);
        InsertCash(r);
    }
    frmCashPayment f;
    shown(f);
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 3, 1));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 3, 31));
    search(f);
    EXPECT_EQ(targets(f),
              (QStringList{QStringLiteral("첫날"), QStringLiteral("비슷한금액"), QStringLiteral("말일")}));

    // With entry 2 chosen the text is compared as an amount. 50000 finds the entry of 1 March and
    // drops the one of 50,001.
    combo(f, "CbSerch")->setCurrentIndex(2);
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("50000"));
    search(f);
    EXPECT_EQ(targets(f), QStringList{QStringLiteral("첫날")});
    EXPECT_EQ(msgs.count(), 0);

    // Letters in an amount search: the statement's error is reported, the program goes on.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("오만원"));
    search(f);
    // The row found by the search before must not stay on screen after a failed one.
    EXPECT_EQ(rows(f), 0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
}

TEST_F(CashListTest, TheHeadOfficeItemAndABranchUserSeeOnlyTheirEntries) {
    // The codes are given explicitly because the entries below and the session's branch refer to
    // 71 and 72.
    shopSql(QStringLiteral(
        "INSERT INTO Agent (AgentCd, AgentNm, AgStatus) VALUES (71, '강남점', '0'), (72, '부산점', '0')"));
    // The empty QVariant stores no branch, which is how an entry of the head office is kept.
    for (const auto& [agent, target] : {std::pair{QVariant(), "본사건"}, std::pair{QVariant(71), "강남건"},
                                        std::pair{QVariant(72), "부산건"}}) {
        CashRow r;
        r.agentCd = agent;
        r.target = QString::fromUtf8(target);
        InsertCash(r);
    }
    {
        // This window is gone before the session changes its branch, so the second one is built
        // entirely as branch 71.
        frmCashPayment f;
        shown(f);
        EXPECT_EQ(targets(f).size(), 3);
        QComboBox* agents = combo(f, "CBAgent");
        // Two branches, the head office as the last item and at least one item that does not
        // narrow the list. The index of the last item is used next, so a shorter list ends the
        // test.
        ASSERT_GE(agents->count(), 4);
        EXPECT_EQ(agents->itemText(agents->count() - 1), QStringLiteral("본사"));
        agents->setCurrentIndex(agents->count() - 1);
        search(f);
        EXPECT_EQ(targets(f), QStringList{QStringLiteral("본사건")});
        agents->setCurrentIndex(agents->findText(QStringLiteral("부산점")));
        search(f);
        EXPECT_EQ(targets(f), QStringList{QStringLiteral("부산건")});
    }
    gAgentCd = 71;
    frmCashPayment f;
    shown(f);
    EXPECT_EQ(targets(f), QStringList{QStringLiteral("강남건")});
    QComboBox* agents = combo(f, "CBAgent");
    // The choice is added to the user's own branch and does not replace it. An entry would have to
    // belong to branch 71 and to the head office at once, so nothing is left.
    agents->setCurrentIndex(agents->count() - 1);
    search(f);
    EXPECT_EQ(rows(f), 0);
}

TEST_F(CashListTest, RentalPostingsAreNotDeletedAndTheTotalsRowIsNoEntry) {
    CashRow posted;
    // The order number is what marks an entry as a rental posting; the hand-written one has none.
    posted.orderId = 4711;
    posted.target = QStringLiteral("대여고객");
    const int postedCd = InsertCash(posted);
    CashRow hand;
    // One day after the posting's 10 March, which fixes the rows: posting in row 1, this entry in
    // row 2, totals in row 3.
    hand.date = QStringLiteral("2024-03-11");
    hand.target = QStringLiteral("손님");
    const int handCd = InsertCash(hand);

    // Answers a dialog at once so that none can block the test, and records its name for the check
    // that none was opened.
    DialogScript dialogs([](QDialog&) { return int(QDialog::Rejected); });
    frmCashPayment f;
    shown(f);
    ASSERT_EQ(rows(f), 3);

    // F3 and F4 on the totals row do nothing.
    f.grid()->setActiveCell(2, 3);
    f.BtnFunc_Click(1);
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(dialogs.opened().isEmpty());

    // The posting: the question, then the two-line refusal; nothing deleted.
    f.grid()->setActiveCell(2, 1);
    // No answer is queued, and the refusal still follows the question, so the unanswered question
    // counts as Yes.
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text,
              QStringLiteral("삭제확인 : 2024-03-10에 대한 현금출납내역을 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("대여소득은 대여관리창에서 삭제를 하여 주십시오.!!!\r\n\r\n"
                             "대여관리창에서 삭제시 현금출납장에서 자동 삭제처리 됩니다.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여소득"));
    EXPECT_EQ(CashCount(QStringLiteral("CashCd = %1").arg(postedCd)), 1);
    // Even asked straight, the store keeps a posting.
    ASSERT_TRUE(OpenDB());
    // The refusal is therefore also a rule of the store and does not depend on the window asking
    // first.
    EXPECT_EQ(DeleteCashEntry(postedCd), WriteResult::InUse);
    CloseDB();
    EXPECT_EQ(CashCount(), 2);

    // No still searches again: an entry written meanwhile appears.
    CashRow later;
    // 12 March sorts after the hand-written entry, which keeps row 2; three entries and the totals
    // row make the 4 rows expected below.
    later.date = QStringLiteral("2024-03-12");
    InsertCash(later);
    msgs.clear();
    msgs.answer(MsgAnswer::No);
    f.grid()->setActiveCell(2, 2);
    f.BtnFunc_Click(2);
    f.countRows();
    EXPECT_EQ(rows(f), 4);

    // Yes on a hand-written entry deletes it; one deleted elsewhere meanwhile is a failure.
    msgs.clear();
    f.grid()->setActiveCell(2, 2);
    // Deleted behind the window's back: row 2 still shows the entry when the delete button is
    // pressed.
    shopSql(QStringLiteral("DELETE FROM CashPayment WHERE CashCd = ?"), {handCd});
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_NE(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    // The failed delete has searched again, so row 2 now holds the entry of 12 March. Deleting
    // that one works and leaves the posting alone: 3 - 1 - 1 = 1.
    f.countRows();
    msgs.clear();
    f.grid()->setActiveCell(2, 2);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(CashCount(), 1);
}

TEST_F(CashListTest, AnEntrySavedInTheDialogIsSearchedWithTheFiltersAsTheyStand) {
    CashRow r;
    r.target = QStringLiteral("기존");
    InsertCash(r);
    frmCashPayment f;
    shown(f);
    f.findChild<QTabWidget*>()->setCurrentIndex(1);
    f.countRows();
    ASSERT_EQ(rows(f), 2);
    // The script runs while the save button's handler waits for the dialog. The cast relies on the
    // dialog being dlgUpdateCash, which the recorded name confirms afterwards.
    DialogScript dialogs([](QDialog& d) {
        auto* items = d.findChild<QComboBox*>(QStringLiteral("CbType"));
        // Despite its name this item counts as income here: the saved entry appears under tab 1
        // and raises the balance.
        items->setCurrentIndex(items->findText(QStringLiteral("기타비용")));
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("새손님"));
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_2"))->setText(QStringLiteral("30000"));
        static_cast<dlgUpdateCash&>(d).BtnFunc_Click(0);
        return d.result();
    });
    f.BtnFunc_Click(0);
    // No search button is pressed after the dialog closes; the new entry must be listed all the
    // same, with tab 1 still chosen.
    f.countRows();
    EXPECT_EQ(dialogs.opened(), QStringList{QStringLiteral("dlgUpdateCash")});
    EXPECT_EQ(f.findChild<QTabWidget*>()->currentIndex(), 1);
    EXPECT_EQ(targets(f), (QStringList{QStringLiteral("기존"), QStringLiteral("새손님")}));
    // The default amount of 10,000 and the 30,000 typed in the dialog.
    EXPECT_EQ(tail(f), QStringLiteral("  ▶  합   계  :  (현 잔액 : 40,000)"));
}

TEST_F(CashListTest, AGroupNarrowsTheItemsAndAnItemFiltersWhileTheTotalsRowStreamsLast) {
    const int upkeep = InsertCategory(QStringLiteral("1"), QStringLiteral("차량유지비"));
    const int fuel = InsertItem(upkeep, QStringLiteral("주유비"));
    // The "0" marks the item as not in use. It must still be offered, so that old entries can be
    // found by it.
    InsertItem(upkeep, QStringLiteral("세차비"), QStringLiteral("0"));
    for (const auto& [item, target] : {std::pair{fuel, "주유소"}, std::pair{216, "기타"}}) {
        CashRow r;
        // The type has to match the item's side: fuel is an expense, item 216 an income.
        r.type = item == fuel ? QStringLiteral("1") : QStringLiteral("0");
        r.item = item;
        r.target = QString::fromUtf8(target);
        InsertCash(r);
    }
    frmCashPayment f;
    shown(f);
    QComboBox* group = combo(f, "CbCashType_0");
    QComboBox* item = combo(f, "CbCashType_1");
    EXPECT_EQ(item->count(), 1);
    // Choosing a group narrows the items (those not in use too) and does not filter by itself.
    group->setCurrentIndex(group->findText(QStringLiteral("차량유지비")));
    // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the test sends it
    // by hand to reach the window's handler.
    Q_EMIT group->activated(group->currentIndex());
    f.countRows();
    QStringList names;
    for (int i = 0; i < item->count(); ++i)
        names << item->itemText(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("   - 계정과목 -"), QStringLiteral("세차비"),
                                  QStringLiteral("주유비")}));
    EXPECT_EQ(targets(f).size(), 2);
    item->setCurrentIndex(item->findText(QStringLiteral("주유비")));
    Q_EMIT item->activated(item->currentIndex());
    f.countRows();
    EXPECT_EQ(targets(f), QStringList{QStringLiteral("주유소")});

    // Whole-list actions (Excel, print) get the entries and then the totals row.
    QStringList streamed;
    // Returning true keeps the stream going. The total of 2 is one fuel entry plus the totals row,
    // so an export's row count includes the latter.
    ASSERT_TRUE(f.grid()->sheet()->rowSource()->stream([&](const SpreadRow& row, qint64, qint64 total) {
        EXPECT_EQ(total, 2);
        streamed << row.text(CashColKey);
        return true;
    }));
    ASSERT_EQ(streamed.size(), 2);
    // One expense of the default 10,000 and no income: 0 - 10,000.
    EXPECT_EQ(streamed.last(), QStringLiteral("  ▶  합   계  :  (현 잔액 : -10,000)"));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
