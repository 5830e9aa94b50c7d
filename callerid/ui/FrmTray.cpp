/*
 * Gives a caller-ID program its tray icon and menu, and turns minimising and closing into hiding.
 * The menu is built even where there is no tray, so the window can offer it in its menu bar.
 * gExiting separates the two kinds of close: mExit sets it before closing the window, and
 * HiddenOnClose lets the close through when it is set. RunCidProgram sets up the application
 * around this and runs the event loop.
 */
#include "callerid/ui/FrmTray.h"

#include "callerid/ui/CidPictures.h"
#include "core/app/SideProgram.h"
#include "core/settings/QtTranslations.h"
#include "widgets/WidgetHandlers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace {

// The static is made on first use, so it is ready whichever caller comes first, and it starts
// empty.
TrayPresenceCheck& presence() {
    static TrayPresenceCheck check;
    return check;
}

void forceForeground(QWidget* w) {
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
}

} // namespace

// Hands back the previous check so that the caller can restore it; an empty check returns
// TrayPresent to Qt's own answer.
TrayPresenceCheck SetTrayPresence(TrayPresenceCheck check) {
    TrayPresenceCheck before = presence();
    presence() = std::move(check);
    return before;
}

bool TrayPresent() {
    return presence() ? presence()() : QSystemTrayIcon::isSystemTrayAvailable();
}

CidTrayTexts MorrabTrayTexts() {
    return {QStringLiteral("Morrab"),          QStringLiteral("  Morrab Start...."),
            QStringLiteral("서버에 연결됨"),    QStringLiteral("연결되지 않음"),
            QStringLiteral("상태보기(&R)"),     QStringLiteral("숨기기(&H)"),
            QStringLiteral("Morrab종료(&X)")};
}

CidTrayTexts HalvexTrayTexts() {
    return {QStringLiteral("Halvex"),          QStringLiteral("  Halvex Start..."),
            QStringLiteral("서버에 연결됨."),   QStringLiteral("연결되지 않음."),
            QStringLiteral("열기(&R)"),         QStringLiteral("숨기기(&H)"),
            QStringLiteral("프로그램종료(&X)")};
}

FrmTray::FrmTray(QWidget* mainWindow, const CidTrayTexts& texts, std::function<void()> exitWork, QObject* parent)
    : QObject(parent), m_main(mainWindow), m_exitWork(std::move(exitWork)), m_menu(new QMenu(QStringLiteral("단축메뉴"))) {
    setObjectName(QStringLiteral("FrmTray"));
    m_menu->setObjectName(QStringLiteral("mShort"));
    m_menu->setTitle(texts.tip);
    // These two entries have no slot and start hidden; they can be reached by name through
    // action().
    add(QStringLiteral("mConnect"), texts.connect, nullptr)->setVisible(false);
    add(QStringLiteral("mDisConnect"), texts.disconnect, nullptr)->setVisible(false);
    m_menu->addSeparator()->setObjectName(QStringLiteral("spr2"));
    add(QStringLiteral("mRestore"), texts.restore, &FrmTray::mRestore);
    add(QStringLiteral("mHide"), texts.hide, &FrmTray::mHide);
    m_menu->addSeparator()->setObjectName(QStringLiteral("spr1"));
    add(QStringLiteral("mExit"), texts.exit, &FrmTray::mExit);

    if (!TrayPresent())
        return;
    m_icon = new QSystemTrayIcon(CidTrayIcon(), this);
    m_icon->setToolTip(texts.tip);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            TrayLButtonDblClk();
    });
    m_icon->show();
    m_icon->showMessage(texts.tip, texts.balloon, QSystemTrayIcon::Information);
}

FrmTray::~FrmTray() {
    // The menu has no parent, and QSystemTrayIcon does not take ownership of its context menu, so
    // it is deleted here.
    delete m_menu;
}

QAction* FrmTray::add(const QString& name, const QString& caption, void (FrmTray::*slot)()) {
    QAction* a = m_menu->addAction(caption);
    a->setObjectName(name);
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    return a;
}

// Gives null when no entry has that name.
QAction* FrmTray::action(const QString& name) const {
    return m_menu->findChild<QAction*>(name);
}

void FrmTray::mRestore() {
    if (m_main->isVisible() && !m_main->isMinimized()) {
        forceForeground(m_main);
        return;
    }
    m_main->showNormal();
    forceForeground(m_main);
}

void FrmTray::mHide() {
    if (m_icon)
        m_main->hide();
    else
        m_main->showMinimized();
}

void FrmTray::TrayLButtonDblClk() {
    if (!m_main->isVisible() || m_main->isMinimized())
        mRestore();
    forceForeground(m_main);
}

// May run twice on the way out, from mExit and again from the window's closeEvent; hiding a hidden
// icon changes nothing.
void FrmTray::RemoveTrayIcon() {
    if (m_icon)
        m_icon->hide();
}

void FrmTray::mExit() {
    QCoreApplication::processEvents();
    // Must be set before the close below, or HiddenOnClose would hide the window and the program
    // would go on. The exit work also comes before the close, while the window it uses is still
    // whole.
    gExiting = true;
    if (m_exitWork)
        m_exitWork();
    RemoveTrayIcon();
    QCoreApplication::processEvents();
    m_main->close();
    QCoreApplication::processEvents();
}

void HideMinimisedToTray(QWidget* window, QEvent* event, const FrmTray* tray) {
    if (event->type() != QEvent::WindowStateChange || !window->isMinimized() || !tray || !tray->hasIcon())
        return;
    // Hiding waits for the next turn of the loop, when the state change has been handled. The
    // minimised bit is cleared first, so the window does not come back minimised; the other state
    // bits are kept.
    QTimer::singleShot(0, window, [window] {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->hide();
    });
}

// True means the close became a hide, and the caller must leave its own shutdown undone. The tray
// may be null only while hideOnClose is false.
bool HiddenOnClose(QCloseEvent* event, bool hideOnClose, FrmTray* tray) {
    if (!hideOnClose || gExiting)
        return false;
    event->ignore();
    tray->mHide();
    return true;
}

int RunCidProgram(int argc, char* argv[], const QString& name, const CidProgramStart& start) {
    const QString password = TakeSidePassword();
    QApplication app(argc, argv);
    QApplication::setApplicationName(name);
    // Qt would otherwise quit once the last visible window closed, but the program must go on
    // while hidden in the tray. Morrab quits through the window's ended signal instead.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallWidgetHandlers();
    LoadQtTranslations();
    // mid(1) drops the program's own path. A start that returns false ends with code 1, and the
    // event loop is not entered.
    if (!start(QCoreApplication::arguments().mid(1), password))
        return 1;
    return app.exec();
}
