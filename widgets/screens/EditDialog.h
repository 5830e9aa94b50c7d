// The record editor that every dlgUpdate... dialog is: new or edit fixed by pboolAdd before it
// loads, a public loader that fills it from the record's key, one save that checks the input,
// writes the record on one connection, says so, refreshes the screen that opened it and closes,
// and the shared keys and boxes (F2 saves, Esc closes, Enter moves on, the focused box and its
// frame panel turn light orange). A dialog builds its fields with the builders below and fills in
// the hooks: its checks, its write, the name that the completion message gives.
#pragma once

#include "core/db/DBConnect.h"
#include "core/db/WriteResult.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// The "등록자 : " and "수정자 : " lines that some editors show under their fields; the second only
// when the record has been edited.
QString AuditText(const QString& regName, const QString& regDt, const QString& editName,
                  const QString& editDt);

// One button of a dialog's BtnFunc row: its name by index, no default-button role, the row's size.
QPushButton* MakeFuncButton(QWidget* parent, int index, const QString& caption);

class EditDialog : public QDialog {
    Q_OBJECT
public:
    // `titlePanel` is the object name of the title panel, `subject` the words before "등록완료"
    // or "수정완료" in the completion title ("직원 ").
    EditDialog(bool add, const QString& titlePanel, const QString& subject, QWidget* parent = nullptr);

    // True for a new record, false for an edit.
    const bool pboolAdd;

    // What the save calls to refresh the screen that opened the dialog.
    void setRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }
    QLabel* titlePanel() const { return m_title; }
    // Sets the window caption and the title panel ("■ " + caption) together.
    void setCaptions(const QString& caption);

public Q_SLOTS:
    // 0 saves, 1 closes without saving; others go to the dialog. Nothing while the busy flag is set.
    void BtnFunc_Click(int index);

protected:
    void showEvent(QShowEvent* e) override;
    // The input checks before any database access; false after the message and the focus.
    virtual bool checkInput() = 0;
    // A question on the open connection before the write (a duplicate name); false stops quietly.
    virtual bool confirmWrite() { return true; }
    // The write of the record on the open connection, with the busy flag set.
    virtual WriteResult write() = 0;
    // A guarded edit's locks that come before its row's, in the order the record's other writers
    // take them (a car's row before its inspections); Done when there are none.
    virtual WriteResult lockBeforeRow() { return WriteResult::Done; }
    // What the completion message names: "정상적으로 " + this + "등록 하였습니다.".
    virtual QString objectPhrase() const = 0;
    // The completion message and its title for the word "등록" or "수정"; by default built from
    // objectPhrase and the subject.
    virtual QString doneText(const QString& word) const;
    virtual QString doneTitle(const QString& word) const;
    virtual void extraButton(int) {}
    // After the completion message of a successful save, on the still open connection.
    virtual void saved() {}
    // After a write that failed (write() gave Failed), once the connection is closed: an editor
    // whose write refused for a reason of its own (a number taken meanwhile) asks again here.
    virtual void afterFailedWrite() {}
    // Refreshes the screen that opened the dialog, for a change stored from inside the dialog (a
    // record's history entry) while the dialog itself stays open.
    void refreshCaller() {
        if (m_refresh)
            m_refresh();
    }

    // The loader's frame: busy flag, connection (a second attempt when the first fails), the
    // read, close. False when it failed (reported) or found no record (said here): the caller then
    // does not show the dialog, so that nothing half-loaded is ever saved.
    bool loadRecord(const std::function<WriteResult()>& read);

    // The guarded save, for an editor of one stored row that others may edit at the same time: the
    // loader remembers the row's version, and the save writes in one transaction that first locks
    // the row and refuses (offering to show the stored row again) when it changed since the load.
    // A save whose commit answer is lost says so, and the next save first asks the server what
    // became of it. Called in the constructor with the row's table and key column.
    void guardRow(const char* table, const char* keyColumn);
    // The loader of a guarded editor: the row's version, then `read`, on one connection.
    bool loadRecord(const QVariant& key, const std::function<WriteResult()>& read);
    // Shows the stored row again after a refused save; false when nothing was loaded. The editors
    // with a guarded row call their loader with loadedKey().
    virtual bool reloadRecord() { return false; }
    const QVariant& loadedKey() const { return m_rowKey; }
    // The guarded row's version as loaded; empty when nothing is guarded or loaded.
    const QString& loadedVersion() const { return m_rowVersion; }
    // A write of the guarded row that this editor made through a dialog of its own, from the row as
    // it was loaded, and that it shows as well: its next save guards the row as it is now.
    void adoptVersion(const QString& version) { m_rowVersion = version; }
    // Before an action outside the save that the stored row must still back (an issue to an outside
    // service): true while the row is as loaded (or nothing is guarded); otherwise the refusal with
    // the offer to show the stored row again, and false.
    bool rowStillAsLoaded();
    // The save of a command that goes on with the dialog open (print after storing): the checks and
    // the write as the save runs them, without the completion message, the refresh or the close
    // (saved() still runs). True when the record was stored; the connection is closed either way.
    bool saveKeepOpen();

    // A caption label LblTitle_<labelIndex> and a frame panel PLtxtBack_<panelIndex> around the
    // control (-1: unnamed). The dialog lays them out.
    struct Field {
        QLabel* caption;
        QFrame* panel;
    };
    Field addField(QWidget* control, const QString& caption, int labelIndex, int panelIndex);
    // A text box txtUpdate_<index> in its panel, captioned by LblTitle_<labelIndex> (the same
    // index by default), coloured on focus.
    QLineEdit* addBox(int index, const QString& caption, int labelIndex = -2);
    QPlainTextEdit* addMemo(int index, const QString& caption, int labelIndex = -2);
    Field field(int boxIndex) const { return m_fields.value(boxIndex); }
    // CheckRequired with the caption of the box's label, blanks removed.
    bool checkRequired(QLineEdit* box, int boxIndex);

    // The dialog's content goes here, above the audit lines and the buttons.
    QVBoxLayout* body() const { return m_body; }
    // Another BtnFunc button, left of save and close.
    QPushButton* addButton(int index, const QString& caption);
    void showAudit(const QString& text);
    // The dialogs of the staff and branch lists refresh their list after a failed save too.
    bool m_refreshAfterFailure = false;
    // A dialog opened from a list searches it again when its row was deleted elsewhere (Gone).
    bool m_refreshAfterGone = false;
    // A dialog whose list is searched again before the completion message shows, titled doneTitle
    // (empty: the subject and "등록완료"/"수정완료").
    bool m_refreshBeforeMessage = false;
    QString m_doneTitle;
    // The connection of the load and the save: the shop database, a second attempt when the first
    // fails. A dialog of another database opens that one; CloseDB ends either.
    virtual bool openConnection();

    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Every widget of the dialog passes its keys here first (call at the end of the constructor).
    void watchKeys();

private:
    void save();
    // The save up to the stored record: true with the connection open after a write that was
    // stored; false when it was not (reported, or ended by the in-doubt path).
    bool storeRecord();
    WriteResult guardedWrite(InDoubtCommit* inDoubt);
    // Asks what became of the save whose commit answer was lost and tells the user; a stored one
    // ends as a save does.
    void settleInDoubt();
    void finishSaved(bool message);
    void colourOnFocus(QWidget* box, QFrame* panel);

    QString m_subject;
    QLabel* m_title;
    QVBoxLayout* m_body;
    QLabel* m_audit;
    QHBoxLayout* m_buttons;
    QHash<int, Field> m_fields;
    std::function<void()> m_refresh;
    const char* m_rowTable = nullptr;
    const char* m_rowKeyColumn = nullptr;
    QVariant m_rowKey;
    QString m_rowVersion;
    InDoubtCommit m_inDoubt;
};
