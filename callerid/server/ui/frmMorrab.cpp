/*
 * Runs the server's window: it joins the device, the event list, the setup panel and the tray.
 * Form_Load hands the hooks set beforehand to the start-up steps, which work on the window through
 * MorrabView, and creates the tray afterwards. Events from the device, the call server and the
 * window itself meet in WriteEventLine, which feeds the list, the log file and the view. The click
 * handlers do nothing while gBusy is set, and closeEvent decides between hiding and a real end.
 */
#include "callerid/server/ui/frmMorrab.h"

#include "callerid/CidDb.h"
#include "callerid/server/CidDevice.h"
#include "callerid/server/CidEventLog.h"
#include "callerid/server/ui/CidEventModel.h"
#include "callerid/ui/CidPictures.h"
#include "callerid/server/ui/CidSetupPanel.h"
#include "callerid/ui/FrmTray.h"
#include "core/settings/InstallSettings.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QListView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Morrab");

// Every row as wide as a long line, so that the rows are uniform and none is measured on its own.
class EventLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        // At 7 pixels a digit the least width is 840: a 600-pixel line is reported as 840, a
        // 900-pixel one stays 900. The view is set to uniform item sizes, so it takes one row's
        // size for the rest.
        return {qMax(base.width(), option.fontMetrics.horizontalAdvance(QLatin1Char('0')) * 120), base.height()};
    }
};

} // namespace

frmMorrab::frmMorrab(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMorrab"));
    setWindowTitle(kTitle);
    setWindowIcon(CidTrayIcon());
    // The writer is handed over before the list exists. No event may be written until buildWindow
    // has made m_eventModel and m_tree, because WriteEventLine uses both.
    m_device = new CidDevice(EventWriter(), this);
    setCallSink({});
    buildWindow();

    auto* keys = new KeyMap(this);
    // F12 does the same as the setup button, including its busy check. Escape goes through
    // closeEvent, so after a complete load it hides the window instead of ending the program.
    keys->on(Qt::Key_F12, [this] { BtnSetupUpdate_Click(); })
        .on(Qt::Key_Escape, [this] { close(); })
        .shareWithAll();
}

frmMorrab::~frmMorrab() = default;

void frmMorrab::buildWindow() {
    auto* body = new QWidget(this);
    setCentralWidget(body);
    auto* v = new QVBoxLayout(body);

    auto* top = new QGridLayout;
    m_ip = new QLabel(body);
    m_ip->setObjectName(QStringLiteral("LblIPAddr"));
    m_ip->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_port = new QLineEdit(QString::number(gInstall.cidPort), body);
    m_port->setObjectName(QStringLiteral("txtServerPort"));
    m_port->setMaximumWidth(90);
    // The minus sign, the full stop, the slash and the digits, as the box has always taken them.
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-./0-9]*")), m_port));
    m_status = new QLabel(body);
    m_status->setObjectName(QStringLiteral("LblStatus"));
    auto* lamps = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_on[i] = new QLabel(body);
        m_on[i]->setObjectName(QStringLiteral("ImgOn_%1").arg(i));
        m_on[i]->setPixmap(CidLampPixmap(true));
        m_off[i] = new QLabel(body);
        m_off[i]->setObjectName(QStringLiteral("ImgOff_%1").arg(i));
        m_off[i]->setPixmap(CidLampPixmap(false));
        lamps->addWidget(m_on[i]);
        lamps->addWidget(m_off[i]);
        m_on[i]->hide();
    }
    lamps->addStretch();
    top->addWidget(new QLabel(QStringLiteral("IP 주소    : "), body), 0, 0);
    top->addWidget(m_ip, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("서버 Port  : "), body), 1, 0);
    top->addWidget(m_port, 1, 1, Qt::AlignLeft);
    top->addWidget(new QLabel(QStringLiteral("연결 상태 : "), body), 2, 0);
    top->addWidget(m_status, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("실행 상태 : "), body), 3, 0);
    top->addLayout(lamps, 3, 1);
    top->setColumnStretch(1, 1);
    v->addLayout(top);

    auto* heading = new QLabel(QStringLiteral("동작상태"), body);
    heading->setStyleSheet(QStringLiteral("font-weight: bold"));
    v->addWidget(heading);
    v->addWidget(new QLabel(QStringLiteral("현재 서버의 동작상태를 나타냅니다."), body));
    m_tree = new QListView(body);
    m_tree->setObjectName(QStringLiteral("TreeSocketApp"));
    m_tree->setIconSize(QSize(19, 17));
    m_tree->setUniformItemSizes(true);
    m_tree->setWordWrap(false);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setItemDelegate(new EventLineDelegate(m_tree));
    m_eventModel = new CidEventModel(m_events, this);
    m_tree->setModel(m_eventModel);
    v->addWidget(m_tree, 1);

    m_panel = new CidSetupPanel(body);
    m_panel->hide();
    v->addWidget(m_panel);

    auto* buttons = new QHBoxLayout;
    m_setup = new QPushButton(QStringLiteral("환경설정"), body);
    m_setup->setObjectName(QStringLiteral("BtnSetupUpdate"));
    m_cancel = new QPushButton(QStringLiteral("숨기기"), body);
    m_cancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(m_setup);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    v->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &frmMorrab::BtnCancel_Click);
    connect(m_setup, &QPushButton::clicked, this, &frmMorrab::BtnSetupUpdate_Click);
    connect(m_panel->closeButton(), &QPushButton::clicked, this, &frmMorrab::BtnSerchBarExit_Click);
    connect(m_panel->testButton(), &QPushButton::clicked, this, &frmMorrab::BtnConnectTest_Click);
    resize(520, 560);
}

// An empty sink brings back the event-line default, so the device is never left without a taker.
// The constructor uses this at the start, and the call server's closing hook uses it to detach the
// server.
void frmMorrab::setCallSink(CidCallSink sink) {
    if (!sink) {
        // Until the call handling takes them, a call is one line of the list.
        sink = [this](qint16 line, const QString& number) {
            WriteEventLine(QStringLiteral("발신자번호 수신 : %1회선 %2").arg(line).arg(number), CidEventPicture::Info);
        };
    }
    m_device->setCallSink(std::move(sink));
}

// The writer holds a plain pointer to the window, so whoever keeps it must not call it after the
// window is gone.
CidEventWriter frmMorrab::EventWriter() {
    return [this](const QString& message, CidEventPicture picture) { WriteEventLine(message, picture); };
}

// The order matters: the log file takes the text as the list stored it, so the append comes first,
// and the model is told once the line is there.
void frmMorrab::WriteEventLine(const QString& message, CidEventPicture picture) {
    m_events.append(message, picture);
    m_logFile.append(m_events.last().text);
    m_eventModel->lineAdded();
    // A burst of lines scrolls once, when the loop comes round.
    if (m_scrollPending)
        return;
    m_scrollPending = true;
    // Fifty lines written in one turn of the loop start one timer and scroll once. With the window
    // as context, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_scrollPending = false;
        m_tree->scrollToBottom();
    });
}

void frmMorrab::SetDeviceLamps(bool on) {
    for (int i = 0; i < 4; ++i) {
        m_on[i]->setVisible(on);
        m_off[i]->setVisible(!on);
    }
}

// The hooks are copied into the parts here, so one set later has no effect on this load. After
// NoArguments or Aborted there is no tray and m_hideOnClose stays false, so a close then really
// closes the window.
MorrabLoad frmMorrab::Form_Load(const QStringList& arguments, const QString& password) {
    MorrabStartParts parts;
    parts.device = m_device;
    parts.listen = m_listen;
    parts.localAddress = m_localAddress;
    const MorrabLoad load = RunMorrabStartup(*this, parts, m_settings, arguments, password);
    if (load == MorrabLoad::NoArguments || load == MorrabLoad::Aborted)
        return load;
    // From here a close hides the window. HiddenOnClose uses the tray without a null check, so the
    // tray must be made before the event loop can deliver a close.
    m_hideOnClose = true;
    // The tray's exit command runs this work before it closes the window, so the log is finished
    // while m_logFile still exists.
    m_tray = new FrmTray(this, MorrabTrayTexts(), [this] { m_logFile.finish(); }, this);
    // Without a tray the window keeps the tray's commands, so that it can still be ended.
    if (!m_tray->hasIcon())
        menuBar()->addMenu(m_tray->menu());
    return load;
}

// The answer to this one command sets the status text, the lamps and an event line together.
// BtnSetupUpdate_Click later reads the lamps to tell whether the device is connected.
bool frmMorrab::firstActivation() {
    if (m_device->SendDeviceCommand(' ', 'P', ' ')) {
        m_status->setText(QStringLiteral("CID장비에 연결되었습니다."));
        SetDeviceLamps(true);
        WriteEventLine(QStringLiteral("CID장비에 연결되었습니다."), CidEventPicture::Info);
    } else {
        m_status->setText(QStringLiteral("CID장비에 연결되지 않았습니다."));
        SetDeviceLamps(false);
        WriteEventLine(QStringLiteral("CID장비에 연결되지 않았습니다. 장비 또는 회선을 점검하십시오."),
                       CidEventPicture::Failure);
    }
    return true;
}

void frmMorrab::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    activateWhenShown(this);
}

void frmMorrab::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    HideMinimisedToTray(this, event, m_tray);
}

// A real close shuts the sockets first, which puts the default call sink back before the server is
// deleted, and then the device. ended comes last, when nothing is left to serve.
void frmMorrab::closeEvent(QCloseEvent* event) {
    // A hidden server goes on serving.
    if (HiddenOnClose(event, m_hideOnClose, m_tray))
        return;
    // The hook is empty unless listening succeeded, since the listener sets it as its last step.
    if (m_closeSockets)
        m_closeSockets();
    m_device->close();
    if (m_tray)
        m_tray->RemoveTrayIcon();
    event->accept();
    emit ended();
}

void frmMorrab::BtnCancel_Click() {
    if (gBusy)
        return;
    if (m_tray)
        m_tray->mHide();
    else
        showMinimized();
}

void frmMorrab::setPanelShown(bool shown) {
    // isHidden tells whether the panel itself was hidden. isVisible would also be false for an
    // open panel in a window that is not shown yet, as when the start-up opens it.
    if (shown == !m_panel->isHidden())
        return;
    // The window grows by the panel while it is open, so that the event list keeps its room.
    const int grow = m_panel->sizeHint().height() + centralWidget()->layout()->spacing();
    m_panel->setVisible(shown);
    // m_panelGrown remembers whether opening enlarged the window. A panel opened while the window
    // was hidden or maximised added nothing, so closing it must take nothing away.
    if (shown == m_panelGrown || (shown && (!isVisible() || isMaximized())))
        return;
    m_panelGrown = shown;
    // A height of 560 with a panel needing 200 asks for 760. If the screen offers 768 and the
    // frame takes 30, the window gets 738, so that its frame still fits.
    int h = height() + (shown ? grow : -grow);
    if (const QScreen* s = screen())
        h = qMin(h, s->availableGeometry().height() - (frameGeometry().height() - height()));
    resize(width(), qMax(h, minimumSizeHint().height()));
}

void frmMorrab::togglePanel() {
    setPanelShown(m_panel->isHidden());
}

void frmMorrab::BtnSetupUpdate_Click() {
    if (gBusy)
        return;
    // The first on-lamp stands for all four, as SetDeviceLamps switches them together. The panel
    // is toggled whether or not the message appears.
    if (!m_on[0]->isHidden())
        MsgBox(QStringLiteral("이미 연결이 되었습니다."), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("CID장비 연결"));
    else
        m_panel->clearTestStatus();
    togglePanel();
}

void frmMorrab::BtnSerchBarExit_Click() {
    if (gBusy)
        return;
    togglePanel();
}

// Opens the chosen ports in order and stops at the first failure. With 3, 0, 5, 0 it opens COM3,
// skips the zero, then opens COM5; if COM3 fails, COM5 is not tried.
bool frmMorrab::runPortTest(const CidSetupChoice& choice) {
    for (int com : choice.com) {
        if (com > 0 && !m_device->OpenSerialPort(com))
            return false;
    }
    return true;
}

// Kinds 1 and 2 count as connected without opening a port, kind 3 depends on runPortTest, and any
// other kind gets a message and the failed status. A connected result goes straight on to saving
// the choice with the address and port shown.
void frmMorrab::BtnConnectTest_Click() {
    if (gBusy)
        return;
    m_panel->clearTestStatus();
    if (m_port->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("서버 포트번호(Port)는 필수입니다. 반드시 입력하여 주십시오."), MsgIcon::Critical,
               MsgButtons::Ok, kTitle);
        m_port->setText(QString::number(gInstall.cidPort));
        m_port->setFocus();
        return;
    }
    // While this is set the other click handlers return at once, so the panel cannot be toggled
    // during the test. Each way out from here must clear it again.
    CidSetBusy(true);
    const CidSetupChoice choice = m_panel->choice();
    bool connected = false;
    if (choice.kind == 1 || choice.kind == 2) {
        connected = true;
    } else if (choice.kind == 3) {
        if (!runPortTest(choice)) {
            // The port's own box has said why; the test ends without a status.
            CidSetBusy(false);
            return;
        }
        connected = true;
    } else {
        CidSetBusy(false);
        MsgBox(QStringLiteral("CID 발신자번호 표시 장치가 선택되지 않았습니다. 선택하여 주십시오."), MsgIcon::Critical,
               MsgButtons::Ok, kTitle);
    }
    if (connected) {
        // The database is open for the reload and the save alone, and is closed whether or not the
        // save succeeds. When the save fails, the panel stays open with an empty status.
        CidOpenDB();
        LoadCidSettings(m_settings);
        CidSetBusy(true);
        if (SaveCidSetup(choice, m_ip->text(), m_port->text())) {
            m_panel->showTestStatus(true);
            setPanelShown(false);
            WriteEventLine(QStringLiteral("CID 설정을 저장하였습니다. 다음 시작부터 적용됩니다."), CidEventPicture::Done);
        }
        CidCloseDB();
    } else {
        m_panel->showTestStatus(false);
    }
    CidSetBusy(false);
}

// From here on come the MorrabView methods. The base is private, so the start-up reaches them
// through the reference Form_Load passes, not through the window's public face.
void frmMorrab::setAddress(const QString& address) {
    m_ip->setText(address);
}

QString frmMorrab::address() const {
    return m_ip->text();
}

void frmMorrab::setPortText(const QString& port) {
    m_port->setText(port);
}

QString frmMorrab::portText() const {
    return m_port->text();
}

void frmMorrab::showChoice(const CidSetupChoice& choice) {
    m_panel->showChoice(choice);
}

// Opens rather than toggles, so a repeated call leaves the panel open.
void frmMorrab::showSetupPanel() {
    setPanelShown(true);
}

void frmMorrab::writeEvent(const QString& message, CidEventPicture picture) {
    WriteEventLine(message, picture);
}
