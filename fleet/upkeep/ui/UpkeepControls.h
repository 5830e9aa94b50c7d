// The controls the upkeep entry dialogs build alike: the grey boxes that only a picker fills and the
// calendar that floats beside the date button it serves.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class MonthViewPanel;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// A box the user does not type in: grey like the suite's read-only fields.
void PaintGrey(QWidget* box);

// A small button of a dialog's row: named, never the default button, `width` pixels wide.
QPushButton* MakeRowButton(QWidget* parent, const QString& name, const QString& text, int width);

// A box that only its buttons fill (grey, read-only, named `boxName`) with those buttons after it,
// each a name and a caption, `width` pixels wide; no margins, `spacing` between them (-1: the
// style's). The box takes the row's width.
struct BoxRow {
    QWidget* row = nullptr;
    QHBoxLayout* layout = nullptr;
    QLineEdit* box = nullptr;
    QList<QPushButton*> buttons;
};
BoxRow MakeBoxRow(QWidget* parent, const QString& boxName, const QList<QPair<QString, QString>>& buttons, int width,
                  int spacing = -1);

// The tab order along `chain`; and Enter in each box of `chain` but the last moving on to the next.
void SetTabChain(const QList<QWidget*>& chain);
void SetEnterChain(const QList<QLineEdit*>& boxes, QWidget* last);

// The calendar of an entry dialog ("PlMonthView", without the year buttons), hidden until a date
// button opens it.
MonthViewPanel* MakeFloatingMonthView(QWidget* dialog);
