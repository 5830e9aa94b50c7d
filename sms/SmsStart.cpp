#include "sms/SmsStart.h"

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
