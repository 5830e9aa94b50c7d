// Nerrow's start and its own database access: the seven-field line Orvessa starts it with, the
// shop's web-service account and prepaid counter (the one SMSSetup row) as the last load read them,
// its way of opening the shop database, and its error reporter.
#pragma once

#include "core/db/DbError.h"
#include "core/app/SideProgram.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The SMSSetup row as the program keeps it. A load that finds no row leaves it as it was.
struct WebSmsAccount {
    int remainCnt = 0;   // SMSRemainCnt: messages the shop may still send
    QString callBackNo;  // SMSTelNo
    QString senderNm;    // SMSOrgNm, in place of "[보내는사람]"
    QString svcId;       // SMSID
    QString svcPwd;      // SMSPWD as stored (protected); revealed only for a call
    QString svcDns;      // SMSDNS
    QString joinPage;    // SMSWeb1
    QString chargePage;  // SMSWeb2
};
inline WebSmsAccount gWebSms;

// The line's values: seven fields, the sixth a whole number within 32 bits; fields beyond the
// seventh are ignored and the fields are taken untrimmed. Nothing when the line is no start by
// Orvessa (missing, blank, too short, or a sixth field that is no such number).
std::optional<SideLogin> ReadNerrowLine(const QStringList& arguments, const QString& password);

// Opens the shop database from the line's values: at most 30 seconds to connect, 120 seconds per
// statement. False after the reporter has spoken.
bool SmsOpenDB();
// SmsOpenDB, once more when the first fails.
bool SmsOpenDBTwice();

// Reads the SMSSetup row into gWebSms and shows the counter where a window asked for it. False
// only when the row could not be copied (a counter that is Null or no number), after the report;
// true also when the read failed or found no row (then nothing changes).
bool LoadSMSSetup();

// The counter label's caption: the count so formatted followed by "건 남았습니다.".
QString RemainCntCaption(int count);

// Who shows the counter (the main window's label, while it is open): called with the count after
// every load that read it. Returns the one before.
using RemainCntView = std::function<void(int count)>;
RemainCntView SetRemainCntView(RemainCntView view);
// Shows `count` through the view, when one is set.
void ShowRemainCnt(int count);

// The program's reporter: both connection sets closed, the pointer normal, the busy flag clear,
// then by the error's number: nothing for 0; the shop database opened again, silently, for 91;
// otherwise the error's text under the title " - 오류!!!".
void NerrowShowDBError(const DbError& error);
void InstallNerrowErrorReporter();

// The refusal of a start that Orvessa did not make, and its title (shared with Pellum).
QString NerrowStartFailureText();
QString NerrowStartFailureTitle();
