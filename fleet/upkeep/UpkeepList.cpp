/*
 * Gives the upkeep lists their shared actions, filters and opening periods on top of ListScreen.
 * openCar and openEditor both take the car's key from column m_carCol of the active row, load a
 * new dialog and hand it to runEditor only if the load succeeded. The filter boxes exist only
 * after addPeriodFilters; until then their accessors return null.
 */
#include "fleet/upkeep/UpkeepList.h"

#include "core/MsgBox.h"
#include "core/OfficeClock.h"
#include "core/Rights.h"
#include "fleet/dlgUpdateCar.h"
#include "fleet/upkeep/dlgUpdateCarMM1.h"
#include "widgets/SpreadGrid.h"
#include "core/SpreadModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

// Both ends are reckoned from the first of the month, so month lengths do not matter: 2024-03-15
// gives 2024-02-01 and, as the day before 2024-05-01, 2024-04-30.
std::pair<QDate, QDate> UpkeepAroundMonth(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    return {first.addMonths(-1), first.addMonths(2).addDays(-1)};
}

std::pair<QDate, QDate> UpkeepMonth(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

UpkeepList::UpkeepList(ListScreenSpec spec, int carCol, QString frm, QWidget* parent)
    : ListScreen(std::move(spec), parent), m_carCol(carCol), m_frm(std::move(frm)) {}

void UpkeepList::doubleClickOpensCar() {
    // This drops every link from the grid's double-click to this screen, so the new action
    // replaces the earlier one and a second call does not open the record twice.
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { BtnFunc_Click(0); });
}

void UpkeepList::openCar() {
    if (grid()->sheet()->maxRows() <= 0 || onTailRow())
        return;
    // An empty cell, a text that is no number and a key of 0 or less all end in the same message.
    const QString car = activeCellText(m_carCol);
    if (car.isEmpty() || car.toInt() <= 0) {
        MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning, MsgButtons::Ok,
               QStringLiteral("차량 수정"));
        return;
    }
    dlgUpdateCar dlg(false, this);
    dlg.setCaptions(QStringLiteral("차량 수정"));
    dlg.pFrm = m_frm;
    if (!dlg.Sp_GetCar(car.toInt()))
        return;
    runEditor(dlg);
}

// Adding does nothing here; only an existing row is opened.
void UpkeepList::openEditor(bool add, const QString& key) {
    if (add)
        return;
    // A fresh dialog for each opening, so that its key never outlives it.
    dlgUpdateCarMM1 dlg(false, this);
    dlg.setCaptions(QStringLiteral("정기점검 수정"));
    dlg.setCar(activeCellText(m_carCol).toInt());
    dlg.pFrm = m_frm;
    dlg.lockKindAndCycle();
    if (!dlg.Sp_GetCarRepair(key.toInt()))
        return;
    runEditor(dlg);
}

void UpkeepList::addPeriodFilters(const QStringList& dayKinds, int startKind) {
    QHBoxLayout* bar = filterBar();
    // Each widget goes in just before the item that ends the bar, so the filters keep the order of
    // these calls.
    auto insert = [bar](QWidget* w) { bar->insertWidget(bar->count() - 1, w); };
    m_cbAgent = new QComboBox(this);
    m_cbAgent->setObjectName(QStringLiteral("CBAgent"));
    m_cbAgent->setMinimumContentsLength(8);
    m_cbAgent->addItem(QStringLiteral(" ---  영업소 ---"));
    insert(m_cbAgent);
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    m_cbDays->addItems(dayKinds);
    m_cbDays->setCurrentIndex(startKind);
    insert(m_cbDays);
    const auto [from, to] = UpkeepMonth(OfficeToday());
    for (int i = 0; i < 2; ++i) {
        m_dtp[i] = new QDateEdit(i == 0 ? from : to, this);
        m_dtp[i]->setObjectName(QStringLiteral("DtpDt_%1").arg(i));
        m_dtp[i]->setCalendarPopup(true);
        m_dtp[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        if (i == 1) {
            auto* tilde = new QLabel(QStringLiteral("~"), this);
            tilde->setObjectName(QStringLiteral("Label1"));
            insert(tilde);
        }
        insert(m_dtp[i]);
    }
    // QComboBox::activated comes only from a choice by the user, so filling the box or setting its
    // index in code starts no search.
    connect(m_cbAgent, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
}

// The panels are found by name, from PlMain_0 up, so they must exist before this call; a number
// without a panel is passed over.
void UpkeepList::hidePanelsWithoutSumRight(const QString& moduleCd, int count) {
    if (CanReadSum(moduleCd))
        return;
    for (int i = 0; i < count; ++i) {
        if (QWidget* p = findChild<QWidget*>(QStringLiteral("PlMain_%1").arg(i)))
            p->hide();
    }
}
