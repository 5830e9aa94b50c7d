// The group-send page ("그룹발송"): the recipients Orvessa handed over in SMSData, each row ticked
// or not, the message with its byte counter, the four template cards and the lines on the
// account. The window runs the send through its credit gate; the page holds its checks.
#pragma once

#include "sms/central/BulkSend.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class SpreadGrid;
class TemplateCardSet;
class SmsRunState;

enum GroupColumn {
    kGroupTick = 1,  // "1" ticked, "0" not, empty for a row left empty
    kGroupPicture = 2,
    kGroupCustCd = 3,
    kGroupName = 4,
    kGroupPhone = 5,
    kGroupFirstValue = 6, // the placeholders' values, to column 16
    kGroupColumns = 19,
};

// The grid's layout: 19 columns, none of them rows.
void SetSpreadGroupSend(SpreadGrid* grid);
// The pictures of the selection column.
QPixmap GroupTickPicture(bool ticked);
// The rows as the bulk send takes them: ticked ones with their name, number and values, and the
// hand-off record each row holds (`records`, row by row from 1).
QList<BulkRow> GroupSendRows(const SpreadGrid& grid, const QList<qint64>& records = {});

class GroupSendPage : public QWidget {
    Q_OBJECT
public:
    explicit GroupSendPage(QWidget* parent = nullptr);

    QPlainTextEdit* message() const { return m_message; }
    SpreadGrid* grid() const { return m_grid; }
    QComboBox* categories() const { return m_categories; }
    TemplateCardSet* cards() const { return m_cards; }
    // lblGroupInfor_0 to _4.
    const QList<QLabel*>& infoLabels() const { return m_info; }

    // Loads SMSData into the grid: every readable record into the next row from the top, ticked
    // when its number can be sent to, else (no number, or one that cannot be sent to) unticked and
    // counted as "제외" with its reason as the number's note; the grid keeps as many rows as the
    // file holds records. False without records.
    bool ReadSMSDataToGrid();
    // "n건의 그룹 발송대상" after the first activation's load: the records read, those left out
    // for their number, and the unreadable ones by their place in the file.
    void ShowReadCount(qint64 count);
    // After a run of this list (changed or not) stopped or broke off: says how many of its rows
    // already went and, unless the user sends the whole list again (that run's state then goes),
    // takes that run up and unticks them; an unfinished run of another list is named and left as
    // it is. The number that went, 0 when none or all again.
    int OfferResume(SmsRunState& state);
    // The rows whose record went out lose their tick, so that a second send of the page after a
    // stop does not send them again.
    void UntickGone(const SmsRunState& state);
    // The hand-off record of each row (from 1).
    const QList<qint64>& records() const { return m_records; }

    // The ticks: one row's (a click in column 2), every row's, and the repeated numbers'.
    void TickClicked(int row);
    void Check1_Click();
    void Check2_Click();
    // The number of ticked rows, as its line shows it.
    int tickedCount() const;

    // The checks of a send: the first refusal is shown (title "문자메시지") with the focus on its
    // box, and 0 comes back; else the number of ticked rows.
    int CheckSend();

Q_SIGNALS:
    // BtnGroupSend(0), while the busy flag is clear.
    void sendRequested();

private:
    void setCount(int count);
    // The numbers of the rows that hold a hand-off record, in row order.
    QStringList listNumbers() const;
    void tickAll(bool ticked);
    void countBytes();

    QPlainTextEdit* m_message;
    QLabel* m_counter;
    QLabel* m_read;
    QList<QLabel*> m_info;
    QCheckBox* m_all;
    QCheckBox* m_repeats;
    SpreadGrid* m_grid;
    QComboBox* m_categories;
    TemplateCardSet* m_cards;
    QList<qint64> m_records;
    QList<qint64> m_unreadable;
    int m_excluded = 0;
};
