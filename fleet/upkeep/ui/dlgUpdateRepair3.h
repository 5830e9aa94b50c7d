// "정비내역 등록" / "정비내역 수정": one repair of a car (CarRepair3): its kind, period, garage and
// telephone, what was done, the costs and the part charged to a customer with both totals summed
// on screen, the odometer and a memo. A new repair comes from the vehicle record, an edit from
// there or from the repair list; the opener fills the car header (new) or calls the loader (edit)
// and hands over its refresh. Made fresh for each opening.
#pragma once

#include "customers/PickTargets.h"
#include "fleet/upkeep/ui/CarHeader.h"
#include "fleet/upkeep/ui/UpkeepDialog.h"

class QDate;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class dlgUpdateRepair3 : public UpkeepDialog, public RepairPickTarget {
    Q_OBJECT
public:
    explicit dlgUpdateRepair3(bool add, QWidget* parent = nullptr);

    // The opener's key: "Repair3Car" the vehicle record, "Repair3" the repair list; its refresh
    // comes through setRefresh.
    QString pFrm;

    // Loads one repair for an edit; false (reported) when it could not be loaded: the dialog is
    // then not shown.
    bool Sp_GetCarRepair3(int nRepair3Key);

    // The controls' handlers, as a user drives them.
    void BtnSelect_Click(int index);
    void BtnCancel_Click(int index);
    void BtnDtSelect_Click(int index);
    void BtnDtCancel_Click(int index);
    void takeDate(const QDate& day);

    QWidget* pickWindow() override { return this; }

protected:
    bool checkInput() override;
    WriteResult write() override;
    bool reloadRecord() override;
    QString objectPhrase() const override { return QStringLiteral("해당 차량에 대한 정비내역을 "); }
    void done(int r) override;

private:
    void buildFields();
    QWidget* pickedRow(int box, QPushButton** select, QPushButton** clear, const QString& selectName,
                       const QString& clearName);
    void recomputeTotals();
    QLineEdit* amountBox(int index);

    QLineEdit* m_box[15] = {};
    QPlainTextEdit* m_memo[2] = {}; // boxes 4 and 13
    QRadioButton* m_opt[3] = {};
    QPushButton* m_btnDt[3] = {};   // 1 and 2
    bool m_totalling = false;
};
