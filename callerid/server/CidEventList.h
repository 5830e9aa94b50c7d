// The caller-ID server's event list as data: every step of the server is one line, keyed "S1",
// "S2", ... in order, its text the office's date and time "[YY-MM-DD HH:MM] " and the message. The
// window shows the lines; the log file writes their texts. Lines are never removed while it runs,
// so a line is kept in a dozen bytes: its prefix and its message are kept once each however many
// lines repeat them (a day of calls repeats a few dozen texts).
#pragma once

#include "callerid/CidEvents.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct CidEventLine {
    QString key;
    QString text;
    CidEventPicture picture = CidEventPicture::Info;
};

// "[YY-MM-DD HH:MM] " of `at`.
QString CidEventPrefix(const QDateTime& at);

class CidEventList {
public:
    // A line at the office's now (OfficeNow).
    void append(const QString& message, CidEventPicture picture);
    int size() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    // Line `i` (0 is "S1").
    CidEventLine line(int i) const;
    CidEventLine last() const { return line(size() - 1); }
    QString text(int i) const;
    CidEventPicture picture(int i) const { return CidEventPicture(m_lines[size_t(i)].picture); }
    QStringList texts() const;

private:
    struct Kept {
        quint32 prefix;
        quint32 message;
        quint8 picture;
    };
    quint32 keep(const QString& text);

    std::vector<Kept> m_lines;
    QStringList m_texts;
    QHash<QString, quint32> m_ids;
};
