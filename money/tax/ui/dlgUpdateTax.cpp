// The editor's loading, new-invoice defaults and save.
#include "money/tax/ui/dlgUpdateTax.h"

#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString shownAmount(qint64 v) {
    return v == 0 ? QStringLiteral("0") : GroupThousands(v);
}

// Codes are stored as text: " 1 " trims to 1 and checks options[1]. Empty text, a non-number or
// "2" leaves the pair as it was, and the range test also keeps the index inside the two-element
// array.
void selectByCode(QRadioButton* const* options, const QString& code) {
    bool ok = false;
    const int i = code.trimmed().toInt(&ok);
    if (ok && (i == 0 || i == 1))
        options[i]->setChecked(true);
}

} // namespace

void dlgUpdateTax::BtnTax_Click() {
    BtnFunc_Click(0);
}

// The work runs as a callback of loadRecord. A read that is not Done is handed back before any box
// is touched, so a failed load leaves the form as it stood.
bool dlgUpdateTax::Sp_GetTax(int nTaxCd) {
    return loadRecord(nTaxCd, [this, nTaxCd] {
        TaxStored r;
        const WriteResult read = ReadTaxInvoice(nTaxCd, &r);
        if (read != WriteResult::Done)
            return read;
        const QString key = QString::number(nTaxCd);
        // The two tags serve different readers: savedWord() tells an edit from a new invoice by
        // the title panel, while formInvoice(), sentNumber() and the print command take the
        // invoice's key from m_key.
        SetTag(titlePanel(), key);
        SetTag(m_key, key);
        const bool purchase = r.makeType == u"0";
        setDirection(purchase, QStringLiteral("세금계산서 수정"));
        m_pick[0]->setVisible(purchase);
        m_pick[1]->setVisible(!purchase);
        m_makeDt->setDate(QDate::fromString(r.makeDt, QStringLiteral("yyyy-MM-dd")));
        selectByCode(m_opt1, r.taxType);
        selectByCode(m_opt2, r.vatType);
        selectByCode(m_optTaxType, r.putType);
        m_index[0]->setText(r.bookNo.left(4));
        // right(4) of a text of four characters or fewer would repeat what the first box already
        // shows, so the second box is emptied then. "20240007" splits into "2024" and "0007".
        m_index[1]->setText(r.bookNo.size() > 4 ? r.bookNo.right(4) : QString());
        // One character per box, in m_index[2] to m_index[7]. mid() past the end gives an empty
        // string, so a short number leaves the last boxes empty.
        for (int k = 0; k < 6; ++k)
            m_index[k + 2]->setText(r.indexNo.mid(k, 1));
        m_tax[0]->setText(r.remark);
        // The settlement amounts sit one place further on, because m_tax[0] is the remark.
        for (int i = 0; i < 4; ++i)
            m_tax[i + 1]->setText(shownAmount(r.cash[i]));
        if (!r.eTaxNo.isEmpty()) {
            m_eTaxNo->setText(QStringLiteral("문서번호 : ") + r.eTaxNo);
            // The box shows the number behind a label; the tag holds it bare. The save, the reload
            // and the check for an earlier issue read the tag.
            SetTag(m_eTaxNo, r.eTaxNo);
        }
        showTotals(TaxStoredTotals(r.putAmt, r.putVatAmt, r.putTAmt));
        // m_in is the supplier's side and m_out the receiver's. On a purchase the shop receives,
        // so its block goes to m_out and the counterparty's to m_in; a sale is the other way
        // round.
        QLineEdit** party = purchase ? m_in : m_out;
        QLineEdit** shop = purchase ? m_out : m_in;
        for (int i = 0; i < 6; ++i) {
            party[i]->setText(r.target[i]);
            shop[i]->setText(r.shop[i]);
        }
        // A partner company's code replaces the customer's code as the party key. The "CORP" tag
        // records which kind of key it is: formInvoice() stores that, and the line buttons choose
        // the rental or the trade picker by it.
        QString partyKey = r.custCd;
        if (!r.corpCd.isEmpty()) {
            SetTag(m_custCorp, QStringLiteral("CORP"));
            partyKey = r.corpCd;
        }
        SetTag(m_pick[purchase ? 0 : 1], partyKey);
        m_staff->setText(r.staffNm);
        m_email->setText(r.email);
        m_tel->setText(r.telNo);
        // The form has four lines of seven cells, so row 2 starts at cell 14. Stored lines beyond
        // the fourth are not shown.
        for (int row = 0; row < r.lines.size() && row < 4; ++row) {
            const TaxLine& l = r.lines[row];
            cell(row * 7)->setText(TaxCellDateText(l.date));
            // formLines() takes the date to save from this tag; the cell's text only tells it
            // whether the line is used.
            SetTag(cell(row * 7), l.date);
            cell(row * 7 + 1)->setText(l.item);
            cell(row * 7 + 2)->setText(l.unit);
            cell(row * 7 + 3)->setText(shownAmount(l.cnt));
            cell(row * 7 + 4)->setText(shownAmount(l.unitPrice));
            cell(row * 7 + 5)->setText(shownAmount(l.supply));
            cell(row * 7 + 6)->setText(shownAmount(l.vat));
        }
        m_printButton->show();
        return WriteResult::Done;
    });
}

bool dlgUpdateTax::reloadRecord() {
    // The stored invoice from an empty form: a line it no longer has must not stay. A number that the
    // service issued before the refused save stays, so that the next save stores it.
    const QString issued = GetTag(m_eTaxNo).trimmed();
    BtnFonts_Click();
    // Sp_GetTax() writes the document number and the "CORP" mark only when the stored invoice has
    // them, and BtnFonts_Click() touches neither. Without this step the old values would outlive
    // the reload.
    m_eTaxNo->setText(QString());
    SetTag(m_eTaxNo, QString());
    SetTag(m_custCorp, QString());
    if (!Sp_GetTax(loadedKey().toInt()))
        return false;
    // The number kept from before the reload returns only when the stored invoice has none; a
    // stored number wins.
    if (!issued.isEmpty() && GetTag(m_eTaxNo).trimmed().isEmpty()) {
        m_eTaxNo->setText(QStringLiteral("문서번호 : ") + issued);
        SetTag(m_eTaxNo, issued);
    }
    return true;
}

void dlgUpdateTax::SetShowTaxType(const QString& nType) {
    if (gBusy)
        return;
    BusyGuard busy(this);
    const bool purchase = nType == u"IN";
    setDirection(purchase, QStringLiteral("세금계산서 발행"));
    mTaxType = nType; // kept as given; anything but "IN" is a sales invoice
    for (int i = 0; i < 6; ++i) {
        m_in[i]->clear();
        m_out[i]->clear();
    }
    const bool open = openConnection();
    // Tells whether the serial query is worth trying. A failed connection or a failed read of the
    // shop's block rules it out; a block that is merely not set up does not, so the numbers are
    // still proposed after the message.
    bool readable = open;
    if (open) {
        TaxParty shopBlock;
        const WriteResult r = ReadTaxShopBlock(&shopBlock);
        if (r == WriteResult::Failed) {
            readable = false;
        } else if (r == WriteResult::Gone) {
            MsgBox(QStringLiteral("환경설정에 귀사의 정보를 입력하신후 세금계산서를 발행하시길 바랍니다.!"),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("세금계산서"));
        } else {
            QLineEdit** shop = purchase ? m_out : m_in;
            for (int i = 0; i < 6; ++i)
                shop[i]->setText(shopBlock[i]);
            m_pick[0]->setVisible(purchase);
            m_pick[1]->setVisible(!purchase);
        }
    }
    const QDate today = OfficeToday();
    // The book boxes come from the date alone and are filled even without a connection. The serial
    // needs the month's invoices and is left alone when it cannot be read.
    const QStringList book = TaxBookBoxes(today);
    m_index[0]->setText(book[0]);
    m_index[1]->setText(book[1]);
    QString proposal;
    if (readable && ReadTaxNextIndexNo(today.toString(QStringLiteral("yyyy-MM")), &proposal)) {
        const QStringList serial = TaxSerialBoxes(proposal);
        for (int i = 0; i < 6; ++i)
            m_index[i + 2]->setText(serial[i]);
    }
    CloseDB();
}

bool dlgUpdateTax::checkRequiredBoxes() {
    auto refuse = [](const QString& text, const QString& title, QWidget* focus) {
        MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, title);
        // Only the counterparty's pick button is visible. When the shop's own side is the empty
        // one, its button is hidden and the focus stays where it was.
        if (focus && !focus->isHidden())
            focus->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (m_in[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("공급자가 없습니다. 공급자를 선택 또는 기재를 하여 주십시오."),
                      QStringLiteral("공급자"), m_pick[0]);
    if (m_out[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("공급 받는자가 없습니다. 공급 받는자를 선택 또는 기재를 하여 주십시오."),
                      QStringLiteral("공급 받는자"), m_pick[1]);
    for (QLineEdit* box : m_index)
        if (box->text().trimmed().isEmpty())
            return refuse(QStringLiteral("책번호 및 일련번호가 없습니다. 확인하여 주십시오."),
                          QStringLiteral("책번호 및 일련번호"), m_index[0]);
    if (cell(0)->text().trimmed().isEmpty())
        return refuse(QStringLiteral("세금계산서를 발행할 내역이 없습니다. 확인하여 주십시오."),
                      QStringLiteral("발행내역"), cell(0));
    return true;
}

bool dlgUpdateTax::formLines(QList<TaxLine>* lines) {
    static const QString names[7] = {
        QStringLiteral("일자"), QStringLiteral("품목"),     QStringLiteral("규격"), QStringLiteral("수량"),
        QStringLiteral("단가"), QStringLiteral("공급가액"), QStringLiteral("세액")};
    auto refuse = [this](int row, int col) {
        MsgBox(QStringLiteral("%1번째 내역의 %2을(를) 확인하여 주십시오.").arg(row + 1).arg(names[col]),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("발행내역"));
        cell(row * 7 + col)->setFocus(Qt::OtherFocusReason);
        return false;
    };
    for (int row = 0; row < 4; ++row) {
        if (cell(row * 7)->text().trimmed().isEmpty())
            continue;
        // The full date beside the "MM-DD" cell; "YY-MM-DD" gets its century.
        QString date = GetTag(cell(row * 7)).trimmed();
        if (date.size() == 8)
            date = QStringLiteral("20") + date;
        if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
            return refuse(row, 0);
        TaxLine l;
        l.date = date;
        l.item = cell(row * 7 + 1)->text();
        l.unit = cell(row * 7 + 2)->text();
        // The order must match cells 3 to 6 of a line: quantity, unit price, supply, VAT.
        qint32* numbers[4] = {&l.cnt, &l.unitPrice, &l.supply, &l.vat};
        for (int c = 0; c < 4; ++c) {
            const std::optional<qint32> v = TaxLineNumber(cell(row * 7 + 3 + c)->text());
            // A number that cannot be read refuses the whole save instead of being stored as zero.
            // Lines already appended stay in the list, so callers must drop it on false.
            if (!v)
                return refuse(row, 3 + c);
            *numbers[c] = *v;
        }
        lines->append(l);
    }
    return true;
}

// Reads the widgets without checking them. value_or(0) would turn an unreadable settlement amount
// into zero, so checkSettlement() and formLines() have to pass first.
TaxInvoice dlgUpdateTax::formInvoice(const QList<TaxLine>& lines) const {
    TaxInvoice inv;
    // A new invoice has no key in the tag, and toInt() then gives 0.
    inv.taxCd = GetTag(m_key).trimmed().toInt();
    inv.purchase = mTaxType == u"IN";
    QLineEdit* const* own = inv.purchase ? m_out : m_in;
    QLineEdit* const* other = inv.purchase ? m_in : m_out;
    inv.ownRegNo = own[0]->text();
    for (int i = 0; i < 6; ++i) {
        inv.self[i] = own[i]->text();
        inv.target[i] = other[i]->text();
    }
    inv.partyKey = GetTag(m_pick[inv.purchase ? 0 : 1]).trimmed();
    inv.partyIsCorp = GetTag(m_custCorp) == u"CORP";
    inv.staffNm = m_staff->text();
    inv.email = m_email->text();
    inv.telNo = m_tel->text();
    inv.bookNo = m_index[0]->text().trimmed().isEmpty()
                     ? QString()
                     : m_index[0]->text().trimmed() + m_index[1]->text().trimmed();
    for (int i = 2; i < 8; ++i)
        inv.indexNo += m_index[i]->text().trimmed();
    inv.makeDt = m_makeDt->date().toString(QStringLiteral("yyyy-MM-dd"));
    // For these three pairs the second option is what is left when the first is not checked, so a
    // pair with nothing chosen is saved as "1".
    inv.vatType = m_opt2[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    inv.putType = m_optTaxType[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    inv.taxType = m_opt1[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    inv.putAmt = TaxAmtValue(GetTag(m_amt[1])).value_or(0);
    inv.putVatAmt = TaxAmtValue(GetTag(m_vat[1])).value_or(0);
    inv.putTAmt = TaxAmtValue(m_total->text()).value_or(0);
    for (int i = 0; i < 4; ++i)
        inv.cash[i] = TaxAmtValue(m_tax[i + 1]->text()).value_or(0);
    inv.eTaxNo = GetTag(m_eTaxNo);
    inv.remark = m_tax[0]->text();
    inv.lines = lines;
    return inv;
}

bool dlgUpdateTax::checkSettlement() {
    for (int i = 1; i < 5; ++i)
        if (!TaxAmtValue(m_tax[i]->text())) {
            MsgBox(QStringLiteral("결제금액을 확인하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("발행내역"));
            m_tax[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

bool dlgUpdateTax::checkInput() {
    if (!checkRequiredBoxes())
        return false;
    // The totals are recomputed before formInvoice() reads them from the labels, so that they
    // agree with the lines being saved.
    SetTaxCalcu();
    if (!checkSettlement())
        return false;
    QList<TaxLine> lines;
    if (!formLines(&lines))
        return false;
    // Replaced only after every check has passed. write() saves this copy and doneText() takes its
    // date from it, not from the screen.
    m_pending = formInvoice(lines);
    return true;
}

WriteResult dlgUpdateTax::write() {
    int key = 0;
    switch (SaveTaxInvoice(m_pending, pboolAdd, &key)) {
    case TaxSaveResult::Done:
        SetTag(m_key, QString::number(key));
        return WriteResult::Done;
    case TaxSaveResult::Duplicate:
        // A new invoice is offered the month's next serial. An edit keeps the serial its paper copy
        // may carry, and an invoice issued electronically carries it in the issued document: the
        // clerk corrects it, told after the save's locks are let go.
        if (pboolAdd && m_pending.eTaxNo.trimmed().isEmpty()) {
            // The month is the first seven characters of the date, "2024-03" of "2024-03-15". A
            // "no" or a failed read ends in Failed without setting m_numberTaken, because the user
            // has already been told.
            if (!offerNextSerial(m_pending.makeDt.left(7), &m_pending.indexNo))
                return WriteResult::Failed;
            // The accepted serial is now in m_pending, so the save is simply tried again. If that
            // one has been taken meanwhile, the question comes back with a newer proposal.
            return write();
        }
        m_numberTaken = true;
        return WriteResult::Failed;
    case TaxSaveResult::Gone:
        return WriteResult::Gone;
    case TaxSaveResult::Failed:
        break;
    }
    return WriteResult::Failed;
}

void dlgUpdateTax::afterFailedWrite() {
    if (!m_numberTaken)
        return;
    // Cleared before the message, so that a later save failing for another reason does not blame
    // the numbers.
    m_numberTaken = false;
    refuseTakenNumber();
}

void dlgUpdateTax::refuseTakenNumber() {
    MsgBox(QStringLiteral("이미 등록된 책번호 또는 일련번호가 있습니다. 확인하여 주십시오.!"),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("세금계산서"));
    m_index[2]->setFocus(Qt::OtherFocusReason);
    m_index[2]->selectAll();
}

bool dlgUpdateTax::offerNextSerial(const QString& month, QString* serial) {
    QString next;
    if (!ReadTaxNextIndexNo(month, &next))
        return false;
    const QStringList boxes = TaxSerialBoxes(next);
    // The question, the boxes and the caller's serial all come from the same six parts, so the
    // number saved is the one the user agreed to.
    const QString proposal = boxes.join(QString());
    const MsgAnswer a =
        MsgBox(QStringLiteral("이미 등록된 책번호 또는 일련번호가 있습니다.\r\n\r\n%1년 %2월의 다음 "
                              "일련번호는 %3 입니다. 이 번호로 발행하시겠습니까?")
                   .arg(month.left(4), month.mid(5, 2), proposal),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("세금계산서"));
    if (a != MsgAnswer::Yes) {
        m_index[2]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (int i = 0; i < 6; ++i)
        m_index[i + 2]->setText(boxes[i]);
    *serial = proposal;
    return true;
}

QString dlgUpdateTax::savedWord() const {
    // write() tags m_key but not the title panel, so the first save of a new invoice is still
    // announced as "등록".
    return GetTag(titlePanel()).isEmpty() ? QStringLiteral("등록") : QStringLiteral("수정");
}

QString dlgUpdateTax::doneText(const QString&) const {
    return m_pending.makeDt + QStringLiteral("일자의 세금계산서를 정상적으로 ") + savedWord() +
           QStringLiteral("하였습니다.");
}

QString dlgUpdateTax::doneTitle(const QString&) const {
    return QStringLiteral("세금계산서 ") + savedWord();
}
