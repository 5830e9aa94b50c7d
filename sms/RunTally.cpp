/*
 * Counts the outcomes of a bulk send and words them for the result box. During the run, refusals
 * and exclusions gather in maps from reason to count; RunTallyText then sums the maps and lists
 * their reasons. Its lines keep a fixed order, with the cause of a stop after the counts.
 */
#include "sms/RunTally.h"

#include "sms/SmsSendRules.h"

#include <QStringList>

namespace {

// An empty text from SmsCountText becomes "0", so a line never lacks its number.
QString count(int n) {
    return SmsCountText(n).isEmpty() ? QStringLiteral("0") : SmsCountText(n);
}

// QMap iterates in key order, so the reasons appear sorted by their text, not by how often they
// occurred.
QString byReason(const QMap<QString, int>& reasons) {
    QStringList parts;
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it)
        parts << it.key() + QLatin1Char(' ') + count(it.value()) + QStringLiteral("건");
    return parts.join(QStringLiteral(", "));
}

int sum(const QMap<QString, int>& reasons) {
    int n = 0;
    for (int v : reasons)
        n += v;
    return n;
}

} // namespace

int RunTally::refusedCount() const {
    return sum(refused);
}

int RunTally::excludedCount() const {
    return sum(excluded);
}

void RunTally::refuse(const QString& code, const QString& reason) {
    const QString c = code.trimmed();
    const QString r = reason.trimmed();
    // The key joins whatever is present: "E1" and "거부" give "E1 거부", either alone stands by
    // itself, and two blanks give "사유 없음". A new key starts at 0 before the increment.
    ++refused[c.isEmpty() ? (r.isEmpty() ? QStringLiteral("사유 없음") : r) : (r.isEmpty() ? c : c + QLatin1Char(' ') + r)];
}

QString RunTallyText(const RunTally& t) {
    QStringList lines;
    // The sent line appears even at 0; the other counts appear only above 0.
    lines << QStringLiteral("전송 ") + count(t.sent) + QStringLiteral("건");
    if (t.refusedCount() > 0)
        lines << QStringLiteral("실패 ") + count(t.refusedCount()) + QStringLiteral("건 (") + byReason(t.refused) +
                     QLatin1Char(')');
    if (t.unconfirmed > 0)
        lines << QStringLiteral("결과 미확인 ") + count(t.unconfirmed) +
                     QStringLiteral("건 (서비스가 보냈을 수 있어 다시 보내지 않습니다)");
    if (t.excludedCount() > 0)
        lines << QStringLiteral("제외 ") + count(t.excludedCount()) + QStringLiteral("건 (") + byReason(t.excluded) +
                     QLatin1Char(')');
    if (t.notSent > 0)
        lines << QStringLiteral("미전송 ") + count(t.notSent) + QStringLiteral("건");
    switch (t.stop) {
    case RunTally::Stop::None: break;
    case RunTally::Stop::User: lines << QStringLiteral("발송을 중지하였습니다."); break;
    case RunTally::Stop::Exhausted:
        lines << QStringLiteral("잔여건수 부족 : 남은 건수가 없어 발송을 멈추었습니다. 충전 후 다시 보내 주십시오.");
        break;
    case RunTally::Stop::Unreachable:
        lines << QStringLiteral("문자메시지 서비스에 연결할 수 없어 발송을 멈추었습니다. 번호의 잘못이 아닙니다.");
        break;
    case RunTally::Stop::Lost: lines << QStringLiteral("연결이 끊어져 발송을 멈추었습니다."); break;
    }
    // The link's own words are added only to a stopped run, and only when they are not blank.
    if (t.stop != RunTally::Stop::None && !t.stopWhy.trimmed().isEmpty())
        lines << t.stopWhy.trimmed();
    return lines.join(QStringLiteral("\r\n"));
}
