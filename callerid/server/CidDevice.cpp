/*
 * Turns serial port signals into calls and event lines: readyRead leads through the frame reader
 * to the call sink or the event writer, errorOccurred to portError and fault. SendDeviceCommand
 * needs a port that OpenSerialPort has opened. m_connected follows the traffic, not the port: a
 * command written or bytes read set it, fault clears it.
 */
#include "callerid/server/CidDevice.h"

#include "callerid/CidText.h"
#include "core/db/DbError.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"

namespace {

// The numbers by which ShowErrBox names the device's faults.
constexpr long kPortNotOpen = 8018;
constexpr long kPortFailed = 8015;

} // namespace

QString CidComDevice(int com) {
    // COM numbers start at 1, the array at 0: COM1 reads cidCom[0], and 0 or a number past the
    // last port answers empty.
    if (com < 1 || com > InstallSettings::kCidComPorts)
        return QString();
    return gInstall.cidCom[com - 1];
}

CidDevice::CidDevice(CidEventWriter events, QObject* parent) : QObject(parent), m_events(std::move(events)) {
    connect(&m_port, &QSerialPort::readyRead, this, &CidDevice::ReceiveSerialData);
    connect(&m_port, &QSerialPort::errorOccurred, this, &CidDevice::portError);
}

void CidDevice::close() {
    if (m_port.isOpen())
        m_port.close();
    // A fresh reader, so that a frame cut off on the old port is not joined to the first bytes of
    // the next one.
    m_frames = CidFrameReader();
}

bool CidDevice::OpenSerialPort(int com) {
    close();
    const QString device = CidComDevice(com);
    QString why;
    if (device.isEmpty()) {
        // One arg fills both places of %1: com 3 gives "COM3 : … (CIDCOM3)".
        why = QStringLiteral("COM%1 : 설치 설정에 장치가 없습니다 (CIDCOM%1)").arg(com);
    } else {
        m_port.setPortName(device);
        m_port.setBaudRate(QSerialPort::Baud19200);
        m_port.setParity(QSerialPort::NoParity);
        m_port.setDataBits(QSerialPort::Data8);
        m_port.setStopBits(QSerialPort::OneStop);
        m_port.setFlowControl(QSerialPort::NoFlowControl);
        // 0 means no limit in Qt, so input is not held back while the event loop is busy.
        m_port.setReadBufferSize(0);
        if (m_port.open(QIODevice::ReadWrite)) {
            // A pseudo-terminal has no modem lines: their refusal is no fault of the port.
            m_port.setDataTerminalReady(false);
            m_port.setRequestToSend(false);
            m_port.clearError();
            m_events(QStringLiteral("CID장비에 연결을 시도합니다. COM 포트 : %1").arg(com), CidEventPicture::Info);
            return true;
        }
        // The text is taken before clearError and close, which reset it.
        why = QStringLiteral("COM%1 (%2) : %3").arg(com).arg(device, m_port.errorString());
        m_port.clearError();
        close();
    }
    m_events(QStringLiteral("COM 포트를 열 수 없습니다. ") + why, CidEventPicture::Failure);
    MsgBox(QStringLiteral("COM 포트를 열수가 없습니다. 포트를 확인하십시오"), MsgIcon::Critical, MsgButtons::Ok,
           QStringLiteral("COM포트 연결에러"));
    return false;
}

bool CidDevice::SendDeviceCommand(char a, char b, char c) {
    const QByteArray command = CidDeviceCommand(a, b, c);
    if (!m_port.isOpen()) {
        fault(kPortNotOpen, QStringLiteral("CID장비의 통신포트가 열려 있지 않아 장비 시작 명령을 보낼 수 없습니다."));
        return false;
    }
    // write only fills Qt's buffer; flush tries to pass it to the port now. A short write or a
    // flush that sends nothing counts as failure.
    if (m_port.write(command) != command.size() || !m_port.flush()) {
        const QString why = m_port.errorString();
        m_port.clearError();
        fault(kPortFailed, QStringLiteral("장비 시작 명령을 보낼 수 없습니다 : ") + why);
        return false;
    }
    // Says that the command went out, not that the device has answered.
    m_connected = true;
    return true;
}

void CidDevice::fault(long number, const QString& description) {
    m_connected = false;
    m_events(description, CidEventPicture::Failure);
    ShowErrBox(DbError{number, description, QString()});
}

void CidDevice::ReceiveSerialData() {
    // Any bytes count, even without a complete frame, so the flag recovers by itself after a
    // fault.
    m_connected = true;
    const QByteArray bytes = m_port.readAll();
    // A read may end inside a frame or hold several, hence a reader that lives between calls and a
    // loop over its findings.
    for (const CidFrameEvent& e : m_frames.feed(bytes)) {
        switch (e.kind) {
        case CidFrameEvent::Call:
            if (m_calls)
                m_calls(e.line, e.number);
            break;
        case CidFrameEvent::NotCall:
            m_events(QStringLiteral("CID장비 자료 : ") + CidFrameShown(e.bytes), CidEventPicture::Info);
            break;
        case CidFrameEvent::Dropped:
            m_events(QStringLiteral("발신자번호가 되지 못한 CID장비 자료를 버렸습니다 : ") + CidFrameShown(e.bytes),
                     CidEventPicture::Failure);
            break;
        case CidFrameEvent::Refused:
            m_events(QStringLiteral("발신자번호가 숫자가 아니어서 받지 않았습니다 : ") + CidFrameShown(e.bytes),
                     CidEventPicture::Failure);
            break;
        case CidFrameEvent::TooLong:
            m_events(QStringLiteral("발신자번호가 장비의 18자리보다 길어서 받지 않았습니다 : ") + CidFrameShown(e.bytes),
                     CidEventPicture::Failure);
            break;
        }
    }
}

void CidDevice::portError(QSerialPort::SerialPortError error) {
    // The modem lines of a pseudo-terminal and a read that found nothing are no device faults.
    if (error == QSerialPort::NoError || error == QSerialPort::UnsupportedOperationError ||
        error == QSerialPort::TimeoutError)
        return;
    // A failed open also emits errorOccurred; OpenSerialPort reports that one itself.
    if (!m_port.isOpen())
        return;
    // clearError resets the text and emits errorOccurred again with NoError, which the first test
    // above ends.
    const QString why = m_port.errorString();
    m_port.clearError();
    // A port that went away (the adapter pulled) is closed, so that it reports once.
    if (error == QSerialPort::ResourceError)
        close();
    fault(kPortFailed, QStringLiteral("CID장비 통신 오류 : ") + why);
}
