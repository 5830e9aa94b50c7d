// The caller-ID server's event list as data: every step of the server is one line, keyed "S1",
// "S2", ... in order, its text the office's date and time "[YY-MM-DD HH:MM] " and the message. The
// window shows the lines; the log file writes their texts. Lines are never removed while it runs.
#pragma once

#include "callerid/CidEvents.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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
    const CidEventLine& append(const QString& message, CidEventPicture picture);
    const QList<CidEventLine>& lines() const { return m_lines; }
    QStringList texts() const;

private:
    QList<CidEventLine> m_lines;
};
