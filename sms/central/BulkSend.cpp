/*
 * Sends one message to a list of recipients by queueing it row by row at the central message
 * database, and words the outcome. RunBulkSend fills the account's placeholders once, then each
 * recipient's, and queues the result. Handed-over rows are also marked in the shared SmsRunState,
 * so an interrupted run can go on without repeating a number. The view hears of progress after
 * each row and can ask for a stop. The tally gathered on the way is what BulkResultText turns into
 * the closing box.
 */
#include "sms/central/BulkSend.h"

#include "core/app/MousePointer.h"
#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "sms/RecipientRules.h"
#include "sms/SmsRunState.h"
#include "sms/SmsSendRules.h"

#include <QLocale>

namespace {

const char* const kNamePlaceholders[] = {"[받는사람]", "[고객성명]", "[회원성명]", "[예약자]",
                                         "[대여자]",   "[고객명]",   "[회원명]"};

// The group page's placeholders in their order, each with its value's place in BulkRow::values.
const struct {
    const char* word;
    // Several words may share one place, as the first four do. Places run from 0 to 10, so a new
    // one needs a matching entry in BulkRow::values.
    int value;
} kGroupPlaceholders[] = {
    {"[주민번호]", 0},   {"[주민등록번호]", 0}, {"[사업자번호]", 0}, {"[사업자등록번호]", 0},
    {"[월출금일]", 1},   {"[출금금액]", 2},     {"[계좌번호]", 3},   {"[은행명]", 4},
    {"[계약시작일]", 5}, {"[계약종료일]", 6},   {"[연체건수]", 7},   {"[연체금액]", 8},
    {"[아이디]", 9},     {"[비밀번호]", 10},
};

QString twoDigits(const QString& item) {
    return item.left(2);
}

} // namespace

// Only the prefix is tested, after trimming; the length and the rest of the number are not looked
// at. 013 counts as mobile on the group page alone.
bool IsSmsMobile(const QString& number, SmsPage page) {
    const QString n = number.trimmed();
    for (const char* prefix : {"010", "011", "016", "017", "018", "019"}) {
        if (n.startsWith(QLatin1String(prefix)))
            return true;
    }
    return page == SmsPage::Group && n.startsWith(QLatin1String("013"));
}

bool IsSmsSendable(const QString& number, SmsPage page) {
    return IsSendableNumber(number, page == SmsPage::Group);
}

// Works on its own copy of the text, so the job's message keeps its placeholders.
QString FillAccountPlaceholders(QString text, const SmsAccount& account) {
    text.replace(QStringLiteral("[보내는사람]"), account.custNm);
    text.replace(QStringLiteral("[회신명칭]"), account.custNm);
    text.replace(QStringLiteral("[회신번호]"), account.telNo);
    text.replace(QStringLiteral("[회신팩스]"), account.faxNo);
    return text;
}

QString FillRecipientPlaceholders(QString text, const BulkRow& row, SmsPage page) {
    const QString name = row.name.trimmed();
    for (const char* word : kNamePlaceholders)
        text.replace(QString::fromUtf8(word), name);
    // Other pages leave the group words in the text as typed.
    if (page == SmsPage::Group) {
        for (const auto& p : kGroupPlaceholders)
            text.replace(QString::fromUtf8(p.word), row.values[size_t(p.value)].trimmed());
    }
    return text;
}

ReserveCheck CheckReserveTime(const QDate& date, const QString& hourItem, const QString& minuteItem,
                              const QDateTime& now) {
    const QDate today = now.date();
    if (!date.isValid() || date < today)
        return ReserveCheck::PastDate;
    if (date == today) {
        const QString chosen = twoDigits(hourItem) + twoDigits(minuteItem) + QStringLiteral("00");
        // Both sides are six digits of fixed width, so comparing text compares times. "14시" and
        // "30분" give "143000", which is past at 14:30:20 ("143020") but passes at 14:30:00, as
        // equal is not earlier.
        if (chosen < now.time().toString(QStringLiteral("HHmmss")))
            return ReserveCheck::PastTime;
    }
    return ReserveCheck::Passed;
}

QString ReserveCheckText(ReserveCheck check) {
    switch (check) {
    case ReserveCheck::PastDate: return QStringLiteral("잘못된 일시선택입니다. 다시 선택하여 주십시오.");
    case ReserveCheck::PastTime: return QStringLiteral("보낼 시간을 현재시간으로 부터 3분 이후로 설정하여 주십시오. ");
    case ReserveCheck::Passed: break;
    }
    return {};
}

// The 7th of March 2025 with "09시" and "05분" gives "2025-03-07 09:05".
QString ReserveSendTime(const QDate& date, const QString& hourItem, const QString& minuteItem) {
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + twoDigits(hourItem) + QLatin1Char(':') +
           twoDigits(minuteItem);
}

QString BulkCreditShortText() {
    const QString gap = QStringLiteral("\r\n\r\n");
    return QStringLiteral("문자메시지 잔여건수 부족 !!!") + gap +
           QStringLiteral("문자메시지 발송을 위한 잔여건수가 부족합니다. 충전 후 사용하여 주십시오.") + gap +
           QStringLiteral("확인을 누르시면 충전 안내페이지가 오픈이 됩니다.!!");
}

BulkSendResult RunBulkSend(const QList<BulkRow>& rows, const BulkSendJob& job, BulkSendView* view) {
    gBusy = true;
    ShowHourglass();
    BulkSendResult result;
    // A failed open is tried once more before the run is given up. Nothing has been marked by
    // then, so an unfinished run stays as it was.
    if (!OpenSMSDB() && !OpenSMSDB()) {
        result.opened = false; // reported; the report cleared the busy flag
        RestorePointer();
        gBusy = false;
        return result;
    }
    const QString unit = QString::number(job.account.unit);
    const QString base = FillAccountPlaceholders(job.message, job.account);
    int processed = 0;
    // The handed-over rows are kept by number as they go, all of them in the list's order (ticked
    // or not), so that the keys of a list handed over again match.
    SmsRunState& state = HandOffRunState();
    // Stays false when no row was handed over; then no run is begun or ended, and the rows' empty
    // keys keep no marks.
    bool kept = false;
    const QStringList rowKeys = SmsRunState::HandedRowKeys(rows, &kept);
    if (kept)
        state.begin(job.message);
    {
        // The inner block destroys the statement before CloseDB closes the connection it works on.
        SmsQueueStatement statement;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const BulkRow& row = rows[i];
            if (row.takes) {
                const NumberFault fault = CheckRecipientNumber(row.number, job.page == SmsPage::Group);
                const QString& key = rowKeys[i];
                if (fault == NumberFault::None && state.went(key)) {
                    // Ticked again by hand after it went with this message: never sent twice.
                    if (!result.stopped)
                        result.tally.exclude(kAlreadySentText);
                } else if (fault == NumberFault::None) {
                    // After a stop the loop still walks the rest, only to count it: with 10 good
                    // rows and a stop after the 4th, the other 6 are added to failed and notSent.
                    if (result.stopped) {
                        ++result.failed; // left unsent when the run stopped
                        ++result.tally.notSent;
                    } else {
                        // Marked before the call, not after: if the program dies while the service
                        // is answering, the row counts as gone and is not sent a second time.
                        state.setMark(key, SmsRunState::InFlight);
                        const QueueResult queued =
                            statement.queue({row.number.trimmed(), job.callBackNo,
                                             FillRecipientPlaceholders(base, row, job.page), job.sendTime,
                                             row.name.trimmed(), QString(), unit});
                        if (queued.end == QueueEnd::Queued) {
                            ++result.sent;
                            ++result.tally.sent;
                            state.setMark(key, SmsRunState::Sent);
                        } else if (queued.end == QueueEnd::Refused) {
                            ++result.failed;
                            // An account run dry refuses every message after it: the run ends.
                            const std::optional<int> left = SmsMessagesLeft();
                            // An unknown balance does not end the run; the refusal is then taken
                            // as this number's own.
                            if (left && *left <= 0) {
                                ++result.tally.notSent;
                                result.stopped = true;
                                result.tally.stop = RunTally::Stop::Exhausted;
                                result.tally.stopWhy = queued.why;
                                // Queued, not Refused: the account was at fault, not the number.
                                // Either mark leaves the row to be offered again.
                                state.setMark(key, SmsRunState::Queued);
                            } else {
                                result.tally.refuse(QString(), queued.why);
                                state.setMark(key, SmsRunState::Refused);
                            }
                        } else {
                            // Reported once, which cleared the busy flag; nothing more is queued.
                            ++result.failed;
                            ++result.tally.notSent;
                            result.stopped = true;
                            result.tally.stop = RunTally::Stop::Lost;
                            state.setMark(key, SmsRunState::Queued);
                            // Set again because the loop still runs and the rest of the function
                            // expects the busy state until its end.
                            gBusy = true;
                        }
                        view->counted(result.sent, result.failed);
                        // Asked only after a row was handled, so the message under way is always
                        // finished and marked first.
                        if (!result.stopped && view->stopRequested()) {
                            result.stopped = true;
                            result.tally.stop = RunTally::Stop::User;
                        }
                    }
                } else if ((fault != NumberFault::Empty || job.page == SmsPage::Group) && !result.stopped) {
                    // A ticked group row is a handed-over record: one without a number is said too.
                    result.tally.exclude(NumberFaultText(fault));
                }
                // Counts ticked rows only, while atRow below gives the place among all rows, from
                // 1.
                view->processed(++processed);
            }
            view->atRow(int(i + 1));
        }
        // Rows counted after the stop were not shown as they were added, so the final figures are
        // sent once here.
        if (result.stopped)
            view->counted(result.sent, result.failed);
        view->done();
    }
    if (kept)
        state.end(!result.stopped);
    CloseDB();
    RestorePointer();
    gBusy = false;
    return result;
}

BulkResultWord BulkResultText(const BulkSendResult& r) {
    const RunTally& t = r.tally;
    // A lost connection was already reported in a box of its own, so by itself it adds no details
    // here.
    const bool plainStop = t.stop == RunTally::Stop::None || t.stop == RunTally::Stop::Lost;
    const bool more = t.refusedCount() > 0 || t.excludedCount() > 0 || !plainStop;
    const QString details = more ? QStringLiteral("\r\n\r\n") + RunTallyText(t) : QString();
    if (r.sent <= 0) {
        // The numbers are blamed only when nothing else kept the messages back.
        const bool numbers = t.refusedCount() == 0 && t.notSent == 0 && t.stop == RunTally::Stop::None;
        return {QStringLiteral("전송실패 : 전송된 문자메시지가 없습니다.") +
                    (numbers ? QStringLiteral(" 핸드폰번호가 없거나 잘못된 형식입니다.") : QString()) + details,
                MsgIcon::Critical};
    }
    // With 1200 sent and 34 failed the text reads "1,200건" and "34건".
    if (r.failed > 0)
        return {QStringLiteral("전송완료 : 문자메시지 %1건이 전송되었고, %2건은 전송되지 않았습니다.")
                        .arg(SmsCountText(r.sent), SmsCountText(r.failed)) +
                    details,
                MsgIcon::Warning};
    // Nothing failed here, yet numbers were passed over or the run was stopped, so the box warns
    // instead of reporting plain success.
    if (more)
        return {QStringLiteral("전송완료 : 문자메시지 %1건이 전송되었습니다.").arg(SmsCountText(r.sent)) + details,
                MsgIcon::Warning};
    return {QStringLiteral("전송완료 : 정상적으로 문자 메시지가 전송 되었습니다."), MsgIcon::Information};
}
