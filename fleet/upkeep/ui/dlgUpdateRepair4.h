// "현장출동 등록" / "현장출동 수정": one field dispatch to a car (CarRepair4): the day from the
// calendar (or emptied by its clear button: the box takes no typing), the time "HH:MM", the place
// and what was done. A new dispatch comes from the vehicle record, an edit from there or from the
// field dispatch list; the opener fills the car header (new) or calls the loader (edit) and hands
// over its refresh. Made fresh for each opening.
#pragma once

#include "fleet/upkeep/ui/CarHeader.h"
#include "fleet/upkeep/ui/UpkeepDialog.h"

class QDate;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class dlgUpdateRepair4 : public UpkeepDialog {
    Q_OBJECT
public:
    explicit dlgUpdateRepair4(bool add, QWidget* parent = nullptr);

    // The opener's key: "Repair4Car" the vehicle record, "Repair4" the field dispatch list.
    QString pFrm;

    // Loads one dispatch for an edit; false (reported) when it could not be loaded.
    bool Sp_GetCarRepair4(int nRepair4Key);

    void BtnDtSelect_Click();
    void BtnDtCancel_Click();
    void takeDate(const QDate& day);

protected:
    bool checkInput() override;
    WriteResult write() override;
    bool reloadRecord() override;
    QString objectPhrase() const override { return QStringLiteral("해당 차량에 대한 현장출동 내역을 "); }
    void done(int r) override;

private:
    void buildFields();

    QLineEdit* m_box[3] = {}; // date, time, place
    QPlainTextEdit* m_content = nullptr;
    QPushButton* m_btnDt = nullptr;
};
