// "정기점검 등록" / "정기점검 수정": one periodic inspection of a car (CarRepair1): the inspection
// date and the due date from the calendar, the kind and the cycle with their rules (a kind selects
// its cycle, a cycle or an inspection date recomputes the due date unless the busy flag is set),
// the result and the cost. A new inspection supersedes the car's older rows of its kind; an edit updates
// its row; either way the car's inspections of the kind are settled again. Made fresh for each
// opening; the opener hands over its refresh (setRefresh).
#pragma once

#include "fleet/upkeep/ui/UpkeepDialog.h"

class QComboBox;
class QDate;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class dlgUpdateCarMM1 : public UpkeepDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCarMM1(bool add, QWidget* parent = nullptr);

    // The opener's key: "" the vehicle record, "Change" the inspection history list, "Change1" the
    // inspections-due list. Its refresh comes through setRefresh.
    QString pFrm;

    // The kind a new inspection opens on: 정기검사, the kind of the automatic rows.
    static constexpr int kRegularInspection = 1;

    // A new inspection of this kind, with the kind's cycle and the due date that follows from the
    // inspection date (an unknown kind: 정기검사).
    void openOnKind(int kind);
    // The inspection lists open an edit with the kind and the cycle locked.
    void lockKindAndCycle();
    // Loads one row for an edit; false (reported) when it could not be loaded: the dialog is then
    // not shown.
    bool Sp_GetCarRepair(int nCarRpID);

    // The controls' handlers, as a user drives them.
    void CbRpType_Click();
    void CbRpCycle_Click();
    void BtnDtSelect_Click(int index);
    void takeDate(const QDate& day);

    QComboBox* kindBox() const { return m_cbType; }
    QComboBox* cycleBox() const { return m_cbCycle; }

protected:
    bool checkInput() override;
    WriteResult write() override;
    WriteResult lockBeforeRow() override;
    bool reloadRecord() override;
    QString objectPhrase() const override { return QStringLiteral("차량 점검내용을 "); }
    void done(int r) override;

private:
    void buildFields();
    void setDate(int index, const QDate& day);
    void setDateText(int index, const QString& text);
    void applyDueRule();

    QLabel* m_banner = nullptr;
    int m_loadedCar = 0; // the car of the loaded row
    QLineEdit* m_box[4] = {};
    QPushButton* m_btnDt[2] = {};
    QComboBox* m_cbType = nullptr;
    QComboBox* m_cbCycle = nullptr;
    QFrame* m_kindPanel = nullptr;
    QFrame* m_cyclePanel = nullptr;
};
