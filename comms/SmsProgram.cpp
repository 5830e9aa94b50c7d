/*
 * Chooses one of two SMS programs from the shop database and starts it. RunSMSProgram passes a
 * chain of checks, each ending in its own message and false: the program is there, it is not
 * running, its argument line can be built, it starts. The hand-off file has to be in place before,
 * as the program reads it at its start.
 */
#include "comms/SmsProgram.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/app/SideProgram.h"

QString SmsProgramName(SmsProgram program) {
    return program == SmsProgram::Nerrow ? QStringLiteral("Nerrow") : QStringLiteral("Pellum");
}

SmsProgram ChooseSmsProgram() {
    SmsProgram chosen = SmsProgram::Pellum;
    // The row count is tested before the next query, since both queries put their result into the
    // shared gRs.
    if (OpenDB() && OpenRs(QStringLiteral("SELECT 1 FROM SMSCharge LIMIT 1")) && gRs.recordCount() > 0) {
        // The count unread (reported) leaves the web-service edition chosen, as its book has rows.
        chosen = SmsProgram::Nerrow;
        if (OpenRs(QStringLiteral("SELECT COALESCE(SMSRemainCnt, 0) AS RCnt FROM SMSSetup LIMIT 1"))) {
            // No setup row, or 10 messages left, goes back to Pellum; 11 keeps Nerrow.
            if (gRs.recordCount() == 0 || gRs.value(u"RCnt").toLongLong() <= 10)
                chosen = SmsProgram::Pellum;
        }
    }
    CloseDB();
    return chosen;
}

bool RunSMSProgram() {
    const SmsProgram program = ChooseSmsProgram();
    const QString name = SmsProgramName(program);
    if (!SideProgramExists(name)) {
        MsgBox(QStringLiteral("문자메시지 발송 프로그램이 없습니다.!!! 프로그램을 종료하신후 수동업데이트를 하시길 바랍니다.!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("프로그램 UPDATE"));
        return false;
    }
    if (SideProgramRunning(name)) {
        MsgBox(QStringLiteral("이미 문자메시지 프로그램이 실행중입니다.!!!\r\n\r\n"
                              "문자메시지 프로그램을 종료후 다시 클릭하여 주십시오..!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("중복실행!!!"));
        return false;
    }
    const SideLogin login = SessionSideLogin();
    QString fault;
    // The line depends on the program chosen, so name and line must come from the same `program`;
    // a second choice could differ if the count changed between. Without a line, `fault` names the
    // value that stood in the way.
    const std::optional<QString> line = SMSArgs(login, program == SmsProgram::Pellum, &fault);
    if (!line) {
        MsgBox(QStringLiteral("문자메시지 프로그램 실행 : ") + fault +
                   QStringLiteral("에 넘겨줄 수 없는 문자(■ 또는 제어문자)가 있어 프로그램을 실행하지 않았습니다.!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지"));
        return false;
    }
    if (!StartSideProgram(name, *line, login.dbPass)) {
        MsgBox(QStringLiteral("문자메시지 프로그램을 실행할 수 없습니다.!!! : ") + SideProgramPath(name), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("문자메시지"));
        return false;
    }
    return true;
}
