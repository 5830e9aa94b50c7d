/*
 * Builds the bulk-send dialog and keeps its counters, bar and status line in step with a run that
 * works on the same thread. The send button and F12 meet in BtnSendS_Click, which hands control to
 * the SmsTransportRun; the run then calls back here with its numbers and polls stopRequested()
 * between messages. Closing and Esc end in reject(), which closes the window when idle and only
 * raises m_stop while m_running is set. A caller sets the target and the left tag before showing,
 * since the first activation formats both. A run calls startRun() and beginStoppable() before its
 * first message and endStoppable() after its last.
 */
#include "sms/ui/MakeSMSTransport.h"

#include "core/app/MousePointer.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "sms/SmsSendRules.h"
#include "sms/ui/SmsCombos.h"
#include "sms/ui/SmsDialogFrame.h"
#include "widgets/inputs/DialogLook.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The English locale is fixed so that the separator is a comma on any machine, 12345 giving
// "12,345"; targetCount() strips just that character to read the number back.
QString grouped(qint64 n) {
    return QLocale(QLocale::English).toString(n);
}

// The counters and the progress are painted as they change, but not more often than this, so
// that a long run is not held up by its painting.
constexpr qint64 kPaintEveryMs = 50;
// The window's input is served between messages at most this often.
constexpr qint64 kServeEveryMs = 20;

// One clock serves every window of the process and is not restarted between runs, so its reading
// at the start of a run can be anything from 0 up. Only differences between two readings have a
// meaning.
QElapsedTimer& paintClock() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

} // namespace

MakeSMSTransport::MakeSMSTransport(SmsTransportRun* run, QWidget* parent) : QDialog(parent), m_run(run) {
    setObjectName(QStringLiteral("MakeSMSTransport"));
    // The title's close does what "취소(ESC)" does: during a run it asks the run to stop.
    const SmsTitleStrip strip = MakeSmsDialogFrame(this, QStringLiteral("lblTitle"), QStringLiteral("문자메시지 발송하기"),
                                                   [this] { BtnSendS_Click(1); });
    QVBoxLayout* body = MakeSmsDialogBody(this, strip, QMargins(14, 10, 14, 12));
    body->setSpacing(8);

    auto* counts = new QGridLayout;
    const QString captions[] = {QStringLiteral("발송 건수"), QStringLiteral("성공 건수"), QStringLiteral("실패 건수"),
                                QStringLiteral("잔여 건수")};
    // The index fixes what m_counts holds for the rest of the class: 0 target, 1 sent, 2 failed, 3
    // left. Each entry takes three grid columns (caption, value, unit), two entries to a row, so i
    // = 3 lands in row 1, columns 3 to 5.
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(captions[i], this);
        caption->setObjectName(QStringLiteral("Label1_%1").arg(i));
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("LblSendSMS_%1").arg(i));
        value->setTextFormat(Qt::PlainText);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(90);
        value->setStyleSheet(QStringLiteral("color: #2b579a; font-weight: bold;"));
        counts->addWidget(caption, i / 2, (i % 2) * 3);
        counts->addWidget(value, i / 2, (i % 2) * 3 + 1);
        counts->addWidget(new QLabel(QStringLiteral("건"), this), i / 2, (i % 2) * 3 + 2);
        m_counts << value;
    }
    counts->setColumnMinimumWidth(2, 30);
    body->addLayout(counts);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setTextFormat(Qt::PlainText);
    body->addWidget(m_status);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("PB"));
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(14);
    body->addWidget(m_bar);

    auto* reserve = new QHBoxLayout;
    m_reserve = new QCheckBox(QStringLiteral("예약발송"), this);
    m_reserve->setObjectName(QStringLiteral("ChkTime"));
    m_day = new QDateEdit(this);
    m_day->setObjectName(QStringLiteral("DTPicker1"));
    m_day->setCalendarPopup(true);
    m_day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_hours = new QComboBox(this);
    m_hours->setObjectName(QStringLiteral("CbTime"));
    m_minutes = new QComboBox(this);
    m_minutes->setObjectName(QStringLiteral("CbMintue"));
    reserve->addWidget(m_reserve);
    reserve->addWidget(m_day, 1);
    reserve->addWidget(m_hours);
    reserve->addWidget(m_minutes);
    body->addLayout(reserve);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* send = MakeButton(QStringLiteral("BtnSendS_0"), QStringLiteral("발송(F12)"), this);
    QPushButton* close = MakeButton(QStringLiteral("BtnSendS_1"), QStringLiteral("취소(ESC)"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then press one of them and could start a send.
    send->setAutoDefault(false);
    close->setAutoDefault(false);
    buttons->addWidget(send);
    buttons->addWidget(close);
    body->addLayout(buttons);
    setFixedWidth(400);

    connect(send, &QPushButton::clicked, this, [this] { BtnSendS_Click(0); });
    connect(close, &QPushButton::clicked, this, [this] { BtnSendS_Click(1); });
    connect(m_reserve, &QCheckBox::clicked, this, [this] { ChkTime_Click(); });

    // Has to stay last: it writes to the bar, the combos and m_counts, which exist only from here
    // on.
    Form_Load();
}

void MakeSMSTransport::Form_Load() {
    gBusy = true;
    ShowHourglass();
    m_bar->setMaximum(100);
    m_bar->setValue(0);
    m_day->setDate(OfficeToday());
    m_hours->clear();
    m_hours->addItem(QStringLiteral("00시"));
    m_minutes->clear();
    m_minutes->addItem(QStringLiteral("00분"));
    m_hours->setCurrentIndex(0);
    m_minutes->setCurrentIndex(0);
    m_reserve->setChecked(false);
    // Called by hand because setChecked() does not emit clicked(), the signal the box is connected
    // to; without it the date and time fields would keep their enabled look beside an unticked
    // box.
    ChkTime_Click();
    m_counts[1]->clear();
    m_counts[2]->clear();
    RestorePointer();
    gBusy = false;
}

void MakeSMSTransport::SetTarget(int count) {
    // The tag keeps the bare number for firstActivation(), which regroups the caption from it.
    // Until then the caption shows the digits without separators.
    SetTag(m_counts[0], QString::number(count));
    m_counts[0]->setText(QString::number(count));
    m_status->setText(QStringLiteral("총 발송건수 : ") + QString::number(count) + QStringLiteral("건 / 현 발송 건수 : 0건"));
}

void MakeSMSTransport::SetLeftTag(const QString& left) {
    m_leftTag = left;
}

int MakeSMSTransport::targetCount() const {
    // Works on the caption before and after the first activation: "1234" and "1,234" both give
    // 1234. A caption that is not a number gives 0.
    return QString(m_counts[0]->text()).remove(QLatin1Char(',')).toInt();
}

// Formats what SetTarget() and SetLeftTag() left behind, so both belong before the window is
// shown. A left tag that was never set is an empty string and shows as 0. The run's own part comes
// last and finds the counts in place.
bool MakeSMSTransport::firstActivation() {
    m_counts[0]->setText(grouped(GetTag(m_counts[0]).toLongLong()));
    m_counts[3]->setText(grouped(m_leftTag.toLongLong()));
    if (m_run)
        m_run->firstActivation(*this);
    return true;
}

bool MakeSMSTransport::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    // Qt offers a key press that the focused child ignores to its parents, so F12 gets here from
    // the fields too. Returning true ends the key's way at this window.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
        BtnSendS_Click(0);
        return true;
    }
    return QDialog::event(event);
}

void MakeSMSTransport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
    activateWhenShown(this);
}

void MakeSMSTransport::ChkTime_Click() {
    const bool on = m_reserve->isChecked();
    m_day->setEnabled(on);
    m_hours->setEnabled(on);
    m_minutes->setEnabled(on);
    const QString back = on ? QStringLiteral("QComboBox { background: white; }")
                            : QStringLiteral("QComboBox { background: palette(button); }");
    m_hours->setStyleSheet(back);
    m_minutes->setStyleSheet(back);
    // Unticking leaves the lists and the picked time as they are, merely disabled; reservedPick()
    // goes by the box, not by what the fields hold.
    if (on) {
        // Filled anew at every tick, so that the lists never hold their items twice.
        m_hours->clear();
        m_hours->addItem(QStringLiteral("00시"));
        m_minutes->clear();
        m_minutes->addItem(QStringLiteral("00분"));
        FillTimeCombos(m_hours, m_minutes);
    }
}

void MakeSMSTransport::BtnSendS_Click(int index) {
    // Comes before the gBusy test, so that a stop request gets through even when the program is
    // marked busy during the run.
    if (index != 0 && m_running) {
        askStop();
        return;
    }
    if (gBusy)
        return;
    if (index == 1) {
        reject();
        return;
    }
    if (m_run)
        m_run->run(*this);
}

std::optional<ReservedPick> MakeSMSTransport::reservedPick() const {
    if (!m_reserve->isChecked())
        return std::nullopt;
    // The hour and minute go out as the combos' display text, unit included, such as "00시" and
    // "00분"; the receiver has to parse them.
    return ReservedPick{m_day->date(), m_hours->currentText(), m_minutes->currentText()};
}

void MakeSMSTransport::focusReservedDate() {
    m_day->setFocus();
}

void MakeSMSTransport::focusReservedMinutes() {
    m_minutes->setFocus();
}

void MakeSMSTransport::SetStatusLine(const QString& line) {
    m_status->setText(line);
}

// Title, caption and button are looked up by the object names given in the constructor, so a
// renamed widget would keep its old text without any error. The reserve box is hidden but not
// unticked: it stays as Form_Load() left it if this is called before the user can tick it.
void MakeSMSTransport::ShowCancelMode(const QString& title, const QString& countCaption, const QString& runButton) {
    setWindowTitle(title);
    if (auto* label = findChild<QLabel*>(QStringLiteral("lblTitle")))
        label->setText(title);
    if (auto* caption = findChild<QLabel*>(QStringLiteral("Label1_0")))
        caption->setText(countCaption);
    for (QWidget* w : {static_cast<QWidget*>(m_reserve), static_cast<QWidget*>(m_day),
                       static_cast<QWidget*>(m_hours), static_cast<QWidget*>(m_minutes)})
        w->hide();
    if (auto* run = findChild<QPushButton*>(QStringLiteral("BtnSendS_0")))
        run->setText(runButton);
}

void MakeSMSTransport::showProgress(int maximum, int position, int done, int failed, const QString& status) {
    // A QProgressBar whose minimum and maximum are both 0 shows an endless busy animation, hence
    // at least 1. The position is clamped because setValue() ignores a value outside the range:
    // maximum 100 with position 120 shows a full bar.
    m_bar->setMaximum(qMax(1, maximum));
    m_bar->setValue(qBound(0, position, m_bar->maximum()));
    m_counts[1]->setText(SmsCountText(done));
    m_counts[2]->setText(SmsCountText(failed));
    m_status->setText(status);
    if (isVisible())
        repaint();
}

// QDialog calls this for Esc, and BtnSendS_Click(1) ends here as well. While a run goes the dialog
// must stay open, because the run still reports to it, so the call becomes a stop request.
void MakeSMSTransport::reject() {
    if (m_running)
        askStop();
    else if (!gBusy)
        QDialog::reject();
}

void MakeSMSTransport::askStop() {
    // A second request changes nothing, so repeated Esc presses do not rewrite the status line.
    if (m_stop)
        return;
    m_stop = true;
    m_status->setText(QStringLiteral("발송을 중지하는 중입니다. 보내고 있는 메시지까지 보냅니다."));
}

void MakeSMSTransport::beginStoppable() {
    m_running = true;
    m_stop = false;
    // An invalid timer makes the first stopRequested() of the run serve the input at once, without
    // waiting for the interval to pass.
    m_served.invalidate();
}

void MakeSMSTransport::endStoppable() {
    m_running = false;
}

bool MakeSMSTransport::stopRequested() {
    // The run holds the thread between messages: the window's keys and clicks are served here, a
    // few times a paint interval, so that a long run is not held up by it.
    if (!m_served.isValid() || m_served.elapsed() >= kServeEveryMs) {
        // Clicks and keys delivered here can call askStop() from within this call, which is why
        // m_stop is read only afterwards. The timer restarts after the events are handled, so the
        // time spent on them does not count towards the next interval.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_served.start();
    }
    return m_stop;
}

void MakeSMSTransport::startRun() {
    m_bar->setMaximum(qMax(1, targetCount()));
    m_bar->setValue(0);
    m_sent = m_failed = m_processed = m_row = 0;
    m_counts[1]->clear();
    m_counts[2]->clear();
    // Makes the first report of a run paint at once: even with the clock at 0 the difference is 0
    // - (-50) = 50, which is no longer below the interval.
    m_painted = -kPaintEveryMs;
}

void MakeSMSTransport::paintSoon(bool now) {
    const qint64 at = paintClock().elapsed();
    // With the last paint at 1000 ms, a report at 1030 is dropped and one at 1050 is painted.
    // Nothing is lost by a drop, since the members already hold the new numbers and the next paint
    // shows them.
    if (!now && at - m_painted < kPaintEveryMs)
        return;
    m_painted = at;
    m_counts[1]->setText(SmsCountText(m_sent));
    m_counts[2]->setText(SmsCountText(m_failed));
    // Until the first message is processed the line keeps the text it had, so a status set before
    // the run stays readable.
    if (m_processed > 0)
        m_status->setText(QStringLiteral("총 발송대상 : ") + m_counts[0]->text() + QStringLiteral("건 / 현 발송건수 : ") +
                          SmsCountText(m_processed) + QStringLiteral("건"));
    // The bar holds at its maximum when rows that take no part lie before the last recipient.
    m_bar->setValue(qMin(m_row, m_bar->maximum()));
    if (isVisible())
        repaint();
}

void MakeSMSTransport::counted(int sent, int failed) {
    m_sent = sent;
    m_failed = failed;
    paintSoon();
}

void MakeSMSTransport::processed(int count) {
    m_processed = count;
    paintSoon();
}

void MakeSMSTransport::atRow(int row) {
    // Only noted, not painted: the bar moves with the next counted(), processed() or done() that
    // paints.
    m_row = row;
}

// Forces the last paint, as the final numbers may have fallen inside the interval and been
// skipped. It takes no argument and is not QDialog::done(int): it does not close the window.
void MakeSMSTransport::done() {
    paintSoon(true);
}
