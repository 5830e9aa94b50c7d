/*
 * Builds the group-send page, loads the hand-off records into its grid, keeps the ticks and turns
 * the rows into what the bulk send takes. A tick lives in two places that must agree: the text of
 * the hidden kGroupTick column, which the send reads, and the picture beside it, which the user
 * sees and clicks. The number of ticked rows is kept apart, in the tag of m_info[2]. Row r holds
 * record m_records[r - 1], so the load has to come before a resume or a send that goes by records.
 */
#include "sms/central/ui/GroupSendPage.h"

#include "comms/SmsData.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/grid/SpreadModel.h"
#include "core/settings/Session.h"
#include "sms/RecipientRules.h"
#include "sms/SmsRunState.h"
#include "sms/SmsSendRules.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/SmsPageParts.h"
#include "sms/ui/TemplateCards.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/inputs/DialogLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Spread::Prop;

namespace {

const QString kTicked = QStringLiteral("1");
const QString kUnticked = QStringLiteral("0");

QPixmap drawTick(bool ticked) {
    QPixmap p(13, 13);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(70, 96, 106), 1));
    g.setBrush(Qt::white);
    // The half-pixel offsets put the one-pixel pen on pixel centres: the frame runs from 0.5 to
    // 12.5 and just fills the 13 pixels.
    g.drawRect(QRectF(0.5, 0.5, 12, 12));
    if (ticked) {
        g.setPen(QPen(QColor(30, 110, 40), 2));
        g.drawPolyline(QPolygonF({QPointF(3, 6.5), QPointF(5.5, 9.5), QPointF(10, 3.5)}));
    }
    return p;
}

// Row `row`'s picture (-1: every row's; the newest setting wins): ticked, not ticked, or none
// for a row that holds no recipient.
enum class Tick { Yes, No, None };
// Leaves the sheet's current column and row on the cell it changed, so a caller that sets further
// properties must choose its cell again.
void showTick(SpreadModel* s, int row, Tick tick) {
    s->setCol(kGroupPicture);
    s->setRow(row);
    // None sets an empty pixmap instead of leaving the cell alone, because the column's own ticked
    // picture would show otherwise.
    s->setProp(Prop::Picture, tick == Tick::None ? QPixmap() : GroupTickPicture(tick == Tick::Yes));
}

// A count of none reads "0건", never a bare "건".
QString countCaption(qint64 n) {
    return (n == 0 ? QStringLiteral("0") : SmsCountText(n)) + QStringLiteral("건");
}

} // namespace

// The copies handed out share the static pixmap's cacheKey, and TickClicked tells the state of a
// row by comparing it. The statics are inside the function because a QPixmap may only be made once
// the application object exists.
QPixmap GroupTickPicture(bool ticked) {
    // One pixmap each, so that a cell's picture is known by its key.
    static const QPixmap yes = drawTick(true);
    static const QPixmap no = drawTick(false);
    return ticked ? yes : no;
}

void SetSpreadGroupSend(SpreadGrid* grid) {
    InitSpread(grid);
    SpreadModel* s = grid->sheet();
    s->setMaxCols(kGroupColumns);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(16);
    const struct {
        const char* head;
        double width;
    } cols[kGroupColumns] = {
        {"", 7.5},          {"선택", 7},        {"고객번호", 11},   {"받는사람", 18},   {"수신번호", 15},
        {"주민번호", 12},   {"월출금일", 10},   {"출금금액", 10},   {"계좌번호", 12},   {"은행명", 10},
        {"계약시작일", 10}, {"계약종료일", 10}, {"연체건수", 10},   {"연체금액", 10},   {"아이디", 10},
        {"비밀번호", 10},   {"변환항목", 10},   {"변환항목", 10},   {"변환항목", 10},
    };
    for (int c = 1; c <= kGroupColumns; ++c) {
        // Columns count from 1 and the array from 0, so column 3 takes cols[2]. The first heading
        // is empty because the tick column is hidden below.
        s->setHeaderText(1, c, QString::fromUtf8(cols[c - 1].head));
        grid->setColWidthChars(c, cols[c - 1].width);
    }
    // Row -1 addresses whole columns, so the layout can be set while the grid still has no rows.
    s->setRow(-1);
    for (int c : {int(kGroupTick), int(kGroupCustCd), 11, 12})
        SetColAlign(grid, c, 2);
    for (int c : {7, 8, 13, 14})
        SetColNum(grid, c);
    SetCellColor(grid, kGroupName, -1, RGB(228, 234, 244), 0);
    SetCellColor(grid, kGroupPhone, -1, RGB(255, 255, 214), 0);
    HideCol(grid, kGroupTick);
    // The selection column: the ticked picture on every row, until a row's own says otherwise.
    s->setRow(-1);
    s->setCol(kGroupPicture);
    s->setProp(Prop::CellType, Spread::Picture);
    s->setProp(Prop::HAlign, Spread::AlignCenter);
    s->setProp(Prop::Picture, GroupTickPicture(true));
    OutlineCells(s);
    s->setMaxRows(0);
}

// The result has one entry for each grid row, entry r - 1 for row r, so an entry's place still
// tells its row.
QList<BulkRow> GroupSendRows(const SpreadGrid& grid, const QList<qint64>& records) {
    const SpreadModel* s = grid.sheet();
    QList<BulkRow> rows;
    rows.reserve(s->maxRows());
    for (int r = 1; r <= s->maxRows(); ++r) {
        BulkRow row;
        row.takes = s->value(kGroupTick, r).toString().trimmed() == kTicked;
        // Every row's number and record, ticked or not: the run keeps the list by them.
        row.number = s->value(kGroupPhone, r).toString().trimmed();
        // value() gives 0 beyond the end of the list, so a row without a record, or a call without
        // `records`, gets record 0 and no failed index.
        row.record = records.value(r - 1);
        // A row that is not ticked keeps an empty name and empty values; only its number and
        // record are filled.
        if (row.takes) {
            row.name = s->value(kGroupName, r).toString().trimmed();
            // Value v is read from column kGroupFirstValue + v: value 0 from column 6, value 1
            // from column 7.
            for (int v = 0; v < kGroupValueCount; ++v)
                row.values[size_t(v)] = s->value(kGroupFirstValue + v, r).toString().trimmed();
        }
        rows << row;
    }
    return rows;
}

GroupSendPage::GroupSendPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlToolBg_4"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    // The message, its counter and the two buttons.
    QVBoxLayout* left = LayMessageColumn(this, QStringLiteral("그룹발송"), QStringLiteral("TxtGroupSendMsg"),
                                         150, QStringLiteral("LblGroupSendMsg"),
                                         QStringLiteral("LblGroupSendCnt"), &m_message, &m_counter);
    auto* buttons = new QHBoxLayout;
    QPushButton* send = MakeButton(QStringLiteral("BtnGroupSend_0"), QStringLiteral("문자 보내기"), this);
    QPushButton* empty = MakeButton(QStringLiteral("BtnGroupSend_1"), QStringLiteral("비우기"), this);
    LaySendButtons(buttons, send, empty, 30);
    left->addLayout(buttons);
    left->addStretch(1);
    top->addLayout(left);

    // The lines on the recipients and the account.
    auto* info = new QGridLayout;
    info->setVerticalSpacing(4);
    const QString captions[] = {QStringLiteral("선택문구 : "), QStringLiteral("발송대상 : "),
                                QStringLiteral("선택건수 : "), QStringLiteral("회신명칭 : "),
                                QStringLiteral("회신번호 : ")};
    for (int i = 0; i < 5; ++i) {
        info->addWidget(SmsPlainLabel(QStringLiteral("Label20_%1").arg(i), captions[i], this), i, 0);
        QLabel* value = SmsPlainLabel(QStringLiteral("lblGroupInfor_%1").arg(i), QString(), this);
        value->setMinimumWidth(150);
        value->setStyleSheet(QStringLiteral("color: #2d5b6b; font-weight: bold;"));
        info->addWidget(value, i, 1);
        m_info << value;
    }
    // The count starts at 0 to match the empty grid, since tickedCount reads this tag and not the
    // caption.
    SetTag(m_info[2], QStringLiteral("0"));
    m_read = SmsPlainLabel(QStringLiteral("LblGroupRead"), QString(), this);
    m_read->setStyleSheet(QStringLiteral("color: #a03c1e; font-weight: bold;"));
    info->addWidget(m_read, 5, 0, 1, 2);
    info->setRowStretch(6, 1);
    top->addLayout(info);

    // The templates.
    auto* right = new QVBoxLayout;
    m_categories = LayCategoryPick(right, QStringLiteral("CbGroupCd"), this);
    m_cards = new TemplateCardSet(2, this);
    m_cards->setObjectName(QStringLiteral("Cards_2"));
    // A card chosen is the message, its title the first line on the right.
    connect(m_cards, &TemplateCardSet::cardClicked, this, [this](int card) {
        // The text is read at the click, so the card's present text is taken. A blank card is
        // ignored and the message already typed stays.
        const QString text = m_cards->text(card)->text();
        if (gBusy || text.trimmed().isEmpty())
            return;
        m_message->setPlainText(text);
        m_info[0]->setText(m_cards->title(card)->text());
    });
    right->addWidget(m_cards, 1);
    top->addLayout(right, 1);
    layout->addLayout(top);

    // The recipients.
    auto* checks = new QHBoxLayout;
    m_all = new QCheckBox(QStringLiteral(" 선택"), this);
    m_all->setObjectName(QStringLiteral("Check1"));
    m_all->setChecked(true);
    m_repeats = new QCheckBox(QStringLiteral(" 중복번호 체크 해제"), this);
    m_repeats->setObjectName(QStringLiteral("Check2"));
    checks->addWidget(m_all);
    checks->addWidget(m_repeats);
    checks->addStretch(1);
    layout->addLayout(checks);
    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpreadGroupSend"));
    layout->addWidget(m_grid, 1);
    SetSpreadGroupSend(m_grid);

    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        // The view counts from 0 and the sheet from 1: a click at view column 1, view row 0 is
        // kGroupPicture in row 1.
        if (at.isValid() && at.column() + 1 == kGroupPicture)
            TickClicked(at.row() + 1);
    });
    // The boxes' clicks, not their state changes: what the code ticks itself runs nothing.
    connect(m_all, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(m_repeats, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    HoldSmsMessage(m_message, [this] { countBytes(); });
    connect(send, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            Q_EMIT sendRequested();
    });
    connect(empty, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            m_message->clear();
    });
}

void GroupSendPage::countBytes() {
    const int bytes = SmsCounterBytes(m_message->toPlainText());
    m_counter->setText(QString::number(bytes) + QStringLiteral(" /"));
    // The tag holds the bare number, because the caption carries a slash: 42 bytes show as "42 /"
    // with the tag "42".
    SetTag(m_counter, QString::number(bytes));
}

// Two counters run through the load: i counts every record read, row only the records that get a
// grid row. They part at the first unreadable record, and m_records keeps the link between them.
bool GroupSendPage::ReadSMSDataToGrid() {
    SmsDataReader reader;
    // Cleared before the file is opened, so that after a failed open no record of an earlier load
    // is left and listNumbers gives an empty list.
    m_records.clear();
    m_excluded = 0;
    m_unreadable.clear();
    if (!reader.open())
        return false;
    ShowHourglass();
    const qint64 n = reader.count();
    SpreadModel* s = m_grid->sheet();
    const QString of = QStringLiteral(" / ") + SmsCountText(n) + QStringLiteral("건의 데이터를 가져 오는중....");
    m_grid->setUpdatesEnabled(false);
    // The row count is an int and the record count 64 bits wide, so it is capped before the cast,
    // which could otherwise give a wrong or negative number.
    s->setMaxRows(int(qMin<qint64>(n, std::numeric_limits<int>::max())));
    m_records.reserve(s->maxRows());
    int ticked = 0;
    {
        // The batch lives only in this block, so it is over before the grid's updates are turned
        // on again.
        SpreadCellBatch batch(s);
        // Columns 3 to 19 make 17 cells a record, so 10,000 records reserve 170,000. The count is
        // widened first so that the product is not worked out in int.
        s->reserveCells(qsizetype(n) * (kGroupColumns - 2));
        QElapsedTimer painted;
        painted.start();
        int row = 0;
        SmsDataFields record;
        qint64 i = 0;
        while (reader.next(&record)) {
            ++i;
            if (!record.decoded) {
                // A record the code page cannot read is no recipient: named, never loaded.
                m_unreadable << i;
            } else {
                // A record without a number is shown too, unticked with its reason, so that the
                // rows add up to the records read.
                ++row;
                // With record 2 of 4 unreadable, m_records becomes 1, 3, 4 for rows 1 to 3, and
                // row 4 is left over.
                m_records << i;
                const NumberFault fault = CheckRecipientNumber(record.hPhoneNo(), true);
                // The fields go in their own order from column 3 on, so field 2 lands in column 5,
                // kGroupPhone. The order of the columns must therefore follow the order of the
                // record's fields.
                for (int f = 0; f < kSmsDataFieldCount; ++f)
                    s->setText(kGroupCustCd + f, row, record.values[size_t(f)]);
                if (fault == NumberFault::None) {
                    // No picture is set here: the layout gave the whole column the ticked one, and
                    // only the rows that differ get their own.
                    s->setText(kGroupTick, row, kTicked);
                    ++ticked;
                } else {
                    // Shown unticked with its reason, never sent unless the user ticks it.
                    s->setText(kGroupTick, row, kUnticked);
                    showTick(s, row, Tick::No);
                    s->setNote(kGroupPhone, row, QStringLiteral("제외 : ") + NumberFaultText(fault));
                    ++m_excluded;
                }
            }
            // The caption follows the records, painted now and then so that a long file is not
            // held up by its painting.
            if (painted.elapsed() >= 50 || i == n) {
                m_read->setText(SmsCountText(i) + of);
                // repaint() paints at once, where update() would wait for an event loop that does
                // not turn during this loop. Updates are off for the grid only, so the label can
                // still paint.
                m_read->repaint();
                painted.restart();
            }
        }
        // The rows left over by records passed over stay empty: no tick, no picture.
        for (int r = row + 1; r <= s->maxRows(); ++r)
            showTick(s, r, Tick::None);
    }
    m_grid->setUpdatesEnabled(true);
    // Rows with a faulty number count as readable. Of 100 records with 2 unreadable and 3 faulty
    // numbers, this line shows 98 and the ticked count is 95.
    const qint64 readable = n - m_unreadable.size();
    m_info[1]->setText(countCaption(readable));
    SetTag(m_info[1], QString::number(readable));
    setCount(ticked);
    RestorePointer();
    // True means that the file held records, even when not one of them could be ticked.
    return n > 0;
}

QStringList GroupSendPage::listNumbers() const {
    const SpreadModel* s = m_grid->sheet();
    QStringList numbers;
    numbers.reserve(m_records.size());
    // Stops at the last row that holds a record, so the empty rows at the end add no blank
    // numbers. Entry i belongs to row i + 1 and to m_records[i]; OfferResume and UntickGone rely
    // on that.
    for (int r = 1; r <= m_records.size() && r <= s->maxRows(); ++r)
        numbers << s->value(kGroupPhone, r).toString().trimmed();
    return numbers;
}

int GroupSendPage::OfferResume(SmsRunState& state) {
    const QStringList numbers = listNumbers();
    QList<SmsRunState::ListRow> rows;
    rows.reserve(numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i)
        rows.append({m_records[i], numbers[i]});
    qint64 went = 0;
    state.TakeUpOlder(SmsRunStatePath(), SmsDataPath(), rows);
    // When this gives false, the ticks stay as they are and 0 goes back. Otherwise `went` has been
    // filled in through the pointer, and the rows already sent lose their ticks below.
    if (!OfferRunResume(state, numbers, QStringLiteral("전송되지 않은 대상만 선택하시겠습니까?"),
                        QStringLiteral("그룹발송"), true, false, &went))
        return 0;
    UntickGone(state);
    return int(went);
}

void GroupSendPage::UntickGone(const SmsRunState& state) {
    SpreadModel* s = m_grid->sheet();
    const QList<bool> went = state.wentRows(listNumbers());
    int count = tickedCount();
    SpreadCellBatch batch(s);
    for (int r = 1; r <= went.size(); ++r) {
        // Only a row still ticked lowers the count, so calling this again with the same state
        // changes nothing, and a row the user had unticked is not taken off twice.
        if (went[r - 1] && s->value(kGroupTick, r).toString() == kTicked) {
            s->setText(kGroupTick, r, kUnticked);
            showTick(s, r, Tick::No);
            --count;
        }
    }
    setCount(count);
}

// `count` must be all the records of the file, the unreadable ones included, as those are taken
// off here. With a count of 100 and records 7 and 40 unreadable, the line opens with 98 and ends
// with "7, 40번째".
void GroupSendPage::ShowReadCount(qint64 count) {
    QString text = SmsCountText(count - m_unreadable.size()) + QStringLiteral("건의 그룹 발송대상");
    if (m_excluded > 0)
        text += QStringLiteral(" (번호 오류로 제외 %1건)").arg(SmsCountText(m_excluded));
    if (!m_unreadable.isEmpty()) {
        QStringList which;
        // At most ten places are named; with 12 unreadable records the first ten are listed and "
        // 외" stands for the rest.
        for (qsizetype i = 0; i < m_unreadable.size() && i < 10; ++i)
            which << QString::number(m_unreadable[i]);
        text += QStringLiteral(" / 읽을 수 없는 자료 %1건: %2번째%3")
                    .arg(SmsCountText(m_unreadable.size()), which.join(QStringLiteral(", ")),
                         m_unreadable.size() > 10 ? QStringLiteral(" 외") : QString());
    }
    m_read->setText(text);
    m_read->setToolTip(text);
}

int GroupSendPage::tickedCount() const {
    // Read from the tag because the caption ends in "건", which toInt would refuse and turn into 0.
    return GetTag(m_info[2]).toInt();
}

// Writes the tag and the caption together. Whatever changes ticks has to end here, since the next
// single click counts up or down from this tag.
void GroupSendPage::setCount(int count) {
    SetTag(m_info[2], QString::number(count));
    m_info[2]->setText(countCaption(count));
}

void GroupSendPage::TickClicked(int row) {
    SpreadModel* s = m_grid->sheet();
    if (gBusy || s->maxRows() == 0 || row < 1 || row > s->maxRows())
        return;
    // The picture decides, not the tick's text, so a click reverses what the user sees. The empty
    // pixmap of a left-over row has a key that matches neither picture.
    const qint64 shown = s->prop(kGroupPicture, row, Prop::Picture).value<QPixmap>().cacheKey();
    int count = tickedCount();
    if (shown == GroupTickPicture(false).cacheKey()) {
        s->setText(kGroupTick, row, kTicked);
        showTick(s, row, Tick::Yes);
        ++count;
    } else if (shown == GroupTickPicture(true).cacheKey()) {
        s->setText(kGroupTick, row, kUnticked);
        showTick(s, row, Tick::No);
        --count;
    } else {
        return; // a row without a picture holds no recipient
    }
    setCount(count);
}

// The texts are set row by row, as the send reads each one, while a single setting for row -1
// changes all the pictures. Rows the load left unticked for a faulty number are included. The
// count is left to the caller.
void GroupSendPage::tickAll(bool ticked) {
    SpreadModel* s = m_grid->sheet();
    SpreadCellBatch batch(s);
    for (int r = 1; r <= s->maxRows(); ++r)
        s->setText(kGroupTick, r, ticked ? kTicked : kUnticked);
    showTick(s, -1, ticked ? Tick::Yes : Tick::No);
}

void GroupSendPage::Check1_Click() {
    if (gBusy)
        return;
    // clicked arrives after the box has changed, so this is the new state.
    const bool ticked = m_all->isChecked();
    tickAll(ticked);
    setCount(ticked ? m_grid->sheet()->maxRows() : 0);
}

void GroupSendPage::Check2_Click() {
    if (gBusy)
        return;
    SpreadModel* s = m_grid->sheet();
    // Clearing the box does not bring back the earlier ticks: every row is ticked, also one
    // unticked by hand before.
    if (!m_repeats->isChecked()) {
        tickAll(true);
        setCount(s->maxRows());
        return;
    }
    // Every ticked row whose number stood in an earlier row loses its tick, whether that earlier
    // row is ticked or not: one pass over the rows does what a walk from each row onwards does.
    int count = tickedCount();
    QHash<QString, int> seen;
    seen.reserve(s->maxRows());
    SpreadCellBatch batch(s);
    for (int r = 1; r <= s->maxRows(); ++r) {
        // With the numbers A, B, A, A all ticked, rows 3 and 4 lose their ticks and the count goes
        // from 4 to 2. Numbers are compared as trimmed text, so one written with hyphens and one
        // without are different, and a second row with an empty number is a repeat too.
        const QString number = s->value(kGroupPhone, r).toString().trimmed();
        if (seen.contains(number)) {
            if (s->value(kGroupTick, r).toString() == kTicked) {
                s->setText(kGroupTick, r, kUnticked);
                showTick(s, r, Tick::No);
                --count;
            }
        } else {
            seen.insert(number, r);
        }
    }
    setCount(count);
}

int GroupSendPage::CheckSend() {
    // Returns 0 so that a check can refuse and leave CheckSend in one statement; 0 is never a
    // valid count here, since no ticked row is itself a refusal.
    const auto refuse = [](const QString& text, QWidget* focus) {
        MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지"));
        focus->setFocus();
        return 0;
    };
    if (m_message->toPlainText().trimmed().isEmpty())
        return refuse(QStringLiteral("발송문구 : 문자메시지 내용을 입력하여 주십시오."), m_message);
    const SpreadModel* s = m_grid->sheet();
    // Counted anew from the cells, not taken from the tag, with the same comparison GroupSendRows
    // makes. The number returned is thus the number of rows that go into the send.
    int n = 0;
    for (int r = 1; r <= s->maxRows(); ++r) {
        if (s->value(kGroupTick, r).toString().trimmed() == kTicked)
            ++n;
    }
    if (n == 0)
        return refuse(QStringLiteral("수신번호 : 문자메시지를 받는사람 대상이 없습니다. 확인하여 주십시오."), m_grid);
    return n;
}
