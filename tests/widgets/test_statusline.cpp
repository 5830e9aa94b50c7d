/*
 * Checks the status-line text, its hand-over to a registered sink, and the busy flag with its wait
 * cursor, raised directly or through a scoped guard. The functions under test work on process-wide
 * globals, so the fixture sets these before a test and resets them, together with the sink,
 * afterwards. Expected texts are put together piece by piece because the number of blanks between
 * the parts counts too.
 */
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class StatusLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAdminNm = QStringLiteral("홍길동");
        gApprove = QStringLiteral("0");
        gBusy = false;
    }
    void TearDown() override {
        // The sinks set by the tests capture local lists by reference, so they must be gone before
        // another test writes a line.
        SetStatusSink({});
        gAdminNm.clear();
        gApprove.clear();
        gBusy = false;
    }
};

TEST_F(StatusLineTest, TextMatchesToTheBlank) {
    // With the blank that ends the count sentence this makes twelve blanks before the user's part.
    const QString eleven(11, QLatin1Char(' '));
    // Counts are grouped by thousands, 1234567 giving "1,234,567"; the last one does not fit 32
    // bits. A level other than "0", "1" or "2" gives an empty text, the line itself stays.
    const struct {
        const char* title;
        qint64 count;
        const char* approve;
        const char* countText;
        const char* approveText;
    } cases[] = {
        {"예약관리", 0, "0", "0", "[관리자 권한]"},
        {"대여관리", 1, "1", "1", "[사용자 권한]"},
        {"차량관리", 999, "2", "999", "[배반차 권한]"},
        {"고객관리", 1000, "", "1,000", ""},
        {"입금현황", 1234567, "3", "1,234,567", ""},
        {"", 123456789012, " 0", "123,456,789,012", ""}, // levels compare as exact text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        gApprove = QString::fromUtf8(c.approve);
        const QString expected =
            QStringLiteral("[ ") + QString::fromUtf8(c.title) + QStringLiteral(" ]  -  검색된 데이터는 ") +
            QString::fromUtf8(c.countText) + QStringLiteral(" 건 입니다. ") + eleven +
            QStringLiteral("※ 접속된 사용자명 : [홍길동]    권한상태 : ") + QString::fromUtf8(c.approveText);
        EXPECT_EQ(StatusBarText(QString::fromUtf8(c.title), c.count), expected);
        EXPECT_EQ(GetApproveText(), QString::fromUtf8(c.approveText));
    }
}

TEST_F(StatusLineTest, LineReachesTheRegisteredPaneAlsoWhenWrittenBeforeIt) {
    QStringList written;
    SetStatusBarInfo(QStringLiteral("예약관리"), 3);
    // Registering hands over the waiting line at once, before any further write.
    SetStatusSink([&](const QString& t) { written << t; });
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0], StatusBarText(QStringLiteral("예약관리"), 3));

    SetStatusBarInfo(QStringLiteral("대여관리"), 12);
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(written[1].startsWith(QStringLiteral("[ 대여관리 ]  -  검색된 데이터는 12 건")));

    // A line already handed over is not handed over again to the next window.
    QStringList second;
    SetStatusSink([&](const QString& t) { second << t; });
    EXPECT_TRUE(second.isEmpty());
}

TEST_F(StatusLineTest, SetBusyFlagAndPointer) {
    QWidget form;
    SetBusy(-1, &form);
    EXPECT_TRUE(gBusy);
    EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
    SetBusy(0, &form);
    EXPECT_FALSE(gBusy);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);

    form.setCursor(Qt::IBeamCursor);
    // 1 raises the flag just as -1 does but leaves the cursor alone, so the I-beam stays.
    SetBusy(1, &form);
    EXPECT_TRUE(gBusy);
    EXPECT_EQ(form.cursor().shape(), Qt::IBeamCursor);
    SetBusy(0, nullptr);
    EXPECT_FALSE(gBusy);
}

TEST_F(StatusLineTest, BusyGuardClearsOnEveryWayOut) {
    QWidget form;
    // Way 0 returns early, way 1 throws, and way 2 runs to the end through the error reporter.
    auto operation = [&](int way) {
        BusyGuard busy(&form);
        EXPECT_TRUE(gBusy);
        EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
        if (way == 0)
            return; // early return
        if (way == 1)
            throw std::runtime_error("failed");
        // The error reporter clears the flag itself; the guard must not set it again.
        ShowDBError(DbError{DbErr::None, QString(), QString()});
        EXPECT_FALSE(gBusy);
    };
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        try {
            operation(way);
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(gBusy);
        EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    }

    // The form may close during its own operation.
    auto* closing = new QWidget;
    {
        BusyGuard busy(closing);
        // The guard outlives its form here, so its destructor must lower the flag without touching
        // the deleted widget.
        delete closing;
    }
    EXPECT_FALSE(gBusy);
}

TEST_F(StatusLineTest, NestedGuardLeavesTheOuterBusyStateAlone) {
    QWidget form;
    {
        BusyGuard outer(&form);
        {
            BusyGuard inner(&form);
            EXPECT_TRUE(gBusy);
        }
        // The inner guard found the flag already up, so only the outer one may lower it and
        // restore the cursor.
        EXPECT_TRUE(gBusy);
        EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
    }
    EXPECT_FALSE(gBusy);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);

    // A flag set without a guard (a load raising it by hand) survives a handler's guard too.
    SetBusy(-1, &form);
    { BusyGuard handler(nullptr); }
    EXPECT_TRUE(gBusy);
    SetBusy(0, &form);
}

} // namespace
