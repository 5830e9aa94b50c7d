// The open-file dialog of every screen that takes a file from the user. Tests replace it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks for a file to open, starting in the folder of the last file taken or else the user's
// documents (home when there are none); the empty text when the user cancels.
using FileChooser = std::function<QString(QWidget* owner, const QString& title, const QString& filter)>;
// Replaces the dialog and returns the previous one; an empty chooser keeps the current one.
FileChooser SetFileChooser(FileChooser chooser);
QString ChooseFile(QWidget* owner, const QString& title, const QString& filter);
