/*
 * Wraps the core workbook read with a limit on sheets and a log of the last attempt. The outcome
 * is settled first and then logged, so a log that cannot be opened does not change what the caller
 * gets.
 */
#include "fleet/models/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace {

TariffBookStatus tariffStatus(WorkbookStatus status, const WorkbookSheet& book) {
    switch (status) {
    case WorkbookStatus::Ok:
        return book.sheetNames.size() > kMaxWorkbookSheets ? TariffBookStatus::TooManySheets : TariffBookStatus::Ok;
    case WorkbookStatus::NotAWorkbook: return TariffBookStatus::NotAWorkbook;
    case WorkbookStatus::Unreadable: break;
    }
    return TariffBookStatus::Unreadable;
}

} // namespace

QString WorkbookLogPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("log.txt"));
}

TariffBookStatus ReadFirstSheetLogged(const QString& path, WorkbookSheet* out, QString* detail) {
    // The second argument is a reference, so the sheet count is taken after ReadFirstSheet has
    // filled `out`.
    const TariffBookStatus status = tariffStatus(ReadFirstSheet(path, out, detail), *out);
    // A refused book hands over no rows, but its sheet names stay for the log.
    if (status == TariffBookStatus::TooManySheets)
        out->rows.clear();
    const QString log = WorkbookLogPath();
    // The folder may not exist yet, and opening the file would not create it.
    QDir().mkpath(QFileInfo(log).absolutePath());
    QFile f(log);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream s(&f);
        s << "file: " << QDir::toNativeSeparators(path) << '\n';
        s << "sheets: " << out->sheetNames.size() << " (" << out->sheetNames.join(QStringLiteral(", ")) << ")\n";
        switch (status) {
        case TariffBookStatus::Ok: s << "rows: " << out->rows.size() << '\n'; break;
        case TariffBookStatus::TooManySheets: s << "error: more than " << kMaxWorkbookSheets << " sheets\n"; break;
        default: s << "error: " << *detail << '\n'; break;
        }
    }
    return status;
}
