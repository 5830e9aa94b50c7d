/*
 * Builds the installation's settings from defaults, lays the values of the INI file over them and
 * hands them out only when all checks have passed. The Reader fetches each value through
 * GetIniValue, tests its form and remembers the first fault, so the load runs on to its end
 * without a test after each key. Until then the values gather in a local copy, and a failed load
 * leaves the caller's settings as they were.
 */
#include "core/settings/InstallSettings.h"

#include "core/settings/IniFile.h"
#include "core/files/RemoteName.h"
#include "core/settings/SecretKey.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <sodium.h>

namespace {

const QString kSection = QStringLiteral("Install");

// Holds the path by reference, so the string must outlive it. The methods return some value even
// after a fault; the values count only while `error` is empty.
struct Reader {
    const QString& file;
    std::optional<InstallSettingsError> error;

    QString text(const QString& key, const QString& fallback = QString()) {
        // An entry without a value is the same as a missing one, so it cannot clear a default. A
        // quoted blank is not empty and does count.
        const QString v = GetIniValue(kSection, key, file);
        return v.isEmpty() ? fallback : v;
    }
    QString required(const QString& key) {
        const QString v = text(key);
        if (v.isEmpty())
            fail(key, QStringLiteral("값이 없습니다"));
        return v;
    }
    // The port stays text; the number is made only for the range test. An empty one returns before
    // that test: it is either allowed or already recorded as a fault by required().
    QString port(const QString& key, bool mandatory) {
        const QString v = mandatory ? required(key) : text(key);
        if (v.isEmpty())
            return v;
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok || n < 1 || n > 65535)
            fail(key, QStringLiteral("포트 번호가 올바르지 않습니다 (") + v + QLatin1Char(')'));
        return v;
    }
    // A missing value is off, and case does not matter. Any other word is a fault, so a mistyped
    // switch stops the load instead of passing for off.
    bool flag(const QString& key) {
        const QString v = text(key).toLower();
        if (v.isEmpty() || v == QLatin1String("0") || v == QLatin1String("off") || v == QLatin1String("false"))
            return false;
        if (v == QLatin1String("1") || v == QLatin1String("on") || v == QLatin1String("true"))
            return true;
        fail(key, QStringLiteral("0 또는 1 이어야 합니다 (") + v + QLatin1Char(')'));
        return false;
    }
    // `least` applies to a value from the file, not to the fallback. A number below it is still
    // returned, but the recorded fault makes the load fail.
    unsigned long long count(const QString& key, unsigned long long fallback, unsigned long long least) {
        const QString v = text(key);
        if (v.isEmpty())
            return fallback;
        bool ok = false;
        const qulonglong n = v.toULongLong(&ok);
        if (!ok || n < least)
            fail(key, QStringLiteral("%1 이상의 정수여야 합니다 (").arg(least) + v + QLatin1Char(')'));
        return ok ? n : fallback;
    }
    // Switches in the order given, each "0" or "1" (or off / on, false / true).
    void flags(InstallSettings& s, std::initializer_list<std::pair<const char*, bool InstallSettings::*>> keys) {
        // The member pointer ties each key to its field, so a further switch takes one more pair
        // in the caller's list.
        for (const auto& [key, member] : keys)
            s.*member = flag(QString::fromLatin1(key));
    }
    // A web address, trimmed; one that is not http or https fails.
    QString webUrl(const QString& key) {
        const QString v = text(key).trimmed();
        if (!v.isEmpty()) {
            const QUrl web(v, QUrl::StrictMode);
            const QString scheme = web.scheme().toLower();
            if (!web.isValid() || web.host().isEmpty() ||
                (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
                fail(key, QStringLiteral("http:// 또는 https:// 로 시작하는 웹 주소여야 합니다"));
        }
        return v;
    }
    // One of `choices`, trimmed; without a value `fallback`.
    QString oneOf(const QString& key, const QString& fallback, const QStringList& choices) {
        // The fallback goes through the same test, so it must be among the choices too. The
        // comparison is exact: "insu3" does not match "Insu3".
        const QString v = text(key, fallback).trimmed();
        if (!choices.contains(v))
            fail(key, choices.join(QStringLiteral(", ")) + QStringLiteral(" 중 하나여야 합니다 (") + v + QLatin1Char(')'));
        return v;
    }
    // Later faults are dropped, so the order of the reads in LoadInstallSettings decides which key
    // the message names.
    void fail(const QString& key, const QString& what) {
        if (error)
            return; // the first fault is the one to fix
        error = InstallSettingsError{file, key,
                                     QStringLiteral("설치 설정 파일 ") + file + QStringLiteral(" 의 [") + kSection +
                                         QStringLiteral("] ") + key + QStringLiteral(" : ") + what};
    }
};

} // namespace

// Adds the defaults that the struct's own initialisers do not carry. gInstall is built from this
// during static initialisation, so it must not use globals such as kSection, which may not be
// constructed yet.
InstallSettings InstallSettings::defaults() {
    InstallSettings s;
    s.timeZone = QStringLiteral("Asia/Seoul");
    s.master.name = QStringLiteral("QUILCRM");
    s.post.name = QStringLiteral("QUILPub");
    s.post.user = QStringLiteral("QUILPubUser");
    s.etaxEmailExample = QStringLiteral("tax@company.co.kr");
    s.makerSiteName = QStringLiteral("오르베사");
    s.smsPriceLine = QStringLiteral("* 문자메시지 1건당 20원 (부가세 별도)");
    s.smsPlan[0] = QStringLiteral("1.   1,000건 :    22,000원 (부가세 포함)");
    s.smsPlan[1] = QStringLiteral("2.   3,000건 :    66,000원 (부가세 포함)");
    s.smsPlan[2] = QStringLiteral("3.   5,000건 :   110,000원 (부가세 포함)");
    s.smsPlan[3] = QStringLiteral("4.  10,000건 :   209,000원 (부가세 포함)");
    s.smsPlan[4] = QStringLiteral("5.  30,000건 :   594,000원 (부가세 포함)");
    s.pwHashOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    // libsodium gives the limit in bytes and the setting is in KiB: 64 MiB becomes 65536.
    s.pwHashMemKb = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
    for (int i = 0; i < kCidComPorts; ++i)
        s.cidCom[i] = QStringLiteral("/dev/ttyS%1").arg(i);
    return s;
}

std::optional<InstallSettingsError> LoadInstallSettings(const QString& file, InstallSettings& out) {
    // Tested first because GetIniValue reads a missing file as empty texts, which would show up as
    // a missing DBSERVER. The error's key stays empty, as no single key is at fault.
    if (!QFileInfo::exists(file)) {
        return InstallSettingsError{file, QString(),
                                    QStringLiteral("설치 설정 파일이 없습니다: ") + file +
                                        QStringLiteral("\r\n설치 명령으로 설정을 만들어 주십시오.")};
    }
    InstallSettings s = InstallSettings::defaults();
    Reader r{file, std::nullopt};
    // A braced list is evaluated from left to right, so with all of these keys missing DBSERVER is
    // the one reported. The password alone may be empty, since text() records no fault.
    s.shop = {r.required(QStringLiteral("DBSERVER")), r.port(QStringLiteral("DBPORT"), true),
              r.required(QStringLiteral("DBNAME")), r.required(QStringLiteral("DBUSER")),
              r.text(QStringLiteral("DBPASS"))};
    s.timeZone = r.text(QStringLiteral("TIMEZONE"), s.timeZone);
    // Tests only the form of the name. A well-formed zone that the system does not know passes,
    // and the office clock then falls back to the workstation's own zone.
    static const QRegularExpression zone(QStringLiteral("^[A-Za-z0-9_+\\-/]+$"));
    if (!zone.match(s.timeZone).hasMatch())
        r.fail(QStringLiteral("TIMEZONE"), QStringLiteral("시간대 이름이 올바르지 않습니다"));

    // The keys of this and the next two databases are optional, so an installation without them
    // still loads. The new endpoint is complete before it is assigned, so s.master.name on the
    // right is still the default.
    s.master = {r.text(QStringLiteral("MASTERDBHOST")), r.port(QStringLiteral("MASTERDBPORT"), false),
                r.text(QStringLiteral("MASTERDBNAME"), s.master.name), r.text(QStringLiteral("MASTERDBUSER")),
                r.text(QStringLiteral("MASTERDBPASS"))};
    s.sms = {r.text(QStringLiteral("SMSDBHOST")), r.port(QStringLiteral("SMSDBPORT"), false),
             r.text(QStringLiteral("SMSDBNAME")), r.text(QStringLiteral("SMSDBUSER")),
             r.text(QStringLiteral("SMSDBPASS"))};
    s.post = {r.text(QStringLiteral("POSTDBHOST")), r.port(QStringLiteral("POSTDBPORT"), false),
              r.text(QStringLiteral("POSTDBNAME"), s.post.name), r.text(QStringLiteral("POSTDBUSER"), s.post.user),
              r.text(QStringLiteral("POSTDBPASS"))};

    s.homeUrl = r.text(QStringLiteral("HOMEURL"));
    s.manualUrl = r.text(QStringLiteral("MANUALURL"));
    s.noticeUrl = r.text(QStringLiteral("NOTICEURL"));
    s.remoteUrl = r.text(QStringLiteral("REMOTEURL"));
    s.etaxUrl = r.text(QStringLiteral("ETAXURL"));
    s.smsJoinUrl = r.text(QStringLiteral("SMSJOINURL"), s.smsJoinUrl);
    // Keys count from 1 and the array from 0: SMSPAYACCOUNT1 fills index 0. The plans below follow
    // the same rule.
    for (int i = 0; i < 2; ++i)
        s.smsPayAccount[i] = r.text(QStringLiteral("SMSPAYACCOUNT%1").arg(i + 1), s.smsPayAccount[i]);
    s.smsPriceLine = r.text(QStringLiteral("SMSPRICELINE"), s.smsPriceLine);
    for (int i = 0; i < 5; ++i)
        s.smsPlan[i] = r.text(QStringLiteral("SMSPLAN%1").arg(i + 1), s.smsPlan[i]);
    s.etaxPartnerCode = r.text(QStringLiteral("ETAXPARTNERCODE")).trimmed();
    static const QRegularExpression partner(QStringLiteral("^[A-Z][0-9]{4}$"));
    // The pattern is anchored at both ends: "A1234" passes, while "a1234", "A123" and "A12345"
    // fail.
    if (!s.etaxPartnerCode.isEmpty() && !partner.match(s.etaxPartnerCode).hasMatch())
        r.fail(QStringLiteral("ETAXPARTNERCODE"), QStringLiteral("영문 대문자 1자와 숫자 4자여야 합니다"));
    s.etaxServiceUrl = r.text(QStringLiteral("ETAXSERVICEURL")).trimmed();
    // Too short a time is a fault, but too long a one is cut: 0 fails and 900 becomes 600. The cut
    // is made on the 64-bit value, before the conversion to int, where a huge number would not
    // fit.
    s.etaxTimeoutSec = int(qMin<unsigned long long>(r.count(QStringLiteral("ETAXTIMEOUT"), s.etaxTimeoutSec, 1), 600));
    s.etaxEmailExample = r.text(QStringLiteral("ETAXEMAILEXAMPLE"), s.etaxEmailExample).trimmed();
    s.smsWebHost = r.webUrl(QStringLiteral("SMSWEBHOST"));
    s.smsWebTimeoutSec =
        int(qMin<unsigned long long>(r.count(QStringLiteral("SMSWEBTIMEOUT"), s.smsWebTimeoutSec, 1), 600));
    s.smsWebDomain = r.text(QStringLiteral("SMSWEBDOMAIN")).trimmed();
    s.requestBoardUrl = r.text(QStringLiteral("REQUESTBOARDURL"));
    s.supportTel = r.text(QStringLiteral("SupportTel"));
    s.printVariant = r.text(QStringLiteral("PrintVariant")).trimmed();
    s.printFirmName = r.text(QStringLiteral("PrintFirmName"));
    // The INI reader ignores the case of key names, so the spelling here matters only for the key
    // named in an error.
    r.flags(s, {{"CLIENTCLOCK", &InstallSettings::clientClock}, {"COARSEROUND", &InstallSettings::coarseRound},
                {"SwitchManualOverMoney", &InstallSettings::manualOverMoney},
                {"SwitchExtendKeepStart", &InstallSettings::extendKeepStart},
                {"VariantClaimSerialNo", &InstallSettings::claimSerialNo}, {"NODAYPART", &InstallSettings::noDayPart}});
    s.claimTemplate = r.oneOf(QStringLiteral("ClaimTemplate"), s.claimTemplate,
                              {QStringLiteral("Insu3"), QStringLiteral("Insu1"), QStringLiteral("Insu2"),
                               QStringLiteral("Insu6"), QStringLiteral("Insu7"), QStringLiteral("Insu11"),
                               QStringLiteral("InsuB"), QStringLiteral("Insu4"), QStringLiteral("InsuA"),
                               QStringLiteral("InsuC")});
    s.claimAmountLines = r.oneOf(QStringLiteral("ClaimAmountLines"), s.claimAmountLines,
                                 {QStringLiteral("Standard"), QStringLiteral("Blank"), QStringLiteral("DiscountLine"),
                                  QStringLiteral("Formula"), QStringLiteral("TariffLine")});
    // Not trimmed, because its blanks are part of the printed line. The INI reader trims values
    // without quotes, so blanks at either end need quotes in the file.
    s.claimContactText = r.text(QStringLiteral("ClaimContactText"), s.claimContactText);
    s.claimSeal = r.text(QStringLiteral("ClaimSeal"), s.claimSeal).trimmed();
    // The seal switch is kept as text, so it is checked here and not by flag(), which would also
    // take on, off, true and false.
    if (s.claimSeal != u"0" && s.claimSeal != u"1")
        r.fail(QStringLiteral("ClaimSeal"), QStringLiteral("0 또는 1 이어야 합니다 (") + s.claimSeal + QLatin1Char(')'));
    r.flags(s, {{"AnyMinutePeriod", &InstallSettings::anyMinutePeriod},
                {"UseDotContract", &InstallSettings::useDotContract},
                {"ImmediateReadyDefault", &InstallSettings::immediateReadyDefault},
                {"PICKEDCARSETSBRANCH", &InstallSettings::pickedCarSetsBranch},
                {"FTPNOFOLDERS", &InstallSettings::ftpNoFolders}});
    s.ftpWebUrl = r.webUrl(QStringLiteral("FTPWEBURL"));
    s.useLitigationTab = r.flag(QStringLiteral("UseLitigationTab"));
    s.useDemandLetter = r.flag(QStringLiteral("UseDemandLetter"));
    s.makerSiteName = r.text(QStringLiteral("MakerSiteName"), s.makerSiteName);
    s.fineTemplate = r.text(QStringLiteral("FineTemplate"), s.fineTemplate).trimmed();
    s.useFineTitle = r.flag(QStringLiteral("UseFineTitle"));
    s.fineDocNoPrefix = r.text(QStringLiteral("FineDocNoPrefix"));
    s.accTemplate = r.text(QStringLiteral("AccTemplate"), s.accTemplate).trimmed();
    r.flags(s, {{"UsePartnerStatement", &InstallSettings::usePartnerStatement},
                {"ReturnBasisNoMonthFilter", &InstallSettings::returnBasisNoMonthFilter},
                {"SHIFTEDHOURBANDS", &InstallSettings::shiftedHourBands},
                {"KEEPLONGHOURS", &InstallSettings::keepLongHours},
                {"FREELEFTOVERHOURS", &InstallSettings::freeLeftoverHours},
                {"HOURLYINSURANCEHOURS", &InstallSettings::hourlyInsuranceHours},
                {"TXT1FROMTOTAL", &InstallSettings::useTxt1FromTotal},
                {"AltInsurerTypeCode", &InstallSettings::altInsurerTypeCode}});
    // The same rule as for the other timeouts with wider bounds: 1 fails, 5000 becomes 3600.
    s.dbTimeoutSec = int(qMin<unsigned long long>(r.count(QStringLiteral("DBTIMEOUT"), s.dbTimeoutSec, 2), 3600));
    // Without a value the struct's default port stays. If port() has recorded a fault, the number
    // made here does not matter, as `s` is then dropped.
    if (const QString port = r.port(QStringLiteral("CIDPORT"), false); !port.isEmpty())
        s.cidPort = port.toInt();
    // The default device goes through the same test as one from the file. "/dev/ttyUSB0" passes,
    // "ttyUSB0" fails; of the results of CheckRemotePath, only the control character counts here.
    for (int i = 0; i < InstallSettings::kCidComPorts; ++i) {
        const QString key = QStringLiteral("CIDCOM%1").arg(i + 1);
        const QString device = r.text(key, s.cidCom[i]).trimmed();
        // The device path reaches the serial port's open: a control character or a relative path
        // would name something else than the installer wrote.
        if (CheckRemotePath(device) == NameFault::ControlChar || !device.startsWith(QLatin1Char('/')))
            r.fail(key, QStringLiteral("장치 파일의 절대 경로여야 합니다 (") + device + QLatin1Char(')'));
        s.cidCom[i] = device;
    }
    s.masterLogin = r.text(QStringLiteral("MASTERLOGIN"));
    s.masterPassHash = r.text(QStringLiteral("MASTERPASSHASH"));
    s.secretKey = r.text(QStringLiteral("SECRETKEY"));
    // An empty key is accepted. Otherwise the key is decoded only as a test: the result is dropped
    // and `s` keeps the base64 text, so code that needs the bytes has to decode it again.
    if (!s.secretKey.isEmpty() && !DecodeSecretKey(s.secretKey))
        r.fail(QStringLiteral("SECRETKEY"), QStringLiteral("32바이트 키의 base64 여야 합니다"));
    // The lower bounds are libsodium's own minimums, below which it refuses to hash. A cost set
    // too low thus fails the load, with the key named, and not the hashing of a password later.
    s.pwHashOps = r.count(QStringLiteral("PWHASHOPS"), s.pwHashOps, crypto_pwhash_OPSLIMIT_MIN);
    s.pwHashMemKb = r.count(QStringLiteral("PWHASHMEMKB"), s.pwHashMemKb, crypto_pwhash_MEMLIMIT_MIN / 1024);
    if (r.error)
        return r.error;
    out = s;
    return std::nullopt;
}
