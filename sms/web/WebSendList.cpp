#include "sms/web/WebSendList.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "sms/SmsSendRules.h"
#include "sms/web/SmsWebService.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A day as the log's send time begins with it; a text compared with the whole send time says the
// same as with its first ten characters, in the shop's byte-order collation.
QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

const char* const kFields[] = {"SendNm", "SendTelNo", "SMSContent"};

// How many of the newest messages under the other filters a search text looks at, and how many of
// them must hold it for the year's order to be walked: as densely as a first window in 4,000.
constexpr int kSearchHead = 1000;
constexpr int kHeadMatches = ListPager::kWindowRows / 4;

// Three letters or digits in a row: the trigram indexes can look the text up; a shorter text would
// read them whole, and the order is walked instead.
bool hasTrigramRun(const QString& text) {
    int run = 0;
    for (const QChar c : text) {
        run = c.isLetterOrNumber() ? run + 1 : 0;
        if (run >= 3)
            return true;
    }
    return false;
}

} // namespace

bool IsSendLogYear(const QString& year) {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(year.trimmed()).hasMatch();
}

std::optional<ListQuery> WebSendListQuery(const WebSendFilter& f, bool matches) {
    if (!IsSendLogYear(f.year))
        return std::nullopt;
    const std::optional<QString> table = SmsLogTable(f.year);
    if (!table)
        return std::nullopt;
    ListQuery q;
    q.select =
        QStringLiteral(
            "SELECT SMSKey, SMSStatus, SMSNo, CASE SMSStatus WHEN '0' THEN '예약중' WHEN '1' THEN '성공' "
            "WHEN '3' THEN '결과 미확인' ELSE '실패' END AS StatusNm, SendNm, SendTelNo, left(SendTime, 10) || ' ' || "
            "replace(right(SendTime, 5), '-', ':') AS nSendTime, SMSContent, ErrCd, ErrMsg FROM ") +
        *table;
    const QString text = ListQuery::searchText(f.text);
    if (!text.isEmpty() && f.field >= 0 && f.field <= 2)
        q.addContains({QString::fromLatin1(kFields[f.field])}, text);
    const QString tomorrow = dayText(f.today.addDays(1));
    switch (f.state) {
    case 1:
        q.add(QStringLiteral("SMSStatus = '1' AND SendTime >= ?"), {tomorrow});
        break;
    case 2:
        q.add(QStringLiteral("SMSStatus = '1' AND SendTime < ?"), {tomorrow});
        break;
    case 3:
        q.add(QStringLiteral("SMSStatus = '2'"));
        break;
    default:
        break;
    }
    // On the log's (SendTime, SMSKey) index, which the order walks backwards.
    q.add(QStringLiteral("SendTime >= ? AND SendTime < ?"), {dayText(f.from), dayText(f.to.addDays(1))});
    q.order = matches ? QStringLiteral("(SendTime || '') DESC, SMSKey DESC")
                      : QStringLiteral("SendTime DESC, SMSKey DESC");
    return q;
}

std::optional<ListQuery> ChooseWebSendListQuery(const WebSendFilter& f) {
    std::optional<ListQuery> walk = WebSendListQuery(f);
    const QString text = ListQuery::searchText(f.text);
    if (!walk || text.isEmpty() || f.field < 0 || f.field > 2 || !hasTrigramRun(text))
        return walk;
    WebSendFilter rest = f;
    rest.text.clear();
    const ListQuery base = *WebSendListQuery(rest);
    ListQuery word;
    word.addContains({QString::fromLatin1(kFields[f.field])}, text);
    const QString head =
        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM (SELECT SendNm, SendTelNo, SMSContent %1%2 "
                       "ORDER BY SendTime DESC, SMSKey DESC LIMIT %3) AS h%4 LIMIT %5) AS c")
            .arg(base.fromPart(), base.whereText())
            .arg(kSearchHead)
            .arg(word.whereText())
            .arg(kHeadMatches);
    DbRecordset rs;
    DbError error;
    if (!ListRead(head, base.params + word.params, &rs, &error) || rs.recordCount() == 0 ||
        rs.cell(0, 0).toInt() >= kHeadMatches)
        return walk;
    return WebSendListQuery(f, true);
}

bool SendRowSelectable(const QString& status, const QString& sendTime, const QDate& today) {
    if (status.trimmed() == QLatin1String("2"))
        return false;
    const QDate day = QDate::fromString(sendTime.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() && day.addDays(-1) >= today;
}

bool SameSendYear(const QDate& from, const QDate& to) {
    return from.year() == to.year();
}

QString SendListYearText() {
    return QStringLiteral("문자메시지 전송내역은 같은연도에 한해서 검색이 가능합니다.!");
}

QString WebSendListCountText(qint64 rows) {
    if (rows <= 0)
        return QStringLiteral("(검색된 전송내역이 없습니다.)");
    return QStringLiteral("(총 : ") + SmsCountText(rows) + QStringLiteral("건이 검색되었습니다.)");
}

void SendTicks::toggle(qint64 key) {
    if (!m_toggled.remove(key))
        m_toggled.insert(key);
}

void SendTicks::setAll(bool ticked) {
    m_all = ticked;
    m_toggled.clear();
}

bool ReadTickedMessages(const ListQuery& list, const SendTicks& ticks, const QDate& today,
                        QList<BulkCancelRow>* out) {
    out->clear();
    if (ticks.none())
        return true;
    ListQuery q = list;
    // What has come due since it was ticked is no reservation to cancel any more.
    q.add(QStringLiteral("SMSStatus IN ('0', '1') AND SendTime >= ?"), {dayText(today.addDays(1))});
    if (ticks.all()) {
        if (!ticks.toggled().isEmpty())
            q.add(QStringLiteral("NOT (SMSKey = ANY (string_to_array(?, ',')::int[]))"),
                  {SendTickKeysText(ticks.toggled())});
    } else {
        q.add(QStringLiteral("SMSKey = ANY (string_to_array(?, ',')::int[])"), {SendTickKeysText(ticks.toggled())});
    }
    if (!OpenRs(q.sql(), q.params))
        return false;
    for (int r = 0; r < gRs.recordCount(); ++r) {
        gRs.moveTo(r);
        out->append({gRs.value(u"SMSKey").toString(), true, gRs.value(u"SMSNo").toString().trimmed(),
                     gRs.value(u"nSendTime").toString().trimmed()});
    }
    return true;
}
