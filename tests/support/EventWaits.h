// Waits for the event a test checks, never for a length of time.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTest>

// Waits for the first activation of a window that does its first work when its showing's events
// have run (FirstActivation), however long the queue before it takes.
template <class W>
[[nodiscard]] bool Activated(const W& w) {
    return QTest::qWaitFor([&w] { return w.activateCount() > 0; });
}

// Shows such a window and waits for that activation.
template <class W>
[[nodiscard]] bool ShowActivated(W& w) {
    w.show();
    return Activated(w);
}

// Waits until a marker queued now has run: every event posted before it has been handled. A check
// that something did not happen looks after this, so that a late reaction would have been seen.
[[nodiscard]] inline bool QueuePassed() {
    bool ran = false;
    QObject marker;
    QMetaObject::invokeMethod(&marker, [&ran] { ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&ran] { return ran; });
}
