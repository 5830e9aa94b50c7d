// The start-page panes of cars: "당월 차량점검" (DocPane3, the open periodic inspections due from last
// month to next month, a double-click opens the car) and "예약가능 차량" (DocPane6, the cars free
// for reservation now). Both open the vehicle or the reservation list with "더보기".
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
    bool eventFilter(QObject* watched, QEvent* e) override;
};

class DocPane6 : public DocPane {
    Q_OBJECT
public:
    explicit DocPane6(QWidget* parent = nullptr);

protected:
    void setPaneGrid() override;
    void fillPaneGrid() override;
};
