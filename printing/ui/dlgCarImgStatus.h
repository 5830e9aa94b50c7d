// "차량상태 등록": the car-condition marks of one rental ticked on the drawing of the car and saved in
// one statement. Its opener prepares it through its controls (lblOrderNo's caption and tag, the fuel
// tick and bar) and runs it modally; the marks are read on the first activation.
#pragma once

#include "printing/CarCondition.h"
#include "widgets/screens/FirstActivation.h"

#include <QDialog>

class QCheckBox;
class QLabel;

class dlgCarImgStatus : public QDialog, public FirstActivation {
public:
    explicit dlgCarImgStatus(QWidget* parent = nullptr);

    // What the opener sets besides the label: the fuel-type tick and the bar.
    void setFuelTick(std::optional<int> tick);
    void setFuelBar(std::optional<double> twips);
    const CarSheetState& sheet() const { return m_state; }
    // A mark's figure is shown while its box is ticked.
    bool markShown(int mark) const { return m_state.marks[mark]; }

    void Check1_Click(int group);
    void BtnFunc_Click(int index);

protected:
    // The stored marks of a saved contract.
    bool firstActivation() override;
    bool event(QEvent* e) override;

private:
    void ChkStatus_Click(int mark);
    void save();
    QLabel* m_orderNo = nullptr;
    QWidget* m_picture = nullptr;
    QCheckBox* m_group[kCarGroupCount] = {};
    QCheckBox* m_mark[kCarMarkCount] = {};
    CarSheetState m_state;
};
