/*
 * Asks the user for a file through a replaceable function, by default Qt's open dialog;
 * SetFileChooser returns the previous function for restoring and ignores an empty one.
 */
#include "widgets/FileChooser.h"

#include <QFileDialog>

namespace {

FileChooser& chooser() {
    static FileChooser c = [](QWidget* owner, const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, title, QString(), filter);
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
