/*
 * Keeps the contract's payments in the contract model and draws the grid from there: reload reads
 * the rows, works out the amounts and writes both to the model, whose paymentsChanged signal makes
 * showPayments fill the grid. click serves the three buttons; registering hands reload to the
 * payment dialog, and deleting calls it directly. The global gBusy flag ties them together, since
 * click and reload both return at once while it is set. initGrid has to come before any payments
 * are shown, because it makes the columns they are written to.
 */
#include "rental/contract/ui/OrderPaymentsTab.h"

#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "core/app/DialogRunner.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/StatusLine.h"
#include "rental/contract/OrderModel.h"
#include "rental/payments/OrderPaymentStore.h"
#include "rental/payments/PaymentStore.h"
#include "rental/payments/PaymentSummary.h"
#include "rental/payments/ui/dlgRentPaymentView.h"
#include "rental/payments/ui/dlgUpdatePayment.h"

#include <QColor>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using K = OrderKey;

const QString kPayModule = QStringLiteral("A0002");

// Grid columns count from 1, in the order of the cells array in showPayments. click reads columns
// 1, 2 and 10 by plain number, so moving ColPayId, ColPaidDt or ColCash also means changing the
// delete branch there.
enum PayCol { ColPayId = 1, ColPaidDt, ColItem, ColMethod, ColAmount, ColTaxBook, ColRemark, ColAdmin, ColRegDt, ColCash };

} // namespace

OrderPaymentsTab::OrderPaymentsTab(OrderModel* model, QWidget* window)
    : QObject(window), m_model(model), m_window(window) {
    const char16_t* captions[] = {u"등록", u"삭제", u"수납,청구"};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = MakeButton(QStringLiteral("BtnPayFunc_%1").arg(i), QString::fromUtf16(captions[i]), window);
        b->setMinimumWidth(0);
        connect(b, &QPushButton::clicked, this, [this, i] { click(i); });
        m_buttons[i] = b;
    }
    m_gridFrame = new QFrame(window);
    m_gridFrame->setObjectName(QStringLiteral("Panel3"));
    auto* v = new QVBoxLayout(m_gridFrame);
    v->setContentsMargins(0, 0, 0, 0);
    m_grid = new SpreadGrid(m_gridFrame);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    m_grid->setMinimumHeight(120);
    v->addWidget(m_grid);
    // The only link from the model to the grid here: reload never touches the grid itself, it
    // calls setPayments and leaves the drawing to this signal.
    connect(m_model, &OrderModel::paymentsChanged, this, &OrderPaymentsTab::showPayments);
}

void OrderPaymentsTab::initGrid() {
    InitSpread(m_grid);
    SpreadModel* s = m_grid->sheet();
    s->setMaxCols(10);
    s->setMaxRows(0);
    // ColPayId and ColCash have no entry because they are hidden below.
    const struct {
        int col;
        const char16_t* header;
        double width;
        bool centred;
    } cols[] = {{ColPaidDt, u"입금일시", 10, true}, {ColItem, u"타입", 9, true},     {ColMethod, u"수금방식", 9, true},
                {ColAmount, u"입금금액", 8, false}, {ColTaxBook, u"권번", 8, true},  {ColRemark, u"메모사항", 19, false},
                {ColAdmin, u"처리자", 8, true},     {ColRegDt, u"등록일시", 18, false}};
    for (const auto& c : cols) {
        s->setHeaderText(1, c.col, QString::fromUtf16(c.header));
        m_grid->setColWidthChars(c.col, c.width);
        if (c.centred)
            SetColAlign(m_grid, c.col, Spread::AlignCenter);
    }
    SetColNum(m_grid, ColAmount);
    SetCellColor(m_grid, ColAmount, -1, ColorRef(0xD6FFFF), ColorRef(-1));
    // The two hidden columns still carry the payment id and the cash-book code, which the delete
    // button reads back from the active row.
    HideCol(m_grid, ColPayId);
    HideCol(m_grid, ColCash);
}

void OrderPaymentsTab::showPayments() {
    SpreadModel* s = m_grid->sheet();
    const QList<OrderPaymentRow>& rows = m_model->payments();
    // Setting the row count first drops leftover rows when the new list is shorter; an empty list
    // leaves no rows.
    s->setMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const OrderPaymentRow& p = rows[r];
        const QString cells[] = {QString::number(p.orderPayId), p.paidDt, p.itemName, p.methodName,
                                 QString::number(p.amount), p.taxBookNo, p.remark, p.adminName, p.regDt, p.cashCd};
        for (int c = 0; c < 10; ++c)
            s->setText(c + 1, r + 1, cells[c]);
        // A claim loss in red; every other row in the grid's own colour, whatever the row showed before.
        for (int col : {int(ColItem), int(ColAmount)}) {
            // setCol and setRow pick the cell that the following setProp colours, so they have to
            // come first.
            s->setCol(col);
            s->setRow(r + 1);
            s->setProp(Spread::Prop::ForeColor, p.red ? QVariant(QColor(255, 0, 0)) : QVariant());
        }
    }
}

void OrderPaymentsTab::reload(int orderId) {
    if (gBusy)
        return;
    gBusy = true;
    // The second OpenDB is one retry. If that fails too, the flag is released and the model keeps
    // its old payments and amounts.
    if (!OpenDB() && !OpenDB()) {
        gBusy = false;
        return;
    }
    QList<PaymentRow> rows;
    const bool read = ReadOrderPayments(orderId, &rows);
    if (!read) {
        rows.clear();
        gBusy = true; // the report cleared it; the amounts still follow, with nothing paid
    }
    const PaymentSummary s =
        SummarizePayments(rows, m_model->text(K::totalPanel), GetLongPayType(), m_model->text(K::rentType));
    // After a failed read the model keeps the payments it had, so the grid does not change; only
    // the amounts below are written, worked out from an empty list.
    if (read) {
        QList<OrderPaymentRow> shown;
        // A cash code of 0 becomes an empty cell, and the delete button's toInt turns the empty
        // cell back into 0.
        for (const PaymentRow& r : s.rows)
            shown << OrderPaymentRow{r.orderPayId, r.paidDt, r.payTypeNm, r.paidTypeNm, r.paidAmt, r.taxBookNo,
                                     r.remark, r.adminNm, r.regDt, r.cashCd ? QString::number(r.cashCd) : QString(),
                                     r.red};
        m_model->setPayments(shown);
    }
    // The total and the outstanding amount are optional results: when the summary gives none, the
    // model's present text stands. A given total goes to both total fields so that they agree,
    // while the paid text is written each time.
    if (s.totalText) {
        m_model->setText(K::total, *s.totalText);
        m_model->setText(K::totalPanel, *s.totalText);
    }
    m_model->setText(K::paid, s.paidText);
    if (s.outstandingText)
        m_model->setText(K::outstanding, *s.outstandingText);
    CloseDB();
    gBusy = false;
}

void OrderPaymentsTab::click(int index) {
    if (gBusy)
        return;
    OrderModel& m = *m_model;
    if (index == 0) {
        if (m.text(K::renterName).trimmed().isEmpty()) {
            MsgBox(QStringLiteral("고객선택 : 고객을 먼저 등록하신후 수금처리를 하시길 바랍니다."),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("고객선택"));
            if (QWidget* box = m_window->findChild<QWidget*>(QStringLiteral("txtUpdate_4")))
                box->setFocus();
            return;
        }
        // An empty key tag means the contract is not stored yet. An unset storeFirst counts as a
        // refusal, so no payment is registered without it.
        if (m.tag(K::orderKey).trimmed().isEmpty()) {
            if (MsgBox(
                    QStringLiteral("대여저장 : 입력하신 내용을 저장하신후 수금처리를 하실수가 있습니다. 계속 "
                                   "진행 하시겠습니까?"),
                    MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("수금처리")) != MsgAnswer::Yes)
                return;
            if (!storeFirst || !storeFirst())
                return;
        }
        if (!CanInsert(kPayModule))
            return;
        NewPaymentPreset p;
        // Read after storeFirst, because a new contract gets its key only there.
        p.orderId = m.tag(K::orderKey).trimmed();
        p.custCd = m.tag(K::renterName);
        p.renterName = m.text(K::renterName);
        const QString rentType = m.text(K::rentType).trimmed();
        // For types 2 and 3 the dialog offers one rent against the whole total: with a total of
        // 3000000 and a rent of 1000000, outstanding is 3000000 and the amount 1000000. Other
        // types use the outstanding text for both, or the total when both the outstanding and the
        // panel total are blank.
        if (rentType == QLatin1String("2") || rentType == QLatin1String("3")) {
            p.outstanding = m.text(K::total);
            p.amount = m.text(K::rent);
        } else if (!m.text(K::outstanding).trimmed().isEmpty()) {
            p.outstanding = p.amount = m.text(K::outstanding);
        } else if (m.text(K::totalPanel).trimmed().isEmpty()) {
            p.outstanding = p.amount = m.text(K::total);
        }
        p.sgFlag = rentType == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        dlgUpdatePayment dlg(true, m_window);
        dlg.presetNew(p);
        // reload does nothing while gBusy is set, so the dialog has to call this with the flag
        // clear.
        dlg.setContractRefresh([this](int orderId) { reload(orderId); });
        RunDialog(dlg);
        return;
    }
    if (index == 1) {
        if (!CanDelete(kPayModule))
            return;
        const int row = m_grid->activeRow();
        if (m_grid->sheet()->maxRows() == 0 || row < 1)
            return;
        const QString payId = GetCellText(m_grid, 1, row).trimmed();
        if (payId.isEmpty()) {
            MsgBox(QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("입금내역 삭제"));
            return;
        }
        if (MsgBox(QStringLiteral("삭제확인 : ") + GetCellText(m_grid, 2, row).trimmed() +
                       QStringLiteral("에 입금된 내역을 삭제하시겠습니까.?\r\n\r\n"
                                      "※삭제시 현금출납장에 등록된 내역까지 동시 삭제처리가 됩니다.!!!"),
                   MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("입금내역 삭제")) != MsgAnswer::Yes)
            return;
        // Opened only after the answer, so no connection is held while the question waits.
        if (!OpenDB() && !OpenDB())
            return;
        WriteResult result;
        {
            // The guard has its own block so that it ends before the messages and before reload,
            // which would return at once under a set busy flag.
            BusyGuard busy(m_window);
            result = DeletePayment(payId.toInt(), GetCellText(m_grid, 10, row).trimmed().toInt());
        }
        // Other results show no message here, yet reload follows in every case, so the grid shows
        // what is stored.
        if (result == WriteResult::Done)
            MsgBox(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), MsgIcon::Information,
                   MsgButtons::Ok, QStringLiteral("삭제완료"));
        else if (result == WriteResult::Gone)
            ShowRecordGone(QStringLiteral("입금내역 삭제"));
        CloseDB();
        reload(m.tag(K::orderKey).trimmed().toInt());
        return;
    }
    if (index == 2) {
        if (!CanRead(QStringLiteral("A0001")))
            return;
        const QString orderNo = m.text(K::orderNo).trimmed();
        const QString key = m.tag(K::orderKey).trimmed();
        if (orderNo.isEmpty() || key.isEmpty())
            return;
        dlgRentPaymentView view(m_window);
        // The heading takes the model's present texts, including edits not saved yet, while the
        // lines are read by the key.
        view.setSummary({orderNo, m.text(K::renterName),
                         m.text(K::startDate) + QStringLiteral(" ~ ") + m.text(K::endDate), m.text(K::total),
                         m.text(K::paid), m.text(K::outstanding)});
        view.Sp_GetPaymentView(key.toInt());
        RunDialog(view);
    }
}
