// The caller-ID device on a serial port (kind "3"): one port open at a time, 19200 baud, no parity,
// 8 data bits, 1 stop bit, DTR and RTS off, raw bytes. COM n is the device that the installation
// setting CIDCOMn names. Every complete frame goes to the call sink; the reader's other findings
// and its faults go to the event writer.
#pragma once

#include "callerid/CidEvents.h"
#include "callerid/server/CidFrames.h"

#include <QObject>
#include <QSerialPort>

// The device path of COM `com` (1 to 8); empty for any other number.
QString CidComDevice(int com);

class CidDevice : public QObject {
    Q_OBJECT
public:
    explicit CidDevice(CidEventWriter events, QObject* parent = nullptr);

    void setCallSink(CidCallSink sink) { m_calls = std::move(sink); }

    // Closes the port open before, then opens COM `com`. A port that does not open is said in the
    // box "COM 포트를 열수가 없습니다. 포트를 확인하십시오" and answers false, nothing left open.
    bool OpenSerialPort(int com);
    // Writes 0x02, a, b, c, blanks to 21 characters and 0x03. Without an open port (kinds "1" and
    // "2", a port that failed): the device counts as not connected, with an event line and
    // ShowErrBox.
    bool SendDeviceCommand(char a, char b, char c);
    bool DeviceConnected() const { return m_connected; }
    bool isOpen() const { return m_port.isOpen(); }
    // The device path of the open port; empty when none is open.
    QString openDevice() const { return m_port.isOpen() ? m_port.portName() : QString(); }
    void close();

private:
    void ReceiveSerialData();
    void portError(QSerialPort::SerialPortError error);
    void fault(long number, const QString& description);

    CidEventWriter m_events;
    CidCallSink m_calls;
    QSerialPort m_port;
    CidFrameReader m_frames;
    bool m_connected = false;
};
