// The account-code editor (계정과목 설정): on the left the categories of one kind, on the right the
// items of the chosen category in one use state, each added and changed on a floating panel (F2 the
// category's, F3 the item's) and deleted from its row's button. The fixed codes of the rental
// postings (category 1, items 200 to 217) are refused. Writes need the cash book's rights.
#pragma once

#include "core/db/WriteResult.h"
#include "widgets/dialogs/CodeDialog.h"

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;
struct CashCodeList;

class dlgCashCode : public CodeDialog {
    Q_OBJECT
public:
    enum MstCol { MstSel = 1, MstCode, MstName, MstEdit, MstDelete };
    enum SubCol { SubSel = 1, SubCode, SubName, SubRemark, SubIsUse, SubEdit, SubDelete };

    explicit dlgCashCode(QWidget* parent = nullptr);

    void InitCashMstGrid();
    void InitCashSubGrid();
    // Loads the categories of the chosen kind (the connection open) and selects the first.
    void ShowCashMstList();
    // Loads the items of a category (the connection open).
    void ShowCashSubList(int nMstCd);
    // 0 add a category, 1 add an item, 2 reload the categories, 3 reload the items.
    void BtnMainFunc_Click(int index);
    void SearchCashSub();
    // 0, 1 the kind; 2, 3 the use state.
    void BtnUse_Click(int index);
    void BtnUpdateMstFunc_Click(int index);
    void BtnUpdateSubFunc_Click(int index);
    void BtnFunc_Click(int index);
    void fpSpread_Click(int col, int row);
    void fpSpread_ButtonClicked(int col, int row);
    void fpSpreadSub_Click(int col, int row);
    void fpSpreadSub_ButtonClicked(int col, int row);

    bool mstPanelOpen() const;
    bool subPanelOpen() const;
    // The CashMstCd whose items are listed; 0 before any were loaded.
    int currentCategory() const;

protected:
    // The categories and their items.
    bool firstActivation() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    void buildPanels();
    void markTabs();
    void markRow(SpreadGrid* grid, int selCol, int row);
    void reloadCategories();
    void reloadItems();
    void openMstPanel(bool add, int row);
    void openSubPanel(bool add, int row);
    void saveCategory();
    void saveItem();

    // The message of a save and the panel closed, the list read again where the write says so;
    // a failed or overtaken write keeps what was typed.
    void reportSave(WriteResult r, const CashCodeList& list, const QString& name);
    // The rights, the name and `ready` checked, `write` run on a connection of its own.
    void saveRow(const CashCodeList& list, QLineEdit* nameBox, bool ready,
                 const std::function<WriteResult(const QString&)>& write);
    void reload(const CashCodeList& list);
    void deleteRow(const CashCodeList& list, int row);
    // A row's edit or delete button: the row chosen, then its panel opened (or closed when open) or
    // the row deleted; the fixed codes refused.
    void rowButton(const CashCodeList& list, int col, int row);

    QString m_kind = QStringLiteral("0");
    QString m_isUse = QStringLiteral("1");
    bool m_add = true;

    FilterTab m_use[4];
    QPushButton* m_mainFunc[4] = {};
    QLabel* m_count[2] = {};
    QLineEdit* m_search = nullptr;
    SpreadGrid* m_mst = nullptr;
    SpreadGrid* m_sub = nullptr;
    QGroupBox* m_mstPanel = nullptr;
    QLineEdit* m_txtMst = nullptr;
    QGroupBox* m_subPanel = nullptr;
    QLineEdit* m_txtSub[2] = {};
    QRadioButton* m_option[2] = {};
};
