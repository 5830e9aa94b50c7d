#include "money/tax/TaxPrint.h"

#include "core/db/DBConnect.h"
#include "core/grid/PrintedText.h"
#include "money/tax/TaxStore.h"
#include "printing/DocumentPrint.h"

namespace {

// The template's value rule for a database value: trimmed text, empty for Null; plain digits
// become numbers, so that the template's formulas can split the totals into their boxes.
QVariant cellValue(const DbRecordset& rs, const char16_t* column) {
    const QVariant v = rs.value(QStringView(column));
    if (v.isNull() || !v.isValid())
        return QString();
    return v.toString().trimmed();
}

QString textOf(const DbRecordset& rs, const char16_t* column) {
    return cellValue(rs, column).toString();
}

// "YYYY-MM-DD" parts as the form prints them: the first four, characters 6-7, the last two.
QString yearOf(const QString& d) {
    return d.left(4);
}
QString monthOf(const QString& d) {
    return d.mid(5, 2);
}
QString dayOf(const QString& d) {
    return d.right(2);
}

struct PartyColumns {
    const char16_t* regNo;
    const char16_t* name;
    const char16_t* rep;
    const char16_t* address;
    const char16_t* upTae;
    const char16_t* jongMok;
};
const PartyColumns kPartner{u"TOwnRegNo", u"TCustNm", u"TRePreNm", u"TAddress", u"TUpTae", u"TJongMok"};
const PartyColumns kShop{u"Z_OwnRegNo", u"Z_CompanyNm", u"Z_RepreNm", u"Z_Address", u"Z_Uptae", u"Z_JongMok"};

// The value of a party block: the shop's address from its parts where the header has them.
QVariant partyValue(const DbRecordset& h, const PartyColumns& party, const char16_t* PartyColumns::*column) {
    if (&party == &kShop && column == &PartyColumns::address && h.fieldIndex(u"Z_Address1") >= 0)
        return JoinAddress(h.text(u"Z_Address1"), h.text(u"Z_Address2"));
    return cellValue(h, party.*column);
}

} // namespace

QString TaxReceiptWord(const QString& putType) {
    return putType.trimmed() == u"0" ? QStringLiteral("청구") : QStringLiteral("영수");
}

QString TaxFormTitle(const QString& taxType) {
    return taxType.trimmed() == u"1" ? QStringLiteral("계      산      서") : QStringLiteral("세  금  계  산  서");
}

void FillTaxInvoice(DocumentFill& f, const DbRecordset& h, int taxCd) {
    const QString bookNo = textOf(h, u"BookNo");
    f.value(QStringLiteral("AA2"), bookNo.left(4));
    f.value(QStringLiteral("AD2"), bookNo.size() > 4 ? bookNo.right(4) : QString());
    f.values(h, {{"AA3", u"IndexNo"}});

    // A sales invoice is supplied by the shop; a purchase invoice ('0') by the partner.
    const bool purchase = textOf(h, u"TMakeType") == QLatin1String("0");
    const PartyColumns& supplier = purchase ? kPartner : kShop;
    const PartyColumns& receiver = purchase ? kShop : kPartner;
    f.value(QStringLiteral("CB4"), cellValue(h, supplier.regNo));
    f.value(QStringLiteral("CC4"), cellValue(h, receiver.regNo));
    const struct {
        const char* left;
        const char* right;
        const char16_t* PartyColumns::*column;
    } blocks[] = {
        {"E6", "U6", &PartyColumns::name},       {"L6", "AB6", &PartyColumns::rep},
        {"E8", "U8", &PartyColumns::address},    {"E10", "U10", &PartyColumns::upTae},
        {"L10", "AB10", &PartyColumns::jongMok},
    };
    for (const auto& b : blocks) {
        f.value(QString::fromLatin1(b.left), partyValue(h, supplier, b.column));
        f.value(QString::fromLatin1(b.right), partyValue(h, receiver, b.column));
    }
    f.values(h, {{"AB13", u"Remark"}});
    const QString makeDt = textOf(h, u"TMakeDt");
    f.value(QStringLiteral("A14"), yearOf(makeDt));
    f.value(QStringLiteral("C14"), monthOf(makeDt));
    f.value(QStringLiteral("D14"), dayOf(makeDt));
    f.values(h, {{"CB14", u"PutAmt"}, {"CB15", u"PutVatAmt"}});
    // "이 금액을 영수 함" or "청구 함": the receipt or claim chosen on the invoice, as the e-invoice
    // sends it; the kind of document is the form's title.
    f.text(QStringLiteral("AD20"), TaxReceiptWord(textOf(h, u"TPutType")));
    f.text(QStringLiteral("A1"), TaxFormTitle(textOf(h, u"TTaxType")));
    // The settlement: the total, then cash, cheque, note and credit.
    f.values(h, {{"A21", u"PutTAmt"}, {"F21", u"CashAmt1"}, {"K21", u"CashAmt2"}, {"P21", u"CashAmt3"},
                 {"U21", u"CashAmt4"}});

    // The lines; a read that fails or finds none leaves the form with its header.
    DbRecordset lines;
    if (!OpenRs(QStringLiteral(
                    "SELECT TaxSubDt, TaxSubDtNm, TStand, TCnt, TUnit, TDAmt, TPAmt, TVAmt FROM TaxSub "
                    "WHERE TaxCd = ? ORDER BY TaxSortIndex"),
                {taxCd}))
        return;
    lines = gRs;
    int row = 16;
    for (lines.moveFirst(); !lines.atEnd(); lines.moveNext(), ++row) {
        const QString r = QString::number(row);
        const QString day = textOf(lines, u"TaxSubDt");
        f.value(QStringLiteral("A") + r, monthOf(day));
        f.value(QStringLiteral("B") + r, dayOf(day));
        const std::pair<const char*, const char16_t*> columns[] = {
            {"C", u"TaxSubDtNm"}, {"I", u"TUnit"}, {"L", u"TCnt"}, {"O", u"TDAmt"}, {"T", u"TPAmt"}, {"Z", u"TVAmt"}};
        for (const auto& [col, column] : columns)
            f.value(QLatin1String(col) + r, cellValue(lines, column));
    }
}

void PrintTaxInvoice(const QString& taxCd) {
    bool ok = false;
    const int key = taxCd.trimmed().toInt(&ok);
    DocumentJob job;
    job.templateFile = QStringLiteral("TaxView.xlsx");
    job.read = [ok, key] {
        if (!ok)
            return ReadOutcome::NoRow;
        if (!OpenRs(TaxHeaderSql(), {key}))
            return ReadOutcome::Failed;
        return gRs.recordCount() > 0 ? ReadOutcome::Row : ReadOutcome::NoRow;
    };
    job.fill = [key](DocumentFill& f) {
        const DbRecordset header = gRs; // the lines' read replaces gRs
        FillTaxInvoice(f, header, key);
    };
    RunDocumentPrint(job);
}
