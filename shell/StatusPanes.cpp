/*
 * Fills the main window's status bar and keeps its lock-key indicators current. InitStatusBar adds
 * the panes from left to right and names each after its id, which is how FindStatusPane finds it
 * later. It then creates a KeyLockWatch, which filters the whole application's events and shows a
 * lock as an enabled or disabled pane. A pane reports a left click through its signal with its id;
 * what the click does is up to the receiver.
 */
#include "shell/StatusPanes.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>

namespace {

const QString kStartLine = QStringLiteral("→ 검색된 데이터는 0 건 입니다. ");

// Keeps the three keyboard indicators in step with the keyboard's lock keys.
class KeyLockWatch : public QObject {
public:
    // The caps pane is the parent, so the watch is deleted with it and the filter goes too.
    KeyLockWatch(StatusPane* caps, StatusPane* num, StatusPane* scroll)
        : QObject(caps), m_caps(caps), m_num(num), m_scroll(scroll) {
        // Native modifier bits differ by platform; KeyLocksFromX11State understands only the X11
        // ones, so CAP and NUM follow the keyboard only under xcb.
        m_x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        // X11 sends the state from before the event, so the press of Caps Lock still carries the
        // old value and a later event brings the new one.
        if (m_x11) {
            const KeyLocks locks = KeyLocksFromX11State(key->nativeModifiers());
            m_caps->setEnabled(locks.caps);
            m_num->setEnabled(locks.num);
        }
        // X11 keeps no modifier bit for Scroll Lock: follow its presses.
        if (e->type() == QEvent::KeyPress && key->key() == Qt::Key_ScrollLock && !key->isAutoRepeat())
            m_scroll->setEnabled(!m_scroll->isEnabled());
        // False lets the key travel on to its receiver; the watch only looks.
        return false;
    }

private:
    StatusPane* m_caps;
    StatusPane* m_num;
    StatusPane* m_scroll;
    bool m_x11 = false;
};

StatusPane* addPane(QStatusBar* bar, int id, const QString& text, int stretch) {
    auto* pane = new StatusPane(id, text, bar);
    pane->setContentsMargins(8, 0, 8, 0);
    bar->addPermanentWidget(pane, stretch);
    return pane;
}

StatusPane* addIndicator(QStatusBar* bar, int id, const QString& text) {
    StatusPane* pane = addPane(bar, id, text, 0);
    pane->setContentsMargins(4, 0, 4, 0);
    pane->setEnabled(false);
    return pane;
}

} // namespace

StatusPane::StatusPane(int id, const QString& text, QWidget* parent) : QLabel(text, parent), m_id(id) {
    setObjectName(QStringLiteral("pane%1").arg(id));
}

void StatusPane::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked(m_id);
    QLabel::mouseReleaseEvent(e);
}

void InitStatusBar(QStatusBar* bar, const QString& supportTel) {
    addPane(bar, kPaneCompany, QString(), 0);
    StatusPane* line = addPane(bar, kPaneStatusLine, kStartLine, 1);
    // A width of 1 overrides the label's own minimum, so a long status text is cut off and does
    // not force the window wider.
    line->setMinimumWidth(1);
    StatusPane* support =
        addPane(bar, kPaneSupport, QStringLiteral("(주)Quillon (☎ ") + supportTel + QStringLiteral(") "), 0);
    support->setToolTip(QStringLiteral("고객센터 바로가기"));
    support->setCursor(Qt::PointingHandCursor);
    support->setStyleSheet(QStringLiteral("QLabel { color: black; } QLabel:hover { background: #dde8f5; }"));
    StatusPane* caps = addIndicator(bar, kPaneCapsLock, QStringLiteral("CAP"));
    StatusPane* num = addIndicator(bar, kPaneNumLock, QStringLiteral("NUM"));
    StatusPane* scroll = addIndicator(bar, kPaneScrollLock, QStringLiteral("SCRL"));
    new KeyLockWatch(caps, num, scroll);
    bar->setVisible(true);
}

// Null when the bar has no pane of that id, for instance before InitStatusBar.
StatusPane* FindStatusPane(const QStatusBar* bar, int id) {
    return bar->findChild<StatusPane*>(QStringLiteral("pane%1").arg(id));
}

// Example: 0x12 holds both bits and gives caps and num; 0x10 gives num alone.
KeyLocks KeyLocksFromX11State(quint32 state) {
    constexpr quint32 kLockMask = 0x02; // Caps Lock
    constexpr quint32 kMod2Mask = 0x10; // Num Lock on every common keymap
    return {(state & kLockMask) != 0, (state & kMod2Mask) != 0};
}
