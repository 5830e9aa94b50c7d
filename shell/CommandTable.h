// What every ribbon command does: one row per command id.
#pragma once

#include "core/app/MsgBox.h"

#include <QList>
#include <QString>
#include <QVariant>

// Command ids the main window itself needs to know.
enum : int {
    kCmdNotice = 9811,
    kCmdRemoteSupport = 9812,
    kCmdHomePage = 9813,
    kCmdExit = 9814,
    kCmdCloseAll = 9815,
    kCmdResetStartPage = 9816,
    kCmdRequestBoard = 9817,
    kCmdManual = 9819,
};

enum class CommandAction {
    OpenForm,       // a screen in its opening mode
    Message,        // only a message box
    HomePage,       // HOMEURL in the browser
    ManualPage,     // MANUALURL in the browser
    Exit,           // the main window's closing question
    CloseAll,       // close every child window
    ResetStartPage, // forget the start page and its saved layout
    Service,        // a named operation of another part of the program
};

enum class OpenMode {
    Front, // one window; a repeated command brings it to the front
    Show,  // one window; a repeated command brings it to the front, as Front does
    New,   // another window on every command
    Modal, // a modal dialog over the main window
};

// One thing set on a new form before it shows, in table order.
struct FormPreset {
    enum Kind { Property, Call, Tab };
    Kind kind;
    QString name;   // the property, or the invokable method taking one text
    QVariant value; // the value, the method's argument, or the tab index of `TabControl`
};

struct CommandEntry {
    int id = 0;
    QString caption; // the ribbon caption without its blanks
    CommandAction action = CommandAction::OpenForm;
    OpenMode mode = OpenMode::Front;
    QString form; // the form to open, or the service's name
    QList<FormPreset> presets;
    QString text, title; // Message
    MsgIcon icon = MsgIcon::None;
};

const QList<CommandEntry>& CommandTable();
// Null for an id that the table does not know.
const CommandEntry* FindCommand(int id);
// The caption of the first command that opens `form`; the form's name when none does.
QString FormCaption(const QString& form);
