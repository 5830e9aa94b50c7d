/*
 * Keeps the day's calls in a small grid and reacts to what a CidClientSession announces.
 * Form_Load() has to follow construction: it reads the arguments and the server's address, sets up
 * the grid, gives the session its callbacks, starts it and makes the tray. A refill asked for by
 * the session, the retry timer or a dialog puts rows into m_rows, and showRows() hands them to the
 * sheet. m_listDay and m_listFailed decide whether a new call leads to a whole read or to one of
 * the newer calls. A double click turns a row's hidden codes into a dialog or a message to the
 * server.
 */
#include "callerid/client/ui/FrmCIDTopShow.h"

#include "callerid/CidArgs.h"
#include "callerid/client/CidClientSession.h"
#include "callerid/CidDb.h"
#include "callerid/client/ui/CidCallPopup.h"
#include "callerid/client/ui/CidGrid.h"
#include "callerid/client/ui/CidCallPictures.h"
#include "callerid/ui/CidPictures.h"
#include "callerid/ui/FrmTray.h"
#include "callerid/client/ui/dlgCustom.h"
#include "callerid/client/ui/dlgNotCustom.h"
#include "comms/CidWire.h"
#include "core/app/DialogRunner.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("발신자번호 대기 리스트");
// 5610 x 4125 twips; 280 twips below the top.
constexpr int kWidth = 374;
constexpr int kHeight = 275;
// At 15 twips to the pixel, 5610 / 15 = 374 and 4125 / 15 = 275; 280 / 15 = 18.67 is rounded up to
// 19.
constexpr int kTop = 19;

template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

QLabel* legendLine(QWidget* parent, const QPixmap& pict, const QString& text, QVBoxLayout* into) {
    auto* row = new QHBoxLayout;
    auto* p = new QLabel(parent);
    p->setPixmap(pict);
    row->addWidget(p);
    auto* t = new QLabel(text, parent);
    row->addWidget(t, 1);
    into->addLayout(row);
    return t;
}

} // namespace

FrmCIDTopShow::FrmCIDTopShow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_popup(new CidCallPopup(this)),
      m_listRetry(new QTimer(this)) {
    setObjectName(QStringLiteral("FrmCIDTopShow"));
    m_listRetry->setInterval(kListRetryMs);
    // The timer repeats until listAnswered() stops it, so a database that stays away is asked
    // again at each interval without being armed anew.
    connect(m_listRetry, &QTimer::timeout, this, [this] { CIDPopDataShow(); });
    setWindowTitle(kTitle);
    setFixedSize(kWidth, kHeight);
    buildWindow();
}

FrmCIDTopShow::~FrmCIDTopShow() = default;

void FrmCIDTopShow::buildWindow() {
    auto* outer = named(new QFrame(this), QStringLiteral("Panel1"));
    outer->setStyleSheet(QStringLiteral("#Panel1 { background-color: rgb(214, 230, 250); border: 1px solid rgb(90, 125, 176); }"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(outer);
    auto* inside = new QVBoxLayout(outer);
    inside->setContentsMargins(4, 4, 4, 4);
    inside->setSpacing(3);

    auto* header = named(new QFrame(outer), QStringLiteral("Panel3"));
    auto* head = new QHBoxLayout(header);
    head->setContentsMargins(2, 0, 2, 0);
    auto* icon = new QLabel(header);
    icon->setPixmap(CidTrayIcon().pixmap(16, 16));
    head->addWidget(icon);
    auto* caption = new QLabel(QStringLiteral("전화 대기창"), header);
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    head->addWidget(caption);
    m_admin = named(new QLabel(header), QStringLiteral("LblAdmin"));
    head->addWidget(m_admin, 1);
    m_helpButton = named(new QPushButton(QStringLiteral("?"), header), QStringLiteral("BtnHelp"));
    m_hide = named(new QPushButton(QStringLiteral("숨김"), header), QStringLiteral("BtnHide"));
    m_helpButton->setFixedWidth(24);
    for (QPushButton* b : {m_helpButton, m_hide}) {
        b->setFocusPolicy(Qt::NoFocus);
        head->addWidget(b);
    }
    connect(m_helpButton, &QPushButton::clicked, this, &FrmCIDTopShow::BtnHelp_Click);
    connect(m_hide, &QPushButton::clicked, this, &FrmCIDTopShow::BtnHide_Click);
    inside->addWidget(header);

    auto* list = named(new QFrame(outer), QStringLiteral("Panel2"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = named(new SpreadGrid(list), QStringLiteral("fpSpread"));
    listLayout->addWidget(m_grid);
    inside->addWidget(list, 1);
    // The view counts columns and rows from 0 and the sheet from 1: a double click on index row 0,
    // column 2 arrives as column 3, row 1.
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { fpSpread_DblClick(i.column() + 1, i.row() + 1); });

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(2);
    for (int i = 0; i < 2; ++i) {
        m_on[i] = named(new QLabel(outer), QStringLiteral("ImgTestOn_%1").arg(i));
        m_off[i] = named(new QLabel(outer), QStringLiteral("ImgTestOff_%1").arg(i));
        m_on[i]->setPixmap(CidLampPixmap(true));
        m_off[i]->setPixmap(CidLampPixmap(false));
        // Both lamps of a pair sit side by side in the layout and one of them is hidden, so the
        // off lamp takes the place until SetConnectLamp() swaps them.
        m_on[i]->hide();
        bottom->addWidget(m_on[i]);
        bottom->addWidget(m_off[i]);
    }
    m_status = named(new QLabel(outer), QStringLiteral("LblStatus"));
    bottom->addWidget(m_status, 1);
    inside->addLayout(bottom);

    // The help covers the list where it stands.
    m_help = named(new QFrame(outer), QStringLiteral("PLToolTip"));
    // The panel is in no layout, so it can lie over the list; Form_Load() gives it its place.
    m_help->setAutoFillBackground(true);
    m_help->setFrameShape(QFrame::Box);
    m_help->setStyleSheet(QStringLiteral("#PLToolTip { background-color: rgb(255, 255, 231); }"));
    auto* help = new QVBoxLayout(m_help);
    help->setContentsMargins(6, 2, 6, 6);
    auto* bar = new QHBoxLayout;
    auto* helpTitle = new QLabel(QStringLiteral("도움말"), m_help);
    helpTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    bar->addWidget(helpTitle, 1);
    auto* helpHide = named(new QPushButton(QStringLiteral("x"), m_help), QStringLiteral("BtnHelpHide"));
    helpHide->setFixedWidth(22);
    helpHide->setFocusPolicy(Qt::NoFocus);
    connect(helpHide, &QPushButton::clicked, m_help, &QWidget::hide);
    bar->addWidget(helpHide);
    help->addLayout(bar);
    legendLine(m_help, CidCallPixmap(CidCallPicture::Calling), QStringLiteral("전화가 왔음을 알려드립니다."), help);
    legendLine(m_help, CidCallPixmap(CidCallPicture::Busy), QStringLiteral("상담원이 통화중입니다."), help);
    legendLine(m_help, CidCallPixmap(CidCallPicture::Unanswered),
               QStringLiteral("선택(클릭) 되지 않은 수신전화번호 입니다."), help);
    legendLine(m_help, CidCallPixmap(CidCallPicture::Done), QStringLiteral("상담원이 처리완료한 수신전화번호 입니다."),
               help);
    auto* rule = new QFrame(m_help);
    rule->setFrameShape(QFrame::HLine);
    help->addWidget(rule);
    help->addWidget(new QLabel(QStringLiteral("※ [고객성명] 또는 [전화번호]를 더블클릭 하시면\n"
                                              "    해당 정보를 추가 또는 변경이 가능합니다."),
                               m_help));
    help->addWidget(new QLabel(QStringLiteral("※ [상태], [접수자], [수신시간]을 더블클릭 하시면\n"
                                              "    해당 정보에 대한 처리 상태를 변경합니다."),
                               m_help));
    help->addStretch();
    m_help->hide();
}

// The order of the steps matters: the arguments give the user the session is made for, and the
// session's callbacks need a grid that is ready. For the flush right edge, QRect::right() is one
// less than left plus width, hence the + 1: on a screen 1920 wide starting at 0, 1919 + 1 - 374
// puts the window at 1546.
void FrmCIDTopShow::Form_Load(const QStringList& arguments, const QString& password) {
    // Flush right, just below the top edge of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().right() + 1 - width(), screen->geometry().top() + kTop);
    // With the window at 374 x 275 this gives 366 x 217 from (4, 30), which leaves the header
    // above and the status line below uncovered.
    m_help->setGeometry(4, 30, width() - 8, height() - 58);

    // A missing line has been said; the window goes on with empty values.
    ReadCidArgs(CidProgram::Halvex, arguments, password);
    m_admin->setText(QStringLiteral("(접속 : ") + CidAdminNm() + QStringLiteral(")"));
    SetTag(m_admin, CidAdminCd());

    // This comes before InitCallGrid(), which asks m_setup whether the lines are numbered, and
    // before start(), which takes the host and port from it. If the read fails, m_setup keeps its
    // defaults and the load goes on.
    ReadServerAddress();
    InitCallGrid();

    m_session = new CidClientSession(CidAdminCd(), CidWireKey(gInstall.secretKey), this);
    // The callbacks and connections are all in place before start(), so nothing the session
    // reports from its first attempt is lost.
    m_session->setRefill([this] { refillWithConnection(); });
    m_session->setNewCalls([this] { newCallsWithConnection(); });
    connect(m_session, &CidClientSession::statusChanged, m_status, [this](const QString& text) {
        m_status->setText(text);
        // repaint() draws at once instead of waiting for the event loop, so the text is seen even
        // if the work that follows holds the thread.
        m_status->repaint();
    });
    connect(m_session, &CidClientSession::lampsChanged, this, &FrmCIDTopShow::SetConnectLamp);
    connect(m_session, &CidClientSession::popupWanted, m_popup, &CidCallPopup::ShowCallPopup);
    m_session->start(m_setup.host, m_setup.port);

    m_hideOnClose = true;
    m_tray = new FrmTray(this, HalvexTrayTexts(), {}, this);
    // Called after the tray is made, so that the tray's two menu entries get their state as well
    // as the lamps.
    SetConnectLamp(false);
    // Without a tray the window keeps the tray's commands, so that it can still be ended.
    if (!m_tray->hasIcon()) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { m_tray->menu()->popup(mapToGlobal(at)); });
    }
}

void FrmCIDTopShow::ReadServerAddress() {
    std::optional<CidClientSetup> setup;
    {
        // The inner block ends the busy state and closes the connection, opened or not, before a
        // message box can wait for the user below.
        BusyGuard busy(this);
        if (CidOpenDB())
            setup = ReadClientSetup();
        CidCloseDB();
    }
    if (!setup)
        return;
    m_setup = *setup;
    // Once for each value missing.
    if (m_setup.hostMissing)
        ShowSetupMissing();
    if (m_setup.portMissing)
        ShowSetupMissing();
}

// Runs at the load and again from showRows() on a day without calls, so it has to be repeatable:
// it sets captions, widths, rules and row count from scratch and relies on nothing left from an
// earlier run.
void FrmCIDTopShow::InitCallGrid() {
    cidgrid::InitSpread(m_grid);
    SpreadModel* m = m_grid->sheet();
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setMaxCols(8);
    const struct {
        const char16_t* caption;
        double width;
    } cols[6] = {{u"＼", 3.0}, {u"고객성명", 13.6}, {u"전화번호", 10.0}, {u"상태", 4.0}, {u"접수자", 6.0}, {u"수신시간", 8.0}};
    // Column 1 numbers the rows itself.
    m->setColHidden(0, true);
    // The widths are given in characters but summed in pixels, as the sheet holds them after
    // setColWidthChars(), because their size depends on the font.
    int total = 0;
    for (int c = 0; c < 6; ++c) {
        m->setHeaderText(1, c + 1, QString::fromUtf16(cols[c].caption));
        m_grid->setColWidthChars(c + 1, cols[c].width);
        total += m->colWidth(c + 1);
    }
    // A font wider than the designed one still shows every column in the panel's width.
    const int room = kWidth - 14;
    // Each width shrinks by the same ratio. The room is 374 - 14 = 360 pixels; with a total of
    // 400, a column of 100 becomes 100 * 360 / 400 = 90. The division rounds down, so the new sum
    // cannot pass 360. Columns that fit already are left alone.
    if (total > room)
        for (int c = 1; c <= 6; ++c)
            m->setColWidth(c, m->colWidth(c) * room / total);
    for (int c : {1, 4, 5})
        cidgrid::SetColAlign(m_grid, c, Spread::AlignCenter);
    // Columns 7 and 8 are hidden but not spare: fpSpread_DblClick() reads the customer code from 7
    // and the call's sequence number from 8.
    m->setColHidden(7, true);
    m->setColHidden(8, true);
    // The state's picture by the row's state, for rows read or shown.
    QList<SpreadRowRule> rules;
    for (const char* state : {"0", "1", "2", "3", "4"}) {
        SpreadRowRule r;
        r.col = 4;
        const QString text = QString::fromLatin1(state);
        // The state is captured by value, because the rule is tested long after this loop's
        // variable is gone.
        r.when = [text](const SpreadRow& row) { return row.text(4) == text; };
        // CallPictureOf() is dereferenced directly, so a state added to the list above must be one
        // it has a picture for.
        r.picture = CidCallPixmap(*CallPictureOf(text));
        rules << r;
    }
    m->setRowRules(rules);
    // The row count comes before the numbering, which writes into rows 1 to 8.
    m->setMaxRows(8);
    cidgrid::SetColBackColor(m_grid, 1, RGB(230, 241, 255));
    if (CidLinesNumbered(m_setup))
        for (int row = 1; row <= 8; ++row)
            m->setText(1, row, QString::number(row));
}

// With a session the request goes through it, and it calls back refillWithConnection(), which
// Form_Load() gave it; before there is a session the list is read directly.
void FrmCIDTopShow::CIDPopDataShow() {
    if (m_session)
        m_session->refill();
    else
        refillWithConnection();
}

void FrmCIDTopShow::setListRetryInterval(int ms) {
    m_listRetry->setInterval(ms);
}

void FrmCIDTopShow::refillWithConnection() {
    fillFromLog();
    emit refilled();
}

// Asks just for the calls after the last one held, so that an announced call costs a short read.
// Before the first read m_listDay is null and differs from today, so that case takes the whole
// read too.
void FrmCIDTopShow::newCallsWithConnection() {
    // A new day, or a list that missed a read, is read whole.
    if (m_listDay != OfficeToday() || m_listFailed) {
        refillWithConnection();
        return;
    }
    // Counted after the branch above, since fillFromLog() counts its own read: one call of this
    // method adds one, whichever way it goes.
    ++m_refills;
    QString why;
    // On its own connection under its deadline: a database that hangs holds the window a second at
    // most, and on the way of a call no box waits for a click.
    if (const std::optional<QList<CidPopRow>> rows = ReadPopListAfter(m_listDb, m_listDay, m_rows->lastSeq(), &why)) {
        m_rows->addNewer(*rows);
        showRows();
        listAnswered();
    } else {
        listFailed(why);
    }
    emit refilled();
}

void FrmCIDTopShow::fillFromLog() {
    ++m_refills;
    // The day is taken once, so the rows and m_listDay agree even if midnight passes during the
    // read.
    const QDate today = OfficeToday();
    QString why;
    const std::optional<QList<CidPopRow>> rows = ReadPopList(m_listDb, today, &why);
    // On failure m_rows and m_listDay stay as they were, so the old list remains on show, and
    // m_listFailed makes the next new call read the whole day.
    if (!rows) {
        listFailed(why);
        return;
    }
    m_rows->reset(*rows);
    m_listDay = today;
    showRows();
    listAnswered();
}

// Shows what m_rows holds; the callers change m_rows first and report the answer afterwards.
void FrmCIDTopShow::showRows() {
    SpreadModel* m = m_grid->sheet();
    m->beginRowSource();
    if (m_rows->count() > 0) {
        m->endRowSource(m_rows, m_rows->count());
    } else {
        // A day without calls: no rows, the numbered empty lines' texts kept for the first call.
        m->endRowSource(nullptr, 0);
        // InitCallGrid() sets eight rows and writes their numbers, so the count goes to 0 after
        // it; the other way round eight empty lines would show.
        InitCallGrid();
        m->setMaxRows(0);
    }
    m_grid->viewport()->update();
}

void FrmCIDTopShow::listFailed(const QString& why) {
    m_listFailed = true;
    m_status->setText(QStringLiteral("데이터베이스 연결 대기중 : 수신된 내역을 갱신하지 못하였습니다."));
    // Without a reason the tooltip of an earlier failure is kept.
    if (!why.isEmpty())
        m_status->setToolTip(why);
    // start() on a running timer would begin its interval again, so calls failing in quick
    // succession could put the retry off without end.
    if (!m_listRetry->isActive())
        m_listRetry->start();
}

void FrmCIDTopShow::listAnswered() {
    m_listRetry->stop();
    // The status line is touched only after a failure, so an ordinary read leaves the session's
    // own text and the tooltip alone.
    if (!m_listFailed)
        return;
    m_listFailed = false;
    m_status->setToolTip(QString());
    // The failure text had replaced the session's, so its current text is fetched again.
    m_status->setText(m_session ? m_session->statusText() : QString());
}

void FrmCIDTopShow::fpSpread_DblClick(int col, int row) {
    // An empty day has maxRows() 0, so row 1 is already beyond it and the click does nothing.
    if (gBusy || row < 1 || row > m_grid->sheet()->maxRows())
        return;
    SpreadModel* m = m_grid->sheet();
    // The texts are copied before a dialog opens: its event loop lets refills run, after which the
    // same row number may hold another call.
    const QString cidSeq = m->text(8, row).trimmed();
    const QString custCd = m->text(7, row).trimmed();
    const QString number = m->text(3, row).trimmed();
    switch (ActionForClick(col, cidSeq, custCd)) {
    case CidRowAction::None:
        return;
    case CidRowAction::OpenCustomer: {
        dlgCustom dlg(this);
        // The callback captures this window, which outlives the dialog, since RunDialog() is left
        // before dlg goes out of scope.
        dlg.setListReload([this] { CIDPopDataShow(); });
        dlg.setCallingNumber(number);
        dlg.Sp_GetCustom(custCd);
        RunDialog(dlg);
        break;
    }
    case CidRowAction::EditNotCustom: {
        dlgNotCustom dlg(this);
        dlg.setPopupReload([this] { CIDPopDataShow(); });
        dlg.prepareEdit(custCd, false);
        RunDialog(dlg);
        break;
    }
    case CidRowAction::RegisterNumber: {
        dlgNotCustom dlg(this);
        dlg.setPopupReload([this] { CIDPopDataShow(); });
        dlg.prepareNew(number, false);
        RunDialog(dlg);
        break;
    }
    case CidRowAction::TakeCall: {
        // toInt() answers 0 for a text that is not a number.
        const CidCallHandled handled{cidSeq.toInt(), custCd, CidAdminCd().trimmed(), CidAdminNm().trimmed()};
        // Nothing is awaited: the new state shows from the next refill on.
        if (!m_session || !m_session->sendCallHandled(handled))
            MsgBox(QStringLiteral("발신자번호 서버가 실행이 되지 않았습니다. 서버를 실행시켜 주십시오."),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("서버 연결실패"));
        break;
    }
    }
    // Closes the connection the dialogs may have used; the None case has returned before and
    // opened nothing.
    CidCloseDB();
}

void FrmCIDTopShow::SetConnectLamp(bool on) {
    for (int i = 0; i < 2; ++i) {
        m_on[i]->setVisible(on);
        m_off[i]->setVisible(!on);
    }
    // The session is started before the tray is made, so a lamp change can come while m_tray is
    // still null. An entry the menu does not have is passed over.
    if (m_tray) {
        if (QAction* a = m_tray->action(QStringLiteral("mConnect")))
            a->setEnabled(on);
        if (QAction* a = m_tray->action(QStringLiteral("mDisConnect")))
            a->setEnabled(!on);
    }
}

void FrmCIDTopShow::BtnHelp_Click() {
    m_help->setVisible(!m_help->isVisible());
    if (m_help->isVisible())
        m_help->raise();
}

void FrmCIDTopShow::BtnHide_Click() {
    // Goes through close(), so closeEvent() alone decides between the tray and the end.
    if (!gBusy)
        close();
}

// Asks for the first list when the window is first activated; showEvent() takes care of the later
// showings.
bool FrmCIDTopShow::firstActivation() {
    CIDPopDataShow();
    return true;
}

void FrmCIDTopShow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Brought back from the tray: the list as the log holds it now.
    if (m_shownBefore && activateCount() > 0)
        CIDPopDataShow();
    // Set after the test above, so the first showing does not ask for a second read beside
    // firstActivation().
    m_shownBefore = true;
    activateWhenShown(this);
}

void FrmCIDTopShow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    HideMinimisedToTray(this, event, m_tray);
}

// When HiddenOnClose() answers true the window lives on and nothing is torn down. Otherwise the
// popup and the tray icon go first, then ended() tells HalvexMain()'s connection to quit the
// application.
void FrmCIDTopShow::closeEvent(QCloseEvent* event) {
    if (HiddenOnClose(event, m_hideOnClose, m_tray))
        return;
    m_popup->hide();
    if (m_tray)
        m_tray->RemoveTrayIcon();
    event->accept();
    emit ended();
}
