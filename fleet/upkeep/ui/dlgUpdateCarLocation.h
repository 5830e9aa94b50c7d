// "차량 차고지관리": the garage contract (garage, fee, start and end), the current location and the
// driver of one stored car, with its identity shown above them. Every save is one update of the
// seven columns, each empty field written as Null, in the forms of the vehicle record's garage tab.
// Opened from the garage list only, which it searches again after a save; no right of its own.
#pragma once

#include "fleet/upkeep/ui/UpkeepDialog.h"

class QComboBox;
class QDate;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class dlgUpdateCarLocation : public UpkeepDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCarLocation(QWidget* parent = nullptr);

    // Loads the car; false (reported) when it could not be loaded: the dialog is then not shown.
    bool Sp_GetCar(int nCarID);

    // The controls' handlers, as a user drives them: the calendar for the start (0) or the end (1),
    // the date clear buttons, the location picker and its clear button.
    void BtnDtSelect_Click(int index);
    void BtnDtCancel_Click(int index);
    void BtnSelect_Click();
    void BtnCancel_Click();
    // A day taken in the calendar for the date box it serves.
    void takeDate(const QDate& day);

protected:
    bool checkInput() override;
    WriteResult write() override;
    bool reloadRecord() override;
    QString objectPhrase() const override { return QStringLiteral("해당 차량에 대한 차고지 및 위치정보를 "); }

private:
    void buildFields();
    void setDate(int index, const QString& text);

    QLabel* m_rent[6] = {};
    QLineEdit* m_box[5] = {};
    QPlainTextEdit* m_remark = nullptr; // txtUpdate_5
    QComboBox* m_cbDriver = nullptr;
    QPushButton* m_btnDt[2] = {};
    QVariantList m_values; // formed by checkInput, written by write()
};
