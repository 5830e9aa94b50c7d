/*
 * Searches the messages of a period, shows them in a grid and cancels the waiting ones the user
 * ticks. A search checks the period, lays the grid out again, opens the SMS database and lets
 * ShowSMSList() turn the controls into a filter and load the rows. The tick of a row lives in grid
 * column 2 as a number with a matching picture, and row clicks, the tick-all box and the cancel
 * read it from there. Once messages have been cancelled the account is read again, and
 * accountRead() tells the listeners. The click handlers do nothing while gBusy is set.
 */
#include "sms/ui/HistoryPage.h"

#include "core/db/CentralDb.h"
#include "comms/CentralSms.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "sms/SmsHistory.h"
#include "sms/ui/SmsPageParts.h"
#include "sms/ui/dlgSMSShowDetail.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Spread::Prop;

namespace {

// Columns are counted from 1. The numbers must agree with the layout in SetSpreadSMSList() and
// with the order of the fields that ShowSMSList() loads.
constexpr int kKeyCol = 1;
constexpr int kTickCol = 2;
constexpr int kTimeCol = 8;
constexpr int kCols = 14;

} // namespace

// Draws one of three states on a transparent 13 by 13 pixmap. Fixed returns early with just a grey
// dash, since such a row offers no box; otherwise the box is drawn, and the check mark goes over
// it when ticked. A value that is neither Fixed nor Ticked gives the empty box.
QPixmap SendTickPicture(int tick) {
    QPixmap p(13, 13);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (tick == int(SendTick::Fixed)) {
        g.setPen(QPen(QColor(170, 170, 170), 1.5));
        g.drawLine(QPointF(3, 6.5), QPointF(10, 6.5));
        return p;
    }
    g.setPen(QPen(QColor(90, 110, 130), 1));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(0.5, 0.5, 11.5, 11.5));
    if (tick == int(SendTick::Ticked)) {
        g.setPen(QPen(QColor(30, 100, 40), 2));
        g.drawPolyline(QPolygonF({QPointF(2.5, 6.5), QPointF(5, 9.5), QPointF(10, 3)}));
    }
    return p;
}

HistoryPage::HistoryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlToolBg_1"));
    setToolTip(QStringLiteral("예약취소는 발송 1일전까지만 가능합니다."));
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
    // The model index counts from 0 and the sheet from 1, hence the added ones: the cell at row 0,
    // column 1 becomes row 1, column 2.
    connect(m_grid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& at) { rowClicked(at.column() + 1, at.row() + 1); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { BtnSendListFun_Click(0); });
    for (int i = 0; i < 3; ++i)
        connect(c.func[i], &QPushButton::clicked, this, [this, i] { BtnSendListFun_Click(i); });
    SetSpreadSMSList();
}

void HistoryPage::SetSpreadSMSList() {
    InitSpread(m_grid);
    // The ticks live in the rows as they were read: no header click reorders them.
    m_grid->setUserColAction(0);
    SpreadModel* s = m_grid->sheet();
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
    s->setRow(-1);
    for (const int c : {1, 2, 3, 9}) {
        s->setCol(c);
        s->setProp(Prop::HAlign, Spread::AlignCenter);
    }
    SetCellColor(m_grid, 6, -1, RGB(247, 252, 241), 0);
    SetCellColor(m_grid, 7, -1, RGB(255, 255, 214), 0);
    SetCellColor(m_grid, 9, -1, RGB(246, 246, 246), 0);
    // Hidden columns keep their values, so the key in column 1 can still be read for the detail
    // and the cancel.
    for (const int c : {1, 4, 5, 10, 12, 13})
        HideCol(m_grid, c);
    ClearSpread(m_grid, true);
    s->setMaxRows(0);
}

// Once the period has passed its check, the old rows go before the connection is tried, so a
// failed search shows an empty list rather than rows that do not match the filters on screen.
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
    // The second call runs only if the first one fails, so opening gets two tries before the
    // search gives up.
    if (!OpenSMSDB() && !OpenSMSDB())
        return;
    ShowSMSList();
    CloseDB();
}

void HistoryPage::ShowSMSList() {
    gBusy = true;
    ShowHourglass();
    SendListFilter filter;
    // An index other than 1 or 2, including -1 for no choice, searches by name.
    filter.field = m_field->currentIndex() == 1   ? SendListField::Number
                   : m_field->currentIndex() == 2 ? SendListField::Message
                                                  : SendListField::Name;
    filter.text = m_text->text();
    filter.waitingOnly = m_state[1]->isChecked();
    // Success is "1" and failure "0". For the other two states the result stays a null string, and
    // waiting messages are asked for through waitingOnly instead.
    filter.result = m_state[2]->isChecked() ? QStringLiteral("1")
                    : m_state[3]->isChecked() ? QStringLiteral("0")
                                              : QString();
    filter.fromDay = m_day[0]->date().toString(QStringLiteral("yyyyMMdd"));
    filter.toDay = m_day[1]->date().toString(QStringLiteral("yyyyMMdd"));
    DbRecordset rows;
    if (!ReadSendList(filter, &rows))
        return; // reported; the grid keeps what it had
    // The count is taken first because the next line moves the recordset away.
    const int count = rows.recordCount();
    m_grid->setRecordset(std::move(rows));
    m_grid->sheet()->setMaxCols(kCols);
    m_count->setText(SendListCountText(count));
    m_all->setChecked(false);
    m_all->setEnabled(count > 0);
    // Each loaded tick value is rewritten as its SendTick number and given its picture, so
    // tickOf() gets the same state back later.
    for (int row = 1; row <= count; ++row)
        setTick(row, int(SendTickOf(m_grid->sheet()->value(kTickCol, row).toString())));
    RestorePointer();
    gBusy = false;
}

bool HistoryPage::hasRows() const {
    return m_grid->sheet()->maxRows() > 0;
}

int HistoryPage::tickOf(int row) const {
    return int(SendTickOf(m_grid->sheet()->value(kTickCol, row).toString()));
}

void HistoryPage::setTick(int row, int tick) {
    m_grid->sheet()->setText(kTickCol, row, QString::number(tick));
    SetCellPict(m_grid, kTickCol, row, SendTickPicture(tick));
}

// Only the tick, state, recipient and number columns turn the tick over; a click on the time in
// column 8 or the text in column 11 leaves it alone. A Fixed row keeps its mark wherever it is
// clicked.
void HistoryPage::rowClicked(int col, int row) {
    if (gBusy || !hasRows() || row < 1)
        return;
    if (col != 2 && col != 3 && col != 6 && col != 7)
        return;
    const int tick = tickOf(row);
    if (tick == int(SendTick::Fixed))
        return;
    setTick(row, tick == int(SendTick::Ticked) ? int(SendTick::Unticked) : int(SendTick::Ticked));
}

// Inverts each row by itself rather than copying the state of the box: Ticked, Unticked, Fixed
// become Unticked, Ticked, Fixed.
void HistoryPage::chkAll_Click() {
    if (gBusy)
        return;
    const int rows = m_grid->sheet()->maxRows();
    for (int row = 1; row <= rows; ++row) {
        const int tick = tickOf(row);
        if (tick != int(SendTick::Fixed))
            setTick(row, tick == int(SendTick::Ticked) ? int(SendTick::Unticked) : int(SendTick::Ticked));
    }
}

void HistoryPage::BtnSendListFun_Click(int index) {
    if (gBusy || !hasRows())
        return;
    SpreadModel* s = m_grid->sheet();
    switch (index) {
    case 0: {
        // An active row below 1 falls back to the first row.
        const int row = qMax(1, m_grid->activeRow());
        if (row > s->maxRows())
            return;
        const int key = s->text(kKeyCol, row).trimmed().toInt();
        // The first seven characters of the time give the "YYYY-MM" that the lookup takes beside
        // the key.
        const QString month = s->text(kTimeCol, row).left(7).trimmed();
        dlgSMSShowDetail detail(window());
        // Connected before the dialog runs, because the signal comes before RunDialog() returns.
        connect(&detail, &dlgSMSShowDetail::cancelled, this, [this] {
            BtnSendListSerch_Click();
            reReadAccount();
        });
        detail.Sp_SMSDeTail(key, month);
        RunDialog(detail);
        break;
    }
    case 1: {
        int count = 0;
        for (int row = 1; row <= s->maxRows(); ++row)
            count += tickOf(row) == int(SendTick::Ticked) ? 1 : 0;
        if (count == 0) {
            MsgBox(NothingTickedText(), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지 예약취소"));
            return;
        }
        if (MsgBox(CancelQuestionText(count), MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("예약취소")) !=
            MsgAnswer::Yes)
            return;
        // On false, CancelCheckedSMS() has already marked the rows that did go through, so nothing
        // more is done here. On true each ticked message was cancelled, which makes count the
        // right number for the closing message.
        if (!CancelCheckedSMS())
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

// rows and keys are filled side by side, and done counts cancels from the front, so the first done
// entries of rows are the cancelled ones. With rows 2, 5 and 9 ticked and the third refused, done
// is 2: rows 2 and 5 become Fixed and row 9 stays ticked.
bool HistoryPage::CancelCheckedSMS() {
    if (gBusy)
        return false;
    SpreadModel* s = m_grid->sheet();
    QList<int> rows, keys;
    for (int row = 1; row <= s->maxRows(); ++row) {
        if (tickOf(row) == int(SendTick::Ticked)) {
            rows << row;
            keys << s->text(kKeyCol, row).trimmed().toInt();
        }
    }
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
        // The list stays as it was read, but a row cancelled before the refusal waits no more:
        // it can no longer be ticked, and the strip shows the messages it gave back.
        for (int i = 0; i < done; ++i)
            setTick(rows[i], int(SendTick::Fixed));
        if (done > 0)
            reReadAccount();
    }
    return all;
}

// The signal is held back when the status read fails, so listeners are not told of figures that
// were never read.
void HistoryPage::reReadAccount() {
    if (GetSMSStatus())
        Q_EMIT accountRead();
}
