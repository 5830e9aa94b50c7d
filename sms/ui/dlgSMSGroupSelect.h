// The address book ("주소록"): the members or the groups on the left with their edit and delete
// buttons, the recipients picked from them on the right (each mobile number once), and "포함(F12)",
// which adds the picked recipients to the send page's recipient grid handed in.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class SpreadGrid;

class dlgSMSGroupSelect : public QDialog, public FirstActivation {
    Q_OBJECT
public:
    // `sendGrid` is the send page's recipient grid (sms/ui/RecipientGrid.h), which the include fills.
    explicit dlgSMSGroupSelect(SpreadGrid* sendGrid, QWidget* parent = nullptr);

    SpreadGrid* listGrid() const { return m_mst; }
    SpreadGrid* pickedGrid() const { return m_picked; }

public Q_SLOTS:
    // Reads the list again for the view and filter shown; the caller opens the connection.
    void GetGroupMst();
    // 0 the member view, 1 the group view.
    void OptType_Click(int index);
    // The filter's choice was changed.
    void CbGroup_Click();
    // 0 a new member, 1 a new group.
    void BtnAdd_Click(int index);
    // 0 adds the checked rows to the picked list, 1 empties it.
    void BtnFuncAdd_Click(int index);
    // 0 includes the picked recipients in the send page, 1 closes.
    void BtnFunc_Click(int index);
    // A click on a cell of the list or of the picked list (columns and rows from 1).
    void fpSpreadMst_Click(int col, int row);
    void fpSpread_Click(int col, int row);
    // A button cell of the list (edit, delete) or of the picked list (remove the row).
    void fpSpreadMst_ButtonClicked(int col, int row);
    void fpSpread_ButtonClicked(int col, int row);

protected:
    bool firstActivation() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool groupView() const;
    void layOutList();
    void fillFilter();
    void reloadList();
    void toggle(SpreadGrid* grid, int row);
    bool checked(SpreadGrid* grid, int row) const;
    void addPicked(int member, const QString& name, const QString& phone);
    void addChecked();
    void include();
    void editRow(int row);
    void deleteRow(int row);

    SpreadGrid* m_target;
    QRadioButton* m_view[2] = {};
    QComboBox* m_filter = nullptr;
    SpreadGrid* m_mst = nullptr;
    SpreadGrid* m_picked = nullptr;
};
