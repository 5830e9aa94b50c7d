/*
 * Sends one automatic message in two separate connections: GetSMSStatus opens, reads the account
 * and closes, and only when messages are left is the database opened again to queue.
 */
#include "comms/AutoSmsSender.h"

#include "core/db/CentralDb.h"
#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"

namespace {

void warnNothingLeft() {
    const QString br2 = QStringLiteral("\r\n\r\n");
    MsgBox(QStringLiteral("문자메시지 : 발송을 위한 잔여건수가 부족하거나 문자메시지 가입이 되지 않은 상태입니다.") + br2 +
               QStringLiteral("추가 충전 후 다시 사용해 주시기 바랍니다.") + br2 +
               QStringLiteral("확인을 누르시면 가입 및 충전 페이지가 오픈이 됩니다.!!"),
           MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("경고 - 문자메세지 잔여건수 부족"));
    RunWebPage(gInstall.smsJoinUrl, QStringLiteral("SMSJOINURL"));
}

} // namespace

void SendAutoSmsCentral(const AutoSms& message) {
    // A failed read is no empty account: the layer has said what went wrong.
    if (!GetSMSStatus())
        return;
    const SmsAccount& account = SmsAccountStatus();
    // A shop without an account row reads 0 here too, so it gets the same warning as an empty one.
    if (account.useCnt < 1) {
        warnNothingLeft();
        return;
    }
    if (!OpenSMSDB() && !OpenSMSDB())
        return;
    // The fourth value, the send time, stays empty, which InsertSMS turns into Null.
    InsertSMS({message.phone, account.telNo, message.text, QString(), message.name, QString(),
               QString::number(account.unit)});
    CloseDB();
}
