#include "callerid/server/CidEventList.h"

#include "core/settings/OfficeClock.h"

QString CidEventPrefix(const QDateTime& at) {
    return QLatin1Char('[') + at.toString(QStringLiteral("yy-MM-dd HH:mm")) + QStringLiteral("] ");
}

quint32 CidEventList::keep(const QString& text) {
    const auto found = m_ids.constFind(text);
    if (found != m_ids.constEnd())
        return *found;
    const auto id = quint32(m_texts.size());
    m_texts.append(text);
    m_ids.insert(text, id);
    return id;
}

void CidEventList::append(const QString& message, CidEventPicture picture) {
    m_lines.push_back({keep(CidEventPrefix(OfficeNow())), keep(message), quint8(picture)});
}

QString CidEventList::text(int i) const {
    const Kept& k = m_lines[size_t(i)];
    return m_texts[qsizetype(k.prefix)] + m_texts[qsizetype(k.message)];
}

CidEventLine CidEventList::line(int i) const {
    return {QLatin1Char('S') + QString::number(i + 1), text(i), picture(i)};
}

QStringList CidEventList::texts() const {
    QStringList out;
    out.reserve(size());
    for (int i = 0; i < size(); ++i)
        out << text(i);
    return out;
}
