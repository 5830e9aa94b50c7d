// The look that the suite's plain dialogs share: the blue title banner, the section headings and
// buttons that Enter never presses.
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// `w` under the object name `name`, for building a form in one expression.
template <class W> W* Named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
// The banner across the top of a dialog (white bold text on the suite's blue).
QLabel* MakeTitleBanner(const QString& text, QWidget* parent);
// A heading over a group of fields ("1. 기본정보").
QLabel* MakeSectionHeading(const QString& text, QWidget* parent);
// A named button that is never the dialog's default, so Enter stays with the boxes.
QPushButton* MakeButton(const QString& name, const QString& text, QWidget* parent);
// A save and close row's click: button 0 runs `save`, any other closes the dialog; nothing while
// gBusy is set, so a click during a write neither saves twice nor closes under it.
void SaveOrClose(QDialog* dialog, int index, const std::function<void()>& save);
// What a window manager's title bar and borders take, for a window not framed yet (its frame then
// reads as nothing).
inline constexpr int kUnframedAllowance = 40;
// Shrinks and moves a shown window into its screen's free area (a window larger than the screen
// would hide its button row); its fields must scroll for it to stay usable.
void FitInFreeArea(QWidget* window);
