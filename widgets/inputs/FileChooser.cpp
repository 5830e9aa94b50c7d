#include "widgets/inputs/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Where the dialog opens: the folder of the last file taken, else the user's documents (or home),
// never the program's own folder that happens to be the current one.
QString& lastFolder() {
    static QString folder;
    return folder;
}

QString startFolder() {
    if (!lastFolder().isEmpty() && QDir(lastFolder()).exists())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

FileChooser& chooser() {
    static FileChooser c = [](QWidget* owner, const QString& title, const QString& filter) {
        const QString path = QFileDialog::getOpenFileName(owner, title, startFolder(), filter);
        if (!path.isEmpty())
            lastFolder() = QFileInfo(path).absolutePath();
        return path;
    };
    return c;
}

} // namespace

FileChooser SetFileChooser(FileChooser c) {
    FileChooser previous = chooser();
    if (c)
        chooser() = std::move(c);
    return previous;
}

QString ChooseFile(QWidget* owner, const QString& title, const QString& filter) {
    return chooser()(owner, title, filter);
}
