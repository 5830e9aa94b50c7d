/*
 * Checks how the single row of Setup becomes the values that the getters return, and what happens
 * when the row, a column or a usable value is absent. The values outlive a load, so the fixture
 * clears them first, and several tests load twice on purpose to see what is kept. ReadSetupData
 * fills the general settings and the user's rights, and ReadSmsSetup the text message switches.
 * Both open and close the connection themselves. Bad settings raise no message; only ChkTaxSetup
 * reports to the user.
 */
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"

#include <functional>

namespace {

// The getter is held as a function and called only when the row is checked, so a table must be
// built after nothing in particular but checked after the load.
struct Expect {
    const char* name;
    std::function<QString()> get;
    const char* value;
};

// Values are read as UTF-8 since many are Korean. An empty expected value matches both a null and
// an empty QString.
void expectAll(const std::vector<Expect>& cases) {
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.get(), QString::fromUtf8(c.value));
    }
}

class SetupDataTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        // Settings kept from an earlier test would otherwise show through, because a load without
        // a row leaves many of them alone.
        ClearSetupData();
        shopSql(QStringLiteral("DELETE FROM Setup"));
    }
    // One row: every column Null but the ones assigned.
    void setRow(const QString& assignments) {
        // The UPDATE below has no WHERE, so there must be exactly one row for it to change.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        // A fresh row rather than an update of the old one, so columns set by an earlier call are
        // Null again.
        shopSql(QStringLiteral("INSERT INTO Setup (RegDt) VALUES (now())"));
        // The text goes straight behind SET, so it must be a valid list of assignments; an empty
        // one would be a syntax error.
        if (!assignments.isEmpty())
            shopSql(QStringLiteral("UPDATE Setup SET ") + assignments);
    }
};

// Two groups of settings behave differently without a row. Some go back to a fixed default:
// UsePoint falls from 7 to 1 and the start screen from 3 to 0. Others, such as the company name
// and the RFTP values, keep what the last load gave them and are empty only because nothing was
// loaded before.
TEST_F(SetupDataTest, WithoutRowTheDefaultsApplyAndTheOtherValuesStay) {
    ReadSetupData();
    EXPECT_EQ(gUsePoint, 1);
    expectAll({{"StartScreen", GetStartScreen, "0"},
               {"StpType1", GetStpType1, "0"},
               {"StpType6", GetStpType6, "0"},
               {"StpType8", GetStpType8, "0"},
               {"StpTypeCnt1", GetStpTypeCnt1, "0"},
               {"StpTypeToDay", GetStpTypeToDay, "0"},
               {"LongPayType", GetLongPayType, "0"},
               {"AutoOrderNo", GetAutoOrderNo, "1"},
               {"AutoOrderLen", GetAutoOrderLen, "14"},
               {"StpType7", GetStpType7, ""},
               {"StpTypeAmt1", GetStpTypeAmt1, ""},
               {"StpType12", GetStpType12, ""},
               {"BasicCd0", GetBasicCd0, ""},
               {"CompanyNm", GetCompanyNm, ""},
               {"UseTxt1", GetUseTxt1, "사용자정의1"},
               {"RFTP_PORT", GetRFTP_PORT, "0"}});
    EXPECT_FALSE(gConn.isOpen());

    // Values without a default of their own keep what an earlier load gave them.
    setRow(QStringLiteral(
        "CompanyNm = '한빛렌트카', StpType0 = '3', RFTP_HOST = 'ftp.example', RFTP_PORT = '2121', "
        "EtcAddAmt3 = 5000, UsePoint = 7"));
    ReadSetupData();
    // No ClearSetupData here: the values of the load above have to be still in memory for the next
    // one to keep or reset.
    shopSql(QStringLiteral("DELETE FROM Setup"));
    ReadSetupData();
    // A missing row gives 1, whereas a row whose UsePoint is Null gives 0, as a later test shows.
    EXPECT_EQ(gUsePoint, 1);
    expectAll({{"StartScreen", GetStartScreen, "0"},
               {"CompanyNm", GetCompanyNm, "한빛렌트카"},
               {"RFTP_HOST", GetRFTP_HOST, "ftp.example"},
               {"RFTP_PORT", GetRFTP_PORT, "2121"}});
    EXPECT_EQ(GetEtcAddAmt3(), 5000);
    EXPECT_EQ(msgs.count(), 0);
}

// The start screen is stored in StpType0, and number columns come back as text, so 41 reads as
// "41". A custom label keeps its outer blanks, but one of blanks alone counts as unset and gives
// way to the built-in label.
TEST_F(SetupDataTest, EveryColumnReadsBackThroughItsGetter) {
    setRow(QStringLiteral(
        "CompanyNm = '한빛 렌트카', UsePoint = 150, StpType0 = '2', StpType1 = '9', StpType2 = '1', StpType3 "
        "= '1', "
        "StpType4 = '0', StpType5 = '2', StpType6 = '5', StpType7 = 41, StpTypeAmt1 = 50000, StpTypeAmt2 = "
        "0, "
        "StpTypeAmt3 = 70000, StpTypeAmt4 = 15000, StpType8 = '3', StpType9 = '1', StpTypeCnt1 = 5, "
        "StpType11 = 42, "
        "StpType12 = 43, StpTypeToDay = '2', AutoOrderNo = '0', AutoOrderLen = 10, LongPayType = '1', "
        "BasicCd0 = 7, "
        "BasicCd1 = 8, BasicCd2 = 9, RFTP_HOST = 'files.example', RFTP_PORT = '2121', RFTP_USER = 'up', "
        "RFTP_PASS = 'ftp-pw', RFTP_PASSIVE = '1', T_Domain = 'rent.example', T_ID = 'tid', T_PWD = 'tpw', "
        "T_KEY = 'tkey', T_man = '담당', T_Tel = '02-123-4567', T_Email = 'tax@rent.example', "
        "UseTxt1 = '  보험사명 ', UseTxt2 = '   ', EtcAddTxt0 = '주차료', EtcAddTxt10 = '세차비', "
        "EtcAddAmt0 = 3000, EtcAddAmt10 = 1234567890123"));
    ReadSetupData();
    EXPECT_EQ(gUsePoint, 150);
    expectAll({{"CompanyNm", GetCompanyNm, "한빛 렌트카"},
               {"StartScreen", GetStartScreen, "2"},
               {"StpType1", GetStpType1, "9"},
               {"StpType2", GetStpType2, "1"},
               {"StpType3", GetStpType3, "1"},
               {"StpType4", GetStpType4, "0"},
               {"StpType5", GetStpType5, "2"},
               {"StpType6", GetStpType6, "5"},
               {"StpType7", GetStpType7, "41"},
               {"StpTypeAmt1", GetStpTypeAmt1, "50000"},
               {"StpTypeAmt2", GetStpTypeAmt2, "0"},
               {"StpTypeAmt3", GetStpTypeAmt3, "70000"},
               {"StpTypeAmt4", GetStpTypeAmt4, "15000"},
               {"StpType8", GetStpType8, "3"},
               {"StpType9", GetStpType9, "1"},
               {"StpTypeCnt1", GetStpTypeCnt1, "5"},
               {"StpType11", GetStpType11, "42"},
               {"StpType12", GetStpType12, "43"},
               {"StpTypeToDay", GetStpTypeToDay, "2"},
               {"StpTypeExtra", GetStpTypeExtra, ""},
               {"AutoOrderNo", GetAutoOrderNo, "0"},
               {"AutoOrderLen", GetAutoOrderLen, "10"},
               {"LongPayType", GetLongPayType, "1"},
               {"BasicCd0", GetBasicCd0, "7"},
               {"BasicCd1", GetBasicCd1, "8"},
               {"BasicCd2", GetBasicCd2, "9"},
               {"RFTP_HOST", GetRFTP_HOST, "files.example"},
               {"RFTP_PORT", GetRFTP_PORT, "2121"},
               {"RFTP_USER", GetRFTP_USER, "up"},
               {"RFTP_PASS", GetRFTP_PASS, "ftp-pw"},
               {"RFTP_PASSIVE", GetRFTP_PASSIVE, "1"},
               {"T_Domain", GetT_Domain, "rent.example"},
               {"T_ID", GetT_ID, "tid"},
               {"T_KEY", GetT_KEY, "tkey"},
               {"T_Email", GetT_Email, "tax@rent.example"},
               {"UseTxt1 untrimmed", GetUseTxt1, "  보험사명 "},
               {"UseTxt2 blanks", GetUseTxt2, "사용자정의2"},
               {"EtcAddTxt0", GetEtcAddTxt0, "주차료"},
               {"EtcAddTxt10", GetEtcAddTxt10, "세차비"},
               {"EtcAddTxt5", GetEtcAddTxt5, ""}});
    EXPECT_EQ(GetEtcAddAmt0(), 3000);
    // Larger than a 32-bit integer can hold (2,147,483,647), so an amount narrowed on its way
    // would fail here.
    EXPECT_EQ(GetEtcAddAmt10(), 1234567890123LL);
    EXPECT_EQ(msgs.count(), 0);
}

// A Null column is not the same as a missing row: the start screen and the order number length
// become empty instead of "0" and "14". A Null amount keeps its old value, so 5000 survives from
// the first load.
TEST_F(SetupDataTest, NullAndBadValuesTakeTheirDefaultAndTheLoadGoesOn) {
    setRow(QStringLiteral("EtcAddAmt3 = 5000, UsePoint = 9"));
    ReadSetupData();
    // Nulls early in the row, an unreadable port in the middle: the values after them still load.
    setRow(QStringLiteral("RFTP_PORT = 'x21', T_man = '김담당', UseTxt2 = '차량용도', EtcAddTxt10 = '기타', "
                          "EtcAddAmt10 = 800"));
    // Runs on top of the first load without clearing, which is what makes the kept amount visible.
    ReadSetupData();
    EXPECT_EQ(gUsePoint, 0);
    EXPECT_EQ(GetEtcAddAmt3(), 5000); // a Null amount keeps the one held
    EXPECT_EQ(GetEtcAddAmt10(), 800);
    // The port 'x21' is no number and falls to "0". The texts after it in the row must still
    // arrive, which shows that one bad value does not end the load.
    expectAll({{"StartScreen", GetStartScreen, ""},
               {"AutoOrderLen", GetAutoOrderLen, ""},
               {"CompanyNm", GetCompanyNm, ""},
               {"RFTP_PORT", GetRFTP_PORT, "0"},
               {"UseTxt1", GetUseTxt1, "사용자정의1"},
               {"UseTxt2", GetUseTxt2, "차량용도"},
               {"EtcAddTxt10", GetEtcAddTxt10, "기타"}});
    EXPECT_EQ(msgs.count(), 0);
}

// 'Y', a blank, '0' and Null all count as off. A missing row is different: it leaves the switches
// as they were.
TEST_F(SetupDataTest, TextMessageSwitchesAreOnOnlyForOne) {
    setRow(
        QStringLiteral("SMS_Auto1 = '1', SMS_Auto2 = '0', SMS_Auto3 = 'Y', SMS_Auto4 = ' ', SMS_Auto8 = '1', "
                       "SMS_Auto9 = '1', SMS_Msg3 = '[받는사람] 고객님!', SMS_Msg9 = '아홉'"));
    ReadSmsSetup();
    // Entry 0 is a filler, so that the index equals the number of the switch.
    const bool expected[] = {false, true, false, false, false, false, false, false, true, true};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(GetSMS_Auto(n), expected[n]) << "SMS_Auto" << n;
    // The texts can be read by a getter of their own or by number, and both ways are used here.
    EXPECT_EQ(GetSMS_Msg3(), QStringLiteral("[받는사람] 고객님!"));
    EXPECT_EQ(GetSMS_Msg(9), QStringLiteral("아홉"));
    EXPECT_EQ(GetSMS_Msg1(), QString());

    // Without a row the switches and texts keep what they held.
    shopSql(QStringLiteral("DELETE FROM Setup"));
    // Switch 1 was on and message 3 had a text, so a reset to the defaults would show in either.
    ReadSmsSetup();
    EXPECT_TRUE(GetSMS_Auto1());
    EXPECT_EQ(GetSMS_Msg3(), QStringLiteral("[받는사람] 고객님!"));
    EXPECT_FALSE(gConn.isOpen());
}

// Each case blanks part of a complete row. Null, empty and blanks all count as missing, and only
// one message appears however many are: with both T_ID and T_Tel empty, it names the ID.
TEST_F(SetupDataTest, TaxAccountCheckNamesTheFirstMissingSetting) {
    const struct {
        const char* name;
        const char* missing;  // columns left Null or blank
        const char* sentence; // empty: the check passes
    } cases[] = {
        {"complete", "", ""},
        {"id and tel empty", "T_ID = NULL, T_Tel = ''",
         "가입하신 아이디 정보가 프로그램에 반영 되지 않았습니다."},
        {"domain blanks", "T_Domain = '   '", "가입하신 도메인정보가 프로그램에 반영 되지 않았습니다."},
        {"password", "T_PWD = NULL", "가입하신 비밀번호 정보가 프로그램에 반영 되지 않았습니다."},
        {"key", "T_KEY = ' '", "가입하신 연동키 정보가 프로그램에 반영 되지 않았습니다."},
        {"e-mail", "T_Email = NULL", "가입하신 담당자 이메일주소가 프로그램에 반영 되지 않았습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case from a complete row, so nothing blanked by the previous case is
        // carried over.
        setRow(
            QStringLiteral("T_Domain = 'd', T_ID = 'i', T_PWD = 'p', T_KEY = 'k', T_man = 'm', T_Tel = 't', "
                           "T_Email = 'e'"));
        if (*c.missing)
            shopSql(QStringLiteral("UPDATE Setup SET ") + QString::fromUtf8(c.missing));
        ReadSetupData();
        // Cleared after the load, so the count covers ChkTaxSetup alone.
        msgs.clear();
        const bool complete = *c.sentence == '\0';
        EXPECT_EQ(ChkTaxSetup(), complete);
        if (complete) {
            EXPECT_EQ(msgs.count(), 0);
            continue;
        }
        ASSERT_EQ(msgs.count(), 1);
        // Opening and closing lines are the same for every setting; only the sentence between them
        // changes.
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("전자세금계산서 : 하이웍스빌(전자세금계산서)에 가입하지 않았거나 \r\n\r\n") +
                      QString::fromUtf8(c.sentence) +
                      QStringLiteral("\r\n\r\n[환경설정]-[전자세금계산서]에 기재하여 주십시오.!"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(msgs.last().buttons, MsgButtons::Ok);
        EXPECT_EQ(msgs.last().title, QStringLiteral("Tarvano Ver3"));
    }
}

// The rights of user 5 are first loaded without a row for B0002, then the row is added and only
// ReadSetupData is called. Setup is empty at this point, so the rights are read even when there is
// no settings row.
TEST_F(SetupDataTest, LoadingTheSettingsLoadsTheUsersRights) {
    gAdminCd = 5;
    ASSERT_TRUE(OpenDB());
    LoadAdminView();
    CloseDB();
    // The starting point: without it, the true below could come from rights that were loaded
    // earlier.
    EXPECT_FALSE(CanRead(QStringLiteral("B0002")));
    shopSql(QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead) VALUES (5, 'B0002', '1')"));
    ReadSetupData();
    EXPECT_TRUE(CanRead(QStringLiteral("B0002")));
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
