// Folder listings of a file server: the machine form (MLSD) and the human one (LIST) that servers
// without MLSD give, in the usual Unix ("ls -l") and DOS (IIS) forms. Names are UTF-8.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct FtpEntry {
    QString name;
    bool isFolder = false;
};

// "type=dir;size=0;modify=20240105093000; name" lines; the folder itself and its parent left out.
QList<FtpEntry> ParseMlsdListing(const QByteArray& body);
// LIST lines in either form; "total" lines, "." and ".." and lines of no known form left out.
// A link is listed under its own name, as a file.
QList<FtpEntry> ParseListListing(const QByteArray& body);
