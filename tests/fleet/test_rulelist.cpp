// The traffic-violation list against the real server: its default period, the states with their
// colours and counts over the whole table, the branch user, the rights, the periods by day, the
// code filters, literal search texts, the delete question, the two prints and the SMS hand-off.
#include "DialogScript.h"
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
#include "fleet/incidents/RuleOpeners.h"
#include "fleet/incidents/RuleStore.h"
#include "fleet/incidents/ui/frmCarRule.h"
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

// Each test stores notices with add, opens frmCarRule, lets shown activate it, and reads the grid
// back by column and row. Activation runs the first search; after that search, tab or a filter
// change runs it again from whatever the controls hold at that moment. These helpers call
// countRows before anything is read, and new tests should keep that order. Columns and rows count
// from 1, and the user globals must be set before the form is built. The print callbacks write to
// one shared list, so their order can be checked too.
class RuleListTest : public DbTest {
protected:
    // The default period follows from this day: it runs from 1 January of the year to the end of
    // the current month, 2024-05-31.
    FixedClock clock{QDateTime(QDate(2024, 5, 10), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    QStringList prints;

    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"CarRule", "AdminView"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        SetRuleContractPrint([this](const QString& key, QWidget*) { prints << QStringLiteral("contract ") + key; });
        SetRuleFineLetterPrint([this](const QString& key, QWidget*) { prints << QStringLiteral("letter ") + key; });
    }
    // The callbacks capture this fixture and the two codes are globals, so both are reset before
    // the next test can meet them.
    void TearDown() override {
        SetRuleContractPrint({});
        SetRuleFineLetterPrint({});
        gAgentCd = 0;
        gAdminCd = 0;
        DbTest::TearDown();
    }
    // Branch and rental default to typed NULLs, meaning a notice that belongs to neither. The
    // registration time is given as text and cast by the server, so a test can place it to the
    // minute at the edge of a period.
    int add(const QString& dt, const QVariant& status, const QString& carNo, const QString& cust = QStringLiteral("김민준"),
            const QVariant& agent = QVariant(QMetaType(QMetaType::Int)), const QVariant& order = QVariant(QMetaType(QMetaType::Int)),
            const QString& regDt = QStringLiteral("2024-05-01 09:00"), const QString& time = QStringLiteral("09시:00분")) {
        return shopScalar(QStringLiteral("INSERT INTO CarRule (RuleStatus, RuleDt, RuleTime, RCarNo, RCustNm, RAgentCd, "
                                         "OrderID, RTelNo, RegAdminCd, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                         "'010-2222-3333', 0, ?::timestamp) RETURNING RuleKey"),
                          {status, dt, time, carNo, cust, agent, order, regDt})
            .toInt();
    }
    static QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }
    static int rows(ListScreen& f) { return f.grid()->sheet()->maxRows(); }
    static QString cell(ListScreen& f, int col, int row) { return GetCellText(f.grid(), col, row).trimmed(); }
    // Reads a whole column from top to bottom, so one comparison checks which notices show, how
    // many there are and in what order.
    static QStringList column(ListScreen& f, int col) {
        QStringList out;
        for (int r = 1; r <= rows(f); ++r)
            out << cell(f, col, r);
        return out;
    }
    static QString panel(QWidget& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // Gives the colour set on the state cell. A cell without one gives an invalid QColor, which is
    // how plain text is told from a coloured state.
    static QColor fore(ListScreen& f, int row) {
        return f.grid()->sheet()->prop(RuleColState, row, Spread::Prop::ForeColor).value<QColor>();
    }
    static void shown(ListScreen& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static void search(ListScreen& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
    // The change of tab starts the search by itself, with no click on the search button. Choosing
    // the tab that is already current changes nothing and so searches nothing.
    static void tab(ListScreen& f, int i) {
        f.findChild<QTabWidget*>()->setCurrentIndex(i);
        f.countRows();
    }
    // Needs seven flags to match the placeholders, and has to run before the form is activated,
    // since the rights are read into memory here.
    void rights(const QString& flags) {
        gAdminCd = 5;
        QVariantList p{5};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'B0006', ?, ?, ?, ?, ?, ?, ?)"), p);
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};

TEST_F(RuleListTest, TheStatesShowInTheirColoursAndTheCountsCoverTheWholeTable) {
    add(QStringLiteral("2024-05-03"), QStringLiteral("0"), QStringLiteral("11가1111"));
    add(QStringLiteral("2024-05-02"), QStringLiteral("1"), QStringLiteral("22나2222"));
    add(QStringLiteral("2024-05-01"), nullText(), QStringLiteral("33다3333"));
    add(QStringLiteral("2024-04-30"), QStringLiteral("2"), QStringLiteral("44라4444"), QStringLiteral("이서연"), 3);
    add(QStringLiteral("2023-12-31"), QStringLiteral("2"), QStringLiteral("55마5555")); // before the period
    frmCarRule f;
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->date(), QDate(2024, 1, 1));
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->date(), QDate(2024, 5, 31));
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("CbDays"))->currentText(), QStringLiteral("위반일시"));
    shown(f);
    // The newest violation comes first. The notice of 2023-12-31 is missing because it lies one
    // day before the period.
    ASSERT_EQ(column(f, RuleColCarNo),
              (QStringList{"11가1111", "22나2222", "33다3333", "44라4444"}));
    // A NULL state and a stored 2 read the same in the list, both as 미결, though the counts and the
    // tab tell them apart.
    EXPECT_EQ(column(f, RuleColState), (QStringList{"접수", "처리", "미결", "미결"}));
    EXPECT_EQ(fore(f, 1), QColor(0, 0, 255));
    EXPECT_EQ(fore(f, 3), QColor(255, 0, 0));
    EXPECT_NE(fore(f, 2), QColor(0, 0, 255));
    // The total takes in the notice outside the period, so it is 5 while the grid shows 4.
    EXPECT_EQ(panel(f, 0), QStringLiteral("전체 : 5 건"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("접수 : 1 건"));
    EXPECT_EQ(panel(f, 2), QStringLiteral("처리 : 1 건"));
    EXPECT_EQ(panel(f, 3), QStringLiteral("미결 : 2 건")); // the NULL state is not counted
    // A renter's resident number shows masked, as in every list; a business number whole.
    shopSql(QStringLiteral("UPDATE CarRule SET RJuminNo = CASE RCarNo WHEN '11가1111' THEN '900101-1234567' "
                           "ELSE '105-87-33210' END"));
    search(f);
    EXPECT_EQ(cell(f, RuleColJumin, 1), QStringLiteral("900101-1******"));
    EXPECT_EQ(cell(f, RuleColJumin, 2), QStringLiteral("105-87-33210"));
    // The 미결 tab asks for a stored 2. The NULL notice 33다3333 falls out here although it reads 미결
    // in the full list, and 55마5555 stays out by its date.
    tab(f, 3);
    EXPECT_EQ(column(f, RuleColCarNo), QStringList{"44라4444"});
    tab(f, 2);
    EXPECT_EQ(column(f, RuleColCarNo), QStringList{"22나2222"});
    EXPECT_FALSE(fore(f, 1).isValid()); // the row that showed 접수 in blue: plain black
    EXPECT_EQ(msgs.count(), 0);

    // A branch user sees the branch's notices; the counts still cover every branch.
    gAgentCd = 3;
    frmCarRule b;
    shown(b);
    EXPECT_EQ(column(b, RuleColCarNo), QStringList{"44라4444"});
    EXPECT_EQ(panel(b, 0), QStringLiteral("전체 : 5 건"));
}

TEST_F(RuleListTest, WithoutTheReadSumRightNothingShowsAndNothingIsSaid) {
    add(QStringLiteral("2024-05-03"), QStringLiteral("0"), QStringLiteral("11가1111"));
    // The second flag is off. The notice stored above would otherwise show, so the empty grid and
    // the zero total both come from the missing right.
    rights(QStringLiteral("1011111"));
    frmCarRule f;
    shown(f);
    EXPECT_EQ(rows(f), 0);
    EXPECT_EQ(panel(f, 0), QStringLiteral("전체 : 0 건"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(RuleListTest, PeriodsTakeWholeDaysAndTheFiltersAndSearchTextsNarrowTheList) {
    // The three registration times test both ends of March: 23:59 on the 31st is in, 00:00 on 1
    // April is out, and 00:00 on 1 March is in. A period ending at the start of its last day would
    // lose the first one.
    add(QStringLiteral("2024-03-31"), QStringLiteral("0"), QStringLiteral("11가1111"), QStringLiteral("김민준"), {}, {},
        QStringLiteral("2024-03-31 23:59"));
    add(QStringLiteral("2024-03-30"), QStringLiteral("0"), QStringLiteral("22나2222"), QStringLiteral("50%할인"), {}, {},
        QStringLiteral("2024-04-01 00:00"));
    add(QStringLiteral("2024-03-29"), QStringLiteral("0"), QStringLiteral("33다3333"), QStringLiteral("O'Neil"), {}, {},
        QStringLiteral("2024-03-01 00:00"));
    frmCarRule f;
    shown(f);
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(4); // 등록일시
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 3, 1));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 3, 31));
    search(f);
    EXPECT_EQ(column(f, RuleColCarNo), (QStringList{"11가1111", "33다3333"}));
    // Never edited: never in a period of the edit time.
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(5);
    search(f);
    EXPECT_EQ(rows(f), 0);
    // Back to the violation date. All three notices date from 29 to 31 March, so the period no
    // longer hides any and the search text alone decides.
    f.findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(0);
    auto* field = f.findChild<QComboBox*>(QStringLiteral("CbSerch"));
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    field->setCurrentIndex(5); // 고객성명
    // Taken as a pattern, % would match all three names, and a bare quote would end the SQL text
    // early; each must find just the name that contains it. Blanks alone count as no search text.
    for (const auto& [typed, expected] : std::vector<std::pair<QString, QStringList>>{
             {QStringLiteral("%"), {"22나2222"}},
             {QStringLiteral("'"), {"33다3333"}},
             {QStringLiteral("   "), {"11가1111", "22나2222", "33다3333"}}}) {
        text->setText(typed);
        search(f);
        EXPECT_EQ(column(f, RuleColCarNo), expected) << typed.toStdString();
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(RuleListTest, TheDeleteAsksByCarAndRenterAndNoStillSearchesAgain) {
    const int key = add(QStringLiteral("2024-05-03"), QStringLiteral("0"), QStringLiteral("11가1111"));
    frmCarRule f;
    shown(f);
    // Stored after the form has searched, so the grid does not hold it yet. Its appearance later
    // can come only from a new search.
    add(QStringLiteral("2024-05-04"), QStringLiteral("0"), QStringLiteral("22나2222"));
    f.grid()->setActiveCell(1, 1);
    msgs.answer(MsgAnswer::No);
    f.BtnFunc_Click(2);
    f.countRows();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 위반내역에 대해서 삭제처리를 합니다.\r\n\r\n\r\n차량번호 : "
                                               "11가1111, 고객성명 : 김민준님에 대한 위반내역을 삭제처리 하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("위반내역 삭제"));
    EXPECT_EQ(rows(f), 2); // searched again: the new notice shows
    // The newer notice now stands above the old one, which has moved from row 1 to row 2. The row
    // is therefore looked up by key; indexOf counts from 0 and the grid from 1, hence the added
    // one.
    const int row = column(f, RuleColKey).indexOf(QString::number(key)) + 1;
    f.grid()->setActiveCell(1, row);
    msgs.answer(MsgAnswer::Yes);
    f.BtnFunc_Click(2);
    f.countRows();
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(column(f, RuleColCarNo), QStringList{"22나2222"});
}

TEST_F(RuleListTest, ThePrintsTheEditorAndTheSmsHandOffTakeTheActiveRow) {
    const int tied = add(QStringLiteral("2024-05-03"), QStringLiteral("0"), QStringLiteral("11가1111"), QStringLiteral("김민준"),
                         {}, 77);
    const int loose = add(QStringLiteral("2024-05-02"), QStringLiteral("0"), QStringLiteral("22나2222"));
    frmCarRule f;
    shown(f);
    // Row 2 is the older notice, the one without a rental. Its contract is refused, while F7 still
    // prints its letter, since the letter needs just the notice.
    f.grid()->setActiveCell(1, 2);
    f.BtnFunc_Click(6);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("계약서 출력 : 출력하실 대상을 선택하여 주십시오.\r\n\r\n※ 대여접수된 "
                                               "위반내역이 아닙니다. 확인 하여 주십시오.!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("계약서 출력"));
    QTest::keyClick(f.grid(), Qt::Key_F7);
    f.grid()->setActiveCell(1, 1);
    f.BtnFunc_Click(6);
    // The letter is printed by the notice's own key and the contract by the rental's, here the 77
    // stored as OrderID.
    EXPECT_EQ(prints, (QStringList{QStringLiteral("letter ") + QString::number(loose), QStringLiteral("contract 77")}));

    QList<SmsGridColumns> handed;
    // The callback holds a reference to the local list, so it is removed right after the click and
    // cannot be called once the list is gone.
    SetSmsHandOff([&](const SmsRows&, const SmsGridColumns& c) { handed << c; });
    f.BtnFunc_Click(7);
    SetSmsHandOff({});
    ASSERT_EQ(handed.size(), 1);
    // The hand-off names the grid columns to read: the key in 1, the renter's name in 11 and the
    // phone in 14. Moving a column in the list without changing these would send messages to the
    // wrong data.
    EXPECT_EQ(handed[0].key, 1);
    EXPECT_EQ(handed[0].name, 11);
    EXPECT_EQ(handed[0].phone, 14);

    QString caption, loaded;
    // Notes the caption and the car number of each editor as it opens and cancels it. F3 opens the
    // active notice and F2 a new one, so the later values replace the earlier.
    DialogScript dialogs([&](QDialog& d) {
        caption = d.windowTitle();
        loaded = d.findChild<QLineEdit*>(QStringLiteral("txtRent_1"))->text();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(f.grid(), Qt::Key_F3);
    EXPECT_EQ(caption, QStringLiteral("위반내역 수정"));
    EXPECT_EQ(loaded, QStringLiteral("11가1111"));
    QTest::keyClick(f.grid(), Qt::Key_F2);
    EXPECT_EQ(caption, QStringLiteral("위반관리 처리"));
    EXPECT_EQ(dialogs.opened(), (QStringList{"dlgUpdateRule", "dlgUpdateRule"}));
    Q_UNUSED(tied)
}

TEST_F(RuleListTest, AnEmptyTableShowsZeroCountsAndItsCommandsSayNothing) {
    frmCarRule f;
    shown(f);
    EXPECT_EQ(rows(f), 0);
    EXPECT_EQ(panel(f, 3), QStringLiteral("미결 : 0 건"));
    // With no row to act on, these buttons must do nothing at all: no message, no question and no
    // print.
    for (int b : {1, 2, 4, 6})
        f.BtnFunc_Click(b);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(prints.isEmpty());
}

TEST_F(RuleListTest, TheCodeFiltersAreFilledAtTheFirstActivationAndAChoiceSearches) {
    const int speed = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('05', '속도위반', '1') "
                                                "RETURNING BasicCd"))
                          .toInt();
    const int a = add(QStringLiteral("2024-05-03"), QStringLiteral("0"), QStringLiteral("11가1111"));
    add(QStringLiteral("2024-05-02"), QStringLiteral("0"), QStringLiteral("22나2222"));
    // The kind is given to one of the two notices only, so the filter has one to keep and one to
    // drop.
    shopSql(QStringLiteral("UPDATE CarRule SET RuleBCd = ? WHERE RuleKey = ?"), {speed, a});
    frmCarRule f;
    auto* kinds = f.findChild<QComboBox*>(QStringLiteral("CbRuleType"));
    // Before the first activation the list holds nothing but its heading entry; the kinds are read
    // from the database when the form is shown.
    EXPECT_EQ(kinds->count(), 1);
    shown(f);
    const int at = kinds->findText(QStringLiteral("속도위반"));
    // findText gives -1 for a missing name and 0 is the heading, so a position above 0 proves that
    // the kind itself was filled in.
    ASSERT_GT(at, 0);
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("CbRuleType"))->itemText(0), QStringLiteral(" -- 위반내용 --"));
    kinds->setCurrentIndex(at);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is sent by hand because it is what starts the search.
    emit kinds->activated(at);
    f.countRows();
    EXPECT_EQ(column(f, RuleColCarNo), QStringList{"11가1111"});
    EXPECT_EQ(cell(f, 7, 1), QStringLiteral("속도위반"));
}

} // namespace
