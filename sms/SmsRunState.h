// What a bulk run has done with each record of the hand-off file, kept beside it (SMSData.sent)
// and written as the rows go out, so that a start after a stop, a kill or a power cut offers only
// the records not yet sent. The file names the list it belongs to by a digest of the hand-off's
// bytes: the same list handed over again finds it, a state of another list is dropped when it is
// opened.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

class SmsRunState {
public:
    enum Mark : char {
        Queued = '.',
        InFlight = 'p', // handed to the service, no answer yet: it may have gone, so it counts as gone
        Sent = 's',
        Refused = 'r', // not sent: offered again
    };

    // Opens the state of the hand-off at `dataPath` holding `records` records; one of another
    // hand-off, or none, starts with every record queued. False when it cannot be written.
    bool open(qint64 records, const QString& dataPath, const QString& statePath);
    bool isOpen() const { return m_file.isOpen(); }
    void close();

    qint64 records() const { return m_marks.size(); }
    // The records that went out (sent or in flight).
    qint64 wentOut() const;
    // Whether record `record` (from 1) went out.
    bool went(qint64 record) const;
    Mark mark(qint64 record) const;
    // Marks record `record` (from 1), written through to the file at once; synced to the disk about
    // once a second (`sync` at the run's end).
    void setMark(qint64 record, Mark mark);
    void sync();
    // Every record queued again: the whole list is to be sent.
    void reset();

private:
    QFile m_file;
    QByteArray m_marks;
    QElapsedTimer m_synced;
};

// The state of the hand-off file the program read at its start, opened by its reader.
SmsRunState& HandOffRunState();
