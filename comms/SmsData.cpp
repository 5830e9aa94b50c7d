/*
 * Turns recipients into fixed records of 247 bytes and back, with one file between the two
 * directions. On the way out SmsDataRecord lays out the values that SmsDataFieldBytes has fitted,
 * and SmsDataWriter appends the records to a temporary file that takes the final name in finish.
 * The writer needs begin first: without an open file add and finish return false. On the way in
 * SmsDataReader cuts the file into records and SmsDataRecordFields decodes them. Both directions
 * take their offsets and widths from the table in SMSDataRec, so a change there moves writer and
 * reader together.
 */
#include "comms/SmsData.h"

#include "core/settings/AppPaths.h"
#include "core/text/Cp949.h"
#include "core/app/ErrorReport.h"
#include "core/app/MousePointer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

const std::array<SmsDataField, 19>& SMSDataRec() {
    // Each offset is the previous offset plus the previous width: 41 + 16 puts JuminNo at 57, and
    // RecEnd at 246 with width 1 gives the record size of 247. The code below picks entries by
    // index, so their order counts as much as their numbers.
    static const std::array<SmsDataField, 19> rec{{
        {"RecKind", 0, 1, 0},      {"CustCd", 1, 20, 20},      {"CustNm", 21, 20, 20},
        {"HPhoneNo", 41, 16, 15},  {"JuminNo", 57, 13, 0},     {"PayDay", 70, 2, 0},
        {"PayAmt", 72, 10, 0},     {"AccountNo", 82, 20, 0},   {"BankNm", 102, 12, 0},
        {"ContSDt", 114, 10, 0},   {"ContEDt", 124, 10, 0},    {"DelayCnt", 134, 2, 0},
        {"DelayAmt", 136, 10, 0},  {"MemberID", 146, 20, 0},   {"MemberPwd", 166, 20, 0},
        {"ConvItem1", 186, 20, 0}, {"ConvItem2", 206, 20, 0},  {"ConvItem3", 226, 20, 0},
        {"RecEnd", 246, 1, 0},
    }};
    return rec;
}

QByteArray SmsDataFieldBytes(QStringView value, int chars, int width) {
    QString text = value.trimmed().toString();
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    // This limit counts characters before the encoding, the width counts bytes after it. Twelve
    // Hangul syllables pass a limit of 20 characters, but make 24 bytes and are cut to 20 further
    // down.
    if (chars > 0 && text.size() > chars) {
        int cut = chars;
        if (text.at(cut - 1).isHighSurrogate())
            --cut; // never half a character
        text.truncate(cut);
    }
    QByteArray bytes = ToCp949(text);
    if (bytes.size() > width) {
        // A lead byte (0x81 and up) begins a two-byte character.
        int end = 0;
        // Steps over whole characters, so that the cut cannot split a pair. With a width of 20,
        // one letter and ten Hangul syllables make 21 bytes: the walk stops at 19 and the padding
        // adds one blank.
        while (end < width) {
            const int len = static_cast<unsigned char>(bytes.at(end)) >= 0x81 ? 2 : 1;
            if (end + len > width)
                break;
            end += len;
        }
        bytes.truncate(end);
    }
    if (bytes.size() < width)
        bytes.append(width - bytes.size(), ' ');
    return bytes;
}

QByteArray SmsDataRecord(const SmsDataEntry& entry) {
    const auto& rec = SMSDataRec();
    QByteArray out(kSmsDataRecordSize, ' ');
    out[rec[0].offset] = 'S';
    auto put = [&out](const SmsDataField& f, const QString& value) {
        // The replacement is exactly as wide as what it replaces, since SmsDataFieldBytes cuts and
        // pads to the width. The offsets of the later fields therefore hold.
        out.replace(f.offset, f.width, SmsDataFieldBytes(value, f.chars, f.width));
    };
    put(rec[1], entry.custCd);
    put(rec[2], entry.custNm);
    put(rec[3], entry.hPhoneNo);
    out[rec[18].offset] = '\r';
    return out;
}

QString SmsDataPath() {
    return AppFile(QStringLiteral("SMSData"));
}

QString SmsRunStatePath() {
    return AppFile(QStringLiteral("SMSData.sent"));
}

SmsDataWriter::SmsDataWriter() = default;

// The temporary file, when still there, goes with it.
SmsDataWriter::~SmsDataWriter() = default;

bool SmsDataWriter::fail(const QString& what, const QString& file) {
    ReportError({DbErr::CommandFailed,
                 QStringLiteral("문자메시지 발송 파일을 ") + what + QStringLiteral(": ") +
                     QDir::toNativeSeparators(file),
                 QString()});
    // Dropping the object removes the temporary file from the disk, and the null pointer makes a
    // later add or finish return false.
    m_file.reset();
    return false;
}

bool SmsDataWriter::begin() {
    const QString path = SmsDataPath();
    const QFileInfo old(path);
    // The link test is there for a link whose target is gone: exists() follows the link and says
    // no. The old file goes first, so a failure further on leaves no earlier recipient list to be
    // picked up.
    if (old.exists() || old.isSymLink()) {
        if (old.isDir() || !QFile::remove(path))
            return fail(QStringLiteral("지울 수 없습니다"), path);
    }
    if (!QDir().mkpath(AppPath()))
        return fail(QStringLiteral("만들 수 없습니다"), path);
    // A temporary file is its owner's alone (0600) from its creation on.
    m_file = std::make_unique<QTemporaryFile>(path + QStringLiteral(".XXXXXX"));
    if (!m_file->open())
        return fail(QStringLiteral("만들 수 없습니다"), path);
    m_count = 0;
    return true;
}

bool SmsDataWriter::add(const SmsDataEntry& entry) {
    if (!m_file)
        return false;
    const QByteArray record = SmsDataRecord(entry);
    if (m_file->write(record) != record.size())
        return fail(QStringLiteral("쓸 수 없습니다"), SmsDataPath());
    ++m_count;
    return true;
}

bool SmsDataWriter::finish() {
    if (!m_file)
        return false;
    const QString path = SmsDataPath();
    // Writes may still sit in the buffer, so a full disk can show up only at this flush.
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError)
        return fail(QStringLiteral("쓸 수 없습니다"), path);
    m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The file still removes itself at this point, so a failed rename leaves nothing behind.
    if (!m_file->rename(path))
        return fail(QStringLiteral("저장할 수 없습니다"), path);
    // After the rename the object stands for the final file; without this line the reset below
    // would delete the finished hand-off.
    m_file->setAutoRemove(false);
    m_file.reset();
    return true;
}

SmsDataFields SmsDataRecordFields(QByteArrayView record) {
    SmsDataFields out;
    // A shorter view would let the slices below run past its end. The result then has empty values
    // and `decoded` false.
    if (record.size() < kSmsDataRecordSize)
        return out;
    const auto& rec = SMSDataRec();
    out.decoded = true;
    for (int i = 0; i < kSmsDataFieldCount; ++i) {
        // The values start one field later than the record, as RecKind is left out: value 2 comes
        // from entry 3, HPhoneNo.
        const SmsDataField& f = rec[size_t(i) + 1];
        const std::optional<QString> text = FromCp949(record.sliced(f.offset, f.width));
        if (!text) {
            out.decoded = false;
            continue;
        }
        // Tested before the trimming, which would otherwise hide a tab or line break at the edge
        // of a field. The loop goes on after a bad field, so values can be filled although
        // `decoded` is false.
        for (const QChar c : *text) {
            if (c.category() == QChar::Other_Control)
                out.decoded = false;
        }
        out.values[size_t(i)] = text->trimmed();
    }
    return out;
}

bool SmsDataReader::open(const QString& path) {
    m_file.close();
    m_file.setFileName(path);
    // Reset before the tests, so that after a failed open count() gives 0 and next() false.
    m_count = m_read = 0;
    if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly))
        return false;
    // Whole division drops a remainder: 500 bytes give 2 records and leave 6 bytes unread.
    m_count = m_file.size() / kSmsDataRecordSize;
    return true;
}

bool SmsDataReader::next(SmsDataFields* out) {
    if (!m_file.isOpen() || m_read >= m_count)
        return false;
    char bytes[kSmsDataRecordSize];
    if (m_file.read(bytes, kSmsDataRecordSize) != kSmsDataRecordSize) {
        m_count = m_read; // the file shrank or failed under us: what was read stands
        return false;
    }
    ++m_read;
    *out = SmsDataRecordFields(QByteArrayView(bytes, kSmsDataRecordSize));
    return true;
}

qint64 CountSMSDataRecords() {
    SmsDataReader reader;
    if (!reader.open())
        return 0;
    ShowHourglass();
    qint64 count = reader.count();
    SmsDataFields first;
    // A single record is the one case that needs a look inside, because the empty hand-off is one
    // record long. Two or more are counted unread.
    if (count == 1 && (!reader.next(&first) || first.hPhoneNo().isEmpty()))
        count = 0;
    RestorePointer();
    return count;
}
