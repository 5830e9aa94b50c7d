/*
 * Shows one car's records of one kind in a grid, over a period and, for two kinds, narrowed by a
 * list. The constructor lays the window out for its kind, and firstActivation() fills the list and
 * loads the first rows. Later searches start from the list or a closing calendar and go through
 * search(), which opens the connection, lets load() read and closes it again. filter() gathers the
 * controls' state afresh for each read.
 */
#include "fleet/upkeep/ui/dlgCarDetailView.h"

#include "core/db/DBConnect.h"
#include "core/text/KeyMap.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "fleet/upkeep/ui/HistoryGrid.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

dlgCarDetailView::dlgCarDetailView(const QString& type, QWidget* parent) : QDialog(parent), nType(type) {
    setObjectName(QStringLiteral("dlgCarDetailView"));
    BusyGuard busy(this);
    auto* v = new QVBoxLayout(this);
    m_title = MakeTitleBanner(QString(), this);
    m_title->setObjectName(QStringLiteral("PLTitle"));
    v->addWidget(m_title);

    auto* bar = new QHBoxLayout;
    m_dateLabel = new QLabel(QStringLiteral("일시검색"), this);
    m_dateLabel->setObjectName(QStringLiteral("Label2"));
    bar->addWidget(m_dateLabel);
    const QDate today = OfficeToday();
    // kind() can be asked here already, as nType is set before the body runs; only the end date
    // depends on it.
    const QDate bounds[2] = {HistoryViewStart(today), HistoryViewEnd(kind(), today)};
    for (int i = 0; i < 2; ++i) {
        m_dtp[i] = new QDateEdit(bounds[i], this);
        m_dtp[i]->setObjectName(QStringLiteral("DtpDt_%1").arg(i));
        m_dtp[i]->setCalendarPopup(true);
        m_dtp[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // The search follows the calendar's closing, not each date it passes through.
        m_dtp[i]->calendarWidget()->installEventFilter(this);
        if (i == 1) {
            auto* tilde = new QLabel(QStringLiteral("~"), this);
            tilde->setObjectName(QStringLiteral("Label1"));
            bar->addWidget(tilde);
        }
        bar->addWidget(m_dtp[i]);
    }
    m_filterPanel = new QWidget(this);
    m_filterPanel->setObjectName(QStringLiteral("Panel1"));
    auto* fh = new QHBoxLayout(m_filterPanel);
    fh->setContentsMargins(12, 0, 0, 0);
    m_filterLabel = new QLabel(QStringLiteral("일시검색"), m_filterPanel);
    m_filterLabel->setObjectName(QStringLiteral("Label3"));
    // The list's first entry names the filter; a caption of its own would repeat the date's.
    m_filterLabel->hide();
    fh->addWidget(m_filterLabel);
    m_cbSerch = new QComboBox(m_filterPanel);
    m_cbSerch->setObjectName(QStringLiteral("CbSerch"));
    m_cbSerch->setMinimumWidth(160);
    fh->addWidget(m_cbSerch);
    bar->addWidget(m_filterPanel);
    bar->addStretch(1);
    v->addLayout(bar);

    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    v->addWidget(m_grid, 1);
    if (kind() == HistoryKind::Accidents)
        LayoutAccidentViewGrid(m_grid);
    else
        LayoutHistoryGrid(m_grid, kind());
    // Only inspections and consumables have a kind to filter by; the others show no empty list.
    if (kind() != HistoryKind::Inspections && kind() != HistoryKind::Exchanges) {
        m_filterLabel->hide();
        m_cbSerch->hide();
        m_filterPanel->hide();
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QString captions[2] = {QStringLiteral("엑셀(F6)"), QStringLiteral("닫기(E)")};
    for (int i = 0; i < 2; ++i) {
        m_btn[i] = MakeButton(QStringLiteral("BtnFunc_%1").arg(i), captions[i], this);
        connect(m_btn[i], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
        buttons->addWidget(m_btn[i]);
    }
    v->addLayout(buttons);

    connect(m_cbSerch, &QComboBox::currentIndexChanged, this, [this] { CbSerch_Click(); });
    auto* keys = new KeyMap(this);
    // The keys run the same handler as the buttons, so its gBusy check holds for them too.
    keys->on(Qt::Key_F6, [this] { BtnFunc_Click(0); }).on(Qt::Key_Escape, [this] { BtnFunc_Click(1); });
    keys->shareWith({m_grid});
    resize(1100, 560);
}

// Spaces around the number are dropped, and text that is no number parses as 0. " 3 " gives
// HistoryKind(3), while "7" and "-1" lie outside 0 to 4 and give Inspections.
HistoryKind dlgCarDetailView::kind() const {
    const int n = nType.trimmed().toInt();
    return n >= 0 && n <= 4 ? HistoryKind(n) : HistoryKind::Inspections;
}

void dlgCarDetailView::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

// OpenDB() is tried a second time only when the first try fails. If both fail, the list and the
// grid stay as they are and the result is true all the same.
bool dlgCarDetailView::firstActivation() {
    if (!(OpenDB() || OpenDB()))
        return true;
    {
        // The filter is filled without its change running a search of its own: one search follows.
        const QSignalBlocker quiet(m_cbSerch);
        switch (kind()) {
        case HistoryKind::Inspections:
            m_cbSerch->clear();
            m_cbSerch->addItems(InspectionFilterEntries());
            m_cbSerch->setCurrentIndex(0);
            m_dateLabel->setText(QStringLiteral("검사일시"));
            break;
        case HistoryKind::Exchanges:
            m_cbSerch->clear();
            m_cbSerch->addItem(QStringLiteral("     ---  교환항목  ---"));
            // A failed read leaves just the heading in the list, so the search below can still
            // run, with entry 0 and no consumable.
            if (QList<ComboItem> entries; ReadExchangeFilterEntries(&entries)) {
                for (const ComboItem& entry : entries)
                    m_cbSerch->addItem(entry.text, entry.data);
            }
            m_cbSerch->setCurrentIndex(0);
            m_dateLabel->setText(QStringLiteral("교환일시"));
            break;
        case HistoryKind::Accidents:
            m_dateLabel->setText(QStringLiteral("사고일시"));
            break;
        // Repairs and field dispatches keep the caption the constructor gave.
        default:
            break;
        }
    }
    if (gConn.isOpen())
        load(filter());
    CloseDB();
    return true;
}

HistoryViewFilter dlgCarDetailView::filter() const {
    HistoryViewFilter f;
    f.carId = nCarID;
    f.carNo = nCarNo;
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    // A list without entries has index -1, which counts as the first entry, 0.
    f.entry = m_cbSerch->currentIndex() < 0 ? 0 : m_cbSerch->currentIndex();
    f.consumable = m_cbSerch->currentData();
    f.userAgentCd = gAgentCd;
    return f;
}

// Needs a connection the caller has opened and will close, which lets firstActivation() read the
// entries and the rows on one.
void dlgCarDetailView::load(const HistoryViewFilter& f) {
    BusyGuard busy(this);
    DbRecordset rows;
    if (ReadHistoryRows(HistoryViewSql(kind(), f), &rows))
        m_grid->setRecordset(std::move(rows));
}

// Only the copy gets `carId`; nCarID stays, so the next search() goes back to the window's own
// car.
void dlgCarDetailView::loadCar(int carId) {
    HistoryViewFilter f = filter();
    f.carId = carId;
    load(f);
}

// The four numbered loaders do the same: the kind comes from nType, not from the loader called.
void dlgCarDetailView::Sp_GetRepair1(int carId) {
    loadCar(carId);
}

void dlgCarDetailView::Sp_GetRepair2(int carId) {
    loadCar(carId);
}

void dlgCarDetailView::Sp_GetRepair3(int carId) {
    loadCar(carId);
}

void dlgCarDetailView::Sp_GetRepair4(int carId) {
    loadCar(carId);
}

// The plate replaces nCarNo in the copy alone, and the filter still carries nCarID.
void dlgCarDetailView::Sp_GetAcceCar(const QString& carNo) {
    HistoryViewFilter f = filter();
    f.carNo = carNo;
    load(f);
}

void dlgCarDetailView::search() {
    if (gBusy)
        return;
    if (!(OpenDB() || OpenDB()))
        return;
    load(filter());
    CloseDB();
}

void dlgCarDetailView::CbSerch_Click() {
    search();
}

void dlgCarDetailView::DtpDt_CloseUp(int) {
    search();
}

// A calendar popup hides when it closes, with or without a pick, and that is the sign to search.
// Hide events before the first activation start no search. The event itself is passed on to
// QDialog in either case.
bool dlgCarDetailView::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Hide) {
        for (int i = 0; i < 2; ++i) {
            if (watched == m_dtp[i]->calendarWidget() && activateCount() > 0)
                DtpDt_CloseUp(i);
        }
    }
    return QDialog::eventFilter(watched, e);
}

void dlgCarDetailView::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    // The last argument is true for accidents alone, whose grid has a layout of its own.
    if (index == 0)
        ExportSpreadToExcel(m_grid, this, windowTitle(), kind() == HistoryKind::Accidents);
    else if (index == 1)
        reject();
}
