// What the caller-ID dialogs lay out alike: the blue title strip, the save and close buttons at the
// foot and the page that holds the strip over an inset body.
#pragma once

#include <QMargins>
#include <QString>
#include <Qt>
#include <functional>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The title strip (PlMstTitle): white bold text on the dialogs' blue.
QLabel* CidTitleStrip(const QString& text, QWidget* dialog);

// A fixed-size modal dialog's frame, with its title bar and close button.
inline const Qt::WindowFlags kCidDialogFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// Names the modal `dialog`, gives it its title and returns its title strip with the same text.
QLabel* StartCidDialog(QDialog* dialog, const QString& name, const QString& title);

// BtnSave and BtnExit with their captions, neither a default button (Enter walks the boxes), each
// calling its handler; `row` holds them at the right.
struct SaveExitButtons {
    QPushButton* save = nullptr;
    QPushButton* exit = nullptr;
    QHBoxLayout* row = nullptr;
};
SaveExitButtons MakeSaveExit(QWidget* dialog, const QString& saveCaption, const QString& exitCaption,
                             const std::function<void()>& onSave, const std::function<void()>& onExit);

// The page: `title` flush at the top and the body inset under it by `inset`, which the dialog fills.
struct CidPage {
    QVBoxLayout* page = nullptr;
    QVBoxLayout* body = nullptr;
};
CidPage LayCidPage(QWidget* dialog, QWidget* title, const QMargins& inset = QMargins(12, 6, 12, 0));
