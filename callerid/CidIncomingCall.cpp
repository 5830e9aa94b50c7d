#include "callerid/CidIncomingCall.h"

#include "callerid/CidCallLog.h"
#include "callerid/CidDb.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"

CidCallOutcome HandleIncomingCall(qint16 line, const QString& number, const CidEventWriter& events,
                                  const CidNoticeBroadcast& broadcast) {
    CidCallOutcome out;
    gBusy = true;
    events(QStringLiteral("전화가 왔습니다.  ☎ : ") + number, CidEventPicture::Info);
    // The time of the call is when it came in, not when the look-ups were done.
    const QDateTime now = OfficeNow();
    if (CidOpenDB()) {
        const CidStoredCall call = StoreCall(QString::number(line), now.toString(QStringLiteral("yyyyMMdd")),
                                             now.toString(QStringLiteral("HHmm")), number);
        out.callerName = call.caller.name;
        out.callerCode = call.caller.code;
        // Stored before it is announced: a desk reads its list on the notice and must find the call.
        out.stored = call.stored;
    }
    if (out.stored)
        events(QStringLiteral("수신된 전화번호 내역 저장 완료"), CidEventPicture::Done);
    else
        events(QStringLiteral("수신된 전화번호 내역 저장 실패"), CidEventPicture::Failure);
    out.announced = broadcast({line, number, out.callerName, out.callerCode});
    if (out.announced)
        events(QStringLiteral("접속된 Client 에게 데이터 전송완료"), CidEventPicture::Done);
    else
        events(QStringLiteral("접속된 Client 에게 데이터 전송 실패"), CidEventPicture::Failure);
    CidCloseDB();
    gBusy = false;
    return out;
}
