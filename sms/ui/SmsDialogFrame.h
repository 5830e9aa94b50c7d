// The frame of the SMS sender's dialogs: borderless, centred on the screen, a title strip
// "Picture1" along the top with its caption and the close button "BtnTopFunc_1", and moved by
// pressing the mouse on the strip or the dialog's background and dragging.
#pragma once

#include <QDialog>
#include <QMargins>
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>

#include "sms/ui/SmsPageParts.h"

class KeyMap;
class QFrame;
class QGridLayout;
class QLabel;
class QLayout;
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

// A sender dialog that saves one entry: centred when shown, and its foot's buttons at
// BtnFunc_Click (0 saves, 1 closes; nothing while busy).
class SmsEntryDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

public Q_SLOTS:
    // 0 saves, 1 closes without saving.
    void BtnFunc_Click(int index);

protected:
    void showEvent(QShowEvent* event) override;
    virtual void save() = 0;
    // The dialog's keys: F12 saves, Esc closes; the dialog adds its own.
    KeyMap* entryKeys();
    // The body under `strip`: `head`, the `rows` and the foot's buttons (at BtnFunc_Click), the
    // dialog `size` large; the foot made after the rows' boxes, so that Tab reaches it last.
    SaveCloseRow layEntry(const SmsTitleStrip& strip, QWidget* head, std::initializer_list<QLayout*> rows,
                          const QSize& size);
};

// The dialogs' grid of captions and boxes, with their spacing.
QGridLayout* SmsFieldGrid();

// The bold line under a dialog's strip that says what it sets (`name` lblTitle1_0 or lblTitle_0).
QLabel* SmsDialogHead(QDialog* dialog, const QString& name, const QString& text);
