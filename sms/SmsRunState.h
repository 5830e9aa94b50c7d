// What a bulk run over a handed-over list has sent, by recipient number and message, kept while
// the run is unfinished so that a start after a stop, a kill or a power cut offers only the
// numbers that have not had the message. Each unfinished run is one file in SmsRunsFolder(): its
// message, then one line a number as it goes (appended, so that a kill loses at most the line
// being written). A list handed over again, changed or not, is matched to the unfinished run that
// sent most of its numbers; a run that went through its whole list leaves nothing behind.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The folder of the unfinished runs: SMSData.runs in the settings folder.
QString SmsRunsFolder();

class SmsRunState {
public:
    enum Mark : char {
        Queued = 'q',
        InFlight = 'p', // handed to the service, no answer yet: it may have gone, so it counts as gone
        Sent = 's',
        Refused = 'r', // not sent: offered again
    };

    // `folder` empty: SmsRunsFolder().
    explicit SmsRunState(QString folder = {});
    ~SmsRunState();
    SmsRunState(const SmsRunState&) = delete;
    SmsRunState& operator=(const SmsRunState&) = delete;
    void setFolder(const QString& folder);

    // The key of each row of a list (its numbers in row order): the number's key and the how-many-th
    // time it stands in the list, so that a number listed twice is sent twice and a list
    // rewritten around it keeps its rows' keys.
    static QStringList RowKeys(const QStringList& numbers);
    // The key of each row of a run's rows (each with its `record`, from 1 for a handed-over row,
    // and its `number`): the RowKeys of the handed-over rows in their order, empty for the others.
    // `handed` tells whether any row was handed over.
    template <class Row>
    static QStringList HandedRowKeys(const QList<Row>& rows, bool* handed) {
        QStringList numbers;
        QList<qsizetype> at(rows.size(), -1);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i].record > 0) {
                at[i] = numbers.size();
                numbers << rows[i].number;
            }
        }
        const QStringList keys = RowKeys(numbers);
        QStringList out;
        out.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            out << (at[i] >= 0 ? keys[at[i]] : QString());
        *handed = !numbers.isEmpty();
        return out;
    }

    // What the unfinished runs hold of a list handed over.
    struct ListMatch {
        QString run;            // the unfinished run that sent most of the list's rows; empty for none
        QString message;        // that run's message
        qint64 went = 0;        // the list's rows it sent
        int otherRuns = 0;      // unfinished runs that sent none of the list's rows
        qint64 otherWent = 0;   // what those sent
    };
    ListMatch match(const QStringList& numbers) const;
    // The clerk's answer to a match: the run goes on from `run`, whose marks this state now holds;
    // or the whole list is sent again and that run's state goes.
    bool adopt(const QString& run);
    void discard(const QString& run);
    // The run this state holds is forgotten (the whole list again): its file goes.
    void reset();
    // This state lets go of the run it holds, its file left as it is (a new hand-off read).
    void release();
    // The file of the run this state holds; empty for none.
    const QString& run() const { return m_run; }
    const QString& message() const { return m_message; }

    // The state an earlier version kept beside the hand-off file (`oldFile`: a digest of the file
    // at `dataFile`, then one mark per record) taken up as an unfinished run of the list whose rows
    // are `rows` (each row's record from 1 and its number, in row order), its message unknown; a
    // state of another hand-off is dropped as that version dropped it. Either way the old file goes.
    struct ListRow {
        qint64 record = 0;
        QString number;
    };
    bool TakeUpOlder(const QString& oldFile, const QString& dataFile, const QList<ListRow>& rows);

    // A run's start with `message`: it goes on with the run this state holds when that run's message
    // is the same (or unknown, taken up from an earlier version), else it begins a run of its own
    // (the other stays as it was). False when the state cannot be written.
    bool begin(const QString& message);
    bool isOpen() const { return m_file.isOpen(); }
    // Whether the row of `key` went out (sent or in flight) in the run this state holds.
    bool went(const QString& key) const;
    // Which rows of a list went, row by row.
    QList<bool> wentRows(const QStringList& numbers) const;
    qint64 wentOut() const;
    // Marks the row of `key` (an empty key, a row typed in, is not kept), written through at once;
    // synced to the disk about once a second.
    void setMark(const QString& key, Mark mark);
    void sync();
    // The run's end: one that went through its whole list is finished and its file goes (its marks
    // stay in memory until the next run, for the window to untick what went); one that stopped is
    // kept, and stays the run this state holds.
    void end(bool finished);

private:
    struct RunFile {
        QString message;
        QHash<QString, char> marks;
        bool ok = false;
    };
    static RunFile read(const QString& path);
    QString folder() const;
    void closeFile();

    QString m_folder;
    QString m_run;
    QString m_message;
    QHash<QString, char> m_marks;
    QFile m_file;
    QElapsedTimer m_synced;
};

// Why a ticked row was passed over: its number had this message in the run already.
inline const QString kAlreadySentText = QStringLiteral("이 문구가 이미 전송된 번호");

// The state the program's hand-off read and its runs share.
SmsRunState& HandOffRunState();

// A hand-off read's offer of an unfinished run of its list (the list's `numbers`, the older runs'
// files taken up): the clerk is asked whether to go on with what the run did not send (`question`
// closing the first lines, the box titled `title`), and the run is adopted (true; `went` what it
// sent) or, at a No, discarded, as it is when it cannot be adopted and `discardUnadopted`. An
// unfinished run of another list is named in the ask, or with no run of this list in a notice of its
// own when `noticeAlone`.
bool OfferRunResume(SmsRunState& state, const QStringList& numbers, const QString& question,
                    const QString& title, bool noticeAlone, bool discardUnadopted, qint64* went);
