#include "fleet/upkeep/ui/UpkeepControls.h"

#include "widgets/inputs/MonthViewPanel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

void AddPeriodPickers(QWidget* list, QHBoxLayout* bar, const QDate& from, const QDate& to, QDateEdit* out[2]) {
    for (int i = 0; i < 2; ++i) {
        out[i] = new QDateEdit(i == 0 ? from : to, list);
        out[i]->setObjectName(QStringLiteral("DtpDt_%1").arg(i));
        out[i]->setCalendarPopup(true);
        out[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        if (i == 1) {
            auto* tilde = new QLabel(QStringLiteral("~"), list);
            tilde->setObjectName(QStringLiteral("Label1"));
            bar->insertWidget(bar->count() - 1, tilde);
        }
        bar->insertWidget(bar->count() - 1, out[i]);
    }
}

void PaintGrey(QWidget* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0xF7, 0xF7, 0xF7));
    box->setPalette(p);
}

bool IsEnterKey(QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

MonthViewPanel* MakeFloatingMonthView(QWidget* dialog) {
    auto* panel = new MonthViewPanel(dialog);
    panel->hideYears();
    return panel;
}
