// The start page's consumables and insurance panes against a real shop database: which cars and
// consumables are listed, the distance and days-left texts, the branch user, and what a
// double-click opens.
#include "DialogScript.h"
#include "TestClock.h"
#include "tests/fleet/CarListTestHelpers.h"

#include "core/db/DBConnect.h"
#include "core/settings/SetupData.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "shell/FleetPanes.h"
#include "core/app/FormRegistry.h"
#include "shell/Screens.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QLabel>
#include <QTimeZone>

namespace {

// Fixture that writes cars, due marks and insurance dates straight into the shop tables, then lets
// a pane read them back through CallData. The clock stands at 2026-12-16 in Seoul, so the
// days-left texts are fixed numbers whatever day the tests run.
class DuePaneTest : public CarListTest {
protected:
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    int oil = 0, tyres = 0;

    // Both tables are emptied after the base set-up so that the tests can expect exact row counts.
    void SetUp() override {
        CarListTest::SetUp();
        RegisterScreens();
        shopSql(QStringLiteral("DELETE FROM CarRepair2"));
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '20'"));
        // The database hands out the item code, so it is kept from RETURNING for use in due();
        // Value1 is the name that the pane shows in column 6.
        oil = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, Value2) VALUES ('20', '엔진오일', "
                                        "'5,000') RETURNING BasicCd"))
                  .toInt();
        tyres = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, Value2) VALUES ('20', '타이어', "
                                          "'40,000') RETURNING BasicCd"))
                    .toInt();
        // Days left count from the server's date, here the workstation's clock put in its place.
        gInstall.clientClock = true;
    }
    // The flag is global and would otherwise carry over into later tests, so it goes back to false
    // before the base tear-down.
    void TearDown() override {
        gInstall.clientClock = false;
        CarListTest::TearDown();
    }
    // Adds a car and sets its odometer in a second statement; mile is a QVariant so that a test
    // can store NULL. Agent 0 shows up as the head office in the branch column.
    int car(const QString& no, const QVariant& mile, const QString& status = QStringLiteral("1"), int agent = 0) {
        const int id = addCar(no, sonata, status, agent);
        shopSql(QStringLiteral("UPDATE Car SET Mile = ? WHERE CarID = ?"), {mile, id});
        return id;
    }
    // Writes one due mark for a car and item. RpECnt is the odometer reading at which the item
    // falls due; the status and date stay fixed, so the tests vary just the car, item and mark.
    void due(int c, int kind, const QVariant& next) {
        shopSql(QStringLiteral("INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpECnt) "
                               "VALUES (?, '0', '2026-10-01', ?, ?)"),
                {c, kind, next});
    }
    void insured(int c, const QVariant& from, const QVariant& to) {
        shopSql(QStringLiteral("UPDATE Car SET InSuSDt = ?, InSuEDt = ?, InSuAmt = 1234000 WHERE CarID = ?"), {from, to, c});
    }
    // A typed null QVariant, bound as SQL NULL, for dates that were not entered.
    static QVariant noText() { return QVariant(QMetaType(QMetaType::QString)); }
    // Collects one column from top to bottom; grid rows count from 1.
    static QStringList column(const DocPane& pane, int col) {
        QStringList out;
        for (int row = 1; row <= pane.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(pane.grid(), col, row);
        return out;
    }
    // Finds the first row whose column 3 holds the car number and returns the text of another
    // column. The marker text for an absent car keeps "not listed" apart from a listed row with an
    // empty cell.
    static QString rowOf(const DocPane& pane, const QString& carNo, int col) {
        for (int row = 1; row <= pane.grid()->sheet()->maxRows(); ++row) {
            if (GetCellText(pane.grid(), 3, row) == carNo)
                return GetCellText(pane.grid(), col, row);
        }
        return QStringLiteral("(not listed)");
    }
};

TEST_F(DuePaneTest, TheConsumablesPaneListsWhatFallsDueWithin300Km) {
    // With no due marks the count label stays empty instead of showing a zero count.
    DocPane7 empty;
    empty.CallData();
    EXPECT_EQ(empty.grid()->sheet()->maxRows(), 0);
    EXPECT_EQ(empty.countLabel()->text(), QString());

    // The limit is inclusive: 10,100 - 9,800 = 300 is listed and 10,101 - 9,800 = 301 is not. At
    // exactly zero the number is left out of the text. A NULL odometer is not taken as 0, or the
    // mark of 100 would be listed, and a mark of 0 is not taken as 9,800 overdue.
    const struct {
        const char* no;
        QVariant mile;
        const char* status;
        QVariant next;
        const char* text; // nullptr: not listed
    } cases[] = {
        {"11가0001", 9800, "1", 10100, "-300 남음"},
        {"11가0002", 9800, "1", 10101, nullptr},
        {"11가0003", 11350, "2", 10100, "1,250 초과주행"},
        {"11가0004", 10100, "3", 10100, " 남음"},
        {"11가0005", QVariant(QMetaType(QMetaType::LongLong)), "1", 100, nullptr},
        {"11가0006", 9800, "0", 10000, nullptr},
        {"11가0007", 9800, "4", 10000, nullptr},
        {"11가0008", 9800, "5", 10000, nullptr},
        {"11가0009", 9800, nullptr, 10000, nullptr},
        {"11가0010", 9800, "1", 0, nullptr},
    };
    for (const auto& c : cases)
        due(car(QString::fromUtf8(c.no), c.mile, c.status ? QString::fromLatin1(c.status) : QString()), oil, c.next);
    // A superseded row with a higher due mark counts: the largest mark of the car and item.
    const int twice = car(QStringLiteral("22나0001"), 20000);
    // At 20,000 km this older mark would read as 5,000 overdue; the mark of 20,100 replaces it,
    // leaving 100 to go.
    due(twice, oil, 15000);
    due(twice, oil, 20100);
    due(twice, tyres, 20200);
    // A car whose model row is missing is listed with an empty model.
    const int orphan = car(QStringLiteral("33다0001"), 5000);
    shopSql(QStringLiteral("UPDATE Car SET CarSubID = NULL WHERE CarID = ?"), {orphan});
    due(orphan, tyres, 5000);

    DocPane7 pane;
    pane.CallData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(rowOf(pane, QString::fromUtf8(c.no), 9),
                  c.text ? QString::fromUtf8(c.text) : QStringLiteral("(not listed)"));
    }
    EXPECT_EQ(rowOf(pane, QStringLiteral("11가0001"), 6), QStringLiteral("엔진오일"));
    EXPECT_EQ(rowOf(pane, QStringLiteral("11가0001"), 7), QStringLiteral("9,800"));
    EXPECT_EQ(rowOf(pane, QStringLiteral("11가0001"), 8), QStringLiteral("10,100"));
    EXPECT_EQ(rowOf(pane, QStringLiteral("11가0001"), 4), QStringLiteral("쏘나타"));
    EXPECT_EQ(rowOf(pane, QStringLiteral("11가0001"), 5), QStringLiteral("본사"));
    // A car with two items due has two rows.
    EXPECT_EQ(column(pane, 3).count(QStringLiteral("22나0001")), 2);
    EXPECT_EQ(rowOf(pane, QStringLiteral("22나0001"), 8), QStringLiteral("20,100"));
    EXPECT_EQ(rowOf(pane, QStringLiteral("33다0001"), 4), QString());
    // Three cars of the table, two rows for the car with two items and one for the car without a
    // model make six.
    EXPECT_EQ(pane.grid()->sheet()->maxRows(), 6);
    EXPECT_EQ(pane.countLabel()->text(), QStringLiteral("(6건)"));

    // A branch user sees the branch's cars only.
    due(car(QStringLiteral("44라0001"), 1000, QStringLiteral("1"), gimpo), oil, 1000);
    gAgentCd = gimpo;
    pane.CallData();
    EXPECT_EQ(column(pane, 3), QStringList{QStringLiteral("44라0001")});
    EXPECT_EQ(column(pane, 5), QStringList{QStringLiteral("김포공항점")});
}

TEST_F(DuePaneTest, TheInsurancePaneListsWhatEndsWithin30DaysAndWhatEnded) {
    // Counted from 2026-12-16, the end date 2027-01-15 is 30 days off and listed, while 2027-01-16
    // is 31 and not. Ended insurance stays listed with a negative number. A missing start or end
    // date, or an end that is no date, keeps the car out.
    const struct {
        const char* no;
        QVariant from, to;
        const char* status;
        const char* text;
    } cases[] = {
        {"11가0001", "2025-12-17", "2026-12-16", "1", "0일 남음"},
        {"11가0002", "2025-12-12", "2026-12-11", "2", "-5일 남음"},
        {"11가0003", "2026-01-15", "2027-01-15", "3", "30일 남음"},
        {"11가0004", "2026-01-16", "2027-01-16", "1", nullptr},
        {"11가0005", "2025-12-17", noText(), "1", nullptr},
        {"11가0006", noText(), "2026-12-20", "1", nullptr},
        {"11가0007", "2025-12-17", "2026-12-20", "0", nullptr},
        {"11가0008", "2025-12-17", "2026-12-20", "4", nullptr},
        {"11가0009", "2025-12-17", "2026-12-20", "5", nullptr},
        {"11가0010", "2025-12-17", "no date", "1", nullptr},
    };
    for (const auto& c : cases)
        insured(car(QString::fromUtf8(c.no), 1000, QString::fromLatin1(c.status)), c.from, c.to);
    // No model row: not listed here.
    const int orphan = car(QStringLiteral("33다0001"), 1000);
    shopSql(QStringLiteral("UPDATE Car SET CarSubID = NULL WHERE CarID = ?"), {orphan});
    // This end date is the same as that of the first car, which is listed, so the missing model
    // alone keeps the car out.
    insured(orphan, QStringLiteral("2025-12-17"), QStringLiteral("2026-12-16"));

    DocPane8 pane;
    pane.CallData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(rowOf(pane, QString::fromUtf8(c.no), 9),
                  c.text ? QString::fromUtf8(c.text) : QStringLiteral("(not listed)"));
    }
    EXPECT_EQ(rowOf(pane, QStringLiteral("33다0001"), 9), QStringLiteral("(not listed)"));
    EXPECT_EQ(rowOf(pane, QStringLiteral("11가0001"), 8), QStringLiteral("2026-12-16"));
    EXPECT_EQ(rowOf(pane, QStringLiteral("11가0001"), 7), QStringLiteral("1,234,000"));
    EXPECT_EQ(pane.grid()->sheet()->headerText(1, 8), QStringLiteral("보험종료일"));
    EXPECT_EQ(pane.grid()->sheet()->headerText(1, 9), QStringLiteral("남은일수"));
    EXPECT_EQ(pane.countLabel()->text(), QStringLiteral("(3건)"));

    // These cars were added under agent 0, so a branch user gets none, and the reload must also
    // clear the three rows already shown.
    gAgentCd = jeju;
    pane.CallData();
    EXPECT_EQ(pane.grid()->sheet()->maxRows(), 0);
}

TEST_F(DuePaneTest, ADoubleClickOpensTheCarOfColumnOne) {
    const int c = car(QStringLiteral("12하3456"), 9900);
    due(c, oil, 10000);
    int opened = 0;
    QString frm;
    // Notes which car and caller the dialog was given, then rejects it so that the modal call
    // returns.
    DialogScript script([&](QDialog& d) {
        if (auto* dlg = qobject_cast<dlgUpdateCar*>(&d)) {
            opened = dlg->carId();
            frm = dlg->pFrm;
        }
        return int(QDialog::Rejected);
    });
    DocPane7 none;
    none.fpSpread_DblClick(); // an empty grid: nothing
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(opened, 0);

    DocPane7 pane;
    pane.CallData();
    ASSERT_EQ(pane.grid()->sheet()->maxRows(), 1);
    // The active cell is in column 3, the car number, so the right id shows that the handler reads
    // column 1 of the row and not the active cell.
    pane.grid()->setActiveCell(3, 1);
    pane.fpSpread_DblClick();
    EXPECT_EQ(opened, c);
    EXPECT_EQ(frm, QStringLiteral("DocPane7"));

    insured(c, QStringLiteral("2025-12-20"), QStringLiteral("2026-12-19"));
    // Cleared so that the second pane cannot pass on the id left by the first.
    opened = 0;
    DocPane8 insurance;
    insurance.CallData();
    ASSERT_EQ(insurance.grid()->sheet()->maxRows(), 1);
    insurance.grid()->setActiveCell(3, 1);
    insurance.fpSpread_DblClick();
    EXPECT_EQ(opened, c);
    EXPECT_EQ(frm, QStringLiteral("DocPane8"));
}

} // namespace
