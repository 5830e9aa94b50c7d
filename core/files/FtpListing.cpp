/*
 * Turns the raw text of a folder listing into entries of name and folder flag. One parser reads
 * the MLSD format, the other the Unix and DOS styles of LIST; both take their lines from lines()
 * and skip what they cannot read, so an odd line costs one entry and not the listing.
 */
#include "core/files/FtpListing.h"

#include <QRegularExpression>

namespace {

// Accepts both "\r\n" and "\n" endings and drops empty lines, such as the one after the last
// break.
QList<QByteArray> lines(const QByteArray& body) {
    QList<QByteArray> out;
    for (const QByteArray& line : body.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (!l.isEmpty())
            out << l;
    }
    return out;
}

bool isDotFolder(const QString& name) {
    return name == QLatin1String(".") || name == QLatin1String("..");
}

} // namespace

// "Type=dir;Size=4096; car 1" splits at the first space: the facts become "type=dir;size=4096;"
// and the name keeps its own space as "car 1". The entries for the folder itself and its parent
// are left out.
QList<FtpEntry> ParseMlsdListing(const QByteArray& body) {
    QList<FtpEntry> entries;
    for (const QByteArray& l : lines(body)) {
        const int sp = l.indexOf(' ');
        if (sp < 0)
            continue;
        const QByteArray facts = l.left(sp).toLower();
        if (facts.contains("type=cdir") || facts.contains("type=pdir"))
            continue;
        entries.append({QString::fromUtf8(l.mid(sp + 1)), facts.contains("type=dir")});
    }
    return entries;
}

QList<FtpEntry> ParseListListing(const QByteArray& body) {
    // drwxr-xr-x  2 ftp ftp  4096 Jan 05 09:30 name   (or "Jan  5  2023", "1월  5 09:30",
    // "2024-01-05 09:30"); owner and group may be missing. The lazy owner part finds the first
    // size-and-date, so that a name that looks like a date stays whole.
    static const QRegularExpression unix(QStringLiteral(
        "^([-dlbcps])[-rwxsStTlL]{9}\\S*\\s+\\d+\\s+(?:\\S+\\s+){0,2}?\\d+\\s+"
        "(?:\\S+\\s+\\d{1,2}\\s+(?:\\d{1,2}:\\d{2}|\\d{4})|\\d{4}-\\d{2}-\\d{2}\\s+\\d{1,2}:\\d{2})\\s(.+)$"));
    // 01-05-24  09:30AM       <DIR>          name
    static const QRegularExpression dos(
        QStringLiteral("^\\d{1,2}-\\d{1,2}-\\d{2,4}\\s+\\d{1,2}:\\d{2}\\s*(?:[AaPp][Mm])?\\s+(<[Dd][Ii][Rr]>|\\d+)\\s+(.+)$"));
    QList<FtpEntry> entries;
    for (const QByteArray& l : lines(body)) {
        const QString line = QString::fromUtf8(l);
        FtpEntry e;
        if (const QRegularExpressionMatch m = unix.match(line); m.hasMatch()) {
            e.name = m.captured(2);
            e.isFolder = m.captured(1) == QLatin1String("d");
            // A link shows its target as well: "photo -> /data/photo" is cut to "photo". It counts
            // as no folder, whatever it points to.
            if (m.captured(1) == QLatin1String("l")) {
                const int arrow = e.name.indexOf(QLatin1String(" -> "));
                if (arrow > 0)
                    e.name.truncate(arrow);
            }
        } else if (const QRegularExpressionMatch d = dos.match(line); d.hasMatch()) {
            e.name = d.captured(2);
            // This column holds either "<DIR>" or a size in digits, so its first character
            // decides.
            e.isFolder = d.captured(1).startsWith(QLatin1Char('<'));
        } else {
            // Summary lines such as "total 12" match neither pattern.
            continue;
        }
        if (!isDotFolder(e.name))
            entries.append(e);
    }
    return entries;
}
