// "문자메시지 발송하기": the modal window every send goes through. It shows the target count, the
// counters and the progress and offers a reserved time; what its run button does (the time's
// check, the credit, the send or a cancel) is a run that each edition brings, so that every
// edition works its own way through the same window and its own send engine.
#pragma once

#include "sms/SmsTimes.h"
#include "widgets/screens/FirstActivation.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class MakeSMSTransport;

// What the run button does, while the program is not busy: true when it ran (the window has
// closed or closes), false when the window stays open (a time in the past, not enough credit).
class SmsTransportRun {
public:
    virtual ~SmsTransportRun() = default;
    virtual bool run(MakeSMSTransport& window) = 0;
    // The edition's part of the window's first activation, after the counts are shown.
    virtual void firstActivation(MakeSMSTransport&) {}
};

class MakeSMSTransport : public QDialog, public FirstActivation {
    Q_OBJECT
public:
    // `run` stays the caller's and outlives the window.
    explicit MakeSMSTransport(SmsTransportRun* run, QWidget* parent = nullptr);

    // The edition's run the window was made with.
    SmsTransportRun* run() const { return m_run; }

    // The caller's protocol before showing: the target count in LblSendSMS(0) and lblStatus, and
    // the messages left as the main window's strip holds them (its tag).
    void SetTarget(int count);
    void SetLeftTag(const QString& left);
    // The number in LblSendSMS(0)'s caption.
    int targetCount() const;
    // The reserved time as picked, nothing when ChkTime is not ticked.
    std::optional<ReservedPick> reservedPick() const;
    void focusReservedDate();
    void focusReservedMinutes();

    // The progress line as it stands before a run.
    void SetStatusLine(const QString& line);
    // The window as a cancel of reservations: its caption and title, the count row's caption and
    // the run button's, and no reserved time.
    void ShowCancelMode(const QString& title, const QString& countCaption, const QString& runButton);
    // A run's progress reported whole (the bar's maximum and position, the counters, the line),
    // painted at once.
    void showProgress(int maximum, int position, int done, int failed, const QString& status);

    void Form_Load();
    // BtnSendS(0) send (also F12), (1) close (also Esc).
    void BtnSendS_Click(int index);
    void ChkTime_Click();

    // A run's progress reported as it goes, painted at most every few hundredths of a second:
    // the messages sent and failed so far, the rows taken, the row reached, the end.
    void counted(int sent, int failed);
    void processed(int count);
    void atRow(int row);
    void done();
    // After a run: the progress bar's maximum set to the target count, counters and row at 0.
    void startRun();
    // While a run goes, Esc, "취소(ESC)" and the title's close ask it to stop after the message in
    // flight; stopRequested() serves the window's input and says whether one was asked.
    void beginStoppable();
    void endStoppable();
    bool stopRequested();
    bool running() const { return m_running; }

public Q_SLOTS:
    void reject() override;

protected:
    bool firstActivation() override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shows the counters, the progress line and the bar as they stand when a paint is due (or
    // `now`), so that a long run is not held up by its painting.
    void paintSoon(bool now = false);
    void askStop();

    SmsTransportRun* m_run;
    QList<QLabel*> m_counts;
    QLabel* m_status;
    QProgressBar* m_bar;
    QCheckBox* m_reserve;
    QDateEdit* m_day;
    QComboBox* m_hours;
    QComboBox* m_minutes;
    QString m_leftTag;
    qint64 m_painted = 0;
    int m_sent = 0, m_failed = 0, m_processed = 0, m_row = 0;
    bool m_running = false;
    bool m_stop = false;
    QElapsedTimer m_served;
};
