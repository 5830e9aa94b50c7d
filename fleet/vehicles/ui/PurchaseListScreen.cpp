#include "fleet/vehicles/ui/PurchaseListScreen.h"

#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "fleet/payments/CarPayOpen.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

PurchaseListScreen::PurchaseListScreen(ListScreenSpec spec, QWidget* parent) : ListScreen(std::move(spec), parent) {}

QComboBox* PurchaseListScreen::addCombo(const char* name, const QStringList& items) {
    QComboBox* cb = MakeFilterCombo(this, QLatin1String(name), items);
    QHBoxLayout* bar = filterBar();
    bar->insertWidget(bar->count() - 1, cb);
    return cb;
}

void PurchaseListScreen::addDays(const QStringList& items) {
    m_cbDays = addCombo("CbDays", items);
    QHBoxLayout* bar = filterBar();
    AddMonthPickers(this, bar, m_dtp, QStringLiteral("Label1"));
}

int PurchaseListScreen::days() const {
    return m_cbDays ? m_cbDays->currentIndex() : 0;
}

QDate PurchaseListScreen::fromDate() const {
    return m_dtp[0] ? m_dtp[0]->date() : QDate();
}

QDate PurchaseListScreen::toDate() const {
    return m_dtp[1] ? m_dtp[1]->date() : QDate();
}

QVariant PurchaseListScreen::chosen(const QComboBox* combo) {
    return combo && combo->currentIndex() > 0 ? combo->currentData() : QVariant();
}

void PurchaseListScreen::openCar(const QString& pFrm, int keyCol) {
    if (!CanUpdate(spec().moduleCd) || grid()->sheet()->maxRows() == 0 || onTailRow())
        return;
    if (activeCellText(1).isEmpty()) {
        MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning, MsgButtons::Ok,
               QStringLiteral("차량 수정"));
        return;
    }
    dlgUpdateCar dlg(false, this);
    dlg.setCaptions(QStringLiteral("차량 수정"));
    dlg.pFrm = pFrm;
    if (!dlg.Sp_GetCar(activeCellText(keyCol).toInt()))
        return;
    runEditor(dlg);
}

void PurchaseListScreen::openPayment(bool premium, const QString& pFrm, int keyCol, int plateCol, int modelCol) {
    if (!CanInsert(spec().moduleCd) || grid()->sheet()->maxRows() == 0)
        return;
    CarPayOpening o;
    o.kind = premium ? CarPayKind::Premium : CarPayKind::Instalment;
    o.carId = activeCellText(keyCol).toInt();
    if (o.carId <= 0)
        return;
    o.carCaption = activeCellText(plateCol) + QStringLiteral("  (") + activeCellText(modelCol) + QLatin1Char(')');
    o.pFrm = pFrm;
    o.refresh = [list = QPointer<PurchaseListScreen>(this)] {
        if (list)
            list->BtnSerch_Click();
    };
    OpenNewCarPayment(o, this);
}
