/*
 * Writes event texts to one file per office day and renames it at the exit. append opens the file
 * itself when the date has changed; once a file fails, m_failed holds back further lines until the
 * next change of date.
 */
#include "callerid/server/CidEventLog.h"

#include "callerid/CidDb.h"
#include "core/settings/AppPaths.h"
#include "core/text/Cp949.h"
#include "core/settings/OfficeClock.h"

#include <QDir>
#include <QFile>

namespace {

// The number by which the reporter shows a file that could not be made or written.
constexpr long kFileAccessError = 75;

// Answers false, so that a caller reports and returns in one statement.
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
    // 5 March 2024, 14:07 gives "Log20240305_14_07", without an extension.
    return QStringLiteral("Log") + at.toString(QStringLiteral("yyyyMMdd_HH_mm"));
}

CidEventFile::CidEventFile(QString folder) : m_folder(std::move(folder)) {}

CidEventFile::~CidEventFile() = default;

QString CidEventFile::path() const {
    return m_file ? m_file->fileName() : QString();
}

bool CidEventFile::open(const QDateTime& at) {
    m_file.reset();
    // Set before anything can fail, so that append does not try again at every line of that day.
    m_day = at.date();
    // Said once: the report may come back here as a line of the list.
    m_failed = true;
    if (!QDir().mkpath(folder()))
        return fail(QStringLiteral("이벤트 기록 폴더를 만들 수 없습니다"), folder());
    auto file = std::make_unique<QFile>(QDir(folder()).filePath(CidEventLogName(at)));
    // Unbuffered: each line is in the system's hands when append returns.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fail(QStringLiteral("이벤트 기록 파일을 만들 수 없습니다"), file->fileName());
    m_file = std::move(file);
    m_failed = false;
    return true;
}

void CidEventFile::append(const QString& text) {
    const QDateTime now = OfficeNow();
    // m_day starts as a null date, unequal to today, so the first line opens a file too.
    if (now.date() != m_day && !open(now))
        return;
    if (m_failed || !m_file)
        return;
    const QByteArray line = ToCp949(text) + "\r\n";
    if (m_file->write(line) != line.size()) {
        // Flag and file are settled before the report, which may come back into append.
        m_failed = true;
        const QString path = m_file->fileName();
        m_file.reset();
        fail(QStringLiteral("이벤트 기록 파일을 쓸 수 없습니다"), path);
    }
}

bool CidEventFile::finish() {
    const QDateTime now = OfficeNow();
    if (!QDir().mkpath(folder()))
        return fail(QStringLiteral("이벤트 기록 폴더를 만들 수 없습니다"), folder());
    const QString target = QDir(folder()).filePath(CidEventLogName(now));
    const QString current = path();
    m_file.reset();
    m_failed = true;
    // The file already has its final name; going on would remove the log itself as the old target.
    if (current == target)
        return true;
    // QFile::rename does not overwrite, so an existing target has to go first.
    if (QFile::exists(target) && !QFile::remove(target))
        return fail(QStringLiteral("이벤트 기록 파일을 지울 수 없습니다"), target);
    // Also the case after a failed write, which leaves no open file and so no path.
    if (current.isEmpty()) {
        QFile empty(target);
        if (!empty.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("이벤트 기록 파일을 만들 수 없습니다"), target);
        return true;
    }
    if (!QFile::rename(current, target))
        return fail(QStringLiteral("이벤트 기록 파일을 옮길 수 없습니다"), target);
    return true;
}
