// The payments tab of the contract window ("6. 수납관리"): the payments grid ("fpSpread") and the
// buttons "등록" (0), "삭제" (1) and "수납,청구" (2). It shows the payments of the contract model, reads
// them with the paid and outstanding amounts into the model, registers a payment (the window stores a
// new contract first) and deletes one with its cash-book line.
#pragma once

#include <QObject>
#include <functional>

class OrderModel;
class QFrame;
class QPushButton;
class QWidget;
class SpreadGrid;

class OrderPaymentsTab : public QObject {
    Q_OBJECT
public:
    // The tab's controls are made over `window`, which lays them out: the buttons and the grid's frame.
    OrderPaymentsTab(OrderModel* model, QWidget* window);

    QPushButton* button(int index) const { return m_buttons[index]; }
    QFrame* gridFrame() const { return m_gridFrame; }
    SpreadGrid* grid() const { return m_grid; }

    // What the tab asks of the window before a payment of an unstored contract: store it; true when
    // the contract has a key after.
    std::function<bool()> storeFirst;

    // The grid's ten columns, no rows.
    void initGrid();
    // The model's payments into the grid.
    void showPayments();
    // The payments of the contract, the paid and the outstanding amounts, into the model; nothing
    // while the busy flag is set.
    void reload(int orderId);
    // One of the three buttons.
    void click(int index);

private:
    OrderModel* m_model;
    QWidget* m_window;
    QPushButton* m_buttons[3] = {};
    QFrame* m_gridFrame = nullptr;
    SpreadGrid* m_grid = nullptr;
};
