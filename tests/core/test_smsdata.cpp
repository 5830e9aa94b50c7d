// The record of the SMS programs' hand-off file: its field table and the cut of a value to its
// field in CP949.
#include "QStringPrint.h"

#include "core/text/Cp949.h"
#include "comms/SmsData.h"

#include <gtest/gtest.h>

namespace {

TEST(SmsDataRec, TheFieldsFollowOneAnotherToTheRecordEnd) {
    const auto& rec = SMSDataRec();
    int offset = 0;
    for (const SmsDataField& f : rec) {
        EXPECT_EQ(f.offset, offset) << f.name;
        offset += f.width;
    }
    EXPECT_EQ(offset, kSmsDataRecordSize);
    EXPECT_STREQ(rec[3].name, "HPhoneNo");
    EXPECT_EQ(rec[3].chars, 15);
}

TEST(SmsDataRec, AValueIsCutToItsCharactersThenToItsBytes) {
    struct Case {
        QString value;
        int chars, width;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("010-1234-5678"), 15, 16, "010-1234-5678   "},
        {QStringLiteral("0101234567890123"), 15, 16, "010123456789012 "},
        {QStringLiteral("가나다"), 20, 5, ToCp949(u"가나") + " "},   // the third syllable's lead byte
        {QStringLiteral("  홍길동 "), 20, 8, ToCp949(u"홍길동") + "  "},
        {QStringLiteral("A\tB\x01"), 20, 5, "A B  "},
        {QStringLiteral("😀abc"), 2, 4, "?   "}, // a character the code page lacks; never half a pair
        {QString(), 20, 3, "   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmsDataFieldBytes(c.value, c.chars, c.width), c.bytes) << c.value.toStdString();
}

TEST(SmsDataRec, ABlankEntryIsTheRibbonsRecord) {
    EXPECT_EQ(SmsDataRecord({}), "S" + QByteArray(245, ' ') + "\r");
}

} // namespace
