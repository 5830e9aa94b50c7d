#include "callerid/server/CidEventLog.h"

#include "callerid/CidDb.h"
#include "core/settings/AppPaths.h"
#include "core/text/Cp949.h"
#include "core/settings/OfficeClock.h"

#include <QDir>
#include <QSaveFile>

namespace {

// The number by which the reporter shows a file that could not be made or written.
constexpr long kFileAccessError = 75;

bool fail(const QString& what, const QString& path) {
    CidShowDBError(DbError{kFileAccessError,
                           what + QStringLiteral(" : ") + QDir::toNativeSeparators(path), QString()});
    return false;
}

} // namespace

QString CidEventLogFolder() {
    return AppFile(QStringLiteral("Log"));
}

QString CidEventLogName(const QDateTime& at) {
    return QStringLiteral("Log") + at.toString(QStringLiteral("yyyyMMdd_HH_mm"));
}

bool WriteEventLog(const QStringList& lines, const QString& folder) {
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("이벤트 기록 폴더를 만들 수 없습니다"), folder);
    const QString path = QDir(folder).filePath(CidEventLogName(OfficeNow()));
    QByteArray text;
    for (const QString& line : lines)
        text += ToCp949(line) + "\r\n";
    // Written beside itself and moved over an earlier file of the same minute, so that a failed
    // write leaves no half file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("이벤트 기록 파일을 만들 수 없습니다"), path);
    if (file.write(text) != text.size() || !file.commit())
        return fail(QStringLiteral("이벤트 기록 파일을 쓸 수 없습니다"), path);
    return true;
}
