#include "core/files/ServerNotice.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

QString& quietText() {
    static QString text;
    return text;
}

// A key or a click starts the user's next action. The box that told the state is closed by then:
// the text is only kept once it has gone, so its own keys and clicks do not count.
class UserActionWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            quietText().clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }
};

void watchUserActions() {
    static UserActionWatch* watch = nullptr;
    if (watch || !QCoreApplication::instance())
        return;
    watch = new UserActionWatch;
    watch->moveToThread(QCoreApplication::instance()->thread());
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

} // namespace

bool ServerNoticeDue(const QString& text) {
    return quietText().isEmpty() || quietText() != text;
}

void ServerNoticeShown(const QString& text) {
    watchUserActions();
    quietText() = text;
}

void ServerNoticeReset() {
    quietText().clear();
}
