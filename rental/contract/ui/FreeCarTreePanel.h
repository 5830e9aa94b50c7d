// The tree of free cars of the contract's model in the contract window ("PlTreeView_0"): opened under
// the car-change button, filled for the contract's period, and the car picked from it written into
// the contract model with the car's readings.
#pragma once

#include <QFrame>
#include <QString>

class OrderModel;
class QTreeWidget;

class FreeCarTreePanel : public QFrame {
    Q_OBJECT
public:
    // A floating panel over `window`, hidden until the car-change button opens it.
    FreeCarTreePanel(OrderModel* model, QWidget* window);

    // The free cars of the contract's model for its period; hidden when there are none. Nothing
    // while the busy flag is set or the contract names no model. False when the read failed (its
    // error is shown).
    bool fill();
    // The car-change button: closes the open panel; else opens it under `button` (its right edge on
    // the button's) and fills it. True when the panel shows cars; a read that found none says so.
    bool toggleUnder(QWidget* button);
    // The chosen car into the model: plate and key, and, read from the car, its fuel, odometer,
    // branch, gear and terms. False, with the panel hidden, when no car is chosen. `agentCd` takes
    // the car's branch when its record was read.
    bool pickInto(QString* agentCd, bool* read);

    QTreeWidget* tree() const { return m_tree; }

Q_SIGNALS:
    // A car clicked, or Enter on the tree.
    void picked();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    OrderModel* m_model;
    QTreeWidget* m_tree = nullptr;
};
