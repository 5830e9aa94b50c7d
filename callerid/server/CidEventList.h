// The caller-ID server's event list as data: every step of the server is one line, keyed "S1",
// "S2", ... in order, its text the office's date and time "[YY-MM-DD HH:MM] " and the message. The
// window shows the lines; the log file (CidEventFile) takes each as it comes. Only the last kKept
// lines stay in memory, more than the window shows: a day of calls, or a peer that floods, costs
// the list no more than that.
#pragma once

#include "callerid/CidEvents.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>

struct CidEventLine {
    QString key;
    QString text;
    CidEventPicture picture = CidEventPicture::Info;
};

// "[YY-MM-DD HH:MM] " of `at`.
QString CidEventPrefix(const QDateTime& at);

class CidEventList {
public:
    static constexpr int kKept = 6000;

    // A line at the office's now (OfficeNow).
    void append(const QString& message, CidEventPicture picture);
    // Every line since the start, kept or let go.
    int size() const { return m_total; }
    bool isEmpty() const { return m_total == 0; }
    // The index of the oldest line still kept.
    int first() const { return m_total - int(m_lines.size()); }
    // Line `i` (0 is "S1"), from first() to size() - 1.
    CidEventLine line(int i) const;
    CidEventLine last() const { return line(size() - 1); }
    QString text(int i) const { return kept(i).text; }
    CidEventPicture picture(int i) const { return CidEventPicture(kept(i).picture); }
    // The kept lines' texts, oldest first.
    QStringList texts() const;

private:
    struct Kept {
        QString text;
        quint8 picture;
    };
    const Kept& kept(int i) const { return m_lines[size_t(i - first())]; }

    std::deque<Kept> m_lines;
    int m_total = 0;
};
