/*
 * Gives the instalment, purchase and insurance lists their common behaviour on top of ListScreen.
 * PurchaseSpec() describes the buttons and search fields before construction, and
 * PurchaseListParts tells the screen in which columns the car's key, plate and model stand. A
 * click on an own button reaches screenButton(), which reads the active row through those columns
 * and opens either the vehicle record or a new payment. The filter getters work whether or not a
 * list has called addDays().
 */
#include "fleet/vehicles/ui/PurchaseListScreen.h"

#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "fleet/payments/CarPayOpen.h"
#include "fleet/vehicles/PurchaseLists.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

PurchaseListScreen::PurchaseListScreen(ListScreenSpec spec, PurchaseListParts parts, QWidget* parent)
    : ListScreen(std::move(spec), parent), m_parts(std::move(parts)) {}

// Button 0 exists only with `payButton`, and ownButtons must name the same indexes that
// screenButton() handles: {0, 1} with payment, {1} without.
ListScreenSpec PurchaseSpec(const QString& moduleCd, const QString& title, const QStringList& fields,
                            bool payButton) {
    ListScreenSpec s;
    s.moduleCd = moduleCd;
    s.title = title;
    s.search.fields = fields;
    if (payButton)
        s.buttons << ListButton{0, QStringLiteral("납부(F2)")};
    s.buttons << ListButton{1, QStringLiteral("차량수정")} << ListButton{-1, {}}
              << ListButton{3, QStringLiteral("엑셀(F6)")} << ListButton{4, QStringLiteral("인쇄(F7)")}
              << ListButton{5, QStringLiteral("닫기(E)")};
    s.ownButtons = payButton ? QList<int>{0, 1} : QList<int>{1};
    s.editTitle = QStringLiteral("차량 수정");
    return s;
}

// An empty payFrm makes index 0 do nothing, so a list without payments needs no override.
void PurchaseListScreen::screenButton(int index) {
    const PurchaseListParts& b = m_parts;
    if (index == 0 && !b.payFrm.isEmpty())
        openPayment(b.premium, b.payFrm, b.keyCol, b.plateCol, b.modelCol);
    else if (index == 1)
        openCar(b.carFrm, b.keyCol);
}

// Writes only these six fields of `f`; whatever else the caller has set there stays as it was.
void PurchaseListScreen::fillFilter(PurchaseFilter* f) const {
    f->text = searchText();
    f->field = searchField();
    f->days = days();
    f->from = fromDate();
    f->to = toDate();
    f->agentCd = gAgentCd;
}

// The caller's columns come first, so the positions in `numbers` don't shift with `audit`. Ten
// columns with audit become 10 + 1 + 4 + 1 = 16, and the hidden key is the last of them.
void PurchaseListScreen::setCarColumns(QList<ListColumn> columns, bool audit, int frozen,
                                       const QList<int>& numbers) {
    const auto c = Spread::AlignCenter;
    columns << ListColumn{QStringLiteral("비고사항"), 40};
    if (audit)
        columns << ListColumn{QStringLiteral("등록자"), 9, c} << ListColumn{QStringLiteral("등록일시"), 18}
                << ListColumn{QStringLiteral("수정자"), 9, c} << ListColumn{QStringLiteral("수정일시"), 18};
    columns << ListColumn{QString(), 10, Spread::AlignLeft, 0, true};
    setColumns(columns, 18, 20);
    SpreadGrid* g = grid();
    g->setColsFrozen(frozen);
    for (int col : numbers)
        SetColNum(g, col);
}

// Sets the panels visible or hidden on each call. With gatedPanels at 2 it looks for PlMain_0 and
// PlMain_1, and skips a label that isn't found.
void PurchaseListScreen::afterFill() {
    const bool shown = CanReadSum(spec().moduleCd);
    for (int i = 0; i < m_parts.gatedPanels; ++i)
        if (auto* p = findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i)))
            p->setVisible(shown);
}

QComboBox* PurchaseListScreen::addCombo(const char* name, const QStringList& items) {
    QComboBox* cb = MakeFilterCombo(this, QLatin1String(name), items);
    QHBoxLayout* bar = filterBar();
    // Inserting at count() - 1 keeps the bar's last item last, so combos stand in the order they
    // were added.
    bar->insertWidget(bar->count() - 1, cb);
    return cb;
}

void PurchaseListScreen::addDays(const QStringList& items) {
    m_cbDays = addCombo("CbDays", items);
    QHBoxLayout* bar = filterBar();
    AddMonthPickers(this, bar, m_dtp, QStringLiteral("Label1"));
}

// Without addDays() the combo and pickers are null; days() then gives 0 and the two dates are
// invalid QDates.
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
    // Without the update right, on an empty grid or on the tail row this ends silently; only a row
    // with an empty cell 1 gets a message.
    if (!CanUpdate(spec().moduleCd) || grid()->sheet()->maxRows() == 0 || onTailRow())
        return;
    if (activeCellText(1).isEmpty()) {
        MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning,
               MsgButtons::Ok, QStringLiteral("차량 수정"));
        return;
    }
    dlgUpdateCar dlg(false, this);
    dlg.setCaptions(QStringLiteral("차량 수정"));
    dlg.pFrm = pFrm;
    // The record must load before the editor is shown; on failure no window opens.
    if (!dlg.Sp_GetCar(activeCellText(keyCol).toInt()))
        return;
    runEditor(dlg);
}

void PurchaseListScreen::openPayment(bool premium, const QString& pFrm, int keyCol, int plateCol,
                                     int modelCol) {
    if (!CanInsert(spec().moduleCd) || grid()->sheet()->maxRows() == 0)
        return;
    CarPayOpening o;
    o.kind = premium ? CarPayKind::Premium : CarPayKind::Instalment;
    o.carId = activeCellText(keyCol).toInt();
    // toInt() gives 0 for empty or non-numeric text, so a row without a car key stops here.
    if (o.carId <= 0)
        return;
    // Plate "A1" and model "M2" give "A1  (M2)".
    o.carCaption =
        activeCellText(plateCol) + QStringLiteral("  (") + activeCellText(modelCol) + QLatin1Char(')');
    o.pFrm = pFrm;
    // The callback may be called after this list is gone. QPointer turns null when the screen is
    // destroyed, so the refresh is then skipped.
    o.refresh = [list = QPointer<PurchaseListScreen>(this)] {
        if (list)
            list->BtnSerch_Click();
    };
    OpenNewCarPayment(o, this);
}
