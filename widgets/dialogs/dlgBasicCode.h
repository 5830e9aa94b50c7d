// The code-list dialog: lists, searches, adds, changes and deletes the codes of one group, and as
// a picker writes the chosen code back into the dialog that opened it. The main window opens it
// with the caller id "MDI", which writes nothing back.
#pragma once

#include "widgets/dialogs/CodeDialog.h"
#include "widgets/inputs/CodePicker.h"

#include <QPointer>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

class dlgBasicCode : public CodeDialog {
    Q_OBJECT
    Q_PROPERTY(QString nFrmNm MEMBER nFrmNm)
public:
    enum Col { ColSel = 1, ColCode, ColName, ColValue2, ColIsUse, ColEdit, ColDelete };

    explicit dlgBasicCode(QWidget* parent = nullptr);

    // The group ("01" ... "55") and its captions; another value only stores the group.
    Q_INVOKABLE void SetBasicType(const QString& basicType);
    QString basicType() const { return m_type; }
    // The caller id that chooses the write-back.
    QString nFrmNm;
    // The dialog whose boxes receive the pick.
    void setCallerForm(QWidget* caller) { m_caller = caller; }
    // The code written back by the last pick; empty when the dialog closed without one.
    const CodePick& picked() const { return m_picked; }

    // Shows the picker modally for a caller, the search box prefilled; returns when it has closed,
    // true when a code was picked (and written back).
    static bool ShowPicker(QWidget* caller, const QString& callerId, const QString& basicType,
                           const QString& search = {});

    // Rebuilds the grid and reads the list again on a connection of its own.
    void Refresh();
    // BtnMainFunc: 0 add, 1 search. BtnUse: the in-use filter. BtnFunc: 0 pick, 1 close.
    // BtnUpdateFunc: 0 save, 1 cancel.
    void BtnMainFunc_Click(int index);
    void BtnUse_Click(int index);
    void BtnFunc_Click(int index);
    void BtnUpdateFunc_Click(int index);
    // The button cells of a row: edit and delete.
    void fpSpread_ButtonClicked(int col, int row);
    void fpSpread_DblClick(int col, int row);

    bool panelOpen() const;
    bool addMode() const { return m_add; }

protected:
    // Loads the list.
    bool firstActivation() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    void buildPanel();
    void wireInput();
    void InitCodeGrid();
    void ShowCodeList();
    void markRow(int row);
    void markUseButtons();
    void openPanel(bool add, int row);
    void closePanel();
    bool saveCode();
    void deleteCode(int row);
    QString panelCaption() const;
    bool isCycle() const;

    QString m_type;
    QPointer<QWidget> m_caller;
    CodePick m_picked;
    bool m_add = false;
    bool m_inUse = true;

    QLabel* m_title[3];
    FilterTab m_use[2];
    QLineEdit* m_search;
    QPushButton* m_mainFunc[2];
    QLabel* m_count;
    SpreadGrid* m_grid;
    QPushButton* m_func[2];

    QGroupBox* m_panel;
    QLabel* m_prompt[2];
    QLabel* m_nameLabel;
    QLabel* m_value2Label;
    QFrame* m_txtBack[2];
    QLineEdit* m_txt[2];
    QRadioButton* m_option[2];
    QPushButton* m_updateFunc[2];
};
