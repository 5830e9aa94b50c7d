/*
 * Reads and writes the caller-ID settings in the CID section of an INI file and starts the
 * caller-ID server or client as a side program. Reading is forgiving: a value that does not fit
 * falls back to a default without a message. Writing and starting tell the user when they cannot
 * go on. Throughout, type 0 is the server program and any other type the client.
 */
#include "comms/CidSetup.h"

#include "core/settings/AppPaths.h"
#include "core/settings/IniFile.h"
#include "core/app/MsgBox.h"
#include "core/app/SideProgram.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("CID");
const QString kTitle = QStringLiteral("발신자 표시");

// The whole trimmed value must be a number: "1x" or an empty text gives nullopt, not 1 or 0.
std::optional<int> number(const QString& file, const QString& key) {
    bool ok = false;
    const int n = GetIniValue(kSection, key, file).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool ticked(const QString& file, const QString& key) {
    // Only the number 1 ticks a box; 2, "true" or an empty value leave it clear.
    return number(file, key) == 1;
}

} // namespace

QString CidSetupPath() {
    return AppFile(QStringLiteral("CIDSetup.ini"));
}

CidSetupValues ReadCidSetup(const QString& file) {
    CidSetupValues v;
    // Anything but 0 or 1 leaves the role at its start value, so a caller can see that none has
    // been chosen.
    const std::optional<int> role = number(file, QStringLiteral("CIDCS"));
    if (role == 0 || role == 1)
        v.role = role;
    v.open = ticked(file, QStringLiteral("CIDOPEN"));
    v.enOpen = ticked(file, QStringLiteral("CIDEnOPEN"));
    v.disEnOpen = ticked(file, QStringLiteral("CIDDisEnOPEN"));
    v.smsType = ticked(file, QStringLiteral("CIDSMSTYPE"));
    const std::optional<int> prefix = number(file, QStringLiteral("CIDSMSNO"));
    // The range is -1 to 4, and whatever lies outside or is no number becomes -1: 4 stays 4, 7
    // gives -1.
    v.smsNo = prefix && *prefix >= -1 && *prefix <= 4 ? *prefix : -1;
    v.smsTelNo = GetIniValue(kSection, QStringLiteral("CIDSMSTELNO"), file);
    v.smsMsg = GetIniValue(kSection, QStringLiteral("CIDSMSMSG"), file);
    return v;
}

// Checks that the file can be written before the first key is touched, so a refusal leaves the old
// settings whole. A role other than 0, an unset one included, is saved as 1 and read back as 1.
bool WriteCidSetup(const QString& file, const CidSetupValues& v) {
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // In the message text the pair "\r\n" is replaced before its single characters, so one line
    // break gives one blank and not two.
    const QList<QPair<QString, QString>> keys = {
        {QStringLiteral("CIDCS"), v.role == 0 ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("CIDOPEN"), flag(v.open)},
        {QStringLiteral("CIDEnOPEN"), flag(v.enOpen)},
        {QStringLiteral("CIDDisEnOPEN"), flag(v.disEnOpen)},
        {QStringLiteral("CIDSMSTYPE"), flag(v.smsType)},
        {QStringLiteral("CIDSMSNO"), QString::number(v.smsNo)},
        {QStringLiteral("CIDSMSTELNO"), v.smsTelNo.trimmed()},
        // One line per key: a line break would end the value and leave the rest as a stray line.
        {QStringLiteral("CIDSMSMSG"), QString(v.smsMsg).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))},
    };
    // The file is rewritten whole for each key, beside itself: both must be writable, or nothing is.
    const QFileInfo info(file);
    // The file must already exist: isFile is false for a missing one, which ends in the same
    // message.
    if (!info.isFile() || !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable()) {
        MsgBox(QStringLiteral("발신자번호 환경설정 파일에 쓸 수 없어 설정하지 않았습니다.\r\n\r\n") +
                   QDir::toNativeSeparators(file),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("발신자번호 표시 서비스"));
        return false;
    }
    for (const auto& [key, value] : keys)
        SetIniValue(kSection, key, value, file);
    return true;
}

QString CidProgramFile(int type) {
    return type == 0 ? QStringLiteral("Morrab") : QStringLiteral("Halvex");
}

// The name a running copy is looked up by, not the program file. For the client the two differ, so
// neither can stand in for the other.
QString CidRunningName(int type) {
    return type == 0 ? QStringLiteral("Morrab") : QStringLiteral("발신자번호 대기 리스트");
}

// Checks in turn that the program exists, that no copy is running and that the login fits on an
// argument line, and only then starts it. True means that this call started it.
bool SetCIDOpen(int nType) {
    const QString program = CidProgramFile(nType);
    if (!SideProgramExists(program)) {
        MsgBox(nType == 0 ? QStringLiteral("CID발신자 Server 프로그램이 없습니다. 업데이트를 진행하여 주십시오.")
                          : QStringLiteral("CID발신자 Client 프로그램이 없습니다. 업데이트를 진행하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, kTitle);
        return false;
    }
    // A running copy also gives false, but without a message, so false alone does not mean that
    // something went wrong.
    if (SideProgramRunning(CidRunningName(nType)))
        return false;
    const SideLogin login = SessionSideLogin();
    QString fault;
    // Without a line, `fault` names the value that could not be passed, and the message is built
    // around it.
    const std::optional<QString> line = CIDArgs(login, &fault);
    if (!line) {
        MsgBox(QStringLiteral("발신자번호 프로그램 실행 : ") + fault +
                   QStringLiteral("에 넘겨줄 수 없는 문자(■ 또는 제어문자)가 있어 프로그램을 실행하지 않았습니다."),
               MsgIcon::Critical, MsgButtons::Ok, kTitle);
        return false;
    }
    if (!StartSideProgram(program, *line, login.dbPass)) {
        MsgBox(QStringLiteral("발신자번호 프로그램을 실행할 수 없습니다. 프로그램 파일의 실행 권한을 확인하여 주십시오.\r\n\r\n") +
                   SideProgramPath(program),
               MsgIcon::Critical, MsgButtons::Ok, kTitle);
        return false;
    }
    return true;
}
