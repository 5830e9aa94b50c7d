// The start-page panes of cars: "당월 차량점검" (DocPane3, the open periodic inspections due from last
// month to next month, a double-click opens the car) and "예약가능 차량" (DocPane6, the cars free
// for reservation now), "소모품 교환" (DocPane7, the consumables due within 300 km) and "당월 보험갱신"
// (DocPane8, the insurance ending within 30 days). They open the vehicle or the reservation list
// with "더보기"; a double-click in panes 3, 7 and 8 opens the car.
#pragma once

#include "shell/DocPane.h"

class DocPane3 : public DocPane {
    Q_OBJECT
public:
    explicit DocPane3(QWidget* parent = nullptr);

protected:
    void setPaneGrid() override;
    void fillPaneGrid() override;
    void openActiveRow() override;
};

class DocPane6 : public DocPane {
    Q_OBJECT
public:
    explicit DocPane6(QWidget* parent = nullptr);

protected:
    void setPaneGrid() override;
    void fillPaneGrid() override;
};

struct PaneStatement;

// The car of column 1 of the active row in the vehicle record, with the pane's refresh.
class CarDuePane : public DocPane {
    Q_OBJECT
public:
    using DocPane::DocPane;

protected:
    void openActiveRow() override;
    // The grid and the count from the statement's rows.
    void fillWith(const PaneStatement& st);
};

class DocPane7 : public CarDuePane {
    Q_OBJECT
public:
    explicit DocPane7(QWidget* parent = nullptr);

protected:
    void setPaneGrid() override;
    void fillPaneGrid() override;
};

class DocPane8 : public CarDuePane {
    Q_OBJECT
public:
    explicit DocPane8(QWidget* parent = nullptr);

protected:
    void setPaneGrid() override;
    void fillPaneGrid() override;
};
