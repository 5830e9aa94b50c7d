/*
 * Starts companion programs, passes them the login and tells whether a copy is running. The login
 * travels as one argument line whose fields depend on the receiving program, while the password
 * goes through an environment variable. The sender uses BuildSideArgs and then StartSideProgram;
 * the receiver uses TakeSidePassword and then ReadSideArgs. A local server name made from user,
 * program and folder marks a running copy.
 */
#include "core/app/SideProgram.h"

#include "core/settings/AppPaths.h"
#include "core/settings/Session.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

enum class Field { DbName, DbServer, DbPort, DbUser, DbPass, OwnRegNo, AdminCd, AdminNm, AgentCd };

struct LineForm {
    QList<Field> fields;
    bool trailing; // each field followed by the separator
};

// BuildSideArgs and ReadSideArgs both take the field order from here, so the two ends must agree
// on these lists: moving a field on one side alone puts values under the wrong names.
const LineForm& formOf(SideLine line) {
    using F = Field;
    static const LineForm pellum{{F::DbName, F::DbServer, F::DbPort, F::DbUser, F::DbPass, F::AdminCd, F::AdminNm,
                                  F::OwnRegNo},
                                 false};
    static const LineForm nerrow{{F::DbName, F::DbServer, F::DbPort, F::DbUser, F::DbPass, F::AdminCd, F::AdminNm},
                                 false};
    static const LineForm callerId{{F::DbName, F::DbServer, F::DbPort, F::DbUser, F::DbPass, F::OwnRegNo,
                                    F::AdminCd, F::AdminNm, F::AgentCd},
                                   true};
    switch (line) {
    case SideLine::Pellum:
        return pellum;
    case SideLine::Nerrow:
        return nerrow;
    case SideLine::CallerId:
        break;
    }
    return callerId;
}

// Labels for the fault texts. They name the field at fault and leave its value out, so login data
// does not end up in a message.
QString fieldName(Field f) {
    switch (f) {
    case Field::DbName:
        return QStringLiteral("데이터베이스명");
    case Field::DbServer:
        return QStringLiteral("서버 주소");
    case Field::DbPort:
        return QStringLiteral("서버 포트");
    case Field::DbUser:
        return QStringLiteral("접속 계정");
    case Field::DbPass:
        return QStringLiteral("접속 비밀번호");
    case Field::OwnRegNo:
        return QStringLiteral("사업자번호");
    case Field::AdminCd:
        return QStringLiteral("사용자 코드");
    case Field::AdminNm:
        return QStringLiteral("사용자명");
    case Field::AgentCd:
        break;
    }
    return QStringLiteral("지점 코드");
}

QString valueOf(Field f, const SideLogin& l) {
    switch (f) {
    case Field::DbName:
        return l.dbName;
    case Field::DbServer:
        return l.dbServer;
    case Field::DbPort:
        return l.dbPort;
    case Field::DbUser:
        return l.dbUser;
    case Field::DbPass:
        // The field stays in the line as an empty place, so the fields after it keep their
        // positions.
        return QString(); // travels in the environment
    case Field::OwnRegNo:
        return l.ownRegNo;
    case Field::AdminCd:
        return QString::number(l.adminCd);
    case Field::AdminNm:
        return l.adminNm;
    case Field::AgentCd:
        break;
    }
    // Code 0 is sent as an empty field, which ReadSideArgs accepts and leaves unset.
    return l.agentCd == 0 ? QString() : QString::number(l.agentCd);
}

// A value that would split the line or end it early, or that no argument can carry.
bool travels(const QString& value) {
    for (QChar c : value) {
        if (c == kSideArgSeparator || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Leaves *out alone when the text is not a whole decimal number; surrounding blanks are allowed,
// but an empty text fails.
bool readNumber(const QString& text, int* out) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok)
        *out = n;
    return ok;
}

QString programFolder() {
    const QString dir = ProgramDir();
    // Resolves symbolic links, so that one folder reached by two paths gives one server name. The
    // result is empty when the folder does not exist, and then the cleaned path is used.
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(dir) : canonical;
}

} // namespace

SideLogin SessionSideLogin() {
    // The values fill SideLogin by position, so this order must follow the order of its members.
    return {gDBName, gDBServer, gDBPort, gDBUser, gDBPass, gAdminCd, gAdminNm, gOwnRegNo, gAgentCd};
}

// Returns nothing as soon as one value cannot travel, and puts only that field's label in fault.
// The password is not checked, as its place is always empty.
std::optional<QString> BuildSideArgs(SideLine line, const SideLogin& login, QString* fault) {
    const LineForm& form = formOf(line);
    QString text;
    for (int i = 0; i < form.fields.size(); ++i) {
        const QString value = valueOf(form.fields[i], login);
        if (!travels(value)) {
            if (fault)
                *fault = fieldName(form.fields[i]);
            return std::nullopt;
        }
        // With S as the separator, fields a and b become aSb in the plain form and aSbS in the
        // trailing one.
        if (i > 0 && !form.trailing)
            text += kSideArgSeparator;
        text += value;
        if (form.trailing)
            text += kSideArgSeparator;
    }
    return text;
}

std::optional<SideLogin> ReadSideArgs(SideLine line, const QStringList& arguments, const QString& password,
                                      QString* fault) {
    const LineForm& form = formOf(line);
    // Joining with blanks mends a line that was split at the blank inside a name: "Kim" and "Min"
    // become "Kim Min" again. Empty parts must be kept, because the password's place is empty and
    // dropping it would shift the fields behind it.
    const QStringList parts = arguments.join(QLatin1Char(' ')).split(kSideArgSeparator, Qt::KeepEmptyParts);
    auto refuse = [fault](const QString& why) {
        if (fault)
            *fault = why;
        return std::nullopt;
    };
    if (arguments.join(QString()).trimmed().isEmpty())
        return refuse(QStringLiteral("실행 인자가 없습니다."));
    // Only too few parts are refused. The trailing form yields one more part than it has fields,
    // nine fields giving ten parts, and extra parts are ignored.
    if (parts.size() < form.fields.size())
        return refuse(QStringLiteral("실행 인자의 항목이 모자랍니다 (%1개 중 %2개).")
                          .arg(form.fields.size())
                          .arg(parts.size()));
    SideLogin l;
    l.dbPass = password;
    for (int i = 0; i < form.fields.size(); ++i) {
        const QString& p = parts[i];
        switch (form.fields[i]) {
        case Field::DbName:
            l.dbName = p;
            break;
        case Field::DbServer:
            l.dbServer = p;
            break;
        case Field::DbPort:
            l.dbPort = p;
            break;
        case Field::DbUser:
            l.dbUser = p;
            break;
        case Field::DbPass:
            break;
        case Field::OwnRegNo:
            l.ownRegNo = p;
            break;
        case Field::AdminCd:
            // The user code is required, so an empty field is refused here, unlike the branch code
            // below.
            if (!readNumber(p, &l.adminCd))
                return refuse(fieldName(Field::AdminCd) + QStringLiteral("가 숫자가 아닙니다."));
            break;
        case Field::AdminNm:
            l.adminNm = p;
            break;
        case Field::AgentCd:
            if (!p.trimmed().isEmpty() && !readNumber(p, &l.agentCd))
                return refuse(fieldName(Field::AgentCd) + QStringLiteral("가 숫자가 아닙니다."));
            break;
        }
    }
    return l;
}

// Works once: the variable is wiped and removed, so a second call returns an empty text and child
// processes started later do not inherit it. The text is copied first because getenv points into
// the environment itself. Call it before other threads start, since changing the environment is
// not thread-safe.
QString TakeSidePassword() {
    char* value = std::getenv(kSidePasswordVariable);
    if (!value)
        return QString();
    const QString password = QString::fromUtf8(value);
    // The environment block stays readable (by this user) for the life of the process; the bytes go.
    std::memset(value, 0, std::strlen(value));
    ::unsetenv(kSidePasswordVariable);
    return password;
}

QString SideProgramPath(const QString& program) {
    return QDir(ProgramDir()).filePath(program);
}

bool SideProgramExists(const QString& program) {
    const QFileInfo info(SideProgramPath(program));
    return info.isFile();
}

QString SideProgramServerName(const QString& program) {
    // The folder keeps two installations (and two test runs) of one user apart.
    const QByteArray folder =
        QCryptographicHash::hash(programFolder().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    // One arg call fills all three places in a single pass, so a percent sign in the program name
    // is not taken for a place. Both programs must build the same name, or a running copy is not
    // noticed.
    return QStringLiteral("orvessa-%1-%2-%3")
        .arg(QString::number(::getuid()), program.toLower(), QString::fromLatin1(folder));
}

// Running means that something accepts a connection on the name. The probe may block for up to two
// seconds, and the holder sees a connection that closes without sending anything.
bool SideProgramRunning(const QString& program) {
    QLocalSocket socket;
    socket.connectToServer(SideProgramServerName(program));
    // A name nobody holds is refused at once; a live holder accepts at once.
    const bool answered = socket.waitForConnected(2000);
    socket.abort();
    return answered;
}

// Takes the name for this copy, which keeps it as long as the server listens. False means another
// copy holds it or listening failed.
bool HoldSideProgramName(QLocalServer* server, const QString& program) {
    const QString name = SideProgramServerName(program);
    if (SideProgramRunning(program))
        return false;
    // Limits connections to the same user; it has to be set before listen to take effect.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (server->listen(name))
        return true;
    // In use: a copy that started meanwhile answers; one that died left its name behind.
    if (server->serverError() != QAbstractSocket::AddressInUseError || SideProgramRunning(program))
        return false;
    // Reached only after the second probe found nobody answering; removing the name of a live copy
    // would let two copies run side by side.
    QLocalServer::removeServer(name);
    return server->listen(name);
}

// The line should come from BuildSideArgs. It is passed as a single argument without a shell, so
// blanks in names need no quoting. True means the process was launched, not that it accepted the
// login.
bool StartSideProgram(const QString& program, const QString& line, const QString& password, qint64* pid) {
    QProcess process;
    process.setProgram(SideProgramPath(program));
    process.setArguments({line});
    process.setWorkingDirectory(ProgramDir());
    // The environment set below replaces the inherited one, so it starts from a full copy and adds
    // the password. Other users can often see arguments in process lists, which is why the
    // password is not in the line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSidePasswordVariable), password);
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    // Detached, so the program keeps running after this one ends.
    return process.startDetached(pid);
}
