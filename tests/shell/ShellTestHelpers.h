// Helpers for tests that drive the main window offscreen.
#pragma once

#include "core/settings/Session.h"
#include "shell/ChildWindows.h"
#include "core/app/FormRegistry.h"
#include "shell/Screens.h"
#include "shell/FrmLogin.h"
#include "shell/MDIForm1.h"
#include "shell/frmMaininformation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

// Shows the window and lets the window system activate it (its first activation).
inline void ShowAndActivate(MDIForm1& w) {
    w.show();
    w.activateWindow();
    QCoreApplication::processEvents();
}

// The open child windows of one form.
inline QList<QWidget*> OpenForms(const MDIForm1& w, const QString& form) {
    QList<QWidget*> out;
    for (QWidget* f : w.childWindows()->forms()) {
        if (f->objectName() == form)
            out << f;
    }
    return out;
}

inline QStringList OpenFormNames(const MDIForm1& w) {
    QStringList names;
    for (QWidget* f : w.childWindows()->forms())
        names << f->objectName();
    return names;
}

// The placeholders in place of the login screen and the start page, for tests of the main window's
// own mechanics: the real ones read the database on their first activation. Declare it before the
// main window.
struct LoginScreenStandIn {
    LoginScreenStandIn() {
        RegisterScreens();
        RegisterForm(QStringLiteral("FrmLogin"), {});
        RegisterForm(QStringLiteral("frmMaininformation"), {});
    }
    ~LoginScreenStandIn() {
        RegisterForm(QStringLiteral("FrmLogin"), [](QWidget* p) { return new FrmLogin(p); });
        RegisterForm(QStringLiteral("frmMaininformation"), [](QWidget* p) { return new frmMaininformation(p); });
    }
};

// Logs in as the login screen does: session values, then the ribbon. Nobody logged in afterwards.
struct SimulatedLogin {
    explicit SimulatedLogin(MDIForm1& w, int adminCd = 0) {
        gAdminCd = adminCd;
        gAdminNm = QStringLiteral("홍길동");
        gApprove = QStringLiteral("0");
        w.EnableRibbonBar();
        gLoggedIn = true;
    }
    ~SimulatedLogin() {
        gLoggedIn = false;
        gAdminCd = 0;
        gAdminNm.clear();
        gApprove.clear();
    }
};

// A window that refuses to close, as the request board does while its page loads.
class RefusingForm : public QWidget {
public:
    RefusingForm() { setObjectName(QStringLiteral("frmBoard")); }
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++asked;
        e->ignore();
    }
};
