// The caller-ID device's frames, as bytes: the start command the server writes, and the reading of
// what the device sends. A frame is a run of bytes ended by 0x03: position 2 the line's digit,
// positions 4 to 21 the caller's number padded with blanks ("?" when withheld).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// 0x02, the three characters, blanks up to 21 characters, then 0x03: 22 bytes. The start command is
// CidDeviceCommand(' ', 'P', ' ').
QByteArray CidDeviceCommand(char a, char b, char c);

// The bytes as an event line can show them: each control byte as "<hex>" (NUL "<00>").
QString CidFrameShown(const QByteArray& bytes);

struct CidFrameEvent {
    enum Kind {
        Call,    // a complete frame with a line digit and a number
        NotCall, // a complete frame without them (noise, the device's answer to a command)
        Dropped, // bytes that never became a frame
        Refused, // a complete frame whose number holds more than digits or the withheld "?"
        TooLong, // a complete frame whose number runs past its field: refused, never cut
    };
    Kind kind = NotCall;
    qint16 line = 0;
    QString number; // digits or "?", its padding stripped
    QByteArray bytes; // the frame or what was dropped, without the end byte
};

// Gathers the bytes of one frame from one read to the next: a read may bring part of a frame or
// several. A start byte (0x02) begins a frame afresh, so that noise before it is dropped rather
// than read as the frame's head; a frame that runs past kMaxFrame bytes without its end byte is
// dropped whole, up to the next start or end byte, so that no tail of it is read as a frame.
class CidFrameReader {
public:
    static constexpr int kMaxFrame = 64;
    QList<CidFrameEvent> feed(const QByteArray& bytes);
    // What is gathered of the frame still open.
    const QByteArray& pending() const { return m_text; }

private:
    QByteArray m_text;
    bool m_skipping = false;
};
