/*
 * Writes recipients into SMSData and then starts the SMS program, for a list, for one person or
 * with a blank record. The three hand-offs keep one order: busy flag on, the writer's begin, add
 * and finish, busy flag off, then RunSMSProgram, whose result they return. A step that fails
 * returns early, and the destructors put the flag back and drop the temporary file.
 */
#include "comms/SmsFileHandOff.h"

#include "comms/SmsProgram.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "comms/SmsData.h"

namespace {

// The hand-off's own test: the prefix alone, nothing inside the number changed.
bool hasMobilePrefix(const QString& phone) {
    const QString n = phone.trimmed();
    for (const char* prefix : {"010", "011", "016", "017", "018", "019"}) {
        if (n.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// The busy flag and the hourglass while the file is written; both back before the program starts.
class Writing {
public:
    // Keeps the flag's earlier value, so that a caller that was already busy stays busy
    // afterwards.
    Writing() : m_wasBusy(gBusy) {
        gBusy = true;
        ShowHourglass();
    }
    ~Writing() { done(); }
    void done() {
        // The destructor calls this again after an explicit call; the test keeps the pointer from
        // being restored twice for one ShowHourglass.
        if (!m_on)
            return;
        m_on = false;
        RestorePointer();
        gBusy = m_wasBusy;
    }

private:
    bool m_wasBusy;
    bool m_on = true;
};

void noRecipients() {
    MsgBox(QStringLiteral("문자메시지 발송 확인 : 휴대번호가 없거나 발송대상이 없습니다.!!!"), MsgIcon::Critical,
           MsgButtons::Ok, QStringLiteral("문자메시지"));
}

} // namespace

bool MakeSMSFileFromRows(const SmsRows& rows, const SmsGridColumns& columns) {
    Writing writing;
    SmsDataWriter file;
    if (!file.begin())
        return false;
    bool writeFailed = false;
    const bool read = rows && rows([&](const SpreadRow& row, qint64, qint64) {
        // A check column of 0 means that the list has none, and its rows go on to the phone test.
        // Returning true skips a row and goes on; false stops the pass.
        if (columns.check != 0 && row.text(columns.check).trimmed() != QLatin1String("1"))
            return true;
        const QString phone = row.text(columns.phone);
        if (!hasMobilePrefix(phone))
            return true;
        if (!file.add({row.text(columns.key), row.text(columns.name), phone})) {
            writeFailed = true;
            return false;
        }
        return true;
    });
    // A stopped write has its own flag, so the outcome does not hang on what `rows` returns after
    // a stop.
    if (writeFailed || !read)
        return false; // the write or the read has been reported; the temporary file goes
    if (file.count() == 0) {
        // Ends the busy state before the message box opens.
        writing.done();
        noRecipients();
        return false;
    }
    if (!file.finish())
        return false;
    writing.done();
    return RunSMSProgram();
}

bool MakeEmptySMSFile() {
    Writing writing;
    SmsDataWriter file;
    // The blank record has no phone number, which is how CountSMSDataRecords tells it from a real
    // recipient and gives 0.
    if (!file.begin() || !file.add({}) || !file.finish())
        return false;
    writing.done();
    return RunSMSProgram();
}

bool MakeSMSFileForOne(const SmsRecipient& recipient) {
    Writing writing;
    SmsDataWriter file;
    if (!file.begin() || !file.add({recipient.custCd, recipient.name, recipient.phone}) || !file.finish())
        return false;
    writing.done();
    return RunSMSProgram();
}

void InstallSmsHandOffs() {
    SetSmsHandOff([](const SmsRows& rows, const SmsGridColumns& columns) { MakeSMSFileFromRows(rows, columns); });
    SetSmsOneHandOff([](const SmsRecipient& recipient) { MakeSMSFileForOne(recipient); });
}
