/*
 * Supplies small builders for the upkeep dialogs: grey boxes, row buttons, rows that join the two,
 * focus chains and a floating calendar. MakeBoxRow rests on PaintGrey and MakeRowButton, and the
 * widgets it makes belong to the row widget, so they go when that row goes.
 */
#include "fleet/upkeep/ui/UpkeepControls.h"

#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void PaintGrey(QWidget* box) {
    QPalette p = box->palette();
    // Base is the palette role behind the text of an input box, so the frame and the text keep
    // their colours.
    p.setColor(QPalette::Base, QColor(0xF7, 0xF7, 0xF7));
    box->setPalette(p);
}

QPushButton* MakeRowButton(QWidget* parent, const QString& name, const QString& text, int width) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // it.
    b->setAutoDefault(false);
    b->setFixedWidth(width);
    return b;
}

BoxRow MakeBoxRow(QWidget* parent, const QString& boxName, const QList<QPair<QString, QString>>& buttons, int width,
                  int spacing) {
    BoxRow r;
    r.row = new QWidget(parent);
    r.layout = new QHBoxLayout(r.row);
    r.layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        r.layout->setSpacing(spacing);
    r.box = new QLineEdit(r.row);
    r.box->setObjectName(boxName);
    r.box->setReadOnly(true);
    PaintGrey(r.box);
    for (const auto& [name, text] : buttons)
        r.buttons << MakeRowButton(r.row, name, text, width);
    r.layout->addWidget(r.box, 1);
    for (QPushButton* b : r.buttons)
        r.layout->addWidget(b);
    return r;
}

void SetTabChain(const QList<QWidget*>& chain) {
    // Stopping at i + 1 keeps the pair inside the list, and a chain of none or one sets nothing.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void SetEnterChain(const QList<QLineEdit*>& boxes, QWidget* last) {
    // With boxes A and B and the save button as `last`, Enter goes from A to B and from B to save.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        EnterToNext(boxes[i], i + 1 < boxes.size() ? boxes[i + 1] : last);
}

MonthViewPanel* MakeFloatingMonthView(QWidget* dialog) {
    auto* panel = new MonthViewPanel(dialog);
    panel->hideYears();
    return panel;
}
