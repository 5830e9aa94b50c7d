// What Pellum's edition and its send both take off the SMS window: the account strip and the
// group-send page. The edition opens the send, so the send reaches them here, not through it.
#pragma once

class frmSMSMain;
class GroupSendPage;

// The strip's count of messages left, from the central account as read last.
void ShowCentralAccount(frmSMSMain& window);
// The window's group-send page, none before the edition made it.
GroupSendPage* PellumGroupPage(const frmSMSMain& window);
