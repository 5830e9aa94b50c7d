/*
 * Checks the translation between a Setup row and the values of the dialog's controls, using plain
 * maps with no dialog or database. SetupFormFromRow turns stored text into control values,
 * SetupValuesFromForm turns control values into what is saved, and SetupInitialForm gives the
 * state before any row is loaded. The first two are driven by tables of cases, each naming one
 * column and one control, so the tables also pin which column belongs to which control. Numbering
 * often differs between the two: SMS_Auto2 belongs to ChkSMS_1, while EtcAddAmt3 belongs to
 * txtUpdateEtcAmt_3.
 */
#include "office/SetupForm.h"
#include "office/SetupPages.h"

#include <gtest/gtest.h>

namespace {

struct LoadCase {
    const char* column;
    const char* stored;
    const char* control;
    // The variant's type follows the control: a number for a list position, a bool for a check
    // box, text for a box or a code list.
    QVariant shown;
};

// Amounts gain separators (50000 shows as 50,000) but points do not, and text is trimmed.
// AutoOrderLen is stored as a length and shown as a position seven lower: 10 gives 3, while an
// empty value or 99 gives 7. An unusable list value falls back to a position that depends on the
// list. A blank SMS text gives way to the default. CbRentType_7 and CbBasicCd_2 hold the code
// itself, so "12" stays text.
TEST(SetupForm, StoredValuesShowByKind) {
    const LoadCase cases[] = {
        {"StpTypeAmt1", "50000", "txtUpdateRentAmt_0", QStringLiteral("50,000")},
        {"StpTypeAmt2", "0", "txtUpdateRentAmt_1", QStringLiteral("0")},
        {"EtcAddAmt3", "", "txtUpdateEtcAmt_3", QString()},
        {"UsePoint", "1500", "txtUpdate_14", QStringLiteral("1500")},
        {"CompanyNm", "  오르베사 렌트  ", "txtUpdate_1", QStringLiteral("오르베사 렌트")},
        {"StpType0", "2", "CbRentType_0", 2},
        {"StpType1", "9", "CbRentType_1", 9},
        {"StpType6", "9", "CbRentType_6", 0},    // the insurance list has six schemes
        {"StpType3", "", "CbRentType_3", 1},     // Null: the list's initial choice
        {"StpType9", "필수", "CbRentType_9", 1}, // no number: the same
        {"StpTypeCnt1", "3", "CbRentType_11", 3},
        {"LongPayType", "", "CbRentType_15", 0},
        {"AutoOrderLen", "", "CbRentType_13", 7},
        {"AutoOrderLen", "10", "CbRentType_13", 3},
        {"AutoOrderLen", "99", "CbRentType_13", 7},
        {"AutoOrderNo", "1", "ChkAutoOrderNo", true},
        {"SMS_Auto2", "0", "ChkSMS_1", false},
        {"SMS_Auto5", "", "ChkSMS_4", false},
        {"RFTP_PASSIVE", "1", "ChkPassive", true},
        {"SMS_Msg3", "   ", "txtUpdateSMSTitle_2", DefaultSmsText(3)},
        {"SMS_Msg4", " [받는사람] 님 ", "txtUpdateSMSTitle_3", QStringLiteral("[받는사람] 님")},
        {"SMS_Msg5", "[받는 사람]", "txtUpdateSMSTitle_4", QStringLiteral("[받는 사람]")},
        {"StpType7", "12", "CbRentType_7", QStringLiteral("12")},
        {"BasicCd2", "", "CbBasicCd_2", QString()},
        {"T_KEY", "link-key", "txtUpdateTax_3", QStringLiteral("link-key")},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = '" + c.stored + "'");
        // Each row holds a single column, so the conversion also has to cope with all the others
        // being absent. Stored values are read as UTF-8 because some are Korean.
        const QHash<QString, QString> row{{QString::fromLatin1(c.column), QString::fromUtf8(c.stored)}};
        EXPECT_EQ(SetupFormFromRow(row).value(QString::fromLatin1(c.control)), c.shown);
    }
}

// The empty StpType3 and the "x" in SMS_Auto1 fall back to 1 and false, while their neighbours
// keep their own values. StpType4 shows that a stored 0 is a real choice and not the same as
// empty, which would give 1 in StpType3.
TEST(SetupForm, ABadValueLeavesTheRestOfTheRowLoading) {
    const QHash<QString, QString> row{{QStringLiteral("StpType2"), QStringLiteral("1")},
                                      {QStringLiteral("StpType3"), QString()},
                                      {QStringLiteral("StpType4"), QStringLiteral("0")},
                                      {QStringLiteral("SMS_Auto1"), QStringLiteral("x")},
                                      {QStringLiteral("SMS_Auto2"), QStringLiteral("1")},
                                      {QStringLiteral("T_Email"), QStringLiteral("tax@rent.example")}};
    const SetupFormValues form = SetupFormFromRow(row);
    EXPECT_EQ(form.value(QStringLiteral("CbRentType_3")), 1);
    EXPECT_EQ(form.value(QStringLiteral("CbRentType_4")), 0);
    EXPECT_EQ(form.value(QStringLiteral("ChkSMS_0")), false);
    EXPECT_EQ(form.value(QStringLiteral("ChkSMS_1")), true);
    EXPECT_EQ(form.value(QStringLiteral("txtUpdateTax_6")), QStringLiteral("tax@rent.example"));
}

struct SaveCase {
    const char* control;
    QVariant value;
    const char* column;
    QVariant saved;
};

// The length goes back by adding seven to the position: 7 is saved as "14" and 3 as "10", both as
// text. Position -1, no choice, is saved as an empty string there. Other lists save their position
// as a number, and code lists save their text. The amount keeps its separator and the password is
// still plain text at this stage.
TEST(SetupForm, ControlValuesBecomeTheSaveInput) {
    const SaveCase cases[] = {
        {"CbRentType_13", 7, "AutoOrderLen", QStringLiteral("14")},
        {"CbRentType_13", 3, "AutoOrderLen", QStringLiteral("10")},
        {"CbRentType_13", -1, "AutoOrderLen", QString()},
        {"CbRentType_11", 0, "StpTypeCnt1", 0},
        {"CbRentType_14", 2, "StpTypeToDay", 2},
        {"CbRentType_10", QString(), "StpType11", QString()},
        {"CbBasicCd_1", QStringLiteral("41"), "BasicCd1", QStringLiteral("41")},
        {"ChkSMS_7", true, "SMS_Auto8", true},
        {"txtUpdateSMSTitle_7", QStringLiteral("취소"), "SMS_Msg8", QStringLiteral("취소")},
        {"txtUpdateEtcAmt_10", QStringLiteral("1,500"), "EtcAddAmt10", QStringLiteral("1,500")},
        {"txtUpdate_24", QStringLiteral("pass"), "RFTP_PASS", QStringLiteral("pass")},
        {"Text1_1", QStringLiteral("사고번호"), "UseTxt2", QStringLiteral("사고번호")},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.control);
        const SetupValues values = SetupValuesFromForm({{QString::fromLatin1(c.control), c.value}});
        EXPECT_EQ(values.value(QString::fromLatin1(c.column)), c.saved);
    }
    // Every column of the dialog is written, also those the form did not mention.
    const SetupValues all = SetupValuesFromForm({});
    EXPECT_EQ(all.size(), qsizetype(SetupFieldList().size()));
    // A plain list the form does not mention counts as having no choice, -1, rather than as
    // position 0.
    EXPECT_EQ(all.value(QStringLiteral("StpType0")), -1);
}

TEST(SetupForm, InitialFormIsWhatTheDialogShowsBeforeLoading) {
    const SetupFormValues form = SetupInitialForm();
    EXPECT_EQ(form.value(QStringLiteral("txtUpdateEtcTitle_0")), QStringLiteral("주차료"));
    EXPECT_EQ(form.value(QStringLiteral("txtUpdateEtcTitle_1")), QString());
    EXPECT_EQ(form.value(QStringLiteral("txtUpdateSMSTitle_0")), DefaultSmsText(1));
    EXPECT_EQ(form.value(QStringLiteral("txtUpdateSMSTitle_7")), DefaultSmsText(8));
    // These three positions equal what empty columns load as in the first test, so the initial
    // form and a row of Nulls agree on them.
    EXPECT_EQ(form.value(QStringLiteral("CbRentType_3")), 1);
    EXPECT_EQ(form.value(QStringLiteral("CbRentType_9")), 1);
    EXPECT_EQ(form.value(QStringLiteral("CbRentType_13")), 7);
    EXPECT_FALSE(form.contains(QStringLiteral("CbRentType_7"))); // code lists stay empty
    EXPECT_TRUE(DefaultSmsText(8).startsWith(QStringLiteral("[받는사람] 고객님! [대여예정일]에")));
}

} // namespace
