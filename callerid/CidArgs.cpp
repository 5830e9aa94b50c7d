#include "callerid/CidArgs.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/app/SideProgram.h"

namespace {

constexpr int kFields = 9;
// What the reporter is told of a short line: the fault of a piece that is not there.
constexpr long kMissingPiece = 9;

} // namespace

bool ReadCidArgs(CidProgram program, const QStringList& arguments, const QString& password) {
    gCidArgs = CidArgValues();
    const QString line = arguments.join(QLatin1Char(' '));
    if (line.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("연결된 데이터베이스 없습니다. 정상적으로 작동하지 않습니다."), MsgIcon::Critical, MsgButtons::Ok,
               program == CidProgram::Halvex ? QStringLiteral("데이터베이스 연결실패") : QStringLiteral("연결실패"));
        return program == CidProgram::Halvex;
    }
    const QStringList pieces = line.split(kSideArgSeparator, Qt::KeepEmptyParts);
    QString* into[kFields] = {&gCidArgs.dbName, &gCidArgs.dbServer, &gCidArgs.dbPort,
                              &gCidArgs.dbUser, &gCidArgs.dbPass,   &gCidArgs.ownRegNo,
                              &gCidArgs.adminCd, &gCidArgs.adminNm, &gCidArgs.agentCd};
    const int taken = qMin(int(pieces.size()), kFields);
    for (int i = 0; i < taken; ++i)
        *into[i] = pieces[i];
    // The password's field travels empty; the value is the one the environment gave.
    gCidArgs.dbPass = password;
    const QString branch = program == CidProgram::Halvex ? gCidArgs.agentCd.trimmed() : gCidArgs.agentCd;
    if (branch == QLatin1String("0"))
        gCidArgs.agentCd.clear();
    if (taken < kFields) {
        if (program == CidProgram::Halvex)
            MsgBox(QStringLiteral("사용자정보 받는 중 오류 발생"), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("파라미터 오류"));
        gErr = {kMissingPiece,
                QStringLiteral("실행 인자의 항목이 모자랍니다 (%1개 중 %2개).").arg(kFields).arg(taken), QString()};
        // The program's reporter (CidShowDBError) tells it.
        ShowDBError(gErr);
    }
    return true;
}
