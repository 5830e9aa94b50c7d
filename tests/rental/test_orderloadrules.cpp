// What the contract window shows for a stored contract beyond its values: the status choices by
// the stored state, the dispatch button, the overtime or refund labels, the period and the licence.
#include "QStringPrint.h"

#include "rental/contract/OrderLoadRules.h"

#include <gtest/gtest.h>

namespace {

// An empty literal comes out as an empty string that is not null, so cases that depend on a stored
// Null need a flag of their own beside the text.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The lists are compared in order, and a known state heads its own list: "3" offers 반납처리 first and
// only then 출차중 and 대여완료. The stored text is matched as it stands, so " 0" with its leading blank
// offers nothing, just like the unknown "7".
TEST(OrderLoadRules, StatusChoicesFollowTheStoredState) {
    struct Case {
        const char* stored;
        std::vector<std::pair<const char*, const char*>> entries;
        bool dispatch;
    };
    const Case cases[] = {
        {"9", {{"임시", "9"}, {"예약접수", "0"}, {"예약취소", "1"}}, false},
        {"0", {{"예약접수", "0"}, {"예약취소", "1"}}, true},
        {"1", {{"예약취소", "1"}}, false},
        {"2", {{"출차중", "2"}, {"반납처리", "3"}}, false},
        {"3", {{"반납처리", "3"}, {"출차중", "2"}, {"대여완료", "4"}}, false},
        {"4", {{"대여완료", "4"}, {"반납처리", "3"}, {"출차중", "2"}}, false},
        {"5", {{"대여취소", "5"}, {"대여완료", "4"}, {"반납처리", "3"}, {"출차중", "2"}}, false},
        {"7", {}, false},
        {"", {}, false},
        {" 0", {}, false},
    };
    for (const Case& c : cases) {
        QList<StatusChoice> expected;
        for (const auto& [name, code] : c.entries)
            expected.append({u(name), u(code)});
        EXPECT_EQ(OrderStatusChoices(u(c.stored)), expected) << c.stored;
        EXPECT_EQ(ShowsDispatchButton(u(c.stored)), c.dispatch) << c.stored;
    }
}

TEST(OrderLoadRules, AReturnBeforeThePlannedOneShowsTheRefundLabelsInRed) {
    struct Case {
        const char *outDt, *eDt, *eTime, *eMin;
        bool early;
    };
    // The comparison is strict and goes to the minute: against 12:30, a return at 12:29 is early
    // and one at 12:30 is not. With either date empty nothing is early. In the last row
    // "202403021000" stands against "202403037"; as text the eighth digit decides, 2 before 3,
    // while as numbers the longer one would be the larger.
    const Case cases[] = {
        {"2024-03-02 10:00", "2024-03-03", "12", "30", true},
        {"2024-03-03 12:29", "2024-03-03", "12", "30", true},
        {"2024-03-03 12:30", "2024-03-03", "12", "30", false},
        {"2024-03-04 08:00", "2024-03-03", "12", "30", false},
        {"", "2024-03-03", "12", "30", false},
        {"2024-03-02 10:00", "", "12", "30", false},
        // Stored forms that are no proper moments are compared as the digit texts they give.
        {"2024-03-02 10:00", "2024-2-3", "7", "", true},
        {"2024-03-02 10:00", "2024-03-03", "7", "", true},
    };
    for (const Case& c : cases) {
        const bool early = IsEarlyReturn(u(c.outDt), u(c.eDt), u(c.eTime), u(c.eMin));
        EXPECT_EQ(early, c.early) << c.outDt << " / " << c.eDt << " " << c.eTime << ":" << c.eMin;
    }
    EXPECT_EQ(OverTimeLabelsFor(true), (OverTimeLabels{u("환불시간"), u("환불요금"), true}));
    EXPECT_EQ(OverTimeLabelsFor(false), (OverTimeLabels{u("초과시간"), u("초과요금"), false}));
}

// Blanks around "0시" do not matter. An empty overtime text is not the same as zero hours, so its
// amount stays, here the negative one of a refund.
TEST(OrderLoadRules, OvertimeOfNoHoursShowsNoAmount) {
    EXPECT_EQ(OverMoneyShown(u("0시"), u("5,000")), QString());
    EXPECT_EQ(OverMoneyShown(u(" 0시 "), u("5,000")), QString());
    EXPECT_EQ(OverMoneyShown(u("2시"), u("5,000")), u("5,000"));
    EXPECT_EQ(OverMoneyShown(QString(), u("-65,000")), u("-65,000"));
}

TEST(OrderLoadRules, ThePeriodIsTheStoredTextOrComputedFromThePlannedDates) {
    struct Case {
        const char *stored, *sDt, *sTime, *sMin, *eDt, *eTime, *eMin;
        bool sNull, eNull;
        const char* shown;
    };
    // A stored period wins over the dates and loses its trailing blank. Without one, 1 March 09:00
    // to 3 March 12:30 gives 2 days, 3 hours and 30 minutes, and that computed text keeps its
    // trailing blank. A Null date, a one-digit month or hour, or hour 25 gives an empty text.
    const Case cases[] = {
        {"3일 ", "2024-03-01", "09", "00", "2024-03-03", "12", "30", false, false, "3일"},
        {"", "2024-03-01", "09", "00", "2024-03-03", "12", "30", false, false, "2일 3시 30분 "},
        {"", "", "", "", "2024-03-03", "12", "30", true, false, ""},
        {"", "2024-03-01", "09", "00", "", "", "", false, true, ""},
        {"", "2024-2-3", "09", "00", "2024-03-03", "12", "30", false, false, ""},
        {"", "2024-03-01", "7", "00", "2024-03-03", "12", "30", false, false, ""},
        {"", "2024-03-01", "25", "00", "2024-03-03", "12", "30", false, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadedPeriodText(u(c.stored), u(c.sDt), u(c.sTime), u(c.sMin), u(c.eDt), u(c.eTime),
                                   u(c.eMin), c.sNull, c.eNull),
                  u(c.shown))
            << c.stored << " " << c.sDt << " " << c.sTime;
}

// A closing 할인 is taken off first, then at most four characters are kept and 할인액 is added. "주말 할인
// 행사" does not end in 할인, so it is cut to "주말 할" and the syllable appears twice. A blank name
// gives the general label.
TEST(OrderLoadRules, DiscountLabelAndLicenceClass) {
    EXPECT_EQ(DiscountAmtLabel(u("우수고객")), u("우수고객할인액"));
    EXPECT_EQ(DiscountAmtLabel(u("주말 할인 행사")), u("주말 할할인액"));
    EXPECT_EQ(DiscountAmtLabel(u("  ")), u("할인금액"));
    // A name that says 할인 itself is not said twice.
    EXPECT_EQ(DiscountAmtLabel(u("기간할인")), u("기간할인액"));
    EXPECT_EQ(DiscountAmtLabel(u("주중 할인")), u("주중할인액"));
    // Null and empty text look alike once read, so the flag decides: Null selects index 1, an
    // empty text index 0. Codes outside the known ones give -1, which is no selection.
    const std::tuple<const char*, bool, int> licences[] = {
        {"", true, 1}, {"", false, 0}, {"0", false, 0}, {"2", false, 2}, {"7", false, -1}, {"x", false, -1}};
    for (const auto& [stored, isNull, index] : licences)
        EXPECT_EQ(LicenTypeIndex(u(stored), isNull), index) << stored << isNull;
}

} // namespace
