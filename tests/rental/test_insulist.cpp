// The insurance-replacement list against the real server: amounts, lengths, the date kinds, the
// insurer tabs, the searches, the column mask, the totals right, the buttons on an empty grid and
// the refresh on the remembered row; the office clock fixed, messages captured.
#include "EventWaits.h"
#include "tests/fleet/CarListTestHelpers.h"

#include "DialogScript.h"
#include "TestClock.h"

#include "core/text/CodeText.h"
#include "widgets/grid/GridHelpers.h"
#include "core/lists/ListPager.h"
#include "core/app/OpenForms.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "rental/lists/ui/ColumnView.h"
#include "rental/lists/InsuListStore.h"
#include "rental/contract/save/OrderSave.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/lists/ui/frmOrder_INSU.h"
#include "wiring/FeatureScreens.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// Thursday 2026-12-17, 10:00 in Seoul.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0), QTimeZone("Asia/Seoul"));

// Fixture for the list tests. SetUp leaves a shop with one car and a single Setup row; a test then
// adds contracts with insu() and payments with pay(), loads the form through shown() or search(),
// and looks up rows by contract key with rowOf(), so that most checks don't rest on the order of
// the list.
class InsuListTest : public CarListTest {
protected:
    QTemporaryDir home;
    std::unique_ptr<FixedClock> clock;
    int car = 0;

    // The order counts: the base fixture comes first because the rest needs its database, the
    // clock is fixed before a test builds a form, whose default dates run up to "today", and the
    // Setup row must be stored before ReadSetupData reads it.
    void SetUp() override {
        CarListTest::SetUp();
        qputenv("ORVESSA_HOME", home.path().toUtf8());
        clock = std::make_unique<FixedClock>(kNow);
        shopSql(QStringLiteral("DELETE FROM OrderPayment"));
        // The codes of type '12' become the insurer tabs. Leftover rows would add tabs and upset
        // the tab count that the insurer test expects.
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '12'"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType2, StpType5, RegDt) "
                               "VALUES ('오르베사렌트카', '0', '1', now())"));
        ReadSetupData();
        car = addCar(QStringLiteral("12가0001"), sonata);
    }
    // Undoes in reverse what outlives a test: the open contract window, pending deletions, the
    // static hooks, the clock and the environment variable, and then the base fixture.
    void TearDown() override {
        if (dlgUpdateOrderStep2* c = dlgUpdateOrderStep2::existing())
            delete c;
        // Carries out pending deleteLater() requests now. No event loop runs between tests, so
        // such objects would otherwise live on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetOpenFormLookup({});
        // The print hooks are static and outlast the form. Tests install lambdas that hold their
        // local variables by reference, so a hook left in place would point at dead variables.
        frmOrder_INSU::setContractPrint({});
        frmOrder_INSU::setClaimPrint({});
        clock.reset();
        qunsetenv("ORVESSA_HOME");
        CarListTest::TearDown();
    }
    // A replacement contract with its claim date (empty: never claimed) and total.
    int insu(const QString& start, const QString& end, qint64 total, const QString& claim = QStringLiteral("2026-12-10"),
             const QString& insurer = QStringLiteral("가나화재"), int onCar = -1) {
        // A negative onCar means the fixture's own car. The replacement contract is stored with
        // status "3" and type "1"; an empty end is passed on as it is and gives a contract without
        // an end.
        const int id = addOrder(onCar < 0 ? car : onCar, QStringLiteral("3"), start, end, QStringLiteral("1"));
        // The claim date lives in SgAdminNm. An empty claim is bound as a typed null instead of
        // empty text, which is how a contract that was not claimed is stored here.
        shopSql(QStringLiteral("UPDATE RentOrder SET OrderToTalAmt = ?, SgAdminNm = ?, InSuCorp = ?, OrderNm = '김보험' "
                               "WHERE OrderID = ?"),
                {total, claim.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(claim), insurer, id});
        return id;
    }
    // The type decides the column: in the amounts test "01" counts as paid (column 16) and "13" as
    // claim loss (column 18).
    void pay(int id, const QString& type, qint64 amount) {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PayType, PaidAmt) VALUES (?, ?, ?)"), {id, type, amount});
    }
    // Makes adminCd the current user and gives it one rights row for A0001. flags must hold seven
    // characters, because the INSERT has eight placeholders and the first takes adminCd.
    static void grantA0001(int adminCd, const QString& flags) {
        gAdminCd = adminCd;
        shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
        QVariantList p{adminCd};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'A0001', ?, ?, ?, ?, ?, ?, ?)"), p);
        // LoadAdminView runs on an open connection, so it is opened and closed around the call. A
        // failing ASSERT here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    // Shows the form, which loads the list, and then has it count its rows, so that a test can
    // read maxRows() straight afterwards. An ASSERT failure ends the helper, not the test.
    static void shown(frmOrder_INSU& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    // Repeats the search with another date kind. Index 0, the default, switches the date limit
    // off, which differs from the form's own start on the claim date. The index has to be set
    // before the click that reads it.
    static void search(frmOrder_INSU& f, int days = 0) {
        f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(days);
        f.BtnSerch_Click();
        f.countRows();
    }
    // Takes the column before the row, like GetCellText. Commas are removed so that a grid text
    // such as "33,333" can be compared with the plain "33333" of a case.
    static QString cell(frmOrder_INSU& f, int col, int row) {
        return GetCellText(f.grid(), col, row).remove(QLatin1Char(','));
    }
    // Scans the key column. Grid rows count from 1, so 0 is free to mean "not in the list"; tests
    // use a result above 0 for present and 0 for absent.
    static int rowOf(frmOrder_INSU& f, int id) {
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            if (GetCellText(f.grid(), 1, row).trimmed() == QString::number(id))
                return row;
        return 0;
    }
    // Panel 0 holds the number of rentals and 1 to 6 the sums of columns 13 to 18. The label is
    // used without a null check, so i must stay within 0 to 6.
    static QString panel(frmOrder_INSU& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
};

TEST(InsuLengthText, DaysAndHoursFromADayOnHoursAndMinutesBelow) {
    // The client rule that the server's length text is held to below.
    for (qint64 minutes : {0, 1, 59, 60, 90, 1439, 1440, 1500, 1501, 2880, 43200 + 61}) {
        // The function takes seconds, hence the factor 60. Zero is the one length that gives an
        // empty text; a single minute already has one.
        EXPECT_EQ(GetTimeTextShort(minutes * 60).isEmpty(), minutes == 0) << minutes;
    }
    // 1500 minutes are 1440 + 60, one day and one hour. The blank at the end belongs to the text.
    EXPECT_EQ(GetTimeTextShort(qint64(1500) * 60), QStringLiteral("1일 1시 "));
    EXPECT_EQ(GetTimeTextShort(qint64(90) * 60), QStringLiteral("1시 30분 "));
}

TEST_F(InsuListTest, LengthTextAgreesWithTheClientRule) {
    // The values sit on both sides of an hour (59, 60) and of a day (1439, 1440), and 43261 is 30
    // days, 1 hour and 1 minute. The cast in the query fixes the parameter's type as bigint.
    for (qint64 minutes : {0, 1, 59, 60, 90, 1439, 1440, 1500, 1501, 2880, 43200 + 61})
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT dbo.func_GetTimeTextShort(?::bigint)"), {minutes * 60}).toString(),
                  GetTimeTextShort(minutes * 60))
            << minutes;
}

TEST_F(InsuListTest, AmountsLengthsAndPeriodsByCase) {
    struct Case {
        const char* what;
        QString start, end;
        qint64 total;
        QList<QPair<QString, qint64>> payments;
        // Columns 13 to 20.
        QStringList cells;
    };
    // Net and tax agree with the total divided by 1.1 and by 11, each taken to the nearest ten:
    // 33333 gives 30300 and 3030, which add up to 33330 and not to the total. A contract without
    // payments shows blanks in columns 16 and 18, while a payment of 0 shows "0". A claim loss
    // lowers the amount owed: 100000 - 80000 - 20000 = 0.
    const Case cases[] = {
        {"rounded apart", "2026-12-01 09:00", "2026-12-02 10:00", 33333, {},
         {"33333", "30300", "3030", "", "33333", "", "26년12월01일 09시00분~26년12월02일 10시00분", "1일 1시 "}},
        {"claim loss", "2026-12-03 09:00", "2026-12-03 10:30", 100000, {{"01", 80000}, {"13", 20000}},
         {"100000", "90910", "9090", "80000", "0", "20000", "26년12월03일 09시00분~26년12월03일 10시30분", "1시 30분 "}},
        {"no length", "2026-12-04 09:00", "2026-12-04 09:00", 0, {{"01", 0}},
         {"0", "0", "0", "0", "0", "0", "26년12월04일 09시00분~26년12월04일 09시00분", ""}},
        {"no end", "2026-12-05 09:00", "", 5000, {}, {"5000", "4550", "450", "", "5000", "", "", ""}},
    };
    // Keeps the keys in the order of the cases, so ids[i] belongs to cases[i] wherever the list
    // puts the row.
    QList<int> ids;
    for (const Case& c : cases) {
        const int id = insu(c.start, c.end, c.total);
        for (const auto& p : c.payments)
            pay(id, p.first, p.second);
        ids << id;
    }
    frmOrder_INSU f;
    shown(f);
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 4);
    for (int i = 0; i < 4; ++i) {
        const int row = rowOf(f, ids[i]);
        ASSERT_GT(row, 0) << cases[i].what;
        for (int col = 13; col <= 20; ++col)
            EXPECT_EQ(cell(f, col, row), cases[i].cells[col - 13]) << cases[i].what << " col " << col;
    }
    // The totals: rows and the sums of columns 13 to 18.
    EXPECT_EQ(panel(f, 0), QStringLiteral("대여건수 : 4건"));
    // 33,333 + 100,000 + 0 + 5,000 = 138,333. The panels add up the rounded cells, so net and tax
    // (125,760 + 12,570 = 138,330) come out 3 below this sum.
    EXPECT_EQ(panel(f, 1), QStringLiteral("정산금액 : 138,333원"));
    EXPECT_EQ(panel(f, 2), QStringLiteral("공급가액 : 125,760원"));
    EXPECT_EQ(panel(f, 3), QStringLiteral("부 가 세 : 12,570원"));
    EXPECT_EQ(panel(f, 4), QStringLiteral("입금금액 : 80,000원"));
    // 33,333 + 0 + 0 + 5,000: the contract with the claim loss owes nothing here, although the
    // unpaid filter below still finds it.
    EXPECT_EQ(panel(f, 5), QStringLiteral("미수금액 : 38,333원"));
    EXPECT_EQ(panel(f, 6), QStringLiteral("손 실 액 : 20,000원"));

    // "미수" compares the total with the paid amount alone: the contract with a claim loss stays.
    auto* paid = f.findChild<QComboBox*>(QStringLiteral("CbPayType"));
    paid->setCurrentIndex(1);
    f.BtnSerch_Click();
    f.countRows();
    // Left are 33333 and 5000 without payments and 100000 with 80000 paid. The contract with total
    // 0 and paid 0 drops out.
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 3);
    EXPECT_GT(rowOf(f, ids[1]), 0);
    paid->setCurrentIndex(2);
    f.BtnSerch_Click();
    f.countRows();
    // Index 2 is the opposite choice: only the contract whose total of 0 equals its paid 0
    // remains.
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 1);
    EXPECT_GT(rowOf(f, ids[2]), 0);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(InsuListTest, ClaimDateByDefaultAndEveryDateWithoutIt) {
    const int claimed = insu(QStringLiteral("2026-12-01 09:00"), QStringLiteral("2026-12-02 09:00"), 1000);
    // The null claim date falls outside the claim date range, so this contract appears only when
    // another date kind or none is chosen.
    const int never = insu(QStringLiteral("2026-12-01 10:00"), QStringLiteral("2026-12-02 09:00"), 1000, QString());
    const int lastMonth = insu(QStringLiteral("2026-11-01 10:00"), QStringLiteral("2026-11-02 09:00"), 1000,
                               QStringLiteral("2026-11-30"));
    frmOrder_INSU f;
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    EXPECT_EQ(days->currentText(), QStringLiteral("청구일시"));
    // The range starts on the first of the fixed clock's month and ends on its today.
    EXPECT_EQ(f.filter().from, QDate(2026, 12, 1));
    EXPECT_EQ(f.filter().to, QDate(2026, 12, 17));
    shown(f);
    // Of the three, one has no claim date and one was claimed on 30 November, a day before the
    // range begins.
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 1);
    EXPECT_GT(rowOf(f, claimed), 0);
    search(f, 0); // "- 일시검색 -"
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 3);
    EXPECT_GT(rowOf(f, never), 0);
    EXPECT_GT(rowOf(f, lastMonth), 0);
    search(f, 2); // "대여일시" of this month
    // The two that start on 1 December fit, claimed or not; the one from 1 November does not.
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 2);
    EXPECT_EQ(rowOf(f, lastMonth), 0);
    // The list's order: start day and time, then the key.
    EXPECT_EQ(GetCellText(f.grid(), 1, 1).toInt(), claimed);
}

TEST_F(InsuListTest, InsurerTabsMatchWithoutBlanksAndSearchesAreLiteral) {
    for (const char* name : {"현대 해상", "삼성화재", "한국's 보험"})
        shopSql(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('12', ?, '1')"),
                {QString::fromUtf8(name)});
    // The same insurer is stored with and without the blank. Both contracts must turn up under the
    // one tab named with the blank.
    const int spaced = insu(QStringLiteral("2026-12-01 09:00"), QStringLiteral("2026-12-02 09:00"), 1000,
                            QStringLiteral("2026-12-10"), QStringLiteral("현대 해상"));
    const int joined = insu(QStringLiteral("2026-12-02 09:00"), QStringLiteral("2026-12-03 09:00"), 1000,
                            QStringLiteral("2026-12-10"), QStringLiteral("현대해상"));
    insu(QStringLiteral("2026-12-03 09:00"), QStringLiteral("2026-12-04 09:00"), 1000, QStringLiteral("2026-12-10"),
         QStringLiteral("삼성화재"));
    const int quoted = insu(QStringLiteral("2026-12-04 09:00"), QStringLiteral("2026-12-05 09:00"), 1000,
                            QStringLiteral("2026-12-10"), QStringLiteral("한국's 보험"));
    shopSql(QStringLiteral("UPDATE RentOrder SET HTelNo = '01012345678', Remark = '할인 100% 적용' WHERE OrderID = ?"),
            {joined});
    frmOrder_INSU f;
    shown(f);
    auto* tabs = f.findChild<QTabWidget*>();
    // Three insurers plus the leading tab 0, which shows the whole list.
    ASSERT_EQ(tabs->count(), 4);
    int hyundai = -1, korea = -1;
    // Looks the tabs up by their text, since the order of the insurers is not taken for granted.
    // Tab 0 is skipped because it stands for no insurer.
    for (int i = 1; i < tabs->count(); ++i) {
        if (tabs->tabText(i).contains(QStringLiteral("현대 해상")))
            hyundai = i;
        if (tabs->tabText(i).contains(QStringLiteral("한국's")))
            korea = i;
    }
    ASSERT_GT(hyundai, 0);
    // No search click follows: changing the tab reloads the list by itself.
    tabs->setCurrentIndex(hyundai);
    f.countRows();
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 2);
    EXPECT_GT(rowOf(f, spaced), 0);
    EXPECT_GT(rowOf(f, joined), 0);
    // The apostrophe in this insurer's name must reach the server as part of the value; inside the
    // SQL text it would end the string.
    tabs->setCurrentIndex(korea);
    f.countRows();
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 1);
    EXPECT_GT(rowOf(f, quoted), 0);
    tabs->setCurrentIndex(0);
    f.countRows();
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 4);

    // The phone field drops the dashes on both sides; "%" is a character like any other.
    auto* field = f.findChild<QComboBox*>(QStringLiteral("CbSerch"));
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    field->setCurrentIndex(1);
    // Without dashes this is 010123456, the beginning of the stored 01012345678, so part of a
    // number is enough.
    text->setText(QStringLiteral("010-1234-56"));
    f.BtnSerch_Click();
    f.countRows();
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 1);
    EXPECT_GT(rowOf(f, joined), 0);
    field->setCurrentIndex(10);
    text->setText(QStringLiteral("%"));
    f.BtnSerch_Click();
    f.countRows();
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 1);
    EXPECT_GT(rowOf(f, joined), 0);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(InsuListTest, BranchFilterAndBranchUsers) {
    const int away = addCar(QStringLiteral("34나0002"), k5, QStringLiteral("1"), gimpo);
    const int head = insu(QStringLiteral("2026-12-01 09:00"), QStringLiteral("2026-12-02 09:00"), 1000);
    const int branch = insu(QStringLiteral("2026-12-02 09:00"), QStringLiteral("2026-12-03 09:00"), 1000,
                            QStringLiteral("2026-12-10"), QStringLiteral("가나화재"), away);
    const int noCar = insu(QStringLiteral("2026-12-03 09:00"), QStringLiteral("2026-12-04 09:00"), 1000);
    // Takes the car away after the contract is stored. The contract must stay in the list with
    // blank car cells (columns 5 and 6) and count as head office, so the car may not be a
    // condition for the row.
    shopSql(QStringLiteral("UPDATE RentOrder SET CarID = NULL WHERE OrderID = ?"), {noCar});
    frmOrder_INSU f;
    shown(f);
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 3);
    const int row = rowOf(f, noCar);
    EXPECT_EQ(GetCellText(f.grid(), 5, row), QString());
    EXPECT_EQ(GetCellText(f.grid(), 6, row), QString());
    EXPECT_EQ(GetCellText(f.grid(), 33, row), QStringLiteral("본사"));
    EXPECT_EQ(GetCellText(f.grid(), 33, rowOf(f, branch)), QStringLiteral("김포공항점"));
    auto* agent = f.findChild<QComboBox*>(QStringLiteral("CBAgent"));
    EXPECT_TRUE(agent->isEnabled());
    EXPECT_EQ(agent->itemText(agent->count() - 1), QStringLiteral("본사"));
    // The head office item is the last one, so it is picked from the count. It keeps the contract
    // on the head office car and the one without a car.
    agent->setCurrentIndex(agent->count() - 1);
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 2);
    EXPECT_EQ(rowOf(f, branch), 0);
    EXPECT_GT(rowOf(f, head), 0);

    // The branch is set before the second form is built, which then locks the branch box and lists
    // that branch's contract alone.
    gAgentCd = gimpo;
    frmOrder_INSU b;
    shown(b);
    EXPECT_FALSE(b.findChild<QComboBox*>(QStringLiteral("CBAgent"))->isEnabled());
    EXPECT_EQ(b.grid()->sheet()->maxRows(), 1);
    EXPECT_GT(rowOf(b, branch), 0);
}

TEST_F(InsuListTest, ColumnMaskAndTheNameCaption) {
    // Stored before the form exists, because the form applies the mask while it is built. The
    // characters stand for columns 1 to 4; columns past the end of the mask, such as 5 and 37,
    // stay visible.
    ASSERT_TRUE(WriteColumnMask(QStringLiteral("INSU"), QStringLiteral("0110")));
    frmOrder_INSU f;
    SpreadModel* s = f.grid()->sheet();
    EXPECT_EQ(s->maxCols(), 37);
    EXPECT_TRUE(s->colHidden(1));
    EXPECT_FALSE(s->colHidden(2));
    EXPECT_FALSE(s->colHidden(3));
    EXPECT_TRUE(s->colHidden(4));
    EXPECT_FALSE(s->colHidden(5));
    EXPECT_FALSE(s->colHidden(37));
    // A mask that shows column 1 keeps it hidden.
    ASSERT_TRUE(WriteColumnMask(QStringLiteral("INSU"), QStringLiteral("1111")));
    f.UseColView();
    EXPECT_TRUE(s->colHidden(1));
    EXPECT_FALSE(s->colHidden(4));
    EXPECT_EQ(s->headerText(1, 21), QStringLiteral("운전자명"));
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->itemText(0), QStringLiteral("운전자명"));
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->count(), 11);
}

TEST_F(InsuListTest, WithoutTheTotalsRightThePanelsKeepTheirTexts) {
    insu(QStringLiteral("2026-12-01 09:00"), QStringLiteral("2026-12-02 09:00"), 1000);
    // The second flag is the right to the totals, the one flag that differs from the full set
    // granted further down.
    grantA0001(7, QStringLiteral("1011111"));
    frmOrder_INSU f;
    // Read before the first load, so that a later match shows that loading left the panel alone.
    const QString before = panel(f, 1);
    shown(f);
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 1);
    EXPECT_EQ(panel(f, 1), before);
    EXPECT_EQ(msgs.count(), 0);
    // The right changes while the form is open, and the next search already follows it.
    grantA0001(7, QStringLiteral("1111111"));
    f.BtnSerch_Click();
    EXPECT_EQ(panel(f, 1), QStringLiteral("정산금액 : 1,000원"));
}

TEST_F(InsuListTest, EmptyGridButtonsDoNothingAndSayNothing) {
    int printed = 0;
    frmOrder_INSU::setContractPrint([&](const QString&, QWidget*) { ++printed; });
    frmOrder_INSU::setClaimPrint([&](const QString&, QWidget*) { ++printed; });
    frmOrder_INSU f;
    shown(f);
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 0);
    // 1 edits the contract, 4 prints the contract and 6 prints the claim.
    for (int i : {1, 4, 6})
        f.BtnFunc_Click(i);
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);

    // With rows: the prints get the active row's key, the SMS hand-off the name and mobile columns.
    const int id = insu(QStringLiteral("2026-12-01 09:00"), QStringLiteral("2026-12-02 09:00"), 1000);
    f.BtnSerch_Click();
    f.countRows();
    f.BtnFunc_Click(4);
    f.BtnFunc_Click(6);
    EXPECT_EQ(printed, 2);
    SmsGridColumns cols;
    // The setter hands back the previous hand-off, which is put back right after the click,
    // because the lambda writes to the local cols.
    const SmsHandOff before = SetSmsHandOff([&](const SmsRows&, const SmsGridColumns& c) { cols = c; });
    f.BtnFunc_Click(7);
    SetSmsHandOff(before);
    EXPECT_EQ(cols.key, 1);
    EXPECT_EQ(cols.name, 21);
    EXPECT_EQ(cols.phone, 23);
    // An empty key cell asks for a selection.
    f.grid()->sheet()->setText(1, 1, QString());
    // A row with an empty key is not the same as an empty grid: here the button speaks up, and the
    // title of the message follows the button.
    f.BtnFunc_Click(1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 수정"));
    f.BtnFunc_Click(4);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("계약서 출력"));
    EXPECT_EQ(printed, 2);
    Q_UNUSED(id)
}

// "보험사별 요금설정" opens the fleet's insurer tariffs through the opener the program installs;
// without it the button opens nothing.
TEST_F(InsuListTest, TheFeeButtonOpensTheInsurerTariffsThroughTheProgramsOpener) {
    frmOrder_INSU f;
    shown(f);
    // Answers dialogs with Rejected and records their names, so the opened window does not hold up
    // the test.
    DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
    // The opener is static and may still be set from an earlier test, so it is cleared before
    // checking that the button then opens nothing.
    frmOrder_INSU::setInsuTariffOpener({});
    f.BtnFunc_Click(0);
    EXPECT_TRUE(script.opened().isEmpty());
    RegisterFeatureScreens();
    f.BtnFunc_Click(0);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdateInSuAmt")});
    EXPECT_EQ(msgs.count(), 0);
}

// A claim print stamps the claim date into the contract: the list reads the rows again and shows
// the date on the row printed, which stays the active one.
TEST_F(InsuListTest, TheClaimDateAPrintWroteShowsOnItsRow) {
    // The day is padded to two digits, giving starts from 2026-12-01 to 2026-12-05. The contracts
    // have no claim date, so the form's first search by claim date does not find them.
    for (int i = 0; i < 5; ++i)
        insu(QStringLiteral("2026-12-%1 09:00").arg(1 + i, 2, 10, QLatin1Char('0')), QStringLiteral("2026-12-15 09:00"),
             1000 * (i + 1), QString());
    QString printedKey;
    // The hook writes the claim date itself, which leaves the form's part under test: reading the
    // list again after the hook returns.
    frmOrder_INSU::setClaimPrint([&](const QString& key, QWidget*) {
        printedKey = key;
        shopSql(QStringLiteral("UPDATE RentOrder SET SgAdminNm = '2026-12-17' WHERE OrderID = ?"), {key.toInt()});
    });
    frmOrder_INSU f;
    shown(f);
    search(f, 0); // every date, the unclaimed ones too
    ASSERT_EQ(f.grid()->sheet()->maxRows(), 5);
    f.grid()->setActiveCell(1, 4);
    const QString key = GetCellText(f.grid(), 1, 4).trimmed();
    EXPECT_EQ(cell(f, 2, 4).trimmed(), QString());
    f.BtnFunc_Click(6);
    f.countRows();
    EXPECT_EQ(printedKey, key);
    // The row is looked up again by key, since the form has reloaded the list in between.
    const int row = rowOf(f, key.toInt());
    ASSERT_GT(row, 0);
    EXPECT_EQ(cell(f, 2, row).trimmed(), QStringLiteral("2026-12-17"));
    EXPECT_EQ(f.grid()->activeRow(), row);
}

TEST_F(InsuListTest, TheRefreshAfterASaveMakesTheSameRowActive) {
    for (int i = 0; i < 10; ++i)
        insu(QStringLiteral("2026-12-%1 09:00").arg(1 + i, 2, 10, QLatin1Char('0')), QStringLiteral("2026-12-15 09:00"),
             1000 * (i + 1));
    frmOrder_INSU f;
    // RefreshOrderOpener finds the list through this lookup by form name, so the name must equal
    // the pFrm the contract window was given.
    SetOpenFormLookup([&f](const QString& form) { return form == u"frmOrder_INSU" ? static_cast<QWidget*>(&f) : nullptr; });
    shown(f);
    f.grid()->setActiveCell(1, 7);
    const QString key = GetCellText(f.grid(), 1, 7);
    f.BtnFunc_Click(1);
    EXPECT_EQ(f.LastDetailRow, 7);
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("대여정보 상세보기"));
    EXPECT_EQ(w->pFrm, QStringLiteral("frmOrder_INSU"));
    EXPECT_EQ(w->model()->tag(OrderKey::orderKey), key);
    // Moves away from row 7 first. Otherwise the last check would hold even if the refresh left
    // the active row untouched.
    f.grid()->setActiveCell(1, 1);
    EXPECT_TRUE(RefreshOrderOpener(w->pFrm));
    EXPECT_EQ(f.grid()->activeRow(), 7);
}

} // namespace
