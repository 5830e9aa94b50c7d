// Driving the code-list dialog in tests: its controls, its grid, typing into it.
#pragma once

#include "TypeText.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/dialogs/dlgBasicCode.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

template <class T = QWidget> T* Child(const QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

inline SpreadGrid* CodeGrid(const dlgBasicCode& d) {
    return Child<SpreadGrid>(&d, QStringLiteral("fpSpread"));
}

// The names the grid lists, top to bottom.
inline QStringList GridNames(const dlgBasicCode& d) {
    SpreadGrid* g = CodeGrid(d);
    QStringList names;
    for (int r = 1; r <= g->sheet()->maxRows(); ++r)
        names << GetCellText(g, dlgBasicCode::ColName, r);
    return names;
}

inline int GridRowOf(const dlgBasicCode& d, const QString& name) {
    return int(GridNames(d).indexOf(name)) + 1;
}

inline void ClickCell(SpreadGrid* g, int col, int row, bool twice = false) {
    const QRect r = g->visualRect(g->sheet()->index(row - 1, col - 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    // A widget's double click is one event; the view wants the press before it.
    if (twice) {
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, r.center());
    }
}

inline void Click(const dlgBasicCode& d, const QString& button) {
    Child<QPushButton>(&d, button)->click();
}

inline void Key(QWidget* w, Qt::Key key) {
    QTest::keyClick(w, key);
}
