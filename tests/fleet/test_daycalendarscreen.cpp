// The day calendar against the real server: its 3 to 30 days of hour columns, the car rows under
// tabs and states, the bands of the bookings, and the contract opened from a cell.
#include "CarListTestHelpers.h"
#include "EventWaits.h"
#include "TestClock.h"

#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "fleet/status/ui/frmCarCurOrder.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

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
        ASSERT_TRUE(ShowActivated(f));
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
    // A viewport point `dx` pixels right of the left edge of a cell, halfway down its row.
    static QPoint at(frmCarCurOrder& f, int col, int row, int dx = 0) {
        const SpreadGrid* g = f.grid();
        return {g->columnViewportPosition(col - 1) + dx, g->rowViewportPosition(row - 1) + g->rowHeight(row - 1) / 2};
    }
    // The last pixel of a cell, and the first right of it.
    static QPoint lastPixel(frmCarCurOrder& f, int col, int row) {
        return at(f, col, row, f.grid()->columnWidth(col - 1) - 1);
    }
    static QString tipAt(frmCarCurOrder& f, const QPoint& p) {
        SpreadGrid* g = f.grid();
        if (!g->showNoteAt(g, p, g->viewport()->mapToGlobal(p)))
            return QString();
        return g->noteTip()->text();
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
        const DayBand* m = f.dayBands().mergedAt(t.row, t.col + 1);
        if (t.mergeFirst > 0) {
            ASSERT_TRUE(m) << t.what;
            EXPECT_EQ(m->first, t.mergeFirst) << t.what;
            EXPECT_EQ(m->last, t.mergeLast) << t.what;
            // The grid shows it as one cell.
            EXPECT_EQ(f.grid()->columnSpan(t.row - 1, t.mergeFirst - 1), t.mergeLast - t.mergeFirst + 1) << t.what;
            EXPECT_NE(back(f, t.mergeLast + 1, t.row), t.colour) << t.what;
        } else {
            EXPECT_FALSE(m && m->first == t.col) << t.what;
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
    ASSERT_TRUE(f.dayBands().mergedAt(rb, 77 + 10));
    EXPECT_EQ(f.dayBands().mergedAt(rb, 77 + 10)->first, 29 + 8); // the band covers the 18th
    openAt(77 + 10, rb);
    EXPECT_EQ(opened.size(), 3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여 수정"));
}

// The layer that draws the bands from their list paints, pixel for pixel, what the grid's own
// cells paint when the bands are merged, outlined cells of the sheet: as shown, with a band
// clicked, a block dragged over, scrolled sideways and down past the rows first in view, and
// with the current cell moved by the keys, to the last row among them.
TEST_F(DayCalendarTest, TheBandLayerPaintsWhatTheGridsCellsPaint) {
    QList<int> cars;
    for (int i = 0; i < 60; ++i)
        cars << addCar(QStringLiteral("%1가%2").arg(10 + i).arg(1000 + i), i < 4 || i % 3 == 0 ? k5 : sonata);
    // Overlapping, adjacent, one hour long, over the period's start and end, a name too long for
    // its band, a band from a day's last hour.
    book(cars[0], "2", "0", "2024-01-10 09:00", "2024-02-20 10:00", "전체");
    book(cars[1], "0", "3", "2024-01-15 00:00", "2024-01-15 05:00", "장기예약");
    book(cars[1], "2", "2", "2024-01-16 10:00", "2024-01-16 20:00", "중기");
    book(cars[1], "9", "3", "2024-01-16 12:00", "2024-01-17 02:00", "임시");
    book(cars[1], "0", "0", "2024-01-17 23:00", "2024-01-19 03:00", "홍길동님의예약");
    book(cars[2], "3", "0", "2024-01-16 08:00", "2024-01-17 20:00", "조기", "2024-01-17 10:00");
    book(cars[2], "3", "0", "2024-01-18 08:00", "2024-01-18 10:00", "연장", "2024-01-19 15:00");
    book(cars[2], "0", "0", "2024-01-20 07:00", "2024-01-20 07:00", "한칸");
    book(cars[3], "0", "0", "2024-02-05 07:00", "2024-02-28 07:00", "끝까지");
    book(cars[3], "2", "0", "2024-01-21 07:00", "2024-01-22 09:00", "이어서");
    book(cars[3], "3", "0", "2024-01-22 10:00", "2024-01-23 09:00", "붙어서");
    for (int i = 4; i < 60; ++i)
        book(cars[i], i % 2 ? "0" : "2", "0", QStringLiteral("2024-01-%1 08:00").arg(15 + i % 10),
             QStringLiteral("2024-01-%1 20:00").arg(17 + i % 10), QStringLiteral("손님%1").arg(i));
    // The last row's last hour lies in a band.
    book(cars[59], "0", "0", "2024-02-05 07:00", "2024-02-28 07:00", "마지막");

    frmCarCurOrder layer, cells;
    cells.setBandLayer(false);
    for (frmCarCurOrder* f : {&layer, &cells}) {
        f->resize(700, 500);
        f->show();
        ASSERT_TRUE(QTest::qWaitFor([f] { return f->activateCount() == 1; }));
    }
    // The layer's sheet holds no merge of a band: the grid merges the bands of the rows in view.
    qsizetype merged = 0;
    for (int r = 1; r <= layer.grid()->sheet()->maxRows(); ++r) {
        for (const DayBand& b : layer.dayBands().bandsOf(r))
            merged += b.merged;
    }
    EXPECT_GT(merged, 60);
    EXPECT_EQ(layer.grid()->sheet()->merges().size() + merged, cells.grid()->sheet()->merges().size());
    // The first four cars are the first rows.
    const int r1 = rowOf(layer, cars[1]), r3 = rowOf(layer, cars[3]);
    ASSERT_EQ(r1, 2);
    ASSERT_EQ(r3, 4);
    const struct {
        const char* what;
        std::function<void(frmCarCurOrder&)> step;
    } states[] = {
        {"as shown", [](frmCarCurOrder&) {}},
        {"a band clicked",
         [&](frmCarCurOrder& f) { QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, at(f, 77 + 2, r1)); }},
        {"a block dragged over",
         [&](frmCarCurOrder& f) {
             QWidget* vp = f.grid()->viewport();
             // From a free hour into the bands of two rows (the grid widens the block over them).
             QTest::mousePress(vp, Qt::LeftButton, {}, at(f, 150, r3));
             QTest::mouseMove(vp, at(f, 160, r3 + 1));
             QTest::mouseRelease(vp, Qt::LeftButton, {}, at(f, 160, r3 + 1));
         }},
        {"scrolled sideways",
         [](frmCarCurOrder& f) {
             QScrollBar* h = f.grid()->horizontalScrollBar();
             ASSERT_GT(h->maximum(), 0);
             h->setValue(h->maximum() / 2);
         }},
        {"the keys to the last row's last hour, from the first rows",
         [](frmCarCurOrder& f) {
             f.grid()->setFocus();
             QTest::keyClick(f.grid(), Qt::Key_Home, Qt::ControlModifier);
             QTest::keyClick(f.grid(), Qt::Key_End, Qt::ControlModifier);
         }},
        {"scrolled to the last rows and a band clicked there",
         [&](frmCarCurOrder& f) {
             f.grid()->horizontalScrollBar()->setValue(0);
             f.grid()->verticalScrollBar()->setValue(f.grid()->verticalScrollBar()->maximum());
             const int last = f.grid()->sheet()->maxRows();
             QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, at(f, 5 + 24 * 3 + 20, last));
         }},
        {"the current cell moved by the keys",
         [](frmCarCurOrder& f) {
             f.grid()->setFocus();
             QTest::keyClick(f.grid(), Qt::Key_Up);
             QTest::keyClick(f.grid(), Qt::Key_Right);
         }},
    };
    for (const auto& state : states) {
        QImage shots[2];
        int i = 0;
        for (frmCarCurOrder* f : {&layer, &cells}) {
            f->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(f)) << state.what;
            state.step(*f);
            shots[i++] = f->grab().toImage();
        }
        EXPECT_EQ(layer.grid()->activeCol(), cells.grid()->activeCol()) << state.what;
        EXPECT_EQ(layer.grid()->activeRow(), cells.grid()->activeRow()) << state.what;
        ASSERT_EQ(shots[0].size(), shots[1].size()) << state.what;
        int differ = 0;
        QPoint firstDiffer;
        for (int y = 0; y < shots[0].height(); ++y) {
            for (int x = 0; x < shots[0].width(); ++x) {
                if (shots[0].pixel(x, y) != shots[1].pixel(x, y) && differ++ == 0)
                    firstDiffer = QPoint(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << state.what << ", first at " << firstDiffer.x() << "," << firstDiffer.y();
    }
}

// A click, a double click and a resting pointer meet a band over its whole width and not a pixel
// beside it, the period's first and last hour columns included.
TEST_F(DayCalendarTest, ThePointerMeetsABandFromEdgeToEdge) {
    const int a = addCar(QStringLiteral("11가1111"), sonata);
    const int b = addCar(QStringLiteral("22나2222"), sonata);
    // 5 days from 15 January: columns 5 to 124.
    const int whole = book(a, "2", "0", "2024-01-10 09:00", "2024-02-20 10:00", "전체");
    const int first = book(b, "0", "0", "2024-01-15 08:00", "2024-01-16 05:00", "앞");   // columns 13 to 34
    const int next = book(b, "0", "0", "2024-01-16 06:00", "2024-01-16 15:00", "뒤");   // 35 to 44, adjacent
    const int under = book(b, "2", "2", "2024-01-17 10:00", "2024-01-17 20:00", "아래"); // 63 to 73
    const int over = book(b, "9", "0", "2024-01-17 12:00", "2024-01-18 02:00", "위");    // 65 to 79, laid later
    ASSERT_GT(over, 0);
    frmCarCurOrder f;
    shown(f);
    f.findChild<QComboBox*>(QStringLiteral("CbUnit"))->setCurrentIndex(4);
    const int ra = rowOf(f, a), rb = rowOf(f, b);
    const struct {
        const char* what;
        QPoint p;
        int activeCol; // the cell a click makes active
        int tipOf;     // the booking the tip names, 0 for no tip
    } cases[] = {
        {"the period's first hour, a band from before it", at(f, 5, ra), 5, whole},
        {"the period's last hour, a band past it", lastPixel(f, 124, ra), 5, whole},
        {"a pixel left of a band", lastPixel(f, 12, rb), 12, 0},
        {"a band's first pixel", at(f, 13, rb), 13, first},
        {"a band's middle", at(f, 24, rb), 13, first},
        {"a band's last pixel", lastPixel(f, 34, rb), 13, first},
        {"the adjacent band's first pixel", at(f, 35, rb), 35, next},
        {"a pixel right of it", at(f, 45, rb), 45, 0},
        {"the first cell of a band whose merge a later band took", at(f, 63, rb), 63, under},
        {"its other cells", at(f, 64, rb), 64, 0},
        {"the band on top", at(f, 70, rb), 65, over},
        {"the band on top, its last pixel", lastPixel(f, 79, rb), 65, over},
        {"past it", at(f, 80, rb), 80, 0},
    };
    QStringList names;
    for (int id : {whole, first, next, under, over})
        names << shopScalar(QStringLiteral("SELECT OrderNo FROM RentOrder WHERE OrderID = ?"), {id}).toString();
    auto nameOf = [&](int id) {
        const QList<int> ids{whole, first, next, under, over};
        return names[ids.indexOf(id)];
    };
    for (const auto& c : cases) {
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, c.p);
        EXPECT_EQ(f.grid()->activeCol(), c.activeCol) << c.what;
        const QString tip = tipAt(f, c.p);
        if (c.tipOf == 0)
            EXPECT_TRUE(tip.isEmpty()) << c.what << ": " << tip.toStdString();
        else
            EXPECT_TRUE(tip.contains(QStringLiteral("계약번호 : ") + nameOf(c.tipOf))) << c.what << ": " << tip.toStdString();
    }
    // A double click opens the contract of the clicked band's first day.
    for (const QPoint& p : {at(f, 30, rb), lastPixel(f, 79, rb)}) {
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f.grid()->viewport(), Qt::LeftButton, {}, p);
    }
    EXPECT_EQ(opened, (QList<int>{first, over}));
}

// A drag over the bands of every row selects the block dragged over as one range, grown to the
// band it ends in, whether the band layer draws the bands or the grid's merged cells do.
TEST_F(DayCalendarTest, ADragOverTheBandsOfEveryRowSelectsOneBlock) {
    const int cars = 40;
    const QDate first(2024, 1, 15);
    for (int i = 0; i < cars; ++i) {
        const int car = addCar(QStringLiteral("%1가%2").arg(10 + i).arg(1000 + i), sonata);
        // Ten bands a row, from day 3k hour 2 to day 3k + 1 hour 20: columns 72k + 7 to 72k + 49.
        for (int k = 0; k < 10; ++k)
            book(car, k % 2 ? "9" : "0", "0", first.addDays(3 * k).toString(Qt::ISODate) + QStringLiteral(" 02:00"),
                 first.addDays(3 * k + 1).toString(Qt::ISODate) + QStringLiteral(" 20:00"),
                 QStringLiteral("손님%1-%2").arg(i).arg(k));
    }
    frmCarCurOrder layer, cells;
    cells.setBandLayer(false);
    for (frmCarCurOrder* f : {&layer, &cells}) {
        f->resize(1200, 900);
        f->show();
        ASSERT_TRUE(QTest::qWaitFor([f] { return f->activateCount() == 1; }));
        ASSERT_EQ(sheet(*f).maxRows(), cars);
        ASSERT_EQ(f->dayBands().bandsOf(cars).size(), 10);
    }
    const struct {
        const char* what;
        int toCol;   // the drag ends in the last row at this hour column
        int lastCol; // the block's last column
    } cases[] = {
        {"to the period's last hour", 724, 724},
        {"into the fifth band of the last row", 310, 72 * 4 + 49},
    };
    for (frmCarCurOrder* f : {&layer, &cells}) {
        SpreadGrid* g = f->grid();
        for (const auto& c : cases) {
            const QPoint from = at(*f, 5, 1), to = at(*f, c.toCol, cars);
            ASSERT_TRUE(g->viewport()->rect().contains(to)) << c.what;
            QTest::mousePress(g->viewport(), Qt::LeftButton, {}, from);
            QTest::mouseMove(g->viewport(), at(*f, c.toCol / 2, cars / 2));
            QTest::mouseMove(g->viewport(), to);
            QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, to);
            const QItemSelection sel = g->selectionModel()->selection();
            EXPECT_EQ(sel.size(), 1) << c.what;
            if (sel.isEmpty())
                continue;
            const SpreadBlock b = g->selBlock();
            EXPECT_EQ(b.col, 5) << c.what;
            EXPECT_EQ(b.col2, c.lastCol) << c.what;
            EXPECT_EQ(b.row, 1) << c.what;
            EXPECT_EQ(b.row2, cars) << c.what;
        }
    }
}

} // namespace
