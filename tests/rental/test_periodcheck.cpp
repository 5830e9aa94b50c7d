// The contract window's period check, one table of cases over the model: the first fault, its
// box, the field it empties and the one it focuses.
#include "MessageCapture.h"
#include "QStringPrint.h"

#include "core/settings/Session.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/PeriodInputCheck.h"
#include "rental/tariff/RentTypeByLength.h"

#include <QScopedValueRollback>
#include <gtest/gtest.h>
#include <optional>

namespace {

using K = OrderKey;

// The check gets its day as an argument, so the rows don't depend on the clock. Against this day a
// return on 2024-05-09 raises the past-return question, while one at 01:00 on 2024-05-10 raises
// none.
const QDate kToday(2024, 5, 10);

// The rows below are aggregate initialisers, so the order of the fields matters. The box just left
// stands last with a default, which lets rows that don't depend on it omit it.
struct Case {
    const char* what;
    // Raw text as typed, faults included. The index is shared with kKeys, emptied and focused, so
    // 4 means the return hour in all of them.
    const char* f[6]; // start date, hour, minute, return date, hour, minute
    int rentType;
    // Lifts the limit on minutes: 05 is refused for rent type 0 when this is false and accepted
    // when it is true. Rent type 1 takes 05 even with false.
    bool anyMinute;
    MsgAnswer answer; // to the past-return question
    bool ok;
    // An empty list with ok false means the check stops without telling the user, as for the date
    // made of letters.
    QStringList titles; // the boxes shown, in order
    // Differs from the focused index when a box was blank to begin with: it gets the focus, but
    // there is nothing to empty.
    int emptied;        // index of the field emptied, -1 none
    int focused;        // index of the field focused, -1 none
    // Chooses the side blamed for a backwards period. For 15:00 to 09:00 on one day, leaving the
    // start hour blames box 1; with no box given, the return hour, box 4, is blamed.
    std::optional<OrderKey> left{}; // the box just left
};

// Must keep the order of the f arrays, since both tables and the expected indexes are translated
// to model fields through it.
const K kKeys[6] = {K::startDate, K::startHour, K::startMin, K::endDate, K::endHour, K::endMin};

TEST(PeriodCheck, TheChecksInTheirOrder) {
    const QString past = QStringLiteral("과거 반납예정일");
    // Two faults in one row, such as both dates empty, pin the order: just the first is reported.
    // For a backwards period the box follows the first part that differs: the date for different
    // days, the hour for 14:00 to 10:00, the minute for 09:30 to 09:20. An end equal to the start
    // falls on the hour. Rent type 1 passes hour 25 and minute 05, yet a backwards period is still
    // refused.
    const Case cases[] = {
        {"both dates empty: the start date only", {"", "10", "00", "", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"대여일시"}, -1, 0},
        {"the return date empty", {"2024-05-10", "10", "00", "", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"반납일시"}, -1, 3},
        {"a start date of 8 characters", {"2024-5-10", "10", "00", "2024-05-12", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"대여일시"}, 0, 0},
        {"a return date of 8 characters", {"2024-05-10", "10", "00", "2024-2-3", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"반납일시"}, 3, 3},
        {"the year 0000", {"0000-01-01", "10", "00", "2024-05-12", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"대여일시"}, 0, 0},
        {"2024-02-30 is no date", {"2024-02-30", "10", "00", "2024-05-12", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"대여일시"}, 0, 0},
        {"a return date that is no date", {"2024-05-10", "10", "00", "2024-13-01", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"반납일시"}, 3, 3},
        {"a date of letters ends silently", {"abcd-ef-gh", "10", "00", "2024-05-12", "10", "00"}, 0, false, MsgAnswer::Yes, false, {}, -1, -1},
        // A backwards period empties only the box in error: the side of the box just left, the end's
        // otherwise; what the user typed on the other side stays.
        {"a return before the start", {"2024-05-10", "10", "00", "2024-05-09", "10", "00"}, 0, false, MsgAnswer::Yes, false, {past, "반납일시"}, 3, 3},
        {"a return date typed before the start", {"2024-05-10", "10", "00", "2024-05-09", "10", "00"}, 0, false, MsgAnswer::Yes, false, {past, "반납일시"}, 3, 3, K::endDate},
        {"a start date typed after the return", {"2024-05-13", "10", "00", "2024-05-12", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"대여일시"}, 0, 0, K::startDate},
        {"a start hour typed after the return hour", {"2024-05-10", "15", "00", "2024-05-10", "09", "00"}, 0, false, MsgAnswer::Yes, false, {"대여일시"}, 1, 1, K::startHour},
        {"a return minute typed before the start", {"2024-05-10", "09", "30", "2024-05-10", "09", "20"}, 0, false, MsgAnswer::Yes, false, {"반납일시"}, 5, 5, K::endMin},
        {"a return hour before the start, left from the minute", {"2024-05-10", "14", "00", "2024-05-10", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"반납일시"}, 4, 4, K::endMin},
        {"a return yesterday, Yes goes on", {"2024-05-08", "10", "00", "2024-05-09", "10", "00"}, 0, false, MsgAnswer::Yes, true, {past}, -1, -1},
        {"a return yesterday, No clears it", {"2024-05-08", "10", "00", "2024-05-09", "10", "00"}, 0, false, MsgAnswer::No, false, {past}, 3, 3},
        {"a return earlier today asks nothing", {"2024-05-10", "00", "00", "2024-05-10", "01", "00"}, 0, false, MsgAnswer::Yes, true, {}, -1, -1},
        {"the start hour empty", {"2024-05-10", " ", "00", "2024-05-12", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"대여시간"}, -1, 1},
        {"the start minute empty", {"2024-05-10", "10", "", "2024-05-12", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"대여시간(분)"}, -1, 2},
        {"the return hour empty", {"2024-05-10", "10", "00", "2024-05-12", "", "00"}, 0, false, MsgAnswer::Yes, false, {"반납시간"}, -1, 4},
        {"the return minute empty", {"2024-05-10", "10", "00", "2024-05-12", "10", ""}, 0, false, MsgAnswer::Yes, false, {"반납시간(분)"}, -1, 5},
        {"an insurance replacement with hour 25", {"2024-05-10", "25", "00", "2024-05-12", "10", "00"}, 1, false, MsgAnswer::Yes, true, {}, -1, -1},
        {"an insurance replacement with minute 05", {"2024-05-10", "10", "05", "2024-05-12", "10", "05"}, 1, false, MsgAnswer::Yes, true, {}, -1, -1},
        {"hour 7", {"2024-05-10", "7", "00", "2024-05-12", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"대여시간"}, 1, 1},
        {"hour 9시", {"2024-05-10", "9시", "00", "2024-05-12", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"대여시간"}, 1, 1},
        {"return hour ab", {"2024-05-10", "10", "00", "2024-05-12", "ab", "00"}, 0, false, MsgAnswer::Yes, false, {"반납시간"}, 4, 4},
        {"minute 05", {"2024-05-10", "10", "05", "2024-05-12", "10", "00"}, 0, false, MsgAnswer::Yes, false, {"대여시간(분)"}, 2, 2},
        {"minute 7.", {"2024-05-10", "10", "00", "2024-05-12", "10", "7."}, 0, false, MsgAnswer::Yes, false, {"반납시간(분)"}, 5, 5},
        {"minute 05 with any minute allowed", {"2024-05-10", "10", "05", "2024-05-12", "10", "05"}, 0, true, MsgAnswer::Yes, true, {}, -1, -1},
        {"15:00 to 09:00 on one day", {"2024-05-10", "15", "00", "2024-05-10", "09", "00"}, 0, false, MsgAnswer::Yes, false, {"반납일시"}, 4, 4},
        {"an end equal to the start", {"2024-05-10", "15", "00", "2024-05-10", "15", "00"}, 2, false, MsgAnswer::Yes, false, {"반납일시"}, 4, 4},
        {"an insurance replacement ending before its start", {"2024-05-10", "15", "00", "2024-05-10", "09", "00"}, 1, false, MsgAnswer::Yes, false, {"반납일시"}, 4, 4},
        {"a whole period", {"2024-05-10", "09", "30", "2024-05-12", "18", "50"}, 0, false, MsgAnswer::Yes, true, {}, -1, -1},
    };
    for (const Case& c : cases) {
        // A new model for each row, so a field emptied by one case can't leak into the next.
        OrderModel m;
        {
            // Filling runs under the busy flag, as a load does, so that the model's rules don't
            // react to half a period. The scope has to close before the check, which refuses
            // without a message while the flag is set.
            QScopedValueRollback<bool> busy(gBusy, true);
            for (int i = 0; i < 6; ++i)
                m.setText(kKeys[i], QString::fromUtf8(c.f[i]));
            m.setText(K::rentType, QString::number(c.rentType));
        }
        MessageCapture msgs;
        msgs.answer(c.answer);
        QList<OrderKey> focus;
        // Connected after the filling, so the list holds just the focus requests made by the check
        // itself.
        QObject::connect(&m, &OrderModel::focusWanted, [&focus](OrderKey k, bool) { focus << k; });
        EXPECT_EQ(CheckPeriodInput(m, c.anyMinute, kToday, c.left), c.ok) << c.what;
        QStringList titles;
        for (const MsgRequest& r : msgs.shown())
            titles << r.title;
        EXPECT_EQ(titles, c.titles) << c.what;
        // All six fields are read back, which also proves that the other side of the period keeps
        // what was typed. A start hour of one blank must still be that blank afterwards.
        for (int i = 0; i < 6; ++i) {
            const QString expected = i == c.emptied ? QString() : QString::fromUtf8(c.f[i]);
            EXPECT_EQ(m.text(kKeys[i]), expected) << c.what << " field " << i;
        }
        if (c.focused < 0) {
            EXPECT_EQ(focus.count(), 0) << c.what;
        } else {
            // Must be an ASSERT: first() on an empty list is invalid. A failure here ends the
            // whole test, so the later rows don't run.
            ASSERT_EQ(focus.count(), 1) << c.what;
            EXPECT_EQ(int(focus.first()), int(kKeys[c.focused])) << c.what;
        }
    }
}

TEST(PeriodCheck, MessagesAndABusyWindow) {
    OrderModel m;
    {
        // Here the flag stays set through the check as well. The period is both past and
        // backwards, so silence can't be put down to good input.
        QScopedValueRollback<bool> busy(gBusy, true);
        const char* f[6] = {"2024-05-10", "10", "00", "2024-05-09", "10", "00"};
        for (int i = 0; i < 6; ++i)
            m.setText(kKeys[i], QString::fromUtf8(f[i]));
        m.setText(K::rentType, QStringLiteral("0"));
        MessageCapture msgs;
        EXPECT_FALSE(CheckPeriodInput(m, false, kToday));
        EXPECT_EQ(msgs.count(), 0);
        // A refusal while busy must not empty anything either; the same model is checked again
        // below with the flag released.
        EXPECT_EQ(m.text(K::startDate), QStringLiteral("2024-05-10"));
    }
    MessageCapture msgs;
    // The return on 05-09 is before today and before the start on 05-10, so the question comes
    // first and the error second. With the start date as the box just left, the error names the
    // start.
    EXPECT_FALSE(CheckPeriodInput(m, false, kToday, K::startDate));
    // Guards the indexed reads below. A second box also shows that the check went on past the
    // question, since a No ends it there.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("과거일시 : 선택하신 반납예정일이 현재일시보다 과거일시입니다. 그래도 "
                                                   "계속 진행 하시겠습니까?"));
    EXPECT_EQ(msgs.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(msgs.shown()[1].text, QStringLiteral("잘못된 대여일시입니다. 다시 입력하여 주십시오!"));
    EXPECT_EQ(msgs.shown()[1].icon, MsgIcon::Critical);

    // The same fault within one day: the return is today, so no past question is asked, and 09:00
    // before 15:00 gives a single box.
    OrderModel late;
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        const char* f[6] = {"2024-05-10", "15", "00", "2024-05-10", "09", "00"};
        for (int i = 0; i < 6; ++i)
            late.setText(kKeys[i], QString::fromUtf8(f[i]));
        late.setText(K::rentType, QStringLiteral("0"));
    }
    // The capture still holds the two boxes of the first model, which would spoil the count below.
    msgs.clear();
    EXPECT_FALSE(CheckPeriodInput(late, false, kToday));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("잘못된 반납일시입니다. 다시 입력하여 주십시오!"));
}

// What the save and the dispatch hold a contract's period to, by state and rent type.
TEST(PeriodCheck, WhatTheSaveStores) {
    // Stands in for rows whose field list is {}, where the state or the rent type is the point.
    const char* whole[6] = {"2024-05-10", "09", "30", "2024-05-12", "18", "00"};
    const struct {
        const char* what;
        const char* f[6];
        // States 0, 2, 3 and 4 are held to a period in these rows; 1, 5 and 9 pass even with empty
        // or backwards fields.
        const char* state;
        // Types 1 and 3 may lack an end while the contract is open: the rows cover type 1 in state
        // 2 and type 3 in states 0 and 2. The end date decides: empty with a time of 10:00 is
        // still open, but a date without its time is a fault.
        int rentType;
        const char* title; // null: may be stored
        int box;           // index of the box at fault
    } cases[] = {
        {"a whole period", {}, "0", 0, nullptr, -1},
        {"no start at all", {"", "", "", "2024-05-12", "18", "00"}, "0", 0, "대여일시", 0},
        {"no start hour", {"2024-05-10", "", "30", "2024-05-12", "18", "00"}, "2", 0, "대여시간", 1},
        {"no start minute", {"2024-05-10", "09", " ", "2024-05-12", "18", "00"}, "3", 0, "대여시간(분)", 2},
        {"no end", {"2024-05-10", "09", "30", "", "", ""}, "4", 0, "반납일시", 3},
        {"no end minute", {"2024-05-10", "09", "30", "2024-05-12", "18", ""}, "0", 0, "반납시간(분)", 5},
        {"an end day before the start", {"2024-05-10", "09", "30", "2024-05-09", "18", "00"}, "0", 0, "반납일시", 3},
        {"an end hour before the start", {"2024-05-10", "09", "30", "2024-05-10", "08", "00"}, "2", 0, "반납일시", 4},
        {"an end at the start", {"2024-05-10", "09", "30", "2024-05-10", "09", "30"}, "3", 0, "반납일시", 4},
        {"one minute is a period", {"2024-05-10", "09", "30", "2024-05-10", "09", "31"}, "4", 0, nullptr, -1},
        {"a cancelled reservation is not held", {"", "", "", "", "", ""}, "1", 0, nullptr, -1},
        {"a cancelled rental is not held", {"2024-05-10", "09", "30", "2024-05-09", "18", "00"}, "5", 0, nullptr, -1},
        {"a temporary contract is not held", {"", "", "", "", "", ""}, "9", 0, nullptr, -1},
        {"an insurance replacement out without an end", {"2024-05-10", "09", "30", "", "", ""}, "2", 1, nullptr, -1},
        {"a long-term rental reserved without an end", {"2024-05-10", "09", "30", "", "", ""}, "0", 3, nullptr, -1},
        {"an open replacement needs its start", {"", "09", "30", "", "", ""}, "2", 1, "대여일시", 0},
        {"a long-term rental out without an end date, its time ready", {"2024-05-10", "09", "30", "", "10", "00"}, "2", 3, nullptr, -1},
        {"an end date without its time is no open end", {"2024-05-10", "09", "30", "2024-05-12", "", ""}, "2", 1, "반납시간", 4},
        {"a returned replacement has an end", {"2024-05-10", "09", "30", "", "", ""}, "3", 1, "반납일시", 3},
        {"a general rental has an end", {"2024-05-10", "09", "30", "", "", ""}, "2", 0, "반납일시", 3},
        {"a backwards replacement", {"2024-05-10", "09", "30", "2024-05-10", "09", "00"}, "2", 1, "반납일시", 5},
    };
    for (const auto& c : cases) {
        // An omitted list leaves null pointers, whereas "" is a valid pointer, so a row of empty
        // strings is tested as written and not replaced by the whole period.
        const char* const* f = c.f[0] ? c.f : whole;
        const PeriodFields fields{QString::fromUtf8(f[0]), QString::fromUtf8(f[1]), QString::fromUtf8(f[2]),
                                  QString::fromUtf8(f[3]), QString::fromUtf8(f[4]), QString::fromUtf8(f[5])};
        // Works on plain values and returns the fault instead of showing it. No day is passed in,
        // so a past return plays no part, and the end minute 31 is accepted.
        const auto fault = StoredPeriodFault(fields, QString::fromUtf8(c.state), QString::number(c.rentType));
        EXPECT_EQ(fault.has_value(), c.title != nullptr) << c.what;
        // Any mismatch has been reported by the line above; skipping here keeps an empty optional
        // or a null title from being read.
        if (!fault || !c.title)
            continue;
        EXPECT_EQ(fault->title, QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(int(fault->key), int(kKeys[c.box])) << c.what;
        EXPECT_TRUE(fault->message.contains(fault->title)) << c.what; // the message names the box
    }
}

} // namespace
