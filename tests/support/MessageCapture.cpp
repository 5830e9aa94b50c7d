/*
 * Installs a message box handler that holds `this` and puts the earlier one back on destruction,
 * so nested captures must end in the reverse order of their making.
 */
#include "MessageCapture.h"

MessageCapture::MessageCapture() {
    m_previous = SetMsgBoxHandler([this](const MsgRequest& req) {
        m_shown << req;
        if (!m_answers.empty()) {
            const MsgAnswer a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        return req.buttons == MsgButtons::YesNo || req.buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                                          : MsgAnswer::Ok;
    });
}

MessageCapture::~MessageCapture() { SetMsgBoxHandler(m_previous); }
