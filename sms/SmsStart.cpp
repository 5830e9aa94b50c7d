/*
 * Brings a sender program from its argument line to the point where its window may open.
 * ReadPellumLine yields the login or nothing, and StartSmsProgram takes that result, loads the
 * settings, fills the session's globals through ApplySmsLogin and claims the running name. Each
 * failure there shows a box, ends the program and returns false, so the caller must open no window
 * after a false. ShowSmsDbErrorBox serves later, when the database reports an error.
 */
#include "sms/SmsStart.h"

#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "core/files/ServerNotice.h"
#include "core/settings/AppPaths.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"

#include <QCoreApplication>
#include <QLocalServer>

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

bool StartSmsProgram(const std::optional<SideLogin>& login, const QString& name, const QString& refusal,
                     const QString& title) {
    SetDupLoginWatch(false);
    if (!login) {
        QCoreApplication::processEvents();
        MsgBox(refusal, MsgIcon::Critical, MsgButtons::Ok, title);
        EndProgram();
        return false;
    }
    // Read into a local first, so that gInstall is replaced only by settings that loaded without a
    // fault.
    InstallSettings install;
    if (const std::optional<InstallSettingsError> fault =
            LoadInstallSettings(AppFile(kInstallSettingsFile), install)) {
        MsgBox(fault->message, MsgIcon::Critical, MsgButtons::Ok, title);
        EndProgram();
        return false;
    }
    gInstall = install;
    ApplySmsLogin(*login);
    // Held while the program runs.
    static QLocalServer running;
    if (!running.isListening() && !HoldSideProgramName(&running, name)) {
        MsgBox(QStringLiteral("문자메시지 프로그램이 이미 실행중입니다. 열려 있는 창을 사용하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, title);
        EndProgram();
        return false;
    }
    return true;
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
    // A raised error is a message meant for the user, hence the information icon; the other kinds
    // are shown as critical.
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
        // Noted only after the box was really shown, so that the next ServerNoticeDue for the same
        // text can hold it back.
        ServerNoticeShown(text);
    } else {
        MsgBox(mark + error.description, MsgIcon::Critical, MsgButtons::Ok, title);
    }
}
