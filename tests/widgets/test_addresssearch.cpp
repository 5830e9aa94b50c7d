/*
 * Drives the address search dialog against a postcode database and checks its messages, the line
 * it keeps selected and the boxes it fills in the dialog that opened it. The suite shares one
 * database, and its endpoint goes into the global install settings before each test. FakeCaller
 * plays the opening dialog: setCaller hands it over together with an id, and that id decides which
 * boxes receive the postcode, the address found and the rest typed by hand. A search has to come
 * before an apply, or there is no picked line to write.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/dialogs/dlgAddressSerch.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// A caller dialog with the txtUpdate boxes that the write-back fills.
struct FakeCaller : QWidget {
    // Box i starts as "old" plus its number, so a box that was left alone can be told from one
    // that was filled or cleared.
    explicit FakeCaller(int boxes) {
        for (int i = 0; i < boxes; ++i) {
            auto* b = new QLineEdit(this);
            b->setObjectName(QStringLiteral("txtUpdate_%1").arg(i));
            b->setText(QStringLiteral("old%1").arg(i));
        }
        // Radio buttons under one parent exclude each other and none starts checked, so a case has
        // either no party or exactly one.
        for (int i = 0; i < 3; ++i) {
            auto* o = new QRadioButton(this);
            o->setObjectName(QStringLiteral("OptDriverType_%1").arg(i));
        }
    }
    // The index must be below the box count given to the constructor, because the pointer found is
    // used without a check.
    QString box(int i) const { return findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i))->text(); }
};

class AddressSearchTest : public ::testing::Test {
protected:
    // Built once for the whole suite, so a test must not change rows that another one searches.
    static void SetUpTestSuite() { s_db = new TestDatabase(QStringLiteral("orv_tpl_post"), QStringLiteral("addr")); }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    void SetUp() override { gInstall.post = s_db->endpoint(); }

    // Searches and applies as a user does: type, Enter, type the rest, apply.
    void searchAndApply(dlgAddressSerch& dlg, const QString& text, const QString& rest) {
        // The search runs before the rest is typed. Applying with a place name that has not been
        // searched yet would only search, as KeysDoWhatTheirCaptionsSay shows, and nothing would
        // be written.
        dlg.findChild<QLineEdit*>(QStringLiteral("txtAddress"))->setText(text);
        dlg.BtnAddressSerch_Click();
        dlg.findChild<QLineEdit*>(QStringLiteral("txtLastAddress"))->setText(rest);
        dlg.BtnAddressApply_Click();
    }

    static TestDatabase* s_db;
    MessageCapture m_msgs;
};
TestDatabase* AddressSearchTest::s_db = nullptr;

TEST_F(AddressSearchTest, EmptySearchAndNoResultSayTheirMessages) {
    dlgAddressSerch dlg;
    dlg.BtnAddressSerch_Click();
    // An assertion rather than an expectation, since the lines below read the last message and
    // need one to exist.
    ASSERT_EQ(m_msgs.count(), 1);
    EXPECT_EQ(m_msgs.last().text, QStringLiteral("검색하시고자 하는 해당동을 입력하여 주십시오."));
    EXPECT_EQ(m_msgs.last().title, QStringLiteral("주소 검색"));
    EXPECT_EQ(m_msgs.last().icon, MsgIcon::Information);

    auto* search = dlg.findChild<QLineEdit*>(QStringLiteral("txtAddress"));
    search->setText(QStringLiteral("오포"));
    dlg.BtnAddressSerch_Click();
    // The first line found is selected by the search itself; no click or key is needed.
    EXPECT_EQ(dlg.selectedPostcode(), QStringLiteral("12771"));
    search->setText(QStringLiteral("없는동"));
    dlg.BtnAddressSerch_Click();
    // One message from the empty search plus one from the search without a result: the successful
    // search in between added none.
    ASSERT_EQ(m_msgs.count(), 2);
    EXPECT_EQ(m_msgs.last().text, QStringLiteral("검색된 동이 없습니다."));
    EXPECT_EQ(m_msgs.last().title, QStringLiteral("주소찾기"));
    EXPECT_EQ(m_msgs.last().icon, MsgIcon::Warning);
    EXPECT_EQ(dlg.findChild<SpreadGrid*>(QStringLiteral("fpSpread1"))->sheet()->maxRows(), 0);
    EXPECT_EQ(dlg.selectedPostcode(), QStringLiteral("12771")); // the earlier selection stays
}

TEST_F(AddressSearchTest, EmptyVillageKeepsItsPlace) {
    dlgAddressSerch dlg;
    dlg.findChild<QLineEdit*>(QStringLiteral("txtAddress"))->setText(QStringLiteral("역삼1"));
    dlg.BtnAddressSerch_Click();
    auto* grid = dlg.findChild<SpreadGrid*>(QStringLiteral("fpSpread1"));
    ASSERT_EQ(grid->sheet()->maxRows(), 2);
    // The village name is empty here, but the blank after it remains, so two blanks stand before
    // the lot range. The address alone therefore ends in a blank, as the next check shows.
    EXPECT_EQ(GetCellText(grid, 2, 1), QStringLiteral("서울특별시 강남구 역삼1동  635~648"));
    EXPECT_EQ(dlg.selectedAddress(), QStringLiteral("서울특별시 강남구 역삼1동 "));
    EXPECT_EQ(dlg.selectedPostcode(), QStringLiteral("06234"));
    // Column and row count from 1, so this is the second line. The selected postcode follows the
    // active cell.
    grid->setActiveCell(2, 2);
    EXPECT_EQ(dlg.selectedPostcode(), QStringLiteral("06232"));
}

struct WriteBackCase {
    const char* callerId;
    int checkedParty; // -1: none
    // Box numbers in the order postcode, address found, rest typed. An empty list means that no
    // box may change.
    QList<int> written;
    // Text expected in boxes 11 and 12 on top of the three written ones, or null when those two
    // stay as they were.
    const char* areaPreset;
};

// Caller ids are matched with their case, so "setup" writes nothing where "SETUP" does. The order
// dialog needs a checked party button as well. The search dialog closes as accepted in each case,
// even when nothing is written.
TEST_F(AddressSearchTest, WritesBackByCallerId) {
    const WriteBackCase cases[] = {
        {"SETUP", -1, {5, 6, 7}, nullptr},
        {"ADMIN", -1, {10, 11, 12}, nullptr},
        {"AGENT", -1, {5, 6, 7}, nullptr},
        {"Customer", -1, {7, 8, 9}, nullptr},
        {"Company", -1, {7, 9, 10}, "031-"},
        {"dlgUpdateOrderStep2", 1, {38, 39, 40}, nullptr},
        {"dlgUpdateOrderStep2", -1, {}, nullptr},
        {"MDI", -1, {}, nullptr},
        {"setup", -1, {}, nullptr},
    };
    for (const WriteBackCase& c : cases) {
        SCOPED_TRACE(std::string(c.callerId) + " party " + std::to_string(c.checkedParty));
        // A fresh caller for each case, with boxes well past the highest target, 40, so that a
        // write to a wrong number is noticed too.
        FakeCaller caller(60);
        if (c.checkedParty >= 0)
            caller.findChild<QRadioButton*>(QStringLiteral("OptDriverType_%1").arg(c.checkedParty))->setChecked(true);
        dlgAddressSerch dlg;
        dlg.setCaller(QString::fromUtf8(c.callerId), &caller);
        searchAndApply(dlg, QStringLiteral("오포"), QStringLiteral("123-4 한빛빌딩 201호"));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        for (int i = 0; i < 60; ++i) {
            // The position in the list tells what the box should hold. For "Company" with {7, 9,
            // 10}, box 9 is at position 1 and expects the address, box 8 gives -1 and keeps
            // "old8", and box 11 gives -1 but expects "031-".
            const int at = int(c.written.indexOf(i));
            QString expected = QStringLiteral("old%1").arg(i);
            if (at == 0)
                expected = QStringLiteral("12771");
            else if (at == 1)
                expected = QStringLiteral("경기도 광주시 오포읍 신현리");
            else if (at == 2)
                expected = QStringLiteral("123-4 한빛빌딩 201호");
            else if (c.areaPreset && (i == 11 || i == 12))
                expected = QString::fromUtf8(c.areaPreset);
            EXPECT_EQ(caller.box(i), expected) << "box " << i;
        }
    }
}

TEST_F(AddressSearchTest, ApplyWithoutAPickWritesNothing) {
    FakeCaller caller(8);
    dlgAddressSerch dlg;
    dlg.setCaller(QStringLiteral("SETUP"), &caller);
    dlg.findChild<QLineEdit*>(QStringLiteral("txtLastAddress"))->setText(QStringLiteral("2층"));
    // No search has run, so there is no line to take a postcode from. F2 still closes the dialog
    // as accepted, without a message and without touching the target boxes.
    QTest::keyClick(dlg.findChild<QLineEdit*>(QStringLiteral("txtLastAddress")), Qt::Key_F2);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.findChild<SpreadGrid*>(QStringLiteral("fpSpread1"))->sheet()->maxRows(), 0);
    for (int i = 5; i <= 7; ++i)
        EXPECT_EQ(caller.box(i), QStringLiteral("old%1").arg(i));
    EXPECT_EQ(m_msgs.count(), 0);
}

// "찾기(F5)" and "적용(F2)": F5 searches, F2 applies the line picked; a place name typed after the
// last search is searched first and nothing is applied until the user has seen its lines.
TEST_F(AddressSearchTest, KeysDoWhatTheirCaptionsSay) {
    FakeCaller caller(8);
    dlgAddressSerch dlg;
    dlg.setCaller(QStringLiteral("AGENT"), &caller);
    auto* search = dlg.findChild<QLineEdit*>(QStringLiteral("txtAddress"));
    auto* grid = dlg.findChild<SpreadGrid*>(QStringLiteral("fpSpread1"));
    auto* rest = dlg.findChild<QLineEdit*>(QStringLiteral("txtLastAddress"));
    search->setText(QStringLiteral("오포"));
    QTest::keyClick(search, Qt::Key_F5);
    EXPECT_EQ(dlg.result(), 0); // still open
    ASSERT_GT(grid->sheet()->maxRows(), 0);
    EXPECT_EQ(dlg.selectedPostcode(), QStringLiteral("12771"));

    rest->setText(QStringLiteral("2층"));
    search->setText(QStringLiteral("연동"));
    // The search box now says 연동 while the grid still shows the lines for 오포. This F2 only
    // searches, so the old postcode is not written under the new place name, and the rest already
    // typed is kept.
    QTest::keyClick(rest, Qt::Key_F2);
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(dlg.selectedPostcode(), QStringLiteral("63309")); // the new place was searched
    EXPECT_EQ(rest->text(), QStringLiteral("2층"));
    for (int i = 5; i <= 7; ++i)
        EXPECT_EQ(caller.box(i), QStringLiteral("old%1").arg(i));

    // F2 on the grid applies too, instead of editing a cell.
    QTest::keyClick(grid, Qt::Key_F2);
    // The search text has not changed since the last search, so the second F2 applies.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(caller.box(5), QStringLiteral("63309"));
    EXPECT_EQ(caller.box(6), QStringLiteral("제주특별자치도 제주시 연동 "));
    EXPECT_EQ(caller.box(7), QStringLiteral("2층"));
    EXPECT_EQ(m_msgs.count(), 0);
}

// Enter means something different in each place: it searches in the search box, takes the line in
// the grid and applies in the last box.
TEST_F(AddressSearchTest, EnterSearchesPicksAndApplies) {
    FakeCaller caller(8);
    dlgAddressSerch dlg;
    dlg.setCaller(QStringLiteral("AGENT"), &caller);
    auto* search = dlg.findChild<QLineEdit*>(QStringLiteral("txtAddress"));
    search->setText(QStringLiteral("연동"));
    QTest::keyClick(search, Qt::Key_Return);
    auto* grid = dlg.findChild<SpreadGrid*>(QStringLiteral("fpSpread1"));
    ASSERT_EQ(grid->sheet()->maxRows(), 1);
    QTest::keyClick(grid, Qt::Key_Return);
    auto* rest = dlg.findChild<QLineEdit*>(QStringLiteral("txtLastAddress"));
    rest->setText(QStringLiteral("1번지"));
    QTest::keyClick(rest, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(caller.box(5), QStringLiteral("63309"));
    EXPECT_EQ(caller.box(6), QStringLiteral("제주특별자치도 제주시 연동 "));
    EXPECT_EQ(caller.box(7), QStringLiteral("1번지"));
    EXPECT_EQ(m_msgs.count(), 0);
}

} // namespace
