// The start-page panes of cars: "당월 차량점검" (DocPane3, the open periodic inspections due from last
// month to next month, a double-click opens the car) and "예약가능 차량" (DocPane6, the cars free
// for reservation now), "소모품 교환" (DocPane7, the consumables due within 300 km) and "당월 보험갱신"
// (DocPane8, the insurance ending within 30 days). They open the vehicle or the reservation list
// with "더보기"; a double-click in panes 3, 7 and 8 opens the car.
#pragma once

#include "shell/DocPane.h"

struct PaneStatement;

// What sets one car pane apart: its name, heading and icon, the owner's width and the columns after
// it, the statement by branch, which column holds the car, and whether the rows follow the pointer.
struct CarPaneSpec {
    QString form;
    QString heading;
    int iconCommand;
    double ownerWidth;
    QList<DocPane::PaneColumn> columns;
    PaneStatement (*statement)(int agentCd);
    int carCol = 1;
    bool followsPointer = false;
};

// A pane of cars that the vehicle list shows in full: the car's number, model and owner first, its
// days left by the server's date, and a double-click that opens the car with the pane's refresh.
class CarDuePane : public DocPane {
    Q_OBJECT
public:
    CarDuePane(const CarPaneSpec& spec, QWidget* parent);

protected:
    void setPaneGrid() override;
    void fillPaneGrid() override;
    void openActiveRow() override;

private:
    const CarPaneSpec& m_spec;
};

class DocPane6 : public DocPane {
    Q_OBJECT
public:
    explicit DocPane6(QWidget* parent = nullptr);

protected:
    void setPaneGrid() override;
    void fillPaneGrid() override;
};

// The car panes by their names.
class DocPane3 : public CarDuePane {
public:
    explicit DocPane3(QWidget* parent = nullptr);
};
class DocPane7 : public CarDuePane {
public:
    explicit DocPane7(QWidget* parent = nullptr);
};
class DocPane8 : public CarDuePane {
public:
    explicit DocPane8(QWidget* parent = nullptr);
};
