// The frame of panels that every list screen has, stacked from the top: the title panel, the
// button row (BtnFunc by index), the summary lines, the search bar with the screen's filters and
// the search button at its right end, and the tab strip that holds the grid.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class SpreadGrid;

// One button of the row. Indexes 0 to 5 mean the same on every list (new, edit, delete, Excel,
// print, close); 6 and up are the screen's own. Index -1 draws a separator.
struct ListButton {
    int index;
    QString caption;
};

struct ListFrame {
    QLabel* panel1 = nullptr;
    static constexpr int kMaxSummary = 6;
    QLabel* summary[kMaxSummary] = {}; // as many as the screen asked for; the rest null
    QComboBox* cbSerch = nullptr;
    QLineEdit* txtSerch = nullptr;
    QHBoxLayout* filterBar = nullptr; // the screen's filters go before the search button
    QPushButton* btnSerch = nullptr;
    QTabWidget* tabs = nullptr;
    SpreadGrid* grid = nullptr; // not yet in a tab page
    QLabel* loading = nullptr;
};

// Lays the frame out in `owner`; a click on a button of the row calls `onButton` with its index.
// The summary lines stand two to a column (`summaryLines` from 1 to kMaxSummary).
ListFrame BuildListFrame(QWidget* owner, const QString& panelText, const QList<ListButton>& buttons,
                         const std::function<void(int)>& onButton, int summaryLines = 4);
