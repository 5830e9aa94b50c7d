// Names from outside (a picked file, a stored server path) on their way into an FTP command, a
// server URL or a local folder, checked here and nowhere else: a control character would end the
// command it stands in and send the rest as a command of its own with the shop's account, and a
// separator or a dot name would lead out of the folder the name belongs in.
#pragma once

#include <QString>

enum class NameFault {
    None,
    Empty,       // nothing, or blanks only
    ControlChar, // CR, LF, NUL, TAB, every character below 0x20, DEL and the C1 controls
    Separator,   // "/" or "\" inside a single name
    DotName,     // "." or "..", which name a folder, not a file
};

// One file or folder name as it stands inside its folder.
NameFault CheckRemoteName(const QString& name);
// A path of names joined by "/" or "\" for the file server: no step may hold a control character
// (".", ".." and blank steps are the path's own, resolved by the client).
NameFault CheckRemotePath(const QString& path);
// Why `name` is refused, naming it with every control character shown as a visible sign; empty
// for NameFault::None.
QString NameFaultText(const QString& name, NameFault fault);
// `name` as a file inside `folder` (absolute); empty when the name is refused.
QString FileInFolder(const QString& folder, const QString& name);
// A relative path of names joined by "/" (a file of a signed update list) as a file under
// `folder`: every step a name CheckRemoteName accepts, no leading "/" or drive, and no step
// through a link that leads out of the folder. Empty when the path is refused.
QString FileUnderFolder(const QString& folder, const QString& relativePath);
