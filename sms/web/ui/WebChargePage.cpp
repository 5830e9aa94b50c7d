/*
 * Shows the charge book and the month-by-month send statistics in two grids and handles the
 * buttons that add, delete and export. Each load opens the database, reads, closes it again and
 * keeps gBusy set meanwhile, which makes the buttons ignore clicks. After a deletion or an
 * accepted entry the charge list is read again from the database rather than patched in the grid.
 * The key of each charge sits in a hidden first column, from which the deletion takes it.
 */
#include "sms/web/ui/WebChargePage.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/db/WriteResult.h"
#include "sms/web/NerrowStart.h"
#include "sms/web/WebChargeBook.h"
#include "sms/web/WebSmsStats.h"
#include "sms/ui/SmsPageParts.h"
#include "sms/web/ui/dlgWebSMSCharge.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Spread::Prop;

namespace {

constexpr int kChargeCols = 7;
constexpr int kTotalCol = kMonthStatTotalCol;
const QString kDeleteTitle = QStringLiteral("충전현황 삭제");

} // namespace

WebChargePage::WebChargePage(QWidget* parent)
    : SmsChargesPage(0, {QStringLiteral("충전등록"), QStringLiteral("충전삭제"), QStringLiteral("엑셀변환")}, parent) {
    InitChargeGrid();
    InitMonthStatGrid();
}

void WebChargePage::InitChargeGrid() {
    InitSpread(m_charges);
    SpreadModel* s = m_charges->sheet();
    s->setMaxCols(kChargeCols);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(16);
    // The arrays count from 0 and the grid's columns from 1. The first heading is blank because
    // that column holds the key and is hidden below.
    const char* heads[kChargeCols] = {"", "충전일시", "건수", "금액", "단가", "메모사항", "등록일시"};
    const double widths[kChargeCols] = {6, 12, 9, 11, 7, 34, 18};
    for (int c = 1; c <= kChargeCols; ++c) {
        s->setHeaderText(1, c, QString::fromUtf8(heads[c - 1]));
        m_charges->setColWidthChars(c, widths[c - 1]);
    }
    s->setRow(-1);
    for (const int c : {1, 2, 5})
        SetColAlign(m_charges, c, 2);
    SetColNum(m_charges, 3);
    SetColNum(m_charges, 4);
    SetCellColor(m_charges, 2, -1, RGB(228, 234, 244), 0);
    SetCellColor(m_charges, 3, -1, RGB(255, 255, 214), 0);
    SetCellColor(m_charges, 4, -1, RGB(253, 241, 227), 0);
    s->setMaxRows(0);
    // Hidden but still filled: deleteCharge reads the key from this column, so moving it means
    // changing the deletion too.
    HideCol(m_charges, 1);
}

void WebChargePage::InitMonthStatGrid() {
    LayMonthStatGrid(m_months, QStringLiteral("발송건수"));
    // The rate row holds texts ("98%"), which a number cell would not take.
    SpreadModel* s = m_months->sheet();
    // Runs through the total column as well, since the year's rate is a text like the monthly
    // ones.
    for (int c = 1; c <= kTotalCol; ++c) {
        s->setCol(c);
        s->setRow(4);
        s->setProp(Prop::CellType, Spread::StaticText);
        s->setProp(Prop::HAlign, Spread::AlignRight);
        s->setProp(Prop::VAlign, Spread::AlignVCenter);
    }
}

void WebChargePage::LoadChargeList() {
    gBusy = true;
    ShowHourglass();
    DbRecordset rows;
    // A failed open is reported; the read then reports the closed connection in its turn.
    SmsOpenDBTwice();
    // When the read fails, the grid keeps the list it had.
    if (ReadWebChargeList(&rows)) {
        m_charges->setRecordset(std::move(rows));
        // Set again after the recordset goes in, so the grid ends with its seven columns whatever
        // the recordset brought.
        m_charges->sheet()->setMaxCols(kChargeCols);
    }
    CloseDB();
    RestorePointer();
    gBusy = false;
}

void WebChargePage::LoadMonthStat(const QString& year) {
    gBusy = true;
    ShowHourglass();
    SmsOpenDBTwice();
    QList<WebMonthStat> months;
    const YearStatsRead read = ReadWebSmsYearStats(year, &months);
    // The months are already copied into the list, so the connection is not needed while the grid
    // is filled.
    CloseDB();
    SpreadModel* s = m_months->sheet();
    for (const WebMonthStat& m : months) {
        // The month number is the column and the figure the row: May's total, sent, failed and
        // rate go into column 5, rows 1 to 4.
        s->setText(m.month, 1, QString::number(m.total));
        s->setText(m.month, 2, QString::number(m.sent));
        s->setText(m.month, 3, QString::number(m.failed));
        s->setText(m.month, 4, WebRateText(m.sent, m.total));
    }
    // A year that could not be read, or one without messages, keeps the headers alone: no totals
    // of nothing.
    if (read == YearStatsRead::Read && !months.isEmpty()) {
        const WebYearTotals t = WebYearTotalsOf(months);
        s->setText(kTotalCol, 1, QString::number(t.total));
        s->setText(kTotalCol, 2, QString::number(t.sent));
        s->setText(kTotalCol, 3, QString::number(t.failed));
        s->setText(kTotalCol, 4, t.rate);
    }
    RestorePointer();
    gBusy = false;
}

void WebChargePage::BtnChargeFunc_Click(int index) {
    if (gBusy)
        return;
    switch (index) {
    case 0: {
        dlgWebSMSCharge entry(window());
        // A dialog that was cancelled leaves the list as it is, without another read.
        if (RunDialog(entry) == QDialog::Accepted)
            LoadChargeList();
        break;
    }
    case 1:
        deleteCharge();
        break;
    case 2:
        ExportSpreadToExcel(m_charges, window(), QStringLiteral("요금충전현황"), false);
        break;
    case 3:
        ExportSpreadToExcel(m_months, window(), QStringLiteral("월별발송현황"), false);
        break;
    default:
        break;
    }
}

void WebChargePage::deleteCharge() {
    const SpreadModel* s = m_charges->sheet();
    if (s->maxRows() <= 0)
        return;
    const int row = m_charges->activeRow();
    // An active row outside the sheet gives an empty key, which ends in the same message as a row
    // whose key is no number.
    const QString keyText = row >= 1 && row <= s->maxRows() ? s->text(1, row).trimmed() : QString();
    bool numbered = false;
    const int key = keyText.toInt(&numbered);
    if (keyText.isEmpty() || !numbered) {
        MsgBox(QStringLiteral("충전내역 삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
               kDeleteTitle);
        return;
    }
    // Asked before the database is opened, so no connection is held while the user decides.
    if (MsgBox(QStringLiteral("삭제확인 : ") + s->text(2, row).trimmed() +
                   QStringLiteral("에 등록된 충전내역을 삭제하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, kDeleteTitle) != MsgAnswer::Yes)
        return;
    if (!SmsOpenDBTwice())
        return;
    const ChargeDelete done = DeleteWebCharge(key);
    // The outcome is already in done, so the connection closes before any message box appears.
    CloseDB();
    switch (done) {
    case ChargeDelete::Failed:
        return; // reported: the counter and the book stand as they were
    case ChargeDelete::Gone:
        // The charge is no longer in the book, so the list on screen is out of date and is read
        // again after the message.
        ShowRecordGone(kDeleteTitle);
        LoadChargeList();
        return;
    case ChargeDelete::NoAccount:
        MsgBox(QStringLiteral("이 매장에는 문자메시지 서비스 계정이 등록되어 있지 않아 충전내역을 삭제하지 못했습니다."),
               MsgIcon::Critical, MsgButtons::Ok, kDeleteTitle);
        return;
    case ChargeDelete::Done:
        break;
    }
    // Deleting a charge changes the stored counter as well, so the account row is read again
    // before the list.
    LoadSMSSetup();
    LoadChargeList();
    MsgBox(QStringLiteral("삭제완료 : 정상적으로 문자메시지 충전내역을 삭제 하였습니다."), MsgIcon::Information,
           MsgButtons::Ok, QStringLiteral("삭제완료"));
}
