#include "fleet/upkeep/ui/UpkeepControls.h"

#include "widgets/inputs/MonthViewPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

void PaintGrey(QWidget* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0xF7, 0xF7, 0xF7));
    box->setPalette(p);
}

MonthViewPanel* MakeFloatingMonthView(QWidget* dialog) {
    auto* panel = new MonthViewPanel(dialog);
    panel->hideYears();
    return panel;
}
