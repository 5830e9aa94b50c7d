/*
 * Filters the key presses of a dialog and of chosen controls and turns them into actions. Each
 * press goes from eventFilter to press, which asks find for a binding and runs it unless gBusy is
 * set. Bindings are searched in the order they were added and the first match wins.
 */
#include "core/text/KeyMap.h"

#include "core/settings/Session.h"

#include <QEvent>
#include <QKeyEvent>

KeyMap::KeyMap(QObject* dialog) : QObject(dialog), m_dialog(dialog) {
    dialog->installEventFilter(this);
}

KeyMap& KeyMap::on(int key, Action action) {
    m_bindings.append({nullptr, key, std::move(action)});
    return *this;
}

KeyMap& KeyMap::on(std::initializer_list<int> keys, const Action& action) {
    for (int key : keys)
        on(key, action);
    return *this;
}

KeyMap& KeyMap::on(QObject* control, int key, Action action) {
    watch(control);
    m_bindings.append({control, key, std::move(action)});
    return *this;
}

KeyMap& KeyMap::onEnter(QObject* control, const Action& action) {
    on(control, Qt::Key_Return, action);
    return on(control, Qt::Key_Enter, action);
}

KeyMap& KeyMap::onText(QObject* control, Action action) {
    return on(control, kText, std::move(action));
}

KeyMap& KeyMap::noDefaultButton() {
    m_noDefault = true;
    return *this;
}

KeyMap& KeyMap::shareWith(const QList<QObject*>& controls) {
    for (QObject* c : controls) {
        if (c == m_dialog || m_sharing.contains(c))
            continue;
        watch(c);
        m_sharing.append(c);
    }
    return *this;
}

KeyMap& KeyMap::shareWithAll() {
    QList<QObject*> controls;
    for (QObject* o : m_dialog->findChildren<QObject*>()) {
        if (o->isWidgetType())
            controls << o;
    }
    return shareWith(controls);
}

void KeyMap::watch(QObject* control) {
    if (m_watched.contains(control))
        return;
    m_watched.append(control);
    control->installEventFilter(this);
    // A control that goes away before the dialog leaves no dangling entry.
    connect(control, &QObject::destroyed, this, [this](QObject* gone) {
        // The control is already being torn down here, so its pointer serves only for comparison.
        m_watched.removeAll(gone);
        m_sharing.removeAll(gone);
        m_bindings.removeIf([gone](const Binding& b) { return b.at == gone; });
    });
}

// A control's own bindings come first, then the dialog's, but those only for the dialog itself and
// sharing controls. For another control the answer is null, and its key takes the usual way. An
// onText binding added before a binding for a single letter on the same control hides it.
const KeyMap::Binding* KeyMap::find(QObject* at, int key, bool typesText) const {
    for (const Binding& b : m_bindings) {
        if (b.at == at && at != nullptr && (b.key == key || (b.key == kText && typesText)))
            return &b;
    }
    if (at != m_dialog && !m_sharing.contains(at))
        return nullptr;
    for (const Binding& b : m_bindings) {
        if (b.at == nullptr && b.key == key)
            return &b;
    }
    return nullptr;
}

bool KeyMap::press(QObject* at, int key, const QString& text) {
    // Enter, Esc and Backspace can carry control characters as text; isPrint keeps them from
    // counting as typing.
    const bool typesText = !text.isEmpty() && text.at(0).isPrint();
    if (const Binding* b = find(at, key, typesText)) {
        // While busy the key is still taken, so it can't reach the control or the dialog by
        // another way.
        if (!gBusy) {
            // A copy: the action may close the dialog, and this map with it.
            const Action run = b->action;
            run();
        }
        return true;
    }
    // Comes after the search, so a Return or Enter bound on the dialog still runs; only an unbound
    // one is swallowed.
    return at == m_dialog && m_noDefault && (key == Qt::Key_Return || key == Qt::Key_Enter);
}

bool KeyMap::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    return press(watched, k->key(), k->text());
}
