/*
 * Shows the holiday table in a grid above which two boxes hold one date and its name, and writes
 * changes to the database from those boxes. ShowHolidayList fills both the grid and m_listed, a
 * map from date to name and row version; the boxes, the duplicate lookup and the version sent with
 * a write all work from that map. Save and delete go through writeHoliday, which opens the
 * connection, runs the write, refreshes the list and closes again. ShowHolidayList opens no
 * connection itself, so its callers here do that first.
 */
#include "office/ui/dlgHoliday.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/text/KeyMap.h"
#include "core/settings/OfficeClock.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/db/SaveOutcome.h"
#include "core/settings/Session.h"
#include "office/HolidayStore.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kModule = QStringLiteral("E0002");
// Grid columns count from 1, as the sheet's rows do in this dialog, while Qt's model indexes count
// from 0.
enum Col { ColDate = 1, ColName = 2, ColVersion = 3 };

// The name box turns light orange while it has the focus.
class FocusTint : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false in each case, so the box still gets its own focus handling after the colour is
    // set. The cast relies on the filter being installed on a widget, here the name box. Losing
    // the focus sets plain white, not whatever colour the box had before.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            auto* box = static_cast<QWidget*>(watched);
            QPalette p = box->palette();
            p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? QColor(255, 224, 192) : QColor(Qt::white));
            box->setPalette(p);
        }
        return false;
    }
};

} // namespace

dlgHoliday::dlgHoliday(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgHoliday"));
    setWindowTitle(QStringLiteral("공휴일 설정"));
    resize(620, 520);
    BusyGuard busy(this);

    auto* outer = new QVBoxLayout(this);
    QLabel* title = MakeTitleBanner(QStringLiteral("■ 공휴일 설정"), this);
    title->setObjectName(QStringLiteral("PLTitle"));
    outer->addWidget(title);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("일시"), this), 0, 0);
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DTPicker"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setDate(OfficeToday());
    fields->addWidget(m_date, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("내용"), this), 1, 0);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtUpdate"));
    // The filter is a child of the box it watches, so Qt deletes it together with the box.
    m_name->installEventFilter(new FocusTint(m_name));
    LimitByteLen(m_name, kHolidayNameBytes);
    fields->addWidget(m_name, 1, 1);
    fields->setColumnStretch(1, 1);
    outer->addLayout(fields);

    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    InitSpread(m_grid);
    SpreadModel* s = m_grid->sheet();
    s->setMaxCols(3);
    s->setMaxRows(0);
    s->setRowHeightPt(17);
    s->setHeaderText(1, ColDate, QStringLiteral("일시"));
    s->setHeaderText(1, ColName, QStringLiteral("공휴일"));
    m_grid->setColWidthChars(ColDate, 12.5);
    m_grid->setColWidthChars(ColName, 38);
    // The rows' versions, which a write hands back.
    s->setColHidden(ColVersion, true);
    s->setRow(-1);
    SetColAlign(m_grid, ColDate, Spread::AlignCenter);
    SetCellColor(m_grid, ColDate, -1, RGB(255, 255, 214), 0);
    SetCellColor(m_grid, ColName, -1, RGB(228, 234, 244), 0);
    outer->addWidget(m_grid, 1);
    // Both columns fit: a grid that scrolls sideways to a clicked name cuts the dates' years off.
    const QMargins margins = outer->contentsMargins();
    // Adds up the two visible columns, room for five digits, the vertical scroll bar, the grid
    // frame on both sides, the layout margins and 8 spare pixels. The version column is hidden and
    // so left out.
    const int fits = s->colWidth(ColDate) + s->colWidth(ColName) + fontMetrics().horizontalAdvance(QStringLiteral("99999")) +
                     m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth() + margins.left() +
                     margins.right() + 8;
    // The dialog is only ever widened here: if 560 pixels are needed it keeps its 620, if 700 are
    // needed it grows to 700.
    resize(qMax(width(), fits), height());
    // Still needed beside the row-change signal below: a click on the row that is already current
    // changes no row, yet has to copy it back over edited boxes. Model row 0 is passed as row 1.
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { fpSpread_Click(i.row() + 1); });
    // A row reached by key (arrows, Ctrl+End) is the row the boxes show, as a clicked one is.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // m_selecting is set while selectBoxDate moves the active row, so that the move
                // does not overwrite the name being typed. The index is invalid when the grid
                // loses its current row.
                if (!m_selecting && current.isValid())
                    fpSpread_Click(current.row() + 1);
            });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The position in this array is the action number of BtnFunc_Click. The loop below changes
    // only the display order: its first button takes texts[2] and calls action 2.
    const QString texts[] = {QStringLiteral("저장(F2)"), QStringLiteral("닫기(E)"), QStringLiteral("신규(F3)"),
                             QStringLiteral("삭제(F4)")};
    // Shown left to right as new, save, delete, close.
    for (int index : {2, 0, 3, 1}) {
        QPushButton* b = MakeButton(QStringLiteral("BtnFunc_%1").arg(index), texts[index], this);
        connect(b, &QPushButton::clicked, this, [this, index] { BtnFunc_Click(index); });
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    auto* keys = new KeyMap(this);
    keys->on(Qt::Key_F2, [this] { BtnFunc_Click(0); })
        .on(Qt::Key_F3, [this] { BtnFunc_Click(2); })
        .on(Qt::Key_F4, [this] { BtnFunc_Click(3); })
        .on(Qt::Key_Escape, [this] { BtnFunc_Click(1); })
        .onEnter(m_name, [this] { BtnFunc_Click(0); })
        .noDefaultButton()
        .shareWithAll();
}

void dlgHoliday::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Every time the dialog shows, after it is on the screen.
    QTimer::singleShot(0, this, [this] {
        // The dialog can be closed between the show event and this deferred call, and then no
        // connection is opened.
        if (!isVisible())
            return;
        // The second OpenDB runs only when the first fails.
        if (OpenDB() || OpenDB())
            ShowHolidayList();
        CloseDB();
    });
}

// Needs an open connection. Without the read right, or when the read fails, the grid and m_listed
// both keep their earlier contents and so still match each other.
void dlgHoliday::ShowHolidayList() {
    if (!CanRead(kModule))
        return;
    BusyGuard busy(this);
    DbRecordset rows;
    if (!ReadHolidays(&rows))
        return;
    // The map is built before the recordset is moved into the grid, because rows must not be read
    // after the move. Dates are trimmed so that they can be found by the text DateText makes.
    m_listed.clear();
    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext())
        m_listed.insert(rows.text(u"HolidayDt").trimmed(),
                        {rows.text(u"HolidayNm").trimmed(), rows.text(u"RowVer")});
    m_grid->setRecordset(std::move(rows));
    selectBoxDate();
}

// A date that is not listed leaves the active row where it was.
void dlgHoliday::selectBoxDate() {
    const QString date = DateText(m_date->date());
    for (int row = 1; row <= m_grid->sheet()->maxRows(); ++row) {
        if (GetCellText(m_grid, ColDate, row).trimmed() == date) {
            m_selecting = true;
            m_grid->setActiveCell(ColDate, row);
            m_selecting = false;
            return;
        }
    }
}

void dlgHoliday::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    switch (index) {
    case 0:
        saveHoliday();
        break;
    case 1:
        close();
        break;
    case 2:
        newHoliday();
        break;
    case 3:
        deleteHoliday();
        break;
    default:
        break;
    }
}

// Takes a row counted from 1. With five rows, 0 and 6 are ignored, and a row without a date leaves
// the boxes alone.
void dlgHoliday::fpSpread_Click(int row) {
    if (gBusy || row < 1 || row > m_grid->sheet()->maxRows())
        return;
    const QString date = GetCellText(m_grid, ColDate, row).trimmed();
    if (date.isEmpty())
        return;
    m_date->setDate(DateFromText(date));
    m_name->setText(GetCellText(m_grid, ColName, row).trimmed());
}

void dlgHoliday::saveHoliday() {
    if (!CanUpdate(kModule))
        return;
    if (!CheckRequired(m_name, QStringLiteral("내용")))
        return;
    const QString date = DateText(m_date->date());
    // For a date not in the map, value() gives an empty Listed, so a new holiday is sent with an
    // empty version and a listed one with the version last read. The lambda holds references to
    // locals, which is sound because writeHoliday runs it before returning.
    writeHoliday(date, [&] { return SaveHoliday(date, m_name->text(), m_listed.value(date).version); });
}

void dlgHoliday::writeHoliday(const QString& date, const std::function<WriteResult()>& write) {
    // Stays Failed when neither attempt connects; the code below then shows no message of its own.
    WriteResult r = WriteResult::Failed;
    if (OpenDB() || OpenDB()) {
        r = write();
        // A changed row is not reloaded yet, since offerStoredRow first asks the user. The other
        // results, failure included, refresh the list on the connection already open.
        if (r != WriteResult::Changed)
            ShowHolidayList();
    }
    // Closed before any message appears, so the connection is not held while the user decides.
    CloseDB();
    if (r == WriteResult::Changed)
        offerStoredRow(date);
    else if (r == WriteResult::Gone)
        ShowRecordGone(windowTitle());
}

// Answering no keeps the typed name and also the old version in m_listed, so saving again sends
// that same version.
void dlgHoliday::offerStoredRow(const QString& date) {
    if (!AskReloadChanged(windowTitle()))
        return;
    if (OpenDB() || OpenDB())
        ShowHolidayList();
    CloseDB();
    // Looked up after the reload, because ShowHolidayList clears and refills the map. If the date
    // has since been deleted there is no entry, and the boxes stay as typed.
    const auto stored = m_listed.constFind(date);
    if (stored == m_listed.constEnd())
        return;
    m_date->setDate(DateFromText(date));
    m_name->setText(stored->name);
    selectBoxDate();
}

// Writes nothing; it only prepares the boxes. If today is already listed, a save from here renames
// that holiday and adds no second one.
void dlgHoliday::newHoliday() {
    m_date->setDate(OfficeToday());
    m_name->clear();
    m_name->setFocus();
}

void dlgHoliday::deleteHoliday() {
    if (!CanDelete(kModule))
        return;
    // The date the boxes show is the one deleted: what the user reads is what goes.
    const QString date = DateText(m_date->date());
    const auto listed = m_listed.constFind(date);
    if (listed == m_listed.constEnd()) {
        MsgBox(QStringLiteral("삭제확인 : ") + date +
                   QStringLiteral("은(는) 등록된 공휴일이 아닙니다. 삭제하실 공휴일을 목록에서 선택하여 주십시오."),
               MsgIcon::Information, MsgButtons::Ok, windowTitle());
        return;
    }
    // A copy, so that the name and version stay valid if the map is refilled while the question is
    // open. The version sent for deletion then belongs to the name the user confirmed.
    const Listed seen = *listed;
    if (MsgBox(QStringLiteral("삭제확인 : ") + date + QLatin1Char(' ') + seen.name +
                   QStringLiteral("을(를) 공휴일에서 삭제하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, windowTitle()) != MsgAnswer::Yes)
        return;
    writeHoliday(date, [&] { return DeleteHoliday(date, seen.version); });
}
