/*
 * Wraps core's database calls for the two caller-ID programs and decides how their errors are
 * told. At start the reporter is installed and the program remembered; from then on errors raised
 * in core arrive at CidShowDBError. That function cleans up first, then chooses between the event
 * list, a silent reopening and a message box. The program, the current event writer and the
 * reopening flag are shared by the whole process.
 */
#include "callerid/CidDb.h"

#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/app/SideProgram.h"
#include "core/db/DBConnect.h"
#include "core/settings/AppPaths.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"

#include <QLocalServer>

namespace {

CidProgram gProgram = CidProgram::Halvex;
bool gReporting = false;
CidEventWriter gReportTo;

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void InstallCidReporter(CidProgram program) {
    gProgram = program;
    SetShowDBError([](const DbError& e) { CidShowDBError(e); });
}

CidProgram CurrentCidProgram() {
    return gProgram;
}

// The reporter comes first so that a database error in the later steps is already worded for this
// program. gInstall is replaced only after the settings loaded without fault.
bool StartCidProgram(CidProgram program, const QString& runningName, const QString& title,
                     const QString& alreadyRunning) {
    InstallCidReporter(program);
    SetDupLoginWatch(false);
    InstallSettings install;
    if (const std::optional<InstallSettingsError> fault =
            LoadInstallSettings(AppFile(kInstallSettingsFile), install)) {
        MsgBox(fault->message, MsgIcon::Critical, MsgButtons::Ok, title);
        return false;
    }
    gInstall = install;
    // Held while the program runs, one for each program.
    static QLocalServer held[2];
    // The holders are static, so the name stays taken until the process ends; a second call in the
    // same process finds its own holder listening and passes.
    QLocalServer* running = &held[program == CidProgram::Halvex ? 1 : 0];
    if (!running->isListening() && !HoldSideProgramName(running, runningName)) {
        MsgBox(alreadyRunning, MsgIcon::Critical, MsgButtons::Ok, title);
        return false;
    }
    return true;
}

QString CidErrorTitle(CidProgram program) {
    return program == CidProgram::Halvex ? QStringLiteral("발신자번호 클라이언트용 - 오류 발생 !!!!")
                                         : QStringLiteral("발신자번호 표시 서버용 - 오류!!!");
}

void CidSetBusy(bool on) {
    gBusy = on;
    if (on)
        ShowHourglass();
    else
        RestorePointer();
}

bool CidOpenDB() {
    return OpenDBAt(CidDBServer(), CidDBPort(), CidDBName(), CidDBUser(), CidDBPass(), 0);
}

// The writer in force is moved aside here and put back by the destructor, so these objects can
// nest, as long as they are destroyed in reverse order.
CidReportToEvents::CidReportToEvents(CidEventWriter events) : m_previous(std::move(gReportTo)) {
    gReportTo = std::move(events);
}

CidReportToEvents::~CidReportToEvents() {
    gReportTo = std::move(m_previous);
}

void CidCloseDB() {
    CloseDB();
}

bool CidOpenRs(const QString& sql, const QVariantList& params) {
    return OpenRs(sql, params);
}

bool CidExecSQL(const QString& sql, const QVariantList& params) {
    return ExecSQL(sql, params);
}

void CidShowDBError() {
    CidShowDBError(gErr);
}

// The connection, pointer and busy flag are reset even when there is no error to show.
void CidShowDBError(const DbError& error) {
    CidCloseDB();
    RestorePointer();
    gBusy = false;
    const long n = error.number;
    if (n == DbErr::None)
        return;
    // ObjectNotSet is kept out of the event list because it is handled by reopening, below.
    if (gReportTo && n != DbErr::ObjectNotSet) {
        gReportTo(QStringLiteral("데이터베이스 오류 : ") + error.description, CidEventPicture::Failure);
        return;
    }
    if (n == DbErr::ObjectNotSet) {
        // Halvex opens the connection again; a failure of that opening is its own report, once.
        if (gProgram == CidProgram::Halvex && !gReporting) {
            // A failed opening reports through this same function. The flag keeps a further
            // ObjectNotSet from starting another opening inside the first.
            gReporting = true;
            CidOpenDB();
            gReporting = false;
        }
        return;
    }
    const QString title = CidErrorTitle(gProgram);
    const QString text = QStringLiteral("☞ : ") + error.description;
    if (n == DbErr::Raised)
        MsgBox(text, MsgIcon::Information, MsgButtons::Ok, title);
    else if (n == DbErr::ServerUnreachable)
        MsgBox(text + kCrLf + kCrLf + QStringLiteral("데이터베이스를 오픈 할수가 없습니다. 종료하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, title);
    else if (n == DbErr::IntegrityViolation)
        MsgBox(text + kCrLf + kCrLf + QStringLiteral("데이터베이스 저장 프로시저 내부시스템 오류"), MsgIcon::Critical,
               MsgButtons::Ok, title);
    else
        MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, title);
}
