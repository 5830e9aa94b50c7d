/*
 * Lists the calls received in a period and keeps a link to the caller-ID server that tells it of
 * new ones. The constructor builds the panels and the link, loads the screen, then reads the
 * server's address and connects. A notice from the link queues one search, which first asks under
 * a deadline whether the database answers; if it does not, a timer asks again until it does.
 * Double-clicking a row records the call as taken, tells the server when connected, and opens the
 * caller's record. Status panel 0 speaks for the search and the database, panel 2 for the link.
 */
#include "comms/ui/dlgCIDList.h"

#include "comms/CidCallList.h"
#include "comms/ui/CidListOpeners.h"
#include "comms/ui/dlgCIDNotCustomlist.h"
#include "comms/ui/dlgMorrabClient.h"
#include "comms/CidClientLink.h"
#include "core/db/PgDeadline.h"
#include "core/app/MousePointer.h"
#include "core/db/PgHandle.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/settings/InstallSettings.h"
#include "core/lists/ListPager.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "comms/ui/dlgCIDNotCustom.h"
#include "widgets/grid/frmSpreadPrint.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("발신자번호 수신내역");
const QString kSetupTitle = QStringLiteral("발신자번호 표시");
const QString kClosed = QStringLiteral("발신자번호 표시 서버와의 연결을 끊었습니다.");
const QString kFailed = QStringLiteral("소켓접속에 실패했습니다.  서버 모듈이 실행중인지 확인하세요.");

// Columns count from 1 in the order initGrid lists them, so 전화번호 is 5 and 고객번호 is 7. A column
// inserted there shifts these numbers too.
enum Col { ColSeq = 1, ColLine = 2, ColPhone = 5, ColCust = 7 };

// The button numbers are the indexes screenButton switches on; a renumbered button has to change
// in the list, in ownButtons and in that switch.
ListScreenSpec cidListSpec() {
    ListScreenSpec s;
    s.checkRights = false;
    s.title = kTitle;
    s.buttons = {{0, QStringLiteral("대여접수")}, {1, QStringLiteral("번호등록")}, {2, QStringLiteral("고객정보")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(&E)")}, {4, QStringLiteral("인쇄(&P)")},
                 {-1, {}},
                 {5, QStringLiteral("번호관리")}, {6, QStringLiteral("수신집계")}, {7, QStringLiteral("환경설정")}};
    s.ownButtons = {0, 1, 2, 3, 4, 5, 6, 7};
    s.summary.panels = 0;
    s.summary.rightGates = false;
    // The staff list is read at the first activation, before its search.
    s.search.activateOpens = true;
    return s;
}

// The pixmap is cleared first because a new QPixmap holds undefined pixels. The circle starts at 1
// and spans 10 of the 12 pixels, which leaves room for its outline.
QPixmap lamp(const QColor& colour) {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    painter.drawEllipse(1, 1, 10, 10);
    return p;
}

QLabel* panel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setContentsMargins(4, 1, 4, 1);
    return l;
}

} // namespace

dlgCIDList::dlgCIDList(QWidget* parent) : ListScreen(cidListSpec(), parent) {
    setObjectName(QStringLiteral("dlgCIDList"));
    setWindowTitle(kTitle);
    // A window of its own: in the taskbar, minimised and restored by itself, never maximised.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The load runs whoever opens the window, the login's timer holding the busy flag included.
    BusyGuard busy(this);
    // Comes before the load and the connection: it creates the date and staff boxes that listQuery
    // reads, and the link, lamps and status panels that ConnectServer uses.
    buildPanels();
    Form_Load();
    resize(1100, 640);
    loadServer();
}

dlgCIDList::~dlgCIDList() = default;

// Adapts the base screen by finding its parts by object name, then adds the filters, the status
// row, the link and the retry timer. A part that is not found is skipped without a word, so a name
// changed in the base quietly loses its adaptation here.
void dlgCIDList::buildPanels() {
    if (auto* top = findChild<QFrame*>(QStringLiteral("PLTopBar"))) {
        top->setObjectName(QStringLiteral("PLTitle"));
        if (auto* title = top->findChild<QLabel*>(QStringLiteral("Panel1")))
            title->setObjectName(QStringLiteral("Label6"));
        auto* note = new QLabel(QStringLiteral("(발신자번호 장비 및 사용환경에 의하여 ★별도 문의★ 하셔야 합니다. "
                                               "(인터넷전화는 사용불가))"),
                                top);
        note->setObjectName(QStringLiteral("Label3"));
        if (auto* row = qobject_cast<QHBoxLayout*>(top->layout())) {
            row->addWidget(note);
            row->addStretch();
        }
    }
    if (auto* help = findChild<QFrame*>(QStringLiteral("PLHelpBar"))) {
        auto* hint = new QLabel(QStringLiteral("수신된 전화번호를 더블클릭하시면 고객정보 상세보기를 오픈하실수가 있습니다."), help);
        hint->setObjectName(QStringLiteral("PlSMSSendType"));
        if (auto* grid = qobject_cast<QGridLayout*>(help->layout()))
            grid->addWidget(hint, 0, 0);
    }
    // The list has no search text and one page: its filters are the period and the taker.
    for (const char* name : {"CbSerch", "TxtSerch"})
        if (auto* w = findChild<QWidget*>(QLatin1String(name)))
            w->hide();
    if (auto* tabs = findChild<QTabWidget*>(QStringLiteral("TabControl")))
        tabs->tabBar()->hide();

    QHBoxLayout* bar = filterBar();
    auto* period = new QLabel(QStringLiteral("수신기간"), this);
    period->setObjectName(QStringLiteral("Label5"));
    // Inserting at count() - 1 places each new widget just before the bar's last item, which stays
    // last. The filters therefore appear in the order they are inserted: label, first date, tilde,
    // second date, then the taker.
    bar->insertWidget(bar->count() - 1, period);
    const QDate today = OfficeToday();
    for (int i = 0; i < 2; ++i) {
        m_dtp[i] = new QDateEdit(today, this);
        m_dtp[i]->setObjectName(QStringLiteral("DTPicker_%1").arg(i));
        m_dtp[i]->setCalendarPopup(true);
        m_dtp[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        if (i == 1) {
            auto* tilde = new QLabel(QStringLiteral("~"), this);
            tilde->setObjectName(QStringLiteral("Label2"));
            bar->insertWidget(bar->count() - 1, tilde);
        }
        bar->insertWidget(bar->count() - 1, m_dtp[i]);
        // A day picked in the calendar closes it and searches; a typed day searches when the box is left.
        connect(m_dtp[i]->calendarWidget(), &QCalendarWidget::clicked, this,
                [this] { QTimer::singleShot(0, this, [this] { searchIfChanged(); }); });
        // editingFinished also fires when the box is left unchanged, so the handler goes through
        // searchIfChanged, which compares the dates, rather than searching outright.
        connect(m_dtp[i], &QDateEdit::editingFinished, this, [this] { searchIfChanged(); });
    }
    auto* staff = new QLabel(QStringLiteral("접수처리자 : "), this);
    staff->setObjectName(QStringLiteral("Label1"));
    bar->insertWidget(bar->count() - 1, staff);
    m_staff = new QComboBox(this);
    m_staff->setObjectName(QStringLiteral("CbStaff"));
    m_staff->setMinimumWidth(140);
    bar->insertWidget(bar->count() - 1, m_staff);
    // activated comes from a user's choice only, so filling the box in activateFilters starts no
    // search. It also fires when the same taker is picked again, which repeats the search.
    connect(m_staff, &QComboBox::activated, this, [this] { BtnSerch_Click(); });

    auto* status = new QFrame(this);
    status->setObjectName(QStringLiteral("PLStatusBarRow"));
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(4, 2, 4, 2);
    for (int i = 0; i < 3; ++i) {
        m_status[i] = panel(QStringLiteral("PLStatusBar_%1").arg(i), status);
        // The third panel alone stretches, as it holds the connection texts, which are the
        // longest.
        row->addWidget(m_status[i], i == 2 ? 1 : 0);
    }
    m_status[0]->setMinimumWidth(160);
    m_status[1]->setMinimumWidth(220);
    for (int i = 0; i < 2; ++i) {
        // Both lamps of a pair sit side by side in the row, and SetConnectImage shows one and
        // hides the other.
        m_on[i] = new QLabel(status);
        m_on[i]->setObjectName(QStringLiteral("ImgTestOn_%1").arg(i));
        m_on[i]->setPixmap(lamp(i == 0 ? QColor(40, 190, 60) : QColor(120, 220, 120)));
        m_off[i] = new QLabel(status);
        m_off[i]->setObjectName(QStringLiteral("ImgTestOff_%1").arg(i));
        m_off[i]->setPixmap(lamp(i == 0 ? QColor(200, 60, 60) : QColor(170, 170, 170)));
        row->addWidget(m_on[i]);
        row->addWidget(m_off[i]);
    }
    m_exit = new QPushButton(QStringLiteral("최소화  "), status);
    m_exit->setObjectName(QStringLiteral("BtnExit"));
    connect(m_exit, &QPushButton::clicked, this, &dlgCIDList::BtnExit_Click);
    row->addWidget(m_exit);
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->addWidget(status);
    // Until this call neither lamp of a pair is hidden; the window starts as unconnected.
    SetConnectImage(false);

    m_status[1]->setText(gAdminNm + QStringLiteral(" (") + QString::number(gAdminCd) +
                         QStringLiteral(") 가 접속하였습니다."));
    SetTag(m_status[1], QString::number(gAdminCd));

    // The base's double click edits; here it takes the call first.
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    // Model indexes count from 0 and the spread from 1: the index at row 0, column 4 arrives as
    // row 1, column 5.
    connect(grid(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { fpSpread_DblClick(i.column() + 1, i.row() + 1); });
    connect(this, &ListScreen::readsSettled, this, &dlgCIDList::showRowCount);

    m_link = new CidClientLink(QString::number(gAdminCd), CidWireKey(gInstall.secretKey).value_or(QByteArray()), this);
    connect(m_link, &CidClientLink::connected, this, [this] {
        setConnectionText(QStringLiteral("발신자번호 표시 서버에 연결되었습니다."));
        SetConnectImage(true);
    });
    // Closes this end as well before the panel and the lamps report the loss.
    connect(m_link, &CidClientLink::closedByServer, this, [this] {
        m_link->close();
        setConnectionText(kClosed);
        SetConnectImage(false);
    });
    connect(m_link, &CidClientLink::failed, this, [this] {
        setConnectionText(kFailed);
        SetConnectImage(false);
    });
    // A server that cannot prove it belongs to this installation: as a lost connection.
    connect(m_link, &CidClientLink::refused, this, [this] {
        setConnectionText(QStringLiteral("서버 인증 실패"));
        SetConnectImage(false);
    });
    connect(m_link, &CidClientLink::notice, this, &dlgCIDList::callNotice);
    m_retry = new QTimer(this);
    m_retry->setInterval(kRetryMs);
    // The timer calls noticeSearch directly and keeps firing until that function finds the
    // database answering and stops it.
    connect(m_retry, &QTimer::timeout, this, [this] { noticeSearch(); });
}

void dlgCIDList::initGrid() {
    setColumns({{QStringLiteral("번호"), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("회선"), 6, Spread::AlignCenter, RGB(230, 241, 255)},
                {QStringLiteral("수신일시"), 13, Spread::AlignCenter},
                {QStringLiteral("시간"), 7, Spread::AlignCenter},
                {QStringLiteral("전화번호"), 13, Spread::AlignCenter},
                {QStringLiteral("상태"), 8, Spread::AlignCenter, RGB(255, 255, 214)},
                {QStringLiteral("고객번호"), 12, Spread::AlignCenter, 0, true},
                {QStringLiteral("고객성명"), 20},
                {QStringLiteral("접수자"), 10, Spread::AlignCenter},
                {QStringLiteral("처리일시"), 23.5}},
               18, 20);
}

// Reads host and port from the settings row, then connects. When the database does not open or no
// row is found, both keep their earlier values, which are blank at the first load, and
// ConnectServer returns without a message.
void dlgCIDList::loadServer() {
    // A second attempt when the first fails, as every action of the list.
    if (openConnection()) {
        CidServerSetting s;
        if (ReadCidServerSetting(&s) && s.found) {
            const QString unset = QStringLiteral("발신자번호 표시 서비스의 서버셋팅이 되지 않았습니다. ") +
                                  QStringLiteral("\r\n\r\n") +
                                  QStringLiteral("장비가 있는 PC를 서버로 지정 하시길 바랍니다.");
            m_host = s.host.value_or(QString());
            if (!s.host)
                MsgBox(unset, MsgIcon::Critical, MsgButtons::Ok, kSetupTitle);
            m_port = s.port.value_or(QString());
            if (!s.port)
                MsgBox(unset, MsgIcon::Critical, MsgButtons::Ok, kSetupTitle);
        }
    }
    // The database connection is closed on every path before the socket work starts.
    CloseDB();
    ConnectServer();
}

// Starts a connection attempt and returns; the outcome arrives through the link's connected,
// failed and refused signals, wired in buildPanels. A blank host or port ends it silently, a port
// that CidServerPort rejects gets a message box, and a rejected host name is reported in the
// status panel only.
void dlgCIDList::ConnectServer() {
    if (m_host.trimmed().isEmpty())
        return;
    const int state = m_link->stateNumber();
    // In either of these states the link is closed and shown as closed before a new attempt, even
    // if the port or host is then refused.
    if (state == 9 || state == 8) {
        m_link->close();
        setConnectionText(kClosed);
        SetConnectImage(false);
    }
    const std::optional<quint16> port = CidServerPort(m_port);
    // A port the settings row leaves unset has been said at the load already.
    if (!port && m_port.trimmed().isEmpty())
        return;
    if (!port) {
        MsgBox(QStringLiteral("발신자번호 표시 서버의 포트번호(") + m_port +
                   QStringLiteral(")가 올바르지 않습니다. 장비가 있는 PC의 서버셋팅을 확인하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, kSetupTitle);
        return;
    }
    // The address reaches the socket as it stands in the shop database: a name with a control
    // character or a blank in it is no host.
    if (!CidServerHostOk(m_host.trimmed())) {
        setConnectionText(kFailed);
        SetConnectImage(false);
        return;
    }
    setConnectionText(QStringLiteral("발신자번호 표시 서버와 연결을 시도합니다."));
    setConnectionText(CidSocketStateText(m_link->stateNumber()));
    m_link->connectTo(m_host, *port);
}

// Both pairs switch together and exactly one lamp of each pair is left unhidden, which indicatorOn
// relies on.
void dlgCIDList::SetConnectImage(bool on) {
    for (int i = 0; i < 2; ++i) {
        m_on[i]->setVisible(on);
        m_off[i]->setVisible(!on);
    }
}

// repaint draws a visible panel at once instead of at the next pass of the event loop, so a text
// is seen even when another follows directly, as in ConnectServer.
void dlgCIDList::setConnectionText(const QString& text) {
    m_status[2]->setText(text);
    m_status[2]->repaint();
}

// A panel number outside 0 to 2 gives an empty string.
QString dlgCIDList::statusText(int panel) const {
    return panel >= 0 && panel < 3 ? m_status[panel]->text() : QString();
}

// isHidden asks for the label's own flag, whereas isVisible would also be false while the window
// itself is not shown. The first pair answers for both.
bool dlgCIDList::indicatorOn() const {
    return !m_on[0]->isHidden() && m_off[0]->isHidden();
}

// Builds the query from the filters as they stand at the call. The taker is set only for an item
// after the first whose data is a number; otherwise the calls of every taker are asked for.
ListQuery dlgCIDList::listQuery() const {
    CidCallFilter f;
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    // The first item ("   --  접 수 자 --") is every taker.
    if (m_staff->currentIndex() > 0) {
        bool ok = false;
        const int code = m_staff->currentData().toInt(&ok);
        if (ok)
            f.staff = code;
    }
    f.agentCd = gAgentCd;
    return CidCallListQuery(CidCallListArgs(f));
}

bool dlgCIDList::pageWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                                  QVariantList* out) const {
    return CidCallWindowParams(params, from, forward, rows, out);
}

void dlgCIDList::activateFilters() {
    FillAdminCombo(m_staff, QString(), QStringLiteral("   --  접 수 자 --"));
}

void dlgCIDList::afterFill() {
    // These are the dates searchIfChanged compares with, so they must be those of the list now
    // shown.
    m_searched[0] = m_dtp[0]->date();
    m_searched[1] = m_dtp[1]->date();
    showRowCount();
}

// Runs after a fill and again whenever the base reports its reads settled, so the count follows
// the pager. The same day in both boxes is a valid period of one day; only a start later than the
// end gets the warning.
void dlgCIDList::showRowCount() {
    // A period that ends before it begins holds no call: said, so that the empty list is not
    // taken for a silent device.
    if (m_dtp[0]->date() > m_dtp[1]->date()) {
        m_status[0]->setText(QStringLiteral("수신기간 확인 : 시작일이 종료일보다 늦습니다."));
        return;
    }
    // Without a pager the count shown is 0.
    const int rows = pager() ? pager()->rowCount() : 0;
    m_status[0]->setText(QStringLiteral("검색된 건수 : ") + QString::number(rows) + QStringLiteral("건"));
}

// Leaving a date box with the period already listed does nothing. The taker needs no comparison
// here, since choosing one searches by itself.
void dlgCIDList::searchIfChanged() {
    if (m_dtp[0]->date() == m_searched[0] && m_dtp[1]->date() == m_searched[1])
        return;
    BtnSerch_Click();
}

// The notice's own fields are not used: it only tells that there is something to read, and the
// rows come from the database.
void dlgCIDList::callNotice(const QStringList&) {
    // Notices before the first activation find no list to refresh yet.
    if (activateCount() == 0)
        return;
    // show() alone would leave a minimised window minimised, so that flag is cleared first; the
    // other window states are kept.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    // The server stores a call before it announces it, so one search finds it.
    queueSearch();
}

void dlgCIDList::queueSearch() {
    // A burst of calls searches once, with the filters as they stand after the last of them.
    if (m_noticeQueued)
        return;
    m_noticeQueued = true;
    // With an interval of 0 the search runs once the event loop is reached again. If three notices
    // arrive before that, the first queues the search, the other two return at the flag, and
    // noticeSearch runs once.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the search, so that a notice arriving while it runs queues another one
        // instead of being lost.
        m_noticeQueued = false;
        noticeSearch();
    });
}

// A timer that is already running takes the new interval too.
void dlgCIDList::setRetryInterval(int ms) {
    m_retry->setInterval(ms);
}

// Tells whether the list's database can be read now. An open session is asked first; with none
// open, the server is probed under the same deadline before the list opens its own session.
// `error` must not be null, and its text counts only when the result is false: a question refused
// by a living session sets it, yet the last read may still succeed.
bool dlgCIDList::listAnswers(QString* error) {
    const auto said = [error](const PgDeadlineAnswer& a) {
        *error = a.outcome == PgDeadlineOutcome::NoAnswer
                     ? QStringLiteral("데이터베이스가 %1ms 안에 응답하지 않습니다").arg(kNoticeDeadlineMs)
                     : a.error;
    };
    // The kept list session is asked under a deadline: a session whose server process hangs
    // costs the window the deadline, and is dropped, so that the next read opens a new one.
    if (gListConn.isOpen()) {
        const PgDeadlineAnswer a =
            PgRunWithin(PgConnOf(gListConn.database()), QStringLiteral("SELECT 1"), {}, QDeadlineTimer(kNoticeDeadlineMs));
        // A lost session is closed before the outcome is judged, so it is not kept for the next
        // read.
        if (a.sessionLost)
            CloseListConn();
        if (a.outcome == PgDeadlineOutcome::Done)
            return true;
        said(a);
        // A lost session ends this attempt, and the next one takes the branch without a session. A
        // session that is still alive but refused the question goes on to the read below.
        if (a.sessionLost)
            return false;
    } else {
        // No session: a host that hangs must not hold the window for a connect timeout.
        const PgDeadlineAnswer a =
            PgAnswersWithin({gDBServer, gDBPort, gDBName, gDBUser, gDBPass}, QDeadlineTimer(kNoticeDeadlineMs));
        if (a.outcome != PgDeadlineOutcome::Done) {
            said(a);
            return false;
        }
    }
    // The list's own session, opened anew (or one that refused the question).
    DbRecordset probe;
    DbError failed;
    if (ListRead(QStringLiteral("SELECT 1"), {}, &probe, &failed))
        return true;
    *error = failed.description;
    return false;
}

// Leaves the rows in the grid as they are and reports the wait in the status line, with the
// database's own words as its tooltip.
void dlgCIDList::waitForDatabase(const QString& error) {
    m_searchWaiting = true;
    m_status[0]->setText(QStringLiteral("데이터베이스 연결 대기중 : 수신내역을 갱신하지 못하였습니다."));
    m_status[0]->setToolTip(error);
    // start() on a running timer would begin its interval anew, so notices arriving faster than
    // the interval would keep putting the retry off.
    if (!m_retry->isActive())
        m_retry->start();
}

// Reached from a queued notice and from the retry timer. It ends either with a search or with the
// retry timer running, and a search that fails on the database ends in the waiting state as well.
void dlgCIDList::noticeSearch() {
    // Asked first, quietly: a database away or silent costs no box per call and no emptied grid.
    QString error;
    if (!listAnswers(&error)) {
        waitForDatabase(error);
        return;
    }
    // Stopped before the search; should that fail, waitForDatabase starts the timer again.
    m_retry->stop();
    m_searchWaiting = false;
    m_status[0]->setToolTip(QString());
    // A database that fails in the moment after it answered is said in the status line too.
    bool failed = false;
    QString failure;
    // SetShowDBError returns the handler it replaces, which is kept so that it can be put back.
    // The temporary handler resets the pointer and the busy flag, closes both connections and
    // notes the failure instead of showing it.
    DbErrorShower shower = SetShowDBError([&failed, &failure](const DbError& e) {
        RestorePointer();
        gBusy = false;
        CloseDB();
        CloseDB2();
        failed = true;
        failure = e.description;
    });
    BtnSerch_Click();
    // Has to happen before this function returns, because the temporary handler refers to its
    // local variables.
    SetShowDBError(std::move(shower));
    // Done after the search has returned, so that a row count written during it does not cover the
    // waiting text.
    if (failed)
        waitForDatabase(failure);
}

// Takes the call for the current staff member, then opens the caller's record. Nothing happens
// while the program is busy, on an empty list, or for a row below 1.
void dlgCIDList::fpSpread_DblClick(int col, int row) {
    Q_UNUSED(col)
    if (gBusy || grid()->sheet()->maxRows() == 0 || row < 1)
        return;
    const QString seq = activeCellText(ColSeq);
    // A text equal to the column's caption is no call number; screenButton and ShowCallerInfo
    // treat the captions of their columns alike.
    if (seq.isEmpty() || seq == QLatin1String("번호"))
        return;
    // The call is recorded as taken before anything else. Without a result, the server is told
    // nothing and no record opens.
    const std::optional<CidCallHandled> taken =
        CidCallTaken(seq, GetCellText(grid(), ColCust, row).trimmed(), gAdminCd, gAdminNm);
    if (!taken)
        return;
    // Unconnected, nothing is sent and nothing said: the record still opens.
    if (m_link->isConnected())
        m_link->sendCallHandled(*taken);
    // Index 1 is the 번호등록 button, whose case in screenButton leads to ShowCallerInfo.
    BtnFunc_Click(1);
}

// Buttons 0 to 4 work on the listed calls and stop with a message when there are none; 5 to 7 open
// windows that need no row, so they work on an empty list.
void dlgCIDList::screenButton(int index) {
    QString code;
    if (index >= 0 && index <= 4) {
        if (grid()->sheet()->maxRows() == 0) {
            MsgBox(QStringLiteral("수신된 내역이 없습니다. CID장비가 작동하는지 확인하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("발신자번호"));
            return;
        }
        code = activeCellText(ColCust);
        // With the caption dropped the code is empty, which ShowCallerInfo takes as an
        // unregistered caller.
        if (code == QLatin1String("고객번호"))
            code.clear();
    }
    switch (index) {
    case 0:
        ShowNewRental();
        break;
    // Both buttons do the same: the customer code of the active row, not the button, decides which
    // window opens.
    case 1:
    case 2:
        ShowCallerInfo(code);
        break;
    case 3:
        ExportSpreadToExcel(grid(), this, kTitle, false);
        break;
    case 4:
        frmSpreadPrint::ShowPreview(grid(), this, 0);
        break;
    case 5:
        ShowCidNotCustomList(this);
        break;
    case 6:
        // The result can be ignored, because the opener shows its own message when no window is
        // installed.
        OpenCidCallSum(this);
        break;
    case 7: {
        dlgMorrabClient dlg(this);
        bool show = true;
        dlg.GetCidCSType(show);
        break;
    }
    default:
        break;
    }
}

void dlgCIDList::ShowNewRental() {
    OpenCidNewRental(this);
}

// The code chooses the window. "CID12" opens the stored non-customer number for editing, "345"
// opens customer 345, and an empty code asks whether the number is to be registered as a customer
// or as another number.
void dlgCIDList::ShowCallerInfo(const QString& custCd) {
    // The customer window is modeless and may save after this list is gone. The QPointer is null
    // by then, and the refresh does nothing.
    const QPointer<dlgCIDList> self(this);
    auto refresh = [self] {
        if (self)
            self->BtnSerch_Click();
    };
    // Tested before the number conversion, which would fail on such a code and pass 0 as the
    // customer.
    if (custCd.startsWith(QLatin1String("CID"))) {
        dlgCIDNotCustom dlg(this);
        // When prepareEdit returns false the dialog is not run.
        if (dlg.prepareEdit(custCd, true))
            RunDialog(dlg);
        return;
    }
    if (!custCd.isEmpty()) {
        bool ok = false;
        const int code = custCd.toInt(&ok);
        OpenCidCustomer(ok ? code : 0, refresh, this);
        return;
    }
    const MsgAnswer a = MsgBox(QStringLiteral("번호등록 : 해당 전화번호를 고객으로 등록하실 경우 [예], 고객이외 전화번호로 "
                                              "등록하실려면 [아니오]를 선택하여 주십시오."),
                               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("발신자번호"));
    // Yes ends here even when the right is refused; only the other answer goes on to the dialog
    // for non-customer numbers.
    if (a == MsgAnswer::Yes) {
        // CanInsert says its refusal itself.
        if (CanInsert(QStringLiteral("D0000")))
            OpenCidNewCustomer(refresh, this);
        return;
    }
    QString phone = activeCellText(ColPhone);
    if (phone == QLatin1String("전화번호"))
        phone.clear();
    dlgCIDNotCustom dlg(this);
    dlg.prepareNew(phone, true);
    RunDialog(dlg);
}

// Minimises rather than closes, so the link stays up and a later call can bring the window back
// through callNotice.
void dlgCIDList::BtnExit_Click() {
    if (!gBusy)
        showMinimized();
}

// Spontaneous show events come from the window system, as when a minimised window is restored, and
// must not move it. The flag keeps later shows from undoing the place the user gave it.
void dlgCIDList::showEvent(QShowEvent* e) {
    // Centred on the screen the first time it shows.
    if (!m_centred && !e->spontaneous()) {
        m_centred = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            // Centres on the area left free by the taskbar: a frame 1100 wide in an area 1920 wide
            // starts at 410.
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    ListScreen::showEvent(e);
}
