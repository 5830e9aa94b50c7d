#include "sms/central/SmsErrorReport.h"

#include "core/app/MousePointer.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "sms/SmsStart.h"

void SmsShowDBError(const DbError& error) {
    RestorePointer();
    gBusy = false;
    const long n = error.number;
    // No connection or result to speak of: the action just stops, what is open stays open.
    if (n == DbErr::None || n == DbErr::ObjectNotSet)
        return;
    CloseDB();
    CloseDB2();
    if (n == DbErr::Dropped || n == DbErr::RpcDisconnected)
        return;

    ShowSmsDbErrorBox(error, QStringLiteral("문자메시지 - 오류!!!"));
}

void InstallSmsErrorReporter() {
    SetShowDBError(SmsShowDBError);
}
