// The tray of both caller-ID programs: the icon with its tip and start balloon, and the menu
// "단축메뉴" (two status entries that stay invisible, 열기 or 상태보기, 숨기기, the exit command). A
// double click brings the main window back. Where the desktop has no tray the window is minimised
// instead of hidden, and the window carries the same menu itself, so that it can still be ended.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QCloseEvent;
class QEvent;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// Set by the exit command before any window closes: until then closing the main window only hides
// it.
inline bool gExiting = false;

// Whether the desktop shows tray icons (QSystemTrayIcon's answer); tests set their own. Returns the
// check before.
using TrayPresenceCheck = std::function<bool()>;
TrayPresenceCheck SetTrayPresence(TrayPresenceCheck check);
bool TrayPresent();

struct CidTrayTexts {
    QString tip, balloon;
    QString connect, disconnect, restore, hide, exit;
};
CidTrayTexts MorrabTrayTexts();
CidTrayTexts HalvexTrayTexts();

class FrmTray : public QObject {
    Q_OBJECT
public:
    // `exitWork` runs inside the exit command after gExiting is set and before any window closes.
    FrmTray(QWidget* mainWindow, const CidTrayTexts& texts, std::function<void()> exitWork,
            QObject* parent = nullptr);
    ~FrmTray() override;

    // Whether the icon is up: false where the desktop has no tray.
    bool hasIcon() const { return m_icon != nullptr; }
    QSystemTrayIcon* icon() const { return m_icon; }
    // The menu "단축메뉴", on the icon or, without a tray, on the window.
    QMenu* menu() const { return m_menu; }
    QAction* action(const QString& name) const;

    void mRestore();
    // Hides the main window to the tray, or minimises it where there is none.
    void mHide();
    void mExit();
    void TrayLButtonDblClk();
    // Takes the icon down (the main window's final close).
    void RemoveTrayIcon();

private:
    QAction* add(const QString& name, const QString& caption, void (FrmTray::*slot)());

    QWidget* m_main;
    std::function<void()> m_exitWork;
    QMenu* m_menu;
    QSystemTrayIcon* m_icon = nullptr;
};

// A main window's state change: minimised while `tray` shows its icon, the window is never left
// minimised but hidden to the tray, to come back as it was.
void HideMinimisedToTray(QWidget* window, QEvent* event, const FrmTray* tray);
// A main window's close: with `hideOnClose`, until the exit command it only hides to `tray` (the
// event ignored, true); false when the window really closes.
bool HiddenOnClose(QCloseEvent* event, bool hideOnClose, FrmTray* tray);

// A caller-ID program's whole run: the shop's password taken before anything starts, the
// application (its name, the widgets' handlers, Qt's translations; the window hides to the tray, so
// only its exit command ends the program), then `start` with the arguments and the password; 1 when
// it starts nothing, else the event loop's end.
using CidProgramStart = std::function<bool(const QStringList& arguments, const QString& password)>;
int RunCidProgram(int argc, char* argv[], const QString& name, const CidProgramStart& start);
