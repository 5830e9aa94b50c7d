// The maker's side of an update: the list of a folder laid out as the program folder, written
// with its signature into that folder, and the key pair it is signed with.
#pragma once

#include "updater/UpdateList.h"

#include <QString>
#include <optional>

// Lists every file under `folder` (but the list and its signature) at `version`, the notes file
// named when one is given, and writes update.lst and update.lst.sig there. Nothing when a file
// cannot be listed (a name the launcher would refuse, a file too large), the notes are not one of
// the files or the key is no secret key: then `fault` says why.
std::optional<UpdateList> PublishUpdateFolder(const QString& folder, const QString& version,
                                              const QString& notes, const QByteArray& secretKey,
                                              QString* fault = nullptr);
