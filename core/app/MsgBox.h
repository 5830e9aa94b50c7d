// The one message box of the suite. Tests replace the handler to record and answer.
#pragma once

#include <QString>
#include <functional>

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MsgRequest {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

using MsgHandler = std::function<MsgAnswer(const MsgRequest&)>;

// Shows a modal box; an empty title gives the product title.
MsgAnswer MsgBox(const QString& text, MsgIcon icon = MsgIcon::Information, MsgButtons buttons = MsgButtons::Ok,
                 const QString& title = {});

// Replaces the handler and returns the previous one; an empty handler restores the default.
MsgHandler SetMsgBoxHandler(MsgHandler handler);

// The default: the widget side installs the message box at start; without it (no screen) the
// text goes to the error output and a question is answered No. Empty restores that.
void SetDefaultMsgBoxHandler(MsgHandler handler);
