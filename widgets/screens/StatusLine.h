// The status line that list screens write after each search, and the busy flag that keeps
// event handlers from starting a second operation in the middle of the first.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// The bracketed rights text of the logged-in user ("" for an unknown level).
QString GetApproveText();

// A count as "#,###,##0".
QString FormatCount(qint64 count);

// The whole status line for a screen's title and its row count.
QString StatusBarText(const QString& title, qint64 count);

// Writes StatusBarText into the main window's status line.
void SetStatusBarInfo(const QString& title, qint64 count);

// Writes a line of its own (the progress of a long action) into the status line.
void SetStatusText(const QString& text);

// Where the status line goes. The main window registers its pane; a line written before any
// window registered is handed over at registration. An empty sink unregisters.
using StatusSink = std::function<void(const QString&)>;
void SetStatusSink(StatusSink sink);

// -1: the flag is set and `form` shows the hourglass; 0: cleared and the default pointer;
// any other value only sets the flag.
void SetBusy(int flag, QWidget* form);

// Sets the busy flag for its lifetime, so that every way out of an operation (an early
// return, an error, an exception) puts it back as it found it: a guard inside another leaves the
// flag set until the outer one ends.
class BusyGuard {
public:
    explicit BusyGuard(QWidget* form);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    QPointer<QWidget> m_form; // the form may go while the operation runs
    bool m_wasBusy;
};
