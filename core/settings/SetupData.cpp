/*
 * Caches the shop's Setup row in one static object and serves the options from it. ReadSetupData
 * loads the general settings and then the user's rights, while ReadSmsSetup loads the message
 * slots separately; until each has run, its getters give empty, 0 or off. Text options are looked
 * up by column name, whereas numbers, extra-charge items and message slots have fields of their
 * own. Secret columns are decrypted during the load, so the cache holds them in clear text.
 */
#include "core/settings/SetupData.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupSecrets.h"

#include <QHash>
#include <array>

namespace {

constexpr int kEtcItems = 11;
constexpr int kSmsSlots = 9;

// One column of the Setup row and how to treat it. A null noRow and an empty one differ: null
// leaves the cached value alone when there is no row, the empty text overwrites it.
struct TextSetting {
    const char16_t* column;
    const char16_t* noRow; // the value without a row; none keeps what the cache held
    bool secret = false;
};

// Text settings of the row, in the order they are read.
const TextSetting kTextSettings[] = {
    {u"CompanyNm", nullptr},    {u"StpType0", u"0"},
    {u"StpType1", u"0"},        {u"StpType2", u"0"},
    {u"StpType3", u"0"},        {u"StpType4", u"0"},
    {u"StpType5", u"0"},        {u"StpType6", u"0"},
    {u"StpType7", u""},         {u"StpTypeAmt1", u""},
    {u"StpTypeAmt2", u""},      {u"StpTypeAmt3", u""},
    {u"StpTypeAmt4", u""},      {u"StpType8", u"0"},
    {u"StpType9", u"0"},        {u"StpTypeCnt1", u"0"},
    {u"StpType11", u""},        {u"StpType12", u""},
    {u"StpTypeToDay", u"0"},    {u"AutoOrderNo", u"1"},
    {u"AutoOrderLen", u"14"},   {u"LongPayType", u"0"},
    {u"BasicCd0", u""},         {u"BasicCd1", u""},
    {u"BasicCd2", u""},         {u"RFTP_HOST", nullptr},
    {u"RFTP_USER", nullptr},    {u"RFTP_PASS", nullptr, true},
    {u"RFTP_PASSIVE", nullptr}, {u"T_Domain", nullptr},
    {u"T_ID", nullptr},         {u"T_PWD", nullptr, true},
    {u"T_KEY", nullptr, true},  {u"T_man", nullptr},
    {u"T_Tel", nullptr},        {u"T_Email", nullptr},
    {u"UseTxt1", nullptr},      {u"UseTxt2", nullptr},
};

// The message arrays have one element more than there are slots, so that slot n sits at index n;
// element 0 is unused.
struct SetupCache {
    QHash<QString, QString> texts;
    int rftpPort = 0;
    std::array<QString, kEtcItems> etcTxt;
    std::array<qint64, kEtcItems> etcAmt{};
    std::array<bool, kSmsSlots + 1> smsAuto{};
    std::array<QString, kSmsSlots + 1> smsMsg;
};

SetupCache& cache() {
    static SetupCache c;
    return c;
}

// A column that was never loaded gives an empty text. A misspelt name does the same without any
// error, so names here must match kTextSettings exactly.
QString text(const char16_t* column) {
    return cache().texts.value(QString::fromUtf16(column));
}

// A whole number from a column; Null or anything that is not one gives 0.
qint64 wholeNumber(const QVariant& value) {
    // " 12 " gives 12, while "12.5" and an empty text give 0.
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Copies the current record of gRs into the cache, so the caller must have checked that there is
// one. Nothing here stops the load: a secret that can't be decrypted is cached as empty and the
// next column follows.
void readRow() {
    SetupCache& c = cache();
    RowSecrets secrets;
    gUsePoint = int(wholeNumber(gRs.value(u"UsePoint")));
    for (const TextSetting& s : kTextSettings) {
        const QString column = QString::fromUtf16(s.column);
        const QString value = s.secret ? secrets.reveal(column, gRs.text(column)) : gRs.text(column);
        c.texts.insert(column, value);
    }
    c.rftpPort = int(wholeNumber(gRs.value(u"RFTP_PORT")));
    for (int i = 0; i < kEtcItems; ++i) {
        c.etcTxt[i] = gRs.text(QStringLiteral("EtcAddTxt%1").arg(i));
        // A Null amount keeps the amount the cache held.
        const QVariant amount = gRs.value(QStringLiteral("EtcAddAmt%1").arg(i));
        // A value that doesn't convert to a number is skipped like a Null one; a stored 0 does
        // convert and replaces the cached amount.
        bool ok = false;
        const qint64 won = amount.toLongLong(&ok);
        if (!amount.isNull() && ok)
            c.etcAmt[i] = won;
    }
    // Reported once after the whole row, so several unreadable secrets share one message box.
    secrets.report();
}

// Touches only gUsePoint and the texts that name a default. The port, the extra-charge items and
// the remaining texts stay as the cache had them.
void setNoRowDefaults() {
    gUsePoint = 1;
    for (const TextSetting& s : kTextSettings) {
        if (s.noRow)
            cache().texts.insert(QString::fromUtf16(s.column), QString::fromUtf16(s.noRow));
    }
}

// White space alone counts as no caption; any other caption is returned untrimmed.
QString captionOr(const char16_t* column, const QString& fallback) {
    const QString caption = text(column);
    return caption.trimmed().isEmpty() ? fallback : caption;
}

} // namespace

void ReadSetupData() {
    // A failed opening is tried once more; if that fails too, the load still runs on to its
    // defaults.
    if (!OpenDB())
        OpenDB();
    // The record set is asked only after a successful query. A failed query takes the same
    // defaults as an empty table.
    if (OpenRs(QStringLiteral("SELECT * FROM Setup")) && !gRs.atEnd())
        readRow();
    else
        setNoRowDefaults();
    // Must come after readRow, because it replaces gRs, and before CloseDB, because it uses the
    // open connection.
    LoadAdminView();
    CloseDB();
}

void ReadSmsSetup() {
    OpenDB();
    QStringList columns;
    // Builds the list "SMS_Auto1, SMS_Msg1, SMS_Auto2" and so on up to slot 9, 18 columns in all.
    for (int n = 1; n <= kSmsSlots; ++n)
        columns << QStringLiteral("SMS_Auto%1").arg(n) << QStringLiteral("SMS_Msg%1").arg(n);
    if (OpenRs(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM Setup")) &&
        !gRs.atEnd()) {
        for (int n = 1; n <= kSmsSlots; ++n) {
            // Only a stored "1" switches a slot on; Null or other text means off.
            cache().smsAuto[n] = gRs.text(QStringLiteral("SMS_Auto%1").arg(n)) == QLatin1String("1");
            cache().smsMsg[n] = gRs.text(QStringLiteral("SMS_Msg%1").arg(n));
        }
    }
    CloseDB();
}

void ClearSetupData() {
    // Assigns over the single static object, so there is no second cache to keep in step.
    cache() = SetupCache();
}

// Checks the cached values in table order and stops at the first blank one, so the user sees one
// message per call. T_PWD or T_KEY also counts as blank when it was stored but couldn't be
// decrypted at load.
bool ChkTaxSetup() {
    static const struct {
        const char16_t* column;
        const char16_t* sentence;
    } kTaxSettings[] = {
        {u"T_Domain", u"가입하신 도메인정보가 프로그램에 반영 되지 않았습니다."},
        {u"T_ID", u"가입하신 아이디 정보가 프로그램에 반영 되지 않았습니다."},
        {u"T_PWD", u"가입하신 비밀번호 정보가 프로그램에 반영 되지 않았습니다."},
        {u"T_KEY", u"가입하신 연동키 정보가 프로그램에 반영 되지 않았습니다."},
        {u"T_man", u"가입하신 담당자 정보가 프로그램에 반영 되지 않았습니다."},
        {u"T_Tel", u"가입하신 담당자 전화번호가 프로그램에 반영 되지 않았습니다."},
        {u"T_Email", u"가입하신 담당자 이메일주소가 프로그램에 반영 되지 않았습니다."},
    };
    for (const auto& s : kTaxSettings) {
        if (!text(s.column).trimmed().isEmpty())
            continue;
        const QString twoLines = QStringLiteral("\r\n\r\n");
        MsgBox(QStringLiteral("전자세금계산서 : 하이웍스빌(전자세금계산서)에 가입하지 않았거나 ") + twoLines +
                   QString::fromUtf16(s.sentence) + twoLines +
                   QStringLiteral("[환경설정]-[전자세금계산서]에 기재하여 주십시오.!"),
               MsgIcon::Critical, MsgButtons::Ok, gProductTitle);
        return false;
    }
    return true;
}

QString GetCompanyNm() {
    return text(u"CompanyNm");
}
// The start screen is the option stored in column StpType0.
QString GetStartScreen() {
    return text(u"StpType0");
}
QString GetStpType1() {
    return text(u"StpType1");
}
QString GetStpType2() {
    return text(u"StpType2");
}
QString GetStpType3() {
    return text(u"StpType3");
}
QString GetStpType4() {
    return text(u"StpType4");
}
QString GetStpType5() {
    return text(u"StpType5");
}
QString GetStpType6() {
    return text(u"StpType6");
}
QString GetStpType7() {
    return text(u"StpType7");
}
QString GetStpTypeAmt1() {
    return text(u"StpTypeAmt1");
}
QString GetStpTypeAmt2() {
    return text(u"StpTypeAmt2");
}
QString GetStpTypeAmt3() {
    return text(u"StpTypeAmt3");
}
QString GetStpTypeAmt4() {
    return text(u"StpTypeAmt4");
}
QString GetStpType8() {
    return text(u"StpType8");
}
QString GetStpType9() {
    return text(u"StpType9");
}
QString GetStpTypeCnt1() {
    return text(u"StpTypeCnt1");
}
QString GetStpType11() {
    return text(u"StpType11");
}
QString GetStpType12() {
    return text(u"StpType12");
}
QString GetStpTypeToDay() {
    return text(u"StpTypeToDay");
}
QString GetStpTypeExtra() {
    return QString();
}
QString GetAutoOrderNo() {
    return text(u"AutoOrderNo");
}
QString GetAutoOrderLen() {
    return text(u"AutoOrderLen");
}
QString GetLongPayType() {
    return text(u"LongPayType");
}
QString GetBasicCd0() {
    return text(u"BasicCd0");
}
QString GetBasicCd1() {
    return text(u"BasicCd1");
}
QString GetBasicCd2() {
    return text(u"BasicCd2");
}
QString GetRFTP_HOST() {
    return text(u"RFTP_HOST");
}
// The port is cached as a number, so a missing or non-numeric one reads "0" here, not an empty
// text.
QString GetRFTP_PORT() {
    return QString::number(cache().rftpPort);
}
QString GetRFTP_USER() {
    return text(u"RFTP_USER");
}
// Already decrypted when the row was read; empty if that failed.
QString GetRFTP_PASS() {
    return text(u"RFTP_PASS");
}
QString GetRFTP_PASSIVE() {
    return text(u"RFTP_PASSIVE");
}
QString GetT_Domain() {
    return text(u"T_Domain");
}
QString GetT_ID() {
    return text(u"T_ID");
}
QString GetT_KEY() {
    return text(u"T_KEY");
}
QString GetT_Email() {
    return text(u"T_Email");
}
QString GetUseTxt1() {
    return captionOr(u"UseTxt1", QStringLiteral("사용자정의1"));
}
QString GetUseTxt2() {
    return captionOr(u"UseTxt2", QStringLiteral("사용자정의2"));
}

// Items outside 0 to 10 give an empty text here and 0 in GetEtcAddAmt, with no access to the
// arrays.
QString GetEtcAddTxt(int item) {
    return item >= 0 && item < kEtcItems ? cache().etcTxt[item] : QString();
}
qint64 GetEtcAddAmt(int item) {
    return item >= 0 && item < kEtcItems ? cache().etcAmt[item] : 0;
}
// The range is tested before the array is read, so slot 0 or 10 is simply off.
bool GetSMS_Auto(int n) {
    return n >= 1 && n <= kSmsSlots && cache().smsAuto[n];
}
QString GetSMS_Msg(int n) {
    return n >= 1 && n <= kSmsSlots ? cache().smsMsg[n] : QString();
}
