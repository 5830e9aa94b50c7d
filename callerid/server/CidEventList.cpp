/*
 * Stamps messages with the office time into a bounded queue; m_total counts on when old lines drop
 * out, so a line's index and key never change.
 */
#include "callerid/server/CidEventList.h"

#include "core/settings/OfficeClock.h"

QString CidEventPrefix(const QDateTime& at) {
    return QLatin1Char('[') + at.toString(QStringLiteral("yy-MM-dd HH:mm")) + QStringLiteral("] ");
}

void CidEventList::append(const QString& message, CidEventPicture picture) {
    m_lines.push_back({CidEventPrefix(OfficeNow()) + message, quint8(picture)});
    ++m_total;
    if (int(m_lines.size()) > kKept)
        m_lines.pop_front();
}

CidEventLine CidEventList::line(int i) const {
    // After 6001 lines first() is 1, and line(1) is keyed "S2".
    return {QLatin1Char('S') + QString::number(i + 1), text(i), picture(i)};
}

QStringList CidEventList::texts() const {
    QStringList out;
    out.reserve(qsizetype(m_lines.size()));
    for (const Kept& k : m_lines)
        out << k.text;
    return out;
}
