/*
 * Builds the pick and clear buttons that follow a code box, and runs the action bound to the box
 * where Enter was pressed; the caller supplies the actions and the row.
 */
#include "fleet/incidents/ui/EditorParts.h"

#include "widgets/inputs/DialogLook.h"

#include <QHBoxLayout>
#include <QPushButton>

void AddPickButtons(QHBoxLayout* row, QWidget* parent, int index, const QString& clearText, int width,
                    std::function<void()> pick, std::function<void()> clear) {
    QPushButton* p = MakeButton(QStringLiteral("BtnSelect_%1").arg(index), QStringLiteral("…"), parent);
    QPushButton* c = MakeButton(QStringLiteral("BtnCancel_%1").arg(index), clearText, parent);
    for (QPushButton* b : {p, c}) {
        b->setFixedWidth(width);
        row->addWidget(b);
    }
    // The parent is the context object: once it is destroyed the connection is gone and the stored
    // action cannot run.
    QObject::connect(p, &QPushButton::clicked, parent, std::move(pick));
    QObject::connect(c, &QPushButton::clicked, parent, std::move(clear));
}

bool RunEnterStep(const EnterSteps& steps, const QObject* watched) {
    for (const auto& [box, step] : steps) {
        if (watched == box) {
            step();
            return true;
        }
    }
    return false;
}
