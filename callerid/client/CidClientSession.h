// The caller-ID client's side of the connection to Morrab, as its window shows it: the attempts
// (the load's and the timer's every five seconds after a socket error or a server that did not
// prove itself, never after the server closed), the status line and the lamps, and the notices. A
// notice is put into its parts as the popup shows them and the popup is asked for at once, before
// any database read (the notice carries the caller); then the list reads the calls that are new. A
// notice that arrives while a read runs (a read lets the event loop run) pops up at once and its
// read follows that read; a read never starts inside another. The server's "R" after a take this
// desk sent refills the list, so that the taker sees the call taken. No widgets: the window
// connects its status label, lamps and popup to the signals.
#pragma once

#include "comms/CidWire.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class CidClientLink;
class QTimer;

// A notice's parts as the popup shows them: an empty name "미등록고객", a withheld number "?"
// "번호표시 제한", a number with its dashes as the lists show it (FormatTelStr).
QStringList CidPopupParts(const QStringList& noticeParts);

class CidClientSession : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 5000;

    // `key` the dialogue's key (CidWireKey of the installation); without one every server is refused.
    CidClientSession(const QString& userCode, std::optional<QByteArray> key, QObject* parent = nullptr);
    ~CidClientSession() override;

    // What a refill runs (the window's CIDPopDataShow with the connection around it).
    void setRefill(std::function<void()> refill) { m_refill = std::move(refill); }
    // What a notice runs after its popup: the read of the calls after the last the list holds;
    // without one, the refill.
    void setNewCalls(std::function<void()> read) { m_newCalls = std::move(read); }

    // The load's attempt at `host` and `port` (the settings row's texts). False when there is no
    // host (nothing tried, no timer) or the port is no port (said in a box, nothing tried).
    bool start(const QString& host, const QString& port);
    // The timer's tick (Timer1_Timer): one more attempt, numbered from 0.
    void Timer1_Timer();
    // Refills the list now, or once more after the refill that runs.
    void refill();

    QTimer* timer() const { return m_timer; }
    int retryCount() const { return m_retryCnt; }
    bool isConnected() const;
    bool lampsOn() const { return m_lamps; }
    const QString& statusText() const { return m_status; }
    const QStringList& noticeParts() const { return m_parts; }
    bool refilling() const { return m_refilling; }
    CidClientLink* link() const { return m_link; }

    // Sends a taken call; false when not connected (nothing sent).
    bool sendCallHandled(const CidCallHandled& handled);

signals:
    void statusChanged(const QString& text);
    void lampsChanged(bool on);
    // A notice came: the popup of noticeParts().
    void popupWanted(const QStringList& parts);

private:
    void attempt(const QString& lead);
    void setStatus(const QString& text);
    void setLamps(bool on);
    void onNotice(const QStringList& parts);
    void run(bool onlyNew);

    CidClientLink* m_link;
    QTimer* m_timer;
    QString m_host;
    quint16 m_port = 0;
    int m_retryCnt = 0;
    bool m_lamps = false;
    QString m_status;
    QStringList m_parts;
    std::function<void()> m_refill;
    std::function<void()> m_newCalls;
    bool m_refilling = false;
    bool m_refillAgain = false;
    bool m_newAgain = false;
    int m_takesWaiting = 0; // this desk's takes whose "R" has not come yet
};
