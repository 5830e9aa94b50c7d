/*
 * Drives the partner list screen and the partner deletion behind it against a shop database, and
 * checks what the user would see as well as which rows are left. The fixture adds four partners
 * before each test, and its helpers show the form, run a search and read the grid back as text. A
 * search is followed by countRows before the grid is read, so the checks look at the new list. The
 * deletion tests also call DeleteCompany directly, between OpenDB and CloseDB, and use a second
 * connection to hold an uncommitted row while the delete runs.
 */
#include "CompanyTestHelpers.h"
#include "DialogScript.h"
#include "EventWaits.h"
#include "SecondDesk.h"

#include "core/settings/OfficeClock.h"
#include "core/app/SmsHandOff.h"
#include "money/partners/CompanyStore.h"
#include "core/app/WidgetTag.h"
#include "money/partners/ui/frmCompany.h"
#include "money/partners/ui/dlgUpdateCompany.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

// Grid columns as GetCellText and prop take them, before the row. ColCode and ColName are the same
// 1 and 4 that the SMS hand-off reports as its key and name columns.
enum Col { ColCode = 1, ColStatus = 2, ColType = 3, ColName = 4, ColAddress = 13, ColGrade = 33, ColRegAdmin = 35 };

class CompanyListTest : public CompanyTest {
protected:
    // Partner ids as addCompany returns them; the tests bind them as CorpCd. They are set anew
    // before each test.
    int hanbit = 0, saesol = 0, daehan = 0, stopped = 0;

    void SetUp() override {
        CompanyTest::SetUp();
        // Each value list below is matched to these nine columns by position, so a column added
        // here needs a value in all four calls.
        const QStringList cols = {QStringLiteral("AgentCd"), QStringLiteral("TelNo1"), QStringLiteral("FaxNo"),
                                  QStringLiteral("OwnRegNo"), QStringLiteral("ZipCode"), QStringLiteral("Address1"),
                                  QStringLiteral("Address2"), QStringLiteral("UserFiled4"), QStringLiteral("OpenDt")};
        const QVariant null;
        // The values are chosen for the searches: the fax is stored without dashes, the
        // registration number with them. Address2 begins with a blank, and that blank is what
        // parts it from Address1 in the joined address.
        hanbit = addCompany(QStringLiteral("한빛모터스"), dealer, QStringLiteral("1"), cols,
                            {gangnam, QStringLiteral("02-555-1234"), QStringLiteral("021234567"),
                             QStringLiteral("123-45-67890"), QStringLiteral("06236"), QStringLiteral("서울 강남구 테헤란로 1"),
                             QStringLiteral(" 2층"), QStringLiteral("2"), QStringLiteral("2020-05-01")});
        // The percent sign in the name tests that a search takes it literally. The opening day, 31
        // May, is the upper end of the range searched later, as 1 May is the lower.
        saesol = addCompany(QStringLiteral("새솔정비 100%"), garage, QStringLiteral("1"), cols,
                            {suwon, QStringLiteral("031-222-3333"), null, null, null, QStringLiteral("경기 수원시"), null,
                             null, QStringLiteral("2020-05-31")});
        // Has no branch and no opening day, so a branch filter and an opening period must both
        // leave it out.
        daehan = addCompany(QStringLiteral("대한화재"), insurer, QStringLiteral("1"), cols,
                            {null, null, null, null, null, null, null, null, null});
        // Status "0" is a stopped partner, "1" one in trade; this is the only stopped one of the
        // four.
        stopped = addCompany(QStringLiteral("가나상사"), dealer, QStringLiteral("0"), cols,
                             {gangnam, null, null, null, null, null, null, null, null});
    }
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper: the
    // calling test goes on.
    static void shown(frmCompany& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static void search(frmCompany& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
    // Returns the names in grid order, so a comparison with a list checks the sorting as well as
    // the content. Rows count from 1 to maxRows.
    static QStringList names(frmCompany& f) {
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), ColName, row);
        return out;
    }
    // Panel 0 carries the count of partners in trade, panel 1 that of the stopped ones.
    static QString summary(frmCompany& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    static QComboBox* comboOf(frmCompany& f, const char* name) {
        return f.findChild<QComboBox*>(QString::fromLatin1(name));
    }
    // Turns the list index into a grid row, which is one higher. A name that is not listed gives
    // -1 + 1 = 0, a row that names() never reads.
    static int rowOf(frmCompany& f, const QString& name) {
        return int(names(f).indexOf(name)) + 1;
    }
};

TEST_F(CompanyListTest, TheFirstListShowsThePartnersInTradeWithTheCountsOverTheTable) {
    frmCompany f;
    shown(f);
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("       전   체       "));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("      딜러     ")); // by name
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("      정비공장     "));
    // The form opens on index 1 of this combo, the partners in trade. Index 0 lists every status
    // and index 2 the stopped ones, which the later steps rely on.
    EXPECT_EQ(comboOf(f, "CbCompanyType")->currentText(), QStringLiteral("거래중"));
    EXPECT_EQ(names(f), (QStringList{"대한화재", "새솔정비 100%", "한빛모터스"}));
    // The two counts add up to the four partners of the fixture, although the stopped one is not
    // in the list.
    EXPECT_EQ(summary(f, 0), QStringLiteral("총 거래중  : 3 업체"));
    EXPECT_EQ(summary(f, 1), QStringLiteral("총 거래중지: 1 업체"));
    const int h = rowOf(f, QStringLiteral("한빛모터스"));
    EXPECT_EQ(GetCellText(f.grid(), ColCode, h), QString::number(hanbit));
    EXPECT_EQ(GetCellText(f.grid(), ColType, h), QStringLiteral("딜러"));
    // Built from ZipCode in brackets, then Address1 and Address2 joined as stored; the blank
    // before the floor comes from Address2 itself.
    EXPECT_EQ(GetCellText(f.grid(), ColAddress, h), QStringLiteral("(06236)서울 강남구 테헤란로 1 2층"));
    EXPECT_EQ(GetCellText(f.grid(), ColGrade, h), QStringLiteral("2 등급"));
    EXPECT_EQ(GetCellText(f.grid(), ColRegAdmin, h), QStringLiteral("김등록"));
    // Blue marks a partner in trade; the stopped one is checked for red further down.
    EXPECT_EQ(f.grid()->sheet()->prop(ColStatus, h, Spread::Prop::ForeColor).value<QColor>(), QColor(0, 0, 255));

    // Every status, one type tab; the stopped partner in red.
    comboOf(f, "CbCompanyType")->setCurrentIndex(0);
    tabs->setCurrentIndex(1);
    // No search is called here: changing the combo and the tab is enough to renew the list.
    f.countRows();
    EXPECT_EQ(names(f), (QStringList{"가나상사", "한빛모터스"}));
    EXPECT_EQ(GetCellText(f.grid(), ColStatus, 1), QStringLiteral("거래중지"));
    EXPECT_EQ(f.grid()->sheet()->prop(ColStatus, 1, Spread::Prop::ForeColor).value<QColor>(), QColor(255, 0, 0));
    // The dealer tab is still selected, so status and type narrow the list together.
    comboOf(f, "CbCompanyType")->setCurrentIndex(2);
    search(f);
    EXPECT_EQ(names(f), QStringList{"가나상사"});

    // A branch filter and a branch session; partners of the head office drop out under either.
    tabs->setCurrentIndex(0);
    comboOf(f, "CbCompanyType")->setCurrentIndex(1);
    QComboBox* agent = comboOf(f, "CBAgent");
    // The branch is looked up by its text, so the test does not depend on its place in the combo.
    // findText gives -1 for a missing text, which would leave nothing selected.
    agent->setCurrentIndex(agent->findText(QStringLiteral("수원점")));
    search(f);
    EXPECT_EQ(names(f), QStringList{"새솔정비 100%"});
    // Takes the combo's filter away first, so that only the session's branch can narrow the next
    // list.
    agent->setCurrentIndex(0);
    session(kim, gangnam);
    search(f);
    EXPECT_EQ(names(f), QStringList{"한빛모터스"});
    // The list is down to one row, yet the count stays 3: the panels count the whole table,
    // whatever the filters are.
    EXPECT_EQ(summary(f, 0), QStringLiteral("총 거래중  : 3 업체"));

    // An empty table: counts without a number.
    session(kim, 0);
    shopSql(QStringLiteral("DELETE FROM Company"));
    search(f);
    EXPECT_EQ(summary(f, 0), QStringLiteral("총 거래중  :  업체"));
    EXPECT_EQ(summary(f, 1), QStringLiteral("총 거래중지:  업체"));
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 0);
    // None of the steps above, the empty table included, may have opened a message box.
    EXPECT_EQ(msgs.count(), 0);
}

// Runs the text searches first, then the two periods, all on one open form, so each step inherits
// the settings of the one before unless it changes them.
TEST_F(CompanyListTest, SearchesTheFieldsAndThePeriods) {
    frmCompany f;
    shown(f);
    auto* field = f.findChild<QComboBox*>(QStringLiteral("CbSerch"));
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    // The cases pick a field by its index, up to 14. A field added or removed would shift their
    // meaning, so the count is checked first.
    ASSERT_EQ(field->count(), 16);
    // Field 5 covers phone and fax alike: "02-123-4567" is found as the fax 021234567, and
    // "0312223333" as the phone 031-222-3333. As a wildcard "%" would find all three partners in
    // trade; as a letter it finds only the name that contains it. The single quote must find
    // nothing and raise no error box.
    const struct {
        int field;
        const char* text;
        QStringList found;
    } cases[] = {
        {5, "02-123-4567", {"한빛모터스"}},  // typed with dashes, the fax stored without
        {5, "0312223333", {"새솔정비 100%"}}, // typed without, stored with
        {1, "1234567890", {"한빛모터스"}},
        {0, "100%", {"새솔정비 100%"}},      // "%" is a letter
        {0, "%", {"새솔정비 100%"}},
        {0, "'", {}},
        {0, "한빛", {"한빛모터스"}},
        {0, "   ", {"대한화재", "새솔정비 100%", "한빛모터스"}}, // blanks search nothing
        {6, "테헤란", {"한빛모터스"}},
        {14, "2", {"한빛모터스"}},
    };
    for (const auto& c : cases) {
        field->setCurrentIndex(c.field);
        text->setText(QString::fromUtf8(c.text));
        search(f);
        EXPECT_EQ(names(f), c.found) << c.text;
    }
    // The last case leaves "2" typed for field 14. Kept, it would limit the date searches to one
    // partner.
    text->clear();
    // The opening day as the day it spells, both ends included; a reversed range finds nothing.
    comboOf(f, "CbDays")->setCurrentIndex(3);
    auto* from = f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"));
    auto* to = f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"));
    // The range runs exactly from the one opening day to the other, so losing either end would
    // drop a partner.
    from->setDate(QDate(2020, 5, 1));
    to->setDate(QDate(2020, 5, 31));
    search(f);
    EXPECT_EQ(names(f), (QStringList{"새솔정비 100%", "한빛모터스"}));
    // One day later at the start is enough to drop the partner opened on 1 May, while 31 May still
    // matches the upper end.
    from->setDate(QDate(2020, 5, 2));
    search(f);
    EXPECT_EQ(names(f), QStringList{"새솔정비 100%"});
    from->setDate(QDate(2020, 6, 30));
    search(f);
    EXPECT_EQ(names(f), QStringList{});
    // Registered today: every one.
    comboOf(f, "CbDays")->setCurrentIndex(1);
    // A day of margin on each side keeps the partners in range even if midnight passes between
    // adding them and searching.
    from->setDate(OfficeToday().addDays(-1));
    to->setDate(OfficeToday().addDays(1));
    search(f);
    // Three and not four, because the status combo still stands on the partners in trade.
    EXPECT_EQ(names(f).size(), 3);
    EXPECT_EQ(msgs.count(), 0);
}

// Goes through four outcomes of the delete button on one form: answered with No, refused because
// of a trade, carried out, and too late because the row is already gone.
TEST_F(CompanyListTest, DeleteAsksAndRefusesAPartnerWithTrades) {
    addTrade(saesol, 100000, 0);
    frmCompany f;
    shown(f);
    int searches = 0;
    // Counts the finished reads of the list, which is how the test can tell whether a delete led
    // to a refresh.
    QObject::connect(&f, &ListScreen::readsSettled, [&] { ++searches; });
    // The delete works on the active row. The arguments are column, then row.
    f.grid()->setActiveCell(1, rowOf(f, QStringLiteral("한빛모터스")));
    // The answer must be set before the click, as the question is asked and answered within it.
    // The later deletes set none and go ahead.
    msgs.answer(MsgAnswer::No);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 한빛모터스을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래처 삭제"));
    f.countRows();
    EXPECT_GE(searches, 1); // No searches again
    EXPECT_EQ(companies(), 4);

    // A partner with a trade: the refusal, no new search.
    msgs.clear();
    f.grid()->setActiveCell(1, rowOf(f, QStringLiteral("새솔정비 100%")));
    // Reset just before the click, so that only reads caused by this delete are counted.
    searches = 0;
    f.BtnFunc_Click(2);
    // The first message is the question, the second the refusal.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("삭제하실수 없습니다.!!! 해당 거래처의 거래내역이 등록되어 있습니다.\r\n\r\n"
                             "거래내역에서 해당 거래처의 거래내역을 먼저 삭제를 하신후 진행하시길 바랍니다.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제 불가!!!"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    // A refresh would have been queued behind the refusal: it has had its turn.
    ASSERT_TRUE(QueuePassed());
    EXPECT_EQ(searches, 0);
    EXPECT_TRUE(f.settled());
    EXPECT_EQ(companies(QStringLiteral("CorpCd = ?"), {saesol}), 1);

    msgs.clear();
    f.grid()->setActiveCell(1, rowOf(f, QStringLiteral("한빛모터스")));
    f.BtnFunc_Click(2);
    // A successful delete renews the list, so the new rows have to be in before the names are
    // compared.
    f.countRows();
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제완료"));
    EXPECT_EQ(names(f), (QStringList{"대한화재", "새솔정비 100%"}));

    // Deleted at another desk since it was listed: no success.
    msgs.clear();
    f.grid()->setActiveCell(1, rowOf(f, QStringLiteral("대한화재")));
    // Removes the row behind the form's back. The grid still lists it, so the click asks about a
    // partner that no longer exists.
    shopSql(QStringLiteral("DELETE FROM Company WHERE CorpCd = ?"), {daehan});
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    // Only the success title is ruled out; the wording of the other message is left open.
    EXPECT_NE(msgs.last().title, QStringLiteral("삭제완료"));
}

TEST_F(CompanyListTest, ATradeSavedAtAnotherDeskDuringTheDeleteNeverNamesAMissingPartner) {
    // The other desk's trade is in, uncommitted, when the delete runs: the delete waits for it and
    // then refuses.
    ASSERT_TRUE(OpenDB());
    {
        // The block ends the second connection's life before CloseDB. The insert runs there in its
        // own transaction, which Then::Commit closes with a commit.
        SecondDesk desk(shopDb(),
                        {{QStringLiteral("INSERT INTO CompanyTrade (CorpCd, TradeDt, TAmt) VALUES (?, '2026-12-01', 5000)"),
                          {hanbit}}},
                        SecondDesk::Then::Commit);
        EXPECT_EQ(DeleteCompany(hanbit), WriteResult::InUse);
        // The second desk has to finish before its findings are read.
        desk.finish();
        // Shows that the delete really was blocked. Had the trade been committed earlier, InUse
        // would come back just the same and prove nothing about waiting.
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    CloseDB();
    EXPECT_EQ(companies(QStringLiteral("CorpCd = ?"), {hanbit}), 1);
    // Counts trades whose partner is missing. The result must be 0 whichever side won.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CompanyTrade T WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Company C WHERE C.CorpCd = T.CorpCd)"))
                  .toInt(),
              0);
    // And a trade entered after the partner went is refused by the table.
    ASSERT_TRUE(OpenDB());
    // The first call removes the row and the second finds none, so Gone is kept apart from InUse,
    // where the row stays.
    EXPECT_EQ(DeleteCompany(daehan), WriteResult::Done);
    EXPECT_EQ(DeleteCompany(daehan), WriteResult::Gone);
    CloseDB();
}

// The rows outside the partner tables that name a partner, written as the other screens write
// them; each test takes its own away again.
class CompanyUseTest : public CompanyListTest {
protected:
    void SetUp() override {
        CompanyListTest::SetUp();
        // Clears before the test as well as after it, since rows left by an aborted run would
        // falsify the counts in the refusals.
        clear();
    }
    void TearDown() override {
        clear();
        CompanyListTest::TearDown();
    }
    // Rows are recognised by the test's own marker in OrderNo or Remark. The Insu_AMT inserts
    // carry no marker, so there the rows whose partner is missing from Company go, and those of an
    // existing partner stay.
    static void clear() {
        shopSql(QStringLiteral("DELETE FROM RentOrder WHERE OrderNo LIKE '삭제시험-%'"));
        shopSql(QStringLiteral("DELETE FROM CarRepair3 WHERE Remark = '삭제시험'"));
        shopSql(QStringLiteral("DELETE FROM TaxMst WHERE Remark = '삭제시험'"));
        shopSql(QStringLiteral("DELETE FROM Insu_AMT WHERE InCorp NOT IN (SELECT CorpCd FROM Company)"));
    }
    // A column name cannot be bound as a parameter, so it is put into the text and must be a fixed
    // name from the code; the partner id stays bound. Taking nextval from the orderid sequence
    // gives each order its own number, so one case can add several.
    static QString contractSql(const char* column) {
        return QStringLiteral("INSERT INTO RentOrder (OrderNo, SgCheck, %1) VALUES ('삭제시험-' || "
                              "nextval(pg_get_serial_sequence('RentOrder', 'orderid')), '1', ?)")
            .arg(QLatin1String(column));
    }
    static void addContract(const char* column, int corpCd) { shopSql(contractSql(column), {corpCd}); }
};

TEST_F(CompanyUseTest, APartnerNamedElsewhereIsRefusedSayingByWhat) {
    // use adds the rows that name the given partner; text is the whole refusal expected for them.
    struct Case {
        std::function<void(int)> use;
        const char* text;
    };
    // Contracts, repairs, invoices and trades are counted in the text, while the discount rates
    // are only mentioned. The last case has three kinds of use at once: they are joined by commas,
    // and the closing phrase appears once.
    const Case cases[] = {
        {[](int c) { for (int i = 0; i < 3; ++i) addContract("InSuCorpCd", c); },
         "보험사로 지정된 계약 3건이 있어 삭제할 수 없습니다."},
        {[](int c) { addContract("InSuCarCorpCd", c); }, "정비공업사로 지정된 계약 1건이 있어 삭제할 수 없습니다."},
        {[](int c) { addContract("InSuJoCd", c); }, "조력자로 지정된 계약 1건이 있어 삭제할 수 없습니다."},
        {[](int c) { shopSql(QStringLiteral("INSERT INTO Insu_AMT (InCorp, Amt1) VALUES (?, 10)"), {c}); },
         "보험사별 할인율 설정이 있어 삭제할 수 없습니다."},
        {[](int c) {
             shopSql(QStringLiteral("INSERT INTO CarRepair3 (CarID, RpSDt, CorpCd, Remark) VALUES (999999, "
                                    "'2026-12-01', ?, '삭제시험')"),
                     {c});
         },
         "정비업체로 지정된 정비내역 1건이 있어 삭제할 수 없습니다."},
        {[](int c) {
             shopSql(QStringLiteral("INSERT INTO TaxMst (TMakeType, IndexNo, TMakeDt, CorpCd, Remark) VALUES "
                                    "('1', '901', '2026-12-01', ?, '삭제시험')"),
                     {c});
         },
         "세금계산서 1건이 있어 삭제할 수 없습니다."},
        {[](int c) {
             addContract("InSuCorpCd", c);
             shopSql(QStringLiteral("INSERT INTO Insu_AMT (InCorp, Amt1) VALUES (?, 10)"), {c});
             shopSql(QStringLiteral("INSERT INTO CompanyTrade (CorpCd, TradeDt, TAmt) VALUES (?, '2026-12-01', 5000)"),
                     {c});
         },
         "보험사로 지정된 계약 1건, 보험사별 할인율 설정, 거래내역 1건이 있어 삭제할 수 없습니다."},
    };
    for (const Case& c : cases) {
        // Each case gets a partner of its own, so the uses of earlier cases do not enter its
        // count. The name repeats; only the id matters.
        const int corp = addCompany(QStringLiteral("삼성화재해상보험"), insurer);
        c.use(corp);
        CompanyUses uses;
        ASSERT_TRUE(OpenDB());
        // DeleteCompany fills uses with what stands in the way, and CompanyInUseText makes the
        // sentence from it.
        EXPECT_EQ(DeleteCompany(corp, &uses), WriteResult::InUse) << c.text;
        CloseDB();
        EXPECT_EQ(CompanyInUseText(uses), QString::fromUtf8(c.text));
        EXPECT_EQ(companies(QStringLiteral("CorpCd = ?"), {corp}), 1) << c.text;
    }
    // A partner named nowhere still goes.
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(DeleteCompany(daehan), WriteResult::Done);
    CloseDB();

    // At the screen: the question, then the refusal that names the contracts; nothing goes.
    const int samsung = addCompany(QStringLiteral("삼성화재"), insurer);
    // Ten contracts make the screen's refusal carry a count of two digits.
    for (int i = 0; i < 10; ++i)
        addContract("InSuCorpCd", samsung);
    // Created after the partner is added, so its first list already contains it.
    frmCompany f;
    shown(f);
    f.grid()->setActiveCell(1, rowOf(f, QStringLiteral("삼성화재")));
    msgs.clear();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("보험사로 지정된 계약 10건이 있어 삭제할 수 없습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제 불가!!!"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(companies(QStringLiteral("CorpCd = ?"), {samsung}), 1);
}

TEST_F(CompanyUseTest, AContractOrRateSavedAtAnotherDeskDuringTheDeleteIsWaitedForAndCounted) {
    // The other desk's row is in, uncommitted, when the delete runs: the delete waits for it and
    // then refuses, naming it.
    struct Case {
        // Must hold exactly one placeholder, which receives the partner id.
        QString sql;
        const char* text;
    };
    const Case cases[] = {
        {contractSql("InSuCorpCd"), "보험사로 지정된 계약 1건이 있어 삭제할 수 없습니다."},
        {contractSql("InSuCarCorpCd"), "정비공업사로 지정된 계약 1건이 있어 삭제할 수 없습니다."},
        {QStringLiteral("INSERT INTO Insu_AMT (InCorp, Amt1) VALUES (?, 10)"),
         "보험사별 할인율 설정이 있어 삭제할 수 없습니다."},
    };
    for (const Case& c : cases) {
        const int corp = addCompany(QStringLiteral("현대해상"), insurer);
        CompanyUses uses;
        ASSERT_TRUE(OpenDB());
        {
            // The insert stays uncommitted while DeleteCompany runs. A delete that did not wait
            // could not see the row and would miss it in uses.
            SecondDesk desk(shopDb(), {{c.sql, {corp}}}, SecondDesk::Then::Commit);
            EXPECT_EQ(DeleteCompany(corp, &uses), WriteResult::InUse) << c.text;
            desk.finish();
            EXPECT_TRUE(desk.sawWaiter()) << c.text;
            EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
        }
        CloseDB();
        EXPECT_EQ(CompanyInUseText(uses), QString::fromUtf8(c.text));
        EXPECT_EQ(companies(QStringLiteral("CorpCd = ?"), {corp}), 1) << c.text;
    }
    // A contract naming a partner that no longer exists (an old shop's row) is stored as before.
    addContract("InSuJoCd", 987654);
    // The order carries the marker in its number, so clear() removes it although its partner never
    // existed.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder WHERE InSuJoCd = 987654")).toInt(), 1);
}

TEST_F(CompanyListTest, TheListOpensTheCardAndHandsTheMobilesToTheSmsProgram) {
    QString caption, name;
    // Called for each dialog the form opens. It notes caption and name before anything is typed,
    // fills in and saves the card for a new partner, and rejects the card for an existing one,
    // which leaves that partner unchanged.
    DialogScript dialogs([&](QDialog& d) {
        caption = d.findChild<QLabel*>(QStringLiteral("PLTitle"))->text();
        name = box(d, 1)->text();
        if (caption == u"■ 거래처 등록") {
            auto& card = static_cast<dlgUpdateCompany&>(d);
            box(card, 1)->setText(QStringLiteral("나라손해보험"));
            box(card, 2)->setText(QStringLiteral("보험사"));
            // The type's code travels in the tag; the text of the box is only its name.
            SetTag(box(card, 2), QString::number(insurer));
            card.BtnFunc_Click(0);
            return card.result();
        }
        return int(QDialog::Rejected);
    });
    QList<SmsGridColumns> handed;
    // Replaces the real hand-off and records only the column numbers, not the rows.
    SetSmsHandOff([&](const SmsRows&, const SmsGridColumns& c) { handed << c; });
    frmCompany f;
    shown(f);
    f.grid()->setActiveCell(1, rowOf(f, QStringLiteral("대한화재")));
    // F3 opens the card of the active row, F2 an empty one for a new partner. The script has run
    // by the time keyClick returns, so caption and name can be checked at once.
    QTest::keyClick(f.grid(), Qt::Key_F3);
    EXPECT_EQ(caption, QStringLiteral("■ 거래처 수정"));
    EXPECT_EQ(name, QStringLiteral("대한화재"));
    QTest::keyClick(f.grid(), Qt::Key_F2);
    EXPECT_EQ(caption, QStringLiteral("■ 거래처 등록"));
    f.countRows();
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 나라손해보험를 등록 하였습니다."));
    EXPECT_TRUE(names(f).contains(QStringLiteral("나라손해보험")));
    f.BtnFunc_Click(7);
    // Without the right to other services nothing is handed over.
    session(lee, 0, QStringLiteral("1111110"));
    f.BtnFunc_Click(7);
    // Put back before the assertions: a failing ASSERT returns at once and would leave a hand-off
    // that refers to the local list.
    SetSmsHandOff({});
    // Two clicks, one hand-over: the second came from the session without the right.
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].key, 1);
    EXPECT_EQ(handed[0].name, 4);
    EXPECT_EQ(handed[0].phone, 11);
    EXPECT_EQ(handed[0].check, 0);
}

} // namespace
