// "문자메시지 발송하기": the modal window every send goes through. It shows the target count, the
// counters and the progress and offers a reserved time; what its run button does (the time's
// check, the credit, the send or a cancel) is a run that each edition brings, so that every
// edition works its own way through the same window.
#pragma once

#include "sms/BulkSend.h"
#include "sms/SmsBulkRun.h"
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

class MakeSMSTransport : public QDialog, public FirstActivation, public BulkSendView {
    Q_OBJECT
public:
    // `run` stays the caller's and outlives the window.
    explicit MakeSMSTransport(SmsTransportRun* run, QWidget* parent = nullptr);

    // Pellum's: 0 the send page's recipients, 1 the group-send grid. The web-service edition
    // keeps its own mode text on its run (sms/ui/WebTransport.h).
    int p_SendType = 0;

    // The caller's protocol before showing: the target count in LblSendSMS(0) and lblStatus, and
    // the messages left as the main window's strip holds them (its tag).
    void SetTarget(int count);
    void SetLeftTag(const QString& left);
    // The number in LblSendSMS(0)'s caption.
    int targetCount() const;
    // The reserved time as the service takes it, empty when ChkTime is not ticked.
    QString sendTime() const;
    // The reserved time as picked, nothing when ChkTime is not ticked.
    std::optional<ReservedPick> reservedPick() const;
    // Pellum's check of the reserved time against the office's clock: its word and the focus on
    // the date or the minutes when the time lies in the past.
    bool reservedTimeOk();
    void focusReservedDate();
    void focusReservedMinutes();

    // The progress line as it stands before a run.
    void SetStatusLine(const QString& line);
    // The window as a cancel of reservations: its caption and title, the count row's caption and
    // the run button's, and no reserved time.
    void ShowCancelMode(const CancelModeCaptions& captions);
    // A run's progress as the web-service edition reports it, painted at once.
    void showProgress(const BulkProgress& progress);

    void Form_Load();
    // BtnSendS(0) send (also F12), (1) close (also Esc).
    void BtnSendS_Click(int index);
    void ChkTime_Click();

    // The run's progress.
    void counted(int sent, int failed) override;
    void processed(int count) override;
    void atRow(int row) override;
    void done() override;
    // After a run: the progress bar's maximum set to the target count, counters and row at 0.
    void startRun();
    // While a run goes, Esc, "취소(ESC)" and the title's close ask it to stop after the message in
    // flight; stopRequested() serves the window's input and says whether one was asked.
    void beginStoppable();
    void endStoppable();
    bool stopRequested() override;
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
