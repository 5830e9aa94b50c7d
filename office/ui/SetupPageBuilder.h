// Makes the settings pages' widgets from the tables of SetupPages.h and gives their text boxes
// the input rules of the tables: limits and formats while typing, number keys, input modes,
// where Enter goes, and the focus colours.
#pragma once

#include "office/SetupPages.h"

#include <QColor>
#include <functional>

class QWidget;

// The panel of one page with its title bar, heading and rows; its controls get their names.
QWidget* BuildSetupPage(const SetupPage& page, QWidget* parent);

// Wires every box of the table found under `dialog`. Enter in a box whose table entry is an
// action other than Next hands the action to `onEnter`.
void WireSetupBoxes(QWidget* dialog, const std::function<void(BoxEnter)>& onEnter);

// Enter in an option list moves on as its table entry says.
void WireSetupLists(QWidget* dialog);

// Colours of the boxes and their frames.
inline const QColor kFocusColour(255, 224, 192);
inline const QColor kGreyBox(247, 247, 247);
// Paints a box and its frame panel (when it has one) in `colour`.
void PaintSetupBox(QWidget* box, const QColor& colour);
QColor SetupBoxColour(const QWidget* box);
