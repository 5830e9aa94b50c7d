/*
 * Runs the message history list: a search turns the bar's fields into a filter, a pager reads the
 * rows that match, and the grid paints them. Ticks are not stored in the cells but in a set shared
 * with the grid's row rules and looked up by message key, so painting, clicking and cancelling all
 * work from the same state. A cancel reads the ticked keys through the pager's query, asks the
 * user, passes them to CancelMessages and then searches again. While gBusy is set, clicks and
 * cancels are turned away.
 */
#include "sms/central/ui/HistoryPage.h"

#include "comms/CentralSms.h"
#include "core/app/DialogRunner.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "core/lists/BackgroundRead.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "sms/central/SmsHistory.h"
#include "sms/central/ui/dlgSMSShowDetail.h"
#include "sms/ui/SmsPageParts.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/screens/StatusLine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using Spread::Prop;

namespace {

constexpr int kKeyCol = kHistoryKeyCol;
constexpr int kTickCol = kHistoryTickCol;
constexpr int kTimeCol = kHistoryTimeCol;
constexpr int kCols = kHistoryCols;

} // namespace

// ShowSMSList reads m_state by position, 1 as waiting, 2 as succeeded and 3 as failed, so these
// captions must keep their order.
HistoryPage::HistoryPage(QWidget* parent)
    : SendListPage({QStringLiteral(" 전체"), QStringLiteral(" 예약"), QStringLiteral(" 성공"), QStringLiteral(" 실패")},
                   parent),
      m_ticks(std::make_shared<HistoryTicks>()) {
    setToolTip(QStringLiteral("예약취소는 발송 1일전까지만 가능합니다."));
    m_text->setMaxLength(kSendListSearchChars);
    LimitByteLen(m_text, kSendListSearchChars);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { BtnSendListFun_Click(0); });
    SetSpreadSMSList();
}

// Taken down from the reader to the link: the reads stop, the grid lets go of its row source, the
// pager goes, and only then is the connection released.
HistoryPage::~HistoryPage() {
    stopReads();
    m_grid->sheet()->setRowSource(nullptr, 0);
    m_pager.reset();
    ReleaseSmsListConn();
}

void HistoryPage::SetSpreadSMSList() {
    clearGrid(kCols);
    SpreadModel* s = m_grid->sheet();
    struct Column {
        int col;
        const char* head;
        double width;
    };
    const Column shown[] = {{1, "", 7.5},        {2, "선택", 6.5},   {3, "상태", 8},      {6, "받는사람", 18},
                            {7, "수신번호", 12}, {8, "보낸시간", 18}, {9, "결과", 6},     {11, "보낸메시지", 65},
                            {14, "실패사유", 30}};
    for (const Column& c : shown) {
        s->setHeaderText(1, c.col, QString::fromUtf8(c.head));
        m_grid->setColWidthChars(c.col, c.width);
    }
    for (const int c : {1, 2, 3, 9})
        SetColAlign(m_grid, c, Spread::AlignCenter);
    SetCellColor(m_grid, 6, -1, RGB(247, 252, 241), 0);
    SetCellColor(m_grid, 7, -1, RGB(255, 255, 214), 0);
    SetCellColor(m_grid, 9, -1, RGB(246, 246, 246), 0);
    for (const int c : {1, 4, 5, 10, 12, 13})
        HideCol(m_grid, c);

    // The tick pictures, for the rows painted: the ticks live in the key set, not in the cells.
    const std::shared_ptr<HistoryTicks> ticks = m_ticks;
    QList<SpreadRowRule> rules;
    // One rule for each tick state. tickOf gives a single state for a row, so no two of these
    // pictures compete for the same cell.
    for (const SendTick tick : {SendTick::Fixed, SendTick::Unticked, SendTick::Ticked}) {
        SpreadRowRule r;
        r.col = kTickCol;
        // The rule holds the shared pointer by value, so the set stays alive as long as the sheet
        // keeps the rule, even past the page. Because it looks the key up at painting time, a
        // changed tick needs a repaint and no write to the cell.
        r.when = [ticks, tick](const SpreadRow& row) {
            return ticks->tickOf(row.value(kKeyCol).toLongLong(), SendTickOf(row.text(kTickCol))) == tick;
        };
        r.picture = SendTickPicture(int(tick));
        rules << r;
    }
    s->setRowRules(rules);
}

void HistoryPage::BtnSendListSerch_Click() {
    // A refused search returns before the count, the check-all box or the list is touched.
    if (!startSearch(IsOneMonthPeriod(m_day[0]->date(), m_day[1]->date()), OneMonthOnlyText(),
                     QStringLiteral("문자메시지"), [this] { SetSpreadSMSList(); }))
        return;
    m_count->clear();
    // Unticked to match the tick set, which ShowSMSList empties.
    m_all->setChecked(false);
    m_all->setEnabled(false);
    ShowSMSList();
}

void HistoryPage::ShowSMSList() {
    gBusy = true;
    ShowHourglass();
    SendListFilter filter;
    // Index 0 and a combo with nothing selected (-1) both search by name.
    filter.field = m_field->currentIndex() == 1   ? SendListField::Number
                   : m_field->currentIndex() == 2 ? SendListField::Message
                                                  : SendListField::Name;
    filter.text = m_text->text();
    filter.waitingOnly = m_state[1]->isChecked();
    // The result stays empty for the first two states; for waiting messages the narrowing comes
    // from waitingOnly instead.
    filter.result = m_state[2]->isChecked() ? QStringLiteral("1")
                    : m_state[3]->isChecked() ? QStringLiteral("0")
                                              : QString();
    filter.fromDay = m_day[0]->date().toString(QStringLiteral("yyyyMMdd"));
    filter.toDay = m_day[1]->date().toString(QStringLiteral("yyyyMMdd"));
    stopReads();
    // A new result: its ticks start afresh, and the rules read them.
    m_ticks->clear();
    SpreadModel* sheet = m_grid->sheet();
    // The sheet lets go of the old rows before their pager is dropped, and the new pager is
    // attached only through showPaged.
    sheet->setRowSource(nullptr, 0);
    m_pager.reset();
    auto pager = std::make_shared<ListPager>(SendListQuery(filter));
    pager->setLink(SmsListLink());
    if (!showPaged(pager, SmsListLink(), [](int rows) { return SendListCountText(rows); })) {
        sheet->setMaxRows(0);
        return;
    }
    sheet->setMaxCols(kCols);
}

// Sheet rows count from 1. Row 0, a row past the pager's count and a row whose values cannot be
// read all answer Fixed, so none of them passes for a tickable one.
int HistoryPage::tickAt(int row) const {
    if (!hasRows() || row < 1 || row > m_pager->rowCount())
        return int(SendTick::Fixed);
    const SpreadRow values = m_grid->sheet()->rowValues(row);
    if (!values.values)
        return int(SendTick::Fixed);
    return int(m_ticks->tickOf(values.value(kKeyCol).toLongLong(), SendTickOf(values.text(kTickCol))));
}

void HistoryPage::cellClicked(int col, int row) {
    if (gBusy || !hasRows() || row < 1 || row > m_pager->rowCount())
        return;
    // Only the tick, state, recipient and number columns turn a tick over; a click on the sent
    // time in column 8, for instance, changes nothing.
    if (col != 2 && col != 3 && col != 6 && col != 7)
        return;
    const SpreadRow values = m_grid->sheet()->rowValues(row);
    if (!values.values)
        return; // its window could not be read: reported
    const qint64 key = values.value(kKeyCol).toLongLong();
    if (m_ticks->tickOf(key, SendTickOf(values.text(kTickCol))) == SendTick::Fixed)
        return;
    m_ticks->toggle(key);
    repaintTicks();
}

void HistoryPage::chkAll_Click() {
    if (gBusy || !hasRows())
        return;
    // The set is turned over in one call, without visiting rows. This inverts and does not select
    // all: a row ticked by hand beforehand loses its tick.
    m_ticks->invert();
    repaintTicks();
}

void HistoryPage::showDetail(const SpreadRow& values) {
    // Key and month are taken out before the dialog runs, because a cancel made in it searches
    // again and replaces the list's rows.
    const int key = values.text(kKeyCol).trimmed().toInt();
    // The first seven characters are the month: a time written 2024-03-15 10:20 would give
    // 2024-03.
    const QString month = values.text(kTimeCol).left(7).trimmed();
    dlgSMSShowDetail detail(window());
    connect(&detail, &dlgSMSShowDetail::cancelled, this, [this] {
        BtnSendListSerch_Click();
        reReadAccount();
    });
    detail.Sp_SMSDeTail(key, month);
    RunDialog(detail);
}

void HistoryPage::cancelTicked() {
    // The ticked messages that still wait, as the central database holds them now.
    QList<int> keys;
    DbError error;
    // The pager's query is the one the list was read with, so changes made to the search bar since
    // then do not alter what gets cancelled.
    if (!m_ticks->readTicked(m_pager->query(), &keys, &error)) {
        ShowDBError(error);
        return;
    }
    const int count = int(keys.size());
    if (count == 0) {
        MsgBox(NothingTickedText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지 예약취소"));
        return;
    }
    if (MsgBox(CancelQuestionText(count), MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("예약취소")) !=
        MsgAnswer::Yes)
        return;
    // After a refusal cancelKeys has already updated the ticks and the account, so the full count
    // is not announced and the list is not searched again.
    if (!cancelKeys(keys))
        return;
    MsgBox(CancelDoneText(count), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("문자메시지"));
    BtnSendListSerch_Click();
    reReadAccount();
}

// The same cancel as cancelTicked without the question, the closing message or the new search;
// those are left to the caller. A busy program, a missing list or a failed read of the keys gives
// false.
bool HistoryPage::CancelCheckedSMS() {
    if (gBusy || !m_pager)
        return false;
    QList<int> keys;
    DbError error;
    if (!m_ticks->readTicked(m_pager->query(), &keys, &error)) {
        ShowDBError(error);
        return false;
    }
    return cancelKeys(keys);
}

bool HistoryPage::cancelKeys(const QList<int>& keys) {
    if (gBusy)
        return false;
    int done = 0;
    bool all = false;
    {
        // The inner block ends the guard as soon as CancelMessages returns, before a message box
        // can open.
        BusyGuard busy(this);
        all = CancelMessages(keys, &done);
    }
    // done counts the messages cancelled before the refusal. With keys 11, 12, 13 and a refusal at
    // 13 it is 2: 11 and 12 are marked gone, while 13 keeps its tick.
    if (!all) {
        // A lost link has not been reported: whether its cancel went through is unknown.
        if (LinkLostAtLastFailure())
            MsgBox(CancelUnknownText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지 예약취소"));
        // The list stays as it was read, but a message cancelled before the refusal waits no more:
        // it can no longer be ticked, and the strip shows the messages it gave back.
        for (int i = 0; i < done; ++i)
            m_ticks->gone(keys[i]);
        repaintTicks();
        // With nothing cancelled no message came back, so the account need not be read.
        if (done > 0)
            reReadAccount();
    }
    return all;
}

void HistoryPage::reReadAccount() {
    // The signal goes out only after a successful read; otherwise the strip keeps its last
    // figures.
    if (GetSMSStatus())
        Q_EMIT accountRead();
}
