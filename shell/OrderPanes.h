// The two start-page panes of contracts: "금일 출고예정" (DocPane4, reservations starting within the
// day window) and "금일 반납예정" (DocPane5, rentals out due back within it, overdue ones too). A
// double-click opens the contract in the contract window for that pane; "더보기" opens the
// reservation or the rental list.
#pragma once

#include "shell/DocPane.h"
#include "shell/StartPaneQueries.h"

class OrderPane : public DocPane {
    Q_OBJECT
protected:
    OrderPane(OrderPaneKind kind, const QString& form, const QString& heading, int iconCommand,
              const QString& moreList, QWidget* parent);
    void setPaneGrid() override;
    void fillPaneGrid() override;
    void openActiveRow() override;

private:
    OrderPaneKind m_kind;
};

class DocPane4 : public OrderPane {
    Q_OBJECT
public:
    explicit DocPane4(QWidget* parent = nullptr);
};

class DocPane5 : public OrderPane {
    Q_OBJECT
public:
    explicit DocPane5(QWidget* parent = nullptr);
};
