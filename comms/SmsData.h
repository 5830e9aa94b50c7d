// The hand-off file of the SMS programs, SMSData: records of 247 bytes in the Korean code page
// (CP949), no header, no separator, each ending in a carriage return. Orvessa writes the recipients
// there, the SMS program reads them at its start. The file lives in the settings folder (the
// program folder is not writable), readable by its owner alone.
#pragma once

#include <QByteArray>
#include <QFile>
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
// Where an earlier version of the SMS programs kept which of its records a run had sent
// (SMSData.sent beside it); the programs take it up once and remove it.
QString SmsRunStatePath();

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

// A record as the SMS program reads it: the 17 fields from CustCd to ConvItem3 of SMSDataRec, each
// trimmed; `decoded` false when a field held bytes the code page does not know, a character cut
// short, a NUL or another control character (the record is then of no use).
inline constexpr int kSmsDataFieldCount = 17;
struct SmsDataFields {
    std::array<QString, kSmsDataFieldCount> values; // values[0] CustCd ... values[16] ConvItem3
    bool decoded = false;
    const QString& custCd() const { return values[0]; }
    const QString& custNm() const { return values[1]; }
    const QString& hPhoneNo() const { return values[2]; }
};
// One record's fields out of its 247 bytes.
SmsDataFields SmsDataRecordFields(QByteArrayView record);

// Reads SMSData record by record. Only whole records count: a remainder shorter than a record at the
// end of the file is not read.
class SmsDataReader {
public:
    // False when the file is missing or cannot be opened.
    bool open(const QString& path = SmsDataPath());
    qint64 count() const { return m_count; }
    // The next record; false at the end or when the file could not be read further.
    bool next(SmsDataFields* out);

private:
    QFile m_file;
    qint64 m_count = 0;
    qint64 m_read = 0;
};

// How many recipients SMSData holds: its whole records, 0 without the file and 0 for Orvessa's
// empty hand-off (one record without a number).
qint64 CountSMSDataRecords();
