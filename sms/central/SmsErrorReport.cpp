#include "sms/central/SmsErrorReport.h"

#include "core/db/DBConnect.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/files/ServerNotice.h"
#include "core/settings/Session.h"

void SmsShowDBError(const DbError& error) {
    RestorePointer();
    gBusy = false;
    const long n = error.number;
    // No connection or result to speak of: the action just stops, what is open stays open.
    if (n == DbErr::None || n == DbErr::ObjectNotSet)
        return;
    CloseDB();
    CloseDB2();
    if (n == DbErr::Dropped || n == DbErr::RpcDisconnected)
        return;

    const QString title = QStringLiteral("문자메시지 - 오류!!!");
    const QString mark = QStringLiteral("☞ : ");
    const QString gap = QStringLiteral("\r\n\r\n");
    if (n == DbErr::Raised) {
        MsgBox(mark + error.description, MsgIcon::Information, MsgButtons::Ok, title);
    } else if (n == DbErr::IntegrityViolation) {
        MsgBox(mark + error.description + gap + QStringLiteral("데이터베이스 저장 프로시저 내부시스템 오류"),
               MsgIcon::Critical, MsgButtons::Ok, title);
    } else if (n == DbErr::ServerUnreachable) {
        const QString text = QStringLiteral("★ 데이터베이스서버 상태를 확인하여 주십시오.!") + gap +
                             QStringLiteral("★ 서버가 종료이거나 인터넷 연결이 안된 상태입니다.");
        // The second attempt of an open that failed does not say it again.
        if (!ServerNoticeDue(text))
            return;
        MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, title);
        ServerNoticeShown(text);
    } else {
        MsgBox(mark + error.description, MsgIcon::Critical, MsgButtons::Ok, title);
    }
}

void InstallSmsErrorReporter() {
    SetShowDBError(SmsShowDBError);
}
