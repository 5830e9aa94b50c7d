// "사용자 권한설정": one staff member's seven rights on every protected screen, a check mark per
// granted right. A double click toggles a cell, Check1 sets or clears everything, and the save
// writes every row in one transaction. The opener checks that the session may edit rights.
#pragma once

#include "core/settings/RightsStore.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class SpreadGrid;

class dlgUpdateAdminView : public QDialog {
    Q_OBJECT
public:
    explicit dlgUpdateAdminView(QWidget* parent = nullptr);

    // The title panel; its "Tag" property names the member that the save writes to.
    QLabel* PLTitle() const { return m_title; }
    // Fills the grid with that member's rights; code 0 leaves it empty.
    void ShowUserAdmin(int nUserCd);
    const QList<RightsRow>& rows() const { return m_rows; }

public Q_SLOTS:
    void fpSpread_DblClick(int col, int row);
    void Check1_Click();
    // 0 saves, 1 closes without saving.
    void BtnFunc_Click(int index);

protected:

private:
    void SaveAdminView();
    void paintRow(int row);

    QLabel* m_title;
    SpreadGrid* m_grid;
    QCheckBox* m_check;
    QList<RightsRow> m_rows;
};

// The opener's steps: the member's code into the title panel's tag, the name after the caption,
// the rights read, the dialog shown modally.
void OpenRightsEditor(QWidget* parent, int adminCd, const QString& adminNm);
