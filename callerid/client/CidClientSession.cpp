#include "callerid/client/CidClientSession.h"

#include "callerid/CidText.h"
#include "comms/CidClientLink.h"
#include "core/app/MsgBox.h"

#include <QTimer>

namespace {

const QString kClosed = QStringLiteral("발신자번호 표시 서버와의 연결을 끊었습니다.");

} // namespace

QStringList CidPopupParts(const QStringList& noticeParts) {
    QStringList parts = CidNoticeParts(noticeParts.join(QLatin1Char('|')));
    if (parts[2].isEmpty())
        parts[2] = QStringLiteral("미등록고객");
    if (parts[1] == QLatin1String("?"))
        parts[1] = QStringLiteral("번호표시 제한");
    else if (const QString shown = FormatTelStr(parts[1]); !shown.isEmpty())
        parts[1] = shown;
    return parts;
}

CidClientSession::CidClientSession(const QString& userCode, std::optional<QByteArray> key, QObject* parent)
    : QObject(parent), m_link(new CidClientLink(userCode, key.value_or(QByteArray()), this)),
      m_timer(new QTimer(this)) {
    m_timer->setInterval(kRetryMs);
    connect(m_timer, &QTimer::timeout, this, &CidClientSession::Timer1_Timer);
    connect(m_link, &CidClientLink::stateChanged, this, [this](int state) {
        // The connecting states show while an attempt runs; the events below word its end.
        if (state >= 3 && state <= 6)
            setStatus(CidSocketStateText(state));
    });
    connect(m_link, &CidClientLink::connected, this, [this] {
        setStatus(QStringLiteral("발신자번호 표시 서버에 연결되었습니다."));
        setLamps(true);
        m_timer->stop();
    });
    connect(m_link, &CidClientLink::failed, this, [this] {
        setStatus(QStringLiteral("Morrab가 실행되어 있지 않습니다."));
        setLamps(false);
        m_timer->start();
    });
    connect(m_link, &CidClientLink::closedByServer, this, [this] {
        // The server went away on purpose: no attempt follows until the program starts again.
        setStatus(kClosed);
        setLamps(false);
    });
    connect(m_link, &CidClientLink::refused, this, [this] {
        // As after a lost connection: the real server may be back at the next tick.
        setStatus(QStringLiteral("서버 인증 실패"));
        setLamps(false);
        m_timer->start();
    });
    connect(m_link, &CidClientLink::notice, this, &CidClientSession::onNotice);
    connect(m_link, &CidClientLink::refreshed, this, [this] {
        // Another desk's take changes nothing here; this desk's own shows at once.
        if (m_takesWaiting == 0)
            return;
        --m_takesWaiting;
        refill();
    });
}

CidClientSession::~CidClientSession() = default;

bool CidClientSession::start(const QString& host, const QString& port) {
    m_host = host.trimmed();
    if (m_host.isEmpty())
        return false;
    const std::optional<quint16> number = CidServerPort(port);
    if (!number) {
        // An empty port has had the set-up box already.
        if (!port.trimmed().isEmpty())
            MsgBox(QStringLiteral("발신자번호 표시 서버의 포트 번호(%1)가 올바르지 않습니다. "
                                  "장비가 있는 PC의 서버 설정을 확인하여 주십시오.")
                       .arg(port.trimmed()),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("발신자번호 표시"));
        m_host.clear();
        return false;
    }
    m_port = *number;
    attempt(QStringLiteral("발신자번호 표시 서버와 연결을 시도합니다."));
    return true;
}

void CidClientSession::Timer1_Timer() {
    if (m_host.isEmpty()) {
        MsgBox(QStringLiteral("CID 발신자서버의 IP주소를 가지고 오지 못하였습니다."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("Morrab IP주소"));
        return;
    }
    const int n = m_retryCnt++;
    attempt(QString::number(n) + QStringLiteral("번째 발신자번호 서버와 연결을 시도합니다."));
}

void CidClientSession::attempt(const QString& lead) {
    int state = m_link->stateNumber();
    if (state == 9 || state == 8) {
        m_link->close();
        setStatus(kClosed);
        setLamps(false);
        // Closed here: no longer the error of the attempt before.
        state = 0;
    }
    setStatus(lead);
    setStatus(CidSocketStateText(state));
    // An attempt still pending keeps the timer for the next tick.
    m_link->connectTo(m_host, m_port);
}

bool CidClientSession::isConnected() const {
    return m_link->isConnected();
}

bool CidClientSession::sendCallHandled(const CidCallHandled& handled) {
    const bool sent = m_link->sendCallHandled(handled);
    // The server's "R" after this take says the call is marked: the list then shows it taken.
    if (sent)
        ++m_takesWaiting;
    return sent;
}

void CidClientSession::refill() {
    run(false);
}

void CidClientSession::run(bool onlyNew) {
    if (m_refilling) {
        (onlyNew ? m_newAgain : m_refillAgain) = true;
        return;
    }
    m_refilling = true;
    bool full = !onlyNew;
    do {
        m_refillAgain = false;
        m_newAgain = false;
        if (!full && m_newCalls)
            m_newCalls();
        else if (m_refill)
            m_refill();
        // A whole refill asked for meanwhile holds the new calls too.
        full = m_refillAgain;
    } while (m_refillAgain || m_newAgain);
    m_refilling = false;
}

void CidClientSession::onNotice(const QStringList& parts) {
    m_parts = CidPopupParts(parts);
    emit popupWanted(m_parts);
    run(true);
}

void CidClientSession::setStatus(const QString& text) {
    m_status = text;
    emit statusChanged(text);
}

void CidClientSession::setLamps(bool on) {
    m_lamps = on;
    emit lampsChanged(on);
}
