/*
 * Routes list rows, single recipients and automatic messages through three replaceable handlers,
 * each kept in a function-local static that starts out with a default. The Set functions swap a
 * handler and return the old one, so a caller can put it back later. Handlers run synchronously
 * inside the call, and nothing here locks the shared state.
 */
#include "core/app/SmsHandOff.h"

#include "core/app/MsgBox.h"
#include "core/settings/SetupData.h"

namespace {

// A program that has not installed the hand-offs (comms/SmsFileHandOff.h) starts no SMS program.
void notInstalled(const SmsRows&, const SmsGridColumns&) {
    MsgBox(QStringLiteral("문자발송 : 이 프로그램에는 문자발송 프로그램이 연결되어 있지 않습니다."), MsgIcon::Warning,
           MsgButtons::Ok, QStringLiteral("문자발송"));
}

QList<SmsRecipient>& oneOutbox() {
    // Built on first use, so a call made during another unit's static initialization still finds a
    // constructed list.
    static QList<SmsRecipient> kept;
    return kept;
}

void keepOne(const SmsRecipient& r) {
    oneOutbox() << r;
    notInstalled({}, {});
}

SmsOneHandOff& currentOne() {
    static SmsOneHandOff h = keepOne;
    return h;
}

SmsHandOff& current() {
    static SmsHandOff h = notInstalled;
    return h;
}

QList<AutoSms>& outbox() {
    static QList<AutoSms> kept;
    return kept;
}

void keepInOutbox(const AutoSms& message) {
    outbox() << message;
}

AutoSmsSender& autoSender() {
    static AutoSmsSender s = keepInOutbox;
    return s;
}

} // namespace

SmsHandOff SetSmsHandOff(SmsHandOff handOff) {
    SmsHandOff previous = current();
    // An empty std::function would throw std::bad_function_call at the next MakeSMSFile, so the
    // default takes its place.
    current() = handOff ? std::move(handOff) : SmsHandOff(notInstalled);
    return previous;
}

SmsOneHandOff SetSmsOneHandOff(SmsOneHandOff handOff) {
    SmsOneHandOff previous = currentOne();
    currentOne() = handOff ? std::move(handOff) : SmsOneHandOff(keepOne);
    return previous;
}

const QList<SmsRecipient>& SmsOneOutbox() {
    return oneOutbox();
}

bool MakeSMSFileOne(const QString& custCd, const QString& name, const QString& phone) {
    const QString number = phone.trimmed();
    bool mobile = false;
    // Only the prefix is checked: "010" alone passes here, while IsMobileNumber also demands the
    // length.
    for (const char* prefix : {"010", "011", "016", "017", "018", "019"})
        mobile = mobile || number.startsWith(QLatin1String(prefix));
    if (!mobile) {
        MsgBox(QStringLiteral("문자메시지 발송 확인 : 휴대번호가 없거나 발송대상이 없습니다.!!!"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("문자메시지"));
        return false;
    }
    // The number goes on as typed, outer blanks included; the trimmed copy served only the check.
    currentOne()({custCd, name, phone});
    return true;
}

void MakeSMSFile(const SmsRows& rows, const SmsGridColumns& columns) {
    current()(rows, columns);
}

bool IsMobileNumber(const QString& phone) {
    const QString n = phone.trimmed();
    // Hyphens count as characters too: "010-12345" has nine and fails, "0101234567" has ten and
    // passes.
    if (n.size() <= 9)
        return false;
    for (const char* prefix : {"010", "011", "016", "017", "018", "019"}) {
        if (n.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

void SendAutoSMS(const QString& phone, const QString& name, const QString& text, const QString& kind) {
    // A kind that is no number becomes 0 in toInt, and the setting is asked for 0.
    if (!GetSMS_Auto(kind.toInt()) || !IsMobileNumber(phone))
        return;
    autoSender()(AutoSms{phone.trimmed(), name, text, kind});
}

AutoSmsSender SetAutoSmsSender(AutoSmsSender sender) {
    AutoSmsSender previous = autoSender();
    autoSender() = sender ? std::move(sender) : AutoSmsSender(keepInOutbox);
    return previous;
}

const QList<AutoSms>& AutoSmsOutbox() {
    return outbox();
}
