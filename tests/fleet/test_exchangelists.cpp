// The consumables-due list and the consumable exchange list against the real server: the layouts by
// tab, the values per car and consumable, the due marks by the threshold and its setting in
// AppTmp.ini, the periods, the memo search, the totals row, the branch user and the delete.
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/settings/IniFile.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/upkeep/ExchangeStore.h"
#include "fleet/upkeep/ui/dlgUpdateCarMM2.h"
#include "fleet/upkeep/ui/frmCarSomo.h"
#include "fleet/upkeep/ui/frmCarSomoTarget.h"
#include "fleet/vehicles/ui/FleetOpeners.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// Prepares two branches, two consumables in use and one out of use, and offers helpers that insert
// rows directly and read the lists by column and row numbers starting at 1. Both list screens
// derive from ListScreen, so the same helpers serve each.
class ExchangeListTest : public DbTest {
protected:
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    // Holds this test's AppTmp.ini. The folder and its contents go when the fixture is destroyed,
    // so a remembered threshold cannot reach the next test.
    QTemporaryDir home;
    int gimpo = 0, jeju = 0, model = 0;
    int oil = 0, filter = 0;

    void SetUp() override {
        DbTest::SetUp();
        // Must run before a list opens the car's record, which one of the tests does from the due
        // list.
        InstallFleetOpeners();
        for (const char* t : {"CarRepair2", "RentOrder", "Car", "AdminView", "Agent"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '20'"));
        gimpo = branch(QStringLiteral("김포공항점"));
        jeju = branch(QStringLiteral("제주점"));
        // Takes an existing car model if there is one and inserts one only if the table is empty,
        // where min() yields NULL and toInt() turns it into 0.
        model = shopScalar(QStringLiteral("SELECT min(CarSubID) FROM CarCode")).toInt();
        if (model == 0)
            model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, RegDt) VALUES ('쏘나타', now()) "
                                              "RETURNING CarSubID"))
                        .toInt();
        oil = code(QStringLiteral("엔진오일교환"), true);
        filter = code(QStringLiteral("에어컨필터"), true);
        code(QStringLiteral("미션오일"), false);
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        // AppTmp.ini in a settings folder of this test's own.
        ASSERT_TRUE(home.isValid());
        // Has to be set before a screen or AppFile asks for the settings folder. TearDown removes
        // it again, as the environment belongs to the whole process.
        qputenv("ORVESSA_HOME", home.path().toUtf8());
    }
    // The branch code is put back to 0 because two tests end as a branch user, and the global
    // would otherwise narrow what later tests see.
    void TearDown() override {
        qunsetenv("ORVESSA_HOME");
        gAgentCd = 0;
        DbTest::TearDown();
    }
    int branch(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES (?, '0', now()) "
                                         "RETURNING AgentCd"),
                          {name})
            .toInt();
    }
    int code(const QString& name, bool inUse) {
        return shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, Value2, IsUse) VALUES ('20', ?, "
                                         "'5,000', ?) RETURNING BasicCd"),
                          {name, inUse ? QStringLiteral("1") : QStringLiteral("0")})
            .toInt();
    }
    // An agent of 0 is stored as NULL, meaning a car without a branch. The null carries the int
    // type so that the binding matches the column, and the mileage may be null as well, for a car
    // without a reading.
    int addCar(const QString& no, const QVariant& mile, const QString& status = QStringLiteral("1"), int agent = 0) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID, Mile, AgentCd, RegDt) "
                                         "VALUES (?, ?, ?, ?, ?, now()) RETURNING CarID"),
                          {no, status, model, mile, agent ? QVariant(agent) : QVariant(QMetaType(QMetaType::Int))})
            .toInt();
    }
    // Inserts a current exchange past the store, so a car can hold several rows with status '0'
    // for one consumable, which saving through the dialog would not leave. The cycle is always
    // 5,000, and the two readings are given freely and need not fit it.
    int add(int car, int kind, const QVariant& km, const QVariant& due, const QString& date = QStringLiteral("2026-12-10"),
            qint64 amount = 0, const QString& remark = QString(), const QString& regDt = QStringLiteral("2026-12-10 09:00")) {
        return shopScalar(QStringLiteral("INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, "
                                         "RpECnt, RpAmt, Remark, RegDt) VALUES (?, '0', ?, ?, 5000, ?, ?, ?, ?, "
                                         "?::timestamp) RETURNING CarRpID"),
                          {car, date, kind, km, due, amount,
                           remark.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(remark), regDt})
            .toInt();
    }
    // A null of a 64-bit integer type, for a reading that is absent and not zero.
    static QVariant none() { return QVariant(QMetaType(QMetaType::LongLong)); }
    // Counts whatever the grid holds, including the totals row of the exchange list. There, two
    // exchanges give 3, while a search without any hit gives 0.
    static int rows(ListScreen& f) { return f.grid()->sheet()->maxRows(); }
    static QString cell(ListScreen& f, int col, int row) { return GetCellText(f.grid(), col, row).trimmed(); }
    static QString header(ListScreen& f, int col) { return f.grid()->sheet()->headerText(1, col); }
    // Reads a colour from the model, whose rows and columns start at 0, while the helpers count
    // from 1. A cell without a colour returns an invalid QColor, which is how the tests recognise
    // an unmarked one.
    static QColor role(ListScreen& f, int col, int row, int r) {
        const SpreadModel* m = f.grid()->sheet();
        return m->data(m->index(row - 1, col - 1), r).value<QColor>();
    }
    // Looks for the car number in column 3 and returns 0 if it is not listed, which is no valid
    // row. Needed because the position of a car in the list is not part of what the tests fix.
    static int rowOf(ListScreen& f, const QString& carNo) {
        for (int r = 1; r <= rows(f); ++r) {
            if (cell(f, 3, r) == carNo)
                return r;
        }
        return 0;
    }
    // Shows the screen and runs countRows before any row is read, as search does after each new
    // query. The assertion leaves only this helper, so a test carries on after a failed
    // activation.
    static void shown(ListScreen& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static void search(ListScreen& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
};

// Consumables decide the number of tabs and columns. With none in use the first tab alone remains
// with its seven fixed columns, and a car is still listed.
TEST_F(ExchangeListTest, WithoutConsumablesInUseTheDueListHasTheSevenColumns) {
    shopSql(QStringLiteral("UPDATE BasicCode SET IsUse = '0' WHERE BasicType = '20'"));
    addCar(QStringLiteral("11가1111"), 1000);
    frmCarSomoTarget f;
    shown(f);
    EXPECT_EQ(f.findChild<QTabWidget*>()->count(), 1);
    EXPECT_EQ(f.grid()->sheet()->maxCols(), 7);
    EXPECT_EQ(rows(f), 1);
}

// The km left is the highest due reading less the car's mileage: 10,000 less 10,000 is 0 and 9,800
// less 10,000 is -200. A car without a mileage shows the due reading itself, and a consumable
// whose due reading is missing or zero shows nothing.
TEST_F(ExchangeListTest, TheDueListShowsTheKmLeftPerCarAndConsumableAndMarksTheDue) {
    const int a = addCar(QStringLiteral("11가1111"), 10000);
    const int b = addCar(QStringLiteral("22나2222"), none());
    const int c = addCar(QStringLiteral("33다3333"), 20000, QStringLiteral("2"), gimpo);
    add(a, oil, 5000, 10000);             // at the mark: 0 left
    add(a, filter, 1000, 9800);            // 200 past
    add(b, oil, 2000, 7000);               // no reading: the due reading is left
    add(b, filter, 100, none());           // no due reading: nothing
    add(b, filter, 100, 0);
    // Several rows: the maxima, and the cycle and date of the row with the highest due reading.
    add(c, oil, 14000, 19000, QStringLiteral("2026-01-01"));
    // The two oil rows disagree on purpose: this one has the higher due reading but the lower
    // exchange reading. The consumable's tab must therefore combine 14,000 from the other row with
    // 21,000 from this one.
    const int top = add(c, oil, 13000, 21000, QStringLiteral("2026-06-01"));
    shopSql(QStringLiteral("UPDATE CarRepair2 SET RpCycle = 8000 WHERE CarRpID = ?"), {top});
    // These cars are 50 km past their mark and would stand out if listed. The row count of 3 shows
    // that cars in states 0, 4 and 5 are left out, while state 2 is kept.
    for (const char* status : {"0", "4", "5"})
        add(addCar(QStringLiteral("99하000") + QLatin1String(status), 100, QString::fromLatin1(status)), oil, 0, 50);

    frmCarSomoTarget f;
    shown(f);
    // Tab 0: per consumable a hidden code column and the km left, "교환" dropped.
    ASSERT_EQ(f.grid()->sheet()->maxCols(), 11);
    EXPECT_EQ(header(f, 8), QString::number(oil));
    EXPECT_EQ(header(f, 9), QStringLiteral("엔진오일"));
    EXPECT_EQ(header(f, 10), QString::number(filter));
    ASSERT_EQ(rows(f), 3);
    EXPECT_EQ(cell(f, 9, rowOf(f, QStringLiteral("11가1111"))), QStringLiteral("0"));
    EXPECT_EQ(cell(f, 11, rowOf(f, QStringLiteral("11가1111"))), QStringLiteral("-200"));
    EXPECT_EQ(cell(f, 9, rowOf(f, QStringLiteral("22나2222"))), QStringLiteral("7,000"));
    EXPECT_EQ(cell(f, 11, rowOf(f, QStringLiteral("22나2222"))), QString());
    EXPECT_EQ(cell(f, 9, rowOf(f, QStringLiteral("33다3333"))), QStringLiteral("1,000"));
    // An empty threshold marks nothing.
    EXPECT_FALSE(role(f, 3, 1, Qt::BackgroundRole).isValid());

    // Threshold "0": at the mark and past it only; the car once, each due consumable red.
    auto* text1 = f.findChild<QLineEdit*>(QStringLiteral("Text1"));
    text1->setText(QStringLiteral("0"));
    search(f);
    const int ra = rowOf(f, QStringLiteral("11가1111"));
    EXPECT_EQ(role(f, 3, ra, Qt::BackgroundRole), QColor(255, 255, 0));
    EXPECT_EQ(role(f, 3, ra, Qt::ForegroundRole), QColor(255, 0, 0));
    EXPECT_EQ(role(f, 9, ra, Qt::ForegroundRole), QColor(255, 0, 0));
    EXPECT_EQ(role(f, 11, ra, Qt::ForegroundRole), QColor(255, 0, 0));
    // Car 33 has 1,000 km left and is not marked at threshold 0, but is at 1000, so the comparison
    // includes the threshold itself.
    EXPECT_FALSE(role(f, 3, rowOf(f, QStringLiteral("33다3333")), Qt::BackgroundRole).isValid());
    // "1000": at or below.
    text1->setText(QStringLiteral("1000"));
    search(f);
    EXPECT_EQ(role(f, 9, rowOf(f, QStringLiteral("33다3333")), Qt::ForegroundRole), QColor(255, 0, 0));
    // No number: read once, marks nothing, the grid filled whole.
    for (const char* bad : {"-", "1-2"}) {
        text1->setText(QString::fromLatin1(bad));
        search(f);
        EXPECT_EQ(msgs.count(), 0) << bad;
        ASSERT_EQ(rows(f), 3) << bad;
        EXPECT_EQ(cell(f, 11, rowOf(f, QStringLiteral("11가1111"))), QStringLiteral("-200")) << bad;
        EXPECT_FALSE(role(f, 3, rowOf(f, QStringLiteral("11가1111")), Qt::BackgroundRole).isValid()) << bad;
    }
    // A fraction is accepted as a number. Car 11 has 0 and -200 left, both below 1.5, so it is
    // marked again after the two unreadable thresholds had cleared it.
    text1->setText(QStringLiteral("1.5"));
    search(f);
    EXPECT_TRUE(role(f, 3, rowOf(f, QStringLiteral("11가1111")), Qt::BackgroundRole).isValid());

    // A consumable's tab: 14 columns, "교환" replaced by "주기", the values of the top row.
    auto* tabs = f.findChild<QTabWidget*>();
    // One tab for the whole list and one for each consumable in use. The one out of use gets none.
    ASSERT_EQ(tabs->count(), 3);
    tabs->setCurrentIndex(1);
    f.countRows();
    ASSERT_EQ(f.grid()->sheet()->maxCols(), 14);
    EXPECT_EQ(header(f, 8), QString::number(oil));
    EXPECT_EQ(header(f, 10), QStringLiteral("엔진오일주기"));
    const int rc = rowOf(f, QStringLiteral("33다3333"));
    EXPECT_EQ(cell(f, 10, rc), QStringLiteral("8,000"));
    EXPECT_EQ(cell(f, 11, rc), QStringLiteral("2026-06-01"));
    EXPECT_EQ(cell(f, 12, rc), QStringLiteral("14,000"));
    EXPECT_EQ(cell(f, 13, rc), QStringLiteral("21,000"));
    EXPECT_EQ(cell(f, 14, rc), QStringLiteral("1,000"));

    // A branch user sees the branch's cars only.
    gAgentCd = gimpo;
    // The searches before this ran without a branch. Only car 33 was given to this one, and cars
    // without a branch are not shown to a branch user.
    search(f);
    EXPECT_EQ(rows(f), 1);
}

// The car stands at 10,000 km with its oil just due. Registering an exchange at that reading with
// the cycle of 5,000 makes 15,000 the next one, so the list must change from 0 to 5,000 km left
// without a search by the user.
TEST_F(ExchangeListTest, AnExchangeStoredFromTheCarsRecordShowsInTheDueListAtOnce) {
    const int a = addCar(QStringLiteral("11가1111"), 10000);
    add(a, oil, 5000, 10000); // at the mark
    frmCarSomoTarget f;
    shown(f);
    ASSERT_EQ(rows(f), 1);
    EXPECT_EQ(cell(f, 9, 1), QStringLiteral("0"));
    // 차량정보, the exchange tab, 등록: the oil changed at the car's reading, its cycle proposed.
    DialogScript dialogs([&](QDialog& d) {
        if (auto* mm = qobject_cast<dlgUpdateCarMM2*>(&d)) {
            mm->Form_Activate(); // as its showing does: the consumables in use
            mm->kindBox()->setCurrentIndex(mm->kindBox()->findData(oil));
            mm->BtnFunc_Click(0);
        } else if (d.objectName() == QLatin1String("dlgUpdateCar")) {
            d.findChild<QTabBar*>(QStringLiteral("TabControl1"))->setCurrentIndex(1);
            d.findChild<QPushButton*>(QStringLiteral("BtnRepairFunc_0"))->click();
            d.reject(); // the record itself closes unsaved
        }
        return d.result();
    });
    f.grid()->setActiveCell(3, 1);
    f.BtnFunc_Click(0);
    EXPECT_EQ(dialogs.opened(), (QStringList{QStringLiteral("dlgUpdateCar"), QStringLiteral("dlgUpdateCarMM2")}));
    // Read again when the exchange was stored: the next change 5,000 km ahead.
    f.countRows();
    ASSERT_EQ(rows(f), 1);
    EXPECT_EQ(cell(f, 9, 1), QStringLiteral("5,000"));
}

// The threshold is written when the screen goes away, so each screen lives in its own block and
// the file is examined only after it. A file that is not there stays absent, and one that exists
// is updated.
TEST_F(ExchangeListTest, TheThresholdIsRememberedOnlyWhereAppTmpIsThere) {
    const QString ini = AppFile(QStringLiteral("AppTmp.ini"));
    {
        frmCarSomoTarget f;
        shown(f);
        f.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("300"));
    }
    EXPECT_FALSE(QFile::exists(ini)); // never made

    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The twelve digits check that the stored text is taken over as it is, without being cut to
    // fit.
    file.write("[TMP]\nSOMO=123456789012\n");
    file.close();
    {
        frmCarSomoTarget f;
        shown(f);
        auto* text1 = f.findChild<QLineEdit*>(QStringLiteral("Text1"));
        EXPECT_EQ(text1->text(), QStringLiteral("123456789012")); // in full until edited
        text1->setText(QStringLiteral("500"));
    }
    EXPECT_EQ(GetIniValue(QStringLiteral("TMP"), QStringLiteral("SOMO"), ini), QStringLiteral("500"));
    frmCarSomoTarget again;
    shown(again);
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("500"));
}

// Four exchanges are spread over two cars so that each filter gives its own sum: 65,000 and 25,000
// for the first car, 10,000 and 7,000 for the second. Exchange, registration and edit dates differ
// where a mix-up would otherwise go unnoticed.
TEST_F(ExchangeListTest, TheExchangeListTakesItsPeriodMemoTotalsAndBranch) {
    const int a = addCar(QStringLiteral("11가1111"), 10000, QStringLiteral("1"), gimpo);
    const int b = addCar(QStringLiteral("22나2222"), 10000, QStringLiteral("1"), jeju);
    add(a, oil, 1, 2, QStringLiteral("2026-12-10"), 65000, QStringLiteral("합성유"));
    add(a, filter, 1, 2, QStringLiteral("2026-12-11"), 25000, QString(), QStringLiteral("2026-12-10 23:59:59"));
    add(b, oil, 1, 2, QStringLiteral("2026-11-30"), 10000, QStringLiteral("11가 차량과 같이 교환"),
        QStringLiteral("2026-11-30 09:00"));
    const int edited = add(b, filter, 1, 2, QStringLiteral("2026-10-01"), 7000, QString(), QStringLiteral("2026-10-01 09:00"));
    shopSql(QStringLiteral("UPDATE CarRepair2 SET EditDt = '2026-12-10 08:00' WHERE CarRpID = ?"), {edited});

    frmCarSomo f;
    shown(f);
    // The month by exchange date, newest first, and the totals row.
    ASSERT_EQ(rows(f), 3);
    EXPECT_EQ(cell(f, 6, 1), QStringLiteral("2026-12-11"));
    EXPECT_EQ(cell(f, 7, 2), QStringLiteral("엔진오일교환"));
    EXPECT_EQ(cell(f, ExColAmount, 3), QStringLiteral("90,000"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_0"))->text(), QStringLiteral("교환내역 : 2 번"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PlMain_1"))->text(), QStringLiteral("비용합계 : 90,000 원"));

    // One day by each date kind.
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2026, 12, 10));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2026, 12, 10));
    struct Case {
        int days;
        int rows;
        const char* sum;
    };
    // Index 1 goes by the exchange date, 2 by the registration, 3 by the edit, and 0 ignores the
    // period. Index 2 must include the row registered at 23:59:59, so the last day counts to its
    // end: 65,000 plus 25,000 is 90,000.
    for (const Case& c : {Case{1, 1, "65,000"}, Case{2, 2, "90,000"}, Case{3, 1, "7,000"}, Case{0, 4, "107,000"}}) {
        days->setCurrentIndex(c.days);
        search(f);
        ASSERT_EQ(rows(f), c.rows + 1) << c.days;
        EXPECT_EQ(cell(f, ExColAmount, c.rows + 1), QString::fromLatin1(c.sum)) << c.days;
    }
    // The memo search by Remark only; "%" is no wildcard.
    auto* field = f.findChild<QComboBox*>(QStringLiteral("CbSerch"));
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    field->setCurrentIndex(1);
    // The text is the start of the first car's number and also occurs in a memo of the second car.
    // Finding only the second proves that the number is not searched.
    text->setText(QStringLiteral("11가"));
    search(f);
    ASSERT_EQ(rows(f), 2);
    EXPECT_EQ(cell(f, 3, 1), QStringLiteral("22나2222"));
    text->setText(QStringLiteral("%"));
    search(f);
    // No memo contains a percent sign, so nothing is found, and an empty result has no totals row
    // either.
    EXPECT_EQ(rows(f), 0);
    text->clear();
    // A consumable's tab.
    f.findChild<QTabWidget*>()->setCurrentIndex(2);
    f.countRows();
    // All dates are still selected from the loop above, so the filter's tab holds the December and
    // the October exchange plus the totals row.
    EXPECT_EQ(rows(f), 3);
    // A branch user sees the branch's cars only.
    f.findChild<QTabWidget*>()->setCurrentIndex(0);
    gAgentCd = jeju;
    search(f);
    ASSERT_EQ(rows(f), 3);
    // The second car's two exchanges, 10,000 and 7,000. The period is still off, and the first car
    // belongs to the other branch.
    EXPECT_EQ(cell(f, ExColAmount, 3), QStringLiteral("17,000"));
}

TEST_F(ExchangeListTest, TheExchangeListDeletesAfterItsQuestionAndEditsLocked) {
    const int a = addCar(QStringLiteral("11가1111"), 10000);
    const int key = add(a, oil, 1, 2, QStringLiteral("2026-12-10"), 65000);
    frmCarSomo f;
    shown(f);
    ASSERT_EQ(rows(f), 2);
    // Added after the list was shown and dated a day later, so a new search will put it in row 1
    // and move the oil down to row 2.
    add(a, filter, 1, 2, QStringLiteral("2026-12-11"));
    msgs.answer(MsgAnswer::No);
    f.grid()->setActiveCell(3, 1);
    // The question must name the oil, the row the user sees, and not the filter that a fresh query
    // would return first.
    f.BtnFunc_Click(2); // the new row first: the list is still the one shown
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 엔진오일교환의 소모품 교환내역을 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("소모품 교환내역 삭제"));
    f.countRows();
    EXPECT_EQ(rows(f), 3); // No still searches again

    // F3 opens the dialog with the consumable locked and the key "Somo"; its save refreshes.
    DialogScript dialogs([](QDialog& d) {
        if (auto* mm = qobject_cast<dlgUpdateCarMM2*>(&d)) {
            EXPECT_FALSE(mm->kindBox()->isEnabled());
            EXPECT_EQ(mm->pFrm, QStringLiteral("Somo"));
            EXPECT_EQ(mm->windowTitle(), QStringLiteral("소모품교환 수정"));
            mm->box(4)->setText(QStringLiteral("오일필터 포함"));
            mm->BtnFunc_Click(0);
        }
        return d.result();
    });
    // The search after the No has moved the oil to row 2, which is where the edit and the later
    // delete look for it.
    f.grid()->setActiveCell(3, 2);
    // Button 1 edits the active row and returns after the scripted dialog has saved. The new memo
    // then has to be in both the table and the refreshed grid.
    f.BtnFunc_Click(1);
    f.countRows();
    EXPECT_EQ(dialogs.opened(), QStringList{QStringLiteral("dlgUpdateCarMM2")});
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Remark FROM CarRepair2 WHERE CarRpID = ?"), {key}),
              QStringLiteral("오일필터 포함"));
    EXPECT_EQ(cell(f, 12, 2), QStringLiteral("오일필터 포함"));

    // Yes deletes; on the totals row the buttons do nothing.
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    f.grid()->setActiveCell(3, 2);
    f.BtnFunc_Click(2);
    f.countRows();
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair2 WHERE CarRpID = ?"), {key}).toInt(), 0);
    // The filter exchange and the totals row remain, so row 2, made active next, is now the totals
    // row and carries no exchange to act on.
    ASSERT_EQ(rows(f), 2);
    msgs.clear();
    f.grid()->setActiveCell(3, 2);
    for (int b : {0, 1, 2})
        f.BtnFunc_Click(b);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
