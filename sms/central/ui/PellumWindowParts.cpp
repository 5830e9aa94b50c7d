/*
 * Finds the account label and the group-send page among the window's children, so callers need
 * only the window.
 */
#include "sms/central/ui/PellumWindowParts.h"

#include "comms/CentralSms.h"
#include "core/app/WidgetTag.h"
#include "sms/SmsSendRules.h"
#include "sms/central/ui/GroupSendPage.h"
#include "sms/ui/frmSMSMain.h"

#include <QLabel>

void ShowCentralAccount(frmSMSMain& window) {
    if (auto* label = window.findChild<QLabel*>(QStringLiteral("lblSMSCnt"))) {
        const int left = SmsAccountStatus().useCnt;
        label->setText(SmsLeftCaption(left));
        // The bare number is kept beside the worded caption because OpenPellumTransport reads it
        // back from the tag.
        SetTag(label, QString::number(left));
    }
}

GroupSendPage* PellumGroupPage(const frmSMSMain& window) {
    // The edition makes the page on the window, one at most.
    return window.findChild<GroupSendPage*>(QString(), Qt::FindChildrenRecursively);
}
