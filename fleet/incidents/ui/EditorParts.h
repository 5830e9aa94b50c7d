// What both incident editors build alike: the buttons after a picked code's box and the steps
// that Enter takes from box to box.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QHBoxLayout;
class QObject;
class QWidget;

// The pick ("…") and clear buttons, BtnSelect_n and BtnCancel_n, of one width, added to the box's row.

void AddPickButtons(QHBoxLayout* row, QWidget* parent, int index, const QString& clearText, int width,
                    std::function<void()> pick, std::function<void()> clear);

// Enter in a box runs that box's step: true when `watched` has one.
using EnterSteps = QList<QPair<QObject*, std::function<void()>>>;
bool RunEnterStep(const EnterSteps& steps, const QObject* watched);
