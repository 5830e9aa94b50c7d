// The hand-off file of the SMS programs, SMSData: records of 247 bytes in the Korean code page
// (CP949), no header, no separator, each ending in a carriage return. Orvessa writes the recipients
// there, the SMS program reads them at its start. The file lives in the settings folder (the
// program folder is not writable), readable by its owner alone.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>

class QTemporaryFile;

// One field of a record: offset and width in bytes, and the characters the writer keeps at most
// (0: the width).
struct SmsDataField {
    const char* name;
    int offset;
    int width;
    int chars;
};

// The record SMSDataRec, field by field; the writer fills RecKind, CustCd, CustNm, HPhoneNo and
// RecEnd, and leaves the rest blank.
inline constexpr int kSmsDataRecordSize = 247;
const std::array<SmsDataField, 19>& SMSDataRec();

// A recipient as the record holds it.
struct SmsDataEntry {
    QString custCd, custNm, hPhoneNo;
};

// A value in its field: trimmed, a control character as a blank, cut to `chars` characters and
// then to `width` bytes of CP949; a lead byte left alone by the cut becomes a blank; filled up to
// the width with blanks.
QByteArray SmsDataFieldBytes(QStringView value, int chars, int width);
// One record; an empty entry gives "S", 245 blanks and the carriage return.
QByteArray SmsDataRecord(const SmsDataEntry& entry);

// The file's place: SMSData in the settings folder.
QString SmsDataPath();

// Writes SMSData: `begin` deletes the old file and opens a new one under a temporary name beside
// it, `add` appends records, `finish` moves the whole file into place. A failure is reported
// through ReportError and comes back false; the temporary file goes with the writer, so that a
// failed hand-off leaves no half-written file.
class SmsDataWriter {
public:
    SmsDataWriter();
    ~SmsDataWriter();
    SmsDataWriter(const SmsDataWriter&) = delete;
    SmsDataWriter& operator=(const SmsDataWriter&) = delete;

    bool begin();
    bool add(const SmsDataEntry& entry);
    bool finish();
    qint64 count() const { return m_count; }

private:
    bool fail(const QString& what, const QString& file);
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_count = 0;
};
