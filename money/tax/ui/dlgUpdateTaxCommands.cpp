// The editor's commands: close, start again, print, the pick and clear buttons, and the electronic
// issue ("전자발행") with its submission.
#include "money/tax/ui/dlgUpdateTax.h"

#include "core/db/DBConnect.h"
#include "core/app/HelperError.h"
#include "widgets/inputs/InputBox.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/WidgetTag.h"
#include "money/tax/ETaxDocument.h"
#include "money/tax/ETaxSubmit.h"
#include "money/tax/TaxPrint.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Printing and electronic issue both ask CanPrint() for this one module, so a user who may not
// print cannot issue either.
const QString kModule = QStringLiteral("K0003");
const QString kETaxTitle = QStringLiteral("전자세금계산서");

// The opener lives in a function-local static, created at first use, so it can be installed at any
// point of the start-up. Until then it is empty, and calling an empty std::function throws; the
// callers therefore test it first. The other two openers work the same way.
dlgUpdateTax::RentPickerOpener& rentPicker() {
    static dlgUpdateTax::RentPickerOpener opener;
    return opener;
}

dlgUpdateTax::TradePickerOpener& tradePicker() {
    static dlgUpdateTax::TradePickerOpener opener;
    return opener;
}

dlgUpdateTax::CustomerPickerOpener& customerPicker() {
    static dlgUpdateTax::CustomerPickerOpener opener;
    return opener;
}

} // namespace

void dlgUpdateTax::setRentPickerOpener(RentPickerOpener opener) {
    rentPicker() = std::move(opener);
}

void dlgUpdateTax::setTradePickerOpener(TradePickerOpener opener) {
    tradePicker() = std::move(opener);
}

void dlgUpdateTax::setCustomerPickerOpener(CustomerPickerOpener opener) {
    customerPicker() = std::move(opener);
}

void dlgUpdateTax::wireCommands() {
    connect(m_eTaxButton, &QPushButton::clicked, this, &dlgUpdateTax::BtnETax_Click);
    connect(m_fontsButton, &QPushButton::clicked, this, &dlgUpdateTax::BtnFonts_Click);
    connect(m_printButton, &QPushButton::clicked, this, &dlgUpdateTax::BtnFuncPrint_Click);
    for (int i = 0; i < 6; ++i)
        connect(m_pick[i], &QPushButton::clicked, this, [this, i] { BtnItemSelect_Click(i); });
    // Only lines have a clear button. m_clear[0] and m_clear[1] stand for the parties and are not
    // wired.
    for (int i = 2; i < 6; ++i)
        connect(m_clear[i], &QPushButton::clicked, this, [this, i] { BtnSelectCancel_Click(i); });
}

void dlgUpdateTax::BtnCancel_Click() {
    if (!gBusy)
        reject();
}

// The key, the book and serial numbers and the date stay, so a save after this still writes to the
// same invoice. Nothing happens while the busy flag is set.
void dlgUpdateTax::BtnFonts_Click() {
    if (gBusy)
        return;
    const bool purchase = mTaxType == u"IN";
    QLineEdit** party = purchase ? m_in : m_out;
    for (int i = 0; i < 6; ++i) {
        party[i]->setText(QString());
        SetTag(party[i], QString());
    }
    for (QLineEdit* box : m_tax)
        box->setText(QString());
    SetTag(m_pick[purchase ? 0 : 1], QString());
    for (QLabel* l : m_amt)
        l->setText(QString());
    // m_vat[0] is left out on purpose of the index range: clearing covers 1 to 10.
    for (int i = 1; i < 11; ++i)
        m_vat[i]->setText(QString());
    // One cell after the other, each through its change rule.
    for (QLineEdit* c : m_cells) {
        c->setText(QString());
        // The full date is kept in the cell's tag, so emptying the text alone would leave the old
        // date behind.
        SetTag(c, QString());
    }
    m_total->setText(QString());
    m_tel->setText(QString());
    m_staff->setText(QString());
    m_email->setText(QString());
}

void dlgUpdateTax::BtnFuncPrint_Click() {
    if (!CanPrint(kModule))
        return;
    // Printing goes by the stored key, so changes on screen that are not saved yet do not reach
    // the paper.
    const QString key = GetTag(m_key).trimmed();
    if (key.isEmpty())
        return;
    m_loading->raise();
    m_loading->show();
    // show() only schedules painting, and the event loop does not run during the print call.
    // repaint() draws the notice at once.
    m_loading->repaint();
    PrintTaxInvoice(key);
    m_loading->hide();
}

void dlgUpdateTax::BtnItemSelect_Click(int index) {
    if (gBusy || index < 0 || index > 5)
        return;
    if (index < 2) {
        // The picker starts from the name typed so far, which is the second box of the party's
        // block.
        QLineEdit* name = (index == 0 ? m_in : m_out)[1];
        if (customerPicker())
            customerPicker()(this, name->text());
        m_makeDt->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool purchase = mTaxType == u"IN";
    QPushButton* partyButton = m_pick[purchase ? 0 : 1];
    const QString key = GetTag(partyButton).trimmed();
    if (key.isEmpty()) {
        if (purchase)
            MsgBox(QStringLiteral("공급자가 선택되지 않았습니다. 선택하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("공급자 선택"));
        else
            MsgBox(QStringLiteral("공급자받는자가 선택되지 않았습니다. 선택하여 주십시오."),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("공급자받는자 선택"));
        partyButton->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString tag = QStringLiteral("TAX%1").arg(index - 1);
    if (GetTag(m_custCorp) != u"CORP") {
        // The customer's rentals from New Year's Day to the end of this month.
        const QDate today = OfficeToday();
        const QDate from(today.year(), 1, 1);
        // On 10 February 2024 the period runs from 1 January to 29 February.
        const QDate to(today.year(), today.month(), today.daysInMonth());
        if (rentPicker())
            rentPicker()(this, tag, from, to, key);
    } else if (tradePicker()) {
        tradePicker()(this, tag, key);
    }
    cell(7 * (index - 2))->setFocus(Qt::OtherFocusReason);
}

void dlgUpdateTax::BtnSelectCancel_Click(int index) {
    if (gBusy || index < 2 || index > 5)
        return;
    // Index 4 empties cells 14 to 20. The date's tag stays, but formLines() looks at the date text
    // first and skips the line.
    for (int c = 0; c < 7; ++c)
        cell(7 * (index - 2) + c)->setText(QString());
}

ETaxBill dlgUpdateTax::eTaxBill() const {
    ETaxBill b;
    for (int i = 0; i < 6; ++i) {
        // The document wants supplier and receiver, which are m_in and m_out in both directions.
        // formInvoice() instead sorts the same boxes into the shop's own side and the other.
        b.supplier[i] = m_in[i]->text();
        b.receiver[i] = m_out[i]->text();
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c)
            b.lines[r][c] = m_cells[r * 7 + c]->text();
    b.exempt = !m_opt1[0]->isChecked();
    b.purchase = mTaxType == u"IN";
    b.book[0] = m_index[0]->text();
    b.book[1] = m_index[1]->text();
    for (int i = 0; i < 6; ++i)
        b.serial[i] = m_index[i + 2]->text();
    b.issueDate = m_makeDt->date();
    b.supplyTag = GetTag(m_amt[1]);
    b.vatTag = GetTag(m_vat[1]);
    b.totalTag = GetTag(m_total);
    b.remark = m_tax[0]->text();
    b.claim = m_optTaxType[0]->isChecked();
    b.cash = m_tax[1]->text();
    b.cheque = m_tax[2]->text();
    b.note = m_tax[3]->text();
    b.credit = m_tax[4]->text();
    b.email = m_email->text();
    b.staff = m_staff->text();
    b.tel = m_tel->text();
    return b;
}

bool dlgUpdateTax::sentNumber(QString* number) {
    *number = GetTag(m_eTaxNo).trimmed();
    const int key = GetTag(m_key).trimmed().toInt();
    // The screen's number is enough when there is one, and an invoice without a key has no stored
    // row to ask. Both succeed, the second with an empty number.
    if (!number->isEmpty() || key <= 0)
        return true;
    const bool read = openConnection() && ReadTaxETaxNo(key, number);
    CloseDB();
    return read;
}

bool dlgUpdateTax::checkBeforeSend() {
    QList<TaxLine> lines;
    // The checks on screen values come first; the connection is opened only when they pass.
    if (!checkRequiredBoxes() || !checkSettlement() || !formLines(&lines))
        return false;
    // An invoice changed elsewhere since it was loaded would be issued, then refused by the save.
    if (!pboolAdd && !rowStillAsLoaded())
        return false;
    // The save refuses a number another invoice of the month holds: never issue such a one. A new
    // invoice is offered the month's next free serial, as the save does; an edit is refused.
    const TaxInvoice inv = formInvoice(lines);
    const QString month = inv.makeDt.left(7);
    QString serial = inv.indexNo;
    bool taken = false;
    bool ok = openConnection();
    // An edit leaves after one read. A new invoice is offered a serial while its own is taken, and
    // an accepted one is checked again: if "000012" is taken and "000013" accepted, "000013" is
    // looked up too. The loop ends on a free serial, a "no" or a failed read.
    while (ok && (ok = ReadTaxNumberTaken(month, inv.bookNo, serial, &taken, pboolAdd ? 0 : inv.taxCd)) &&
           taken && pboolAdd)
        ok = offerNextSerial(month, &serial);
    CloseDB();
    // After a "no" or a failed read ok is false, so no second message follows.
    if (ok && taken)
        refuseTakenNumber();
    return ok && !taken;
}

void dlgUpdateTax::BtnETax_Click() {
    if (gBusy)
        return;
    // A second issue of the same sale would be a second legal invoice and lose the first number.
    QString sent;
    // When the stored number cannot be read, an earlier issue cannot be ruled out, so the command
    // stops.
    if (!sentNumber(&sent))
        return;
    if (!sent.isEmpty()) {
        MsgBox(QStringLiteral("전자발행 : 이미 전자발행된 세금계산서입니다. (문서번호 : ") + sent +
                   QStringLiteral(") 다시 발행하시려면 목록에서 삭제하신후 새로 작성하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, kETaxTitle);
        return;
    }
    if (!ChkTaxSetup())
        return;
    if (!checkBeforeSend())
        return;
    if (m_email->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("전자세금계산서 발행 : 수신하신 발행처에 대한 이메일 주소가 없습니다. "
                              "[확인]후 이메일 주소를 기재하여 주십시오!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("필수 : 이메일주소"));
        const MsgAnswer a =
            MsgBox(QStringLiteral("공급받는자 이메일 : 공급 받는자의 이메일의 없을 경우 공급자 이메일을 입력 "
                                  "하시겠습니까?[예] 아니면 수동 입력 하시겠습니까?[아니오]"),
                   MsgIcon::Question, MsgButtons::YesNo, kETaxTitle);
        if (a == MsgAnswer::Yes) {
            m_email->setText(GetT_Email());
        } else {
            QString typed;
            InputBox(QStringLiteral("전자세금계산서를 수신하실 이메일 주소를 기재하여 주십시오.!"),
                     kETaxTitle, &typed, this);
            m_email->setText(typed);
        }
    }
    // An empty result means nothing was issued, and nothing is saved. Otherwise the number is
    // already in m_eTaxNo's tag, where formInvoice() picks it up. If this save fails, the tag
    // keeps the number and another issue is refused.
    if (!SendETaxInvoice().isEmpty())
        BtnTax_Click();
}

QString dlgUpdateTax::SendETaxInvoice() {
    if (!CanPrint(kModule))
        return QString();
    if (!ChkTaxSetup())
        return QString();
    // Built from the screen at this moment, so it includes an email address filled in just before.
    const ETaxDocument doc = BuildETaxDocument(eTaxBill());
    if (!doc.ok()) {
        ShowDBError(DbError{HelperErr::TypeMismatch,
                            QStringLiteral("형식이 일치하지 않습니다. (") + doc.badField + u')', QString()});
        return QString();
    }
    ETaxSubmitReply reply;
    const QString number = SubmitETaxDocument(doc.xml, &reply);
    // The screen takes its number from the reply, while the returned number decides whether the
    // caller saves.
    if (reply.success()) {
        m_eTaxNo->setText(QStringLiteral("문서번호 : ") + reply.docNo);
        SetTag(m_eTaxNo, reply.docNo);
    }
    return number;
}
