// Shared by the settings dialog's tests: finding its controls and driving it as a user does.
#pragma once

#include "TypeText.h"
#include "office/ui/dlgSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

inline QString Indexed(const char* stem, int index) {
    return QString::fromLatin1(stem) + QLatin1Char('_') + QString::number(index);
}

template <typename T> T* Child(QWidget& dlg, const QString& name) {
    T* c = dlg.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

inline QLineEdit* Box(QWidget& dlg, const QString& name) {
    return Child<QLineEdit>(dlg, name);
}
inline QLineEdit* UpdateBox(QWidget& dlg, int index) {
    return Box(dlg, Indexed("txtUpdate", index));
}
inline QComboBox* RentList(QWidget& dlg, int index) {
    return Child<QComboBox>(dlg, Indexed("CbRentType", index));
}

// The three company fields that a save requires.
inline void FillRequired(QWidget& dlg, const QString& company = QStringLiteral("한빛렌트카")) {
    UpdateBox(dlg, 0)->setText(QStringLiteral("2148612341"));
    UpdateBox(dlg, 1)->setText(company);
    UpdateBox(dlg, 2)->setText(QStringLiteral("김대표"));
}

// Shown and active, so that focus moves and key shortcuts work as on a screen.
inline void ShowActive(QWidget& dlg) {
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
}

inline QString FocusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}
