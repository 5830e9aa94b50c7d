// The record's history half: the five tabs over one grid with their loaders, the field-dispatch
// counter line, the payment status, and what the buttons do with the tab in front (its editor, a
// delete, the Excel file, the history view), the bulk registration of inspections and the two
// payment buttons. A car not stored yet has no history: nothing loads and the actions refuse.
#include "fleet/vehicles/ui/dlgUpdateCar.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/cars/CarCheckups.h"
#include "fleet/cars/CarFields.h"
#include "fleet/vehicles/CarStore.h"
#include "fleet/incidents/ui/dlgUpdateAccident.h"
#include "fleet/payments/CarPayOpen.h"
#include "fleet/upkeep/CarHistory.h"
#include "fleet/upkeep/ui/HistoryGrid.h"
#include "fleet/upkeep/ui/dlgCarDetailView.h"
#include "fleet/upkeep/ui/dlgUpdateCarMM1.h"
#include "fleet/upkeep/ui/dlgUpdateCarMM2.h"
#include "fleet/upkeep/ui/dlgUpdateRepair3.h"
#include "fleet/upkeep/ui/dlgUpdateRepair4.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QRadioButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

const QString kModule = QStringLiteral("B0002");
// BtnRepairFunc_Click and BtnHarPay_Click show this when the car is not stored yet. The
// double-click and the premium button return without a message in the same case.
const QString kAddModeText =
    QStringLiteral("등록모드에서는 사용하실수가 없습니다. 등록을 완료후 사용하시길 바랍니다.!!!");

// What each tab's actions say and name, by tab.
struct TabTexts {
    // The texts are kept as UTF-16 pointers, not QString, so that the table can be constexpr;
    // text() turns one into a QString where it is shown.
    const char16_t* editCaption;   // the editor's caption for an edit
    const char16_t* editPanel;     // its title panel
    const char16_t* editWarnTitle; // the no-selection warning of an edit
    const char16_t* deleteTitle;
    const char16_t* deleteDone;
    const char16_t* excelTitle; // after the plate for the tabs 2 to 4
    bool excelAfterPlate;
    const char16_t* viewWord; // the history view's title word
};
// Indexed by the tab's position. The same number is cast to HistoryKind for the grid layout and
// the delete, so the order of these rows, of the tabs and of that enum must change together.
constexpr TabTexts kTabs[5] = {
    {u"정기점검 수정", u"■ 정기점검 수정", u"점검내역 수정", u"점검내역 삭제",
     u"삭제완료 : 정상적으로 삭제 되었습니다.", u"점검내역", false, u" 점검내역"},
    {u"소모품교환 수정", u"■ 소모품교환 수정", u"소모품교환 수정", u"소모품 교환내역 삭제",
     u"삭제완료 : 정상적으로 삭제 되었습니다.", u"소모품 교환내역", false, u" 교환내역"},
    {u"사고내용 수정", u"사고내용 수정", u"사고내역 수정", u"사고내역 삭제",
     u"삭제완료 : 정상적으로 삭제 되었습니다.", u" 사고내역", true, u" 사고내역"},
    {u"정비내역 수정", u"정비내역 수정", u"정비내역 수정", u"정비내역 삭제",
     u"삭제완료 : 정상적으로 정비내역을 삭제 되었습니다.", u" 정비내역", true, u" 정비내역"},
    {u"현장출동 수정", u"현장출동 수정", u"현장출동 수정", u"현장출동 삭제",
     u"삭제완료 : 정상적으로 현장출동 내역을 삭제 되었습니다.", u" 현장출동", true, u" 현장출동"},
};

QString text(const char16_t* t) {
    return QString::fromUtf16(t);
}

// The delete question of a tab, naming the row by its columns 2 and 4 as the grid shows them.
QString deleteQuestion(int tab, const QString& col2, const QString& col4) {
    switch (tab) {
    case 0:
        return QStringLiteral("삭제확인 : ") + col2 + QStringLiteral("의 점검내역을 삭제하시겠습니까.?");
    case 1:
        return QStringLiteral("삭제확인 : ") + col2 + QStringLiteral("의 소모품 교환내역을 삭제하시겠습니까.?");
    case 2:
        // The accident question is the one that uses col4; the other tabs name the row by col2
        // alone.
        return QStringLiteral("삭제확인 : 사고내용에 대해서 삭제처리를 합니다.\n\n\n사고일시 : ") + col2 +
               QStringLiteral(", 사고장소 : ") + col4 + QStringLiteral("에 발생한 사고내역을 삭제처리 하시겠습니까.?");
    case 3:
        return QStringLiteral("삭제확인 : ") + col2 + QStringLiteral("에 대한 정비내역 삭제하시겠습니까.?");
    default:
        return QStringLiteral("삭제확인 : ") + col2 + QStringLiteral("일에 대한 현장출동 내역을 삭제하시겠습니까.?");
    }
}

// Runs `load` on the caller's open connection, or on one of its own when none is open.
template <typename Load>
void onConnection(Load load) {
    // Noted before `load` runs, so a connection the caller opened is still open afterwards.
    // TabControl1_Click and deleteRow count on that: they close it themselves.
    const bool own = !gConn.isOpen();
    // OpenDB is tried a second time when the first try fails. After two failures `load` does not
    // run, and the grid and the panels keep what they showed.
    if (own && !(OpenDB() || OpenDB()))
        return;
    load();
    if (own)
        CloseDB();
}

} // namespace

void dlgUpdateCar::wireHistory() {
    // The lambdas drop the signals' arguments: the handlers ask the tab bar and the grid for the
    // current tab and row instead.
    connect(m_historyTabs, &QTabBar::currentChanged, this, [this] { TabControl1_Click(); });
    connect(m_repairGrid, &QAbstractItemView::doubleClicked, this, [this] { fpSpreadRepair_DblClick(); });
    for (int i = 0; i < 5; ++i)
        connect(m_repairFunc[i], &QPushButton::clicked, this, [this, i] { BtnRepairFunc_Click(i); });
    connect(m_bulk, &QPushButton::clicked, this, [this] { CommandButtonX1_Click(); });
    connect(m_harPay, &QPushButton::clicked, this, [this] { BtnHarPay_Click(); });
    connect(m_insuPay, &QPushButton::clicked, this, [this] { BtnInsuPay_Click(); });
}

int dlgUpdateCar::historyTab() const {
    const int tab = m_historyTabs->currentIndex();
    // QTabBar gives -1 when it has no current tab. Taking that as 0 keeps the result usable as an
    // index into kTabs.
    return tab < 0 ? 0 : tab;
}

void dlgUpdateCar::SetSpreadRepair() {
    const int tab = historyTab();
    // The columns are laid out for the tab in front, so this has to run before the rows of that
    // tab are set.
    LayoutHistoryGrid(m_repairGrid, HistoryKind(tab));
    // The dispatch tab shows its counter line in the count line's place.
    m_repairCnt->setVisible(tab != 4);
    m_moveLine->setVisible(tab == 4);
}

void dlgUpdateCar::showHistory(int kind, const SqlStatement& statement) {
    onConnection([&] {
        BusyGuard busy(this);
        DbRecordset rows;
        if (ReadHistoryRows(statement, &rows)) {
            // The count is taken before the recordset is moved into the grid; after the move
            // `rows` can no longer be asked. When the read fails neither line runs, so count and
            // grid go on matching each other.
            m_repairCnt->setText(HistoryCountText(HistoryKind(kind), rows.recordCount()));
            m_repairGrid->setRecordset(std::move(rows));
        }
    });
}

void dlgUpdateCar::Sp_GetRepair1(int nCarID) {
    showHistory(int(HistoryKind::Inspections), InspectionTabSql(nCarID));
}

void dlgUpdateCar::Sp_GetRepair2(int nCarID) {
    showHistory(int(HistoryKind::Exchanges), ExchangeTabSql(nCarID));
}

void dlgUpdateCar::Sp_GetAcceCar(const QString&) {
    // The tab follows the plate in the record's box, whatever plate the caller names: an edit may
    // have moved the accident to another plate. A blank plate has no accidents.
    const SqlStatement statement = AccidentTabSql(m_box[0]->text());
    // The empty statement stands for a blank plate. The grid is emptied without touching the
    // database, so the rows of an earlier plate do not stay on the screen.
    if (statement.isEmpty()) {
        m_repairCnt->setText(HistoryCountText(HistoryKind::Accidents, 0));
        m_repairGrid->setRecordset(DbRecordset());
        return;
    }
    showHistory(int(HistoryKind::Accidents), statement);
}

void dlgUpdateCar::Sp_GetRepair3(int nCarID) {
    showHistory(int(HistoryKind::Repairs), RepairTabSql(nCarID));
}

// This loader does not go through showHistory, because the dispatch tab fills the counter line
// instead of the count line, which SetSpreadRepair hides for tab 4.
void dlgUpdateCar::Sp_GetRepair4(int nCarID) {
    onConnection([&] {
        BusyGuard busy(this);
        DbRecordset rows;
        // The date boxes 9 and 10 are read from the screen, so dates typed but not yet saved
        // already decide the rows. Sp_GetHarInFor reads the same two boxes for the premium.
        if (!ReadHistoryRows(DispatchTabSql(nCarID, m_box[9]->text(), m_box[10]->text()), &rows))
            return;
        // The allowance is what stands in txtMoveCnt; the counter works out the counted and
        // remaining numbers from it and the number of rows read.
        const DispatchCounter counter = CountDispatches(m_moveCnt->text(), rows.recordCount());
        // Written back only when the counter returns another text, because setText moves the caret
        // to the end and clears the undo history even for an equal text.
        if (m_moveCnt->text() != counter.allowanceText)
            m_moveCnt->setText(counter.allowanceText);
        m_moveCar[0]->setText(QString::number(counter.counted));
        m_moveCar[1]->setText(QString::number(counter.remaining));
        m_repairGrid->setRecordset(std::move(rows));
    });
}

// Two independent reads under one connection: panels 0 to 3 take the instalments and panels 4 and
// 5 the premium. A failure of the first does not keep the second from running.
void dlgUpdateCar::Sp_GetHarInFor(int nCarID) {
    onConnection([&] {
        BusyGuard busy(this);
        InstalmentStatus paid;
        if (ReadInstalmentStatus(nCarID, &paid) == WriteResult::Done) {
            m_payPanel[0]->setText(StatusPanelText(paid.paidCount));
            m_payPanel[1]->setText(StatusPanelText(paid.paidAmount));
            m_payPanel[2]->setText(StatusPanelText(paid.remainCount));
            m_payPanel[3]->setText(StatusPanelText(paid.remainAmount));
        }
        // Built from the fields as they stand on the screen, not from the stored record: the
        // amount of box 8, the dates of boxes 9 and 10 and the chosen row of the instalment count.
        PremiumInput premium{m_box[8]->text(), m_box[9]->text(), m_box[10]->text(), m_cbInsuCnt->currentIndex()};
        PremiumStatus left;
        // applies() is asked first, so inputs for which no premium status applies cost no query.
        if (premium.applies() && ReadPremiumStatus(nCarID, premium, &left)) {
            m_payPanel[4]->setText(ShownAmount(left.remainCount));
            m_payPanel[5]->setText(ShownAmount(left.remainAmount));
        }
    });
}

// Needs no open connection, but uses one if the caller has it: each loader goes through
// onConnection. The accident tab is looked up by plate, the others by the car's key.
void dlgUpdateCar::reloadTab(int tab) {
    const int id = carId();
    switch (tab) {
    case 0:
        Sp_GetRepair1(id);
        break;
    case 1:
        Sp_GetRepair2(id);
        break;
    case 2:
        Sp_GetAcceCar(m_box[0]->text());
        break;
    case 3:
        Sp_GetRepair3(id);
        break;
    default:
        Sp_GetRepair4(id);
    }
}

// Called for inspections and exchanges, not for accidents, repairs or dispatches. Callers that
// hold a connection close it first, as the list opens its own.
void dlgUpdateCar::historyChanged() {
    // The list that opened the record is behind it: it reads again on its own connection.
    refreshCaller();
}

void dlgUpdateCar::TabControl1_Click() {
    if (gBusy)
        return;
    // The layout comes before the test for a stored car, so that a new car also sees the right
    // columns and the right line above the grid when the tab changes.
    SetSpreadRepair();
    // A car not stored yet has no history to read.
    if (pboolAdd || carId() == 0)
        return;
    // Opened here for the whole reload. The loader finds it open and leaves it so, and the CloseDB
    // below is the one that ends it.
    if (!(OpenDB() || OpenDB()))
        return;
    reloadTab(historyTab());
    CloseDB();
}

void dlgUpdateCar::fpSpreadRepair_DblClick() {
    if (gBusy || pboolAdd)
        return;
    // Action 1 is the edit, so a double-click passes the same right and selection checks as the
    // edit button.
    historyAction(historyTab(), 1);
}

void dlgUpdateCar::BtnRepairFunc_Click(int index) {
    if (gBusy)
        return;
    if (pboolAdd) {
        MsgBox(kAddModeText, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("차량관리"));
        return;
    }
    historyAction(historyTab(), index);
}

void dlgUpdateCar::historyAction(int tab, int index) {
    if (gBusy)
        return;
    const TabTexts& t = kTabs[tab];
    const int rows = m_repairGrid->sheet()->maxRows();
    const int row = m_repairGrid->activeRow();
    // Grid rows count from 1, and column 1 holds the record's key. An empty key therefore means
    // that no row is selected, or that the grid has no rows at all; edit and delete both test it.
    const QString key = rows > 0 && row > 0 ? GetCellText(m_repairGrid, 1, row).trimmed() : QString();
    switch (index) {
    case 0:
        if (CanInsert(kModule))
            openNew(tab);
        return;
    case 1:
        // An empty grid ends the edit silently. The warning below is for a grid that has rows but
        // no selected one.
        if (!CanUpdate(kModule) || rows == 0)
            return;
        if (key.isEmpty()) {
            MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning, MsgButtons::Ok,
                   text(t.editWarnTitle));
            return;
        }
        openEdit(tab, key.toInt());
        return;
    case 2:
        if (!CanDelete(kModule) || rows == 0)
            return;
        if (key.isEmpty()) {
            MsgBox(QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
                   text(t.deleteTitle));
            return;
        }
        deleteRow(tab, key.toInt(), row);
        return;
    case 3:
        if (!CanPrint(kModule) || rows == 0)
            return;
        // For accidents, repairs and dispatches the title follows the plate, and its text begins
        // with a blank: plate 12가3456 on the accident tab gives "12가3456 사고내역". The first two tabs
        // use their title alone.
        ExportSpreadToExcel(m_repairGrid, this,
                            t.excelAfterPlate ? m_box[0]->text().trimmed() + text(t.excelTitle) : text(t.excelTitle),
                            false);
        return;
    case 4:
        // The view looks the history up by the car's key, so it also needs a car that has one.
        if (CanPrint(kModule) && rows > 0 && carId() != 0)
            openView(tab);
        return;
    default:
        return;
    }
}

// The first three tabs have editors with their own setup and return from the switch. Repairs and
// dispatches share a car header, which is filled once below the switch.
void dlgUpdateCar::openNew(int tab) {
    const int id = carId();
    switch (tab) {
    case 0: {
        dlgUpdateCarMM1 dlg(true, this);
        dlg.setCar(id);
        // The next inspection of the kind on the selected row; 정기검사 without one.
        const int row = m_repairGrid->activeRow();
        // indexOf also gives -1 for a text that is not among the kinds, so an unknown kind opens
        // the editor the same way as no selected row.
        const int kind = m_repairGrid->sheet()->maxRows() > 0 && row > 0
                             ? InspectionKindTexts().indexOf(GetCellText(m_repairGrid, 2, row).trimmed())
                             : -1;
        dlg.openOnKind(kind);
        // The refresh first reads this tab again and then the list behind the dialog. `id` is
        // captured by value, so it does not depend on this method's variables.
        dlg.setRefresh([this, id] { Sp_GetRepair1(id); historyChanged(); });
        RunDialog(dlg);
        return;
    }
    case 1: {
        dlgUpdateCarMM2 dlg(true, this);
        dlg.setCar(id);
        // The editor's box 1 starts with what stands in box 4 here, whether it has been saved or
        // not.
        dlg.box(1)->setText(m_box[4]->text());
        dlg.setRefresh([this, id] { Sp_GetRepair2(id); historyChanged(); });
        RunDialog(dlg);
        return;
    }
    case 2: {
        dlgUpdateAccident dlg(true, this);
        dlg.pFrm = QStringLiteral("dlgUpdateCar");
        dlg.setCarNo(m_box[0]->text());
        // The editor names a plate when it calls back, but Sp_GetAcceCar reads by the plate in
        // this record's box.
        dlg.setCarRefresh([this](const QString& carNo) { Sp_GetAcceCar(carNo); });
        RunDialog(dlg);
        return;
    }
    default:
        break;
    }
    // The header is filled from the fields on the screen, so unsaved changes to plate, model or
    // colour appear in the new record's header too.
    CarHeaderInfo car;
    car.carId = id;
    car.carNo = m_box[0]->text();
    car.model = m_car[1]->text();
    car.year = m_box[3]->text();
    car.chassis = m_box[1]->text();
    car.color = m_box[22]->text();
    // Row 0 of the branch list, like no choice at all (-1), is passed on as an empty branch and
    // not by its text.
    car.branch = m_cbAgent->currentIndex() > 0 ? m_cbAgent->currentText() : QString();
    if (tab == 3) {
        dlgUpdateRepair3 dlg(true, this);
        dlg.carHeader()->fill(car);
        SetTag(dlg.titlePanel(), QString::number(id));
        dlg.pFrm = QStringLiteral("Repair3Car");
        // The car is asked from the editor's header at the moment of the refresh, not taken from
        // `id`. `dlg` is captured by reference and lives on the stack, so the refresh may run only
        // while this block does.
        dlg.setRefresh([this, &dlg] { Sp_GetRepair3(dlg.carHeader()->carId()); });
        RunDialog(dlg);
    } else {
        dlgUpdateRepair4 dlg(true, this);
        dlg.carHeader()->fill(car);
        SetTag(dlg.titlePanel(), QString::number(id));
        dlg.pFrm = QStringLiteral("Repair4Car");
        dlg.setRefresh([this, &dlg] { Sp_GetRepair4(dlg.carHeader()->carId()); });
        RunDialog(dlg);
    }
}

// Every case builds its editor in edit mode, sets captions and refresh, loads the record by `key`
// and shows the editor only if that load succeeded. On false the editor is destroyed without
// having appeared.
void dlgUpdateCar::openEdit(int tab, int key) {
    const TabTexts& t = kTabs[tab];
    const int id = carId();
    // Takes the base class, so one lambda serves all five editors.
    auto captions = [&t](EditDialog& dlg) {
        dlg.setCaptions(text(t.editCaption));
        dlg.titlePanel()->setText(text(t.editPanel));
    };
    switch (tab) {
    case 0: {
        dlgUpdateCarMM1 dlg(false, this);
        captions(dlg);
        dlg.setCar(id);
        // Set before the record is loaded, so that the refresh is in place by the time the editor
        // runs.
        dlg.setRefresh([this, id] { Sp_GetRepair1(id); historyChanged(); });
        if (dlg.Sp_GetCarRepair(key))
            RunDialog(dlg);
        return;
    }
    case 1: {
        dlgUpdateCarMM2 dlg(false, this);
        captions(dlg);
        dlg.setCar(id);
        dlg.setRefresh([this, id] { Sp_GetRepair2(id); historyChanged(); });
        if (dlg.Sp_GetCarRepair(key))
            RunDialog(dlg);
        return;
    }
    case 2: {
        dlgUpdateAccident dlg(false, this);
        captions(dlg);
        dlg.pFrm = QStringLiteral("dlgUpdateCar");
        dlg.setCarRefresh([this](const QString& carNo) { Sp_GetAcceCar(carNo); });
        if (dlg.Sp_GetCarAcc(key))
            RunDialog(dlg);
        return;
    }
    case 3: {
        dlgUpdateRepair3 dlg(false, this);
        captions(dlg);
        dlg.pFrm = QStringLiteral("Repair3Car");
        // Unlike openNew, nothing here fills the car header; the refresh uses the car that the
        // header holds when it is called.
        dlg.setRefresh([this, &dlg] { Sp_GetRepair3(dlg.carHeader()->carId()); });
        if (dlg.Sp_GetCarRepair3(key))
            RunDialog(dlg);
        return;
    }
    default: {
        dlgUpdateRepair4 dlg(false, this);
        captions(dlg);
        dlg.pFrm = QStringLiteral("Repair4Car");
        dlg.setRefresh([this, &dlg] { Sp_GetRepair4(dlg.carHeader()->carId()); });
        if (dlg.Sp_GetCarRepair4(key))
            RunDialog(dlg);
        return;
    }
    }
}

// Asks, deletes, reads the tab again and then tells the list behind. The connection stays open
// from the delete to the end of the reload, so both run on the same one.
void dlgUpdateCar::deleteRow(int tab, int key, int row) {
    const TabTexts& t = kTabs[tab];
    const QString title = text(t.deleteTitle);
    // The row's texts are read now, while `row` still points at it: the reload further down
    // replaces the rows.
    const QString question = deleteQuestion(tab, GetCellText(m_repairGrid, 2, row).trimmed(),
                                            GetCellText(m_repairGrid, 4, row).trimmed());
    // Asked before the connection is opened, so none is held while the user makes up his mind.
    if (MsgBox(question, MsgIcon::Question, MsgButtons::YesNo, title) != MsgAnswer::Yes)
        return;
    if (!(OpenDB() || OpenDB()))
        return;
    WriteResult result = WriteResult::Failed;
    {
        // The inner block ends the busy state right after the delete, before any message or
        // reload.
        BusyGuard busy(this);
        result = DeleteHistoryRow(HistoryKind(tab), key);
    }
    if (result == WriteResult::Gone)
        ShowRecordGone(title); // deleted at another desk: no completion, but the tab is read again
    // The accidents are read again before the completion message, the other tabs after it. The
    // other tabs are also read again after a failed delete.
    if (tab == 2) {
        // A failed delete leaves the accidents as they are; a blank plate has none to show.
        if (result != WriteResult::Failed && !m_box[0]->text().trimmed().isEmpty())
            Sp_GetAcceCar(m_box[0]->text());
        if (result == WriteResult::Done)
            MsgBox(text(t.deleteDone), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("삭제완료"));
    } else {
        if (result == WriteResult::Done)
            MsgBox(text(t.deleteDone), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("삭제완료"));
        reloadTab(tab);
    }
    CloseDB();
    // After CloseDB, because the list reads on its own connection. A row already gone counts as a
    // change too: the list may still be showing it.
    if (result != WriteResult::Failed && (tab == 0 || tab == 1))
        historyChanged();
}

void dlgUpdateCar::openView(int tab) {
    const TabTexts& t = kTabs[tab];
    const QString plate = m_box[0]->text().trimmed();
    // The tab's number goes to the view as text and tells it which history to show.
    dlgCarDetailView view(QString::number(tab), this);
    view.setWindowTitle(plate + text(t.viewWord));
    view.titlePanel()->setText(QStringLiteral("■ ") + plate + text(t.viewWord));
    view.nCarID = carId();
    // Accidents are found by plate, so this tab hands the plate over besides the car's key.
    if (tab == 2)
        view.nCarNo = plate;
    RunDialog(view);
}

void dlgUpdateCar::CommandButtonX1_Click() {
    if (gBusy)
        return;
    QLineEdit* reg = m_box[24];
    // Tested before the check for a stored car, so a new car without a date gets this message,
    // while a new car with a date ends silently below.
    if (reg->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("차량 정기검사 : 차량 최초 등록일시가 없습니다. 등록일시를 기재 하신후 다시 실행하여 주십시오.!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("일괄등록"));
        reg->setFocus();
        return;
    }
    const int id = carId();
    if (pboolAdd || id == 0)
        return;
    // Must pass before the periods are formed, since DateFromText converts this same text.
    if (!CheckDateText(reg))
        return;
    if (MsgBox(QStringLiteral("차량 등록일시를 기준으로 하여 차량 정기검사을 자동 등록하시겠습니까? (최초 2년 이후, "
                              "1년주기로 자동등록)"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("차량 정기검사 등록")) != MsgAnswer::Yes)
        return;
    // The series comes from the registration date and the text of box 2 on the screen, saved or
    // not. It is worked out before the connection is opened.
    const QList<InspectionPeriod> periods = AutomaticInspections(DateFromText(reg->text().trimmed()), m_box[2]->text(),
                                                                 FirstPeriodRule::UpToEightSeats);
    if (!(OpenDB() || OpenDB()))
        return;
    WriteResult result = WriteResult::Failed;
    {
        BusyGuard busy(this);
        result = InsertInspectionSeries(id, periods);
    }
    if (result == WriteResult::Gone)
        ShowRecordGone(QStringLiteral("차량 정기검사 등록"));
    // The inspection tab comes to the front with the car's rows.
    if (historyTab() != 0) {
        // Without the blocker the switch would call TabControl1_Click, which opens and closes the
        // connection itself while this method still needs it.
        const QSignalBlocker quiet(m_historyTabs);
        m_historyTabs->setCurrentIndex(0);
    }
    // Called by hand because the blocked signal did not lay the grid out. It runs before the rows
    // are read, on the connection still open.
    SetSpreadRepair();
    Sp_GetRepair1(id);
    CloseDB();
    // The list is read again only when the series was stored, and after CloseDB.
    if (result == WriteResult::Done)
        historyChanged();
}

void dlgUpdateCar::BtnHarPay_Click() {
    if (gBusy)
        return;
    if (pboolAdd) {
        MsgBox(kAddModeText, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("할부지급 등록"));
        return;
    }
    const int id = carId();
    if (id == 0 || !CanInsert(kModule))
        return;
    openPayment(CarPayKind::Instalment, id);
}

void dlgUpdateCar::BtnInsuPay_Click() {
    if (gBusy)
        return;
    const int id = carId();
    // A car not stored yet ends silently here, where the instalment button shows a message.
    if (pboolAdd || id == 0 || !CanInsert(kModule))
        return;
    openPayment(CarPayKind::Premium, id);
}

void dlgUpdateCar::openPayment(CarPayKind kind, int id) {
    CarPayOpening o;
    o.kind = kind;
    o.carId = id;
    // Plate, two blanks and the model in brackets: plate 12가3456 and model ABC give "12가3456
    // (ABC)".
    o.carCaption = m_box[0]->text().trimmed() + QStringLiteral("  (") + m_car[1]->text().trimmed() + QLatin1Char(')');
    o.pFrm = QStringLiteral("dlgUpdateCar");
    // Both kinds use the same refresh, as Sp_GetHarInFor fills the instalment and the premium
    // panels together.
    o.refresh = [this, id] { Sp_GetHarInFor(id); };
    // The last instalment sets the car paid in full: the record shows it, and its next save writes
    // over its own change rather than refusing it as another desk's.
    o.carVersion = loadedVersion();
    // Called with the car's new version. An empty one leaves the loaded version as it is and
    // changes only the radio button.
    o.carPaidOff = [this](const QString& version) {
        m_optType[0]->setChecked(true);
        if (!version.isEmpty())
            adoptVersion(version);
    };
    OpenNewCarPayment(o, this);
}
