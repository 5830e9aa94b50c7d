/*
 * Reads and changes single values of INI files, loading the whole file anew on each call and
 * keeping nothing in between. Both entry points turn the text into a list of lines without line
 * ends and walk it with the same header and key tests. A write changes or adds one entry in that
 * list, with a header if the section is new, and then replaces the file as a whole. Failures go to
 * ReportError, while the caller gets the empty text.
 */
#include "core/settings/IniFile.h"

#include "core/app/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

struct IniLines {
    QStringList lines;
    // One flag for the whole file: a single CRLF in it makes a write end all lines with CRLF.
    bool crlf = false;
};

// A file that does not exist counts as success with no lines, so a read gives the empty text and a
// write can create it. False means that the file exists but cannot be opened.
bool readLines(const QString& file, IniLines& out) {
    QFile f(file);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = f.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    out.crlf = data.contains("\r\n");
    QString text = QString::fromUtf8(data);
    text.remove(QLatin1Char('\r'));
    out.lines = text.split(QLatin1Char('\n'));
    // Text that ends in a line break splits into one empty piece too many: "a=1\n" gives "a=1" and
    // "". Left in, it would add a blank line at each write, which puts its own line end after the
    // last line.
    if (!out.lines.isEmpty() && out.lines.last().isEmpty())
        out.lines.removeLast();
    return true;
}

// The section name of a header line, or a null text when the line is no header.
QString sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

// The first '=' ends the key, so a value may hold more of them: "url=a?b=c" gives "a?b=c". `value`
// may be null when only the match matters, as in SetIniValue.
bool isKeyLine(const QString& line, const QString& key, QString* value) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return false;
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq < 0 || t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value) {
        QString v = t.mid(eq + 1).trimmed();
        // Quotes keep blanks at the ends of a value that trimming would take. The size test stops
        // a lone quote, which both starts and ends the text, from counting as a pair.
        if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) ||
                              (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

void reportFileError(const QString& file, const QString& what) {
    ReportError({DbErr::CommandFailed, what + QStringLiteral(": ") + QDir::toNativeSeparators(file), QString()});
}

} // namespace

QString GetIniValue(const QString& section, const QString& key, const QString& file) {
    IniLines ini;
    if (!readLines(file, ini)) {
        reportFileError(file, QStringLiteral("설정 파일을 읽을 수 없습니다"));
        return QString();
    }
    bool inSection = false;
    for (const QString& line : std::as_const(ini.lines)) {
        const QString s = sectionOf(line);
        if (!s.isNull()) {
            // Set anew at each header, so a section that appears twice is searched in both places;
            // the first matching key wins.
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && isKeyLine(line, key, &value))
            return value;
    }
    return QString();
}

QString SetIniValue(const QString& section, const QString& key, const QString& value, const QString& file) {
    IniLines ini;
    if (!readLines(file, ini)) {
        reportFileError(file, QStringLiteral("설정 파일을 읽을 수 없습니다"));
        return QString();
    }
    const QString entry = key + QLatin1Char('=') + value;
    int sectionStart = -1;
    int insertAt = -1; // after the last non-empty line of the section
    bool written = false;
    for (int i = 0; i < ini.lines.size() && !written; ++i) {
        const QString s = sectionOf(ini.lines[i]);
        if (!s.isNull()) {
            // The next header ends the section. insertAt then still points before the blank lines
            // that close it: with "[A]", "x=1", "", "[B]" it is 2, and a new key lands right below
            // x=1.
            if (sectionStart >= 0)
                break;
            if (s.compare(section, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (isKeyLine(ini.lines[i], key, nullptr)) {
            // The whole line is replaced, so the key takes the spelling passed in and quotes
            // around the old value go.
            ini.lines[i] = entry;
            written = true;
        } else if (!ini.lines[i].trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (!written) {
        if (sectionStart >= 0) {
            ini.lines.insert(insertAt, entry);
        } else {
            ini.lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        }
    }

    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves the old file whole.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        reportFileError(file, QStringLiteral("설정 파일에 쓸 수 없습니다"));
        return QString();
    }
    const QString eol = ini.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    out.write((ini.lines.join(eol) + eol).toUtf8());
    if (!out.commit())
        reportFileError(file, QStringLiteral("설정 파일에 쓸 수 없습니다"));
    return QString();
}
