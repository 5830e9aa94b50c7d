// The Tag of a control: a text kept beside what the control shows, such as the code behind the
// name in a code box. An empty Tag means that nothing is chosen.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

inline QString GetTag(const QObject* control) {
    return control ? control->property("Tag").toString() : QString();
}

inline void SetTag(QObject* control, const QString& tag) {
    if (control)
        control->setProperty("Tag", tag);
}
