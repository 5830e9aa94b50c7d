/*
 * Builds an edit form and carries its record from load to save. A load reads the row's version,
 * then the record, and closes the connection. A save runs through storeRecord: input checks,
 * connection, question, write, and then one branch for each way the write can end. The connection
 * stays open when storeRecord returns true, so finishSaved or saveKeepOpen must close it. The key,
 * version and in-doubt commit kept between calls decide what the next save may overwrite and
 * whether it must first ask the server about the last one.
 */
#include "widgets/screens/EditDialog.h"

#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/db/RowVersion.h"
#include "core/db/SaveOutcome.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The two colours also serve as marks of state: eventFilter compares a box's base colour with them
// exactly, so a box given a slightly different white would no longer light up.
const QColor kFocusColor(255, 224, 192);
const QColor kWindowColor(255, 255, 255);

void setBackground(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}

} // namespace

// The edit date alone decides on the second line. It is trimmed first, so a date column padded
// with blanks counts as not edited, even when editName is filled.
QString AuditText(const QString& regName, const QString& regDt, const QString& editName,
                  const QString& editDt) {
    QString text = QStringLiteral("(등록자 : ") + regName + QStringLiteral("), 등록일시 : ") + regDt;
    if (!editDt.trimmed().isEmpty())
        text += QStringLiteral("\n(수정자 : ") + editName + QStringLiteral("), 수정일시 : ") + editDt;
    return text;
}

EditDialog::EditDialog(bool add, const QString& titlePanel, const QString& subject, QWidget* parent)
    : QDialog(parent), pboolAdd(add), m_subject(subject), m_title(new QLabel(this)), m_body(new QVBoxLayout),
      m_audit(new QLabel(this)), m_buttons(new QHBoxLayout) {
    m_title->setObjectName(titlePanel);
    m_title->setStyleSheet(
        QStringLiteral("QLabel { font-weight: bold; font-size: 11pt; padding: 6px 10px; "
                       "color: #1f3a60; background: #e4ecf7; border: 1px solid #b7c7de; }"));
    m_audit->setObjectName(QStringLiteral("LblRegInfo"));
    m_audit->hide();
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_title);
    // The fields scroll when the screen is lower than the form, so the button row stays in sight.
    auto* page = new QWidget;
    // m_body was made without a parent. The page takes it here, and the scroll area takes the page
    // in setWidget, so both are deleted with the dialog.
    page->setLayout(m_body);
    m_body->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("BodyScroll"));
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    outer->addWidget(scroll, 1);
    outer->addWidget(m_audit);
    // The stretch is item 0 of the row and the save and close buttons become items 1 and 2.
    // addButton counts on exactly these three items.
    m_buttons->addStretch();
    outer->addLayout(m_buttons);
    for (const auto& [index, caption] :
         {std::pair{0, QStringLiteral("저장(F2)")}, std::pair{1, QStringLiteral("닫기(E)")}}) {
        QPushButton* b = MakeFuncButton(this, index, caption);
        connect(b, &QPushButton::clicked, this, [this, i = index] { BtnFunc_Click(i); });
        m_buttons->addWidget(b);
    }
}

void EditDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Never larger than the screen's free area: the fields scroll instead.
    FitInFreeArea(this);
}

void EditDialog::setCaptions(const QString& caption) {
    setWindowTitle(caption);
    m_title->setText(QStringLiteral("■ ") + caption);
}

QPushButton* MakeFuncButton(QWidget* parent, int index, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QStringLiteral("BtnFunc_%1").arg(index));
    // Push buttons inside a QDialog are auto-default otherwise, and Enter in a box could then
    // press one.
    b->setAutoDefault(false);
    b->setMinimumSize(80, 30);
    return b;
}

QPushButton* EditDialog::addButton(int index, const QString& caption) {
    QPushButton* b = MakeFuncButton(this, index, caption);
    connect(b, &QPushButton::clicked, this, [this, index] { BtnFunc_Click(index); });
    // The last three items are the stretch, save and close. The first extra button finds a count
    // of 3 and goes in at 0, the second finds 4 and goes in at 1. Extras therefore stand at the
    // left edge in the order they were added, with the stretch between them and save.
    m_buttons->insertWidget(m_buttons->count() - 3, b);
    return b;
}

void EditDialog::showAudit(const QString& text) {
    m_audit->setText(text);
    m_audit->setVisible(!text.isEmpty());
}

// Index 0 is a real index; any negative one leaves the object unnamed. The control moves into the
// new panel, while label and panel belong to the dialog but are in no layout yet, so the caller
// must place both.
EditDialog::Field EditDialog::addField(QWidget* control, const QString& caption, int labelIndex,
                                       int panelIndex) {
    auto* label = new QLabel(caption, this);
    if (labelIndex >= 0)
        label->setObjectName(QStringLiteral("LblTitle_%1").arg(labelIndex));
    auto* panel = new QFrame(this);
    if (panelIndex >= 0)
        panel->setObjectName(QStringLiteral("PLtxtBack_%1").arg(panelIndex));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    control->setParent(panel);
    layout->addWidget(control);
    label->setBuddy(control); // messages about the box name it by its caption
    return {label, panel};
}

// A labelIndex of -2 stands for the box's own index. With index 5 the default gives txtUpdate_5,
// PLtxtBack_5 and LblTitle_5; passing -1 leaves the label unnamed. A second box with the same
// index would replace the first in m_fields.
QLineEdit* EditDialog::addBox(int index, const QString& caption, int labelIndex) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtUpdate_%1").arg(index));
    const Field f = addField(box, caption, labelIndex == -2 ? index : labelIndex, index);
    m_fields.insert(index, f);
    colourOnFocus(box, f.panel);
    return box;
}

QPlainTextEdit* EditDialog::addMemo(int index, const QString& caption, int labelIndex) {
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(QStringLiteral("txtUpdate_%1").arg(index));
    // Tab leaves the memo like any other box instead of typing a tab character into the text.
    box->setTabChangesFocus(true);
    const Field f = addField(box, caption, labelIndex == -2 ? index : labelIndex, index);
    m_fields.insert(index, f);
    colourOnFocus(box, f.panel);
    EnterNewLine(box);
    return box;
}

// An index without a field yields null pointers from the hash, hence the test and the empty
// caption. Blanks inside the caption go as well: "이 름" is passed on as "이름".
bool EditDialog::checkRequired(QLineEdit* box, int boxIndex) {
    QString caption = m_fields.value(boxIndex).caption ? m_fields.value(boxIndex).caption->text() : QString();
    caption.remove(QLatin1Char(' '));
    return CheckRequired(box, caption);
}

// The panel travels with the box as a dynamic property, stored as a QObject pointer. eventFilter
// must read it back as the same type before casting it to a frame.
void EditDialog::colourOnFocus(QWidget* box, QFrame* panel) {
    box->setProperty("focusPanel", QVariant::fromValue(static_cast<QObject*>(panel)));
    box->installEventFilter(this);
}

bool EditDialog::openConnection() {
    return OpenDB() || OpenDB();
}

bool EditDialog::loadRecord(const std::function<WriteResult()>& read) {
    if (gBusy)
        return false;
    // Starting from Failed makes a connection that never opened count as a failed load.
    WriteResult result = WriteResult::Failed;
    {
        // The block ends the busy guard and the connection before ShowRecordGone puts up its
        // message.
        BusyGuard busy(this);
        if (openConnection())
            result = read();
        CloseDB();
    }
    if (result == WriteResult::Gone)
        ShowRecordGone(windowTitle());
    return result == WriteResult::Done;
}

void EditDialog::BtnFunc_Click(int index) {
    if (index <= 1)
        SaveOrClose(this, index, [this] { save(); });
    else if (!gBusy)
        extraButton(index);
}

// The pointers are kept, not the text, so both names must outlive the dialog, as string literals
// do.
void EditDialog::guardRow(const char* table, const char* keyColumn) {
    m_rowTable = table;
    m_rowKeyColumn = keyColumn;
}

bool EditDialog::loadRecord(const QVariant& key, const std::function<WriteResult()>& read) {
    // The version goes first: a save in between makes this editor's save refuse, never overwrite.
    return loadRecord([this, key, read] {
        QString version;
        if (m_rowTable) {
            const WriteResult r = ReadRowVersion({m_rowTable, m_rowKeyColumn, key}, &version);
            if (r != WriteResult::Done)
                return r;
        }
        const WriteResult r = read();
        // Key and version change together, and only after a complete read. A failed reload thus
        // keeps the old version, and the next save is still checked against it.
        if (r == WriteResult::Done) {
            m_rowKey = key;
            m_rowVersion = version;
            m_inDoubt = {};
        }
        return r;
    });
}

// A new record, or one with no version loaded, has nothing to compare and passes. A failed
// connection or read gives false, since the row could not be shown to be unchanged.
bool EditDialog::rowStillAsLoaded() {
    if (!m_rowTable || pboolAdd || m_rowVersion.isEmpty())
        return true;
    QString now;
    WriteResult r = WriteResult::Failed;
    {
        BusyGuard busy(this);
        if (openConnection())
            r = ReadRowVersion({m_rowTable, m_rowKeyColumn, m_rowKey}, &now);
        CloseDB();
    }
    if (r == WriteResult::Done && now == m_rowVersion)
        return true;
    if (r == WriteResult::Gone)
        ShowRecordGone(windowTitle());
    else if (r == WriteResult::Done && AskReloadChanged(windowTitle()))
        reloadRecord();
    // False even after a successful reload: the action was begun on the old values, so the user
    // has to start it again.
    return false;
}

WriteResult EditDialog::guardedWrite(InDoubtCommit* inDoubt) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // An edit without a loaded version skips both locks and goes straight to the write.
    if (!pboolAdd && !m_rowVersion.isEmpty()) {
        if (const WriteResult first = lockBeforeRow(); first != WriteResult::Done)
            return first;
        const WriteResult r = LockRowVersion({m_rowTable, m_rowKeyColumn, m_rowKey}, m_rowVersion);
        if (r != WriteResult::Done)
            return r;
    }
    const WriteResult r = write();
    if (r != WriteResult::Done)
        return r;
    // A failed commit does not prove that the record is missing. The in-doubt mark is handed out
    // so that storeRecord can tell a lost answer from a plain failure.
    if (tx.commit())
        return WriteResult::Done;
    *inDoubt = tx.inDoubt();
    return WriteResult::Failed;
}

// While the fate is Unknown, m_inDoubt stays set and the next save comes back here before writing.
// A closed connection gives Unknown without asking. After any other answer the mark is cleared; a
// save that was not stored leaves the dialog open for another try.
void EditDialog::settleInDoubt() {
    const CommitFate fate = gConn.isOpen() ? AskCommitFate(m_inDoubt) : CommitFate::Unknown;
    if (fate != CommitFate::Unknown)
        m_inDoubt = {};
    CloseDB();
    ShowSaveInDoubt(fate, windowTitle());
    if (fate == CommitFate::Committed)
        finishSaved(false);
}

void EditDialog::finishSaved(bool message) {
    const QString word = pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    // Copied once, so the two tests below always pick opposite sides and the caller's screen is
    // refreshed a single time, even if a hook changes the member in between.
    const bool refreshFirst = m_refreshBeforeMessage;
    if (refreshFirst && m_refresh)
        m_refresh();
    if (message)
        MsgBox(doneText(word), MsgIcon::Information, MsgButtons::Ok, doneTitle(word));
    saved();
    CloseDB();
    if (!refreshFirst && m_refresh)
        m_refresh();
    accept();
}

void EditDialog::save() {
    if (storeRecord())
        finishSaved(true);
}

bool EditDialog::saveKeepOpen() {
    if (!storeRecord())
        return false;
    // The row as it is stored now is what the next save of this dialog guards.
    if (m_rowTable && !pboolAdd) {
        // The dialog's own write may have changed the version, and the next save would then be
        // refused as someone else's change. If this read fails the old version stays, which can
        // cause a refusal but not a silent overwrite.
        QString version;
        if (ReadRowVersion({m_rowTable, m_rowKeyColumn, m_rowKey}, &version) == WriteResult::Done)
            m_rowVersion = version;
    }
    saved();
    CloseDB();
    return true;
}

bool EditDialog::storeRecord() {
    const bool guarded = m_rowTable != nullptr;
    if (guarded && m_inDoubt.isSet()) {
        // Nothing is saved again before the server has told what became of the last save.
        if (!openConnection())
            CloseDB();
        settleInDoubt();
        return false;
    }
    if (!checkInput())
        return false;
    if (!openConnection()) {
        if (m_refreshAfterFailure && m_refresh)
            m_refresh();
        return false;
    }
    if (!confirmWrite()) {
        CloseDB();
        return false;
    }
    WriteResult result;
    InDoubtCommit inDoubt;
    // Cleared so that the Dropped test further down sees an error of this write, not one left from
    // earlier work.
    gErr = {};
    {
        BusyGuard busy(this);
        result = guarded ? guardedWrite(&inDoubt) : write();
    }
    if (inDoubt.isSet()) {
        // The link broke after the commit went out: stored or not, the server alone can tell.
        m_inDoubt = inDoubt;
        // The fate can be asked only over a working link, so a broken one is opened again first.
        // If that fails, settleInDoubt reports Unknown and the mark set above survives.
        if (!gConn.isOpen() && !openConnection())
            CloseDB();
        settleInDoubt();
        return false;
    }
    // The link dropped with no commit in doubt, so this is reported as a save cut off. It returns
    // before the refresh and afterFailedWrite, which belong to other failures.
    if (guarded && result == WriteResult::Failed && gErr.number == DbErr::Dropped) {
        CloseDB();
        ShowSaveCutOff(windowTitle());
        return false;
    }
    if (result == WriteResult::Changed) {
        // Closed before the question, so no connection is held while the user decides; a reload
        // opens its own.
        CloseDB();
        if (AskReloadChanged(windowTitle()))
            reloadRecord();
        return false;
    }
    if (result == WriteResult::Done)
        return true;
    if (result == WriteResult::Gone)
        ShowRecordGone(windowTitle());
    CloseDB();
    // What remains here is a write that ended neither Done nor Changed. With m_refreshAfterGone
    // alone set, Gone refreshes the caller and Failed does not; m_refreshAfterFailure covers both.
    if ((m_refreshAfterFailure || (result == WriteResult::Gone && m_refreshAfterGone)) && m_refresh)
        m_refresh();
    if (result == WriteResult::Failed)
        afterFailedWrite();
    return false;
}

// The parts are joined without adding a blank, so objectPhrase must end with its own: "직원을 " and
// "등록" give "정상적으로 직원을 등록 하였습니다."
QString EditDialog::doneText(const QString& word) const {
    return QStringLiteral("정상적으로 ") + objectPhrase() + word + QStringLiteral(" 하였습니다.");
}

// A fixed m_doneTitle is used for new and edited records alike. Otherwise "직원 " and "수정" give "직원
// 수정완료".
QString EditDialog::doneTitle(const QString& word) const {
    return m_doneTitle.isEmpty() ? m_subject + word + QStringLiteral("완료") : m_doneTitle;
}

void EditDialog::watchKeys() {
    installEventFilter(this);
    // findChildren sees the widgets that exist now; one created later does not get the filter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // F2 saves and Esc closes, whichever box has the focus.
    (new KeyMap(this))
        ->on(Qt::Key_F2, [this] { BtnFunc_Click(0); })
        .on(Qt::Key_Escape, [this] { BtnFunc_Click(1); })
        .shareWithAll();
}

void EditDialog::keyPressEvent(QKeyEvent* e) {
    // Enter belongs to the boxes, never to a default button; Esc closes only when not busy.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

bool EditDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto* panel = qobject_cast<QFrame*>(watched->property("focusPanel").value<QObject*>());
        auto* box = qobject_cast<QWidget*>(watched);
        if (panel && box && box->isEnabled()) {
            const bool in = e->type() == QEvent::FocusIn;
            // Only a box on the window colour takes the focus colour (read-only boxes are grey).
            const QColor now = box->palette().color(QPalette::Base);
            // Focus out restores white only from the focus colour, so a colour given to the box
            // while it had the focus is kept. A grey box matches neither test and stays grey, and
            // so does its panel.
            if (in ? now == kWindowColor : now == kFocusColor) {
                setBackground(box, QPalette::Base, in ? kFocusColor : kWindowColor);
                setBackground(panel, QPalette::Window, in ? kFocusColor : palette().color(QPalette::Window));
            }
        }
        // The colouring only watches: the box still receives its focus event.
        return false;
    }
    if (e->type() == QEvent::KeyPress)
        return false;
    return QDialog::eventFilter(watched, e);
}
