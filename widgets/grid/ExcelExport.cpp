/*
 * Exports a grid to an .xlsx file named after its title and the day. ExportSpreadToExcel asks for
 * the folder, settles an existing file and the folder's state, and only then writes, first to a
 * temporary file that is renamed over the target. The chosen folder is kept in the user's settings
 * as the next starting point. The folder chooser is one replaceable function shared by the whole
 * process.
 */
#include "widgets/grid/ExcelExport.h"

#include "core/files/Desktop.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadXlsx.h"
#include "widgets/screens/StatusLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString kNewLine = QStringLiteral("\r\n");
const QString kLastFolderKey = QStringLiteral("ExcelExport/Folder");

QSettings userSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillon"),
                     QStringLiteral("Tarvano"));
}

// The function-local static is built on first use, and the reference lets SetFolderChooser swap it
// in place.
FolderChooser& chooser() {
    static FolderChooser c = [](QWidget* owner, const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
    };
    return c;
}

// Every way out of the export leaves the pointer and the busy flag as the program expects.
struct ExportEnd {
    ~ExportEnd() {
        RestorePointer();
        gBusy = false;
    }
};

// The pointer is restored before the box opens, so the user does not answer it under an hourglass.
void reportFailure(const QString& title, const QString& path, const QString& reason) {
    RestorePointer();
    MsgBox(QStringLiteral("엑셀파일을 만들지 못했습니다.") + kNewLine + kNewLine +
               QDir::toNativeSeparators(path) + kNewLine + reason,
           MsgIcon::Critical, MsgButtons::Ok, title);
}

} // namespace

FolderChooser SetFolderChooser(FolderChooser c) {
    FolderChooser previous = chooser();
    // An empty function is ignored, because BrowseFolder calls the chooser unchecked and would
    // throw. The previous one is returned either way, so a caller can put it back.
    if (c)
        chooser() = std::move(c);
    return previous;
}

QString BrowseFolder(QWidget* owner, const QString& title, const QString& startFolder) {
    return chooser()(owner, title, startFolder);
}

// A title "A/B" on 2 January 2024 gives "A_B20240102.xlsx". The same title and day give the same
// name, which is why the export has to ask about replacing.
QString ExportFileName(const QString& title, const QDate& date) {
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString name = title;
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c))
            c = QLatin1Char('_');
    }
    return name + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".xlsx");
}

QString ExportStartFolder() {
    const QString last = userSettings().value(kLastFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void ExportSpreadToExcel(SpreadGrid* spd, QWidget* owner, const QString& title, bool twoHeaderRows) {
    const ExportEnd end;
    const QString folder = BrowseFolder(
        owner, QStringLiteral("엑셀파일을 저장하실 폴더를 선택하여 주십시오."), ExportStartFolder());
    if (folder.isEmpty())
        return;
    // Remembered as soon as it is picked, even if the export is then declined or fails.
    userSettings().setValue(kLastFolderKey, folder);
    // Read once, so the file name and the question below show the same day even across midnight.
    const QDate today = OfficeToday();
    const QString path = QDir(folder).filePath(ExportFileName(title, today));
    if (!spd) {
        reportFailure(title, path, QStringLiteral("내보낼 목록이 없습니다."));
        return;
    }
    // exists() follows links and is false for a dangling one; isSymLink catches that case, so a
    // link is not replaced unasked.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        const MsgAnswer a =
            MsgBox(title + today.toString(QStringLiteral("yyyyMMdd")) +
                       QStringLiteral("을 엑셀파일이 이미 존재합니다. 삭제하신후 계속 진행하시겠습니까?."),
                   MsgIcon::Critical, MsgButtons::YesNo, title);
        if (a != MsgAnswer::Yes)
            return;
    }
    const QFileInfo dir(folder);
    if (!dir.isDir()) {
        reportFailure(title, path, QStringLiteral("폴더가 없습니다."));
        return;
    }
    if (!dir.isWritable()) {
        reportFailure(title, path, QStringLiteral("폴더에 쓸 수 있는 권한이 없습니다."));
        return;
    }

    ShowHourglass();
    gBusy = true; // a long list streams for a while
    // Written beside the target and moved over it only when complete.
    const QString part =
        QDir(folder).filePath(QStringLiteral(".") + QFileInfo(path).fileName() + QStringLiteral(".") +
                              QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".part"));
    QFile::remove(part);
    QString reason;
    const auto progress = [&title](qint64 done, qint64 total) {
        SetStatusText(QStringLiteral("[ ") + title + QStringLiteral(" ]  -  엑셀파일 저장중 : ") + FormatCount(done) +
                      QStringLiteral(" / ") + FormatCount(total) + QStringLiteral(" 건"));
    };
    // From here on each failure removes the partial file before reporting, and the target is still
    // untouched.
    if (!WriteSpreadXlsx(*spd->sheet(), twoHeaderRows, part, &reason, progress)) {
        QFile::remove(part);
        reportFailure(title, path, reason);
        return;
    }
    // QFile::rename refuses an existing target; std::rename replaces it on POSIX systems.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        // errno is read before the remove, which could overwrite it.
        reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(part);
        reportFailure(title, path, reason);
        return;
    }
    RestorePointer();
    OpenWrittenFile(path, title);
}
