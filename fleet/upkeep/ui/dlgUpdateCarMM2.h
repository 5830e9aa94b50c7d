// "소모품교환 등록" / "소모품교환 수정": one consumable exchange of a car (CarRepair2): the date from the
// calendar, the consumable from the shop's list with its default cycle, the cycle, the odometer
// reading, the next exchange (km plus cycle, kept by every change of the two), the cost and the
// memo. A new exchange supersedes the car's rows of its consumable; an edit updates its row.
// "소모품 관리" opens the code list of the consumables. Made fresh for each opening; the opener hands
// over its refresh (setRefresh).
#pragma once

#include "fleet/upkeep/ui/UpkeepDialog.h"
#include "widgets/screens/FirstActivation.h"

class QComboBox;
class QDate;
class QLineEdit;
class QPushButton;

class dlgUpdateCarMM2 : public UpkeepDialog, public FirstActivation {
    Q_OBJECT
public:
    explicit dlgUpdateCarMM2(bool add, QWidget* parent = nullptr);

    // The opener's key: "" the vehicle record, "Somo" the exchange list. Its refresh comes through
    // setRefresh.
    QString pFrm;

    // The car (the Tag of PLTitle), written by every opener.
    // The exchange list opens an edit with the consumable locked.
    void lockKind();
    // Loads one row for an edit; false (reported) when it could not be loaded: the dialog is then
    // not shown.
    bool Sp_GetCarRepair(int nCarRpID);

    // The controls' handlers, as a user drives them.
    void CbType_Click();
    void BtnDtSelect_Click();
    void takeDate(const QDate& day);
    void BtnRent_Click();

    QComboBox* kindBox() const { return m_cbType; }
    QLineEdit* box(int index) const { return m_box[index]; }

protected:
    // A new exchange: the consumables in use, the first one's cycle.
    bool firstActivation() override;
    bool checkInput() override;
    WriteResult write() override;
    bool reloadRecord() override;
    QString objectPhrase() const override { return QStringLiteral("소모품 교환내역을 "); }
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void buildFields();
    void setDate(const QString& text);
    void keepNextExchange();
    void fillKinds(bool inUseOnly, const QString& selected);

    QLineEdit* m_txtChangeDt = nullptr;
    QPushButton* m_btnDt = nullptr;
    QPushButton* m_btnRent = nullptr;
    QComboBox* m_cbType = nullptr;
    QLineEdit* m_box[5] = {};
};
