#include "sms/SmsRunState.h"

#include <QCryptographicHash>
#include <unistd.h>

namespace {

constexpr qint64 kHeaderBytes = 96;
// The disk is told now and then, not at every row: a write per row already outlives a killed
// program; a power cut may lose the marks of the last second.
constexpr qint64 kSyncEveryMs = 1000;

// The hand-off by what it holds: the same list handed over again (a new start after a kill goes
// through Orvessa's hand-off again) finds its state, another list starts over.
QByteArray header(const QString& dataPath) {
    QFile data(dataPath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (data.open(QIODevice::ReadOnly))
        hash.addData(&data);
    QByteArray h = "ORVSMSRUN2 " + hash.result().toHex();
    h = h.leftJustified(kHeaderBytes - 1, ' ', true) + '\n';
    return h;
}

} // namespace

bool SmsRunState::open(qint64 records, const QString& dataPath, const QString& statePath) {
    close();
    const QByteArray head = header(dataPath);
    m_file.setFileName(statePath);
    if (!m_file.open(QIODevice::ReadWrite))
        return false;
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray kept = m_file.read(kHeaderBytes + records + 1);
    if (kept.size() == kHeaderBytes + records && kept.left(kHeaderBytes) == head) {
        m_marks = kept.mid(kHeaderBytes);
        for (char& c : m_marks) {
            if (c != Queued && c != InFlight && c != Sent && c != Refused)
                c = Queued;
        }
        return true;
    }
    m_marks = QByteArray(records, Queued);
    if (!m_file.resize(0) || !m_file.seek(0) || m_file.write(head + m_marks) != kHeaderBytes + records ||
        !m_file.flush()) {
        close();
        return false;
    }
    sync();
    return true;
}

void SmsRunState::close() {
    if (m_file.isOpen()) {
        sync();
        m_file.close();
    }
    m_marks.clear();
}

qint64 SmsRunState::wentOut() const {
    return m_marks.count(char(Sent)) + m_marks.count(char(InFlight));
}

SmsRunState::Mark SmsRunState::mark(qint64 record) const {
    return record >= 1 && record <= m_marks.size() ? Mark(m_marks[record - 1]) : Queued;
}

bool SmsRunState::went(qint64 record) const {
    const Mark m = mark(record);
    return m == Sent || m == InFlight;
}

void SmsRunState::setMark(qint64 record, Mark mark) {
    if (!m_file.isOpen() || record < 1 || record > m_marks.size() || m_marks[record - 1] == mark)
        return;
    m_marks[record - 1] = mark;
    if (m_file.seek(kHeaderBytes + record - 1) && m_file.write(&m_marks.constData()[record - 1], 1) == 1)
        m_file.flush();
    if (!m_synced.isValid() || m_synced.elapsed() >= kSyncEveryMs)
        sync();
}

void SmsRunState::sync() {
    if (m_file.isOpen()) {
        m_file.flush();
        ::fdatasync(m_file.handle());
    }
    m_synced.start();
}

void SmsRunState::reset() {
    if (!m_file.isOpen())
        return;
    m_marks.fill(Queued);
    if (m_file.seek(kHeaderBytes))
        m_file.write(m_marks);
    sync();
}

SmsRunState& HandOffRunState() {
    static SmsRunState state;
    return state;
}
