#include "callerid/server/CidFrames.h"

namespace {

constexpr char kStart = 0x02;
constexpr char kEnd = 0x03;
constexpr int kCommandText = 21; // the command without its end byte
constexpr int kNumberFrom = 3;   // position 4
constexpr int kNumberLen = 18;   // positions 4 to 21

bool isControl(uchar c) {
    return c < 0x20 || c == 0x7f;
}

// The number field without its padding: blanks on both sides, NULs after the number.
QByteArray numberField(const QByteArray& text) {
    QByteArray field = text.mid(kNumberFrom, kNumberLen);
    while (!field.isEmpty() && (field.endsWith('\0') || field.endsWith(' ')))
        field.chop(1);
    return field.trimmed();
}

bool allDigits(const QByteArray& field) {
    for (char c : field)
        if (c < '0' || c > '9')
            return false;
    return true;
}

CidFrameEvent readFrame(const QByteArray& text) {
    CidFrameEvent e;
    e.bytes = text;
    const char digit = text.size() > 1 ? text.at(1) : 0;
    if (digit < '0' || digit > '9')
        return e;
    const QByteArray field = numberField(text);
    if (field.isEmpty())
        return e;
    // Anything but padding after the field is the rest of a longer number: no caller is half a number.
    for (char c : text.mid(kNumberFrom + kNumberLen))
        if (c != ' ' && c != '\0') {
            e.kind = CidFrameEvent::TooLong;
            return e;
        }
    // Digits, or the withheld "?": anything else in the number is no caller and reaches no desk or log.
    if (field != "?" && !allDigits(field)) {
        e.kind = CidFrameEvent::Refused;
        return e;
    }
    e.kind = CidFrameEvent::Call;
    e.line = qint16(digit - '0');
    e.number = QString::fromLatin1(field);
    return e;
}

} // namespace

QByteArray CidDeviceCommand(char a, char b, char c) {
    QByteArray text;
    text += kStart;
    text += a;
    text += b;
    text += c;
    text = text.leftJustified(kCommandText, ' ');
    text += kEnd;
    return text;
}

QString CidFrameShown(const QByteArray& bytes) {
    QString out;
    for (char ch : bytes) {
        const uchar c = uchar(ch);
        if (isControl(c) || c >= 0x80)
            out += QLatin1Char('<') + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0')) +
                   QLatin1Char('>');
        else
            out += QLatin1Char(ch);
    }
    return out;
}

QList<CidFrameEvent> CidFrameReader::feed(const QByteArray& bytes) {
    QList<CidFrameEvent> out;
    for (char c : bytes) {
        if (m_skipping) {
            // The rest of an overlong frame goes with its head, up to the next frame's start.
            if (c == kEnd) {
                m_skipping = false;
                continue;
            }
            if (c != kStart)
                continue;
            m_skipping = false;
        }
        if (c == kEnd) {
            out << readFrame(m_text);
            m_text.clear();
            continue;
        }
        if (c == kStart && !m_text.isEmpty()) {
            out << CidFrameEvent{CidFrameEvent::Dropped, 0, QString(), m_text};
            m_text.clear();
        }
        m_text += c;
        if (m_text.size() > kMaxFrame) {
            out << CidFrameEvent{CidFrameEvent::Dropped, 0, QString(), m_text};
            m_text.clear();
            m_skipping = true;
        }
    }
    return out;
}
