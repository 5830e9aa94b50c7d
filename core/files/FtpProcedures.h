// The file-server steps that the transfer dialog and the settings dialog share. Each reports its own
// failure through the error reporter and returns normally.
#pragma once

#include "core/files/FtpClient.h"

#include <QString>

// The file-server settings of the shop (server, port, login, passive mode).
FtpSettings CurrentFtpSettings();

// Connects with the shop's settings; false after the failure was reported.
bool FtpConnect(FtpClient& ftp);
void FtpDisconnect(FtpClient& ftp);
// Makes `folder`, below the current one, current, creating it when missing. With FTPNOFOLDERS on,
// `folder` is emptied and the current folder stays. False when the folder could not be entered.
bool FtpEnterFolder(FtpClient& ftp, QString& folder);
// As FtpEnterFolder, for a folder that one upload alone may use: `folder` when this call makes it,
// or when it is `ownFolder` (absolute, as an upload's server path names it: the folder of the same
// record's earlier file; empty for none); else the first of "<folder>_2", "<folder>_3", ... that
// this call makes. A folder that exists already belongs to another record's file, and one made at
// the same moment by another workstation fails to be made here, so no two uploads share a folder.
// `folder` comes back as entered; false when no folder could be made or entered.
bool FtpEnterOwnFolder(FtpClient& ftp, QString& folder, const QString& ownFolder);
// Downloads a path written back by an upload; on failure `localPath` is emptied and the connection closed.
bool FtpReceiveFile(FtpClient& ftp, const QString& remotePath, QString& localPath);
// Deletes folder/fileName when the folder lists a file of exactly that name; a fileName that is no
// single name (RemoteName.h) is refused. False after a reported failure.
bool FtpDeleteFile(FtpClient& ftp, const QString& folder, const QString& fileName);
