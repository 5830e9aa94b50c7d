#include "sms/SmsStart.h"

#include "core/app/MsgBox.h"
#include "core/files/ServerNotice.h"
#include "core/settings/Session.h"

std::optional<SideLogin> ReadPellumLine(const QStringList& arguments, const QString& password) {
    std::optional<SideLogin> login = ReadSideArgs(SideLine::Pellum, arguments, password);
    // The registration number keys the shop's account: without it nothing can be read.
    if (!login || login->ownRegNo.trimmed().isEmpty())
        return std::nullopt;
    return login;
}

void ApplySmsLogin(const SideLogin& login) {
    gDBName = login.dbName;
    gDBServer = login.dbServer;
    gDBPort = login.dbPort;
    gDBUser = login.dbUser;
    gDBPass = login.dbPass;
    gAdminCd = login.adminCd;
    gAdminNm = login.adminNm;
    gOwnRegNo = login.ownRegNo;
}

QString SmsStartFailureText() {
    return QStringLiteral("올바른 실행이 아닙니다. 메인 프로그램에서 실행하시길 바랍니다.!!!\r\n\r\n"
                          "이 프로그램은 단독으로 사용하실수가 없습니다.!!!");
}

QString SmsStartFailureTitle() {
    return QStringLiteral("문자메시지 실행 실패!!!");
}

void ShowSmsDbErrorBox(const DbError& error, const QString& title) {
    const long n = error.number;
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
