/*
 * Runs the database's own functions and compares what they return with tables of expected values:
 * names for codes, the next free number and durations as text. Each case opens the connection,
 * sends a one-row SELECT with bound parameters and reads the answer from the global result gRs,
 * which holds only until the next query. A nullptr in a table means that Null is expected, except
 * for new numbers, where it means that the server raises an error.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"

#include <QDate>

namespace {

// Reads the one column of the one row that a function call returns; false when the call failed.
bool callOne(const QString& sql, const QVariantList& params) {
    // OpenRs is tried only when the connection is open. On success the row stays in gRs for the
    // caller to read.
    if (!OpenDB() || !OpenRs(sql, params))
        return false;
    // A wrong row count is recorded here, and the false returned makes the caller's ASSERT_TRUE
    // stop before it reads a row that is not there.
    EXPECT_EQ(gRs.recordCount(), 1);
    return gRs.recordCount() == 1;
}

struct NameCase {
    const char* group;
    // A QVariant, so that one table type can carry text codes, integers and Null.
    QVariant code;
    const char* name; // nullptr: no such code
};

class SysCodeNameTest : public DbTest {};

TEST_F(SysCodeNameTest, NamesByGroupAndTextCode) {
    // Codes in a group need not be consecutive: group 13 has a name for 9 but none for 6. An
    // unknown group, a code past the end of its list and a Null code each give Null.
    const NameCase cases[] = {
        {"10", QStringLiteral("1"), "보험대차"},
        {"10", QStringLiteral("4"), "임시"},
        {"11", QStringLiteral("3"), "듀얼"},
        {"12", QStringLiteral("2"), "LPG"},
        {"13", QStringLiteral(" 2 "), "출차중"}, // padded codes are trimmed
        {"13", QStringLiteral("9"), "임시예약"},
        {"13", QStringLiteral("5"), "대여취소"},
        {"16", QStringLiteral("13"), "청구손실비"},
        {"16", QStringLiteral("8"), "배/회차요금"},
        {"22", QStringLiteral("0"), "미운행"},
        {"22", QStringLiteral("1"), "정상"},
        {"23", QStringLiteral("1"), "사고수리"},
        {"13", QStringLiteral("6"), nullptr},
        {"16", QStringLiteral("17"), nullptr},
        {"99", QStringLiteral("0"), nullptr},
        {"13", QVariant(), nullptr},
    };
    for (const NameCase& c : cases) {
        // Names the failing case as group/code, for instance 16/17. A Null code leaves the part
        // after the slash empty.
        SCOPED_TRACE(std::string(c.group) + "/" + c.code.toString().toStdString());
        ASSERT_TRUE(callOne(QStringLiteral("SELECT dbo.func_GetSysCodeName(?, ?) AS Nm"),
                            {QString::fromLatin1(c.group), c.code}));
        // An unknown code must come back as Null; an empty text would not pass.
        if (c.name)
            EXPECT_EQ(gRs.text(u"Nm"), QString::fromUtf8(c.name));
        else
            EXPECT_TRUE(gRs.isNull(u"Nm")) << gRs.text(u"Nm").toStdString();
    }
}

// Integer columns (inspection kind and cycle, repair kind) reach the function as numbers.
TEST_F(SysCodeNameTest, NamesByIntegerCode) {
    // The last three cases lie just outside their lists: group 14 ends at 6, and group 15 runs
    // from 0 to 13.
    const NameCase cases[] = {
        {"14", 0, "연장검사"},
        {"14", 6, "차량만료"},
        {"15", 0, "6개월 주기"},
        {"15", 7, "3개월 주기"},
        {"15", 10, "6년 주기"},
        {"15", 13, "9년 주기"},
        {"12", 6, "하이브리드"},
        {"16", 16, "기타비용"},
        {"23", 2, "보험수리"},
        {"14", 7, nullptr},
        {"15", 14, nullptr},
        {"15", -1, nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.code.toString().toStdString());
        // The cast fixes the argument's type as integer, as it is when an integer column is
        // passed.
        ASSERT_TRUE(callOne(QStringLiteral("SELECT dbo.func_GetSysCodeName(?, CAST(? AS integer)) AS Nm"),
                            {QString::fromLatin1(c.group), c.code}));
        if (c.name)
            EXPECT_EQ(gRs.text(u"Nm"), QString::fromUtf8(c.name));
        else
            EXPECT_TRUE(gRs.isNull(u"Nm")) << gRs.text(u"Nm").toStdString();
    }
}

// Combo positions are stored as codes: every position of a list must have its own name.
TEST_F(SysCodeNameTest, EveryListPositionHasADistinctName) {
    const struct {
        const char* group;
        // The highest position, counted from 0, so a list with last 4 must have five names. Codes
        // beyond the run, such as 9 in group 13, are left out here.
        int last;
    } lists[] = {{"10", 4}, {"11", 3}, {"12", 8}, {"13", 5}, {"14", 6}, {"15", 13}, {"16", 16}, {"22", 5}, {"23", 2}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.group);
        // count() skips Null, so Named falls short when a position has no name, and DistinctNames
        // falls short when two positions share one. The group is bound twice because it occurs
        // twice in the query.
        ASSERT_TRUE(callOne(QStringLiteral("SELECT count(dbo.func_GetSysCodeName(?, g)) AS Named, "
                                           "count(DISTINCT dbo.func_GetSysCodeName(?, g)) AS DistinctNames "
                                           "FROM generate_series(0, ?) g"),
                            {QString::fromLatin1(l.group), QString::fromLatin1(l.group), l.last}));
        EXPECT_EQ(gRs.value(u"Named").toInt(), l.last + 1);
        EXPECT_EQ(gRs.value(u"DistinctNames").toInt(), l.last + 1);
    }
}

TEST_F(SysCodeNameTest, TaxInvoiceStateNames) {
    const NameCase cases[] = {
        {"77", QStringLiteral("S"), "전송완료"},
        {"77", QStringLiteral("F"), "전송실패"},
        {"77", QVariant(), nullptr}, // never synchronised
        {"13", QStringLiteral("0"), nullptr}, // system codes are not tax codes
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.code.toString().toStdString());
        // Code 0 of group 13 has a name among the system codes, since the list test covers
        // positions 0 to 5. Null here shows that this function does not look there.
        ASSERT_TRUE(callOne(QStringLiteral("SELECT dbo.func_GetTaxCodeName(?, ?) AS Nm"),
                            {QString::fromLatin1(c.group), c.code}));
        if (c.name)
            EXPECT_EQ(gRs.text(u"Nm"), QString::fromUtf8(c.name));
        else
            EXPECT_TRUE(gRs.isNull(u"Nm")) << gRs.text(u"Nm").toStdString();
    }
}

class NewCodeTest : public DbTest {};

TEST_F(NewCodeTest, NextCodeOrRefusal) {
    const QDate day(2026, 12, 17);
    const QString ymd = QStringLiteral("yyyymmdd");
    // In mode 0 the seed is the last number used, eight digits of date and a five-digit counter:
    // the same day counts on, another day starts again at 00001, and 99999 can only be followed on
    // a later day. In mode 1 the seed is returned as it is, padded to six digits, so 57 gives
    // 000057; only 0 is raised, to 000001. Seven digits are refused.
    const struct {
        const char* name;
        QVariant seed;
        int mode;
        QVariant date;
        QVariant format;
        const char* expected; // nullptr: the server refuses
    } cases[] = {
        {"first of the day", QStringLiteral("1900010100000"), 0, day, ymd, "2026121700001"},
        {"same day", QStringLiteral("2026121700041"), 0, day, ymd, "2026121700042"},
        {"same day, counter carries", QStringLiteral("2026121700099"), 0, day, ymd, "2026121700100"},
        {"previous day", QStringLiteral("2026121600041"), 0, day, ymd, "2026121700001"},
        {"previous day exhausted", QStringLiteral("2026121699999"), 0, day, ymd, "2026121700001"},
        {"day exhausted", QStringLiteral("2026121799999"), 0, day, ymd, nullptr},
        {"first of the month", QStringLiteral("000000"), 1, QVariant(), QVariant(), "000001"},
        {"next serial", 57, 1, QVariant(), QVariant(), "000057"},
        {"last serial", 999999, 1, QVariant(), QVariant(), "999999"},
        {"month exhausted", 1000000, 1, QVariant(), QVariant(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so that the counts below cover this case alone.
        MessageCapture msgs;
        ASSERT_TRUE(OpenDB());
        // Kept in a variable instead of asserted, because two of the cases expect the call to
        // fail.
        const bool ok = OpenRs(QStringLiteral("SELECT dbo.func_GetNewCode(?, ?, ?, ?) AS NewCode"),
                               {c.seed, c.mode, c.date, c.format});
        if (c.expected) {
            ASSERT_TRUE(ok);
            ASSERT_EQ(gRs.recordCount(), 1);
            EXPECT_EQ(gRs.text(u"NewCode"), QString::fromLatin1(c.expected));
            EXPECT_EQ(msgs.count(), 0);
        } else {
            // A raised refusal is told as the server's own text, not as a system fault.
            EXPECT_FALSE(ok);
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
            EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("☞ : 번호 생성 : "))) << msgs.last().text.toStdString();
            // A refusal also closes the connection, which is why each round opens it again.
            EXPECT_FALSE(gConn.isOpen());
        }
    }
}

class DayFormatTest : public DbTest {};

TEST_F(DayFormatTest, SecondsAsDurationText) {
    // Hours are not padded, and the day part appears only from 86400 seconds on. For example 93784
    // is 86400 + 2 * 3600 + 3 * 60 + 4, so it reads one day and 2:03:04.
    const struct {
        QVariant seconds;
        const char* text; // nullptr: Null
    } cases[] = {
        {0, "0:00:00"},
        {59, "0:00:59"},
        {3725, "1:02:05"},
        {86399, "23:59:59"},
        {86400, "1일 0:00:00"},
        {93784, "1일 2:03:04"},
        {qlonglong(30) * 86400 + 36000, "30일 10:00:00"},
        {QVariant(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds.toString().toStdString());
        // PostgreSQL folds unquoted names to lower case, so DBO is the same schema as dbo in the
        // other queries. Null goes in as a bound parameter and must come out as Null.
        ASSERT_TRUE(callOne(QStringLiteral("SELECT DBO.func_GetDayFormat(?) AS Gap"), {c.seconds}));
        if (c.text)
            EXPECT_EQ(gRs.text(u"Gap"), QString::fromUtf8(c.text));
        else
            EXPECT_TRUE(gRs.isNull(u"Gap")) << gRs.text(u"Gap").toStdString();
    }
}

} // namespace
