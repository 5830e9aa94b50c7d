// Pellum's rules without a window: its start line, the hours and minutes of a reserved time, the
// message's bytes, the sender number, the send checks, the credit gate and the charge sheet.
#include "core/text/Cp949.h"
#include "core/settings/InstallSettings.h"
#include "sms/central/ChargeSheet.h"
#include "sms/SmsSendRules.h"
#include "sms/SmsStart.h"
#include "sms/SmsTimes.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Joins the fields with U+25A0, the mark ReadPellumLine is expected to split at. An empty field
// still leaves its two separators side by side, so the fields after it keep their positions.
QString line(const QStringList& fields) {
    return fields.join(QChar(0x25A0));
}

// The line every case below starts from; each copies it and changes one thing. Counted from 0,
// field 5 comes back as adminCd, field 6 as adminNm and field 7 as ownRegNo. Field 4 is empty here
// and the line must still start, so an empty field there is no reason to refuse.
const QStringList kEight = {QStringLiteral("orvessa_shop"), QStringLiteral("127.0.0.1"), QStringLiteral("5432"),
                            QStringLiteral("orvessa"),      QString(),                   QStringLiteral("7"),
                            QStringLiteral("김직원"),       QStringLiteral("214-86-12341")};

TEST(PellumLine, OnlyOrvessasLineStarts) {
    QStringList nine = kEight;
    nine << QStringLiteral("여분");
    QStringList seven = kEight.mid(0, 7);
    QStringList letters = kEight;
    letters[5] = QStringLiteral("abc");
    QStringList exponent = kEight;
    // A floating-point parse would take this as 1000; the field has to be read as a plain integer
    // for the line to be refused.
    exponent[5] = QStringLiteral("1e3");
    QStringList huge = kEight;
    // This is 2 to the 32nd, one more than an unsigned 32-bit number holds. A reader that cut it
    // to 32 bits would see 0 and let the line start.
    huge[5] = QStringLiteral("4294967296");
    QStringList blankKey = kEight;
    // Three blanks are not an empty string, so a bare isEmpty() on the field would accept them.
    blankKey[7] = QStringLiteral("   ");
    QStringList hundred = kEight;
    // Eight fields are filled up to a hundred: extra fields at the end are ignored, however many,
    // and the first eight keep their meaning.
    while (hundred.size() < 100)
        hundred << QStringLiteral("x");
    const struct {
        const char* what;
        QStringList arguments;
        bool starts;
    } cases[] = {
        {"empty", {}, false},
        {"blanks", {QStringLiteral("   ")}, false},
        {"seven fields", {line(seven)}, false},
        {"sixth no number", {line(letters)}, false},
        {"sixth 1e3", {line(exponent)}, false},
        {"sixth beyond 32 bits", {line(huge)}, false},
        {"eighth blanks", {line(blankKey)}, false},
        {"eight fields", {line(kEight)}, true},
        {"nine fields", {line(nine)}, true},
        {"a hundred fields", {line(hundred)}, true},
    };
    for (const auto& c : cases) {
        const std::optional<SideLogin> login = ReadPellumLine(c.arguments, QStringLiteral("pw"));
        EXPECT_EQ(login.has_value(), c.starts) << c.what;
        // The EXPECT above does not end the loop, so an empty optional must not be dereferenced
        // here; a line that started wrongly has already been reported.
        if (login && c.starts) {
            EXPECT_EQ(login->adminCd, 7) << c.what;
            EXPECT_EQ(login->adminNm, QStringLiteral("김직원")) << c.what;
            EXPECT_EQ(login->ownRegNo, QStringLiteral("214-86-12341")) << c.what;
            // The password is no field of the line: it is handed over as the second argument and
            // must come through unchanged.
            EXPECT_EQ(login->dbPass, QStringLiteral("pw")) << c.what;
        }
    }
    EXPECT_EQ(SmsStartFailureText(), QStringLiteral("올바른 실행이 아닙니다. 메인 프로그램에서 실행하시길 바랍니다.!!!\r\n\r\n"
                                                    "이 프로그램은 단독으로 사용하실수가 없습니다.!!!"));
}

TEST(ReserveTime, ItemsAndTheChoiceForThePresentTime) {
    const QStringList hours = ReserveHourItems();
    ASSERT_EQ(hours.size(), 23);
    EXPECT_EQ(hours.first(), QStringLiteral("01시"));
    EXPECT_EQ(hours.last(), QStringLiteral("23시"));
    const QStringList minutes = ReserveMinuteItems();
    ASSERT_EQ(minutes.size(), 12);
    EXPECT_EQ(minutes.first(), QStringLiteral("00분"));
    EXPECT_EQ(minutes.last(), QStringLiteral("55분"));
    // The lists hold "00시" and "00분" at index 0 before these.
    const QStringList hourList = QStringList{QStringLiteral("00시")} + hours;
    // "00분" now stands at both index 0 and index 1, so minute m of the list is at m / 5 + 1.
    // Dropping the extra first entry would shift every choice by five minutes.
    const QStringList minuteList = QStringList{QStringLiteral("00분")} + minutes;
    // The expected minute is the present one rounded down to five, plus ten, wrapped at sixty:
    // 10:44 gives 40 + 10 = 50, index 11, while 10:45 gives 55, index 12. For 14:52 it is 50 + 10
    // = 60, which wraps to "00분".
    const struct {
        const char* at;
        const char* hour;
        // The index is compared as well as the text, because the text alone cannot tell index 0
        // from index 1.
        int minuteIndex;
        const char* minute;
    } cases[] = {
        {"14:52", "14시", 1, "00분"}, {"23:57", "00시", 2, "05분"}, {"09:00", "09시", 3, "10분"},
        {"10:44", "10시", 11, "50분"}, {"10:45", "10시", 12, "55분"},
    };
    for (const auto& c : cases) {
        const QDateTime now(QDate(2026, 3, 2), QTime::fromString(QString::fromLatin1(c.at), QStringLiteral("HH:mm")));
        // value() gives an empty string for an index outside the list, so a wrong index fails the
        // comparison instead of crashing the test.
        EXPECT_EQ(hourList.value(ReserveHourIndex(now)), QString::fromUtf8(c.hour)) << c.at;
        EXPECT_EQ(ReserveMinuteIndex(now), c.minuteIndex) << c.at;
        EXPECT_EQ(minuteList.value(ReserveMinuteIndex(now)), QString::fromUtf8(c.minute)) << c.at;
    }
}

TEST(SmsMessage, CounterAndLimit) {
    // The two counts differ on purpose. The counter takes a line break as one byte and blanks
    // alone as nothing; the limit takes a break as two and counts every blank. So "abc\nde" is 5 +
    // 1 = 6 on the counter and 5 + 2 = 7 toward the limit. A Hangul syllable is two bytes in both.
    const struct {
        const char* what;
        QString text;
        int counter;
        int limitBytes;
    } cases[] = {
        {"five syllables", QStringLiteral("가나다라마"), 10, 10},
        {"two lines", QStringLiteral("abc\nde"), 6, 7},
        {"blanks", QStringLiteral("   "), 0, 3},
        {"empty", QString(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SmsCounterBytes(c.text), c.counter) << c.what;
        EXPECT_EQ(SmsMessageBytes(c.text), c.limitBytes) << c.what;
    }
    // A 41st syllable goes again; the caret stays behind what is left.
    const QString forty(40, QChar(0xAC00));
    // Forty syllables are 80 bytes and the added one makes 82. The caret stands at 41, behind the
    // syllable that is about to go, so it has to move back with the text.
    const BoxText typed{forty + QChar(0xB098), 41};
    const BoxText fit = LimitSmsMessage(typed);
    EXPECT_EQ(fit.text, forty);
    EXPECT_EQ(fit.caret, 40);
    EXPECT_EQ(Cp949ByteLen(fit.text), 80);
    // A line break counts two toward the limit: 79 letters and one break do not fit.
    const BoxText broken{QString(79, QLatin1Char('a')) + QLatin1Char('\n'), 80};
    // 79 + 2 = 81 is over the 80 bytes, so the break is dropped. Counted as one byte it would just
    // fit and stay.
    EXPECT_EQ(LimitSmsMessage(broken).text, QString(79, QLatin1Char('a')));
}

TEST(SmsMessage, SenderNumber) {
    // The grouping follows the number's head and length: 02 stands alone as two digits, 010 and
    // 050 take three, and eight digits beginning with 15 split four and four. Dashes already typed
    // do not hold their places; the digits are grouped anew.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"05051234567", "050-5123-4567"}, {"01012345678", "010-1234-5678"}, {"0212345678", "02-1234-5678"},
        {"15881234", "1588-1234"},        {"010-1234-56789", "0101-2345-678"}, {"1234567", "123-4567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SmsFormatTelNo(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
}

TEST(SmsMessage, SendChecksInOrder) {
    // The sender's length is counted in digits, not in characters: "555-1234" is eight characters
    // long but has seven digits and is refused, while "1588-1234" has eight digits and passes.
    // Each refused case has a single fault, so its result names the check that caught it.
    const struct {
        const char* what;
        QString message, sender;
        int recipients;
        SendCheck check;
        const char* text;
    } cases[] = {
        {"blank message", QStringLiteral("  "), QStringLiteral("02-555-1234"), 3, SendCheck::NoMessage,
         "발송문구 : 문자메시지 내용을 입력하여 주십시오."},
        {"no sender", QStringLiteral("안녕"), QStringLiteral(" "), 3, SendCheck::NoSender,
         "회신번호 : 문자메시지를 보내는 사람번호를 입력하여 주십시오."},
        {"seven digits", QStringLiteral("안녕"), QStringLiteral("5551234"), 3, SendCheck::ShortSender,
         "회신번호 : 올바른 보내는 사람번호를 입력하여 주십시오."},
        {"seven digits as the box groups them", QStringLiteral("안녕"), QStringLiteral("555-1234"), 3,
         SendCheck::ShortSender, "회신번호 : 올바른 보내는 사람번호를 입력하여 주십시오."},
        {"eight digits", QStringLiteral("안녕"), QStringLiteral("1588-1234"), 3, SendCheck::Passed, ""},
        {"no recipient", QStringLiteral("안녕"), QStringLiteral("02-555-1234"), 0, SendCheck::NoRecipients,
         "수신번호 : 문자메시지를 받는사람 번호를 입력하여 주십시오."},
        {"all there", QStringLiteral("안녕"), QStringLiteral("02-555-1234"), 2, SendCheck::Passed, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckSendPage(c.message, c.sender, c.recipients), c.check) << c.what;
        // A passed check has an empty text; QString compares a null and an empty string as equal,
        // so either will do.
        EXPECT_EQ(SendCheckText(c.check), QString::fromUtf8(c.text)) << c.what;
    }
}

TEST(SmsMessage, CreditGate) {
    // The first gate looks only at whether anything is left, before the number of recipients
    // matters; one message is enough to go on.
    EXPECT_EQ(GateBeforeChecks(0), CreditGate::NoneLeft);
    EXPECT_EQ(GateBeforeChecks(1), CreditGate::Go);
    // The first number is what is left, the second what the send needs. Exactly enough is enough:
    // 2 left for 2 goes through, 1 for 2 does not.
    EXPECT_EQ(GateAfterChecks(1, 2), CreditGate::TooFew);
    EXPECT_EQ(GateAfterChecks(2, 2), CreditGate::Go);
    EXPECT_EQ(CreditGateTitle(CreditGate::TooFew), QStringLiteral("경고 - 문자메시지 잔여건수 부족"));
    EXPECT_TRUE(CreditGateText(CreditGate::NoneLeft).startsWith(QStringLiteral("문자발송 : ")));
    EXPECT_EQ(SmsLeftCaption(1234), QStringLiteral("1,234건 남았습니다."));
    EXPECT_EQ(SmsLeftCaption(0), QStringLiteral("0건 남았습니다."));
}

TEST(ChargeSheetLines, ShopParticularsSettingsAndTheSupportLine) {
    // Only the fields set below are replaced. The plans and the price line keep their defaults and
    // are compared with this same object, so a change of the default prices does not break the
    // test.
    InstallSettings install = InstallSettings::defaults();
    install.smsPayAccount[0] = QStringLiteral("국민은행 (예금주 오르베사) 123-45-6789");
    install.smsPayAccount[1] = QStringLiteral("신한은행 (예금주 오르베사) 110-222-333333");
    install.supportTel = QStringLiteral("1588-0000");
    const QString text = ChargeSheetText(ShopParticulars{QStringLiteral("214-86-12341"), QString(),
                                                         QStringLiteral("02-555-1234")},
                                         install);
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // The last line ends in a break too. Without cutting those two characters, split() would add
    // an empty 32nd entry and the count below would be wrong.
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    // This must be an ASSERT: the checks below index up to 30, and a shorter list would be read
    // past its end.
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines[0], QString(65, QLatin1Char('-')));
    EXPECT_EQ(lines[1], QStringLiteral("----------       문자메시지 사용 요금 충전 안내       ----------"));
    EXPECT_EQ(lines[5], QStringLiteral("【1. 업체 정보】"));
    EXPECT_EQ(lines[7], QStringLiteral("      1. 사업자번호 : 214-86-12341"));
    // An empty name ends its line after the colon and blank.
    EXPECT_EQ(lines[8], QStringLiteral("      2. 사업자명 : "));
    EXPECT_EQ(lines[9], QStringLiteral("      3. 전화번호 : 02-555-1234"));
    EXPECT_EQ(lines[11], QStringLiteral("【2. 입금 안내】"));
    EXPECT_EQ(lines[13], QStringLiteral("      국민은행 (예금주 오르베사) 123-45-6789"));
    EXPECT_EQ(lines[15], QStringLiteral("      신한은행 (예금주 오르베사) 110-222-333333"));
    EXPECT_EQ(lines[17], QStringLiteral("【3. 요금 체계 안내】"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[21 + i], QStringLiteral("      ") + install.smsPlan[i]);
    // The two blanks at the end belong to the expected text; an editor that trims strings would
    // break the match.
    EXPECT_EQ(lines[27], QStringLiteral("      * 이외 건수는 별로 문의 바랍니다.  "));
    EXPECT_EQ(lines[19], QStringLiteral("      ") + install.smsPriceLine);
    EXPECT_EQ(lines[29], QString(65, QLatin1Char('-')));
    EXPECT_EQ(lines[30], QStringLiteral("기타 자세한 문의 사항은 고객센터 (1588-0000)으로 문의 하시길 바랍니다."));

    // Without the shop's row: the head and the first section's title only.
    const QStringList head = ChargeSheetText(std::nullopt, install).chopped(2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(head.size(), 7);
    EXPECT_EQ(head[5], QStringLiteral("【1. 업체 정보】"));
}

} // namespace
