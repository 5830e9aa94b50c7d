/*
 * Shows one row of a yearly send log and cancels it while it is still a reservation. Both paths
 * turn the year into a table name first, and refuse a year without one before any statement. The
 * cancel holds its own connection and service client through CancelSession, asks the service
 * first, and touches the log row and the counter only after the service confirms. The delete and
 * the refund share one transaction, so a return before the commit books neither.
 */
#include "sms/web/WebSmsDetail.h"

#include "core/db/DBConnect.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/SmsWebService.h"
#include "sms/web/WebSendList.h"

namespace {

const QString kReserved = QStringLiteral("예약중");

// The client and the connection for one cancel, let go however it ends.
class CancelSession {
public:
    CancelSession() {
        SmsOpenDBTwice();
        // A failed first start is tried once more. The constructor returns nothing, so the caller
        // tests gConn itself before going on.
        if (!InitWebService())
            InitWebService();
    }
    ~CancelSession() {
        ReleaseWebService();
        CloseDB();
    }
};

} // namespace

QString DetailStatusShown(const QString& status, const QString& sendTime, const QDate& today) {
    if (status != QStringLiteral("전송성공"))
        return status;
    // A day before the due date is compared with today: due on the 11th and read on the 10th, 10
    // >= 10 still shows as reserved, while due on the 10th gives 9 and shows as sent. A time that
    // does not begin with a valid date also shows as sent.
    const QDate day = QDate::fromString(sendTime.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() && day.addDays(-1) >= today ? kReserved : QStringLiteral("전송완료");
}

bool ReadWebSmsDetail(int key, const QString& year, WebSmsDetail* out) {
    *out = WebSmsDetail();
    // A table name cannot be bound as a parameter, so the year is checked before it becomes part
    // of the statement.
    const std::optional<QString> table = IsSendLogYear(year) ? SmsLogTable(year) : std::nullopt;
    if (!table) {
        ShowDBError(BadLogYear(year));
        return false;
    }
    if (!OpenRs(
            QStringLiteral("SELECT SMSKey, CASE SMSStatus WHEN '0' THEN '예약중' WHEN '1' THEN '전송성공' "
                           "WHEN '3' THEN '결과 미확인' ELSE '전송실패' END AS StatusNm, SMSNo, SendNm, SendTelNo, SMSContent, SendTime, "
                           "ErrCd, ErrMsg FROM %1 WHERE SMSKey = ?")
                .arg(*table),
            {key}))
        return false;
    if (gRs.recordCount() == 0)
        return true;
    gRs.moveFirst();
    const auto text = [](const char16_t* name) { return gRs.text(name).trimmed(); };
    out->found = true;
    out->key = text(u"SMSKey");
    out->status = text(u"StatusNm");
    out->messageNo = text(u"SMSNo");
    out->name = text(u"SendNm");
    out->telNo = text(u"SendTelNo");
    out->content = text(u"SMSContent");
    out->sendTime = text(u"SendTime");
    // A Null ErrMsg leaves failure empty; otherwise the code follows the message in parentheses,
    // as in "message(12)".
    if (!gRs.isNull(u"ErrMsg"))
        out->failure = text(u"ErrMsg") + QLatin1Char('(') + text(u"ErrCd") + QLatin1Char(')');
    return true;
}

DetailCancel CancelWebReservation(const QString& key, const QString& messageNo, const QString& sendTime) {
    const QString year = sendTime.trimmed().left(4);
    const std::optional<QString> table = IsSendLogYear(year) ? SmsLogTable(year) : std::nullopt;
    bool whole = false;
    const int logKey = key.trimmed().toInt(&whole);
    if (!table || !whole) {
        ShowDBError(BadLogYear(year));
        return DetailCancel::Broken;
    }
    // Declared before the transaction and so destroyed after it: the transaction ends while the
    // connection is still there. Every return below also releases the client and closes the
    // database.
    CancelSession session;
    if (!gConn.isOpen())
        return DetailCancel::Broken;
    // Cancelled meanwhile at another desk: the service is not asked again.
    if (!OpenRs(QStringLiteral("SELECT 1 FROM %1 WHERE SMSKey = ?").arg(*table), {logKey}))
        return DetailCancel::Broken;
    if (gRs.recordCount() == 0)
        return DetailCancel::NotDone;
    // Refused and Broken return here with the log row and the counter untouched.
    switch (DeleteAtService(messageNo.trimmed(), QString(), QString(), QString())) {
    case ServiceCancel::Refused:
        return DetailCancel::NotDone;
    case ServiceCancel::Broken:
        return DetailCancel::Broken;
    case ServiceCancel::Confirmed:
        break;
    }
    // The connection is tested again after the service call and reopened if it has closed
    // meanwhile.
    if (!gConn.isOpen() && !SmsOpenDBTwice())
        return DetailCancel::NotDone;
    // The row and its refund together: a desk that deleted the row first has refunded it, and this
    // delete, waiting for that desk's lock, then finds nothing and refunds nothing.
    DbTransaction tx;
    if (!tx.started())
        return DetailCancel::NotDone;
    DbRecordset deleted;
    if (!ExecSQL(QStringLiteral("DELETE FROM %1 WHERE SMSKey = ? RETURNING SMSKey").arg(*table), {logKey},
                 &deleted) ||
        deleted.recordCount() == 0)
        return DetailCancel::NotDone;
    // No row back means there is no SMSSetup row to refund. Returning before the commit keeps the
    // delete from standing without its refund.
    DbRecordset refunded;
    if (!ExecSQL(
            QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = COALESCE(SMSRemainCnt, 0) + 1 RETURNING 1"),
            {}, &refunded) ||
        refunded.recordCount() == 0)
        return DetailCancel::NotDone;
    return tx.commit() ? DetailCancel::Done : DetailCancel::NotDone;
}

QString DetailCannotCancelText() {
    return QStringLiteral(
        "이미 전송을 완료 하였거나 전송실패된  문자메시지는 예약취소를 하실수가 없습니다.!!!");
}

QString DetailCancelDoneText() {
    return QStringLiteral("정상적으로 문자메시지 예약취소를 완료하였습니다.!!");
}

QString DetailCancelFailedText() {
    return QStringLiteral("이미 전송이 되었거나 발송된 내역이 없는 문자메시지입니다.");
}
