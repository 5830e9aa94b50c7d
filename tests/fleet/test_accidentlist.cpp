// The accident list against the real server: the counts over the whole table, the state tabs and
// the state colour, the telephone search on both sides of the dashes, the day bounds of the three
// date kinds, the branch user, the rights at the first activation, the delete question, the
// report's refusal and the SMS hand-off.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/SmsHandOff.h"
#include "core/grid/SpreadModel.h"
#include "fleet/incidents/AccidentReport.h"
#include "fleet/incidents/AccidentStore.h"
#include "fleet/incidents/ui/frmCarAccident.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>

namespace {

// Each test starts with empty accident, rights and branch tables, one branch row, and the three
// session globals reset. The helpers fill the screen's controls by object name and read the grid
// back as trimmed text, with rows and columns counted from 1.
class AccidentListTest : public DbTest {
protected:
    // The fixed day decides what a freshly opened list holds: with 18 December 2026 the month in
    // view is December 2026. The tests' dates are chosen against it, so moving the clock moves
    // rows in and out of the expected lists.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int gimpo = 0;

    // The base class goes first, since the statements below need its database. The globals outlive
    // the fixture, so they are reset here and again in TearDown(); a branch code left over would
    // narrow the next test's list.
    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"CarAccident", "AdminView", "Agent"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gimpo = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('김포공항점', '0', now()) "
                                          "RETURNING AgentCd"))
                    .toInt();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        gAgentCd = 0;
        gAdminCd = 0;
        DbTest::TearDown();
    }
    // Adds one accident and returns the key the server gave it. The registration time is fixed at
    // 2026-12-01 09:00 and no branch is set. `more` is spliced into an UPDATE as SQL text, so it
    // must be a valid SET list with its own quotes; it can also replace a default, as with RegDt.
    int add(const QString& status, const QString& day, const QString& area, const QString& more = {}) {
        const int key = shopScalar(QStringLiteral("INSERT INTO CarAccident (AccStatus, AccDt, AccTime, AccArea, CarNo, CustNm, "
                                                  "AdminCd, RegDt) VALUES (?, ?, '10시:00분', ?, '12가3456', '김민수', 0, "
                                                  "'2026-12-01 09:00') RETURNING CarAcKey"),
                                   {status, day, area})
                            .toInt();
        if (!more.isEmpty())
            shopSql(QStringLiteral("UPDATE CarAccident SET ") + more + QStringLiteral(" WHERE CarAcKey = ?"), {key});
        return key;
    }
    static int rows(ListScreen& f) { return f.grid()->sheet()->maxRows(); }
    static QString cell(ListScreen& f, int col, int row) { return GetCellText(f.grid(), col, row).trimmed(); }
    static QStringList column(ListScreen& f, int col) {
        QStringList out;
        for (int r = 1; r <= rows(f); ++r)
            out << cell(f, col, r);
        return out;
    }
    // A failed ASSERT leaves only this helper, not the test that called it. countRows() follows
    // the activation, as it follows each later search or tab change here, before the rows are
    // read.
    static void shown(ListScreen& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static void search(ListScreen& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
    static void setDates(QWidget& f, const QDate& a, const QDate& b) {
        f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(a);
        f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(b);
    }
    // Sets the field, the text and the date kind together, so nothing is left from an earlier
    // call. With `days` left at 0 the date bounds are off as well. The callers run search()
    // afterwards.
    static void find(QWidget& f, int field, const QString& text, int days = 0) {
        f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(field);
        f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
        f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(days);
    }
    static QString summary(QWidget& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // `flags` holds one character per right and must be exactly seven long: the INSERT has eight
    // markers, one for the user and seven for the flags. The row is written first and then loaded
    // over an open connection, so call this before the screen is shown.
    void rights(int adminCd, const QString& flags) {
        gAdminCd = adminCd;
        QVariantList p{adminCd};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'B0007', ?, ?, ?, ?, ?, ?, ?)"), p);
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};

// One row for each of the three states and one with the unknown state "7". The 보류 row lies in
// 2025, so the opened list shows three rows while the counts cover four.
TEST_F(AccidentListTest, TheCountsCoverTheWholeTableAndTheTabsTheStates) {
    add(QStringLiteral("0"), QStringLiteral("2026-12-10"), QStringLiteral("접수건"));
    add(QStringLiteral("1"), QStringLiteral("2026-12-11"), QStringLiteral("완결건"));
    add(QStringLiteral("2"), QStringLiteral("2025-01-05"), QStringLiteral("보류건"));
    add(QStringLiteral("7"), QStringLiteral("2026-12-12"), QStringLiteral("이상건"));
    frmCarAccident f;
    shown(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("사고관리"));
    // This month, newest first; the counts whatever the filters.
    EXPECT_EQ(column(f, AccColArea), (QStringList{QStringLiteral("이상건"), QStringLiteral("완결건"), QStringLiteral("접수건")}));
    // The total is 4 although the three state counts add up to 3: the "7" row is counted in the
    // total but in none of the states.
    EXPECT_EQ(summary(f, 0), QStringLiteral("전체 : 4 건"));
    EXPECT_EQ(summary(f, 1), QStringLiteral("접수 : 1 건"));
    EXPECT_EQ(summary(f, 2), QStringLiteral("완료 : 1 건"));
    EXPECT_EQ(summary(f, 3), QStringLiteral("보류 : 1 건"));
    // Each state tab is named by the word its count and its rows use.
    auto* tabs = f.findChild<QTabWidget*>();
    const char* const words[] = {"접수", "완료", "보류"};
    // Starts at 1 because index 0 is the total. The captions contain padding blanks, which are
    // removed before the comparison.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(QString(tabs->tabText(i)).remove(QLatin1Char(' ')), QString::fromUtf8(words[i - 1])) << i;
        EXPECT_TRUE(summary(f, i).startsWith(QString::fromUtf8(words[i - 1]))) << i;
    }
    // Row 1 is the newest accident, the one with state "7": a state outside the known ones is
    // displayed as 보류.
    EXPECT_EQ(cell(f, AccColStatus, 1), QStringLiteral("보류"));
    // The stored "10시:00분" reads as a time.
    EXPECT_EQ(cell(f, AccColTime, 1), QStringLiteral("10시 00분"));
    EXPECT_EQ(f.grid()->sheet()->colHeaderRows(), 2);
    // The state's colour follows the row's own state.
    EXPECT_EQ(f.grid()->sheet()->prop(AccColStatus, 1, Spread::Prop::ForeColor).value<QColor>(), QColor(255, 0, 0));
    // Row 3 is the 접수 row of 10 December. Blue here against red in row 1 shows that the colour is
    // set for each cell and not for the whole column.
    EXPECT_EQ(f.grid()->sheet()->prop(AccColStatus, 3, Spread::Prop::ForeColor).value<QColor>(), QColor(0, 0, 255));
    // Changing the tab is enough to get the new list; no search click is needed.
    f.findChild<QTabWidget*>()->setCurrentIndex(3);
    f.countRows();
    EXPECT_EQ(rows(f), 0); // "7" shows as 보류 but is no 보류 state; the 2025 row lies outside the month
    // Date kind 0 lifts the month bound while tab 3 stays chosen, so the 보류 row of 2025 now
    // appears.
    find(f, 0, QString(), 0);
    search(f);
    EXPECT_EQ(column(f, AccColArea), QStringList{QStringLiteral("보류건")});
    f.findChild<QTabWidget*>()->setCurrentIndex(1);
    f.countRows();
    EXPECT_EQ(column(f, AccColArea), QStringList{QStringLiteral("접수건")});
    EXPECT_EQ(summary(f, 0), QStringLiteral("전체 : 4 건"));
}

// The rows sit right at the edges of December: an accident on the 31st, a registration at 23:59 on
// the 31st, and one at 00:00 on 1 January that must stay out.
TEST_F(AccidentListTest, SearchesTelephonesDaysAndLiteralText) {
    add(QStringLiteral("0"), QStringLiteral("2026-12-31"), QStringLiteral("마지막날"), QStringLiteral("HTelNo = '010-1234-5678'"));
    add(QStringLiteral("0"), QStringLiteral("2027-01-01"), QStringLiteral("다음달"),
        QStringLiteral("TelNo = '0101234999', RegDt = '2027-01-01 00:00'"));
    add(QStringLiteral("0"), QStringLiteral("2026-12-15"), QStringLiteral("100% 과실"),
        QStringLiteral("OtherTelNo = '02-555-0101', RegDt = '2026-12-31 23:59', EditDt = NULL"));
    // The accident day is one day too early for December, but the registration (1 December) and
    // the edit (5 December) lie inside. The row therefore tells the date kinds apart.
    add(QStringLiteral("0"), QStringLiteral("2026-11-30"), QStringLiteral("전달"), QStringLiteral("EditDt = '2026-12-05 10:00'"));
    frmCarAccident f;
    shown(f);
    setDates(f, QDate(2026, 12, 1), QDate(2026, 12, 31));
    struct Case {
        // In the cases below 0 searches the place, 5 matches both HTelNo and TelNo, and 12 matches
        // OtherTelNo.
        int field;
        const char* text;
        // 0 sets no date bound, 1 bounds the accident day, 2 the registration time and 3 the edit
        // time. The order stays newest accident first whichever kind filters, as the case with 2
        // shows: 31 December, 15 December, 30 November.
        int days;
        QStringList want;
    };
    // Dashes count on neither side: "010-1234" and "0101234" both find the stored "010-1234-5678"
    // and "0101234999". "%" must match as a plain character; as a wildcard it would return all
    // four rows. A lone quote finds nothing and must not break the query, and blanks alone mean no
    // text filter.
    const Case cases[] = {
        {5, "010-1234", 0, {QStringLiteral("다음달"), QStringLiteral("마지막날")}},
        {5, "0101234", 0, {QStringLiteral("다음달"), QStringLiteral("마지막날")}},
        {12, "5550101", 0, {QStringLiteral("100% 과실")}},
        {0, "%", 0, {QStringLiteral("100% 과실")}},
        {0, "'", 0, {}},
        {0, "   ", 1, {QStringLiteral("마지막날"), QStringLiteral("100% 과실")}},
        {0, "", 2, {QStringLiteral("마지막날"), QStringLiteral("100% 과실"), QStringLiteral("전달")}},
        {0, "", 3, {QStringLiteral("전달")}},
    };
    for (const Case& c : cases) {
        find(f, c.field, QString::fromUtf8(c.text), c.days);
        search(f);
        EXPECT_EQ(column(f, AccColArea), c.want) << c.text << " " << c.days;
    }
}

// The first accident has no branch and is listed as 본사. The branch user gets one row, yet the
// total stays 2, because the counts are not narrowed to the branch.
TEST_F(AccidentListTest, ABranchUserSeesOnlyTheBranchsAccidents) {
    add(QStringLiteral("0"), QStringLiteral("2026-12-10"), QStringLiteral("본사건"));
    add(QStringLiteral("0"), QStringLiteral("2026-12-11"), QStringLiteral("김포건"), QStringLiteral("AgentCd = %1").arg(gimpo));
    frmCarAccident all;
    shown(all);
    EXPECT_EQ(column(all, 12), (QStringList{QStringLiteral("김포공항점"), QStringLiteral("본사")}));
    // Set before the second screen is built, so that its first list is already the branch user's.
    gAgentCd = gimpo;
    frmCarAccident branch;
    shown(branch);
    EXPECT_EQ(column(branch, AccColArea), QStringList{QStringLiteral("김포건")});
    EXPECT_EQ(summary(branch, 0), QStringLiteral("전체 : 2 건"));
}

TEST_F(AccidentListTest, RightsAtTheFirstActivation) {
    add(QStringLiteral("0"), QStringLiteral("2026-12-10"), QStringLiteral("접수건"));
    // Without the read-sum right: nothing shown, nothing said.
    rights(7, QStringLiteral("1011111"));
    {
        frmCarAccident f;
        shown(f);
        EXPECT_EQ(rows(f), 0);
        // The caption stays without a number, which differs from a count of 0.
        EXPECT_EQ(summary(f, 0), QStringLiteral("전체 : "));
        EXPECT_TRUE(msgs.shown().isEmpty());
    }
    // With it but without the read right: the counts and the refusal, no rows.
    shopSql(QStringLiteral("DELETE FROM AdminView"));
    // The first flag is the read right and the second the read-sum right, so "0111111" lacks only
    // the former, as "1011111" above lacked only the latter.
    rights(8, QStringLiteral("0111111"));
    frmCarAccident f;
    shown(f);
    EXPECT_EQ(rows(f), 0);
    EXPECT_EQ(summary(f, 0), QStringLiteral("전체 : 1 건"));
    // The first half left no message, so this one is the refusal from the second screen.
    EXPECT_EQ(msgs.count(), 1);
}

// The rows list as 10, 9 and 8 December, so row 1 is `first`. The middle one has no mobile number,
// which matters for the SMS rows.
TEST_F(AccidentListTest, TheDeleteQuestionReportAndSms) {
    const int first = add(QStringLiteral("0"), QStringLiteral("2026-12-10"), QStringLiteral("역삼동 사거리"),
                          QStringLiteral("HTelNo = '010-1111-2222', CustCd = 77"));
    add(QStringLiteral("1"), QStringLiteral("2026-12-09"), QStringLiteral("없는번호"), QStringLiteral("HTelNo = NULL"));
    add(QStringLiteral("1"), QStringLiteral("2026-12-08"), QStringLiteral("두번째"), QStringLiteral("HTelNo = '011-333-4444'"));
    frmCarAccident f;
    shown(f);
    ASSERT_EQ(rows(f), 3);
    f.grid()->setActiveCell(1, AccColArea);
    // No: nothing deleted, the list searched again.
    msgs.answer(MsgAnswer::No);
    // The answer has to be set before the click, because the question is asked inside this call.
    // Button 2 deletes, 4 prints the report and 7 hands over to SMS.
    f.BtnFunc_Click(2);
    f.countRows();
    // ASSERT, since the next lines index the first message.
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("사고내역 삭제"));
    EXPECT_EQ(msgs.shown()[0].text,
              QStringLiteral("삭제확인 : 사고내용에 대해서 삭제처리를 합니다.\r\n\r\n\r\n사고일시 : 2026-12-10, 사고장소 : "
                             "역삼동 사거리에 발생한 사고내역을 삭제처리 하시겠습니까.?"));
    EXPECT_EQ(rows(f), 3);
    // The report of the selected accident.
    QStringList printed;
    // The replacement holds a reference to the local `printed`, so it must be taken out again
    // before the test ends.
    SetAccidentReportPrint([&](const QString& key, QWidget*) { printed << key; });
    f.grid()->setActiveCell(1, AccColArea);
    f.BtnFunc_Click(4);
    EXPECT_EQ(printed, QStringList{QString::number(first)});
    SetAccidentReportPrint({});
    // The SMS hand-off: the customer code, the name and the mobile number of every row.
    SmsGridColumns cols;
    QStringList phones;
    // The previous hand-off is kept and put back after the click, because this one refers to
    // locals of the test. `rowsOf` walks the rows and calls the inner function for each; its text
    // is read during that call.
    const SmsHandOff before = SetSmsHandOff([&](const SmsRows& rowsOf, const SmsGridColumns& c) {
        cols = c;
        rowsOf([&](const SpreadRow& r, qint64, qint64) {
            phones << r.text(c.phone);
            return true;
        });
    });
    f.BtnFunc_Click(7);
    SetSmsHandOff(before);
    EXPECT_EQ(cols.key, AccColCustCd);
    EXPECT_EQ(cols.name, AccColCustNm);
    EXPECT_EQ(cols.phone, AccColHTelNo);
    // The row without a number is handed over with an empty text instead of being skipped.
    EXPECT_EQ(phones, (QStringList{QStringLiteral("010-1111-2222"), QString(), QStringLiteral("011-333-4444")}));
    // Yes: the row goes, the completion message, the list without it.
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    f.grid()->setActiveCell(1, AccColArea);
    f.BtnFunc_Click(2);
    f.countRows();
    // last() is used because the question comes first and the completion message after it.
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(rows(f), 2);
    EXPECT_EQ(summary(f, 0), QStringLiteral("전체 : 2 건"));
}

// Deletes the same key twice over one open connection. The second call matches no row and must
// report Gone, so that a caller can tell it from a delete that took place.
TEST_F(AccidentListTest, TheDeleteOfARowGoneElsewhereIsNoSuccess) {
    const int key = add(QStringLiteral("0"), QStringLiteral("2026-12-10"), QStringLiteral("사라질건"));
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(DeleteAccident(key), WriteResult::Done);
    EXPECT_EQ(DeleteAccident(key), WriteResult::Gone);
    CloseDB();
}

} // namespace
