// The login window: the main window's first child. It checks the login, fills the session and
// starts it, and closes itself; until then the main window refuses every working command.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
struct Refusal;

class FrmLogin : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    explicit FrmLogin(QWidget* parent = nullptr);

    // The login road; Enter in the password box runs it too.
    void BtnLogin_Click();
    QSize sizeHint() const override { return {920, 640}; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Fills the window, probes the database and checks the version.
    bool firstActivation() override;

private:
    void buildPanel();
    void buildHintAndBanner();
    void placeHint();
    void refuse(const Refusal& refusal, QLineEdit* focus);
    void clearBoxes();
    void askDuplicate(const QString& loginId);
    void startBuiltInSession();
    void startUserSession();
    void closeWindow();

    QLabel* BgGround;
    QFrame* PicLogin;
    QFrame* Panel3;
    QLabel* Label4;
    QFrame* PlLoginID;
    QLineEdit* txtLoginID;
    QLabel* Label2;
    QFrame* PlLoginPasswd;
    QLineEdit* txtLoginPasswd;
    QCheckBox* ChkLoginID;
    QToolButton* BtnLogin;
    QLabel* Label1;
    QFrame* PLBuutonBar;
    QLabel* Label6;
    QLabel* Label5;
    QLabel* lblVersion;
    QFrame* PLBanner;

    bool m_centred = false;
};
