/*
 * Builds a search from the page's controls, shows the answer in a paged grid, and lets
 * reservations be ticked for a bulk cancellation or one message be opened. Ticks live in a set of
 * keys shared with the grid's row rules, so a click or the tick-all box changes the set and then
 * repaints, without writing cells. The day the list was read on decides which rows are selectable,
 * for the painting and for the click alike. After the bulk window closes, or the detail dialog
 * signals a cancellation, the search runs again.
 */
#include "sms/web/ui/WebSendListPage.h"

#include "core/app/DialogRunner.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "core/grid/SpreadModel.h"
#include "core/lists/BackgroundRead.h"
#include "core/lists/ListPager.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "sms/SmsSendRules.h"
#include "sms/ui/SmsPageParts.h"
#include "sms/ui/frmSMSMain.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/SmsWebService.h"
#include "sms/web/ui/WebTransport.h"
#include "sms/web/ui/dlgWebSMSDetail.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/screens/ListFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using Spread::Prop;

// The tick set is made in the initialiser list because InitSendListGrid, called at the end of the
// body, copies its pointer into the row rules.
WebSendListPage::WebSendListPage(frmSMSMain* main, QWidget* parent)
    : SendListPage({QStringLiteral(" 전체"), QStringLiteral(" 예약중"), QStringLiteral(" 완료"), QStringLiteral(" 실패")},
                   parent),
      m_main(main), m_ticks(std::make_shared<SendTicks>()) {
    m_field->addItems({QStringLiteral("받는사람"), QStringLiteral("수신번호"), QStringLiteral("보낸메시지")});
    LimitSearchBox(m_text);
    for (QDateEdit* day : m_day) {
        // The log's tables are named by four digits.
        day->setMinimumDate(QDate(1900, 1, 1));
        day->setMaximumDate(QDate(9999, 12, 31));
        day->setDate(OfficeToday());
    }
    InitSendListGrid();
}

WebSendListPage::~WebSendListPage() = default;

// The row rules copy m_today and the tick pointer when they are made. A new day therefore takes
// effect only when the grid is laid out again, while ticks changed later are seen through the
// shared pointer.
void WebSendListPage::InitSendListGrid() {
    clearGrid(kSendListCols);
    SpreadModel* s = m_grid->sheet();
    struct Column {
        const char* head;
        double width;
    };
    const Column cols[kSendListCols] = {
        {"", 7},          {"선택", 5},      {"번호", 10},       {"상태", 7},     {"받는사람", 14},
        {"수신번호", 13}, {"보낸시간", 16}, {"보낸메시지", 60}, {"실패코드", 9}, {"실패사유", 30}};
    // Sheet columns count from 1 and the table from 0, so column 2 takes cols[1], the head "선택"
    // with width 5.
    for (int c = 1; c <= kSendListCols; ++c) {
        s->setHeaderText(1, c, QString::fromUtf8(cols[c - 1].head));
        m_grid->setColWidthChars(c, cols[c - 1].width);
    }
    for (const int c : {1, 3, 4, 7, 9})
        SetColAlign(m_grid, c, Spread::AlignCenter);
    SetCellColor(m_grid, 4, -1, RGB(228, 234, 244), 0);
    SetCellColor(m_grid, 5, -1, RGB(255, 255, 214), 0);
    HideCol(m_grid, kSendKeyCol);

    // The selection pictures, for the rows painted: the ticks live in the key set, not the cells.
    const std::shared_ptr<SendTicks> ticks = m_ticks;
    const QDate today = m_today;
    const auto selectable = [today](const SpreadRow& r) {
        return SendRowSelectable(r.text(kSendPickCol), r.text(kSendTimeCol), today);
    };
    SpreadRowRule fixed, open, ticked;
    fixed.col = open.col = ticked.col = kSendPickCol;
    // The three conditions exclude each other and cover every row: fixed when not selectable,
    // otherwise open or ticked by its key. As selectability is part of each test, a row that is
    // not selectable keeps the fixed picture whatever the tick set says of its key.
    fixed.when = [selectable](const SpreadRow& r) { return !selectable(r); };
    fixed.picture = SendTickPicture(int(SendTick::Fixed));
    open.when = [selectable, ticks](const SpreadRow& r) {
        return selectable(r) && !ticks->isTicked(r.value(kSendKeyCol).toLongLong());
    };
    open.picture = SendTickPicture(int(SendTick::Unticked));
    ticked.when = [selectable, ticks](const SpreadRow& r) {
        return selectable(r) && ticks->isTicked(r.value(kSendKeyCol).toLongLong());
    };
    ticked.picture = SendTickPicture(int(SendTick::Ticked));
    s->setRowRules({fixed, open, ticked});
}

bool WebSendListPage::LoadSendList(const QString& year) {
    WebSendFilter f;
    f.year = year;
    f.field = m_field->currentIndex();
    f.text = m_text->text();
    // State 0 is what remains when none of the buttons 1 to 3 is checked.
    f.state = m_state[1]->isChecked() ? 1 : m_state[2]->isChecked() ? 2 : m_state[3]->isChecked() ? 3 : 0;
    f.from = m_day[0]->date();
    f.to = m_day[1]->date();
    f.today = OfficeToday();
    std::optional<ListQuery> q = ChooseWebSendListQuery(f);
    // A refused year ends here, before the busy flag, the running reads or the ticks are touched.
    if (!q) {
        ShowDBError(BadLogYear(year));
        return false;
    }
    gBusy = true;
    ShowHourglass();
    stopReads();
    // A new result: its ticks and its today start afresh, and the rules read them.
    m_ticks->setAll(false);
    m_today = f.today;
    // Must follow the setting of m_today, since the rules keep the day by value; the other way
    // round they would judge the new rows by the previous list's day.
    InitSendListGrid();
    // Failing, the label and the box stay.
    return showPaged(std::make_shared<ListPager>(std::move(*q)), {},
                     [](int rows) { return WebSendListCountText(rows); });
}

void WebSendListPage::BtnSendListSerch_Click() {
    if (!startSearch(SameSendYear(m_day[0]->date(), m_day[1]->date()), SendListYearText(),
                     QStringLiteral("문자메시지 전송내역"), [this] { InitSendListGrid(); }))
        return;
    // The search is held to one calendar year, so the first date's year stands for both:
    // 2024-03-05 gives "2024".
    LoadSendList(m_day[0]->date().toString(QStringLiteral("yyyy-MM-dd")).left(4));
}

void WebSendListPage::fpSpreadSendList_Click(int col, int row) {
    if (gBusy || !hasRows() || col != kSendPickCol || row < 1 || row > m_pager->rowCount())
        return;
    m_grid->setActiveCell(kSendPickCol, row);
    const SpreadRow values = m_grid->sheet()->rowValues(row);
    if (!values.values)
        return; // its window could not be read: reported
    // The same test and the same day as in the row rules, so a click is refused just where the
    // fixed picture is painted, even if midnight has passed since the list was read.
    if (!SendRowSelectable(values.text(kSendPickCol), values.text(kSendTimeCol), m_today)) {
        MsgBox(QStringLiteral("문자메시지 예약확인 : 이미 전송된 문자메시지는 취소가 불가능합니다."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메세지 예약취소"));
        return;
    }
    m_ticks->toggle(values.value(kSendKeyCol).toLongLong());
    repaintTicks();
}

void WebSendListPage::chkAll_Click() {
    if (gBusy || !hasRows())
        return;
    // Changes the set in one step without walking the rows, as the pager holds the result in
    // windows and not all of it need be loaded.
    m_ticks->setAll(m_all->isChecked());
    repaintTicks();
}

void WebSendListPage::showDetail(const SpreadRow& values) {
    const int key = values.text(kSendKeyCol).trimmed().toInt();
    // The year comes from the row's own send time, not from the date boxes, which may have been
    // changed since the search.
    const QString year = values.text(kSendTimeCol).trimmed().left(4);
    dlgWebSMSDetail detail(window());
    connect(&detail, &dlgWebSMSDetail::cancelled, this, [this] { BtnSendListSerch_Click(); });
    detail.Sp_SMSDeTail(key, year);
    RunDialog(detail);
}

void WebSendListPage::cancelTicked() {
    // The ticked messages as the log holds them now, with their number and send time.
    QList<BulkCancelRow> rows;
    if (!m_ticks->none()) {
        if (!SmsOpenDBTwice())
            return;
        const bool read = ReadTickedMessages(m_pager->query(), *m_ticks, OfficeToday(), &rows);
        // Closed before the result is looked at, so that a failed read does not leave the database
        // open.
        CloseDB();
        if (!read)
            return;
    }
    // Reached with no rows both when nothing was ticked, where the database is not opened at all,
    // and when the fresh read returned none of the ticked messages.
    if (rows.isEmpty()) {
        MsgBox(QStringLiteral(
                   "문자메시지 예약취소 : 예약취소 대상을 선택하지 않았습니다. 취소할 대상을 체크하여 "
                   "주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지 예약취소"));
        return;
    }
    const int count = int(rows.size());
    if (MsgBox(QStringLiteral("예약취소확인 : 총") + QString::number(count) +
                   QStringLiteral("건에 대한 문자메시지를 예약취소 하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("예약취소")) != MsgAnswer::Yes)
        return;
    OpenWebTransport(m_main, kWebCancelMode, count, rows);
    // Searches again however the window ended, since a run stopped halfway may already have
    // cancelled some of the rows.
    BtnSendListSerch_Click();
}
