// The maker's notice after a login: the central customer database names the current notice, and
// what the shop has already seen of it (table PopUpNotice) decides whether its page opens (the rules
// in PopupNoticeRules.h).
#pragma once

#include "core/stores/PopupNoticeRules.h"

// Runs once after a login. Never stops the login: a failing step is reported by the database
// layer and the next one runs. The busy flag and the hourglass are set while it runs and cleared
// on every way out.
void ShowPopupNotice();
