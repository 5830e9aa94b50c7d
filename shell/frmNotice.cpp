/*
 * Shows the maker's notices as a list and opens a notice as a web page in the same dialog. The
 * first activation reads the rows from the central database into the grid and opens the first one;
 * a double click opens another, and the list button returns to the grid. Every page load starts in
 * fpSpread_DblClick and ends in pageDone, reached by the view's signal or by the time limit. Two
 * flags guard the flow: gBusy, shared with the rest of the program, holds back handlers during
 * database work, and m_loading keeps the dialog open while a page loads.
 */
#include "shell/frmNotice.h"

#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/stores/PopupNotice.h"
#include "core/stores/PopupNoticeStore.h"
#include "core/settings/Session.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/web/PageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Longest wait for a page in milliseconds, shared by all instances. A change applies to loads
// started afterwards, since the timer takes the value when it starts.
int gLoadLimitMs = 30000;

} // namespace

void frmNotice::setLoadLimitMs(int ms) {
    gLoadLimitMs = ms;
}

frmNotice::frmNotice(QWidget* parent)
    : QDialog(parent), Picture1(new QFrame(this)), LblTitle(new QLabel(QStringLiteral("Quillon 공지사항"), Picture1)),
      BtnTopFunc(new QPushButton(QStringLiteral("X"), Picture1)), fpSpread(new SpreadGrid(this)),
      Web(new PageView(this)), PNDataProcess(new QFrame(this)), PB(new QProgressBar(PNDataProcess)),
      Check1(new QCheckBox(QStringLiteral("새로운 공지사항이 있을때만 열람 (공지확인 처리)"), this)),
      BtnList(new QPushButton(QStringLiteral("리스트"), this)),
      BntQuit(new QPushButton(QStringLiteral("닫기(E)"), this)), m_limit(new QTimer(this)) {
    setObjectName(QStringLiteral("frmNotice"));
    setWindowTitle(QStringLiteral("Quillon 공지사항"));
    // Without a frame there is no caption to drag, which is why the title bar and the dialog's own
    // area call moveWindow.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setStyleSheet(QStringLiteral("QFrame#Picture1 { background: #2f4f7f; } QLabel { color: white; }"));
    Picture1->setFixedHeight(34);
    LblTitle->setObjectName(QStringLiteral("LblTitle"));
    QFont bold = LblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    LblTitle->setFont(bold);
    BtnTopFunc->setObjectName(QStringLiteral("BtnTopFunc_1"));
    BtnTopFunc->setFixedSize(26, 22);
    // In a dialog an auto-default button can be pressed by Enter; it is turned off here and for
    // the two lower buttons so that Enter does not close the window.
    BtnTopFunc->setAutoDefault(false);
    auto* title = new QHBoxLayout(Picture1);
    title->setContentsMargins(10, 4, 6, 4);
    title->addWidget(LblTitle);
    title->addStretch(1);
    title->addWidget(BtnTopFunc);
    Picture1->installEventFilter(this);
    LblTitle->installEventFilter(this);

    fpSpread->setObjectName(QStringLiteral("fpSpread"));
    Web->setObjectName(QStringLiteral("Web"));
    PNDataProcess->setObjectName(QStringLiteral("PNDataProcess"));
    PNDataProcess->setFixedSize(320, 80);
    PNDataProcess->setStyleSheet(
        QStringLiteral("QFrame#PNDataProcess { background: white; border: 1px solid #8da2bd; }"));
    auto* loading = new QVBoxLayout(PNDataProcess);
    auto* loadingText = new QLabel(QStringLiteral("공지사항 로딩중......"), PNDataProcess);
    loadingText->setObjectName(QStringLiteral("Label4"));
    loading->addWidget(loadingText);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setRange(0, 100);
    loading->addWidget(PB);
    PNDataProcess->hide();

    auto* body = new QWidget(this);
    auto* stack = new QStackedLayout(body);
    // StackAll does not hide the page that is not current, so the code itself chooses between grid
    // and web view with hide, show and raise.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(fpSpread);
    stack->addWidget(Web);
    Check1->setObjectName(QStringLiteral("Check1"));
    BtnList->setObjectName(QStringLiteral("BtnList"));
    BntQuit->setObjectName(QStringLiteral("BntQuit"));
    for (QPushButton* b : {BtnList, BntQuit}) {
        b->setAutoDefault(false);
        b->setMinimumSize(90, 28);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Check1);
    bottom->addStretch(1);
    bottom->addWidget(BtnList);
    bottom->addWidget(BntQuit);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 6);
    outer->addWidget(Picture1);
    outer->addWidget(body, 1);
    outer->addLayout(bottom);
    resize(1040, 700);

    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this] {
        // The page never finished: stop it and give the window back.
        Web->stop();
        // Stopping may also make the view report loadFinished. A second pageDone does no harm, as
        // it only sets the same states again.
        pageDone();
    });
    connect(Web, &PageView::loadProgress, this, [this](int progress) {
        PB->setMaximum(100);
        PB->setValue(qBound(0, progress, 100));
    });
    connect(Web, &PageView::loadFinished, this, [this] { pageDone(); });
    connect(fpSpread, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { fpSpread_DblClick(fpSpread->activeRow()); });
    connect(BtnList, &QPushButton::clicked, this, &frmNotice::BtnList_Click);
    connect(BntQuit, &QPushButton::clicked, this, &frmNotice::BntQuit_Click);
    // The X follows the quit button: while that is hidden during a load, the X does nothing.
    connect(BtnTopFunc, &QPushButton::clicked, this, [this] {
        if (!BntQuit->isHidden())
            BntQuit_Click();
    });
    // The clicked signal comes from the user only; a setChecked in code writes nothing to the
    // database.
    connect(Check1, &QCheckBox::clicked, this, &frmNotice::Check1_Click);

    BusyGuard busy(this);
    InitNoticeGrid();
    Web->hide();
}

// Sets up three visible columns (number, subject, date) and a hidden fourth, with no rows yet.
// Column 0, the row header, is hidden as well.
void frmNotice::InitNoticeGrid() {
    InitSpread(fpSpread);
    SpreadModel* s = fpSpread->sheet();
    s->setHeaderRowHeightPt(13.5);
    s->setRowHeightPt(13.5);
    s->setColWidth(0, 0);
    s->setColHidden(0, true);
    fpSpread->setFrameShape(QFrame::NoFrame);
    s->setMaxCols(4);
    s->setMaxRows(0);
    const struct {
        const char* caption;
        double width;
        int align;
    } cols[] = {{"번호", 8, Spread::AlignCenter}, {"제목", 62, Spread::AlignLeft}, {"공지일", 12, Spread::AlignCenter}};
    for (int i = 0; i < 3; ++i) {
        s->setHeaderText(1, i + 1, QString::fromUtf8(cols[i].caption));
        fpSpread->setColWidthChars(i + 1, cols[i].width);
        if (cols[i].align != Spread::AlignLeft) {
            s->setRow(-1);
            SetColAlign(fpSpread, i + 1, cols[i].align);
        }
    }
    s->setRow(-1);
    // Column 4 carries the folder name from which fpSpread_DblClick builds the page address; it
    // must stay filled although nobody sees it.
    HideCol(fpSpread, 4);
}

void frmNotice::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    activateWhenShown(this);
}

void frmNotice::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Activated again after an empty list: ask once more. Before the first try, the showing's own
    // activation is still to come.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_asked && activateCount() == 0 && !m_queued
        && !gBusy) {
        // One retry at a time: further activation changes are ignored until the queued call has
        // run. The call is put off so that it runs after this event has been handled.
        m_queued = true;
        QTimer::singleShot(0, this, [this] {
            m_queued = false;
            Form_Activate();
        });
    }
}

// A false result leaves the activation open, so that changeEvent can try again; true ends it.
// False comes back when the program is busy or when the read succeeds but finds nothing published.
// A failed read that leaves no rows shows the empty list and returns true, so it is not repeated.
bool frmNotice::firstActivation() {
    m_asked = true;
    if (gBusy)
        return false;
    QList<MakerNoticeRow> rows;
    bool returned = false;
    bool read = false;
    {
        BusyGuard busy(this);
        // The second call runs only when the first fails: one retry of the connection.
        if (OpenMasterDB() || OpenMasterDB())
            read = ReadMakerNotices(&rows, &returned);
        // Runs whether or not the connection opened. The guard's scope ends right after it,
        // because BtnList_Click below does nothing while gBusy is set.
        CloseDB();
    }
    if (read && !returned) {
        // Nothing published: the empty list, asked again at the next activation.
        BtnList_Click();
        return false;
    }
    SpreadModel* s = fpSpread->sheet();
    // The list counts from 0 and the grid from 1: rows[0] goes to grid row 1.
    s->setMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        s->setText(1, r + 1, rows[r].idx);
        s->setText(2, r + 1, rows[r].subject);
        s->setText(3, r + 1, rows[r].regDt);
        s->setText(4, r + 1, rows[r].folderNm);
    }
    if (rows.isEmpty()) {
        // No page to wait for: the list stays, and so do the buttons.
        BtnList_Click();
        return true;
    }
    PNDataProcess->show();
    PNDataProcess->raise();
    PNDataProcess->move((width() - PNDataProcess->width()) / 2, (height() - PNDataProcess->height()) / 2);
    fpSpread_DblClick(1);
    return true;
}

// Asks for the view's own hidden state, so the answer does not depend on whether the dialog itself
// is on screen.
bool frmNotice::pageShown() const {
    return !Web->isHidden();
}

// Opens the notice of a grid row, counted from 1. Row 0, a row past the end, an empty grid or a
// busy program is ignored. The address is checked before anything is switched, so a row without a
// usable one leaves the list as it is.
void frmNotice::fpSpread_DblClick(int row) {
    if (gBusy || fpSpread->sheet()->maxRows() < 1 || row < 1 || row > fpSpread->sheet()->maxRows())
        return;
    const QString folder = GetCellText(fpSpread, 4, row).trimmed();
    const QString address = NoticePageAddress(gInstall.noticeUrl.trimmed(), folder);
    const QUrl url = QUrl::fromUserInput(address);
    if (address.isEmpty() || !url.isValid())
        return;
    fpSpread->hide();
    Web->show();
    Web->raise();
    PNDataProcess->show();
    PNDataProcess->raise();
    PNDataProcess->move((width() - PNDataProcess->width()) / 2, (height() - PNDataProcess->height()) / 2);
    // Both buttons stay away until pageDone, so the user cannot return to the list or quit in the
    // middle of a load.
    BntQuit->hide();
    BtnList->hide();
    // The flag and the timer are set before the load, so that pageDone finds both in place however
    // soon the page finishes.
    m_loading = true;
    m_limit->start(gLoadLimitMs);
    Web->load(url);
}

// The common end of a load, finished or timed out. It does not touch the grid or the view, so the
// page stays in front.
void frmNotice::pageDone() {
    m_limit->stop();
    m_loading = false;
    BntQuit->show();
    BtnList->show();
    PNDataProcess->hide();
}

// The page is only hidden, not unloaded; opening a row loads anew.
void frmNotice::BtnList_Click() {
    if (gBusy)
        return;
    Web->hide();
    fpSpread->show();
    fpSpread->raise();
}

// The one rule for closing, asked by the quit button, by reject and by closeEvent. A new way to
// close must ask it too.
bool frmNotice::mayClose() const {
    return !gBusy && !m_loading;
}

void frmNotice::BntQuit_Click() {
    if (mayClose())
        accept();
}

// QDialog sends Escape here, and its closeEvent ends here as well, so this check also covers the
// keyboard.
void frmNotice::reject() {
    if (mayClose())
        QDialog::reject();
}

void frmNotice::closeEvent(QCloseEvent* e) {
    if (!mayClose()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmNotice::Check1_Click() {
    if (gBusy)
        return;
    BusyGuard busy(this);
    // Tries the connection twice at most; when both fail, the choice is not stored.
    if (OpenDB() || OpenDB())
        WriteNoticeViewCheck(Check1->isChecked());
    CloseDB();
}

bool frmNotice::eventFilter(QObject* watched, QEvent* e) {
    if ((watched == Picture1 || watched == LblTitle) && e->type() == QEvent::MouseButtonPress) {
        moveWindow();
        // Swallows the press. Passed on, it could climb from the title to the dialog's
        // mousePressEvent and start a second move.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// Gets the presses that no child widget has taken, so the free area around the buttons drags the
// window too.
void frmNotice::mousePressEvent(QMouseEvent* e) {
    moveWindow();
    QDialog::mousePressEvent(e);
}

// The handle is null until the dialog has a native window; then there is nothing to move.
void frmNotice::moveWindow() {
    // The window manager moves the window as if its caption were dragged.
    if (QWindow* w = windowHandle())
        w->startSystemMove();
}
