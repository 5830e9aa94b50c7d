/*
 * Creates a banner label, a heading label and a push button with fixed looks, each owned by the
 * parent passed in.
 */
#include "core/DialogLook.h"

#include <QLabel>
#include <QPushButton>

QLabel* MakeTitleBanner(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { background: rgb(43, 87, 154); color: white; padding: 8px; "
                                    "font-weight: bold; }"));
    return l;
}

QLabel* MakeSectionHeading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; }"));
    return l;
}

QPushButton* MakeButton(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default otherwise, and Enter in a field could press one.
    b->setAutoDefault(false);
    return b;
}
