// The frame of the sales report windows, on the list frame: the title, the button row ("상세보기",
// Excel, print, close), the summary line, the period panel with its moves, the date basis, the
// utilisation check, the branch tabs, and the measure columns 4 to 39 that every report shares.
#pragma once

#include "reports/DrillTerms.h"
#include "reports/SalesFigures.h"
#include "widgets/screens/ListFrame.h"

class QCheckBox;
class QRadioButton;
class QToolButton;
class SpreadModel;

struct ReportFrame {
    ListFrame list;
    QLabel* plMonth = nullptr;        // caption the period, Tag its key
    QToolButton* moves[4] = {};       // BtnMoveMonth_0..3: back, on, far back, far on
    QRadioButton* optType[3] = {};    // OptType_0..2: 예약일, 배차일, 반납일 기준
    QCheckBox* chkRate = nullptr;     // ChkRate: the utilisation alone
};

// A click on a button of the row calls `onButton` with its index (0 drill-down, 3, 4, 5).
ReportFrame BuildReportFrame(QWidget* owner, const QString& title, const std::function<void(int)>& onButton);

// Tabs "    전 체    ", "    본 사    " and one per branch by name (Tag the branch code), read on
// gConn; the two fixed tabs alone when the read fails. Each tab's page can take the grid. With
// `byStatus` the branches come in the order of their state, then by name.
void FillBranchTabs(QTabWidget* tabs, bool byStatus = false);
BranchChoice TabBranch(const QTabWidget* tabs, int index);

// The loading mark in the middle of `window`; shown, it is painted at once.
void CenterLoading(QWidget* window, QLabel* loading);
void ShowLoading(QWidget* window, QLabel* loading);
// A key of a report window (seen before its controls): F5 `search`, then ReportFrameKey's keys.
// False for anything else, which goes on to its control.
bool ReportWindowKey(QWidget* window, const QEvent* e, const std::function<void()>& search,
                     const std::function<void(int)>& onButton);

// Header rows, spans, widths, cell types and colours of the measure columns 4 to 39.
void LayoutMeasureColumns(SpreadGrid* grid);
// The upper headers of the billed figures (a statement's month) over the count columns.
void SetBilledHeaders(SpreadModel* sheet);
