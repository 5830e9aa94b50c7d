// What an update run reported, collected from its own thread, and waited for by the test.
#pragma once

#include "updater/UpdateClient.h"

#include <QMutex>
#include <QTest>

class UpdateRecorder {
public:
    UpdateCallback callback() {
        return [this](const UpdateEvent& e) {
            QMutexLocker lock(&m_mutex);
            m_events << e;
        };
    }
    QList<UpdateEvent> events() const {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }
    // Waits for an event that `match` accepts: false when none came within a minute.
    template <class F> bool waitFor(F match) const {
        return QTest::qWaitFor(
            [&] {
                for (const UpdateEvent& e : events()) {
                    if (match(e))
                        return true;
                }
                return false;
            },
            60000);
    }
    // The end code (25, 30 or 31), 0 when none came.
    int waitForEnd() const {
        int code = 0;
        waitFor([&](const UpdateEvent& e) {
            const bool end =
                e.code == kUpdateFinished || e.code == kUpdateCancelled || e.code == kUpdateFailed;
            if (end)
                code = e.code;
            return end;
        });
        return code;
    }
    QList<int> codes() const {
        QList<int> c;
        for (const UpdateEvent& e : events())
            c << e.code;
        return c;
    }

private:
    mutable QMutex m_mutex;
    QList<UpdateEvent> m_events;
};
