// "차종관리": the car models with their rent and insurance-replacement tariffs side by side under
// the band captions of the tariff schemes, by class tab, origin and tariff kind; the four counts
// over every model; a model still named by a car is not deleted.
#pragma once

#include "widgets/screens/ListScreen.h"

class QComboBox;
class QRadioButton;

struct CarModelTotals;

class frmCarCode : public ListScreen {
    Q_OBJECT
public:
    explicit frmCarCode(QWidget* parent = nullptr);

    // The view options: both families, the rent family, the insurance-replacement family.
    void SetTariffView();

protected:
    void initGrid() override;
    QList<ListSideRead> summaryReads() override;
    void showTotals(const CarModelTotals& t);
    void afterFill() override;
    ListQuery listQuery() const override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    void screenButton(int index) override;

private:
    // The band captions from the basic ones, then the scheme rules (which only hide).
    void labelBands();
    void applySchemes();
    void hideByView();

    QComboBox* m_cbCarType = nullptr;
    QComboBox* m_cbCarAmtType = nullptr;
    QRadioButton* m_opt[3] = {};
};
