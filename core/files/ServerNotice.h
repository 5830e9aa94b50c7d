// The state of a connection that failed is told once per user action: the layer's second attempt,
// and the other reads of the same action, fail quietly with the same message.
#pragma once

#include <QString>

// Whether `text` is to be shown now: false while the same text was shown in the current action.
bool ServerNoticeDue(const QString& text);
// After `text` was shown: it stays quiet until the user's next key or click, or a connection that
// works.
void ServerNoticeShown(const QString& text);
void ServerNoticeReset();
