// The day calendar against the real server: its 3 to 30 days of hour columns, the car rows under
// tabs and states, the bands of the bookings, and the contract opened from a cell.
#include "CarListTestHelpers.h"
#include "TestClock.h"

#include "core/SetupData.h"
#include "widgets/SpreadGrid.h"
#include "widgets/StatusLine.h"
#include "fleet/status/ui/frmCarCurOrder.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

class DayCalendarTest : public CarListTest {
protected:
    FixedClock clock{QDateTime(QDate(2024, 1, 15), QTime(9, 0))};
    QList<int> opened;
    QStringList status;

    void SetUp() override {
        CarListTest::SetUp();
        frmCarCurOrderTime::setDayOrderOpener([this](int id) { opened << id; });
        SetStatusSink([this](const QString& t) { status << t; });
        ReadSetupData();
    }
    void TearDown() override {
        frmCarCurOrderTime::setDayOrderOpener({});
        SetStatusSink({});
        CarListTest::TearDown();
    }
    int book(int car, const QString& state, const QString& kind, const QString& from, const QString& to,
             const QString& name, const QString& out = QString()) {
        return shopScalar(QStringLiteral(
                              "INSERT INTO RentOrder (OrderStatus, CarID, SgCheck, S_Dt, S_Time, S_Min, E_Dt, E_Time, "
                              "E_Min, OutDt, OrderNm, OrderNo, RegDt) VALUES (?, ?, ?, ?, ?, '00', ?, ?, '00', ?, ?, ?, "
                              "now()) RETURNING OrderID"),
                          {QVariant(state), car, QVariant(kind), QVariant(from.left(10)), QVariant(from.mid(11, 2)),
                           QVariant(to.left(10)), QVariant(to.mid(11, 2)),
                           out.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(out), QVariant(name),
                           QVariant(QStringLiteral("N-") + name)})
            .toInt();
    }
    static void shown(frmCarCurOrder& f) {
        f.resize(1200, 700);
        f.show();
        QTest::qWait(20);
        ASSERT_EQ(f.activateCount(), 1);
    }
    static SpreadModel& sheet(frmCarCurOrder& f) { return *f.grid()->sheet(); }
    static QStringList plates(frmCarCurOrder& f) {
        QStringList out;
        for (int r = 1; r <= sheet(f).maxRows(); ++r)
            out << sheet(f).text(4, r);
        return out;
    }
    static int rowOf(frmCarCurOrder& f, int car) {
        for (int r = 1; r <= sheet(f).maxRows(); ++r)
            if (sheet(f).text(1, r) == QString::number(car))
                return r;
        return 0;
    }
    static QColor back(frmCarCurOrder& f, int col, int row) {
        return sheet(f).index(row - 1, col - 1).data(Qt::BackgroundRole).value<QColor>();
    }
};

TEST_F(DayCalendarTest, GridOfThirtyDaysAndTheUnits) {
    addCar(QStringLiteral("11가1111"), sonata);
    addCar(QStringLiteral("11가1112"), sonata, QStringLiteral("2"));
    for (const char* st : {"0", "4", "5"})
        addCar(QStringLiteral("99하") + QLatin1String(st), sonata, QLatin1String(st));
    frmCarCurOrder f;
    shown(f);
    SpreadModel& s = sheet(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("일별 대여현황"));
    EXPECT_EQ(f.days(), 30);
    EXPECT_EQ(s.maxCols(), 724);
    EXPECT_EQ(s.colHeaderRows(), 2);
    EXPECT_EQ(s.headerText(1, 5), QStringLiteral("월"));
    EXPECT_EQ(s.headerText(2, 5), QStringLiteral("15"));
    EXPECT_EQ(s.headerText(1, 29), QStringLiteral("화"));
    EXPECT_EQ(s.headerText(2, 24 * 17 + 5), QStringLiteral("01")); // 1 February
    EXPECT_EQ(s.headerSpanAt(2, 30).colCount, 24);
    EXPECT_FALSE(f.grid()->showGrid());
    EXPECT_EQ(plates(f), (QStringList{QStringLiteral("11가1111"), QStringLiteral("11가1112(수)")}));

    auto* unit = f.findChild<QComboBox*>(QStringLiteral("CbUnit"));
    const struct {
        int index, days;
    } cases[] = {{4, 5}, {0, 30}, {5, 3}, {3, 10}, {2, 20}, {1, 30}};
    for (const auto& c : cases) {
        unit->setCurrentIndex(c.index);
        EXPECT_EQ(f.days(), c.days) << c.index;
        EXPECT_EQ(s.maxCols(), 24 * c.days + 4) << c.index;
    }
    // F5 is not bound here.
    f.BtnMoveMonth_Click(1);
    EXPECT_EQ(f.firstDay(), QDate(2024, 1, 16));
    const int before = int(status.size());
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&f, &f5);
    EXPECT_EQ(int(status.size()), before);
}

TEST_F(DayCalendarTest, BranchUserAndStoppedBranches) {
    addCar(QStringLiteral("11가1111"), sonata);
    addCar(QStringLiteral("22나2222"), sonata, QStringLiteral("1"), gimpo);
    addCar(QStringLiteral("33다3333"), sonata, QStringLiteral("1"), jeju);
    shopSql(QStringLiteral("UPDATE Agent SET AgStatus = '1' WHERE AgentCd = ?"), {gimpo});
    gAgentCd = jeju;
    frmCarCurOrder f;
    shown(f);
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("    제주점   "));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("    김포공항점   "));
    for (int tab : {0, 1, 2, 3}) {
        tabs->setCurrentIndex(tab);
        if (tab == 0)
            f.BtnSerch_Click();
        EXPECT_EQ(plates(f), tab == 0 || tab == 2 ? QStringList{QStringLiteral("33다3333")} : QStringList()) << tab;
    }
}

TEST_F(DayCalendarTest, BandsOfTheBookings) {
    const int a = addCar(QStringLiteral("11가1111"), sonata);
    const int b = addCar(QStringLiteral("22나2222"), sonata);
    const int c = addCar(QStringLiteral("33다3333"), sonata);
    const int gone = addCar(QStringLiteral("44라4444"), sonata, QStringLiteral("4"));
    // 5 days from 15 January: columns 5 to 124.
    const int whole = book(a, "2", "0", "2024-01-10 09:00", "2024-02-20 10:00", "전체");
    const int lateRes = book(b, "0", "3", "2024-01-15 00:00", "2024-01-15 05:00", "장기예약");
    const int midTerm = book(b, "2", "2", "2024-01-16 10:00", "2024-01-16 20:00", "중기");
    const int temp = book(b, "9", "3", "2024-01-16 12:00", "2024-01-17 02:00", "임시");
    const int next = book(b, "0", "0", "2024-01-20 00:00", "2024-01-21 00:00", "다음");
    const int early = book(c, "3", "0", "2024-01-16 08:00", "2024-01-17 20:00", "조기", "2024-01-17 10:00");
    const int late = book(c, "3", "0", "2024-01-18 08:00", "2024-01-18 10:00", "연장", "2024-01-19 15:00");
    const int stillOut = book(c, "2", "1", "2024-01-14 08:00", "2024-01-15 06:00", "미반납");
    const int planned = book(c, "3", "0", "2024-01-10 08:00", "2024-01-14 06:00", "지난", "2024-01-16 09:00");
    book(gone, "2", "0", "2024-01-15 08:00", "2024-01-16 06:00", "폐차");
    const int bad = book(c, "0", "0", "2024-01-16 08:00", "2024-01-16 10:00", "나쁜시간");
    shopSql(QStringLiteral("UPDATE RentOrder SET S_Time = '25' WHERE OrderID = ?"), {bad});
    Q_UNUSED(whole);
    Q_UNUSED(lateRes);
    Q_UNUSED(midTerm);
    Q_UNUSED(temp);
    Q_UNUSED(next);
    Q_UNUSED(early);
    Q_UNUSED(late);
    Q_UNUSED(stillOut);
    Q_UNUSED(planned);

    frmCarCurOrder f;
    shown(f);
    f.findChild<QComboBox*>(QStringLiteral("CbUnit"))->setCurrentIndex(4); // 05일
    SpreadModel& s = sheet(f);
    ASSERT_EQ(s.maxCols(), 124);
    const int ra = rowOf(f, a), rb = rowOf(f, b), rc = rowOf(f, c);
    const struct {
        const char* what;
        int row, col;
        QString text;
        int mergeFirst, mergeLast; // 0: the band's merge was taken by a later band
        int colourCol;
        QColor colour;
    } cases[] = {
        {"before the first day to after the last", ra, 5, "전체", 5, 124, 124, QColor(193, 217, 240)},
        {"00 of the first day, a long-term reservation", rb, 5, "장기예약", 5, 10, 10, QColor(255, 255, 214)},
        {"a medium-term rental under a later band", rb, 39, "중기", 0, 0, 40, QColor(234, 233, 191)},
        {"a temporary contract on top, by its kind", rb, 41, "임시", 41, 55, 55, QColor(234, 233, 191)},
        {"returned early", rc, 37, "조기", 37, 63, 63, QColor(193, 217, 240)},
        {"returned late", rc, 85, "연장", 85, 116, 116, QColor(193, 217, 240)},
        {"still out after its planned end", rc, 5, "미반납", 5, 11, 11, QColor(193, 217, 240)},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(s.text(t.col, t.row), t.text) << t.what;
        if (t.mergeFirst > 0) {
            const SpreadMerge m = s.mergeAt(t.col + 1, t.row);
            EXPECT_EQ(m.col, t.mergeFirst) << t.what;
            EXPECT_EQ(m.lastCol(), t.mergeLast) << t.what;
            EXPECT_NE(back(f, t.mergeLast + 1, t.row), t.colour) << t.what;
        }
        EXPECT_EQ(back(f, t.colourCol, t.row), t.colour) << t.what;
    }
    // The next booking starts on the day after the window; the one planned before the first
    // day is not fetched; the scrapped car has no row; the bad hour is left out.
    for (int col = 5; col <= 124; ++col)
        EXPECT_NE(s.text(col, rb), QStringLiteral("다음"));
    EXPECT_EQ(f.bookingsLeftOut(), 1);
    // 전체, 장기예약, 중기, 임시, 다음(fetched, starts on W), 조기, 연장, 미반납, 폐차, 나쁜시간.
    EXPECT_EQ(f.bookingsFetched(), 10);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QStringLiteral("10"))) << status.last().toStdString();
    // The tip names the booked car from the booking.
    EXPECT_TRUE(s.note(39, rb).contains(QStringLiteral("차량명칭 : 쏘나타"))) << s.note(39, rb).toStdString();
    EXPECT_TRUE(s.note(39, rb).contains(QStringLiteral("차량번호 : 22나2222")));

    // The car-number search narrows the rows and the bookings.
    f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->setText(QStringLiteral("나22"));
    f.BtnSerch_Click();
    EXPECT_EQ(plates(f), QStringList{QStringLiteral("22나2222")});
    EXPECT_EQ(f.bookingsFetched(), 4);
}

TEST_F(DayCalendarTest, OpeningByTheDayOfTheClickedHour) {
    const int a = addCar(QStringLiteral("11가1111"), sonata);
    const int first = book(a, "2", "0", "2024-01-15 08:00", "2024-01-15 20:00", "첫날");
    const int second = book(a, "0", "0", "2024-01-16 08:00", "2024-01-16 20:00", "둘째날");
    const int b = addCar(QStringLiteral("22나2222"), sonata);
    // Planned to the 17th, returned on the 18th: the band runs on, the 18th finds nothing.
    const int late = book(b, "3", "0", "2024-01-16 08:00", "2024-01-17 20:00", "연장", "2024-01-18 15:00");
    frmCarCurOrder f;
    shown(f);
    const int ra = rowOf(f, a), rb = rowOf(f, b);
    auto openAt = [&](int col, int row) {
        f.grid()->setActiveCell(col, row);
        f.BtnFunc_Click(0);
    };
    openAt(28, ra); // hour 23 of the first day
    openAt(29 + 3, ra); // hour 3 of the second day
    openAt(53 + 9, rb);
    EXPECT_EQ(opened, (QList<int>{first, second, late}));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(sheet(f).mergeAt(77 + 10, rb).col, 29 + 8); // the band covers the 18th
    openAt(77 + 10, rb);
    EXPECT_EQ(opened.size(), 3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 수정"));
}

} // namespace
