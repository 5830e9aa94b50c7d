// The keys of a dialog as one map from keys to the dialog's actions ("저장(F2)", "닫기(Esc)",
// "검색(F5)"...). A dialog makes its map in its constructor; the map then sees the keys that reach
// the dialog (those its controls leave alone) before the dialog does. A mapped key is always taken;
// its action runs only while the program is not busy, so that Esc never closes a dialog mid-save
// and F2 never saves twice.
//
// Keys of one control (Enter in the search box searches) are bound to that control and seen ahead
// of its own handling; `shareWith` lets controls that would swallow the dialog's keys (a grid, a
// text box) pass them to the dialog's bindings first.
#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <initializer_list>

class KeyMap : public QObject {
public:
    using Action = std::function<void()>;

    // Watches `dialog`, whose child the map becomes.
    explicit KeyMap(QObject* dialog);

    // A key of the dialog.
    KeyMap& on(int key, Action action);
    KeyMap& on(std::initializer_list<int> keys, const Action& action);
    // A key of one control, ahead of the control's own handling.
    KeyMap& on(QObject* control, int key, Action action);
    // Return and Enter on a control.
    KeyMap& onEnter(QObject* control, const Action& action);
    // Any key that types a character on a control (a picker's list picks on the first letter).
    KeyMap& onText(QObject* control, Action action);
    // Return and Enter that reach the dialog press no default button: they belong to the boxes.
    KeyMap& noDefaultButton();
    // The dialog's keys also ahead of the own handling of `controls`.
    KeyMap& shareWith(const QList<QObject*>& controls);
    // ... of every control the dialog holds now.
    KeyMap& shareWithAll();

    // Runs the binding of `key` (typing `text`) pressed at `at` (a control or the dialog), unless
    // busy. False when nothing is bound there, so that the key goes on as usual.
    bool press(QObject* at, int key, const QString& text = {});

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Binding {
        QObject* at; // null: the dialog
        int key; // kText: any key that types a character
        Action action;
    };
    static constexpr int kText = -1;
    void watch(QObject* control);
    const Binding* find(QObject* at, int key, bool typesText) const;

    QObject* m_dialog;
    QList<Binding> m_bindings;
    QList<QObject*> m_watched;
    QList<QObject*> m_sharing;
    bool m_noDefault = false;
};
