/*
 * Connects to the shop database, loads the web-service account into gWebSms and reports database
 * errors. LoadSMSSetup opens the connection, copies the SMSSetup row, closes again and passes the
 * counter to whichever view SetRemainCntView installed. Errors go through NerrowShowDBError, which
 * first closes both databases and resets the pointer and gBusy, then decides whether to show a
 * box.
 */
#include "sms/web/NerrowStart.h"

#include "core/app/MousePointer.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "sms/SmsSendRules.h"
#include "sms/SmsStart.h"

#include <QLocale>

namespace {

constexpr int kConnectSeconds = 30;
constexpr int kStatementSeconds = 120;
// The numbers under which a row that cannot be copied is reported.
constexpr long kCounterNull = 94;
constexpr long kCounterNotNumber = 13;

RemainCntView& remainView() {
    static RemainCntView view;
    return view;
}

} // namespace

std::optional<SideLogin> ReadNerrowLine(const QStringList& arguments, const QString& password) {
    return ReadSideArgs(SideLine::Nerrow, arguments, password);
}

// True only when both the connection and the time limit succeed. PostgreSQL takes a bare
// statement_timeout in milliseconds, so 120 seconds is sent as 120000.
bool SmsOpenDB() {
    if (!OpenDBAt(gDBServer, gDBPort, gDBName, gDBUser, gDBPass, kConnectSeconds))
        return false;
    // The kept session is set back when the action ends: every open sets the limit again.
    return ExecSQL(QStringLiteral("SET statement_timeout = %1").arg(kStatementSeconds * 1000));
}

// The second attempt runs only if the first fails.
bool SmsOpenDBTwice() {
    return SmsOpenDB() || SmsOpenDB();
}

QString RemainCntCaption(int count) {
    return SmsCountText(count) + QStringLiteral("건 남았습니다.");
}

// Hands back the view it replaces, so a caller can put that one back later; an empty view turns
// the display off.
RemainCntView SetRemainCntView(RemainCntView view) {
    RemainCntView before = std::move(remainView());
    remainView() = std::move(view);
    return before;
}

void ShowRemainCnt(int count) {
    if (remainView())
        remainView()(count);
}

bool LoadSMSSetup() {
    SmsOpenDBTwice();
    // No row, or a failed query, still counts as success: gWebSms keeps its earlier values and the
    // view is not called.
    if (!OpenRs(QStringLiteral("SELECT SMSRemainCnt::text AS SMSRemainCnt, SMSTelNo, SMSID, SMSPWD, SMSDNS, "
                               "SMSOrgNm, SMSWeb1, SMSWeb2 FROM SMSSetup")) ||
        gRs.recordCount() == 0) {
        CloseDB();
        return true;
    }
    const QVariant counter = gRs.value(u"SMSRemainCnt");
    bool ok = false;
    // " 120 " gives 120. NULL is reported as 94, while an empty text or "12.5" fails the
    // conversion and is reported as 13; either way gWebSms is left untouched.
    const int count = counter.isNull() ? 0 : counter.toString().trimmed().toInt(&ok);
    if (counter.isNull() || !ok) {
        const DbError fault{counter.isNull() ? kCounterNull : kCounterNotNumber,
                            QStringLiteral("문자메시지 잔여건수(SMSRemainCnt)가 비어 있거나 숫자가 아닙니다."),
                            QString()};
        CloseDB();
        NerrowShowDBError(fault);
        return false;
    }
    // Reads from the open recordset, so every use must come before CloseDB.
    auto text = [](const char16_t* column) { return gRs.value(column).toString().trimmed(); };
    gWebSms.remainCnt = count;
    gWebSms.callBackNo = text(u"SMSTelNo");
    gWebSms.svcId = text(u"SMSID");
    gWebSms.svcPwd = text(u"SMSPWD");
    gWebSms.svcDns = text(u"SMSDNS");
    gWebSms.senderNm = text(u"SMSOrgNm");
    gWebSms.joinPage = text(u"SMSWeb1");
    gWebSms.chargePage = text(u"SMSWeb2");
    CloseDB();
    ShowRemainCnt(gWebSms.remainCnt);
    return true;
}

void NerrowShowDBError(const DbError& error) {
    // The clean-up runs for every error number, even None, before any early return.
    CloseDB();
    CloseDB2();
    RestorePointer();
    gBusy = false;
    const long n = error.number;
    if (n == DbErr::None)
        return;
    if (n == DbErr::ObjectNotSet) {
        // Nothing was open to act on: the shop database is opened again, without a word.
        SmsOpenDB();
        return;
    }
    ShowSmsDbErrorBox(error, QStringLiteral(" - 오류!!!"));
}

void InstallNerrowErrorReporter() {
    SetShowDBError(NerrowShowDBError);
}

QString NerrowStartFailureText() {
    return SmsStartFailureText();
}

QString NerrowStartFailureTitle() {
    return SmsStartFailureTitle();
}
