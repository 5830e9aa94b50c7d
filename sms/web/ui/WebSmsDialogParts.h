// What the web-service edition's two dialogs share: a text box inside its frame panel, the panel
// following the box's colour (light orange while the box has the focus, white otherwise), and the
// arrow keys that walk between boxes at a text's ends.
#pragma once

#include <QObject>
#include <QString>

class QDialog;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

struct FramedBox {
    QLabel* label = nullptr;
    QFrame* back = nullptr; // "PLtxtBack_<i>"
};

// Lays `box` (named "txtUpdate_<i>" by the caller) into its panel "PLtxtBack_<i>" beside its label
// "lblTitle_<i>" on `row` of `grid`; the label is the box's buddy, so that its caption names it.
FramedBox AddFramedBox(QDialog* dialog, QGridLayout* grid, int row, int index, const QString& caption, QWidget* box);

// Watches the dialog's boxes: the focus colours, and Left or Up at a box's start going back, Right or
// Down at its end (or over a selection) going on, while the program is not busy.
class BoxWalk : public QObject {
public:
    explicit BoxWalk(QDialog* dialog);
    void watch(QWidget* box, QFrame* back);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog* m_dialog;
};

// Makes `box` a password box that shows each character as "*", as the office has always seen it.
void MaskWithStars(QLineEdit* box);

// The caption a required box's message names: the label's text with every blank removed.
QString CaptionWithoutBlanks(const QLabel* label);
