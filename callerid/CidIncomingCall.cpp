/*
 * Takes a call from the device through storing and announcing, and keeps calls that couldn't be
 * stored in a queue, oldest first. While that queue is empty a call is stored before the notice;
 * otherwise the notice goes first and the whole queue is tried afterwards. Database errors raised
 * on the way go to the event list.
 */
#include "callerid/CidIncomingCall.h"

#include "callerid/CidCallLog.h"
#include "callerid/CidDb.h"
#include "core/OfficeClock.h"
#include "core/Session.h"

namespace {

// The stored form "0935" is shown as "09:35".
QString shownTime(const CidPendingCall& call) {
    return call.time.left(2) + QLatin1Char(':') + call.time.mid(2);
}

} // namespace

CidCallPipeline::CidCallPipeline(CidEventWriter events, CidNoticeBroadcast broadcast)
    : m_events(std::move(events)), m_broadcast(std::move(broadcast)) {}

// `out` is null for calls from the queue, whose notice has already gone out.
bool CidCallPipeline::store(const CidPendingCall& call, CidCallOutcome* out) {
    if (!CidOpenDBForCalls())
        return false;
    const CidStoredCall stored = StoreCall(call.line, call.date, call.time, call.number);
    if (out) {
        out->callerName = stored.caller.name;
        out->callerCode = stored.caller.code;
    }
    return stored.stored;
}

CidCallOutcome CidCallPipeline::handle(qint16 line, const QString& number) {
    CidCallOutcome out;
    gBusy = true;
    const CidReportToEvents report(m_events);
    m_events(QStringLiteral("전화가 왔습니다.  ☎ : ") + number, CidEventPicture::Info);
    // The time of the call is when it came in, not when the look-ups were done.
    const QDateTime now = OfficeNow();
    const CidPendingCall call{QString::number(line), now.toString(QStringLiteral("yyyyMMdd")),
                              now.toString(QStringLiteral("HHmm")), number};
    // Waiting calls mean that the last attempt failed, so the desks aren't made to wait for
    // another one.
    const bool databaseAway = !m_waiting.empty();
    // Stored before it is announced: a desk reads its list on the notice and must find the call.
    if (!databaseAway)
        out.stored = store(call, &out);
    if (out.stored) {
        m_events(QStringLiteral("수신된 전화번호 내역 저장 완료"), CidEventPicture::Done);
    } else {
        // Drops a name the look-up may have found before the storing failed; the notice then
        // carries only line and number.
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
        // The new call joins at the back, so flush stores it after the older ones, and a true
        // answer from flush means that this call is stored too. A first failure is only queued,
        // not retried at once.
        m_waiting.push_back(call);
        // Once the database is known away, trying it again comes after the notice.
        if (databaseAway)
            out.stored = flush();
        if (!m_waiting.empty())
            m_events(QStringLiteral("데이터베이스가 응답하면 저장할 전화 %1건이 기다리고 있습니다.").arg(m_waiting.size()),
                     CidEventPicture::Failure);
    }
    CidCloseDB();
    gBusy = false;
    return out;
}

// Stops at the first call that can't be stored and leaves it in front, which keeps the order of
// the calls for the next try.
bool CidCallPipeline::flush() {
    if (m_waiting.empty())
        return true;
    const bool wasBusy = gBusy;
    gBusy = true;
    const CidReportToEvents report(m_events);
    while (!m_waiting.empty()) {
        const CidPendingCall& call = m_waiting.front();
        if (!store(call, nullptr))
            break;
        m_events(QStringLiteral("기다리던 전화 (%1 ☎ : %2) 내역 저장 완료").arg(shownTime(call), call.number),
                 CidEventPicture::Done);
        // Removed only after its event line is written, because `call` refers to this very
        // element.
        m_waiting.pop_front();
    }
    CidCloseDB();
    // Puts back the earlier state, since handle calls this while it is busy itself.
    gBusy = wasBusy;
    return m_waiting.empty();
}
