// The first activation of a window, done once. The window's first showing activates it once the
// showing's own events have run (unless something activated it meanwhile); every activation after
// that is only counted. A window derives from it beside its Qt class, calls activateWhenShown from
// its showEvent, and states the work of the first activation in firstActivation().
#pragma once

class QWidget;

class FirstActivation {
public:
    virtual ~FirstActivation() = default;

    // An activation: the first does the window's work, every one is counted. A window whose
    // activations do more replaces it and hands the counted ones on to it.
    virtual void Form_Activate();
    int activateCount() const { return m_activateCnt; }

protected:
    // From showEvent: before the first activation, activates `window` when its events have run.
    void activateWhenShown(QWidget* window);
    // The work of the first activation; false when it could not be done (no connection), so that
    // the next activation tries again. The activation counts already while it runs, so that an
    // activation it causes (a message box closing) does not run it again.
    virtual bool firstActivation() = 0;
    // Whether an activation has come, so that the one the showing queued stays away.
    virtual bool activatedBefore() const { return m_activateCnt > 0; }

private:
    int m_activateCnt = 0;
};
