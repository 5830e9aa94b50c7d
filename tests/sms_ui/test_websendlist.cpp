// Nerrow's send list page and message detail offscreen, against the service faked on loopback and
// the office's clock set: the click on column 2, the ticks kept by key (also far down a long year),
// the looks and states of one table of rows, the one-year check, the ticked cancel through the
// bulk window, and the detail with its single cancel.
#include "../sms/NerrowTestEnv.h"
#include "DialogScript.h"
#include "TestClock.h"
#include "WorkbookFixture.h"

#include "core/files/Desktop.h"
#include "core/lists/ListPager.h"
#include "core/grid/SpreadModel.h"
#include "sms/SmsSendRules.h"
#include "sms/ui/SmsPageParts.h"
#include "sms/ui/MakeSMSTransport.h"
#include "sms/web/ui/NerrowWindow.h"
#include "sms/web/ui/WebSendListPage.h"
#include "sms/web/ui/dlgWebSMSDetail.h"
#include "sms/ui/frmSMSMain.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// Holds what the page tests share: a fixed clock, a real main window and helpers that read the
// grid as a user would see it. Rows and columns in the helpers count from 1, while model indexes
// count from 0, hence the subtractions in pick().
class WebSendListPageTest : public NerrowTest {
protected:
    // SetUp makes the clock before the window and TearDown lets the window go first, so the pages
    // run under the fixed time for their whole life.
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<frmSMSMain> window;
    WebSendListPage* page = nullptr;

    void SetUp() override {
        NerrowTest::SetUp();
        // Which messages can still be cancelled depends on this day. Against 10 June, a message
        // for 11 June can be ticked, while one for 18:00 on the 10th cannot, though that hour is
        // still ahead.
        clock = std::make_unique<FixedClock>(
            QDateTime(QDate(2025, 6, 10), QTime(10, 0), QTimeZone("Asia/Seoul")));
        // insert() writes to smslog_2025, so the log of that year has to be made before a test
        // adds rows.
        shopSql(QStringLiteral("SELECT dbo.orv_sms_log_table('2025')"));
        window = std::make_unique<frmSMSMain>(std::make_unique<NerrowEdition>());
        page = window->findChild<WebSendListPage*>();
        ASSERT_NE(page, nullptr);
        window->show();
        window->BtnToolbarDis_Click(1);
        QApplication::processEvents();
        // The whole year is searched, so that rows from January to 31 December are found without
        // each test setting dates of its own.
        setPeriod(QDate(2025, 1, 1), QDate(2025, 12, 31));
    }
    void TearDown() override {
        window.reset();
        clock.reset();
        NerrowTest::TearDown();
    }
    // Adds one message to the 2025 log and returns its SMSKey as text. The time is stored as
    // given, and the tests use both "2025-06-09 10-00" and "2025-06-12-09-00". errMsg is bound
    // twice: once to decide whether ErrCd becomes E01 or stays null, and once as ErrMsg itself.
    static QString insert(const char* status, const char* time, const QString& name = QStringLiteral("고객"),
                          const QVariant& no = QStringLiteral("900"), const QVariant& errMsg = QVariant()) {
        return shopScalar(
                   QStringLiteral("INSERT INTO smslog_2025 (SMSStatus, SMSNo, SendNm, SendTelNo, SMSContent, "
                                  "SendTime, ErrCd, ErrMsg) VALUES (?, ?, ?, '010-1234-5678', '안내', ?, "
                                  "CASE WHEN ?::text IS NULL THEN NULL ELSE 'E01' END, ?) RETURNING SMSKey"),
                   {QString::fromLatin1(status), no, name, QString::fromLatin1(time), errMsg, errMsg})
            .toString();
    }
    // Finds a control by its object name. EXPECT is used because ASSERT needs a function returning
    // void, so a misspelt name is reported but the null pointer still goes back to the caller.
    template <typename T> T* part(const QString& name) const {
        T* found = page->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void setPeriod(const QDate& from, const QDate& to) {
        part<QDateEdit>(QStringLiteral("DTPSendDt_0"))->setDate(from);
        part<QDateEdit>(QStringLiteral("DTPSendDt_1"))->setDate(to);
    }
    // Runs the search and then the count, so that rows() and the count label can be checked
    // straight afterwards. Tests of a refused or failing search call the click alone.
    void search() {
        page->BtnSendListSerch_Click();
        page->countRows();
    }
    int rows() const { return page->grid()->sheet()->maxRows(); }
    QString cell(int col, int row) const { return page->grid()->sheet()->rowValues(row).text(col); }
    // The selection picture of a row: 0 unticked, 1 ticked, 2 the mark; -1 none of them.
    int pick(int row) const {
        SpreadModel* s = page->grid()->sheet();
        // The pixmap is turned into a QImage because images compare by their pixels, which tells
        // the three pictures apart without asking the page for its own record of ticks.
        const QImage shown =
            s->data(s->index(row - 1, kSendPickCol - 1), Qt::DecorationRole).value<QPixmap>().toImage();
        for (int i = 0; i < 3; ++i) {
            if (shown == SendTickPicture(i).toImage())
                return i;
        }
        return -1;
    }
    QString countLabel() const { return part<QLabel>(QStringLiteral("LblSendListCnt"))->text(); }
    QCheckBox* all() const { return part<QCheckBox>(QStringLiteral("chkAll")); }
    // Reads column 5 from the top row down, so a comparison with this list checks the order of the
    // rows as well as which ones are there.
    QStringList names() const {
        QStringList out;
        for (int r = 1; r <= rows(); ++r)
            out << cell(5, r);
        return out;
    }
};

// The list runs from the latest time to the earliest, so the reservation for 12 June is row 1 and
// the message sent on 9 June is row 2, whatever the order of the inserts.
TEST_F(WebSendListPageTest, ColumnTwoTicksAReservationAndRefusesASentMessage) {
    insert("1", "2025-06-09 10-00", QStringLiteral("보낸건"));
    insert("1", "2025-06-12-09-00", QStringLiteral("예약건"));
    search();
    ASSERT_EQ(names(), (QStringList{QStringLiteral("예약건"), QStringLiteral("보낸건")}));
    EXPECT_EQ(pick(1), 0);
    EXPECT_EQ(pick(2), 2);

    // The handler takes the column first and then the row. Row 2 carries the mark instead of a
    // tick box, so the click brings a message and leaves the picture alone.
    page->fpSpreadSendList_Click(2, 2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("문자메시지 예약확인 : 이미 전송된 문자메시지는 취소가 불가능합니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메세지 예약취소"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(pick(2), 2);

    // Columns 1 and 3 lie on either side of the tick column. Clicks there must leave the
    // reservation unticked.
    page->fpSpreadSendList_Click(1, 1);
    page->fpSpreadSendList_Click(3, 1);
    EXPECT_EQ(pick(1), 0);
    // The grid's click on the cell, then a second one.
    SpreadGrid* grid = page->grid();
    // This goes through the grid's signal instead of calling the handler, which proves the two are
    // connected. Index row 0 is row 1 for the handler, and the second click takes the tick off
    // again.
    Q_EMIT grid->clicked(grid->sheet()->index(0, kSendPickCol - 1));
    EXPECT_EQ(pick(1), 1);
    Q_EMIT grid->clicked(grid->sheet()->index(0, kSendPickCol - 1));
    EXPECT_EQ(pick(1), 0);
    // Still the one message from the refused click: ticking and unticking a reservation say
    // nothing.
    EXPECT_EQ(msgs.count(), 1);
}

// One set of five rows covers the status text, the tick picture, the shown time, the status filter
// and the text filter. The rows go in out of time order, so the first check also proves the
// sorting.
TEST_F(WebSendListPageTest, OneTableOfRowsShowsItsLooksAndItsStates) {
    insert("1", "2025-06-11-09-00", QStringLiteral("내일"));
    insert("1", "2025-06-10-18-00", QStringLiteral("오늘나중"));
    insert("2", "2025-06-20-09-00", QStringLiteral("실패"), QVariant(), QStringLiteral("번호오류"));
    insert("0", "2025-06-05 09-00", QStringLiteral("대기"));
    insert("1", "2025-12-31 23-59", QStringLiteral("섣달그믐"));
    search();
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("섣달그믐"), QStringLiteral("실패"), QStringLiteral("내일"),
                           QStringLiteral("오늘나중"), QStringLiteral("대기")}));
    // The state text comes from the status alone: 1, 2 and 0 give the three words. The pick also
    // needs the day. Row 4 has status 1 like row 3, but its day is today, so it gets the mark. Row
    // 2 is in the future but failed, and row 5 is waiting but its day is past.
    const struct {
        int row;
        const char* state;
        int pick;
        const char* shownTime;
    } looks[] = {
        {1, "성공", 0, "2025-12-31 23:59"},   {2, "실패", 2, "2025-06-20 09:00"},
        {3, "성공", 0, "2025-06-11 09:00"},   {4, "성공", 2, "2025-06-10 18:00"},
        {5, "예약중", 2, "2025-06-05 09:00"},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.row);
        EXPECT_EQ(cell(4, l.row), QString::fromUtf8(l.state));
        EXPECT_EQ(pick(l.row), l.pick);
        // Both stored forms come out alike: "2025-06-11-09-00" is shown as "2025-06-11 09:00", and
        // so is a time stored with a space before the hour.
        EXPECT_EQ(cell(kSendTimeCol, l.row), QString::fromLatin1(l.shownTime));
    }
    EXPECT_EQ(cell(10, 2), QStringLiteral("번호오류"));
    EXPECT_EQ(countLabel(), QStringLiteral("(총 : 5건이 검색되었습니다.)"));
    EXPECT_TRUE(all()->isEnabled());
    EXPECT_FALSE(all()->isChecked());

    // Options 1 and 2 split the messages of status 1 by day: after today, or up to today. Option 3
    // keeps the failed one. The waiting row of status 0 turns up only under option 0, which comes
    // last so that the text checks below start from the full list.
    const struct {
        int option;
        QStringList names;
    } states[] = {
        {1, {QStringLiteral("섣달그믐"), QStringLiteral("내일")}},
        {2, {QStringLiteral("오늘나중")}},
        {3, {QStringLiteral("실패")}},
        {0,
         {QStringLiteral("섣달그믐"), QStringLiteral("실패"), QStringLiteral("내일"),
          QStringLiteral("오늘나중"), QStringLiteral("대기")}},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.option);
        // The click on the radio button reads the list again by itself, so only the count is asked
        // for here.
        part<QRadioButton>(QStringLiteral("OptSendStatus_%1").arg(s.option))->click();
        page->countRows();
        EXPECT_EQ(names(), s.names);
    }

    // No column chosen: the text filters nothing.
    part<QLineEdit>(QStringLiteral("txtSerch"))->setText(QStringLiteral("없는이름"));
    part<QComboBox>(QStringLiteral("CbSerch"))->setCurrentIndex(-1);
    search();
    EXPECT_EQ(rows(), 5);
    // With a column chosen, the same text now filters and matches no row. The label changes its
    // wording and the select-all box is disabled, as there is nothing to tick, but no message is
    // raised.
    part<QComboBox>(QStringLiteral("CbSerch"))->setCurrentIndex(0);
    search();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(countLabel(), QStringLiteral("(검색된 전송내역이 없습니다.)"));
    EXPECT_FALSE(all()->isEnabled());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(WebSendListPageTest, APeriodOverTwoYearsIsRefusedAndAYearWithoutALogSaysSo) {
    insert("1", "2025-01-15 09-00");
    // The year before has a log of its own, which a search of 2025 does not read.
    shopSql(QStringLiteral("SELECT dbo.orv_sms_log_table('2024')"));
    // The time of this row lies inside the searched period although it sits in the 2024 log. If
    // the search also read that table, two rows would come back instead of one.
    shopSql(QStringLiteral(
        "INSERT INTO smslog_2024 (SMSStatus, SendNm, SendTime) VALUES ('1', '작년', '2025-01-20 09-00')"));
    search();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(kSendTimeCol, 1), QStringLiteral("2025-01-15 09:00"));
    // These two months are refused because their years differ, not because of their length: the
    // full year 2025 was accepted just before.
    setPeriod(QDate(2024, 12, 1), QDate(2025, 1, 31));
    page->BtnSendListSerch_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("문자메시지 전송내역은 같은연도에 한해서 검색이 가능합니다.!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 전송내역"));
    EXPECT_EQ(window->focusWidget(), part<QDateEdit>(QStringLiteral("DTPSendDt_0")));
    // The refusal comes before the grid is touched, so the row of the earlier search is still
    // there.
    EXPECT_EQ(rows(), 1);

    // A year whose log was never made: the database's word, the grid empty, the label as it was.
    msgs.clear();
    // Both dates share a year, so the year check passes and the search fails only in the database.
    setPeriod(QDate(2019, 1, 1), QDate(2019, 12, 31));
    page->BtnSendListSerch_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral(" - 오류!!!"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(countLabel(), QStringLiteral("(총 : 1건이 검색되었습니다.)"));
    // The failed search has to release the busy flag as a successful one does.
    EXPECT_FALSE(gBusy);

    // Refused before any statement.
    msgs.clear();
    // A two-digit year is turned away with a message and a false return, before it can become part
    // of a table name.
    EXPECT_FALSE(page->LoadSendList(QStringLiteral("25")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("발송내역의 연도가 올바르지 않습니다")));
    EXPECT_FALSE(gBusy);
}

TEST_F(WebSendListPageTest, ExcelHoldsTheWholeListNotOnlyTheRowsRead) {
    // Row g is sent g hours after midnight on 1 March, so the first is at 01:00 and the last, 700
    // hours on, falls on 30 March. The whole set stays within the searched year.
    shopSql(QStringLiteral(
        "INSERT INTO smslog_2025 (SMSStatus, SMSNo, SendNm, SendTime) SELECT '1', g::text, "
        "'고객' || g, to_char(timestamp '2025-03-01' + g * interval '1 hour', 'YYYY-MM-DD HH24-MI') "
        "FROM generate_series(1, 700) AS g"));
    search();
    ASSERT_EQ(rows(), 700);
    // This guards the test itself: if the pager already held the 700 rows, the export could pass
    // by writing only what is in memory.
    ASSERT_LT(page->pager()->heldRows(), 700);
    QTemporaryDir dir;
    // The folder question is answered with the temporary directory, and the opener below only
    // counts, so no dialog or outside program starts.
    const FolderChooser oldChooser =
        SetFolderChooser([&](QWidget*, const QString&, const QString&) { return dir.path(); });
    int opened = 0;
    const UrlOpener oldOpener = SetUrlOpener([&](const QUrl&) {
        ++opened;
        return true;
    });
    part<QPushButton>(QStringLiteral("BtnSendListFun_2"))->click();
    // Both hooks are put back before the first ASSERT that follows. A failed ASSERT leaves the
    // function at once, and the lambdas refer to dir and opened, which end with it.
    SetFolderChooser(oldChooser);
    SetUrlOpener(oldOpener);
    const QString file = dir.filePath(ExportFileName(QStringLiteral("문자메시지 발송내역"), OfficeToday()));
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    SavedWorkbook book(file);
    // A workbook may keep its texts in the sheet or in the shared strings, so the two parts are
    // searched as one.
    const QString text = QString::fromUtf8(book.part(QStringLiteral("xl/worksheets/sheet1.xml")) +
                                           book.part(QStringLiteral("xl/sharedStrings.xml")));
    // The "<" after the name of customer 1 is the start of the closing tag. Without it, customer
    // 10 or 100 would satisfy the check. Customer 1 is the oldest and customer 700 the newest, so
    // both ends of the list are covered.
    for (const QString& t : {QStringLiteral("보낸시간"), QStringLiteral("고객700"), QStringLiteral("고객1<"),
                             QStringLiteral("2025-03-01 01:00")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(msgs.count(), 0);
}

// Adds a script that plays the user in the bulk window, for the tests that cancel ticked messages
// together.
class TickedCancelTest : public WebSendListPageTest {
protected:
    // A QPointer turns null when the dialog is destroyed, so it cannot dangle after the page
    // closes the window.
    QPointer<MakeSMSTransport> transport;
    // The bulk window run by clicking its run button.
    std::unique_ptr<DialogScript> script;
    // Stays at -1 unless the bulk window really opened, which keeps "did not run" apart from a
    // count of 0.
    int bulkCount = -1;
    void SetUp() override {
        WebSendListPageTest::SetUp();
        // The script is called with the dialog the page opens. One of another type is rejected, so
        // the test goes on instead of waiting for input. For the bulk window it reads the count
        // first and then clicks run, and the dialog's own result goes back to the page.
        script = std::make_unique<DialogScript>([this](QDialog& d) {
            transport = qobject_cast<MakeSMSTransport*>(&d);
            if (!transport)
                return int(QDialog::Rejected);
            d.show();
            QApplication::processEvents();
            // Showing the dialog may already have activated it. The handler is called by hand only
            // if it has not, so the preparation is not done twice.
            if (transport->activateCount() == 0)
                transport->Form_Activate();
            bulkCount = transport->findChild<QLabel*>(QStringLiteral("LblSendSMS_0"))->text().toInt();
            transport->findChild<QPushButton*>(QStringLiteral("BtnSendS_0"))->click();
            return d.result();
        });
    }
    void TearDown() override {
        // The script's lambda uses this fixture, so it goes before the window and the database are
        // taken down.
        script.reset();
        WebSendListPageTest::TearDown();
    }
};

// Three reservations and one sent message stand in the order 803, 802, 801 and then the sent one.
// Ticking rows 1 and 3 leaves a gap, which shows that the ticked messages are cancelled and not
// simply the first two.
TEST_F(TickedCancelTest, NothingTickedIsRefusedAndTwoTickedAreCancelledTogether) {
    insert("1", "2025-06-20-09-00", QStringLiteral("셋"), QStringLiteral("803"));
    insert("1", "2025-06-19-09-00", QStringLiteral("둘"), QStringLiteral("802"));
    insert("1", "2025-06-18-09-00", QStringLiteral("하나"), QStringLiteral("801"));
    insert("1", "2025-06-01 09-00", QStringLiteral("보낸건"));
    search();
    page->BtnSendListFun_Click(1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(
        msgs.last().text,
        QStringLiteral(
            "문자메시지 예약취소 : 예약취소 대상을 선택하지 않았습니다. 취소할 대상을 체크하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 예약취소"));
    EXPECT_TRUE(script->opened().isEmpty());

    page->fpSpreadSendList_Click(2, 1);
    page->fpSpreadSendList_Click(2, 3);
    msgs.clear();
    // The answer is set after clear() and before the click, because the question is asked inside
    // the click.
    msgs.answer(MsgAnswer::Yes);
    page->BtnSendListFun_Click(1);
    ASSERT_GE(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text,
              QStringLiteral("예약취소확인 : 총2건에 대한 문자메시지를 예약취소 하시겠습니까.?"));
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("예약취소"));
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(script->opened(), QStringList{QStringLiteral("MakeSMSTransport")});
    EXPECT_EQ(bulkCount, 2);
    // One call goes out for each ticked message, in list order. The fourth argument carries SMSNo,
    // so 803 is followed by 801 and the unticked 802 is absent.
    ASSERT_EQ(fake.calls().size(), 2);
    EXPECT_EQ(fake.calls()[0].args.value(3), QStringLiteral("803"));
    EXPECT_EQ(fake.calls()[1].args.value(3), QStringLiteral("801"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 문자 메시지를 발송 취소 하였습니다."));
    page->countRows();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("둘"), QStringLiteral("보낸건")}));
    // The account starts at 100, as the refused cancel at the end of the file shows, and the two
    // cancelled messages give back one each: 100 + 2 = 102.
    EXPECT_EQ(remainCnt(), 102);
    EXPECT_FALSE(gBusy);
}

// Rows 1 and 3 can be ticked. Row 2 failed and row 4 is for today, so both keep the mark when the
// box is clicked. A message of status 0 with a future day counts as selectable too.
TEST_F(TickedCancelTest, TheSelectAllBoxTicksEverySelectableMessageAndAnUntickedOneStays) {
    insert("1", "2025-06-20-09-00", QStringLiteral("셋"), QStringLiteral("803"));
    insert("2", "2025-06-19-09-00", QStringLiteral("실패"), QVariant(), QStringLiteral("오류"));
    insert("0", "2025-06-18-09-00", QStringLiteral("대기"), QStringLiteral("801"));
    insert("1", "2025-06-10-19-00", QStringLiteral("오늘"));
    search();
    all()->click();
    EXPECT_EQ(pick(1), 1);
    EXPECT_EQ(pick(2), 2);
    EXPECT_EQ(pick(3), 1);
    EXPECT_EQ(pick(4), 2);
    // Two were ticked by the box and one is taken off, so the question below must speak of 1.
    page->fpSpreadSendList_Click(2, 1);
    EXPECT_EQ(pick(1), 0);
    msgs.answer(MsgAnswer::No);
    page->BtnSendListFun_Click(1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("예약취소확인 : 총1건에 대한 문자메시지를 예약취소 하시겠습니까.?"));
    EXPECT_TRUE(script->opened().isEmpty());
    // The second click on the box clears what is left. ticks() is checked as well as the picture,
    // since a tick could remain for a row that is not looked at.
    all()->click();
    EXPECT_EQ(pick(3), 0);
    EXPECT_TRUE(page->ticks().none());
}

TEST_F(TickedCancelTest, ATickOnRowFiveSurvivesAScrollFarDownAndBack) {
    // The rows are 10 seconds apart from 1 July and reach 13 October, so all of them lie after the
    // fixed day and can be ticked. Up to six rows share the same minute in SendTime.
    shopSql(QStringLiteral(
        "INSERT INTO smslog_2025 (SMSStatus, SMSNo, SendNm, SendTime) SELECT '1', g::text, '고객' || g, "
        "to_char(timestamp '2025-07-01' + g * interval '10 second', 'YYYY-MM-DD-HH24-MI') "
        "FROM generate_series(1, 900010) AS g"));
    search();
    ASSERT_EQ(rows(), 900010);
    page->fpSpreadSendList_Click(2, 5);
    // The key is kept because the row number alone would not prove that row 5 is still the same
    // message after its window has been read again.
    const QString fifth = cell(kSendKeyCol, 5);
    EXPECT_EQ(pick(5), 1);
    SpreadGrid* grid = page->grid();
    grid->scrollTo(grid->sheet()->index(899999, 1));
    QApplication::processEvents();
    // Far enough that the first rows' window is let go.
    for (int k = 0; k < 2 * ListPager::kHeldWindows; ++k)
        ASSERT_NE(grid->sheet()->rowValues(900000 - k * 3 * ListPager::kWindowRows).values, nullptr);
    // The rows read in the loop are three windows apart and twice as many as the pager may hold,
    // so windows had to be dropped on the way, the first one included.
    EXPECT_LE(page->pager()->heldWindows(), ListPager::kHeldWindows);
    EXPECT_EQ(pick(899999), 0);
    grid->scrollTo(grid->sheet()->index(0, 1));
    QApplication::processEvents();
    EXPECT_EQ(cell(kSendKeyCol, 5), fifth);
    EXPECT_EQ(pick(5), 1);
    // The neighbour is checked too, in case the tick came back one row off.
    EXPECT_EQ(pick(4), 0);
    msgs.answer(MsgAnswer::No);
    page->BtnSendListFun_Click(1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("예약취소확인 : 총1건에 대한 문자메시지를 예약취소 하시겠습니까.?"));
    EXPECT_EQ(msgs.count(), 1);
}

// Tests the detail dialog both on its own and as the page opens it. The member dialog is built
// with the fixture object, before SetUp runs, and shows nothing until Sp_SMSDeTail is called.
class DetailTest : public WebSendListPageTest {
protected:
    dlgWebSMSDetail dialog;
    // The labels count from 0: status, name, telephone number, time and reason of failure.
    QString text(int i) { return dialog.label(i)->text(); }
};

TEST_F(DetailTest, TheStatusFollowsTheDateRuleAndTheReasonItsCode) {
    // Status 1 is shown as reserved for 12 June but as sent for 18:00 today, the same day rule as
    // in the list. Status 0 stays reserved even with a past time. The reason is the message with
    // its code in brackets, and is empty when there is none.
    const struct {
        const char* status;
        const char* time;
        QVariant reason;
        const char* shown;
        const char* failure;
    } cases[] = {
        {"1", "2025-06-12-09-00", QVariant(), "예약중", ""},
        {"1", "2025-06-10-18-00", QVariant(), "전송완료", ""},
        {"0", "2025-06-01 09-00", QVariant(), "예약중", ""},
        {"2", "2025-06-12-09-00", QStringLiteral("번호오류"), "전송실패", "번호오류(E01)"},
        // After a message with a reason, one without leaves the label empty.
        {"2", "2025-06-13-09-00", QVariant(), "전송실패", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const QString key =
            insert(c.status, c.time, QStringLiteral("홍길동"), QStringLiteral("777"), c.reason);
        // The year picks the log to read, since a key only identifies a message within its own
        // year's table. One dialog serves all the cases, so text left over from the case before
        // would show up.
        dialog.Sp_SMSDeTail(key.toInt(), QStringLiteral("2025"));
        EXPECT_EQ(text(0), QString::fromUtf8(c.shown));
        EXPECT_EQ(text(1), QStringLiteral("홍길동"));
        EXPECT_EQ(text(2), QStringLiteral("010-1234-5678"));
        // The detail shows the time as it is stored, unlike the list, which rewrites it with a
        // space and a colon.
        EXPECT_EQ(text(3), QString::fromLatin1(c.time));
        EXPECT_EQ(text(4), QString::fromUtf8(c.failure));
        EXPECT_EQ(dialog.content()->toPlainText(), QStringLiteral("안내"));
    }
    // A key that finds nothing leaves every value empty.
    dialog.Sp_SMSDeTail(999999, QStringLiteral("2025"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(text(i), QString()) << i;
    EXPECT_EQ(dialog.content()->toPlainText(), QString());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DetailTest, ASingleCancelFromTheListDeletesTheRowRefundsOneAndReadsTheListAgain) {
    insert("1", "2025-06-12-09-00", QStringLiteral("예약"), QStringLiteral("701"));
    insert("1", "2025-06-10-18-00", QStringLiteral("오늘"), QStringLiteral("702"));
    search();
    ASSERT_EQ(rows(), 2);
    int result = -1;
    QStringList shown;
    // Stands in for the user: it notes the status shown, presses cancel and passes on the dialog's
    // result. A refused cancel and an accepted one run through the same script.
    DialogScript script([&](QDialog& d) {
        auto* detail = qobject_cast<dlgWebSMSDetail*>(&d);
        if (!detail)
            return int(QDialog::Rejected);
        shown << detail->label(0)->text();
        detail->BtnSendS_Click(0);
        result = d.result();
        return result;
    });
    // setActiveCell takes the column and then the row. Button 0 opens the detail of the active
    // row, here today's message, which can no longer be cancelled.
    page->grid()->setActiveCell(1, 2);
    page->BtnSendListFun_Click(0);
    EXPECT_EQ(shown, QStringList{QStringLiteral("전송완료")});
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral(
                  "이미 전송을 완료 하였거나 전송실패된  문자메시지는 예약취소를 하실수가 없습니다.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 예약취소"));
    // The refusal is decided from the status on screen, before the service is called.
    EXPECT_TRUE(fake.calls().isEmpty());

    msgs.clear();
    page->grid()->setActiveCell(1, 1);
    page->BtnSendListFun_Click(0);
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 문자메시지 예약취소를 완료하였습니다.!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 예약취소"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    // The account goes from 100 to 101, and one of the two log rows is left.
    EXPECT_EQ(remainCnt(), 101);
    EXPECT_EQ(logRows(2025), 1);
    // The page has already read the list again after the accepted dialog. Only the count is asked
    // for, and there is no new search here.
    page->countRows();
    EXPECT_EQ(names(), QStringList{QStringLiteral("오늘")});
}

TEST_F(DetailTest, ARefusedCancelDeletesAndRefundsNothing) {
    const QString key = insert("1", "2025-06-12-09-00", QStringLiteral("예약"), QStringLiteral("701"));
    // The refusal has to be queued before the click, because the cancel calls the service at once.
    fake.queue({SmsWebFake::answer(
        SmsWebFake::reply(QStringLiteral("false"), {}, QStringLiteral("E9"), QStringLiteral("이미 발송")))});
    dialog.Sp_SMSDeTail(key.toInt(), QStringLiteral("2025"));
    dialog.BtnSendS_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    // The user sees the dialog's own sentence, not the text the service sent with its code.
    EXPECT_EQ(msgs.last().text, QStringLiteral("이미 전송이 되었거나 발송된 내역이 없는 문자메시지입니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 취소 실패!!!"));
    // The row and the count of 100 are unchanged, so deletion and refund depend on the service
    // accepting the cancel.
    EXPECT_EQ(logRows(2025), 1);
    EXPECT_EQ(remainCnt(), 100);
    EXPECT_FALSE(gBusy);
}

} // namespace
