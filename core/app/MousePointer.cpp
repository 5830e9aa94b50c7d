/*
 * Sets and clears the application-wide wait cursor, doing nothing in a program without a GUI
 * application object.
 */
#include "core/app/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

void ShowHourglass() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && !QGuiApplication::overrideCursor())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void RestorePointer() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Override cursors form a stack, so one restore could leave another showing.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
