#include "shell/MDIForm1.h"

#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/LoginHistory.h"
#include "core/app/MsgBox.h"
#include "core/app/OpenForms.h"
#include "core/settings/Session.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/screens/StatusLine.h"
#include "shell/ChildWindows.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandIcons.h"
#include "core/app/FormRegistry.h"
#include "shell/RibbonBar.h"
#include "shell/RibbonLayout.h"
#include "shell/Screens.h"
#include "shell/StatusPanes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMessageBox>
#include <QStatusBar>
#include <QScreen>
#include <QTimer>

namespace {

MDIForm1* gMainWindow = nullptr;

const QString kLoginForm = QStringLiteral("FrmLogin");
const QString kLoginCaption = QStringLiteral("프로그램 로그인");

// The program's own windows count as an activation when they hand it back; message boxes and
// the system's file dialogs do not, nor do other programs.
bool isOwnForm(const QWidget* w) {
    return w && !qobject_cast<const QMessageBox*>(w) && !qobject_cast<const QFileDialog*>(w);
}

} // namespace

MDIForm1::MDIForm1(QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)), m_ribbon(new RibbonBar(this)),
      m_children(new ChildWindows(m_mdi)), m_dispatcher(new CommandDispatcher(this, m_children,
                                                                              [this] {
                                                                                  int cancel = 0;
                                                                                  MDIForm_Unload(cancel);
                                                                              })),
      m_end([this] {
          hide();
          QCoreApplication::exit(0);
      }) {
    gMainWindow = this;
    setInstance(this);
    RegisterScreens();
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(gProductTitle);
    setWindowIcon(CommandIcon(kAppButtonIcon));
    QApplication::setWindowIcon(windowIcon());
    setMinimumSize(1024, 768);
    resize(1280, 900);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(QColor(0xE4, 0xE8, 0xEE));
    setCentralWidget(m_mdi);

    QFont barFont = font();
    barFont.setPointSize(9);
    m_ribbon->setFont(barFont);
    setMenuWidget(m_ribbon);
    connect(m_ribbon, &RibbonBar::execute, this, &MDIForm1::CommandBars_Execute);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("MDiStatusBar"));
    bar->setFont(barFont);
    InitStatusBar(bar, gInstall.supportTel);
    for (int id : {kPaneCompany, kPaneStatusLine, kPaneSupport})
        connect(FindStatusPane(bar, id), &StatusPane::clicked, this, &MDIForm1::MDiStatusBar_PaneClick);
    SetStatusSink([this](const QString& text) { SetStatusPaneText(kPaneStatusLine, text); });
    // A form's open window: a child window, else a pane of this window. What lies in the work area
    // is the child windows' to say (a closed child window may linger there).
    SetOpenFormLookup([this](const QString& form) -> QWidget* {
        if (QWidget* w = m_children->find(form))
            return w;
        QWidget* pane = findChild<QWidget*>(form);
        return pane && !m_mdi->isAncestorOf(pane) ? pane : nullptr;
    });
    SetOpenFormsLookup([this](const QString& form) { return m_children->findAll(form); });
    // The features' openers that show a list beside their screen show it here.
    SetFormShower([this](const QString& form, const QString& caption) { ShowForm(form, caption); });
}

MDIForm1::~MDIForm1() {
    SetStatusSink({});
    SetOpenFormLookup({});
    SetOpenFormsLookup({});
    if (gMainWindow == this) {
        gMainWindow = nullptr;
        setInstance(nullptr);
        SetFormShower({});
    }
    delete m_dispatcher;
}

MDIForm1* MDIForm1::instance() {
    return gMainWindow;
}

void MDIForm1::EnableRibbonBar() {
    for (int id : kRibbonTabIds)
        m_ribbon->setTabShown(id, true);
}

void MDIForm1::showOnScreen() {
    const QScreen* where = screen();
    // The title bar and borders are not known before the first show.
    if (where) {
        const QSize free = where->availableGeometry().size();
        if (width() > free.width() || height() + kUnframedAllowance > free.height()) {
            // A 1366x768 screen holds less than the usual least height with the title bar: the
            // window gives way rather than put its status bar below the edge.
            setMinimumHeight(qMin(minimumHeight(), free.height() - kUnframedAllowance));
            showMaximized();
            return;
        }
    }
    show();
}

void MDIForm1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Without a window manager the window may never be made active: the first activation then
    // happens once the window is up.
    if (mActivateCnt == 0)
        QTimer::singleShot(0, this, [this] {
            if (mActivateCnt == 0 && isVisible())
                MDIForm_Activate();
        });
}

void MDIForm1::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        m_leftForOwnWindow = isOwnForm(QApplication::activeWindow());
        return;
    }
    if (mActivateCnt == 0 || m_leftForOwnWindow)
        MDIForm_Activate();
    m_leftForOwnWindow = false;
}

void MDIForm1::MDIForm_Activate() {
    if (mActivateCnt == 0)
        showLoginScreen();
    if (mActivateCnt < 2)
        ++mActivateCnt;
}

void MDIForm1::showLoginScreen() {
    m_dispatcher->showSingleForm(kLoginForm, kLoginCaption);
}

void MDIForm1::CommandBars_Execute(int id) {
    if (!gLoggedIn) {
        if (id == kCmdExit) {
            int cancel = 0;
            MDIForm_Unload(cancel);
        } else {
            MsgBox(QStringLiteral("프로그램 사용을 위해서 로그인을 하여 주십시오.!"), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("프로그램 로그인"));
        }
        return;
    }
    // The first command after the login clears what the login left open.
    if (mActivateCnt == 1) {
        m_children->closeAll();
        mActivateCnt = 2;
    }
    m_dispatcher->run(id);
}

void MDIForm1::MDiStatusBar_PaneClick(int paneId) {
    if (paneId == kPaneSupport)
        RunWebPage(gInstall.homeUrl, QStringLiteral("HOMEURL"));
}

void MDIForm1::SetStatusPaneText(int paneId, const QString& text) {
    if (StatusPane* pane = FindStatusPane(statusBar(), paneId))
        pane->setText(text);
}

QString MDIForm1::statusPaneText(int paneId) const {
    const StatusPane* pane = FindStatusPane(statusBar(), paneId);
    return pane ? pane->text() : QString();
}

QWidget* MDIForm1::ShowForm(const QString& form, const QString& caption) {
    return m_dispatcher->showSingleForm(form, caption.isEmpty() ? FormCaption(form) : caption);
}

QWidget* MDIForm1::ActiveForm() const {
    return m_children->activeForm();
}

void MDIForm1::closeEvent(QCloseEvent* e) {
    if (m_ended) {
        e->accept();
        return;
    }
    // As the window system does: the child windows go before the question is asked.
    m_children->closeAll();
    int cancel = 0;
    MDIForm_Unload(cancel);
    e->setAccepted(cancel == 0);
}

void MDIForm1::MDIForm_Unload(int& cancel) {
    const MsgAnswer answer =
        MsgBox(QStringLiteral("프로그램 종료 : ") + gProductTitle + QStringLiteral("를 종료하시겠습니까?"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("프로그램 종료"));
    if (answer != MsgAnswer::Yes) {
        cancel = 1;
        if (!gLoggedIn)
            showLoginScreen();
        return;
    }
    closeOtherWindows();
    writeLogoutRow();
    CloseDB();
    CloseDB2();
    m_ended = true;
    m_end();
}

void MDIForm1::closeOtherWindows() {
    m_children->closeAll();
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible())
            others << w;
    }
    for (const QPointer<QWidget>& w : others) {
        QCoreApplication::processEvents();
        if (w)
            w->close();
        QCoreApplication::processEvents();
    }
}

void MDIForm1::writeLogoutRow() {
    // Only a session that logged in has something to log out.
    if (!gLoggedIn)
        return;
    if (OpenDB() || OpenDB())
        WriteLoginHistory(LoginOut);
}
