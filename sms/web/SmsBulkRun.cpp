/*
 * Runs a bulk send or cancel of text messages row by row, with the checks, message boxes and
 * counter refresh that each button needs. RunSendButton checks the reserved time, reloads the
 * account and compares the total with the counter before SendBulkSMS gets the rows;
 * RunCancelButton goes straight to CancelBulkSMS. Both runs open the database and the web-service
 * client at the start, release them at the end and report through the caller's view. The result is
 * gathered in a BulkOutcome, from which WebSendResultWord picks the closing box of a send.
 */
#include "sms/web/SmsBulkRun.h"

#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "sms/web/NerrowStart.h"
#include "sms/SmsSendRules.h"
#include "sms/RecipientRules.h"
#include "sms/SmsRunState.h"
#include "sms/web/SmsWebService.h"

namespace {

// The number of an item's first two characters, or -1.
int itemNumber(const QString& item, int below) {
    // The size test refuses a one-character item: "5" gives -1 while "05" gives 5. With below at
    // 24, "23" passes and "24" gives -1. The fixed-width times built further down rely on having
    // two characters here.
    bool ok = false;
    const int n = item.left(2).toInt(&ok);
    return ok && item.left(2).size() == 2 && n >= 0 && n < below ? n : -1;
}

// The busy flag and the pointer for one run; the run's end clears both whatever way it goes.
class RunBusy {
public:
    // Both runs declare this before their other locals, so it is destroyed last, after the service
    // and the database have been closed.
    RunBusy() {
        gBusy = true;
        ShowHourglass();
    }
    ~RunBusy() {
        RestorePointer();
        gBusy = false;
    }
};

void report(const BulkProgressView& view, BulkProgress& p, int row) {
    // Row numbers also count removed or unticked rows, so they can pass the total: with 5 rows and
    // a total of 3, row 5 is shown as 3.
    p.position = qMin(row, p.maximum);
    if (view)
        view(p);
}

// A run's start: its empty progress shown, the database and the service opened (the service is
// tried twice).
void startRun(BulkProgress& p, bool cancel, int total, const BulkProgressView& view) {
    p.maximum = total;
    p.status = BulkStatusLine(cancel, total, 0);
    report(view, p, 0);
    // Neither failure ends the run here. Without a client, the first send that reaches the call
    // comes back as Unreachable and the first cancel that reaches it leaves WebServiceReady()
    // false; the loops stop on that.
    SmsOpenDBTwice();
    if (!InitWebService())
        InitWebService();
}

// The user's stop, asked after each message unless the run has already stopped.
void askStop(BulkOutcome& out, const BulkStopCheck& stop) {
    // A stop already recorded keeps its reason: the check is not even asked, so Lost or Exhausted
    // is not overwritten by User.
    if (!out.stopped && stop && stop()) {
        out.stopped = true;
        out.tally.stop = RunTally::Stop::User;
    }
}

// One more row gone through: its counts on the progress and its status line.
void countRow(BulkOutcome& out, BulkProgress& p, bool cancel, int total) {
    // rowCounter counts rows gone through, not messages sent, so a row with a faulty number adds
    // one too. Call this after done and failed have changed, since it copies them to the progress.
    ++out.rowCounter;
    p.done = out.done;
    p.failed = out.failed;
    p.rowCounter = out.rowCounter;
    p.status = BulkStatusLine(cancel, total, out.rowCounter);
}

} // namespace

ReservedCheck CheckReservedTime(const ReservedPick& pick, const QDateTime& now) {
    const int hour = itemNumber(pick.hourItem, 24);
    const int minute = itemNumber(pick.minuteItem, 60);
    // A choice that cannot be read is answered as PastDate, which RunSendButton turns into the
    // focus on the date.
    if (!pick.date.isValid() || hour < 0 || minute < 0)
        return ReservedCheck::PastDate;
    // Both times become digits of fixed width, so comparing the texts gives their order in time.
    // With now at 20250307 143020, a pick of 14:30 gives 143000, which is smaller, hence PastTime;
    // 14:31 gives 143100 and passes.
    const QString nowText = now.toString(QStringLiteral("yyyyMMdd HHmmss"));
    const QString reserved = pick.date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(' ') +
                             pick.hourItem.left(2) + pick.minuteItem.left(2) + QStringLiteral("00");
    if (reserved.left(8) < nowText.left(8))
        return ReservedCheck::PastDate;
    // The hour counts just for today's date: tomorrow at 08:00 is accepted although it is 14:30
    // now.
    if (reserved.left(8) == nowText.left(8) && reserved.right(6) < nowText.right(6))
        return ReservedCheck::PastTime;
    return ReservedCheck::Ok;
}

QString ReservedCheckText(ReservedCheck check) {
    switch (check) {
    case ReservedCheck::PastDate:
        return QStringLiteral("잘못된 일시선택입니다. 다시 선택하여 주십시오.");
    case ReservedCheck::PastTime:
        return QStringLiteral("보낼 시간을 현재시간으로 부터 3분 이후로 설정하여 주십시오. ");
    // Ok has no text of its own and ends in the empty string below.
    case ReservedCheck::Ok:
        break;
    }
    return QString();
}

QString ReservedCheckTitle() {
    return QStringLiteral("문자메세지 발송시간");
}

QString ReservedSendTime(const ReservedPick& pick) {
    // For 7 March 2025 with items that begin with 14 and 30 this gives 2025:03:07:14:30. Nothing
    // is checked here, so CheckReservedTime has to come first.
    return pick.date.toString(QStringLiteral("yyyy-MM-dd")).replace(QLatin1Char('-'), QLatin1Char(':')) +
           QLatin1Char(':') + pick.hourItem.left(2) + QLatin1Char(':') + pick.minuteItem.left(2);
}

bool IsBulkMobileNumber(const QString& number) {
    return IsSendableNumber(number);
}

QString BulkMessageText(const QString& message, const QString& senderName, const QString& recipientName) {
    // replace() changes the string it is called on, so a copy is used and the composed message
    // keeps its placeholders for the next row.
    return QString(message)
        .replace(QStringLiteral("[보내는사람]"), senderName)
        .replace(QStringLiteral("[받는사람]"), recipientName);
}

QString BulkStatusLine(bool cancel, int total, int rowCounter) {
    return (cancel ? QStringLiteral("총 취소건수 : ") : QStringLiteral("총 발송건수 : ")) + QString::number(total) +
           (cancel ? QStringLiteral("건 / 현 취소 건수 : ") : QStringLiteral("건 / 현 발송 건수 : ")) +
           SmsCountText(rowCounter) + QStringLiteral("건");
}

BulkOutcome SendBulkSMS(const QList<BulkRecipient>& rows, const QString& message, const QString& callBackNo,
                        const std::optional<ReservedPick>& reserved, int total, const BulkProgressView& view,
                        const BulkStopCheck& stop) {
    RunBusy busy;
    BulkOutcome out;
    BulkProgress p;
    startRun(p, false, total, view);
    // The handed-over rows are kept by number as they go, all of them in the grid's order (shown
    // or removed), so that the keys of a list handed over again match.
    SmsRunState& state = HandOffRunState();
    bool kept = false;
    const QStringList rowKeys = SmsRunState::HandedRowKeys(rows, &kept);
    if (kept)
        state.begin(message);
    // Empty for a send without a reservation; SendWebSMS then logs the present time.
    const QString sendTime = reserved ? ReservedSendTime(*reserved) : QString();
    for (int i = 0; i < rows.size(); ++i) {
        const BulkRecipient& r = rows[i];
        // A removed row is passed over before the counting, so it moves neither rowCounter nor the
        // shown position. Its key still exists, since rowKeys is read with the same index as rows.
        if (r.hidden)
            continue;
        const QString number = r.number.trimmed();
        const QString& key = rowKeys[i];
        const NumberFault fault = CheckRecipientNumber(number);
        // Shown again after it went with this message: never sent twice.
        const bool again = fault == NumberFault::None && state.went(key);
        // The loop goes on after a stop, without sending, so that notSent takes in the usable rows
        // left. With 10 good new rows and a lost link at the 4th, the last 6 are counted here,
        // while the 4th was counted by the switch below.
        if (out.stopped) {
            // What the stop left: counted, and offered again at the next start.
            if (fault == NumberFault::None && !again)
                ++out.tally.notSent;
            continue;
        }
        // An Empty number matches none of the three branches: it is neither sent nor listed as
        // excluded, but its row is still counted below.
        if (again) {
            out.tally.exclude(kAlreadySentText);
        } else if (fault != NumberFault::None && fault != NumberFault::Empty) {
            out.tally.exclude(NumberFaultText(fault));
        } else if (fault == NumberFault::None) {
            const QString name = r.name.trimmed();
            const QString text = BulkMessageText(message, gWebSms.senderNm, name);
            // Marked before the call, so that a run cut off during it leaves the row InFlight
            // rather than unmarked. The outcomes below replace this mark, except Unconfirmed,
            // which leaves it standing.
            state.setMark(key, SmsRunState::InFlight);
            const WebSendResult sent = SendWebSMS(name, number, callBackNo, text, sendTime, QString(), QString(), QString());
            switch (sent.end) {
            case WebSendEnd::Sent:
                ++out.done;
                ++out.tally.sent;
                state.setMark(key, SmsRunState::Sent);
                break;
            case WebSendEnd::Refused:
                ++out.failed;
                out.tally.refuse(sent.errorCode, sent.errorText);
                state.setMark(key, SmsRunState::Refused);
                break;
            case WebSendEnd::Unconfirmed:
                // Counted, and never sent again; the link is gone, so the run ends here.
                ++out.tally.unconfirmed;
                out.stopped = true;
                out.tally.stop = RunTally::Stop::Lost;
                out.tally.stopWhy = sent.errorText;
                break;
            case WebSendEnd::Exhausted:
            case WebSendEnd::Unreachable:
            case WebSendEnd::Broken:
                // The message did not go, so the row returns to Queued and counts as notSent.
                // Broken shares the stop reason Lost with Unconfirmed, yet its row is not among
                // the unconfirmed.
                state.setMark(key, SmsRunState::Queued);
                ++out.tally.notSent;
                out.stopped = true;
                out.tally.stop = sent.end == WebSendEnd::Exhausted     ? RunTally::Stop::Exhausted
                                 : sent.end == WebSendEnd::Unreachable ? RunTally::Stop::Unreachable
                                                                       : RunTally::Stop::Lost;
                out.tally.stopWhy = sent.errorText;
                break;
            }
            askStop(out, stop);
        }
        countRow(out, p, false, total);
        report(view, p, i + 1);
    }
    if (kept)
        state.end(!out.stopped);
    ReleaseWebService();
    CloseDB();
    return out;
}

BulkOutcome CancelBulkSMS(const QList<BulkCancelRow>& rows, int total, const BulkProgressView& view,
                          const BulkStopCheck& stop) {
    RunBusy busy;
    BulkOutcome out;
    BulkProgress p;
    startRun(p, true, total, view);
    // Unlike the send, this loop ends at a stop, and the rows left over are not tallied.
    for (int i = 0; i < rows.size() && !out.stopped; ++i) {
        const BulkCancelRow& r = rows[i];
        if (r.ticked) {
            // A ticked row numbered 0 is not put to the service and adds to neither done nor
            // failed, but it does count as a row.
            if (r.messageNo.trimmed() != QLatin1String("0")) {
                if (CancelWebSMS(r.key.trimmed(), r.messageNo.trimmed(), r.sendTime.trimmed().left(4), QString(),
                                 QString(), QString()))
                    ++out.done;
                else
                    ++out.failed;
                // A call that failed on its way has dropped the client, and that ends the run. A
                // refusal by the service or a bad log year keeps the client, so the next row is
                // tried.
                out.stopped = !WebServiceReady();
                askStop(out, stop);
            }
            countRow(out, p, true, total);
        }
        report(view, p, i + 1);
    }
    ReleaseWebService();
    CloseDB();
    return out;
}

// The run has closed its connection by now, so this opens one of its own. A failed read, a missing
// row or a counter that is no whole number leaves the old count in memory and on the label.
void RefreshRemainCnt() {
    SmsOpenDBTwice();
    if (OpenRs(QStringLiteral("SELECT SMSRemainCnt FROM SMSSetup")) && gRs.recordCount() > 0) {
        bool ok = false;
        const int count = gRs.value(u"SMSRemainCnt").toString().trimmed().toInt(&ok);
        if (ok) {
            gWebSms.remainCnt = count;
            ShowRemainCnt(count);
        }
    }
    CloseDB();
    RestorePointer();
    gBusy = false;
}

SendButtonEnd RunSendButton(const SendRequest& request, const BulkProgressView& view, const std::function<void()>& close,
                            const BulkStopCheck& stop) {
    if (request.reserved) {
        const ReservedCheck check = CheckReservedTime(*request.reserved, OfficeNow());
        if (check != ReservedCheck::Ok) {
            MsgBox(ReservedCheckText(check), MsgIcon::Critical, MsgButtons::Ok, ReservedCheckTitle());
            return check == ReservedCheck::PastDate ? SendButtonEnd::FocusDate : SendButtonEnd::FocusMinutes;
        }
    }
    // The result is not tested: after a read that failed or found no row, gWebSms keeps its former
    // values and the comparison below uses those.
    LoadSMSSetup();
    // A total equal to the counter goes through: with 50 left, 50 messages pass and 51 do not.
    // Other desks may lower the counter meanwhile; SendWebSMS then answers Exhausted.
    if (request.total > gWebSms.remainCnt) {
        const QString gap = QStringLiteral("\r\n\r\n");
        MsgBox(QStringLiteral("문자메시지 발송을 위한 발송잔여건수가 부족합니다. 추가 충전 후 사용하여 주십시오.") + gap +
                   QStringLiteral("추가 충전 후 정상적인 문자메시지 발송을 위해 재실행하여 사용해 주시기 바랍니다.") +
                   gap + QStringLiteral("확인을 누르시면 충전 페이지가 오픈이 됩니다.!!"),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("경고 - 문자메세지 잔여건수 부족"));
        RunWebPage(gWebSms.chargePage);
        return SendButtonEnd::StayOpen;
    }
    const BulkOutcome out =
        SendBulkSMS(request.rows, request.message, request.callBackNo, request.reserved, request.total, view, stop);
    // Called when the run has returned, so the view is no longer used once the window goes, and
    // the result box comes after it.
    if (close)
        close();
    // An unconfirmed message stays taken off the counter, so the shown count is out of date even
    // when done is 0.
    if (out.done > 0 || out.tally.unconfirmed > 0)
        RefreshRemainCnt();
    const BulkSendWord word = WebSendResultWord(out);
    MsgBox(word.text, word.icon, MsgButtons::Ok, word.title);
    return SendButtonEnd::Closed;
}

// The order of the tests decides the title. 5 sent and 1 unconfirmed gives the unknown title; 5
// sent and 1 refused gives the sent title with a warning icon; 0 sent and 1 refused gives the
// failure.
BulkSendWord WebSendResultWord(const BulkOutcome& out) {
    const RunTally& t = out.tally;
    const QString sentTitle = QStringLiteral("문자메세지 전송 완료!!!");
    const QString failTitle = QStringLiteral("문자메세지 전송 실패!!!");
    const QString unknownTitle = QStringLiteral("문자메세지 전송 결과 미확인!!!");
    const bool plain = t.refusedCount() == 0 && t.unconfirmed == 0 && t.excludedCount() == 0 && t.notSent == 0 &&
                       t.stop == RunTally::Stop::None;
    if (out.done > 0 && plain)
        return {QStringLiteral("정상적으로 문자 메시지가 전송 되었습니다."), MsgIcon::Information, sentTitle};
    // True when no message was tried at all. Excluded rows do not rule it out; their tally is then
    // added to the text.
    const bool onlyNumbers = out.done == 0 && t.refusedCount() == 0 && t.unconfirmed == 0 && t.notSent == 0 &&
                             t.stop == RunTally::Stop::None;
    if (onlyNumbers)
        return {QStringLiteral("전송된 문자메시지가 없습니다. 핸드폰번호가 없거나 잘못된 형식입니다.") +
                    (t.excludedCount() > 0 ? QStringLiteral("\r\n\r\n") + RunTallyText(t) : QString()),
                MsgIcon::Critical, failTitle};
    // A message the service may have sent is neither a success nor a failure: the box says so.
    if (t.unconfirmed > 0)
        return {RunTallyText(t), MsgIcon::Warning, unknownTitle};
    if (out.done > 0)
        return {RunTallyText(t), MsgIcon::Warning, sentTitle};
    return {RunTallyText(t), MsgIcon::Critical, failTitle};
}

BulkOutcome RunCancelButton(const QList<BulkCancelRow>& rows, int total, const BulkProgressView& view,
                            const std::function<void()>& close, const BulkStopCheck& stop) {
    const BulkOutcome out = CancelBulkSMS(rows, total, view, stop);
    if (close)
        close();
    // The box goes by done alone; the failed count reaches the caller in the returned outcome.
    if (out.done < 1) {
        MsgBox(QStringLiteral("이미 전송이 되었거나 발송된 내역이 없는 문자메시지입니다."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("문자메시지 취소 실패!!!"));
    } else {
        RefreshRemainCnt();
        MsgBox(QStringLiteral("정상적으로 문자 메시지를 발송 취소 하였습니다."), MsgIcon::Information, MsgButtons::Ok,
               QStringLiteral("문자메시지 취소 완료!!!"));
    }
    return out;
}
