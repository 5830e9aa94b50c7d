// The frame of panels that every list screen has, stacked from the top: the title panel, the
// button row (BtnFunc by index), the summary lines, the search bar with the screen's filters and
// the search button at its right end, and the tab strip that holds the grid.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QComboBox;
class QDate;
class QDateEdit;
class QHBoxLayout;
class QKeyEvent;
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

// A record list's row: new, edit and delete, the screen's own `middle` between separators, then
// Excel, print and close.
QList<ListButton> RecordListButtons(const QList<ListButton>& middle);

struct ListFrame {
    QLabel* panel1 = nullptr;
    QList<QLabel*> summary; // PlMain_0 ...
    QComboBox* cbSerch = nullptr;
    QLineEdit* txtSerch = nullptr;
    QHBoxLayout* filterBar = nullptr; // the screen's filters go before the search button
    QPushButton* btnSerch = nullptr;
    QTabWidget* tabs = nullptr;
    SpreadGrid* grid = nullptr; // not yet in a tab page
    QLabel* loading = nullptr;
};

// Lays the frame out in `owner` with `summaries` summary panels (two rows, or three from five on);
// a click on a button of the row calls `onButton` with its index.
ListFrame BuildListFrame(QWidget* owner, const QString& panelText, const QList<ListButton>& buttons,
                         const std::function<void(int)>& onButton, int summaries = 4);

// A list's search box: it takes kSearchTextMax letters (core/lists/SearchText.h); a longer text typed or
// pasted is cut, and the status line says so at once. SearchBoxWasCut stays true until the box
// holds a shorter text, so that the status after the search can say it again.
void LimitSearchBox(QLineEdit* box);
bool SearchBoxWasCut(const QLineEdit* box);

// A filter combo of a search bar named `name` with `items` (with `data` where given), its first
// item chosen; and the data of a filter combo's chosen item, none for the first ("all") or none.
QComboBox* MakeFilterCombo(QWidget* parent, const QString& name, const QStringList& items = {},
                           const QVariantList& data = {});
QVariant ChosenFilterData(const QComboBox* combo);

// "DtpDt_0" ~ "DtpDt_1" at the end of a search bar (before its search button), set to `from` and
// `to`, each with the calendar pop-up; the "~" between them is named `tildeName` where the form
// names it. AddMonthPickers sets them to the office's month, its first day to its last.
void AddPeriodPickers(QWidget* list, QHBoxLayout* bar, const QDate& from, const QDate& to, QDateEdit* out[2],
                      const QString& tildeName = QString());
void AddMonthPickers(QWidget* list, QHBoxLayout* bar, QDateEdit* out[2], const QString& tildeName = QString());

// Whether `form` was built on the frame (a list or a report window): such a window opens over the
// whole work area, where its rows, columns and chart can be read.
bool IsListFrameWindow(const QWidget* form);
// Marks a window of another build (a month calendar) to open over the whole work area as well.
void MarkWholeAreaWindow(QWidget* form);

// Moves the grid onto page `tab` of the tab strip (the grid follows the chosen tab).
void PlaceGridInTab(QTabWidget* tabs, SpreadGrid* grid, int tab);

// Buttons 3 to 5 of a report window built on the frame: the grid to Excel titled `title`, its
// print preview (each under the print right of `module`), and closing `window`. True when `index`
// was one of them.
bool ReportFrameButton(QWidget* window, SpreadGrid* grid, int index, const QString& module, const QString& title,
                       bool twoHeaderRows);

// The keys of a report window built on the frame: F6 Excel (button 3), F7 print (button 4), Esc
// closes `window` unless the program is busy. True when the key was one of them.
bool ReportFrameKey(QWidget* window, const QKeyEvent* key, const std::function<void(int)>& onButton);
// A key press that a report window built on the frame sees before its controls: without Ctrl or
// Alt, Enter in the search box runs `search` (when given), then ReportFrameKey's keys.
bool ReportFrameKeyPress(QWidget* window, const ListFrame& frame, const QObject* watched, const QKeyEvent* key,
                         const std::function<void(int)>& onButton, const std::function<void()>& search = {});
// Keeps the frame's loading mark in the middle of `window` (from its resize).
void CenterFrameLoading(QWidget* window, const ListFrame& frame);
