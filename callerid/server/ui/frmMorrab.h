// The caller-ID server's one window, titled "Morrab" (Orvessa knows a running copy by its running
// name): the address and port it publishes, the device's status and lamps, the event list
// TreeSocketApp that every part of the server reports to, the setup panel, and the tray. Minimising
// or closing hides it to the tray (minimises it where the desktop has none); only the exit command
// ends it, writing the day's event log first.
#pragma once

#include "callerid/server/CidEventList.h"
#include "callerid/server/CidEventLog.h"
#include "callerid/server/CidStartup.h"
#include "widgets/screens/FirstActivation.h"

#include <QMainWindow>
#include <functional>

class CidDevice;
class CidEventModel;
class CidSetupPanel;
class FrmTray;
class QLabel;
class QLineEdit;
class QPushButton;
class QListView;

class frmMorrab : public QMainWindow, public FirstActivation, private MorrabView {
    Q_OBJECT
public:
    explicit frmMorrab(QWidget* parent = nullptr);
    ~frmMorrab() override;

    // What the call-handling side brings, set before the load: the listening of start-up step 13,
    // the sockets' closing at the exit, and who takes the device's calls (until one is set, each
    // call is an event line).
    void setListener(CidListenHook listen) { m_listen = std::move(listen); }
    void setSocketsClose(std::function<void()> close) { m_closeSockets = std::move(close); }
    void setCallSink(CidCallSink sink);
    // Where the adapters' address comes from (tests name none); empty: GetLocalIPAddress.
    void setLocalAddressSource(std::function<QString()> source) { m_localAddress = std::move(source); }

    // The load: the start-up's steps, then the tray. NoArguments: the program ends.
    MorrabLoad Form_Load(const QStringList& arguments, const QString& password);

    // The event list as the server's parts write to it.
    CidEventWriter EventWriter();
    void WriteEventLine(const QString& message, CidEventPicture picture);
    const CidEventList& events() const { return m_events; }
    const CidEventFile& logFile() const { return m_logFile; }
    // What TreeSocketApp shows: the last CidEventModel::kShown lines.
    const CidEventModel* eventModel() const { return m_eventModel; }

    void SetDeviceLamps(bool on);
    CidDevice* device() const { return m_device; }
    FrmTray* tray() const { return m_tray; }
    CidSetupPanel* setupPanel() const { return m_panel; }
    const CidServerSettings& settings() const { return m_settings; }

    void BtnCancel_Click();
    void BtnSetupUpdate_Click();
    void BtnSerchBarExit_Click();
    void BtnConnectTest_Click();

Q_SIGNALS:
    // The window closed for good: the program ends.
    void ended();

protected:
    bool firstActivation() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // MorrabView
    void setAddress(const QString& address) override;
    QString address() const override;
    void setPortText(const QString& port) override;
    QString portText() const override;
    void showChoice(const CidSetupChoice& choice) override;
    void showSetupPanel() override;
    void writeEvent(const QString& message, CidEventPicture picture) override;

    void buildWindow();
    void togglePanel();
    void setPanelShown(bool shown);
    bool runPortTest(const CidSetupChoice& choice);

    QLabel* m_ip;
    QLineEdit* m_port;
    QLabel* m_status;
    QLabel* m_on[4];
    QLabel* m_off[4];
    QListView* m_tree;
    CidEventModel* m_eventModel;
    bool m_scrollPending = false;
    QPushButton* m_cancel;
    QPushButton* m_setup;
    CidSetupPanel* m_panel;
    CidDevice* m_device;
    FrmTray* m_tray = nullptr;
    CidEventList m_events;
    CidEventFile m_logFile;
    CidServerSettings m_settings;
    CidListenHook m_listen;
    std::function<void()> m_closeSockets;
    std::function<QString()> m_localAddress;
    bool m_hideOnClose = false;
    bool m_panelGrown = false; // the window grew by the open panel
};
