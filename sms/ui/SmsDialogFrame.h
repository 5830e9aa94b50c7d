// The frame of the SMS sender's dialogs: borderless, centred on the screen, a title strip
// "Picture1" along the top with its caption and the close button "BtnTopFunc_1", and moved by
// pressing the mouse on the strip or the dialog's background and dragging.
#pragma once

#include <QMargins>
#include <QString>
#include <functional>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

struct SmsTitleStrip {
    QFrame* strip = nullptr;
    QLabel* caption = nullptr;
    QPushButton* close = nullptr;
};

// Makes `dialog` borderless and gives it its strip; the close button rejects the dialog unless
// the program is busy, or runs `close` when given (a dialog whose close must reach a run that
// holds the busy flag). The dialog's layout puts the strip first.
SmsTitleStrip MakeSmsDialogFrame(QDialog* dialog, const QString& captionName, const QString& caption,
                                 std::function<void()> close = {});
// The dialog's layout: its strip along the top over a body with these margins, returned for the
// caller to fill.
QVBoxLayout* MakeSmsDialogBody(QDialog* dialog, const SmsTitleStrip& strip, const QMargins& margins);
// Centres a dialog on its screen; its showEvent calls this.
void CentreOnScreen(QDialog* dialog);
