#include "sms/central/ui/HistoryPage.h"

#include "comms/CentralSms.h"
#include "core/app/DialogRunner.h"
#include "core/db/DBConnect.h"
#include "core/lists/BackgroundRead.h"
#include "core/lists/ListPager.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "sms/central/SmsHistory.h"
#include "sms/ui/SmsPageParts.h"
#include "sms/central/ui/dlgSMSShowDetail.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/grid/SpreadGrid.h"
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
// A list of this many windows or fewer reaches each from its neighbour; a longer one is jumped into.
constexpr int kAnchoredFrom = 4;

} // namespace

HistoryPage::HistoryPage(QWidget* parent) : QWidget(parent), m_ticks(std::make_shared<HistoryTicks>()) {
    setObjectName(QStringLiteral("PlToolBg_1"));
    setToolTip(QStringLiteral("예약취소는 발송 1일전까지만 가능합니다."));
    m_countRead = new BackgroundRead(this);
    m_anchorRead = new BackgroundRead(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);

    const QString captions[4] = {QStringLiteral(" 전체"), QStringLiteral(" 예약"), QStringLiteral(" 성공"),
                                 QStringLiteral(" 실패")};
    const SendListControls c = LaySendList(this, layout, captions);
    m_field = c.field;
    m_text = c.text;
    std::copy(std::begin(c.state), std::end(c.state), m_state);
    std::copy(std::begin(c.day), std::end(c.day), m_day);
    m_count = c.count;
    m_all = c.all;
    m_grid = c.grid;
    m_text->setMaxLength(kSendListSearchChars);
    LimitByteLen(m_text, kSendListSearchChars);
    for (QRadioButton* state : m_state)
        connect(state, &QRadioButton::clicked, this, [this] { BtnSendListSerch_Click(); });
    connect(c.search, &QPushButton::clicked, this, &HistoryPage::BtnSendListSerch_Click);
    // Enter searches and goes no further.
    connect(m_text, &QLineEdit::returnPressed, this, &HistoryPage::BtnSendListSerch_Click);
    connect(m_all, &QCheckBox::clicked, this, &HistoryPage::chkAll_Click);
    connect(m_grid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& at) { rowClicked(at.column() + 1, at.row() + 1); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { BtnSendListFun_Click(0); });
    for (int i = 0; i < 3; ++i)
        connect(c.func[i], &QPushButton::clicked, this, [this, i] { BtnSendListFun_Click(i); });
    SetSpreadSMSList();
}

HistoryPage::~HistoryPage() {
    m_countRead->cancel();
    m_anchorRead->cancel();
    m_grid->sheet()->setRowSource(nullptr, 0);
    m_pager.reset();
    ReleaseSmsListConn();
}

void HistoryPage::SetSpreadSMSList() {
    m_countRead->cancel();
    m_anchorRead->cancel();
    SpreadModel* s = m_grid->sheet();
    // The old rows go first, in one reset: laying out a grid that still holds a month's rows would
    // touch every one of them.
    s->setRowSource(nullptr, 0);
    m_pager.reset();
    InitSpread(m_grid);
    // The rows stay in the list's order: the ticks and the cancel follow it.
    m_grid->setUserColAction(0);
    s->setMaxRows(0);
    s->setMaxCols(kCols);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(16);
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
    for (const SendTick tick : {SendTick::Fixed, SendTick::Unticked, SendTick::Ticked}) {
        SpreadRowRule r;
        r.col = kTickCol;
        r.when = [ticks, tick](const SpreadRow& row) {
            return ticks->tickOf(row.value(kKeyCol).toLongLong(), SendTickOf(row.text(kTickCol))) == tick;
        };
        r.picture = SendTickPicture(int(tick));
        rules << r;
    }
    s->setRowRules(rules);
}

void HistoryPage::BtnSendListSerch_Click() {
    if (gBusy)
        return;
    if (!IsOneMonthPeriod(m_day[0]->date(), m_day[1]->date())) {
        MsgBox(OneMonthOnlyText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지"));
        m_day[0]->setFocus();
        return;
    }
    m_grid->setUpdatesEnabled(false);
    SetSpreadSMSList();
    m_grid->setUpdatesEnabled(true);
    m_count->clear();
    m_all->setChecked(false);
    m_all->setEnabled(false);
    ShowSMSList();
}

void HistoryPage::ShowSMSList() {
    gBusy = true;
    ShowHourglass();
    SendListFilter filter;
    filter.field = m_field->currentIndex() == 1   ? SendListField::Number
                   : m_field->currentIndex() == 2 ? SendListField::Message
                                                  : SendListField::Name;
    filter.text = m_text->text();
    filter.waitingOnly = m_state[1]->isChecked();
    filter.result = m_state[2]->isChecked() ? QStringLiteral("1")
                    : m_state[3]->isChecked() ? QStringLiteral("0")
                                              : QString();
    filter.fromDay = m_day[0]->date().toString(QStringLiteral("yyyyMMdd"));
    filter.toDay = m_day[1]->date().toString(QStringLiteral("yyyyMMdd"));
    m_countRead->cancel();
    m_anchorRead->cancel();
    // A new result: its ticks start afresh, and the rules read them.
    m_ticks->clear();
    SpreadModel* sheet = m_grid->sheet();
    sheet->setRowSource(nullptr, 0);
    m_pager.reset();
    auto pager = std::make_shared<ListPager>(SendListQuery(filter));
    pager->setLink(SmsListLink());
    // A window read while the grid paints is reported once the paint is over.
    pager->setErrorHandler([](const DbError& error) { QTimer::singleShot(0, [error] { ShowDBError(error); }); });
    DbError error;
    sheet->beginRowSource();
    if (!pager->start(&error)) {
        sheet->endRowSource(nullptr, 0);
        sheet->setMaxRows(0);
        // The reporter restores the pointer and the busy flag.
        ShowDBError(error);
        return;
    }
    m_pager = pager;
    sheet->endRowSource(pager, pager->rowCount());
    sheet->setMaxCols(kCols);
    const QPointer<HistoryPage> self(this);
    pager->setRowsHandler([self, pager](int rows) {
        QTimer::singleShot(0, [self, pager, rows] {
            if (self && self->m_pager == pager)
                self->m_grid->sheet()->setSourceRows(rows);
        });
    });
    m_all->setChecked(false);
    m_all->setEnabled(pager->rowCount() > 0);
    showCount();
    RestorePointer();
    gBusy = false;
    if (pager->counted())
        return;
    m_countRead->run(SmsListLink(), pager->countStatement(),
                     [this, pager](const DbRecordset& rows, const DbError& failed) {
                         if (pager != m_pager)
                             return;
                         if (failed.number != DbErr::None) {
                             QTimer::singleShot(0, [failed] { ShowDBError(failed); });
                             return;
                         }
                         pager->setCount(rows);
                         m_grid->sheet()->setSourceRows(pager->rowCount());
                         showCount();
                         if (pager->rowCount() <= kAnchoredFrom * pager->windowRows())
                             m_anchorRead->cancel();
                     });
    // A full first window may head a long month: the anchors of a far jump are read beside the count.
    m_anchorRead->run(SmsListLink(), pager->anchorsStatement(),
                      [this, pager](const DbRecordset& rows, const DbError& failed) {
                          // Failing, a far jump reads them itself and reports what goes wrong then.
                          if (failed.number == DbErr::None && pager == m_pager && !pager->anchorsRead())
                              pager->setAnchors(rows);
                      });
}

void HistoryPage::showCount() {
    if (!m_pager)
        return;
    if (m_pager->rowCount() == 0)
        m_count->setText(SendListCountText(0));
    else if (m_pager->counted())
        m_count->setText(SendListCountText(m_pager->rowCount()));
    else
        m_count->clear();
}

bool HistoryPage::settled() const {
    return !m_countRead->running() && !m_anchorRead->running();
}

void HistoryPage::countRows() {
    while (!settled())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

bool HistoryPage::hasRows() const {
    return m_pager && m_pager->rowCount() > 0;
}

int HistoryPage::tickAt(int row) const {
    if (!hasRows() || row < 1 || row > m_pager->rowCount())
        return int(SendTick::Fixed);
    const SpreadRow values = m_grid->sheet()->rowValues(row);
    if (!values.values)
        return int(SendTick::Fixed);
    return int(m_ticks->tickOf(values.value(kKeyCol).toLongLong(), SendTickOf(values.text(kTickCol))));
}

void HistoryPage::repaintTicks() {
    // The rules read the ticks again for the rows painted; the looks worked out before go.
    SpreadModel* s = m_grid->sheet();
    s->setRowRules(s->rowRules());
}

void HistoryPage::rowClicked(int col, int row) {
    if (gBusy || !hasRows() || row < 1 || row > m_pager->rowCount())
        return;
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
    m_ticks->invert();
    repaintTicks();
}

void HistoryPage::BtnSendListFun_Click(int index) {
    if (gBusy || !hasRows())
        return;
    switch (index) {
    case 0: {
        const int row = qMax(1, m_grid->activeRow());
        if (row > m_pager->rowCount())
            return;
        const SpreadRow values = m_grid->sheet()->rowValues(row);
        if (!values.values)
            return;
        const int key = values.text(kKeyCol).trimmed().toInt();
        const QString month = values.text(kTimeCol).left(7).trimmed();
        dlgSMSShowDetail detail(window());
        connect(&detail, &dlgSMSShowDetail::cancelled, this, [this] {
            BtnSendListSerch_Click();
            reReadAccount();
        });
        detail.Sp_SMSDeTail(key, month);
        RunDialog(detail);
        break;
    }
    case 1: {
        // The ticked messages that still wait, as the central database holds them now.
        QList<int> keys;
        DbError error;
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
        if (!cancelKeys(keys))
            return;
        MsgBox(CancelDoneText(count), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("문자메시지"));
        BtnSendListSerch_Click();
        reReadAccount();
        break;
    }
    case 2:
        ExportSpreadToExcel(m_grid, window(), QStringLiteral("문자메시지 발송내역"), false);
        break;
    default:
        break;
    }
}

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
        BusyGuard busy(this);
        all = CancelMessages(keys, &done);
    }
    if (!all) {
        // A lost link has not been reported: whether its cancel went through is unknown.
        if (LinkLostAtLastFailure())
            MsgBox(CancelUnknownText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지 예약취소"));
        // The list stays as it was read, but a message cancelled before the refusal waits no more:
        // it can no longer be ticked, and the strip shows the messages it gave back.
        for (int i = 0; i < done; ++i)
            m_ticks->gone(keys[i]);
        repaintTicks();
        if (done > 0)
            reReadAccount();
    }
    return all;
}

void HistoryPage::reReadAccount() {
    if (GetSMSStatus())
        Q_EMIT accountRead();
}
