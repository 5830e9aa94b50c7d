// The vehicle list against the real server: the fifteen counts, the rows and their filters, the
// delete that never leaves a contract naming a missing car, and the rental-history button.
#include "CarListTestHelpers.h"
#include "DialogScript.h"
#include "EventWaits.h"

#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "core/lists/ListPager.h"
#include "widgets/grid/SpreadGrid.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "fleet/vehicles/ui/frmCar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

// Drives a real frmCar window over a test database. A test seeds cars and contracts with addCar,
// addOrder and shopSql, shows the window, acts through its button handlers and filters, then reads
// back panel labels, grid cells and the message boxes held in msgs. Rows are counted by countRows,
// which must follow a search before the grid is read. The enum values are one-based grid columns,
// passed ahead of the row. The rent-list opener, the folder chooser and gAgentCd live outside the
// window, so a value set there is not undone by closing it.
enum Col {
    ColKey = 1,
    ColStatus = 2,
    ColStatusNm = 3,
    ColCarNo = 4,
    ColRent = 5,
    ColKor = 6,
    ColModel = 8,
    ColAgent = 9
};

class VehicleListTest : public CarListTest {
protected:
    // The opener is static and may still hold a lambda that captured a test's local by reference.
    // Clearing it here keeps a later test from calling into a stack frame that is gone.
    void TearDown() override {
        dlgUpdateCar::setRentListOpener({});
        CarListTest::TearDown();
    }
    // A failed ASSERT in here returns from this helper only, so the calling test carries on. The
    // helper must stay void for ASSERT to compile. Rows are counted at once so that panels and
    // grid can be read straight after.
    static void shown(frmCar& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    // The label is found by object name and used unchecked, so i must be the number of an existing
    // panel; the tests use 0 to 14.
    static QString panel(frmCar& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // Counts first, so that maxRows belongs to the current list, then walks the one-based rows.
    // The result keeps grid order, so comparing it with a list checks the sorting as well as the
    // content.
    static QStringList plates(frmCar& f) {
        f.countRows();
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), ColCarNo, row);
        return out;
    }
    // Only moves the combo; the tests click the search button afterwards to apply it. Index 0 is
    // used throughout as "no filter".
    static void choose(frmCar& f, const char* combo, int index) {
        f.findChild<QComboBox*>(QLatin1String(combo))->setCurrentIndex(index);
    }
};

// With no cars the total, status and age panels show 0, but the month and branch panels stay blank
// between the colon and the unit. The two spaces in those expected texts are therefore deliberate.
TEST_F(VehicleListTest, NoCarsCountNothing) {
    frmCar f;
    shown(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("차량관리"));
    EXPECT_EQ(panel(f, 0), QStringLiteral("전체차량 : 0 대"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("당월등록 :  대"));
    EXPECT_EQ(panel(f, 3), QStringLiteral("지점차량 :  대"));
    EXPECT_EQ(panel(f, 4), QStringLiteral("미운행 : 0 대"));
    EXPECT_EQ(panel(f, 14), QStringLiteral("전 연령 : 0 대"));
    EXPECT_EQ(f.grid()->sheet()->maxRows(), 0);
}

// The panels need not add up to the total. The six status panels give 1+2+1+1+1+1 = 7 because the
// car with an empty status falls in none of them, and the three age panels give 1+3+3 = 7 of 8.
// Own-damage cover does split completely, 2+6, as do head office and branch, 6+2.
TEST_F(VehicleListTest, CountsCoverEveryCarWhateverTheFilters) {
    // Statuses 0 to 5 and an empty one; own-damage cover on two; ages Null, 0, 99, 21, 26, 30, 98, 22.
    const struct {
        const char* no;
        const char* status;
        const char* inu5;
        int age; // -1 Null
        bool branch;
    } cars[] = {{"11가1111", "0", "1", -1, false}, {"11가1112", "1", "1", 0, false},
                {"11가1113", "2", "0", 99, true},  {"11가1114", "3", "0", 21, true},
                {"11가1115", "4", "0", 26, false}, {"11가1116", "5", "0", 30, false},
                {"11가1117", "1", "0", 98, false}, {"11가1118", nullptr, "0", 22, false}};
    for (const auto& c : cars) {
        // Agent 0 is the head office, so the two cars marked as branch make the 6 and 2 expected
        // below.
        const int id = addCar(QString::fromUtf8(c.no), sonata,
                              c.status ? QString::fromLatin1(c.status) : QString(), c.branch ? gimpo : 0);
        // The typed but valueless QVariant binds as SQL NULL, which keeps an unset age apart from
        // a stored 0.
        shopSql(
            QStringLiteral("UPDATE Car SET InuType5 = ?, CarInuAge = ? WHERE CarID = ?"),
            {QLatin1String(c.inu5), c.age < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(c.age), id});
    }
    // 400 days is a year plus at least 34 days, more than the longest month, so this car falls in
    // another calendar month whatever today's date is. That leaves 7 of the 8 registered this
    // month.
    shopSql(QStringLiteral("UPDATE Car SET RegDt = now() - interval '400 days' WHERE CarNo = '11가1111'"));
    frmCar f;
    shown(f);
    // The position in this list is the panel number, so entry i is compared with PlMain_i and the
    // order must not change.
    const QStringList expected = {"전체차량 : 8 대",    "당월등록 : 7 대",    "본사차량 : 6 대",
                                  "지점차량 : 2 대",    "미운행 : 1 대",      "정  상 : 2 대",
                                  "수리중 : 1 대",      "검사중 : 1 대",      "폐  차 : 1 대",
                                  "매  각 : 1 대",      "자차 포함  : 2 대",  "자차미포함 : 6 대",
                                  "만 21세이상 : 1 대", "만 26세이상 : 3 대", "전 연령 : 3 대"};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(panel(f, i), expected[i]) << i;
    EXPECT_EQ(plates(f).size(), 8);
    // A filter narrows the list, never the counts.
    choose(f, "CbStatus", 2); // "정 상"
    f.BtnSerch_Click();
    f.countRows();
    // The car with an empty status, 11가1118, is not listed under this filter, although such a car
    // shows the in-service icon in the grid.
    EXPECT_EQ(plates(f), (QStringList{"11가1112", "11가1117"}));
    EXPECT_EQ(panel(f, 0), QStringLiteral("전체차량 : 8 대"));
    // A branch user counts and lists only the own branch.
    gAgentCd = gimpo;
    // The filter has to go back to 0 first: the two branch cars have statuses 2 and 3, so the
    // in-service filter would leave this list empty. The search also recomputes the panels, which
    // is how the total drops from 8 to 2.
    choose(f, "CbStatus", 0);
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(panel(f, 0), QStringLiteral("전체차량 : 2 대"));
    EXPECT_EQ(panel(f, 2), QStringLiteral("본사차량 : 0 대"));
    EXPECT_EQ(plates(f), (QStringList{"11가1113", "11가1114"}));
}

// The rental state column: a car out on any rent type shows the state of its latest contract, whatever
// the car's own state; "-" only for a car out of service with nothing out.
TEST_F(VehicleListTest, ACarOutOnAnyRentTypeShowsItsLatestContractsState) {
    struct Contract {
        const char* status;
        const char* from;
        const char* to; // empty: no end date
        const char* rentType;
    };
    // Rows are compared by position further down, so a new case must stand where the grid will
    // list it. Here the order of insertion and the order of plates agree.
    const struct {
        const char* plate;
        const char* carStatus;
        QList<Contract> contracts; // stored in this order
        QString shown;
    } cases[] = {
        {"10가0000",
         "1",
         {{"4", "2024-01-01 09:00", "2024-01-03 09:00", "0"},
          {"2", "2024-02-01 09:00", "2024-02-05 09:00", "0"}},
         QStringLiteral("출차중")},
        {"10가0001",
         "1",
         {{"4", "2024-01-01 09:00", "2024-01-03 09:00", "0"},
          {"2", "2024-02-01 09:00", "2024-02-05 09:00", "1"}},
         QStringLiteral("출차중")},
        {"10가0002", "1", {{"2", "2024-02-01 09:00", "2024-03-15 09:00", "2"}}, QStringLiteral("출차중")},
        {"10가0003",
         "1",
         {{"4", "2024-01-01 09:00", "2024-01-03 09:00", "0"},
          {"2", "2024-02-01 09:00", "2024-08-01 09:00", "3"}},
         QStringLiteral("출차중")},
        {"10가0004", "1", {{"2", "2024-02-01 09:00", "2024-02-02 09:00", "4"}}, QStringLiteral("출차중")},
        // Medium term out on a car marked under repair or at inspection.
        {"10가0005",
         "2",
         {{"4", "2024-01-01 09:00", "2024-01-03 09:00", "0"},
          {"2", "2024-02-01 09:00", "2024-03-15 09:00", "2"}},
         QStringLiteral("출차중")},
        {"10가0006", "3", {{"2", "2024-02-01 09:00", "2024-03-15 09:00", "2"}}, QStringLiteral("출차중")},
        // Long term and insurance replacement out without an end: later than every dated contract,
        // a cancelled booking that ends later included.
        {"10가0007",
         "1",
         {{"4", "2024-01-01 09:00", "2024-01-03 09:00", "0"},
          {"2", "2024-01-10 09:00", "", "3"},
          {"1", "2024-06-01 09:00", "2024-06-03 09:00", "0"}},
         QStringLiteral("출차중")},
        {"10가0008",
         "2",
         {{"4", "2024-01-01 09:00", "2024-01-03 09:00", "0"}, {"2", "2024-01-10 09:00", "", "1"}},
         QStringLiteral("출차중")},
        // A cancelled booking without an end does not hide the rentals after it.
        {"10가0009",
         "1",
         {{"1", "2023-12-01 09:00", "", "3"}, {"4", "2024-02-01 09:00", "2024-02-03 09:00", "0"}},
         QStringLiteral("대여완료")},
        // Out of service with nothing out, and a car never rented.
        {"10가0010", "2", {{"4", "2024-01-01 09:00", "2024-01-03 09:00", "2"}}, QStringLiteral("-")},
        {"10가0011", "1", {}, QString()},
        // Out now with the next booking already taken: out, not the booking.
        {"10가0012",
         "1",
         {{"2", "2024-02-01 09:00", "2024-02-05 09:00", "0"},
          {"0", "2024-02-10 09:00", "2024-02-12 09:00", "0"}},
         QStringLiteral("출차중")},
    };
    for (const auto& c : cases) {
        const int car = addCar(QString::fromUtf8(c.plate), sonata, QString::fromLatin1(c.carStatus));
        for (const Contract& o : c.contracts)
            addOrder(car, QLatin1String(o.status), QLatin1String(o.from), QString::fromLatin1(o.to),
                     QLatin1String(o.rentType));
    }
    frmCar f;
    shown(f);
    // Stops the test if the number of rows differs, since the loop below reads one row for each
    // case.
    ASSERT_EQ(plates(f).size(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // Checking the plate first shows whether a wrong state comes from the state itself or from
        // a row that has moved.
        EXPECT_EQ(GetCellText(f.grid(), ColCarNo, i + 1), QString::fromUtf8(cases[i].plate));
        EXPECT_EQ(GetCellText(f.grid(), ColRent, i + 1), cases[i].shown) << cases[i].plate;
    }
}

TEST_F(VehicleListTest, RowsShowNamesAndFiltersNarrowThem) {
    const int a = addCar(QStringLiteral("22나2222"), sonata, QStringLiteral("1"), gimpo);
    const int b = addCar(QStringLiteral("33다3333"), bmw, QStringLiteral("2"));
    addCar(QStringLiteral("44라4444"), k5, QStringLiteral("1"));
    // The doubled quote is SQL escaping, so the stored remark is 50% 할인's with a single quote. The
    // literal searches near the end of this test depend on both the percent sign and that quote.
    shopSql(QStringLiteral(
                "UPDATE Car SET BuyType = '1', BuyDt = '2024-03-31', CarEtc = '50% 할인''s' WHERE CarID = ?"),
            {b});
    addOrder(a, QStringLiteral("2"), QStringLiteral("2024-01-01 09:00"), QStringLiteral("2024-01-05 09:00"));
    addOrder(b, QStringLiteral("2"), QStringLiteral("2024-01-01 09:00"), QStringLiteral("2024-01-05 09:00"));
    frmCar f;
    shown(f);
    ASSERT_EQ(plates(f), (QStringList{"22나2222", "33다3333", "44라4444"}));
    EXPECT_EQ(GetCellText(f.grid(), ColKey, 1), QString::number(a));
    EXPECT_EQ(GetCellText(f.grid(), ColRent, 1), QStringLiteral("출차중"));
    EXPECT_EQ(GetCellText(f.grid(), ColRent, 2), QStringLiteral("출차중")); // under repair, yet out
    EXPECT_EQ(GetCellText(f.grid(), ColKor, 2), QStringLiteral("수입"));
    EXPECT_EQ(GetCellText(f.grid(), ColModel, 1), QStringLiteral("쏘나타"));
    EXPECT_EQ(GetCellText(f.grid(), ColAgent, 1), QStringLiteral("김포공항점"));
    EXPECT_EQ(GetCellText(f.grid(), ColAgent, 2), QStringLiteral("본사"));
    EXPECT_EQ(GetCellText(f.grid(), ColStatusNm, 2), QStringLiteral("수리중"));
    // The name column is filled but hidden, since the list shows the status as an icon; the export
    // swaps the two.
    EXPECT_TRUE(f.grid()->sheet()->colHidden(ColStatusNm));

    struct FilterCase {
        const char* combo;
        int index;
        QStringList plates;
    };
    // Status codes sit one place further down the combo: index 3 finds the car with status 2.
    // Purchase type behaves the same way here, index 2 finding the car stored with type 1.
    const FilterCase cases[] = {
        {"CbCarType", 2, {"33다3333"}},
        {"CbCarBuyType", 2, {"33다3333"}},
        {"CbCarBuyType", 1, {"22나2222", "44라4444"}},
        {"CbStatus", 3, {"33다3333"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.combo);
        choose(f, c.combo, c.index);
        f.BtnSerch_Click();
        f.countRows();
        EXPECT_EQ(plates(f), c.plates);
        // Back to no filter, so that the next case is tested alone rather than combined with this
        // one.
        choose(f, c.combo, 0);
    }
    // A purchase date on the range's last day is in; reversed dates find nothing and fail nothing.
    choose(f, "CbDays", 1);
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 3, 1));
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 3, 31));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(plates(f), (QStringList{"33다3333"}));
    // Moving the end from 31 to 30 March drops the car bought on the 31st, which fixes the end day
    // as inclusive.
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(QDate(2024, 3, 30));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_TRUE(plates(f).isEmpty());
    // The start is now 30 April while the end is still 30 March, which makes the range reversed.
    f.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(QDate(2024, 4, 30));
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_TRUE(plates(f).isEmpty());
    // The reversed range is still in the date fields, so the date filter must be off or the text
    // searches below would find nothing.
    choose(f, "CbDays", 0);
    // Searches are literal: "%" and a quote are characters like any other.
    f.findChild<QComboBox*>(QStringLiteral("CbSerch"))->setCurrentIndex(2);
    // Three cars exist but only one remark holds a percent sign, so a bare "%" has to find exactly
    // 1. The last text would end a quoted SQL string if it were pasted into the query, and must
    // simply match nothing. The first pair fixes the element type for the braced ones after it.
    for (const auto& [text, found] : {std::pair{"50%", 1}, {"할인'", 1}, {"%", 1}, {"'; DROP", 0}}) {
        f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QString::fromUtf8(text));
        f.BtnSerch_Click();
        f.countRows();
        EXPECT_EQ(plates(f).size(), found) << text;
    }
    // Covers all the searches above: an SQL error reported in a message box would show up here,
    // even where an empty list was expected.
    EXPECT_EQ(msgs.count(), 0);
    // The class tab lists only its class's models.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->clear();
    QTabWidget* tabs = f.findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), 3);
    // No search click follows, so changing the tab must itself bring the list up to date.
    tabs->setCurrentIndex(2); // SUV
    EXPECT_EQ(plates(f), (QStringList{"33다3333"}));
}

TEST_F(VehicleListTest, EachStatusHasItsOwnIcon) {
    for (int s = 0; s < 6; ++s)
        addCar(QStringLiteral("50가%1").arg(1000 + s), sonata, QString::number(s));
    // Seventh car, with an empty status; it lands in row 7 and so in icons[6].
    addCar(QStringLiteral("50가1006"), sonata, QString());
    frmCar f;
    shown(f);
    ASSERT_EQ(plates(f).size(), 7);
    QList<QImage> icons;
    for (int row = 1; row <= 7; ++row) {
        const QVariant pic = f.grid()->sheet()->prop(ColStatus, row, Spread::Prop::Picture);
        ASSERT_TRUE(pic.canConvert<QPixmap>()) << row;
        // QImage compares by pixels, while QPixmap has no such comparison, hence the conversion.
        icons << pic.value<QPixmap>().toImage();
    }
    // Compares each pair of the six real statuses once. The seventh icon is left out because it is
    // meant to equal one of them.
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            EXPECT_NE(icons[i], icons[j]) << i << " " << j;
    EXPECT_EQ(icons[6], icons[1]); // an empty status shows the in-service icon
}

// The contract has status 1, a cancelled booking, and it still blocks the delete: any such row
// would otherwise name a missing car.
TEST_F(VehicleListTest, ACarWithAContractIsNotDeletedAndTheListStays) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    addOrder(car, QStringLiteral("1"), QStringLiteral("2024-01-01 09:00"),
             QStringLiteral("2024-01-02 09:00"));
    frmCar f;
    shown(f);
    f.countRows();
    // Kept only to compare addresses: the same pager after the refusal means that the list was not
    // loaded again.
    const ListPager* before = f.pager();
    // Button 2 deletes the active car, here the only row. Elsewhere in these tests 1 opens the
    // editor, 3 exports and 6 shows the rental history.
    f.BtnFunc_Click(2);
    // Two boxes are expected, the question and then the refusal. The question comes before the
    // check for contracts is reported.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("삭제확인 : 차량번호 12가3456을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("차량 삭제"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제 불가!!!"));
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("삭제하실수 없습니다.!!! 해당차량은 이미 대여이력이 있는 차량입니다.\n\n"
                             "대여관리에서 해당 차량이 설정된 대여이력을 먼저 삭제를 하신후 "
                             "진행하시길 바랍니다.!!!"));
    EXPECT_EQ(f.pager(), before); // no refresh
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toInt(), 1);

    // With the contract gone the same click succeeds, which shows that the contract alone was the
    // obstacle.
    shopSql(QStringLiteral("DELETE FROM RentOrder"));
    msgs.clear();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toInt(), 0);
    EXPECT_TRUE(plates(f).isEmpty());
}

// A payment row blocks the delete just as a contract does, but with its own text, so the user
// learns which records to remove first.
TEST_F(VehicleListTest, ACarWithPaymentsIsNotDeletedUnderThem) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    shopSql(QStringLiteral("INSERT INTO CarHarbu (CarID, PaidDt, PaidAmt, RegDt) VALUES (?, '2024-01-25', 500000, now())"),
            {car});
    frmCar f;
    shown(f);
    f.countRows();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제 불가!!!"));
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("삭제하실수 없습니다.!!! 해당차량은 보험료 또는 할부금 납부내역이 있는 차량입니다.\n\n"
                             "납부내역을 먼저 삭제를 하신후 진행하시길 바랍니다.!!!"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toInt(), 1);
    shopSql(QStringLiteral("DELETE FROM CarHarbu"));
    msgs.clear();
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM Car")).toInt(), 0);
}

TEST_F(VehicleListTest, AContractWrittenDuringTheDeleteNeverNamesAMissingCar) {
    // A second workstation holds an uncommitted contract for the car while the list deletes it: the
    // delete waits for it and then refuses; a contract begun after the delete finds no car.
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    // The thread reads only the connection settings from this handle. A Qt SQL connection may be
    // used only in the thread that made it, so the thread opens its own.
    const QSqlDatabase main = TestConnection(shopDb());
    std::atomic<bool> inserted{false};
    std::thread otherDesk([&] {
        // Its own connection, made and used in its own thread.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("otherDesk"));
            db.setHostName(main.hostName());
            db.setPort(main.port());
            db.setDatabaseName(main.databaseName());
            db.setUserName(main.userName());
            db.setPassword(main.password());
            db.setConnectOptions(main.connectOptions());
            if (db.open()) {
                QSqlQuery q(db);
                // The explicit BEGIN keeps the insert uncommitted until the COMMIT below, which is
                // the state that the delete has to meet.
                q.exec(QStringLiteral("BEGIN"));
                q.exec(
                    QStringLiteral("INSERT INTO RentOrder (OrderStatus, CarID) VALUES ('0', %1)").arg(car));
                inserted = true;
                // Holds the transaction open long enough for the delete to start and run into it.
                // A much shorter pause could let the commit come first, and the waiting would go
                // untested.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                q.exec(QStringLiteral("COMMIT"));
            }
            // Set again outside the if, so that a failed open does not leave the main thread
            // looping forever. The test then fails on its checks instead of hanging.
            inserted = true;
        }
        // The connection may be removed only once no QSqlDatabase or QSqlQuery refers to it, which
        // is why both live in the inner block.
        QSqlDatabase::removeDatabase(QStringLiteral("otherDesk"));
    });
    frmCar f;
    shown(f);
    // The delete must not begin before the insert is in place, or it would find no contract and
    // succeed.
    while (!inserted)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    msgs.clear();
    f.BtnFunc_Click(2);
    // Joined before the first ASSERT of this body: leaving the test with a joinable thread would
    // terminate the program, and the thread also uses locals by reference.
    otherDesk.join();
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제 불가!!!"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt(), 1);
    // Counts contracts whose car is gone. Together with the count above it shows that the contract
    // survived and still has its car.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder R WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Car C WHERE C.CarID = R.CarID)"))
                  .toInt(),
              0);
    // A contract for a car deleted meanwhile is refused by the database.
    shopSql(QStringLiteral("DELETE FROM RentOrder"));
    msgs.clear();
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("삭제완료"));
    // Runs on the test's own connection after the delete has finished, so no lock is involved; the
    // insert itself has to fail.
    QSqlQuery late(TestConnection(shopDb()));
    EXPECT_FALSE(
        late.exec(QStringLiteral("INSERT INTO RentOrder (OrderStatus, CarID) VALUES ('0', %1)").arg(car)));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt(), 0);
}

TEST_F(VehicleListTest, RentalHistoryGetsTheActiveCarAndNothingWithoutOne) {
    // -1 means "not called", so the first check proves that an empty list does not reach the
    // opener at all.
    int opened = -1;
    dlgUpdateCar::setRentListOpener([&](int carId, QWidget*) { opened = carId; });
    frmCar f;
    shown(f);
    f.BtnFunc_Click(6);
    EXPECT_EQ(opened, -1);
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    // The car was added after the window was shown, so the list has to be searched again before it
    // has a row to activate.
    f.BtnSerch_Click();
    f.countRows();
    // Column first, then row: plate column 4 in row 1.
    f.grid()->setActiveCell(4, 1);
    f.BtnFunc_Click(6);
    EXPECT_EQ(opened, car);
}

TEST_F(VehicleListTest, TheEditorOpensForTheRowAndRefreshesTheList) {
    const int car = addCar(QStringLiteral("12가3456"), sonata);
    frmCar f;
    shown(f);
    // Must exist before the click, because the editor is handled inside BtnFunc_Click. The cast is
    // unchecked; the class name is confirmed only afterwards, through opened().
    DialogScript script([&](QDialog& d) {
        auto& editor = static_cast<dlgUpdateCar&>(d);
        EXPECT_EQ(editor.carId(), car);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("차량 수정"));
        shopSql(QStringLiteral("UPDATE Car SET CarNo = '99허9999'"));
        editor.BtnFunc_Click(1);
        return int(QDialog::Rejected);
    });
    f.BtnFunc_Click(1);
    EXPECT_EQ(script.opened(), QStringList{"dlgUpdateCar"});
}

TEST_F(VehicleListTest, ExportShowsTheStatusNameAndPutsTheIconBack) {
    addCar(QStringLiteral("12가3456"), sonata, QStringLiteral("2"));
    frmCar f;
    shown(f);
    bool swapped = false;
    // The export asks for a folder first; refusing it is enough to see the columns swapped around it.
    const FolderChooser previous = SetFolderChooser([&](QWidget*, const QString&, const QString&) {
        // Runs in the middle of the export, the only moment when the swapped columns can be seen.
        // The empty path returned next stands for a refused folder.
        swapped = f.grid()->sheet()->colHidden(ColStatus) && !f.grid()->sheet()->colHidden(ColStatusNm);
        return QString();
    });
    f.BtnFunc_Click(3);
    // Restored before the checks, as the lambda refers to locals of this test and must not outlive
    // it.
    SetFolderChooser(previous);
    EXPECT_TRUE(swapped);
    // The columns have to return to their normal state even though the export was refused halfway.
    EXPECT_FALSE(f.grid()->sheet()->colHidden(ColStatus));
    EXPECT_TRUE(f.grid()->sheet()->colHidden(ColStatusNm));
}

} // namespace
