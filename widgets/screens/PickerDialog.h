// The modal picker that lists rows and hands one back to the screen that opened it: the picker's
// search bar, the list, "선택(F2)" BtnFunc_0 and "닫기(E)" BtnFunc_1. F2, a double click and Enter
// on the list pick, Esc closes, Enter in the search box searches; a mapped key does nothing while
// the program is busy. A pick writes the chosen row into the opener through its target interface
// and closes; a list without rows keeps the picker open. The first showing or window activation
// runs the picker's first activation once (firstActivation); every activation is counted.
//
// A picker builds its own search bar, columns and extra buttons and fills in search() and, for a
// grid, writeBack() (the cells of the active row, column 1 first); a picker over another list
// replaces pick().
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QDialog>
#include <QSize>
#include <QStringList>

class KeyMap;
class QAbstractItemView;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SpreadGrid;

class PickerDialog : public QDialog, public FirstActivation {
    Q_OBJECT
public Q_SLOTS:
    // 0 pick, 1 close, others the picker's own buttons (funcButton); nothing while busy.
    void BtnFunc_Click(int index);

protected:
    explicit PickerDialog(QWidget* parent);

    // The picker's column of parts, top to bottom.
    QVBoxLayout* frame() const { return m_frame; }
    // The line under the search bar ("▶ ... 더블클릭 하거나 선택버튼을 누르시면 적용이 됩니다.").
    QLabel* addHint(const QString& text, const QString& name = QString());
    // The list "fpSpread", taking the frame's free height; a double click picks.
    SpreadGrid* addGrid();
    SpreadGrid* pickGrid() const { return m_grid; }
    // The button row: BtnFunc_0 and BtnFunc_1 on the right, at least `least` large; a picker
    // inserts its own parts before them.
    QHBoxLayout* addButtonRow(const QSize& least = QSize(90, 30));
    QPushButton* button(int index) const { return index >= 0 && index < 2 ? m_func[index] : nullptr; }
    // The picker's keys: F2 picks and Esc closes from every control the picker holds now, Enter in
    // `searchBox` runs search(), Enter on `list` picks. Called once the controls are built; the map
    // takes a picker's further keys.
    KeyMap& pickerKeys(QLineEdit* searchBox, QAbstractItemView* list);

    // The search with the bar's current filters.
    virtual void search() {}
    // A grid picker: with rows, the active row's cells to writeBack, then closes.
    virtual void pick();
    virtual void writeBack(const QStringList& /*cells*/) {}
    virtual void funcButton(int /*index*/) {}
    bool firstActivation() override { return true; }

    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    QVBoxLayout* m_frame;
    SpreadGrid* m_grid = nullptr;
    QPushButton* m_func[2] = {};
    KeyMap* m_keys = nullptr;
};
