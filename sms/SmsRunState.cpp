/*
 * Remembers on disk which recipients of a bulk send have gone out, so an interrupted run can be
 * resumed without sending twice. Each run is one file: a head, the message, then one appended line
 * per mark. match() finds the run that fits a list, adopt() loads its marks, begin() opens the
 * file for appending, setMark() records each row and end() closes it. The marks in memory mirror
 * the file and answer went(). OfferRunResume puts the choice to the user.
 */
#include "sms/SmsRunState.h"

#include "core/app/MsgBox.h"
#include "core/settings/AppPaths.h"
#include "sms/RecipientRules.h"
#include "sms/SmsSendRules.h"

#include <QCryptographicHash>
#include <QDir>
#include <QUrl>
#include <QUuid>
#include <unistd.h>

namespace {

const QByteArray kHead = "ORVSMSRUN3\n";
const QString kSuffix = QStringLiteral(".run");
// The disk is told now and then, not at every row: a write per row already outlives a killed
// program; a power cut may lose the marks of the last second.
constexpr qint64 kSyncEveryMs = 1000;

// A message in flight counts as gone: its outcome is unknown, and sending it again could deliver
// it twice.
bool gone(char mark) {
    return mark == SmsRunState::Sent || mark == SmsRunState::InFlight;
}

bool isMark(char c) {
    return c == SmsRunState::Queued || c == SmsRunState::InFlight || c == SmsRunState::Sent ||
           c == SmsRunState::Refused;
}

} // namespace

QString SmsRunsFolder() {
    return AppFile(QStringLiteral("SMSData.runs"));
}

SmsRunState::SmsRunState(QString folder) : m_folder(std::move(folder)) {}

SmsRunState::~SmsRunState() {
    closeFile();
}

// The held run belongs to the old folder, so it is let go first; its file stays there.
void SmsRunState::setFolder(const QString& folder) {
    release();
    m_folder = folder;
}

QString SmsRunState::folder() const {
    return m_folder.isEmpty() ? SmsRunsFolder() : m_folder;
}

// Keys follow the number and not the row, so a list whose order changed still matches. Repeats are
// numbered: "010-1234-5678" and "01012345678" give "01012345678#1" and "01012345678#2". A blank
// number gets an empty key, which is never marked.
QStringList SmsRunState::RowKeys(const QStringList& numbers) {
    QStringList keys;
    keys.reserve(numbers.size());
    QHash<QString, int> seen;
    seen.reserve(numbers.size());
    for (const QString& n : numbers) {
        const QString key = RecipientNumberKey(n);
        keys << (key.isEmpty() ? QString() : key + QLatin1Char('#') + QString::number(++seen[key]));
    }
    return keys;
}

// ok stays false until the head and the message line have been read, so callers can tell a foreign
// or cut file from a run without marks.
SmsRunState::RunFile SmsRunState::read(const QString& path) {
    RunFile run;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return run;
    // The size limit keeps a large foreign file without line breaks from being read whole for this
    // test.
    if (f.readLine(kHead.size() + 1) != kHead)
        return run;
    const QByteArray message = f.readLine();
    if (!message.startsWith("M ") || !message.endsWith('\n'))
        return run;
    // Drops the "M " and the line end. Base64 keeps a message of several lines on this one line.
    run.message = QString::fromUtf8(QByteArray::fromBase64(message.mid(2).chopped(1)));
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        // A line cut short by a kill is no mark.
        if (line.size() < 4 || !line.endsWith('\n') || line[1] != ' ' || !isMark(line[0]))
            continue;
        // A later line for the same key replaces the earlier one, so the last mark written is the
        // one that counts.
        run.marks.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(2).chopped(1))), line[0]);
    }
    run.ok = true;
    return run;
}

SmsRunState::ListMatch SmsRunState::match(const QStringList& numbers) const {
    struct Seen {
        QString path, message;
        qint64 went = 0, all = 0;
    };
    QList<Seen> runs;
    const QStringList keys = RowKeys(numbers);
    const QDir dir(folder());
    for (const QString& name : dir.entryList({QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Name)) {
        const RunFile run = read(dir.filePath(name));
        if (!run.ok)
            continue;
        Seen s{dir.filePath(name), run.message};
        // went counts only the rows of this list, all counts everything the run sent: a run with 8
        // gone, 5 of them in the list, gives 5 and 8.
        for (const QString& k : keys)
            s.went += !k.isEmpty() && gone(run.marks.value(k)) ? 1 : 0;
        for (char mark : run.marks)
            s.all += gone(mark) ? 1 : 0;
        runs << s;
    }
    ListMatch m;
    qsizetype best = -1;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        // Needs at least one row in common; on a tie the first file in name order stays chosen.
        if (runs[i].went > 0 && (best < 0 || runs[i].went > runs[best].went))
            best = i;
    }
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (i == best) {
            m.run = runs[i].path;
            m.message = runs[i].message;
            m.went = runs[i].went;
        } else if (runs[i].all > 0) {
            // A run that sent nothing yet holds nothing to keep from anyone.
            ++m.otherRuns;
            m.otherWent += runs[i].all;
        }
    }
    return m;
}

// Loads the run without opening its file for writing; begin() does that. If the file cannot be
// read, the marks held before stay.
bool SmsRunState::adopt(const QString& run) {
    closeFile();
    const RunFile r = read(run);
    if (!r.ok)
        return false;
    m_run = run;
    m_message = r.message;
    m_marks = r.marks;
    return true;
}

void SmsRunState::discard(const QString& run) {
    if (run == m_run)
        reset();
    else if (!run.isEmpty())
        QFile::remove(run);
}

// Deletes the held run's file as well; release() forgets the run but leaves its file to be found
// by match().
void SmsRunState::reset() {
    closeFile();
    if (!m_run.isEmpty())
        QFile::remove(m_run);
    m_run.clear();
    m_message.clear();
    m_marks.clear();
}

void SmsRunState::release() {
    closeFile();
    m_run.clear();
    m_message.clear();
    m_marks.clear();
}

bool SmsRunState::begin(const QString& message) {
    closeFile();
    // Appends to the held run only for the same message, or when the run has none, as those made
    // by TakeUpOlder. Otherwise a new file is started.
    if (!m_run.isEmpty() && (m_message.isEmpty() || m_message == message) && QFile::exists(m_run)) {
        m_file.setFileName(m_run);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            m_synced.start();
            return true;
        }
    }
    // A run of its own; the one held before, of another message, stays unfinished on the disk.
    m_run.clear();
    m_message = message;
    m_marks.clear();
    // The numbers sent are the customers': the folder is its owner's alone.
    if (!QDir().mkpath(folder()))
        return false;
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path =
        QDir(folder()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix);
    m_file.setFileName(path);
    // NewOnly refuses an existing file, so another run's marks are never overwritten.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray head = kHead + "M " + message.toUtf8().toBase64() + '\n';
    // A run without a complete head could not be read back, so a partial file is removed and the
    // start fails.
    if (m_file.write(head) != head.size() || !m_file.flush()) {
        m_file.close();
        QFile::remove(path);
        return false;
    }
    // Set only once the head is written, so m_run never names a file that failed to start.
    m_run = path;
    sync();
    return true;
}

// Converts the older format, a 96-byte head followed by one mark byte per record, into a run file
// of the present one. True only when at least one row had gone out and the new run was started.
bool SmsRunState::TakeUpOlder(const QString& oldFile, const QString& dataFile, const QList<ListRow>& rows) {
    constexpr qint64 kOldHeader = 96;
    QFile old(oldFile);
    if (!old.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = old.read(kOldHeader);
    const QByteArray marks = old.readAll();
    old.close();
    // Removed before the checks, so the older file is tried once, whatever the result.
    QFile::remove(oldFile);
    QFile data(dataFile);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!data.open(QIODevice::ReadOnly) || !hash.addData(&data))
        return false;
    // The head holds the SHA-256 of the data file, so marks made for other data are refused. The
    // 11 characters and 64 hex digits are padded to 95, and the line end makes 96.
    QByteArray expected = "ORVSMSRUN2 " + hash.result().toHex();
    expected = expected.leftJustified(kOldHeader - 1, ' ', true) + '\n';
    if (head != expected)
        return false;
    QStringList numbers;
    for (const ListRow& r : rows)
        numbers << r.number;
    const QStringList keys = RowKeys(numbers);
    QHash<QString, char> gone;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Records count from 1 and the mark bytes from 0: record 1 reads marks[0]. A record
        // outside the marks is skipped.
        const qint64 at = rows[i].record - 1;
        // That version's in-flight mark counted as gone too.
        if (!keys[i].isEmpty() && at >= 0 && at < marks.size() && (marks[at] == 's' || marks[at] == 'p'))
            gone.insert(keys[i], Sent);
    }
    if (gone.isEmpty())
        return false;
    // With no run held, begin() must create a new file and cannot append to an earlier one. The
    // release after the marks closes it and leaves it on disk for match().
    release();
    if (!begin(QString()))
        return false;
    for (auto it = gone.cbegin(); it != gone.cend(); ++it)
        setMark(it.key(), Mark(it.value()));
    release();
    return true;
}

bool SmsRunState::went(const QString& key) const {
    return !key.isEmpty() && gone(m_marks.value(key));
}

QList<bool> SmsRunState::wentRows(const QStringList& numbers) const {
    QList<bool> rows;
    rows.reserve(numbers.size());
    for (const QString& k : RowKeys(numbers))
        rows << went(k);
    return rows;
}

qint64 SmsRunState::wentOut() const {
    qint64 n = 0;
    for (char mark : m_marks)
        n += gone(mark) ? 1 : 0;
    return n;
}

void SmsRunState::setMark(const QString& key, Mark mark) {
    // An unchanged mark writes nothing, so the file grows only when a state changes.
    if (key.isEmpty() || m_marks.value(key) == mark)
        return;
    m_marks.insert(key, mark);
    // Without an open file the mark is still kept in memory, so went() is right for this session.
    if (!m_file.isOpen())
        return;
    // Percent-encoding turns the "#" of the key into "%23" and keeps spaces and line ends out of
    // the line.
    const QByteArray line = QByteArray(1, char(mark)) + ' ' + QUrl::toPercentEncoding(key) + '\n';
    if (m_file.write(line) == line.size())
        m_file.flush();
    if (!m_synced.isValid() || m_synced.elapsed() >= kSyncEveryMs)
        sync();
}

void SmsRunState::sync() {
    if (m_file.isOpen()) {
        m_file.flush();
        ::fdatasync(m_file.handle());
    }
    // Restarted at each sync, so the next one waits for a mark at least a second later.
    m_synced.start();
}

// An unfinished run keeps its file and m_run, so a later begin() with the same message goes on
// appending to it.
void SmsRunState::end(bool finished) {
    closeFile();
    if (finished && !m_run.isEmpty()) {
        // Nothing is left to resume; what went stays known to this window until its next run.
        QFile::remove(m_run);
        m_run.clear();
    }
}

// Syncs before closing, so the marks since the last timed sync reach the disk too.
void SmsRunState::closeFile() {
    if (m_file.isOpen()) {
        sync();
        m_file.close();
    }
}

// One state for the whole process, created at the first call.
SmsRunState& HandOffRunState() {
    static SmsRunState state;
    return state;
}

// True only when an earlier run was adopted, and went is written only then. False covers no
// matching run, a "No" and a run that could not be read.
bool OfferRunResume(SmsRunState& state, const QStringList& numbers, const QString& question,
                    const QString& title, bool noticeAlone, bool discardUnadopted, qint64* went) {
    const SmsRunState::ListMatch m = state.match(numbers);
    const QString others =
        m.otherRuns > 0
            ? QStringLiteral("다른 목록의 끝나지 않은 발송이 있습니다 (전송 %1건). 그 기록은 그대로 둡니다.")
                  .arg(SmsCountText(m.otherWent))
            : QString();
    if (m.run.isEmpty()) {
        if (!others.isEmpty() && noticeAlone)
            MsgBox(others, MsgIcon::Information, MsgButtons::Ok, title);
        return false;
    }
    QString text = QStringLiteral("이전 발송에서 %1건이 이미 전송되었습니다.").arg(SmsCountText(m.went)) +
                   QStringLiteral("\r\n\r\n") + question + QStringLiteral("\r\n") +
                   QStringLiteral("('아니오'를 누르시면 목록 전체를 다시 보냅니다.)");
    if (!others.isEmpty())
        text += QStringLiteral("\r\n\r\n") + others;
    // Any answer but Yes deletes the matched run, so its marks cannot hold rows back when the
    // whole list is sent again.
    if (MsgBox(text, MsgIcon::Question, MsgButtons::YesNo, title) != MsgAnswer::Yes) {
        state.discard(m.run);
        return false;
    }
    if (!state.adopt(m.run)) {
        if (discardUnadopted)
            state.discard(m.run);
        return false;
    }
    *went = m.went;
    return true;
}
