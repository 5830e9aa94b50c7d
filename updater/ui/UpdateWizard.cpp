/*
 * Shows an update as three wizard pages (welcome, progress, finish) around an UpdateLauncher,
 * which does the checking and the transfer. The mode flag sets the path: 0 starts at the welcome
 * page and lets the progress page start the check, 1 goes straight to the transfer of an update
 * already found, 2 joins a check already under way. The progress page hands itself to the launcher
 * as its view, and the launcher's checked and finished signals decide what comes next. Cancelling
 * during a check or transfer only asks the launcher to stop; the wizard closes when the matching
 * signal arrives.
 */
#include "updater/ui/UpdateWizard.h"

#include "core/settings/AppPaths.h"
#include "core/files/RemoteName.h"

#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kProduct = QStringLiteral("Quillon TarvanoV3");

QLabel* label(const QString& name, const QString& text, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The first and last pages' layout: their bold heading (1004) over what the wizard does (1015).
QVBoxLayout* layHeadline(QWizardPage* page, const QString& heading, const QString& text) {
    auto* v = new QVBoxLayout(page);
    v->addWidget(label(QStringLiteral("1004"), heading, page, true));
    v->addSpacing(12);
    v->addWidget(label(QStringLiteral("1015"), text, page));
    return v;
}

// The wizard's pictures, drawn here: a blue band with the product's name down the side, and a
// small mark for the header.
QPixmap watermark() {
    QPixmap p(164, 376);
    QPainter painter(&p);
    QLinearGradient g(0, 0, 0, p.height());
    g.setColorAt(0, QColor(30, 80, 160));
    g.setColorAt(1, QColor(110, 170, 225));
    painter.fillRect(p.rect(), g);
    painter.setPen(Qt::white);
    QFont f = painter.font();
    f.setPixelSize(22);
    f.setBold(true);
    painter.setFont(f);
    // The origin moves near the bottom edge, to (60, 356), and turns a quarter to the left, so
    // text drawn at (0, 0) runs upwards along the band.
    painter.translate(60, p.height() - 20);
    painter.rotate(-90);
    painter.drawText(0, 0, QStringLiteral("Quillon TarvanoV3"));
    return p;
}

QPixmap headerMark() {
    QPixmap p(49, 49);
    // A new pixmap's content is undefined; without this fill the corners around the circle could
    // show anything.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 80, 160));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(4, 4, 41, 41);
    painter.setPen(QPen(Qt::white, 4));
    // A shaft and two slanted strokes that meet at (24, 34): an arrow pointing down.
    painter.drawLine(24, 12, 24, 32);
    painter.drawLine(15, 24, 24, 34);
    painter.drawLine(33, 24, 24, 34);
    return p;
}

// The key the launcher trusts, for a person to compare with the maker's.
QLabel* keyLabel(const UpdateLauncher& launcher, QWidget* parent) {
    QLabel* l = label(QStringLiteral("KeyFingerprint"), launcher.keyText(), parent);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QProgressBar* bar(const QString& name, QWidget* parent) {
    auto* b = new QProgressBar(parent);
    b->setObjectName(name);
    b->setTextVisible(false);
    b->setRange(0, 0);
    // A range of 0 to 0 is Qt's moving busy bar; the maximum of 100 ends that, and the bar starts
    // empty.
    b->setMaximum(100);
    b->setValue(0);
    return b;
}

// A bar with its marks "0%", "50%", "100%" below it.
QWidget* barWithMarks(QProgressBar* b, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    v->addWidget(b);
    auto* marks = new QHBoxLayout;
    marks->addWidget(new QLabel(QStringLiteral("0%"), box));
    marks->addStretch();
    marks->addWidget(new QLabel(QStringLiteral("50%"), box));
    marks->addStretch();
    marks->addWidget(new QLabel(QStringLiteral("100%"), box));
    v->addLayout(marks);
    return box;
}

// A progress line of the copy page: `caption` with its kilobytes at the right (`kbName`, returned)
// over its bar (`barName`) with the marks.
QLabel* layProgress(QVBoxLayout* v, QLabel* caption, const QString& kbName, const QString& barName,
                    QProgressBar** progress) {
    // The new widgets take the caption's parent, so the caption must have been made with the page
    // as its parent.
    QWidget* page = caption->parentWidget();
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    QLabel* kb = label(kbName, QString(), page);
    kb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch gives this label the rest of the row, which puts its right-aligned text at the
    // page's edge.
    row->addWidget(kb, 1);
    v->addLayout(row);
    *progress = bar(barName, page);
    v->addWidget(barWithMarks(*progress, page));
    return kb;
}

void centre(QWidget* w) {
    if (QScreen* s = w->screen()) {
        const QRect r = s->availableGeometry();
        w->move(r.center() - w->rect().center());
    }
}

} // namespace

WelcomePage::WelcomePage(const UpdateLauncher& launcher, QWidget* parent) : QWizardPage(parent) {
    setObjectName(QStringLiteral("WelcomePage"));
    setTitle(QString());
    QVBoxLayout* v =
        layHeadline(this, QStringLiteral("Quillon(R) 업데이트 마법사 시작"),
                    QStringLiteral("Quillon(R) 자동 업데이트 마법사가 사용자의 컴퓨터에 최신버전의 "
                                   "'Quillon TarvanoV3' 업데이트 파일을 설치합니다."));
    v->addStretch();
    v->addWidget(keyLabel(launcher, this));
    v->addWidget(label(QString(), QStringLiteral("계속 진행하려면 [다음]을 누르십시오."), this));
    // Back is off on the pages after it.
    setCommitPage(true);
    setPixmap(QWizard::WatermarkPixmap, watermark());
}

// Only lays out the widgets and keeps those that the setters change later; the work starts in
// initializePage, when the wizard enters the page.
ProgressPage::ProgressPage(UpdateLauncher& launcher, int modeFlag, QWidget* parent)
    : QWizardPage(parent), m_launcher(launcher), m_modeFlag(modeFlag) {
    setObjectName(QStringLiteral("ProgressPage"));
    setTitle(QStringLiteral("설치 진행 중"));
    // The modern style draws its header, with the logo mark, for a page that has a subtitle.
    setSubTitle(QStringLiteral("Quillon TarvanoV3 - Quillon"));
    setCommitPage(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(label(QStringLiteral("1005"), QStringLiteral("진행 상태"), this, true));
    m_status = label(QStringLiteral("1000"), QString(), this);
    QPalette blue = m_status->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_status->setPalette(blue);
    m_status->setAutoFillBackground(false);
    v->addWidget(m_status);
    m_file = label(QStringLiteral("1007"), QString(), this);
    v->addWidget(m_file);

    m_fileKb = layProgress(v, label(QString(), QStringLiteral("현재 파일"), this), QStringLiteral("1008"),
                           QStringLiteral("1001"), &m_fileBar);
    // Unlike the caption of the first bar this one is kept, because setFilesText replaces its
    // text.
    m_files = label(QStringLiteral("1010"), QStringLiteral("전체 파일"), this);
    m_totalKb = layProgress(v, m_files, QStringLiteral("1009"), QStringLiteral("1003"), &m_totalBar);
    v->addStretch();
    v->addWidget(keyLabel(launcher, this));
}

void ProgressPage::initializePage() {
    // QWizard may call this again when the page is entered anew; the flag keeps a second check or
    // transfer from starting.
    if (m_begun)
        return;
    m_begun = true;
    if (m_modeFlag == 1) {
        centre(wizard());
        // The bar counts in steps of 1024: a total of 5000000 gives a maximum of 4882. Mode 1 can
        // set it here because the check that found the update has already ended.
        setTotalBar(int(m_launcher.listInfo().totalSize / 1024));
    } else if (m_modeFlag == 2) {
        centre(wizard());
        // The check under way writes here from now on.
        m_launcher.setCheckView(this);
    }
    // The page shows first; the check and the transfer follow.
    QTimer::singleShot(0, this, [this] { begin(); });
}

// Chooses by mode and by how far the check is. Mode 1, or mode 2 whose check has meanwhile found
// something, transfers at once; mode 2 whose check ended without a find closes the wizard;
// otherwise the page waits for the checked signal.
void ProgressPage::begin() {
    if (m_modeFlag == 1 || (m_modeFlag == 2 && !m_launcher.checking() && m_launcher.lastCheckFound())) {
        transfer();
        return;
    }
    if (m_modeFlag == 2 && !m_launcher.checking()) {
        wizard()->reject(); // the check ended before the page could follow it
        return;
    }
    // The context object of a connection meant for one signal: deleting it in the slot cuts the
    // connection, so a later check cannot run this slot again.
    auto* once = new QObject(this);
    connect(&m_launcher, &UpdateLauncher::checked, once, [this, once](bool found) {
        delete once;
        // Qt calls slots in the order they were connected, and the wizard connected to checked in
        // its constructor. A cancelled wizard has therefore already closed when this runs, and the
        // visibility test keeps the page from acting on it. Only mode 0 with everything up to date
        // moves on to the finish page.
        if (found)
            transfer();
        else if (!wizard()->isVisible())
            return;
        else if (m_modeFlag == 0 && m_launcher.lastCheckUpToDate())
            pressNext();
        else
            wizard()->reject(); // nothing new after all, or a check that failed: no page says installed
    });
    // The connection is made first, so a result given during StartCheck is not missed. In mode 2
    // the check is already running and is not started again.
    if (m_modeFlag == 0)
        m_launcher.StartCheck(this, 1);
}

void ProgressPage::transfer() {
    // Set before the download begins, because UpdateWizard::reject reads it to tell whether a
    // cancel must wait for the run to end.
    m_transferring = true;
    connect(&m_launcher, &UpdateLauncher::finished, this, [this] { m_transferring = false; });
    m_launcher.BeginDownload(this);
}

void ProgressPage::setStatus(const QString& text) {
    m_status->setText(text);
}
void ProgressPage::setFileText(const QString& text) {
    m_file->setText(text);
}
void ProgressPage::setFileKb(const QString& text) {
    m_fileKb->setText(text);
}
void ProgressPage::setTotalKb(const QString& text) {
    m_totalKb->setText(text);
}
void ProgressPage::setFilesText(const QString& text) {
    m_files->setText(text);
}

// Starts a new count from 0, so it has to come before the steps of that count.
void ProgressPage::setFileBar(int maximum) {
    m_fileBar->setRange(0, maximum);
    m_fileBar->setValue(0);
}

int ProgressPage::fileBarValue() const {
    // After a reset Qt holds a value one below the minimum, here -1; the floor of 0 makes the next
    // step give 1 rather than 0.
    return qMax(0, m_fileBar->value());
}
void ProgressPage::stepFileBar() {
    // Qt ignores a value above the maximum, so steps beyond it leave a full bar full.
    m_fileBar->setValue(fileBarValue() + 1);
}

void ProgressPage::setTotalBar(int maximum) {
    m_totalBar->setRange(0, maximum);
    m_totalBar->setValue(0);
}

void ProgressPage::stepTotalBar() {
    m_totalBar->setValue(qMax(0, m_totalBar->value()) + 1);
}

void ProgressPage::pressNext() {
    // Moves on only while this page is the one shown; a late call would otherwise skip the page
    // after it.
    if (wizard() && wizard()->currentPage() == this)
        wizard()->next();
}

FinishPage::FinishPage(UpdateLauncher& launcher, QWidget* parent)
    : QWizardPage(parent), m_launcher(launcher) {
    setObjectName(QStringLiteral("FinishPage"));
    QVBoxLayout* v =
        layHeadline(this, QStringLiteral("Quillon(R) 업데이트 마법사 완료"),
                    QStringLiteral("Quillon(R) 자동 업데이트 마법사가 사용자의 컴퓨터에 최신버전의 "
                                   "'Quillon TarvanoV3' 업데이트 파일을 정상적으로 설치 완료 하였습니다."));
    v->addWidget(label(QString(), QStringLiteral("마법사를 종료하려면 [마침]을 누르십시오."), this));
    auto* row = new QHBoxLayout;
    m_more = new QPushButton(QStringLiteral("자세히 >>"), this);
    m_more->setObjectName(QStringLiteral("1012"));
    row->addWidget(m_more);
    row->addStretch();
    v->addLayout(row);
    m_notes = new QTextEdit(this);
    m_notes->setObjectName(QStringLiteral("1013"));
    m_notes->setReadOnly(true);
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->hide();
    v->addWidget(m_notes, 1);
    v->addStretch();
    connect(m_more, &QPushButton::clicked, this, &FinishPage::toggleNotes);
    setFinalPage(true);
    setPixmap(QWizard::WatermarkPixmap, watermark());
}

// The notes are read on entering the page, not in the constructor, which runs before the transfer
// and, in mode 0, before the check has named a notes file.
void FinishPage::initializePage() {
    const QString name = m_launcher.listInfo().notesName;
    if (name.isEmpty())
        return;
    QFile f(FileUnderFolder(ProgramDir(), name));
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
        return; // no notes: the box stays empty
    // At most 1048576 bytes are read, so longer notes are cut there. As plain text, any markup in
    // them is shown as typed.
    m_notes->setPlainText(QString::fromUtf8(f.read(1 << 20)));
}

void FinishPage::toggleNotes() {
    // isHidden tells whether the box itself was hidden; isVisible would also be false while the
    // window around it is not shown.
    const bool show = m_notes->isHidden();
    m_notes->setVisible(show);
    m_more->setText(show ? QStringLiteral("자세히 <<") : QStringLiteral("자세히 >>"));
}

UpdateWizard::UpdateWizard(UpdateLauncher& launcher, int modeFlag, QWidget* parent)
    : QWizard(parent), m_launcher(launcher) {
    setObjectName(QStringLiteral("UpdateWizard"));
    setWindowTitle(kUpdateTitle);
    setWizardStyle(QWizard::ModernStyle);
    // The watermark is the welcome and finish pages' own; the progress page has the header.
    setPixmap(QWizard::LogoPixmap, headerMark());
    // The buttons the pages' texts name: [다음] and [마침].
    setButtonText(QWizard::NextButton, QStringLiteral("다음 >"));
    // A commit page shows this button in place of Next, so both carry the same text.
    setButtonText(QWizard::CommitButton, QStringLiteral("다음 >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("마침"));
    setPage(kWelcomePage, new WelcomePage(launcher, this));
    m_progress = new ProgressPage(launcher, modeFlag, this);
    setPage(kProgressPage, m_progress);
    setPage(kFinishPage, new FinishPage(launcher, this));
    // Modes 1 and 2 skip the welcome page, as their check has already been started or has ended.
    setStartId(modeFlag >= 1 ? kProgressPage : kWelcomePage);
    resize(560, 400);
    centre(this);
    // A cancel asked during the transfer closes once the run has said it ended.
    connect(&launcher, &UpdateLauncher::finished, this, [this](int code) {
        // A run that finished in spite of the cancel leaves the wizard open. The base class's
        // reject is called by name: the progress page clears its transferring flag in a slot
        // connected later, so this class's own reject would still see a transfer and return
        // without closing.
        if (m_cancelAsked && code != kUpdateFinished)
            QWizard::reject();
    });
    connect(&launcher, &UpdateLauncher::checked, this, [this](bool) {
        if (m_cancelAsked)
            QWizard::reject();
    });
}

void UpdateWizard::bringToFront() {
    // raise and activateWindow do not restore a minimized window, so that comes first.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

// The Cancel button, Escape and closing the window all arrive here. With no check or transfer
// running on the progress page, or on another page, the wizard closes at once.
void UpdateWizard::reject() {
    // A cancel while the server is awaited ends the wait; the wizard closes once the check has.
    if (currentId() == kProgressPage && m_launcher.checking()) {
        // Set before the launcher is asked, so that a checked signal sent during CancelCheck
        // already finds it and closes the wizard.
        m_cancelAsked = true;
        m_launcher.CancelCheck();
        return;
    }
    if (currentId() == kProgressPage && m_progress->transferring()) {
        // A second cancel during the same transfer is not passed on; the wizard stays open until
        // finished arrives.
        if (!m_cancelAsked) {
            m_cancelAsked = true;
            m_launcher.CancelUpdate();
        }
        return;
    }
    QWizard::reject();
}
