// Nerrow's send list ("전송내역", PlToolBg_1): one year's messages searched by recipient, number or
// text, by state and by period, read in windows by key with the count off the screen's thread;
// column 2 ticks the reservations by key, "상세보기" opens one message, "예약취소" hands the bulk
// window exactly the ticked messages, "엑셀변환" writes the whole list.
#pragma once

#include "sms/ui/SendListPage.h"
#include "sms/web/WebSendList.h"

#include <QDate>
#include <memory>

class frmSMSMain;

class WebSendListPage : public SendListPage {
    Q_OBJECT
public:
    explicit WebSendListPage(frmSMSMain* main, QWidget* parent = nullptr);
    ~WebSendListPage() override;

    SpreadGrid* grid() const { return m_grid; }
    const SendTicks& ticks() const { return *m_ticks; }

    // The grid laid out: ten columns, no rows.
    void InitSendListGrid();
    // The list of the log of `year` under the search controls; a year that is not four digits is
    // refused before any statement. False when nothing was read (reported).
    bool LoadSendList(const QString& year);

public Q_SLOTS:
    // The search: one calendar year only, the grid laid out again and read.
    void BtnSendListSerch_Click() override;
    // Ticks or unticks every selectable message of the result.
    void chkAll_Click() override;
    // A click on a cell (from 1): column 2 ticks a reservation or refuses a message that is none.
    void fpSpreadSendList_Click(int col, int row);

protected:
    void showDetail(const SpreadRow& values) override;
    void cancelTicked() override;
    void cellClicked(int col, int row) override { fpSpreadSendList_Click(col, row); }

private:
    frmSMSMain* m_main;
    std::shared_ptr<SendTicks> m_ticks;
    QDate m_today; // the office's day the shown list was read on
};
