/*
 * Provides the common body of a pane with a title line and a record grid. setUpGrid lets
 * setPaneGrid configure the grid and then places the controls; CallData opens the database, has
 * fillPaneGrid load the rows and closes it again. A double click leads through openActiveRow, and
 * openActiveRecord can open a record's editor and reload the pane afterwards. Positions are
 * computed by hand in placeControls, so there is no layout object to do it.
 */
#include "shell/DocPane.h"

#include "core/app/FormRegistry.h"
#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "shell/ChildWindows.h"
#include "shell/CommandIcons.h"
#include "shell/MainFrame.h"
#include "shell/StartPaneQueries.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Design positions in pixels: icon, heading and count on the title line, the button at the right,
// the grid's panel below them filling the pane.
constexpr int kMargin = 5;
// The button ends at 5 + 24 = 29, which leaves six pixels between it and the panel.
constexpr int kPanelTop = 35;
constexpr int kMoreWidth = 58;
constexpr int kMoreHeight = 24;

const QColor kHeadingInk(0x33, 0x33, 0x33);
const QColor kGridBack(0xF9, 0xF9, 0xF9);

// The grid's operation mode while no row shows as active.
constexpr int kModeReadOnly = 1;

} // namespace

// The grid is constructed with m_panel as its parent, so m_panel must be declared before m_grid in
// the class. The child widgets are owned by their Qt parents and need no deletion here.
DocPane::DocPane(const QString& form, const QString& heading, int iconCommand, const QString& moreList,
                 QWidget* parent)
    : QWidget(parent), m_moreList(moreList), m_picture(new QLabel(this)), m_heading(new QLabel(heading, this)),
      m_count(new QLabel(this)), m_more(new QPushButton(QStringLiteral("더보기"), this)), m_panel(new QFrame(this)),
      m_grid(new SpreadGrid(m_panel)) {
    setObjectName(form);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_heading->setObjectName(QStringLiteral("Label1"));
    m_count->setObjectName(QStringLiteral("lblCnt"));
    m_more->setObjectName(QStringLiteral("BtnMore"));
    m_panel->setObjectName(QStringLiteral("PLBg"));
    m_grid->setObjectName(QStringLiteral("fpSpread"));

    m_picture->setPixmap(CommandIcon(iconCommand).pixmap(18, 18));
    QFont headingFont = font();
    headingFont.setFamilies({QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("Noto Sans CJK KR")});
    headingFont.setPointSize(9);
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    QPalette ink = m_heading->palette();
    ink.setColor(QPalette::WindowText, kHeadingInk);
    m_heading->setPalette(ink);
    m_count->setPalette(ink);
    m_more->setIcon(CommandIcon(iconCommand));
    m_more->setIconSize(QSize(9, 9));
    m_more->setAutoDefault(false);
    m_more->setVisible(!moreList.isEmpty());
    m_panel->setFrameShape(QFrame::StyledPanel);

    connect(m_more, &QPushButton::clicked, this, &DocPane::BtnMore_Click);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &DocPane::fpSpread_DblClick);
}

void DocPane::setUpGrid() {
    setPaneGrid();
    placeControls();
}

// scrollBars is a bit mask: 1 allows the vertical bar, 2 the horizontal one, 3 both and 0 neither.
// An allowed bar still appears only when the content needs it.
void DocPane::initPaneGrid(int scrollBars) {
    InitSpread(m_grid);
    SpreadModel* m = m_grid->sheet();
    m->setHeaderRowHeightPt(12);
    m->setRowHeightPt(12);
    m_grid->setFrameShape(QFrame::NoFrame);
    QPalette back = m_grid->palette();
    back.setColor(QPalette::Base, kGridBack);
    m_grid->setPalette(back);
    // No row numbers: column 0 takes no width.
    m->setColWidth(0, 0);
    m->setColHidden(0, true);
    m_grid->setHorizontalScrollBarPolicy(scrollBars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(scrollBars & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// The list counts from 0 and the grid from 1, because column 0 is the row-number column:
// columns[0] lands in grid column 1. The numbers in hidden are grid columns already and are used
// unchanged.
void DocPane::setPaneColumns(const QList<PaneColumn>& columns, const QList<int>& hidden) {
    SpreadModel* m = m_grid->sheet();
    m->setMaxCols(int(columns.size()));
    m->setMaxRows(0);
    for (int i = 0; i < columns.size(); ++i) {
        const PaneColumn& c = columns[i];
        const int col = i + 1;
        m->setHeaderText(1, col, c.caption);
        // A width of 0 or less keeps the grid's own column width, just as a negative alignment
        // below leaves the alignment alone.
        if (c.width > 0)
            m_grid->setColWidthChars(col, c.width);
        m->setRow(-1);
        if (c.align >= 0)
            SetColAlign(m_grid, col, c.align);
        if (c.number)
            SetColNum(m_grid, col);
    }
    for (int col : hidden) {
        m->setRow(-1);
        HideCol(m_grid, col);
    }
}

void DocPane::showCount(int rows) {
    m_count->setText(PaneCountText(rows));
    m_count->adjustSize();
}

// On a failed query the grid and the count keep what they showed before, and the caller learns of
// it through false.
bool DocPane::fillFrom(const QString& sql, const QVariantList& params) {
    if (!OpenRs(sql, params))
        return false;
    // The count has to be read first, since the next line moves the global recordset into the
    // grid.
    const int rows = gRs.recordCount();
    m_grid->setRecordset(std::move(gRs));
    showCount(rows);
    return true;
}

// col is the grid column that holds the record's key, which may be a hidden one. Without the
// update right nothing opens, and without a chosen row the user is asked to select one.
void DocPane::openActiveRecord(int col, const QString& right, const QString& editor, const QString& title,
                               bool refresh) {
    if (!CanUpdate(right))
        return;
    const QString key = activeText(col);
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning, MsgButtons::Ok, title);
        return;
    }
    if (!refresh) {
        OpenRecord(editor, key.toInt(), this);
        return;
    }
    // The pane can be destroyed before the editor reports back, for instance when its window is
    // closed. The QPointer is null by then and the reload is skipped.
    OpenRecord(editor, key.toInt(), this, [pane = QPointer<DocPane>(this)] {
        if (pane)
            pane->CallData();
    });
}

void DocPane::showRowUnderPointer() {
    m_pointerRows = true;
    // Without tracking, Qt sends mouse moves only while a button is held down, and hovering would
    // go unnoticed.
    m_grid->viewport()->setMouseTracking(true);
    // Two filters are needed because mouse moves arrive at the viewport, while the loss of focus
    // is reported to the grid itself.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
}

bool DocPane::eventFilter(QObject* watched, QEvent* e) {
    if (m_pointerRows) {
        // The mode is compared first so that it is set once and not again on every mouse move.
        if (watched == m_grid->viewport() && e->type() == QEvent::MouseMove &&
            m_grid->operationMode() != Spread::ModeRow)
            m_grid->setOperationMode(Spread::ModeRow);
        else if (watched == m_grid && e->type() == QEvent::FocusOut)
            m_grid->setOperationMode(kModeReadOnly);
    }
    // The event is passed on, so the grid still handles it as usual.
    return QWidget::eventFilter(watched, e);
}

void DocPane::CallData() {
    if (!readsRecords())
        return;
    // The guard is a local object and is released when the function returns, after the database
    // has been closed.
    BusyGuard busy(this);
    if (!OpenDB())
        OpenDB();
    fillPaneGrid();
    CloseDB();
}

QString DocPane::activeText(int col) const {
    // Without a current row the grid answers 0, and row 0 would read the header.
    const int row = m_grid->activeRow();
    // Valid rows run from 1 to maxRows. The empty text returned otherwise is what makes
    // openActiveRecord ask for a selection.
    if (row < 1 || row > m_grid->sheet()->maxRows())
        return QString();
    return GetCellText(m_grid, col, row).trimmed();
}

void DocPane::fpSpread_DblClick() {
    if (gBusy || m_grid->sheet()->maxRows() < 1)
        return;
    openActiveRow();
}

// The main window is looked up before anything is closed, so a missing one leaves the open windows
// as they are.
void DocPane::BtnMore_Click() {
    if (gBusy || m_moreList.isEmpty())
        return;
    MainFrame* main = MainFrame::instance();
    if (!main)
        return;
    // Closing every child window closes the start page and this pane with it: nothing of the pane
    // is used afterwards. Each window is asked once, so one that refuses cannot hold the program.
    const QString list = m_moreList;
    main->childWindows()->closeAll();
    main->ShowForm(list);
}

void DocPane::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    placeControls();
}

// In a pane of 300 by 200 the button starts at 300 - 63 = 237, the panel measures 290 by 160 and
// the grid 288 by 158.
void DocPane::placeControls() {
    // A pane made very small leaves its panel and grid empty rather than negative.
    const int w = width(), h = height();
    m_picture->setGeometry(kMargin, 7, 18, 18);
    m_heading->adjustSize();
    // Centres the heading on y = 16, the middle of the icon, which spans 7 to 25. A heading 14
    // pixels high starts at 9.
    m_heading->move(kMargin + 24, 16 - m_heading->height() / 2);
    m_count->adjustSize();
    // Depends on the heading's final size and position, so the heading must be adjusted and moved
    // first.
    m_count->move(m_heading->x() + m_heading->width() + 6, m_heading->y());
    m_more->setGeometry(qMax(0, w - (kMoreWidth + kMargin)), kMargin, kMoreWidth, kMoreHeight);
    const int panelW = qMax(0, w - 2 * kMargin);
    const int panelH = qMax(0, h - (kPanelTop + kMargin));
    m_panel->setGeometry(kMargin, kPanelTop, panelW, panelH);
    // Coordinates are relative to the panel; the one-pixel inset keeps the grid from covering the
    // panel's frame.
    m_grid->setGeometry(1, 1, qMax(0, panelW - 2), qMax(0, panelH - 2));
}
