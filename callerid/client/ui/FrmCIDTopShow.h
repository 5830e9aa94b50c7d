// The caller-ID client's one window, titled "발신자번호 대기 리스트" (Orvessa knows a running copy
// by its running name): a small frameless panel at the top right, never in the taskbar, that lists
// the day's calls with their state, shows who is connected and whether Morrab answers, and pops up
// each call the server announces. A double click on a call opens its caller's record or takes the
// call. Hiding, minimising or closing it sends it to the tray; only the tray's exit ends it.
// A database that does not answer on the way of a call is said in the status line, never in a box:
// the list keeps the rows it has and is read again every few seconds until the database answers.
#pragma once

#include "callerid/client/CidClientData.h"
#include "widgets/screens/FirstActivation.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class CidCallPopup;
class CidClientSession;
class FrmTray;
class QLabel;
class QPushButton;
class QFrame;
class QTimer;
class SpreadGrid;

class FrmCIDTopShow : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    explicit FrmCIDTopShow(QWidget* parent = nullptr);
    ~FrmCIDTopShow() override;

    // The load: the line, the user panel, the server's address, the grid, the first attempt, the
    // tray.
    void Form_Load(const QStringList& arguments, const QString& password);

    // Refills the list from the call log (or once more after the refill that runs).
    void CIDPopDataShow();
    static constexpr int kListRetryMs = 5000;
    // The list's own connection answers within this or is taken for away.
    static constexpr int kListDeadlineMs = 1000;
    void setListRetryInterval(int ms);
    // Whether the last read of the list failed (the status line says so, a retry is due).
    bool listWaiting() const { return m_listFailed; }
    // The double click on `col` of list row `row`.
    void fpSpread_DblClick(int col, int row);

    void SetConnectLamp(bool on);
    void BtnHelp_Click();
    void BtnHide_Click();

    CidClientSession* session() const { return m_session; }
    CidCallPopup* popup() const { return m_popup; }
    SpreadGrid* grid() const { return m_grid; }
    FrmTray* tray() const { return m_tray; }
    QLabel* status() const { return m_status; }
    QLabel* userPanel() const { return m_admin; }
    QFrame* helpPanel() const { return m_help; }
    const CidClientSetup& setup() const { return m_setup; }
    // How many reads of the list have run (whole or the new calls), for the window's watchers.
    int refillCount() const { return m_refills; }

signals:
    // The window closed for good: the program ends.
    void ended();
    // A refill ended (read or failed).
    void refilled();

protected:
    bool firstActivation() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void ReadServerAddress();
    void InitCallGrid();
    void fillFromLog();
    void refillWithConnection();
    void newCallsWithConnection();
    void showRows();
    void listFailed(const QString& why);
    void listAnswered();

    CidClientSession* m_session = nullptr;
    CidCallPopup* m_popup = nullptr;
    SpreadGrid* m_grid = nullptr;
    FrmTray* m_tray = nullptr;
    QLabel* m_admin = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_on[2] = {};
    QLabel* m_off[2] = {};
    QFrame* m_help = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_hide = nullptr;
    CidClientSetup m_setup;
    bool m_hideOnClose = false;
    bool m_shownBefore = false;
    int m_refills = 0;
    std::shared_ptr<CidPopRows> m_rows = std::make_shared<CidPopRows>();
    QDate m_listDay; // the office day the rows are of; null before the first read
    bool m_listFailed = false;
    QTimer* m_listRetry = nullptr;
    CidCallDb m_listDb{kListDeadlineMs};
};
