/*
 * Serves the message history: builds the list's query, keeps its ticks, cancels reservations and
 * reads one message's detail. The list and the ticked keys are read over a kept connection of
 * their own, while cancelling and the detail open the central database for each call and use the
 * shared layer state. Ticks are held as differences from a base state, so readTicked must turn
 * them into a condition on the same list query before CancelMessages can take the keys. The
 * remaining functions supply the page's wording.
 */
#include "sms/central/SmsHistory.h"

#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"

#include "core/settings/InstallSettings.h"

#include <QLocale>
#include <QStringList>

namespace {

// Made at first use and kept for the program's run; ReleaseSmsListConn lets the link go.
DbConnection& smsListConn() {
    static DbConnection conn(QStringLiteral("gSmsListConn"));
    return conn;
}

// The English locale is fixed so that 1234 reads "1,234" whatever the system's settings are. A
// caller that can meet zero has to word that case itself, as SendListCountText does.
QString counted(int n) {
    // "#,###,###": nothing for nought.
    return n == 0 ? QString() : QLocale(QLocale::English).toString(n);
}

bool openCentral() {
    return OpenSMSDB() || OpenSMSDB();
}

} // namespace

bool IsOneMonthPeriod(const QDate& from, const QDate& to) {
    const QString month = QStringLiteral("yyyy-MM");
    // Comparing year and month together keeps May of two different years apart.
    return from.toString(month) == to.toString(month);
}

QString OneMonthOnlyText() {
    return QStringLiteral("문자메시지 전송내역 : 조회기간은 월별로 검색이 가능합니다.");
}

// Each condition is added together with its values, so placeholders and parameters stay in the
// same order. The period's end is the start of the day after `toDay`, itself excluded, which keeps
// the whole last day in: 20240331 reads up to the start of April 1.
ListQuery SendListQuery(const SendListFilter& f) {
    ListQuery q;
    q.select = QStringLiteral(
        "SELECT v.tran_pr, v.SelState, v.tran_statusNm, v.tran_status, v.tran_id, v.tran_etc1, v.tran_phone, "
        "v.tran_date, v.ResultNm, v.tran_rslt, v.tran_msg, v.tran_callback, v.tran_etc3, v.tran_rsltNm "
        "FROM SMSSendList AS v");
    q.add(QStringLiteral("v.tran_id = ?"), {SmsShopKey()});
    // On the list's index from the shop on: the period is a range of its second column.
    q.add(QStringLiteral("v.SortAt >= orv_sms_send_order(to_date(?, 'YYYYMMDD')::timestamp) AND "
                         "v.SortAt < orv_sms_send_order((to_date(?, 'YYYYMMDD') + 1)::timestamp)"),
          {f.fromDay, f.toDay});
    // Letters as typed, anywhere in the field chosen alone.
    const QString text = ListQuery::searchText(f.text);
    if (!text.isEmpty()) {
        // Only these fixed column names are put into the SQL text; the typed text stays a bound
        // value. strpos takes % and _ as plain characters, unlike LIKE.
        const char* column = f.field == SendListField::Number    ? "v.tran_phone"
                             : f.field == SendListField::Message ? "v.tran_msg"
                                                                 : "coalesce(v.tran_etc1, '')";
        q.add(QStringLiteral("strpos(%1, ?) > 0").arg(QLatin1String(column)), {text});
    }
    if (f.waitingOnly)
        q.add(QStringLiteral("v.tran_status = '1'"));
    // "1" asks for result '0' and "0" for every other result; any other filter value adds no
    // condition. A null tran_rslt meets neither comparison.
    if (f.result.trimmed() == u"1")
        q.add(QStringLiteral("v.tran_rslt = '0'"));
    else if (f.result.trimmed() == u"0")
        q.add(QStringLiteral("v.tran_rslt <> '0'"));
    // The key settles the order of messages with the same SortAt, so that windows read one after
    // the other neither repeat nor skip a row.
    q.order = QStringLiteral("v.SortAt DESC, v.tran_pr DESC");
    return q;
}

ListLink SmsListLink() {
    // The settings are given as a function, so they are read from gInstall when the link asks for
    // them, not copied here.
    return {&smsListConn(), [] { return gInstall.sms; }};
}

void ReleaseSmsListConn() {
    smsListConn().release();
}

QString SendListCountText(int rows) {
    if (rows <= 0)
        return QStringLiteral("(검색된 전송내역이 없습니다.)");
    return QStringLiteral("(총 : ") + counted(rows) + QStringLiteral("건이 검색되었습니다.)");
}

// A row is ticked when exactly one of the two holds: the base is inverted, or its key was toggled.
// After invert() with key 7 toggled, 7 is unticked and 8 is ticked. Fixed and cancelled rows come
// first and can't be ticked.
SendTick HistoryTicks::tickOf(qint64 key, SendTick read) const {
    if (read == SendTick::Fixed || m_gone.contains(key))
        return SendTick::Fixed;
    return m_inverted != m_toggled.contains(key) ? SendTick::Ticked : SendTick::Unticked;
}

// remove() returns false when the key was not in the set, so a second toggle undoes the first.
void HistoryTicks::toggle(qint64 key) {
    if (!m_toggled.remove(key))
        m_toggled.insert(key);
}

// m_toggled must stay as it is: flipping the base alone turns each row over. With only 7 ticked
// among 7, 8 and 9, this leaves 8 and 9 ticked.
void HistoryTicks::invert() {
    m_inverted = !m_inverted;
}

void HistoryTicks::clear() {
    m_inverted = false;
    m_toggled.clear();
    m_gone.clear();
}

// Reads the keys from the database rather than from the grid, since an inverted base also ticks
// rows that were never loaded. With nothing ticked it returns true and an empty list without a
// query.
bool HistoryTicks::readTicked(const ListQuery& list, QList<int>* keys, DbError* error) const {
    keys->clear();
    if (none())
        return true;
    ListQuery q = list;
    // What has been sent since it was ticked is no reservation to cancel any more.
    q.add(QStringLiteral("v.tran_status = '1'"));
    // The set changes meaning with the base: the keys to leave out when inverted, the keys to take
    // when not.
    QSet<qint64> left = m_toggled;
    // Toggled {7} and gone {9} here mean every waiting message of the list except 7 and 9; with
    // both sets empty no condition is needed.
    if (m_inverted) {
        left.unite(m_gone);
        if (!left.isEmpty())
            q.add(QStringLiteral("NOT (v.tran_pr = ANY (string_to_array(?, ',')::bigint[]))"), {SendTickKeysText(left)});
    } else {
        // Toggled {7, 9} and gone {9} leave only 7 to read.
        left.subtract(m_gone);
        if (left.isEmpty())
            return true;
        q.add(QStringLiteral("v.tran_pr = ANY (string_to_array(?, ',')::bigint[])"), {SendTickKeysText(left)});
    }
    // The statement is put together by hand to select the key alone, so the list's sort has to be
    // carried over for the keys to come in the order shown.
    QStringList order;
    for (const ListOrderItem& item : q.orderItems())
        order << item.sql();
    DbRecordset rs;
    if (!ListRead(SmsListLink(), QStringLiteral("SELECT v.tran_pr ") + q.fromPart() + q.whereText() +
                                     QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")),
                  q.params, &rs, error))
        return false;
    keys->reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        keys->append(rs.cell(r, 0).toInt());
    return true;
}

QString CancelQuestionText(int count) {
    return QStringLiteral("예약취소 : 총") + counted(count) + QStringLiteral("건에 대한 문자메시지를 예약취소 하시겠습니까.?");
}

QString CancelDoneText(int count) {
    return QStringLiteral("취소성공 : 정상적으로 ") + counted(count) +
           QStringLiteral("건에 대한 문자메시지를 예약 취소 하였습니다.!");
}

QString NothingTickedText() {
    return QStringLiteral("문자메시지 예약취소 : 예약취소 대상을 선택하지 않았습니다. 취소할 대상을 체크하여 주십시오.");
}

bool CancelMessages(const QList<int>& keys, int* done) {
    int cancelled = 0;
    // Set before the open, so that a failed open reports none cancelled.
    if (done)
        *done = 0;
    if (!openCentral())
        return false;
    for (const int key : keys) {
        // Each cancel stands alone: one that the service refuses (sent meanwhile, cancelled at
        // another desk) leaves those before it cancelled, and the layer has closed the connection.
        if (!CancelSMS(key)) {
            if (done)
                *done = cancelled;
            return false;
        }
        ++cancelled;
        if (done)
            *done = cancelled;
    }
    CloseDB();
    return true;
}

// Looks at the shared gErr, so ask right after the failure, before another database call can
// replace it.
bool LinkLostAtLastFailure() {
    return gErr.number == DbErr::Dropped || gErr.number == DbErr::RpcDisconnected;
}

QString CancelUnknownText() {
    return QStringLiteral("예약취소 : 서버와의 연결이 끊어져 예약취소 결과를 확인하지 못했습니다. "
                          "전송내역을 다시 조회하여 확인하여 주십시오.");
}

// "2024-03" gives "202403"; a month already without the dash passes unchanged.
QString MonthWithoutDash(const QString& yearMonth) {
    QString month = yearMonth.trimmed();
    month.remove(QLatin1Char('-'));
    return month;
}

bool ReadSmsDetail(int key, const QString& yearMonth, SmsDetail* detail) {
    *detail = SmsDetail();
    if (!openCentral())
        return false;
    if (!OpenRs(QStringLiteral("SELECT tran_msg, tran_pr, tran_status, tran_statusNm, tran_etc1, tran_phone, "
                               "tran_date, tran_rslt, tran_rsltNm FROM sGet_SMS(?, ?)"),
                {qint64(key), MonthWithoutDash(yearMonth)}))
        return false;
    // No row still returns true; the caller tells that case by `found`, which stays false.
    if (gRs.recordCount() > 0) {
        gRs.moveFirst();
        detail->found = true;
        detail->key = gRs.text(u"tran_pr").trimmed();
        detail->status = gRs.text(u"tran_status").trimmed();
        detail->statusNm = gRs.text(u"tran_statusNm").trimmed();
        detail->name = gRs.text(u"tran_etc1").trimmed();
        detail->phone = gRs.text(u"tran_phone").trimmed();
        detail->date = gRs.text(u"tran_date").trimmed();
        detail->result = gRs.text(u"tran_rslt").trimmed();
        detail->text = gRs.text(u"tran_msg").trimmed();
        // The reason belongs to a failure only.
        if (detail->result != u"0")
            detail->reason = gRs.text(u"tran_rsltNm").trimmed();
    }
    CloseDB();
    return true;
}

QString FinishedCannotCancelText() {
    return QStringLiteral("예약취소 : '전송완료','전송실패' 문자메시지는 취소를 하실수가 없습니다.!");
}

QString DetailCancelledText() {
    return QStringLiteral("정상적으로 문자메시지 예약취소를 완료하였습니다.!!");
}

QString DetailNotCancelledText() {
    return QStringLiteral("이미 전송이 되었거나 발송된 내역이 없는 문자메시지입니다.");
}
