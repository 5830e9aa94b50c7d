// The shared bad-customer list on the central customer database: the resident-number rules, the
// list's counters and filters, the entry dialog's saves, the contract window's number check, an
// unreachable central database, and the shop's own lists that stay on the shop database.
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "customers/BlacklistStore.h"
#include "customers/ui/dlgUpdateBlacklist.h"
#include "customers/ui/frmBlacklist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTest>

namespace {

TEST(BlacklistRules, ResidentNumberBoxMasksACompleteNumber) {
    // Thirteen digits, with or without the hyphen, are masked after the seventh, and the caret
    // number stays as it was. At seven digits the hyphen is inserted and the caret moves from 7 to
    // 8, staying behind the digit just typed. A blank in the middle keeps the text from counting
    // as complete, so that case stays unmasked in the box and is left to the save rule tested
    // next.
    const struct {
        const char* in;
        int caret;
        const char* out;
        int outCaret;
    } cases[] = {
        {"9001011234567", 13, "900101-1******", 13},
        {"900101-1234567", 14, "900101-1******", 14},
        {"9001011", 7, "900101-1", 8},
        {"900101", 6, "900101", 6},
        {"900101-12345", 12, "900101-12345", 12},
        {"900101 1234567", 14, "900101- 1234567", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const BoxText r = MaskJuminInput({QString::fromUtf8(c.in), c.caret});
        EXPECT_EQ(r.text, QString::fromUtf8(c.out));
        EXPECT_EQ(r.caret, c.outCaret);
    }
}

TEST(BlacklistRules, SaveKeepsAtMostSevenDigits) {
    // Only digits count: "90a0101b1234567" is read as 9001011234567 and stored as 900101-1 with
    // six stars. Twelve digits are cut in the same way, although the box does not mask them. Up to
    // seven digits without stars stay as typed, apart from blanks around them.
    const struct {
        const char* in;
        const char* stored;
    } cases[] = {
        {"900101-1******", "900101-1******"},
        {"900101123456", "900101-1******"},
        {"900101 1234567", "900101-1******"},
        {"9001011234567", "900101-1******"},
        {"90a0101b1234567", "900101-1******"},
        {"900101", "900101"},
        {"900101-1", "900101-1"},
        {" 900101 ", "900101"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlackJuminForSave(QString::fromUtf8(c.in)), QString::fromUtf8(c.stored)) << c.in;
}

class BlacklistTest : public DbTest {
protected:
    MessageCapture msgs;
    // Stops the program's clock on 20 May 2024, the day that new entries are expected to carry.
    FixedClock clock{QDateTime(QDate(2024, 5, 20), QTime(10, 0))};
    // The central database's address before the test. One test changes the port, and TearDown puts
    // the address back even when an ASSERT ended the test early.
    DbEndpoint savedMaster;

    void SetUp() override {
        DbTest::SetUp();
        savedMaster = gInstall.master;
        crm(QStringLiteral("DELETE FROM Blacklist"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌터카')"));
        // Loads the shop's name, which the entry dialog fills in as the reporting company.
        ReadSetupData();
        // A user without any rights: the shared list asks none.
        gAdminCd = 77;
        gBusy = false;
    }
    void TearDown() override {
        gInstall.master = savedMaster;
        gAdminCd = 0;
        // A test that stopped at an ASSERT may have left the shop connection open.
        CloseDB();
        DbTest::TearDown();
    }
    // Runs SQL on the central customer database, where the list lives; shopSql would go to the
    // shop's own.
    static QSqlQuery crm(const QString& sql, const QVariantList& params = {}) {
        return TestSql(crmDb(), sql, params);
    }
    // Inserts a row directly and returns its key. The number is stored as given, with no masking,
    // so callers pass it already in stored form. The company differs from the shop's name, so a
    // test can tell a stored name from the dialog's default.
    static int entry(const QString& type, const QString& day, const QString& name, const QString& jumin,
                     const QString& tel, const QString& remark = QStringLiteral("연체")) {
        return TestScalar(
                   crmDb(),
                   QStringLiteral(
                       "INSERT INTO Blacklist (RegType, RegDt, Bname, BJuminNo, BTelNo, RegNm, Remark) "
                       "VALUES (?, ?::date, ?, ?, ?, '어느렌터카', ?) RETURNING BlackKey"),
                   {type, day, name, jumin, tel, remark})
            .toInt();
    }
    // Finds name, number, phone and company as boxes 0 to 3. The remark, txtUpdate_4, is a
    // QPlainTextEdit, so this lookup returns null for it.
    static QLineEdit* box(QWidget& d, int i) {
        return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i));
    }
    static QStringList names(frmBlacklist& f) {
        QStringList out;
        // Called before the row count is read, as in the other tests here. Column 4 of the grid
        // holds the name.
        f.countRows();
        for (int r = 1; r <= f.grid()->sheet()->maxRows(); ++r)
            out << GetCellText(f.grid(), 4, r);
        return out;
    }
    static QString summary(frmBlacklist& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // Picks the field by its position in the combo, where 0 is the name, 1 the resident number, 2
    // the phone and 3 the remark. An empty text lists everybody.
    static void search(frmBlacklist& f, int field, const QString& text) {
        f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(field);
        f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(text);
        f.BtnSerch_Click();
        f.countRows();
    }
};

TEST_F(BlacklistTest, CountersAndFilters) {
    entry(QStringLiteral("11"), QStringLiteral("2024-05-01"), QStringLiteral("홍길동"),
          QStringLiteral("900101-1******"), QStringLiteral("010-1234-5678"));
    entry(QStringLiteral("11"), QStringLiteral("2024-05-31"), QStringLiteral("김영희"),
          QStringLiteral("920202-2******"), QStringLiteral("01098765432"));
    // This entry is different on purpose: a day just after May for the date filter, and a remark
    // with a line break and a percent sign for the text search.
    entry(QStringLiteral("21"), QStringLiteral("2024-06-01"), QStringLiteral("이철수"),
          QStringLiteral("800303"), QStringLiteral("02-555-1234"), QStringLiteral("줄1\n줄2 100%"));
    frmBlacklist f;
    // The first activation shows the list and its counters, as every list does; a refresh the same.
    ASSERT_TRUE(ShowActivated(f));
    f.countRows();
    EXPECT_EQ(f.activateCount(), 1);
    // The first round checks what the activation loaded, the second what a search with nothing
    // entered gives; both must agree.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(summary(f, 0), QStringLiteral("전체현황 : 3 명"));
        EXPECT_EQ(summary(f, 1), QStringLiteral("업종현황 : 2 명"));
        // The order is by name, not by day or by insertion.
        EXPECT_EQ(names(f),
                  (QStringList{QStringLiteral("김영희"), QStringLiteral("이철수"), QStringLiteral("홍길동")}));
        f.BtnSerch_Click();
        f.countRows();
    }

    // Phone numbers match by their digits whatever the hyphens, on either side: 01012345678 finds
    // 010-1234-5678, and 555-12 finds part of 02-555-1234. A percent sign is an ordinary
    // character; as a LIKE wildcard it would have found all three rows. The text with a quote and
    // a semicolon is only a name that nobody has, and the searches after it show that the table is
    // still there.
    const struct {
        int field;
        const char* text;
        QStringList found;
    } cases[] = {
        {2, "01012345678", {QStringLiteral("홍길동")}}, {2, "010-9876-5432", {QStringLiteral("김영희")}},
        {2, "555-12", {QStringLiteral("이철수")}},      {1, "900101-1", {QStringLiteral("홍길동")}},
        {3, "100%", {QStringLiteral("이철수")}},        {3, "%", {QStringLiteral("이철수")}},
        {0, "'; DROP TABLE Blacklist; --", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        search(f, c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(names(f), c.found);
    }
    // The 1st to the 31st: the 31st in, the 1st of the next month out.
    search(f, 0, QString());
    // Position 1 brings the two date boxes into the search. The empty search just before has
    // already removed the text filter, so only the days decide.
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(1);
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 5, 1));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 5, 31));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(names(f), (QStringList{QStringLiteral("김영희"), QStringLiteral("홍길동")}));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(BlacklistTest, EmptyTableShowsZeroCounters) {
    frmBlacklist f;
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(summary(f, 0), QStringLiteral("전체현황 : 0 명"));
    EXPECT_EQ(summary(f, 1), QStringLiteral("업종현황 : 0 명"));
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 0);
    // Edit on an empty grid does nothing.
    DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
    f.BtnFunc_Click(1);
    EXPECT_TRUE(script.opened().isEmpty());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(BlacklistTest, TypingACompleteNumberShowsItMasked) {
    // True opens the dialog for a new entry, false for an existing one.
    dlgUpdateBlacklist d(true);
    d.show();
    TypeText(box(d, 1), QStringLiteral("9001011234567"));
    EXPECT_EQ(box(d, 1)->text(), QStringLiteral("900101-1******"));
    // Emptied first so that only the typed text counts. Letters are dropped and the hyphens set
    // while typing.
    box(d, 2)->clear();
    QTest::keyClicks(box(d, 2), QStringLiteral("010ab12345678"));
    EXPECT_EQ(box(d, 2)->text(), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(box(d, 3)->text(), QStringLiteral("오르베사렌터카"));
}

TEST_F(BlacklistTest, NewEntriesStoreNoWholeNumber) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"900101123456", "900101-1******"}, {"900101 1234567", "900101-1******"}, {"900101", "900101"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        msgs.clear();
        crm(QStringLiteral("DELETE FROM Blacklist"));
        frmBlacklist f;
        // Starts at -1, which no row count can be, so a script that never ran is noticed in the
        // last check.
        int refreshedBeforeMessage = -1;
        DialogScript script([&](QDialog& dlg) {
            // The cast relies on the list's first button opening this dialog and no other.
            auto& d = static_cast<dlgUpdateBlacklist&>(dlg);
            box(d, 0)->setText(QStringLiteral("홍길동"));
            box(d, 1)->setText(QString::fromUtf8(c.typed));
            d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_4"))
                ->setPlainText(QStringLiteral("미납\n연락두절"));
            d.BtnFunc_Click(0);
            // Read while the dialog call is still running, so one row here means that the save
            // itself reloaded the list, not the code after the dialog.
            refreshedBeforeMessage = f.grid()->sheet()->maxRows();
            return d.result();
        });
        // Opens the dialog; the script above fills it in and saves before this call returns.
        f.BtnFunc_Click(0);
        // Reads the row back from the table, so the checks cover what was stored and not what the
        // dialog shows. The number must already be cut there, also when twelve digits or a blank
        // kept the box from masking it.
        QSqlQuery q = crm(QStringLiteral("SELECT RegType, RegDt, BJuminNo, RegNm, Remark FROM Blacklist"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("11"));
        EXPECT_EQ(q.value(1).toDate(), QDate(2024, 5, 20));
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(c.stored));
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("오르베사렌터카"));
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("미납\n연락두절"));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 홍길동님에 대한 정보를 등록 하였습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("불량고객"));
        EXPECT_EQ(refreshedBeforeMessage, 1);
    }
}

TEST_F(BlacklistTest, EditKeepsTypeAndDayAndEmptyNameStops) {
    // Type 21 and a day in 2023 differ from the 11 and 20 May 2024 that a new entry gets, so an
    // edit that wrote the defaults would show.
    const int key = entry(QStringLiteral("21"), QStringLiteral("2023-01-02"), QStringLiteral("김영희"),
                          QStringLiteral("920202-2******"), QStringLiteral("010-9876-5432"));
    frmBlacklist f;
    f.BtnSerch_Click();
    f.countRows();
    DialogScript script([&](QDialog& dlg) {
        auto& d = static_cast<dlgUpdateBlacklist&>(dlg);
        EXPECT_EQ(box(d, 0)->text(), QStringLiteral("김영희"));
        EXPECT_EQ(box(d, 3)->text(), QStringLiteral("어느렌터카"));
        // The first save stops at the empty name with a message and leaves the dialog open. The
        // same dialog then saves once the name is filled in.
        box(d, 0)->clear();
        d.BtnFunc_Click(0);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("고객성명은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
        box(d, 0)->setText(QStringLiteral("김영희2"));
        d.BtnFunc_Click(0);
        return d.result();
    });
    f.BtnFunc_Click(1);
    QSqlQuery q =
        crm(QStringLiteral("SELECT RegType, RegDt, Bname FROM Blacklist WHERE BlackKey = ?"), {key});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("21"));
    EXPECT_EQ(q.value(1).toDate(), QDate(2023, 1, 2));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("김영희2"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 김영희2님에 대한 정보를 수정 하였습니다."));
    // The test has not searched again, so the new name in the grid comes from the edit.
    EXPECT_EQ(GetCellText(f.grid(), 4, 1), QStringLiteral("김영희2"));
}

TEST_F(BlacklistTest, AnEntryThatCannotBeReadDoesNotOpen) {
    dlgUpdateBlacklist d(false);
    // SetUp empties the table, so no row has this key. The load must report the failure by its
    // return value and also tell the user.
    EXPECT_FALSE(d.Sp_GetCustomerSub(424242));
    EXPECT_GE(msgs.count(), 1);
}

TEST_F(BlacklistTest, CheckFindsTheFirstSevenDigits) {
    entry(QStringLiteral("11"), QStringLiteral("2024-05-01"), QStringLiteral("홍길동"),
          QStringLiteral("900101-1******"), QStringLiteral("010-1234-5678"), QStringLiteral("미납"));
    // An entry with a birth date only must never be found, not even by the same six digits, since
    // many people share a birthday.
    entry(QStringLiteral("11"), QStringLiteral("2024-05-01"), QStringLiteral("생일만"),
          QStringLiteral("900101"), QString());
    // The number is compared by its first seven digits, with or without the hyphen. 900101-2
    // differs in the seventh, and six digits or none are too few to find anybody.
    const struct {
        const char* number;
        int rows;
    } cases[] = {{"900101-1234567", 1}, {"9001011234567", 1}, {"900101-2234567", 0}, {"900101", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        QSqlQuery q =
            crm(QStringLiteral("SELECT * FROM sGet_CheckBlacklist(?, NULL)"), {QString::fromUtf8(c.number)});
        int rows = 0;
        while (q.next()) {
            ++rows;
            EXPECT_EQ(q.value(QStringLiteral("Bname")).toString(), QStringLiteral("홍길동"));
            EXPECT_EQ(q.value(QStringLiteral("BJuminNo")).toString(), QStringLiteral("900101-1******"));
            EXPECT_EQ(q.value(QStringLiteral("Remark")).toString(), QStringLiteral("미납"));
            EXPECT_EQ(q.value(QStringLiteral("RegNm")).toString(), QStringLiteral("어느렌터카"));
            // Exactly the four columns checked above, so a column added to the function's result
            // has to be noticed here.
            EXPECT_EQ(q.record().count(), 4);
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(BlacklistTest, UnreachableCentralDatabaseLeavesTheListUsableAndTheShopWorking) {
    entry(QStringLiteral("11"), QStringLiteral("2024-05-01"), QStringLiteral("홍길동"),
          QStringLiteral("900101-1******"), QString());
    frmBlacklist f;
    f.BtnSerch_Click();
    f.countRows();
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 1);
    // Drops the open central link so that the next search has to connect again with the changed
    // port; a link still open could have served it.
    gMasterListConn.release();
    gInstall.master.port = QStringLiteral("1"); // nothing listens there
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(msgs.count(), 1); // the layer's one message after both attempts
    // The busy flag has to be cleared on the failing path too.
    EXPECT_FALSE(gBusy);
    // The next shop action opens the shop database.
    ASSERT_TRUE(OpenDB());
    // Asks the server itself which database answers, which shows that the failed central access
    // did not redirect the shop's connection.
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT current_database()")));
    EXPECT_EQ(gRs.value(0).toString(), shopDb());
    CloseDB();
    // With the address restored, the same window finds its entry again without being opened anew.
    gInstall.master = savedMaster;
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 1);
}

TEST_F(BlacklistTest, ShopListsStayOnTheShopDatabase) {
    DbRecordset rs;
    DbError error;
    // Without a link argument the read goes to the shop database.
    ASSERT_TRUE(ListRead(QStringLiteral("SELECT current_database()"), {}, &rs, &error));
    EXPECT_EQ(rs.cell(0, 0).toString(), shopDb());
    ASSERT_TRUE(ListRead(MasterListLink(), QStringLiteral("SELECT current_database()"), {}, &rs, &error));
    EXPECT_EQ(rs.cell(0, 0).toString(), crmDb());
    // Repeated after the central read to show that choosing the central link holds for that one
    // call and does not change the default.
    ASSERT_TRUE(ListRead(QStringLiteral("SELECT current_database()"), {}, &rs, &error));
    EXPECT_EQ(rs.cell(0, 0).toString(), shopDb());
    // The two links are separate connections and stay open side by side.
    EXPECT_TRUE(gListConn.isOpen());
    EXPECT_TRUE(gMasterListConn.isOpen());
    // Released so that the next use of the central list connects afresh.
    gMasterListConn.release();
}

} // namespace
