/*
 * Builds the server's event lines, stamping each with the office time at the moment it is added.
 */
#include "callerid/CidEventList.h"

#include "core/settings/OfficeClock.h"

QString CidEventPrefix(const QDateTime& at) {
    return QLatin1Char('[') + at.toString(QStringLiteral("yy-MM-dd HH:mm")) + QStringLiteral("] ");
}

const CidEventLine& CidEventList::append(const QString& message, CidEventPicture picture) {
    m_lines.append({QLatin1Char('S') + QString::number(m_lines.size() + 1), CidEventPrefix(OfficeNow()) + message,
                    picture});
    // The reference holds only until the next append, which may move the lines.
    return m_lines.last();
}

QStringList CidEventList::texts() const {
    QStringList out;
    out.reserve(m_lines.size());
    for (const CidEventLine& line : m_lines)
        out << line.text;
    return out;
}
