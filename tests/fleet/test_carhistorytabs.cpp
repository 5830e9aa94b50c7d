// The vehicle record's history half against the real server, widgets offscreen: the five tabs with
// their count and counter lines, the payment status, the actions of the tab in front (editors with
// their presets and refresh, deletes, Excel, the history view) under the record's rights, the bulk
// inspections, the payment buttons, and the add mode in which all of it rests.
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "core/files/WorkbookReader.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "fleet/payments/ui/CarPayDialog.h"
#include "fleet/incidents/ui/dlgUpdateAccident.h"
#include "fleet/upkeep/ui/dlgCarDetailView.h"
#include "fleet/upkeep/ui/dlgUpdateCarMM2.h"
#include "fleet/upkeep/ui/dlgUpdateRepair3.h"
#include "fleet/upkeep/ui/dlgUpdateRepair4.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>

namespace {

// The tests drive the dialog as a user would: `record` opens the car for editing, `tab` brings a
// tab to the front and `func` presses one of the five action buttons. Message boxes are caught and
// answered by `msgs`, and a DialogScript answers the dialogs opened on top. Results are read from
// the widgets by object name and from the tables by SQL, so both sides of an action are checked.
class CarHistoryTabsTest : public DbTest {
protected:
    // The day is fixed because it ends up in the names of the Excel files (20261218) and decides
    // the first and last day the history view offers.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int model = 0, car = 0, branch = 0;

    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"CarRepair1", "CarRepair2", "CarRepair3", "CarRepair4", "CarAccident", "CarInSu",
                              "CarHarbu", "RentOrder", "Car", "CarCode", "AdminView"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, RegDt) VALUES ('쏘나타', now()) RETURNING CarSubID"))
                    .toInt();
        branch = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('김포공항점', '0', now()) "
                                           "RETURNING AgentCd"))
                     .toInt();
        // Many expected values below come from this row: 5 dispatches allowed, insurance from
        // 2023-03-01 to 2024-02-29, a premium of 1,200,000 in 4 parts, and 10,000,000 over the
        // term at position 4, which is 36 months. The registration date 2015-03-10 and the 5 seats
        // decide the bulk inspections.
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID, CarLongNo, AgentCd, LimitNo, CarYear, "
                                        "CarColor, Mile, CarRegDt, InSuSDt, InSuEDt, InSuAmt, CarInsuCnt, HarBuMonth, "
                                        "HarBuDeAmt, RegDt) VALUES ('12가3456', '1', ?, 'KMH123', ?, 5, '2024', '흰색', "
                                        "45210, '2015-03-10', '2023-03-01', '2024-02-29', 1200000, 4, 4, 10000000, now()) "
                                        "RETURNING CarID"),
                         {model, branch})
                  .toInt();
        gAdminCd = 0;
        gAgentCd = 0;
        gApprove = QStringLiteral("0");
        gBusy = false;
    }
    // `rights` signs in a user through gAdminCd, which outlives the test, so it is put back to 0
    // here.
    void TearDown() override {
        gAdminCd = 0;
        DbTest::TearDown();
    }
    // Opens the dialog in edit mode and loads the car as stored at this moment. Rows inserted by
    // SQL afterwards do not appear until a tab or the status is read again, which is why several
    // tests prepare their data first and others switch tabs after it.
    std::unique_ptr<dlgUpdateCar> record() {
        auto d = std::make_unique<dlgUpdateCar>(false);
        EXPECT_TRUE(d->Sp_GetCar(car));
        return d;
    }
    static SpreadGrid* grid(QWidget& d) { return d.findChild<SpreadGrid*>(QStringLiteral("fpSpreadRepair")); }
    static QString label(QWidget& d, const QString& name) { return d.findChild<QLabel*>(name)->text(); }
    // QTabBar signals a change only when the index really changes. Selecting the tab already in
    // front therefore reads nothing, and a test that wants a second reading has to go to another
    // tab and back.
    static void tab(QWidget& d, int i) { d.findChild<QTabBar*>(QStringLiteral("TabControl1"))->setCurrentIndex(i); }
    static int tabNow(QWidget& d) { return d.findChild<QTabBar*>(QStringLiteral("TabControl1"))->currentIndex(); }
    // The buttons by index: 0 adds, 1 edits, 2 deletes, 3 exports to Excel and 4 opens the history
    // view. Each works on the tab in front, and the ones that need a row use the grid's active
    // one.
    static void func(dlgUpdateCar& d, int i) { d.BtnRepairFunc_Click(i); }
    static QLineEdit* box(QWidget& d, int i) { return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    static QString cell(QWidget& d, int col, int row) { return GetCellText(grid(d), col, row); }
    // `flags` must have exactly seven characters, one for each placeholder after the program code.
    // The user is set before LoadAdminView so that the rights loaded are this user's, and the
    // connection is opened for that read alone. Call it before the record is opened, as the test
    // of the refusals does.
    void rights(const QString& flags) {
        const int user = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Approve, UseType, RegDt) VALUES "
                                                   "('김직원', 'clerk', '2', '0', now()) RETURNING AdminCd"))
                             .toInt();
        QVariantList p{user};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'B0002', ?, ?, ?, ?, ?, ?, ?)"), p);
        gAdminCd = user;
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    // The dispatch tab lists only days within the car's insurance period, so a day outside
    // 2023-03-01 to 2024-02-29 is stored but stays out of the grid.
    void dispatch(const char* day, const char* time) {
        shopSql(QStringLiteral("INSERT INTO CarRepair4 (CarID, MoveDt, MoveTime, MoveArea, RegDt) VALUES (?, ?, ?, '김포', "
                               "now())"),
                {car, QLatin1String(day), QLatin1String(time)});
    }
    // One row of each kind, the accident under the record's plate.
    void oneOfEach() {
        const int oil = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('20', '엔진오일') "
                                                  "RETURNING BasicCd"))
                            .toInt();
        shopSql(QStringLiteral("INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RpEDt, RegDt) "
                               "VALUES (?, '0', 1, 2, 1, '2024-05-01', '2025-04-30', now())"),
                {car});
        shopSql(QStringLiteral("INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RegDt) VALUES (?, '0', "
                               "'2024-05-02', ?, now())"),
                {car, oil});
        shopSql(QStringLiteral("INSERT INTO CarAccident (CarNo, AccStatus, AccDt, AccTime, AccArea, RegDt) VALUES "
                               "('12가3456', '0', '2024-05-03', '14:20', '김포공항 주차장', now())"));
        shopSql(QStringLiteral("INSERT INTO CarRepair3 (CarID, RpType, RpSDt, RegDt) VALUES (?, '1', '2024-05-04', now())"),
                {car});
        dispatch("2023-05-05", "09:30");
    }
};

TEST_F(CarHistoryTabsTest, EachTabShowsItsColumnsAndCountAndTheDispatchesTheirCounter) {
    struct Case {
        int tab;
        const char* firstCaption;
        int cols;
        const char* count;
    };
    // The dialog opens on tab 0, so that case comes last; each step of the loop is then a real
    // change of tab and makes the grid set up its columns anew.
    const Case cases[] = {{1, "소모품", 11, "※ 소모품교환 : 0회"},
                          {2, "사고일시", 5, "※ 사고내역 : 0회"},
                          {3, "구분", 13, "※ 정비내역 : 0회"},
                          {0, "점검종류", 11, "※ 점검내역 : 0회"}};
    auto d = record();
    EXPECT_EQ(label(*d, QStringLiteral("LblRepairCnt")), QStringLiteral("※ 점검내역 : 0회"));
    for (const Case& c : cases) {
        tab(*d, c.tab);
        EXPECT_EQ(grid(*d)->sheet()->maxCols(), c.cols) << c.tab;
        // Column 1 holds the row's key and is hidden, so the first caption a user sees belongs to
        // column 2.
        EXPECT_EQ(grid(*d)->sheet()->headerText(1, 2), QString::fromUtf8(c.firstCaption));
        EXPECT_TRUE(grid(*d)->sheet()->colHidden(1));
        EXPECT_EQ(label(*d, QStringLiteral("LblRepairCnt")), QString::fromUtf8(c.count));
        EXPECT_FALSE(d->findChild<QLabel*>(QStringLiteral("LblRepairCnt"))->isHidden());
    }

    // Insurance 2023-03-01 to 2024-02-29: two of three dispatches count, 5 allowed leaves 3.
    dispatch("2023-02-28", "10:00");
    dispatch("2023-03-01", "09:00");
    dispatch("2024-02-29", "18:00");
    tab(*d, 4);
    // The dispatch tab replaces the count line with its counter: the allowance in a box, then the
    // dispatches that count and what is left of the allowance.
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("LblRepairCnt"))->isHidden());
    EXPECT_FALSE(d->findChild<QLineEdit*>(QStringLiteral("txtMoveCnt"))->isHidden());
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtMoveCnt"))->text(), QStringLiteral("5"));
    EXPECT_EQ(grid(*d)->sheet()->maxRows(), 2);
    EXPECT_EQ(cell(*d, 2, 1), QStringLiteral("2023-03-01 09:00"));
    EXPECT_EQ(label(*d, QStringLiteral("PLMoveCar_0")), QStringLiteral("2"));
    EXPECT_EQ(label(*d, QStringLiteral("PLMoveCar_1")), QStringLiteral("3"));

    // Seven against 5 leave -2; a blank allowance reads 5 again.
    for (int i = 0; i < 5; ++i)
        dispatch("2023-07-01", "10:00");
    d->findChild<QLineEdit*>(QStringLiteral("txtMoveCnt"))->clear();
    // Leaving the tab and coming back makes it read again: the two dispatches from before and the
    // five new ones give 7, and 5 - 7 = -2.
    tab(*d, 0);
    tab(*d, 4);
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtMoveCnt"))->text(), QStringLiteral("5"));
    EXPECT_EQ(label(*d, QStringLiteral("PLMoveCar_0")), QStringLiteral("7"));
    EXPECT_EQ(label(*d, QStringLiteral("PLMoveCar_1")), QStringLiteral("-2"));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gBusy);
}

TEST_F(CarHistoryTabsTest, TheAccidentTabFollowsThePlateInTheRecordsBox) {
    // The first two plates contain the car's plate, 12가3456, and the third is only the beginning
    // of it, so two accidents are listed.
    for (const char* plate : {"12가3456", "서울12가3456", "12가34"})
        shopSql(QStringLiteral("INSERT INTO CarAccident (CarNo, AccStatus, AccDt, AccTime, RegDt) VALUES (?, '0', "
                               "'2024-01-01', '10:00', now())"),
                {QString::fromUtf8(plate)});
    auto d = record();
    tab(*d, 2);
    EXPECT_EQ(grid(*d)->sheet()->maxRows(), 2);
    // The plate is passed to the call as well, but the text in the record's box decides. With the
    // box blank the tab shows no rows, though two accidents match the argument.
    box(*d, 0)->setText(QStringLiteral("  "));
    d->Sp_GetAcceCar(QStringLiteral("12가3456"));
    EXPECT_EQ(grid(*d)->sheet()->maxRows(), 0);
    EXPECT_EQ(label(*d, QStringLiteral("LblRepairCnt")), QStringLiteral("※ 사고내역 : 0회"));
}

TEST_F(CarHistoryTabsTest, ThePaymentStatusPanels) {
    // Panels 0 to 3 show the instalments: number paid, amount paid, number left and amount left.
    // Panels 4 and 5 show the number and amount of the premium still open.
    auto panels = [](QWidget& d) {
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << label(d, QStringLiteral("PlHarPayInFor_%1").arg(i));
        return out;
    };
    {
        auto d = record();
        // Without payments the instalment panels are empty, while the premium panels already show
        // all 4 parts and the full amount as open.
        EXPECT_EQ(panels(*d), (QStringList{QString(), QString(), QString(), QString(), QStringLiteral("4"),
                                           QStringLiteral("1,200,000")}));
    }
    for (const char* day : {"2023-04-25", "2023-05-25"})
        shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidAmt, RegDt) VALUES (?, ?, 500000, now())"),
                {car, QLatin1String(day)});
    // The last payment is made a day after the insurance ends and does not count. The other four
    // settle the premium, and a remainder of zero is shown as an empty panel.
    for (const char* day : {"2023-03-01", "2023-06-01", "2023-09-01", "2024-02-29", "2024-03-01"})
        shopSql(QStringLiteral("INSERT INTO CarInSu (CarID, PaidDt, PaidAmt, RegDt) VALUES (?, ?, 300000, now())"),
                {car, QLatin1String(day)});
    auto d = record();
    // Two instalments of 500,000 leave 36 - 2 = 34 payments and 9,000,000.
    EXPECT_EQ(panels(*d), (QStringList{QStringLiteral("2"), QStringLiteral("1,000,000"), QStringLiteral("34"),
                                       QStringLiteral("9,000,000"), QString(), QString()}));
    // Paid at once, or a blank date: the premium panels keep what they show.
    d->findChild<QLabel*>(QStringLiteral("PlHarPayInFor_4"))->setText(QStringLiteral("kept"));
    d->findChild<QComboBox*>(QStringLiteral("CbInSuCnt"))->setCurrentIndex(0);
    d->Sp_GetHarInFor(car);
    EXPECT_EQ(label(*d, QStringLiteral("PlHarPayInFor_4")), QStringLiteral("kept"));
    d->findChild<QComboBox*>(QStringLiteral("CbInSuCnt"))->setCurrentIndex(4);
    // The instalment count is set back to 4 first, so this time the blank box alone keeps the
    // premium from being worked out.
    box(*d, 10)->clear();
    d->Sp_GetHarInFor(car);
    EXPECT_EQ(label(*d, QStringLiteral("PlHarPayInFor_4")), QStringLiteral("kept"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CarHistoryTabsTest, InAddModeTheTabsReadNothingAndTheActionsRefuse) {
    // Any statement on these tables would fail and say so.
    for (const char* t : {"CarRepair1", "CarRepair2", "CarRepair3", "CarRepair4", "CarAccident", "CarHarbu", "CarInSu"})
        shopSql(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(QLatin1String(t)));
    DialogScript dialogs({});
    dlgUpdateCar d(true);
    // The registration date is filled in so that the silence of the bulk button further down comes
    // from the missing car and not from a missing date.
    box(d, 24)->setText(QStringLiteral("2015-03-10"));
    for (int i : {1, 2, 3, 4, 0}) {
        tab(d, i);
        EXPECT_EQ(grid(d)->sheet()->maxRows(), 0);
    }
    EXPECT_EQ(grid(d)->sheet()->headerText(1, 2), QStringLiteral("점검종류"));
    // These three end without a word when there is no stored car: the double-click, the bulk
    // registration and the premium payment. The five action buttons and the instalment payment
    // each show a refusal instead, which makes the six messages counted below.
    d.fpSpreadRepair_DblClick();
    d.CommandButtonX1_Click(); // no car yet: no question
    d.BtnInsuPay_Click();
    EXPECT_EQ(msgs.count(), 0);
    for (int i = 0; i < 5; ++i)
        func(d, i);
    d.BtnHarPay_Click();
    ASSERT_EQ(msgs.count(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(msgs.shown()[i].text,
                  QStringLiteral("등록모드에서는 사용하실수가 없습니다. 등록을 완료후 사용하시길 바랍니다.!!!"));
        EXPECT_EQ(msgs.shown()[i].title, QStringLiteral("차량관리"));
    }
    // The instalment button words its refusal under its own title, so it is checked apart from the
    // five that share one.
    EXPECT_EQ(msgs.last().title, QStringLiteral("할부지급 등록"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(dialogs.opened().isEmpty());
}

// The delete of each tab: its question naming the row, its completion text, the tab read again;
// then edit and delete on the emptied tab say nothing.
TEST_F(CarHistoryTabsTest, EachTabDeletesItsRowWithItsOwnTexts) {
    struct Case {
        int tab;
        const char* title;
        const char* question;
        const char* done;
        const char* table;
    };
    // The question takes its details from the row in the grid: the kind of inspection, the
    // consumable's name, day and place of the accident, the kind of repair, or the day and time of
    // the dispatch. Deleting the wrong row would therefore show in the text.
    const Case cases[] = {
        {0, "점검내역 삭제", "삭제확인 : 정밀검사의 점검내역을 삭제하시겠습니까.?", "삭제완료 : 정상적으로 삭제 되었습니다.",
         "CarRepair1"},
        {1, "소모품 교환내역 삭제", "삭제확인 : 엔진오일의 소모품 교환내역을 삭제하시겠습니까.?",
         "삭제완료 : 정상적으로 삭제 되었습니다.", "CarRepair2"},
        {2, "사고내역 삭제",
         "삭제확인 : 사고내용에 대해서 삭제처리를 합니다.\n\n\n사고일시 : 2024-05-03, 사고장소 : 김포공항 주차장에 발생한 "
         "사고내역을 삭제처리 하시겠습니까.?",
         "삭제완료 : 정상적으로 삭제 되었습니다.", "CarAccident"},
        {3, "정비내역 삭제", "삭제확인 : 사고수리에 대한 정비내역 삭제하시겠습니까.?",
         "삭제완료 : 정상적으로 정비내역을 삭제 되었습니다.", "CarRepair3"},
        {4, "현장출동 삭제", "삭제확인 : 2023-05-05 09:30일에 대한 현장출동 내역을 삭제하시겠습니까.?",
         "삭제완료 : 정상적으로 현장출동 내역을 삭제 되었습니다.", "CarRepair4"},
    };
    oneOfEach();
    auto d = record();
    // Every tab goes through the same three rounds: the question answered No, the question agreed
    // to, and the buttons pressed once more on the empty tab.
    for (const Case& c : cases) {
        msgs.clear();
        tab(*d, c.tab);
        ASSERT_EQ(grid(*d)->sheet()->maxRows(), 1) << c.tab;
        // The actions work on the active row, so it is set here as a click in the grid would set
        // it.
        grid(*d)->setActiveCell(2, 1);
        msgs.answer(MsgAnswer::No);
        func(*d, 2);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.question));
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
        // After No there has been one message, the question, and the row is still in its table.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(c.table)).toInt(), 1);

        msgs.clear();
        // No answer is queued this time, and the delete goes ahead. The two messages are the
        // question and the completion text.
        func(*d, 2);
        ASSERT_EQ(msgs.count(), 2) << c.tab;
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.done));
        EXPECT_EQ(msgs.last().title, QStringLiteral("삭제완료"));
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(c.table)).toInt(), 0);
        EXPECT_EQ(grid(*d)->sheet()->maxRows(), 0);

        msgs.clear();
        DialogScript dialogs({});
        // Edit, delete, Excel and the history view all need a row and do nothing without one.
        // Adding, button 0, is left out because it works on an empty tab too.
        func(*d, 1);
        func(*d, 2);
        func(*d, 3);
        func(*d, 4);
        EXPECT_EQ(msgs.count(), 0);
        EXPECT_TRUE(dialogs.opened().isEmpty());
    }
}

TEST_F(CarHistoryTabsTest, ARowDeletedElsewhereIsNoSuccessAndTheTabIsReadAgain) {
    dispatch("2023-05-05", "09:30");
    auto d = record();
    tab(*d, 4);
    grid(*d)->setActiveCell(2, 1);
    // The row goes away behind the dialog's back, after the grid has loaded it, as when another
    // desk deletes it.
    shopSql(QStringLiteral("DELETE FROM CarRepair4"));
    func(*d, 2);
    // The question is still asked, since the grid shows the row. The delete then finds nothing, so
    // the second message says so in place of the completion text, and the fresh reading empties
    // the grid.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("확인 : 해당 자료를 찾을 수 없습니다."))) << msgs.last().text.toStdString();
    EXPECT_EQ(grid(*d)->sheet()->maxRows(), 0);
}

TEST_F(CarHistoryTabsTest, ARefusedRightShowsTheRefusalOnly) {
    oneOfEach();
    // The rights are loaded before the record is opened.
    rights(QStringLiteral("1100000")); // read only
    DialogScript dialogs({});
    auto d = record();
    grid(*d)->setActiveCell(2, 1);
    // Exactly one message for each button means the refusal comes before everything else: a delete
    // that asked its question first would show two. Excel and the history view are refused here as
    // well.
    for (int i = 0; i < 5; ++i) {
        msgs.clear();
        func(*d, i);
        EXPECT_EQ(msgs.count(), 1) << i;
    }
    // The payment buttons fall under the same rights. What matters is that no dialog opens and
    // that the stored inspection is still there after all the attempts.
    d->BtnHarPay_Click();
    d->BtnInsuPay_Click();
    EXPECT_TRUE(dialogs.opened().isEmpty());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1")).toInt(), 1);
}

TEST_F(CarHistoryTabsTest, TheExcelFilesAreNamedAfterTheTab) {
    oneOfEach();
    QTemporaryDir dir;
    const FolderChooser folders = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return dir.path(); });
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    auto d = record();
    // The dialog opens on the inspection tab, so the first export needs no change of tab.
    func(*d, 3);
    tab(*d, 2);
    func(*d, 3);
    tab(*d, 1);
    func(*d, 3);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("점검내역20261218.xlsx"))))
        << QDir(dir.path()).entryList().join(u',').toStdString();
    // The accident file alone carries the plate in front; the other two names consist of the tab's
    // text and the day.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("12가3456 사고내역20261218.xlsx"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("소모품 교환내역20261218.xlsx"))));
    SetFolderChooser(folders);
    SetUrlOpener(opener);
}

TEST_F(CarHistoryTabsTest, TheEditorsOpenWithTheRecordsCarAndRefreshTheirTab) {
    // The script runs for each dialog the record opens, finds out which editor it is and checks
    // the values the record handed over. Its return value is the dialog's result. The first three
    // editors are rejected, so they store nothing; the dispatch editor is really saved.
    DialogScript dialogs([](QDialog& dlg) {
        if (auto* m = qobject_cast<dlgUpdateCarMM2*>(&dlg)) {
            EXPECT_EQ(GetTag(m->titlePanel()).toInt() > 0, true);
            // The mileage stored as 45210 arrives in the box with its thousands separator.
            EXPECT_EQ(m->box(1)->text(), QStringLiteral("45,210"));
        } else if (auto* a = qobject_cast<dlgUpdateAccident*>(&dlg)) {
            EXPECT_EQ(a->findChild<QLabel*>(QStringLiteral("PLRent_1"))->text(), QStringLiteral("12가3456"));
            // pFrm tells the editor who opened it. The record passes its own name here, while the
            // repair editor below gets a different one.
            EXPECT_EQ(a->pFrm, QStringLiteral("dlgUpdateCar"));
        } else if (auto* r = qobject_cast<dlgUpdateRepair3*>(&dlg)) {
            QStringList shown;
            for (int i = 0; i < 6; ++i)
                shown << r->carHeader()->panel(i)->text();
            EXPECT_EQ(shown, (QStringList{QStringLiteral("12가3456"), QStringLiteral("쏘나타"), QStringLiteral("2024"),
                                          QStringLiteral("KMH123"), QStringLiteral("흰색"), QStringLiteral("김포공항점")}));
            EXPECT_EQ(r->pFrm, QStringLiteral("Repair3Car"));
        } else if (auto* p = qobject_cast<dlgUpdateRepair4*>(&dlg)) {
            // A new dispatch saved from the tab shows in it at once.
            p->BtnDtSelect_Click();
            p->takeDate(QDate(2023, 8, 1));
            p->BtnFunc_Click(0);
            return int(p->result());
        }
        return int(QDialog::Rejected);
    });
    auto d = record();
    // Tab 4 comes last, so the dispatch tab is in front when the loop ends and the checks below
    // read its grid and counter. The tab was not changed after the save, so the new row can only
    // come from the editor's refresh.
    for (int i : {1, 2, 3, 4}) {
        tab(*d, i);
        func(*d, 0);
    }
    EXPECT_EQ(dialogs.opened(), (QStringList{QStringLiteral("dlgUpdateCarMM2"), QStringLiteral("dlgUpdateAccident"),
                                             QStringLiteral("dlgUpdateRepair3"), QStringLiteral("dlgUpdateRepair4")}));
    EXPECT_EQ(grid(*d)->sheet()->maxRows(), 1);
    EXPECT_EQ(label(*d, QStringLiteral("PLMoveCar_0")), QStringLiteral("1"));

    // The double-click edits the row under the tab's caption.
    QString caption, panel;
    // A second script takes over from the first. It keeps the window title and the title panel,
    // which must both say that a row is being edited and not added.
    DialogScript edits([&](QDialog& dlg) {
        caption = dlg.windowTitle();
        panel = dlg.findChild<QLabel*>(QStringLiteral("PLTitle"))->text();
        return int(QDialog::Rejected);
    });
    grid(*d)->setActiveCell(2, 1);
    d->fpSpreadRepair_DblClick();
    EXPECT_EQ(caption, QStringLiteral("현장출동 수정"));
    EXPECT_EQ(panel, QStringLiteral("현장출동 수정"));
    EXPECT_EQ(edits.opened(), QStringList{QStringLiteral("dlgUpdateRepair4")});
}

TEST_F(CarHistoryTabsTest, TheHistoryViewOpensForATabWithRows) {
    QStringList seen;
    // The car's key is different in each run, so only its comparison with `car` goes into the
    // list, as "1" for equal.
    DialogScript dialogs([&](QDialog& dlg) {
        auto* v = qobject_cast<dlgCarDetailView*>(&dlg);
        seen << v->nType << dlg.windowTitle() << v->titlePanel()->text() << QString::number(v->nCarID == car)
             << v->nCarNo;
        return int(QDialog::Rejected);
    });
    auto d = record();
    // On an empty tab the button neither opens the view nor shows a message.
    func(*d, 4); // nothing to show
    EXPECT_TRUE(dialogs.opened().isEmpty());
    oneOfEach();
    // The rows were inserted after the record was loaded; changing to the accident tab reads them.
    // The view's type is the number of that tab, "2", and the plate goes along because accidents
    // are found by it.
    tab(*d, 2);
    func(*d, 4);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("2"), QStringLiteral("12가3456 사고내역"),
                                 QStringLiteral("■ 12가3456 사고내역"), QStringLiteral("1"), QStringLiteral("12가3456")}));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CarHistoryTabsTest, TheBulkRegistrationPutsTenRowsInFrontOnce) {
    auto d = record();
    // Starting from another tab shows that the registration brings the inspection tab to the front
    // by itself.
    tab(*d, 1);
    d->CommandButtonX1_Click();
    // The one message is the question. A successful registration adds no text of its own; the
    // filled grid is the answer.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량 정기검사 등록"));
    EXPECT_EQ(tabNow(*d), 0);
    EXPECT_EQ(grid(*d)->sheet()->maxRows(), 10);
    EXPECT_EQ(label(*d, QStringLiteral("LblRepairCnt")), QStringLiteral("※ 점검내역 : 10회"));
    // Five seats give a first period of two years, so the oldest row runs from 2015-03-10 to
    // 2017-03-09.
    EXPECT_EQ(cell(*d, 4, 1), QStringLiteral("2015-03-10"));
    EXPECT_EQ(cell(*d, 5, 1), QStringLiteral("2017-03-09"));
    // The inspection tab is already in front this time, so its grid has to be read again without a
    // change of tab. The second series is added to the first.
    d->CommandButtonX1_Click();
    EXPECT_EQ(grid(*d)->sheet()->maxRows(), 20);

    // No for the question writes nothing; no date says so with the focus on the box.
    msgs.clear();
    // The first press asks its question, gets No and stops. The second finds the date box empty
    // and says so. That makes two messages, and the 20 rows stay as they are.
    msgs.answer(MsgAnswer::No);
    d->CommandButtonX1_Click();
    box(*d, 24)->clear();
    d->CommandButtonX1_Click();
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("일괄등록"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1")).toInt(), 20);
}

TEST_F(CarHistoryTabsTest, ABulkRegistrationFromAStoredDateThatIsNoDateWritesNothing) {
    // The registration date is stored as text, so a day such as 2015-13-40 can be in the table and
    // gets into the box as it is.
    shopSql(QStringLiteral("UPDATE Car SET CarRegDt = '2015-13-40', LimitNo = NULL WHERE CarID = ?"), {car});
    auto d = record();
    d->show();
    d->activateWindow();
    // Keyboard focus is only given out in an active window, so without this wait the check of the
    // focus below would tell nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->CommandButtonX1_Click();
    // The one message is about the date: it is checked before the question, so the user is not
    // asked to confirm a registration that cannot be made.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("잘못된 날짜형식 : 올바른 날짜형식이 아닙니다. 다시 확인하여 주십시오."));
    EXPECT_EQ(QApplication::focusWidget(), box(*d, 24));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1")).toInt(), 0);
}

TEST_F(CarHistoryTabsTest, ThePaymentButtonsOpenTheDialogsOnTheCarAndTheirSaveRefreshesTheStatus) {
    // One instalment is there already, so a refresh after the save has to show 2; a figure of 1
    // would mean that the old status was left standing.
    shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidAmt, RegDt) VALUES (?, '2024-01-25', 500000, now())"),
            {car});
    const QString cash = shopScalar(QStringLiteral("SELECT BasicCd FROM BasicCode WHERE BasicType = '03' ORDER BY BasicCd "
                                                   "LIMIT 1"))
                             .toString();
    QStringList captions;
    DialogScript dialogs([&](QDialog& dlg) {
        // The cast is to a reference, so a dialog of another type ends the test with an exception
        // instead of passing the checks by.
        auto& pay = dynamic_cast<CarPayDialog&>(dlg);
        captions << pay.findChild<QLabel*>(QStringLiteral("PLCarNm"))->text();
        EXPECT_TRUE(pay.pboolAdd);
        // The dialog opens in add mode on the record's car, with the caller's name, so the user
        // need not choose the car again.
        EXPECT_EQ(pay.pHarCd, QString::number(car));
        EXPECT_EQ(pay.pFrm, QStringLiteral("dlgUpdateCar"));
        pay.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("500000"));
        // The payment method's code travels in the tag of its box, so a test that skips the picker
        // has to set the tag.
        SetTag(pay.findChild<QLineEdit*>(QStringLiteral("txtUpdate_3")), cash);
        pay.BtnFunc_Click(0);
        // The real result is returned so that the record learns that the payment was saved and
        // reads the status again.
        return pay.result();
    });
    auto d = record();
    d->BtnHarPay_Click();
    d->BtnInsuPay_Click();
    EXPECT_EQ(dialogs.opened(), QStringList({QStringLiteral("dlgUpdateHarPay"), QStringLiteral("dlgUpdateInSuPay")}));
    EXPECT_EQ(captions, QStringList(2, QStringLiteral("12가3456  (쏘나타)")));
    // The instalment's save refreshed the record's status from the rows now stored.
    EXPECT_EQ(label(*d, QStringLiteral("PlHarPayInFor_0")), QStringLiteral("2"));
    // 10,000,000 less the two instalments of 500,000. No reading is asked for by the test, so the
    // figures come from the button's own refresh.
    EXPECT_EQ(label(*d, QStringLiteral("PlHarPayInFor_3")), QStringLiteral("9,000,000"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarInSu WHERE CarID = ?"), {car}).toInt(), 1);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("납입내역 등록완료"));
}

TEST_F(CarHistoryTabsTest, TheLastInstalmentPaidFromTheRecordLeavesTheRecordSavable) {
    const QString cash = shopScalar(QStringLiteral("SELECT BasicCd FROM BasicCode WHERE BasicType = '03' ORDER BY BasicCd "
                                                   "LIMIT 1"))
                             .toString();
    struct Case {
        const char* name;
        bool changedElsewhere; // another desk saves the car after the record loaded it
    };
    // Both rounds use the same car. The first shows that the record can save after its own payment
    // changed the car behind it; the second shows that this does not hide a change made at another
    // desk.
    for (const Case c : {Case{"as loaded", false}, Case{"changed elsewhere", true}}) {
        shopSql(QStringLiteral("DELETE FROM CarHarbu"));
        // Puts back what the round before changed: the payments, the purchase type and the colour.
        shopSql(QStringLiteral("UPDATE Car SET BuyType = '1', CarColor = '흰색' WHERE CarID = ?"), {car});
        // Every instalment but the last is recorded, so that the last one ends the term.
        shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidCount, PaidAmt, RegDt) "
                               "SELECT CarID, '2024-01-10', k, 500000, now() FROM Car, "
                               "generate_series(1, dbo.orv_harbu_months(HarBuMonth) - 1) AS k WHERE CarID = ?"),
                {car});
        DialogScript dialogs([&](QDialog& dlg) {
            auto& pay = dynamic_cast<CarPayDialog&>(dlg);
            auto* count = pay.findChild<QComboBox*>(QStringLiteral("CbPayType"));
            // The last entry of the list is the final instalment, and paying it is what brings up
            // the question whether to set the car as paid in full.
            count->setCurrentIndex(count->count() - 1);
            pay.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->setText(QStringLiteral("500000"));
            SetTag(pay.findChild<QLineEdit*>(QStringLiteral("txtUpdate_3")), cash);
            pay.BtnFunc_Click(0);
            return pay.result();
        });
        auto d = record();
        // The model is filled in by hand because the fixture's CarCode row holds little more than
        // a name, and the save further down needs the record complete.
        d->SetCarModel(QStringLiteral("1"), QStringLiteral("중형"), QString::number(model), QStringLiteral("쏘나타"));
        // The update comes after the record was loaded, so the dialog still holds 흰색 while the
        // table says 검정.
        if (c.changedElsewhere)
            shopSql(QStringLiteral("UPDATE Car SET CarColor = '검정' WHERE CarID = ?"), {car});
        msgs.clear();
        msgs.answer(MsgAnswer::Yes); // set paid in full
        d->BtnHarPay_Click();
        // Two messages: one is the question answered Yes above, and the purchase type in the table
        // turns to '0' as a result.
        ASSERT_EQ(msgs.count(), 2) << c.name;
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {car}).toString(),
                  QStringLiteral("0"))
            << c.name;
        // The record shows the car paid in full.
        EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("OptType_0"))->isChecked()) << c.name;
        msgs.clear();
        msgs.answer(MsgAnswer::No); // do not show the stored row again
        // The save compares the car with what was loaded. The purchase type changed by the payment
        // must not count as a change from elsewhere, or the user would be stopped by the own
        // payment; the other desk's colour must count.
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << c.name;
        if (c.changedElsewhere) {
            // The other desk's colour is not written over.
            EXPECT_EQ(msgs.last().icon, MsgIcon::Question) << c.name;
            EXPECT_EQ(shopScalar(QStringLiteral("SELECT CarColor FROM Car WHERE CarID = ?"), {car}).toString(),
                      QStringLiteral("검정"));
        } else {
            EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 차량을 수정 하였습니다.")) << c.name;
        }
        // In both rounds the car stays paid in full, whether the record's save went through or was
        // held back.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarID = ?"), {car}).toString(),
                  QStringLiteral("0"))
            << c.name;
    }
}

TEST_F(CarHistoryTabsTest, ACarSavedWithAPickedDealerReloadsWithItsName) {
    const int dealer = shopScalar(QStringLiteral("INSERT INTO Company (CorpNm, RegDt) VALUES ('기아 김포대리점', now()) "
                                                 "RETURNING CorpCd"))
                           .toInt();
    {
        auto d = record();
        d->SetCarModel(QStringLiteral("1"), QStringLiteral("중형"), QString::number(model), QStringLiteral("쏘나타"));
        // As the partner picker leaves the dealer box.
        auto* box = d->findChild<QLineEdit*>(QStringLiteral("CbCarBuyAgent"));
        box->setText(QStringLiteral("기아 김포대리점"));
        // The box shows the name, but the key in its tag is what gets saved, as the check of
        // CarBuyAgent below proves.
        SetTag(box, QString::number(dealer));
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 차량을 수정 하였습니다."));
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CarBuyAgent FROM Car WHERE CarID = ?"), {car}).toInt(), dealer);
    // A second dialog is loaded from the database, so the name can only come from the stored key
    // and not from the text typed above.
    auto d = record();
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("CbCarBuyAgent"))->text(), QStringLiteral("기아 김포대리점"));
}

// Adds nothing to its base: it gives the tests of the history view their own group name while they
// use the same car, clock and helpers.
class CarDetailViewTest : public CarHistoryTabsTest {};

TEST_F(CarDetailViewTest, TheInspectionViewSpansItsPeriodAndFiltersByKind) {
    // Five inspections around the period 2024-01-01 to 2036-12-31: the first two fall on its last
    // and first day, the 2025 one lies inside, and the other two miss it by a day at either end.
    for (const auto& [kind, day] : {std::pair{2, "2036-12-31"}, std::pair{1, "2024-01-01"}, std::pair{2, "2023-12-31"},
                                    std::pair{5, "2025-06-01"}, std::pair{1, "2037-01-01"}})
        shopSql(QStringLiteral("INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, RegDt) VALUES "
                               "(?, '0', 0, ?, 1, ?, now())"),
                {car, kind, QLatin1String(day)});
    dlgCarDetailView v(QStringLiteral("0"));
    // The car has to be set before the view is shown, because showing it already fills the grid.
    v.nCarID = car;
    ASSERT_TRUE(ShowActivated(v));
    auto* dtp0 = v.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"));
    auto* dtp1 = v.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"));
    EXPECT_EQ(dtp0->date(), QDate(2024, 1, 1));
    EXPECT_EQ(dtp1->date(), QDate(2036, 12, 31));
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("검사일시"));
    auto* g = v.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
    ASSERT_EQ(g->sheet()->maxRows(), 3);
    // The newest row comes first, so the inspection on the last day of the period is on top.
    EXPECT_EQ(GetCellText(g, 4, 1), QStringLiteral("2036-12-31"));
    auto* kinds = v.findChild<QComboBox*>(QStringLiteral("CbSerch"));
    ASSERT_EQ(kinds->count(), 6);
    kinds->setCurrentIndex(3); // 정밀
    // There are two inspections of kind 2, but the one from 2023-12-31 is outside the period, and
    // the filter works on top of the dates. Choosing an entry reads at once, without a button.
    EXPECT_EQ(g->sheet()->maxRows(), 1);
    EXPECT_EQ(GetCellText(g, 2, 1), QStringLiteral("정밀검사"));
    kinds->setCurrentIndex(0);
    EXPECT_EQ(g->sheet()->maxRows(), 3);

    // Closing a calendar reads again, with or without a change.
    shopSql(QStringLiteral("INSERT INTO CarRepair1 (CarID, RpSeq, RpType, RpSDt, RegDt) VALUES (?, 0, 1, '2026-01-01', now())"),
            {car});
    // The calendar's window is shown and hidden without a day being picked. The row inserted just
    // before is the sign of a new reading: the grid goes from three rows to four.
    QWidget* popup = dtp0->calendarWidget()->window();
    popup->show();
    popup->hide();
    EXPECT_EQ(g->sheet()->maxRows(), 4);
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_EQ(v.result(), QDialog::Rejected);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CarDetailViewTest, TheConsumableFilterHoldsEveryConsumable) {
    // The consumables already in the database are removed, so the length and order of the filter's
    // list depend only on the two added here.
    shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '20'"));
    const int used = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('20', '엔진오일', "
                                               "'1') RETURNING BasicCd"))
                         .toInt();
    // IsUse '0' marks a consumable no longer in use. It must stay in the filter, since past
    // exchanges still refer to it and could not be picked out otherwise.
    const int old = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('20', '구형필터', "
                                              "'0') RETURNING BasicCd"))
                        .toInt();
    for (int kind : {used, old})
        shopSql(QStringLiteral("INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RegDt) VALUES (?, '0', "
                               "'2025-05-02', ?, now())"),
                {car, kind});
    dlgCarDetailView v(QStringLiteral("1"));
    v.nCarID = car;
    ASSERT_TRUE(ShowActivated(v));
    auto* kinds = v.findChild<QComboBox*>(QStringLiteral("CbSerch"));
    auto* g = v.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
    EXPECT_EQ(g->sheet()->maxRows(), 2);
    // The first entry stands for all consumables and the two names follow. 구형필터 comes before 엔진오일
    // although it was added second.
    ASSERT_EQ(kinds->count(), 3);
    EXPECT_EQ(kinds->itemText(1), QStringLiteral("구형필터"));
    kinds->setCurrentIndex(1);
    ASSERT_EQ(g->sheet()->maxRows(), 1);
    EXPECT_EQ(GetCellText(g, 2, 1), QStringLiteral("구형필터"));
}

TEST_F(CarDetailViewTest, TheAccidentViewExportsBothHeaderRows) {
    // No AgentCd is given, and the view shows such an accident under the name 본사 in column 12.
    // Status '1' reads 완료 in column 5.
    shopSql(QStringLiteral("INSERT INTO CarAccident (CarNo, AccStatus, AccDt, AccTime, AccArea, CarNm, OtherCarNo, RegDt) "
                           "VALUES ('12가3456', '1', '2025-05-03', '14:20', '김포공항', '쏘나타', '34나1234', now())"));
    QTemporaryDir dir;
    const FolderChooser folders = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return dir.path(); });
    const UrlOpener opener = SetUrlOpener([](const QUrl&) { return true; });
    dlgCarDetailView v(QStringLiteral("2"));
    // The exported file takes its name from the window title, followed by the day, so the title is
    // set here as the record would set it.
    v.setWindowTitle(QStringLiteral("12가3456 사고내역"));
    v.nCarID = car;
    v.nCarNo = QStringLiteral("12가3456");
    ASSERT_TRUE(ShowActivated(v));
    auto* g = v.findChild<SpreadGrid*>(QStringLiteral("fpSpread"));
    // The grid's 45 columns are the whole accident record, grouped by an upper row of captions
    // over the ordinary one. Accidents have no kind to choose from, so the filter box is hidden.
    EXPECT_EQ(g->sheet()->maxCols(), 45);
    EXPECT_EQ(g->sheet()->colHeaderRows(), 2);
    EXPECT_TRUE(v.findChild<QComboBox*>(QStringLiteral("CbSerch"))->isHidden());
    ASSERT_EQ(g->sheet()->maxRows(), 1);
    EXPECT_EQ(GetCellText(g, 5, 1), QStringLiteral("완료"));
    EXPECT_EQ(GetCellText(g, 12, 1), QStringLiteral("본사"));
    QTest::keyClick(&v, Qt::Key_F6);
    const QString file = dir.filePath(QStringLiteral("12가3456 사고내역20261218.xlsx"));
    ASSERT_TRUE(QFile::exists(file)) << QDir(dir.path()).entryList().join(u',').toStdString();
    WorkbookSheet book;
    QString detail;
    // The file is read back through the program's own workbook reader, so the checks below look at
    // what was really written and not at the grid.
    ASSERT_EQ(ReadFirstSheet(file, &book, &detail), WorkbookStatus::Ok) << detail.toStdString();
    QString all;
    // The cells of a row are joined with a bar, which lets one search check that two captions
    // stand side by side.
    for (const QStringList& row : book.rows)
        all += row.join(u'|') + u'\n';
    // The group caption comes from the upper header row and the pair after it from the lower one,
    // so an export that wrote a single header row would fail one of the two checks.
    EXPECT_TRUE(all.contains(QStringLiteral("당사 차량정보"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("차량번호|차량모델"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("34나1234"))) << all.toStdString();
    SetFolderChooser(folders);
    SetUrlOpener(opener);
}

} // namespace
