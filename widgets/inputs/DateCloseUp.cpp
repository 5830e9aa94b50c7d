#include "widgets/inputs/DateCloseUp.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>

namespace {

class CloseUpFilter : public QObject {
public:
    CloseUpFilter(QObject* owner, std::function<void()> closed) : QObject(owner), m_closed(std::move(closed)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide && m_closed)
            m_closed();
        return false;
    }

private:
    std::function<void()> m_closed;
};

} // namespace

void OnCalendarCloseUp(QDateEdit* picker, std::function<void()> closed) {
    picker->setCalendarPopup(true);
    // The calendar lives in a pop-up window of its own, made with the picker's first calendar.
    QWidget* popup = picker->calendarWidget()->window();
    popup->installEventFilter(new CloseUpFilter(picker, std::move(closed)));
}
