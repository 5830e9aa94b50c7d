// "고객찾기" / "거래처 찾기": the one modal picker through which a screen takes a customer or a
// trading partner. The mode nType names the opener and what it wants; it fixes the list, captions,
// the first search and the partner kind preset (PickerModes.h). A pick writes straight into the
// opener (PickTargets.h) and closes; every opening is a fresh dialog.
#pragma once

#include "customers/PickerModes.h"
#include "widgets/screens/PickerDialog.h"

#include <functional>

class DbRecordset;
class QVariant;

class PickTarget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class dlgSerchCustom : public PickerDialog {
    Q_OBJECT
public:
    // Loads in `mode` (the list and grid of the mode); `target` takes the pick (null: none).
    dlgSerchCustom(const QString& mode, PickTarget* target, QWidget* parent = nullptr);

    // The mode, fixed before the window loads.
    const QString nType;

    // The usual opening: mode, start text, modal; the dialog's result.
    static int Run(const QString& mode, PickTarget* target, const QString& start, QWidget* parent);

    // The partner card for the add button in the partner modes (pboolAdd true, pFrm "Serch"); it
    // writes the saved name into TxtSerch and calls BtnSerch_Click. Installed by the program.
    using CompanyCardOpener = std::function<void(dlgSerchCustom* picker)>;
    static void setCompanyCardOpener(CompanyCardOpener opener);

    QLineEdit* TxtSerch() const { return m_txtSerch; }
    SpreadGrid* grid() const { return m_grid; }
    // Whether the customer list is shown (CbSerch at 0).
    bool customerList() const;

public Q_SLOTS:
    // The search of the list chosen in CbSerch with the current text and kind.
    void BtnSerch_Click();

public:
    // Nothing while busy; a mode that searches at every activation does so uncounted, the others
    // count it and take their captions, hint, add button and first search at the first.
    void Form_Activate() override;

protected:
    bool firstActivation() override;
    bool activatedBefore() const override { return m_activatedOnce; }
    void search() override { BtnSerch_Click(); }
    void writeBack(const QStringList& cells) override;
    // 2 adds a record.
    void funcButton(int index) override;

private:
    void buildForm();
    void Form_Load();
    // 0 customers, otherwise partners: the columns, then the kind filter refilled.
    void InitSerchGrid(int kind);
    void ShowCustomerList();
    void ShowCompanyList();
    // The store's search with the box's text and the kind filter, shown in the grid.
    using Search = bool (*)(const QVariant& text, const QVariant& kind, DbRecordset* rows);
    void showFound(Search search);
    void searchWithText();
    void addNew();

    PickerMode m_mode;
    PickTarget* m_target;
    QLabel* m_hint = nullptr; // Label1_0
    QLabel* m_help = nullptr; // Label1_1
    QLabel* m_note = nullptr; // Label3
    QComboBox* m_cbSerch = nullptr;
    QComboBox* m_cbType = nullptr;
    QLineEdit* m_txtSerch = nullptr;
    QPushButton* m_btnSerch = nullptr;
    QPushButton* m_add = nullptr; // BtnFunc_2
    SpreadGrid* m_grid = nullptr;
    bool m_loading = true;
    bool m_activatedOnce = false;
};
