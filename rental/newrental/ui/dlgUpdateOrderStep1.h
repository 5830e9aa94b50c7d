// "예약가능 차량선택": the new-rental wizard. The period in ten-minute steps, the ready-after-return
// buffer and the filters; the free cars one by one or counted per model and branch; the confirm
// prices the chosen car or model and hands it with the period to the contract window. One modal
// instance at a time, created afresh after it closes; its window tag "RESET" means that the open
// contract window asked for a new car or period.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class MonthViewPanel;
class SpreadGrid;
struct WizardPeriod;

class dlgUpdateOrderStep1 : public QDialog, public FirstActivation {
    Q_OBJECT
public:
    // The shared window, loaded on first use; the opener sets the members and runs it (RunDialog).
    static dlgUpdateOrderStep1* instance();
    static dlgUpdateOrderStep1* existing();
    ~dlgUpdateOrderStep1() override;
    // The open contract window's request for another car or period (the window's reopener): the
    // window tag "RESET", the period in the boxes, the confirm writing back into the window; run
    // unless it is shown already.
    static void Reopen(const WizardPeriod& period);

    // Set by the openers of a new rental; the wizard does not read it.
    bool pboolAdd = false;
    // True: opened from an open contract window, into which the confirm writes back.
    bool nShowStep2 = false;

    // The free-car search, the period-length caption and the grid's columns for the chosen view.
    void ShowFreeCars();
    void ShowPeriodLength();
    void InitFreeCarGrid();
    // The period check on Enter: the first fault goes red into lblTotalCnt.
    bool CheckPeriod();
    // 0 confirm, any other index close.
    void BtnFunc_Click(int index);
    void BtnClear_Click();

    // The period pickers: 0 calendar, 1 hours, 2 minutes, 3 "금일".
    void BtnSDt_Click(int index);
    void BtnEDt_Click(int index);
    void MonthView_DateClick(const QDate& day);
    // 0 "오늘로", 1 "취소".
    void btnMonthView_Click(int index);
    // 0 hour list, 1 minute list: the selected entry goes into the marked side.
    void TreeView_Click(int index);

    // Moves the choice mark to the grid's row (the leave-cell handler).
    void markRow(int row);

protected:
    // Fills the lists and searches.
    bool firstActivation() override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int result) override;

private:
    explicit dlgUpdateOrderStep1(QWidget* parent = nullptr);

    // Layout and wiring (dlgUpdateOrderStep1Layout.cpp).
    void buildForm();
    QWidget* buildPeriodStrip();
    QWidget* buildFilterStrip();
    QWidget* buildPopups();
    void wire();

    void Form_Load();
    void Form_Unload();
    void fillTimeLists();
    // Period entry (dlgUpdateOrderStep1Period.cpp).
    QLineEdit* part(int index) const;
    void partChanged(int index);
    void partEnter(int index);
    void comboEnter(QWidget* next);
    // A button of a side's row (0 start, 1 end): 0 the calendar, 1 and 2 the lists, 3 today.
    void periodButton(int side, int index);
    void dateButton(int side);
    void listButton(int side, int list);
    void todayButton(int side);
    void placePopup(QWidget* popup, QWidget* under);
    void pickedDay(const QDate& day);
    void showMessage(const QString& text);
    // The confirm and the hand-off (dlgUpdateOrderStep1Confirm.cpp).
    void confirm();
    int markedRow() const;

    QLabel* m_title = nullptr;
    QLineEdit* m_sdt[3] = {};
    QLineEdit* m_edt[3] = {};
    QPushButton* m_btnSdt[4] = {};
    QPushButton* m_btnEdt[4] = {};
    MonthViewPanel* m_plMonth = nullptr; // PlMonthView, without year buttons
    QFrame* m_plTree[2] = {};
    QTreeWidget* m_tree[2] = {};
    QComboBox* m_cbTimeType = nullptr;
    QComboBox* m_cbCarType = nullptr;
    QComboBox* m_cbAgent = nullptr;
    QComboBox* m_cbType[2] = {};
    QComboBox* m_cbSerch = nullptr;
    QLineEdit* m_txtSerch = nullptr;
    QPushButton* m_btnSerch = nullptr;
    QPushButton* m_btnClear = nullptr;
    QRadioButton* m_optType[2] = {};
    QTabBar* m_tabs = nullptr;
    SpreadGrid* m_grid = nullptr;
    QLabel* m_lblTotalCnt = nullptr;
    QLabel* m_panel1 = nullptr;
    QPushButton* m_btnFunc[2] = {};
    bool m_unloaded = false;
};
