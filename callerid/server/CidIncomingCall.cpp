/*
 * Takes a call from its ring to a stored row and a notice, and keeps those the database could not
 * take in a queue mirrored to a file. handle() tries store() while the queue is empty, broadcasts,
 * and appends the call if it was not stored, so a non-empty queue doubles as the sign that the
 * database is away. flush() empties the queue from the front through the same store(), and save()
 * rewrites the file when a call joins or leaves. Until keepIn() has set the path, save() does
 * nothing and the queue lives in memory alone.
 */
#include "callerid/server/CidIncomingCall.h"

#include "callerid/server/CidCallLog.h"
#include "callerid/CidDb.h"
#include "core/settings/AppPaths.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>
#include <optional>

namespace {

// The time is kept as four digits, so "0905" is shown as "09:05".
QString shownTime(const CidPendingCall& call) {
    return call.time.left(2) + QLatin1Char(':') + call.time.mid(2);
}

// A kept call: the line's digit, the day, the time, the number (digits or "?") and the key,
// tab-separated. A file of a run before keys has none: the call gets one now.
std::optional<CidPendingCall> readKept(const QString& text) {
    // The last group is optional: without it captured(5) is empty and a new key is made. A line
    // that fits in part is refused, since the pattern is anchored at both ends.
    static const QRegularExpression form(
        QStringLiteral("^([0-9])\t([0-9]{8})\t([0-9]{4})\t([0-9]{1,18}|\\?)(?:\t([0-9a-f-]{36}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString key = m.captured(5);
    return CidPendingCall{m.captured(1), m.captured(2), m.captured(3), m.captured(4),
                          key.isEmpty() ? NewCidCallKey() : key};
}

} // namespace

QString NewCidCallKey() {
    // Without braces the text is 36 characters of lower-case hex and hyphens, the form readKept()
    // accepts; with them it would be 38 and the kept line would be refused.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString CidWaitingCallsFile() {
    return AppFile(QStringLiteral("CidWaitingCalls.txt"));
}

CidCallPipeline::CidCallPipeline(CidEventWriter events, CidNoticeBroadcast broadcast)
    : m_events(std::move(events)), m_broadcast(std::move(broadcast)) {}

bool CidCallPipeline::store(const CidPendingCall& call, CidCallOutcome* out) {
    const CidStoredCall stored = StoreCall(m_db, call.line, call.date, call.time, call.number, call.key);
    if (stored.noAnswer)
        report(QStringLiteral("데이터베이스가 %1ms 안에 응답하지 않습니다. 전화는 응답하면 저장합니다.")
                   .arg(m_db.deadline()));
    else if (!stored.stored)
        report(QStringLiteral("데이터베이스 오류 : ") + stored.error);
    // flush() passes null, because the notice for a waiting call has already gone out and nobody
    // is left to use the name.
    if (out) {
        out->callerName = stored.caller.name;
        out->callerCode = stored.caller.code;
    }
    return stored.stored;
}

void CidCallPipeline::report(const QString& message) {
    // A database away for an hour is said once, not at every retry.
    if (m_quietRepeats && message == m_lastFailure)
        return;
    // Remembered outside a flush too, so a retry that fails in the same words as the call's first
    // attempt stays silent.
    m_lastFailure = message;
    m_events(message, CidEventPicture::Failure);
}

CidCallOutcome CidCallPipeline::handle(qint16 line, const QString& number) {
    CidCallOutcome out;
    gBusy = true;
    m_events(QStringLiteral("전화가 왔습니다.  ☎ : ") + number, CidEventPicture::Info);
    // The time of the call is when it came in, not when the look-ups were done.
    const QDateTime now = OfficeNow();
    const CidPendingCall call{QString::number(line), now.toString(QStringLiteral("yyyyMMdd")),
                              now.toString(QStringLiteral("HHmm")), number, NewCidCallKey()};
    // No probe is made: calls still waiting mean the last store failed. Trying this one first
    // would hold its notice back for up to the deadline and store it ahead of older calls.
    const bool databaseAway = !m_waiting.empty();
    // Stored before it is announced: a desk reads its list on the notice and must find the call.
    if (!databaseAway)
        out.stored = store(call, &out);
    if (out.stored) {
        m_events(QStringLiteral("수신된 전화번호 내역 저장 완료"), CidEventPicture::Done);
    } else {
        // Clears a name that the look-up may have found before the store failed, so the notice
        // goes out with none.
        out = {};
        if (!databaseAway)
            m_events(QStringLiteral("수신된 전화번호 내역 저장 실패"), CidEventPicture::Failure);
    }
    out.announced = m_broadcast({line, number, out.callerName, out.callerCode});
    if (out.announced)
        m_events(QStringLiteral("접속된 Client 에게 데이터 전송완료"), CidEventPicture::Done);
    else
        m_events(QStringLiteral("접속된 Client 에게 데이터 전송 실패"), CidEventPicture::Failure);
    if (!out.stored) {
        // Joins the queue before flush() runs, so it is stored after the older calls. If that
        // flush empties the queue, the outcome says stored, though its name stays empty.
        m_waiting.push_back(call);
        save();
        // Once the database is known away, trying it again comes after the notice.
        if (databaseAway)
            out.stored = flush();
        if (!m_waiting.empty())
            m_events(QStringLiteral("데이터베이스가 응답하면 저장할 전화 %1건이 기다리고 있습니다.").arg(m_waiting.size()),
                     CidEventPicture::Failure);
    }
    gBusy = false;
    return out;
}

bool CidCallPipeline::flush() {
    if (m_waiting.empty())
        return true;
    // handle() calls this with gBusy already set, so the earlier value is put back at the end
    // rather than false.
    const bool wasBusy = gBusy;
    gBusy = true;
    m_quietRepeats = true;
    const size_t before = m_waiting.size();
    // Stopping at the first failure keeps the order and spares a wait of one deadline for each
    // call left.
    while (!m_waiting.empty()) {
        const CidPendingCall& call = m_waiting.front();
        if (!store(call, nullptr))
            break;
        // The database has answered, so a later failure is news again even in the same words.
        m_lastFailure.clear();
        m_events(QStringLiteral("기다리던 전화 (%1 ☎ : %2) 내역 저장 완료").arg(shownTime(call), call.number),
                 CidEventPicture::Done);
        // `call` refers into the queue, so the event above must be written before this. Saving
        // after each call keeps the file from listing calls already stored.
        m_waiting.pop_front();
        save();
    }
    if (m_waiting.size() != before)
        save();
    m_quietRepeats = false;
    gBusy = wasBusy;
    return m_waiting.empty();
}

void CidCallPipeline::keepIn(const QString& path) {
    m_file = path;
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_events(QStringLiteral("기다리던 전화 파일을 읽을 수 없습니다 : ") + QDir::toNativeSeparators(path),
                 CidEventPicture::Failure);
        return;
    }
    std::deque<CidPendingCall> kept;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // Trimming takes off a carriage return; the empty piece after the last newline is skipped
        // below.
        const QString text = QString::fromLatin1(raw).trimmed();
        if (text.isEmpty())
            continue;
        if (const auto call = readKept(text))
            kept.push_back(*call);
        else
            m_events(QStringLiteral("기다리던 전화 파일의 줄이 전화가 아니어서 버렸습니다 : ") + text.left(60),
                     CidEventPicture::Failure);
    }
    // Calls from the file are older than any queued since the start, so they go in front, in file
    // order.
    m_waiting.insert(m_waiting.begin(), kept.begin(), kept.end());
    if (!kept.empty())
        m_events(QStringLiteral("지난번에 저장하지 못한 전화 %1건을 데이터베이스가 응답하면 저장합니다.").arg(kept.size()),
                 CidEventPicture::Info);
}

void CidCallPipeline::save() {
    if (m_file.isEmpty())
        return;
    if (m_waiting.empty()) {
        // An empty queue leaves no file, so the next start has nothing to read.
        QFile::remove(m_file);
        return;
    }
    QByteArray text;
    for (const CidPendingCall& c : m_waiting)
        text += (QStringList{c.line, c.date, c.time, c.number, c.key}.join(QLatin1Char('\t')) + QLatin1Char('\n')).toLatin1();
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    // QSaveFile replaces the old file only on commit(), so a write that fails midway leaves the
    // previous list whole.
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        m_events(QStringLiteral("기다리던 전화 파일을 쓸 수 없습니다 : ") + QDir::toNativeSeparators(m_file),
                 CidEventPicture::Failure);
}
