// Records every message box instead of showing it, and answers with queued answers (default:
// Ok, or Yes for a question). Restores the real handler when it goes out of scope.
#pragma once

#include "core/app/MsgBox.h"

#include <QList>
#include <deque>

class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    void answer(MsgAnswer a) { m_answers.push_back(a); }
    const QList<MsgRequest>& shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    const MsgRequest& last() const { return m_shown.last(); }
    void clear() { m_shown.clear(); }

private:
    QList<MsgRequest> m_shown;
    std::deque<MsgAnswer> m_answers;
    MsgHandler m_previous;
};
