/*
 * Prints a long-term rental statement into one of two spreadsheet templates, chosen by the
 * installation's print variant. Each print is a job of two steps that share the global recordset
 * gRs: the read step loads the statement head there and refuses one without a usable bank account,
 * then the fill step copies the head and loads the lines over it. The fill therefore depends on a
 * read that returned Row. Cells below the line table are written before rows are inserted, so that
 * they move down with their template rows. The remaining functions supply account, address and
 * wording rules.
 */
#include "printing/LongTermBill.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/grid/PrintedText.h"
#include "printing/DocumentPrint.h"

namespace {

// The statement with its customer (a statement without one prints nothing) and the shop's row. The
// customer's number leaves the shop masked, as the lists show it.
const QString kStatementRead = QStringLiteral(
    "SELECT B.CustNm, dbo.orv_masked_jumin(B.JuminNo) AS CustRegNo, A.EstDt, A.EstNo, A.EstTaxNo, A.Remark, "
    "A.BankType, Z.CompanyNm AS C_CompanyNm, "
    "Z.ZipCode AS C_ZipCode, Z.Address1 AS C_Address1, Z.Address2 AS C_Address2, "
    "Z.OwnRegNo AS C_OwnRegNo, Z.BankNm1 AS C_BankNm, Z.AccountNo1 AS C_AccountNo1, "
    "Z.Despoiter1 AS C_Despoiter1, Z.BankNm2 AS C_BankNm2, Z.AccountNo2 AS C_AccountNo2, "
    "Z.Despoiter2 AS C_Despoiter2, Z.RepreNm AS C_RepreNm "
    "FROM EstimateMst AS A INNER JOIN Customer AS B ON A.CustCd = B.CustCd "
    "LEFT JOIN Setup AS Z ON 1=1 WHERE A.EstCd = ?");

// COALESCE keeps the period when one day is Null, since joining a Null with || would make the
// whole text Null. The order by EstSeq decides the number each line gets on paper.
const QString kLineRead = QStringLiteral(
    "SELECT CarNo, CarNm, COALESCE(EstSDT,'') || ' ~ ' || COALESCE(EstEDT,'') AS RENTDT, "
    "OUnit, OEtcAmt, OAmt, OVat, OTAmt FROM EstimateSub WHERE EstCd = ? ORDER BY EstSeq");

// The monthly amount comes from a subquery, so a line whose contract is not found keeps its row
// with a Null amount. OUnit and OEtcAmt default to 0 because fillLong01 parses and adds them.
const QString kLineReadLayout1 = QStringLiteral(
    "SELECT TT.CarNo, TT.CarNm, COALESCE(TT.EstSDT,'') || ' ~ ' || COALESCE(TT.EstEDT,'') AS RENTDT, "
    "(SELECT T.OrderMoney FROM RentOrder AS T WHERE T.OrderID = TT.OrderID) AS MonthAmt, "
    "COALESCE(TT.OUnit,0) AS OUnit, COALESCE(TT.OEtcAmt,0) AS OEtcAmt, TT.OAmt, TT.OVat, TT.OTAmt, TT.Remark "
    "FROM EstimateSub AS TT WHERE TT.EstCd = ? ORDER BY TT.EstSeq");

// Room for lines in each template before the cells that follow them.
constexpr int kLong02Room = 7;  // rows 5 to 11
// Both room values belong to the row bases in the fill functions, 4 and 18: the first line goes to
// base + 1 and the last template row is base + room. Change them together with the template.
constexpr int kLong01Room = 9;  // rows 19 to 27, the totals in row 28

// A column written "as text": a Null leaves the cell empty.
void textCell(DocumentFill& f, const QString& ref, const DbRecordset& rs, QStringView col) {
    // Trimming also tidies an open period: "2026-12-01 ~ " is written as "2026-12-01 ~".
    const QVariant v = rs.value(col);
    if (v.isNull())
        f.value(ref, QVariant());
    else
        f.text(ref, v.toString().trimmed());
}

// False can be read as "the second account" only because readStatement has already refused every
// other bank type.
bool firstAccount(const DbRecordset& rs) { return BillAccount(rs.value(u"BankType")) == 1; }

// A bill never goes out with an empty bank box: the statement must name an account the shop has.
ReadOutcome readStatement(const QString& estCd) {
    const int key = DocumentKey(estCd);
    if (!OpenRs(kStatementRead, {key}))
        return ReadOutcome::Failed;
    if (gRs.recordCount() == 0)
        return ReadOutcome::NoRow;
    gRs.moveFirst();
    // The test for 0 comes first, so the column choice after it is between accounts 1 and 2 only.
    const int account = BillAccount(gRs.value(u"BankType"));
    if (account == 0 || gRs.text(account == 1 ? u"C_AccountNo1" : u"C_AccountNo2").trimmed().isEmpty()) {
        MsgBox(QStringLiteral("입금계좌 : 거래명세서의 입금통장이 환경설정에 등록되어 있지 않습니다. 거래명세서의 "
                              "입금통장을 선택하신후 다시 출력하여 주십시오.!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("입금계좌"));
        // The same outcome as a statement that was not found, but here the user has already been
        // told the reason.
        return ReadOutcome::NoRow;
    }
    return ReadOutcome::Row;
}

// The lines into gRs; false when the read failed (reported) or found none.
bool readLines(const QString& sql, int key) { return OpenRs(sql, {key}) && gRs.recordCount() > 0; }

// Builds a cell reference from column and row: "AA" and 5 give "AA5".
QString cell(const char* col, int row) { return QString::fromLatin1(col) + QString::number(row); }

// Lines start in row 5. The head, remark, bank and shop cells are written first at their template
// positions, and the row insertion further down then shifts those that lie below the table.
void fillLong02(DocumentFill& f, int key) {
    const DbRecordset rs = gRs; // the line read replaces gRs
    const bool first = firstAccount(rs);
    f.values(rs, {{"J2", u"EstNo"}, {"Y2", u"CustRegNo"}, {"J3", u"CustNm"}, {"Y3", u"EstTaxNo"},
                  {"AE3", u"EstDt"}, {"B15", u"Remark"}});
    f.value(QStringLiteral("E17"), TemplateValue(rs, first ? u"C_BankNm" : u"C_BankNm2"));
    f.value(QStringLiteral("E18"), TemplateValue(rs, first ? u"C_AccountNo1" : u"C_AccountNo2"));
    f.value(QStringLiteral("E19"), TemplateValue(rs, first ? u"C_Despoiter1" : u"C_Despoiter2"));
    f.value(QStringLiteral("X16"), TemplateValue(rs, u"C_OwnRegNo"));
    f.text(QStringLiteral("X17"), ShopAddress(rs, false));
    f.value(QStringLiteral("X18"), TemplateValue(rs, u"C_CompanyNm"));
    f.text(QStringLiteral("X19"), QStringLiteral("대 표 자 ") + rs.text(u"C_RepreNm").trimmed());

    // Declared outside the block because the seal's row needs it too: 2 extra rows put the seal in
    // AF20 instead of AF18. Without lines it stays 0.
    int extra = 0;
    // A failed or empty line read skips the count and the rows, while the head already written
    // stays.
    if (readLines(kLineRead, key)) {
        const int lines = gRs.recordCount();
        f.text(QStringLiteral("I12"), QString::number(lines) + QStringLiteral("건 입니다."));
        // Lines beyond the room push the count, remark, bank cells and seal down instead of
        // overwriting them.
        extra = ExtraBillRows(lines, kLong02Room);
        // With 9 lines, 2 rows go in below row 11: the lines fill rows 5 to 13 and the count
        // written to I12 ends up in row 14. Writing I12 after this call would hit a line row.
        f.book().insertRowsBelow(4 + kLong02Room, extra);
        int n = 0;
        for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
            // The increment comes before the use, so the first line gets number 1 and row 5.
            const int r = 4 + ++n;
            f.number(cell("B", r), n);
            f.value(cell("D", r), TemplateValue(gRs, u"CarNo"));
            f.value(cell("E", r), TemplateValue(gRs, u"CarNm"));
            f.value(cell("L", r), TemplateValue(gRs, u"RENTDT"));
            f.value(cell("V", r), TemplateValue(gRs, u"OUnit"));
            f.value(cell("Y", r), TemplateValue(gRs, u"OEtcAmt"));
            f.value(cell("AA", r), TemplateValue(gRs, u"OAmt"));
            f.value(cell("AD", r), TemplateValue(gRs, u"OVat"));
            f.value(cell("AF", r), TemplateValue(gRs, u"OTAmt"));
        }
    }
    // The seal stands beside "(인)" at the end of the representative's line, which stays readable.
    if (gInstall.printVariant != u"VariantB")
        f.picture(cell("AF", 18 + extra), SealImagePath(), 45, 45);
}

// Follows the same order as fillLong02, with lines from row 19. The template's totals row stays
// its own; no total is written here.
void fillLong01(DocumentFill& f, int key) {
    // A copy is needed because readLines loads the lines into gRs.
    const DbRecordset rs = gRs;
    const bool first = firstAccount(rs);
    f.values(rs, {{"P5", u"C_OwnRegNo"}, {"P6", u"C_CompanyNm"}});
    f.text(QStringLiteral("P7"), ShopAddress(rs, true));
    f.values(rs, {{"J6", u"EstDt"}, {"E5", u"CustNm"}, {"E7", u"EstTaxNo"}});
    f.text(QStringLiteral("B15"),
           BalanceConfirmationLine(rs.text(u"EstDt"), FirmNameOr(gInstall.printFirmName, rs.text(u"C_CompanyNm")),
                                   rs.text(u"CustNm")));
    f.value(QStringLiteral("B10"), TemplateValue(rs, first ? u"C_BankNm" : u"C_BankNm2"));
    f.value(QStringLiteral("B11"), TemplateValue(rs, first ? u"C_AccountNo1" : u"C_AccountNo2"));
    f.value(QStringLiteral("B12"), TemplateValue(rs, first ? u"C_Despoiter1" : u"C_Despoiter2"));
    // Lies below the totals row, so it has to be written before the insertion that moves it.
    f.value(QStringLiteral("B29"), TemplateValue(rs, u"Remark"));

    if (!readLines(kLineReadLayout1, key))
        return;
    // With 11 lines, 2 rows go in below row 27 and the totals move from row 28 to row 30.
    f.book().insertRowsBelow(18 + kLong01Room, ExtraBillRows(gRs.recordCount(), kLong01Room));
    int n = 0;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        const int r = 18 + ++n;
        f.number(cell("B", r), n);
        textCell(f, cell("C", r), gRs, u"Remark");
        textCell(f, cell("D", r), gRs, u"CarNo");
        textCell(f, cell("G", r), gRs, u"CarNm");
        textCell(f, cell("I", r), gRs, u"RENTDT");
        f.amount(cell("M", r), gRs.text(u"MonthAmt"));
        const QString rent = gRs.text(u"OUnit").trimmed(), costs = gRs.text(u"OEtcAmt").trimmed();
        // Both texts are parsed before either is used. One that is not a number ends the fill by
        // exception, so the line is not billed with that part counted as zero.
        const std::optional<Decimal> a = Decimal::fromText(rent), b = Decimal::fromText(costs);
        if (!a)
            throw PrintFailure::notANumber(rent);
        if (!b)
            throw PrintFailure::notANumber(costs);
        // Each part is rounded before the addition: 100.4 and 200.4 give 300, where rounding their
        // sum would give 301.
        const qint64 sum = a->rounded() + b->rounded();
        // No digit for zero, as "#,###,###" showed it.
        f.amount(cell("O", r), sum == 0 ? QString() : QString::number(sum));
        // The costs show on their own here although column O already includes them.
        f.amount(cell("P", r), gRs.text(u"OEtcAmt"));
        f.amount(cell("Q", r), gRs.text(u"OAmt"));
        f.amount(cell("R", r), gRs.text(u"OVat"));
    }
}

} // namespace

// Replaces the contents of gRs, so a caller still using a record there must copy it first. False
// means the read failed; a missing Setup row is a success with an empty list.
bool ReadShopAccounts(QList<ShopAccount>* out) {
    out->clear();
    if (!OpenRs(QStringLiteral("SELECT BankNm1, AccountNo1, Despoiter1, BankNm2, AccountNo2, Despoiter2 FROM Setup "
                               "LIMIT 1")))
        return false;
    if (gRs.recordCount() == 0)
        return true;
    gRs.moveFirst();
    // The number serves both as the column suffix ("BankNm" and 2 give "BankNm2") and as the
    // account's number in the entry. An account without a number is skipped, so the list may hold
    // account 2 alone: go by the entry's number, not its position.
    for (int n = 1; n <= 2; ++n) {
        const auto col = [n](const char* name) { return gRs.text(QString(QLatin1String(name) + QString::number(n))).trimmed(); };
        const ShopAccount a{n, col("BankNm"), col("AccountNo"), col("Despoiter")};
        if (!a.accountNo.isEmpty())
            out->append(a);
    }
    return true;
}

// Gives 1 or 2 for exactly those texts after trimming, and 0 for anything else, such as Null, "3"
// or "01". readStatement refuses to print on 0.
int BillAccount(const QVariant& bankType) {
    if (bankType.isNull() || !bankType.isValid())
        return 0;
    const QString t = bankType.toString().trimmed();
    return t == u"1" ? 1 : t == u"2" ? 2 : 0;
}

// Never negative: 9 lines in a room of 7 need 2 more rows, 7 or fewer need none.
int ExtraBillRows(int lines, int room) { return lines > room ? lines - room : 0; }

// Needs a record that carries the C_ columns of the statement read. An empty postcode is left out
// along with its parentheses.
QString ShopAddress(const DbRecordset& rs, bool withPostcode) {
    const QString address = JoinAddress(rs.text(u"C_Address1"), rs.text(u"C_Address2"));
    const QString zip = rs.text(u"C_ZipCode").trimmed();
    if (!withPostcode || zip.isEmpty())
        return address;
    return JoinWords(QLatin1Char('(') + zip + QLatin1Char(')'), address);
}

QString BalanceConfirmationLine(const QString& estDt, const QString& firmName, const QString& custNm) {
    const QString d = estDt.trimmed();
    // Cuts by position, without checking the separators: "2026-12-01" gives "2026년 12월 01일". The
    // stored day must have this shape, as any other text would be cut at the same places.
    const QString date = d.isEmpty() ? QString()
                                     : d.mid(0, 4) + QStringLiteral("년 ") + d.mid(5, 2) + QStringLiteral("월 ") +
                                           d.mid(8, 2) + QStringLiteral("일");
    // The balance itself is not computed: sixteen blanks stand between the brackets in its place.
    return QStringLiteral(" * [") + date + QStringLiteral("] 기준 ") + firmName + QStringLiteral("와 귀사 [") +
           custNm.trimmed() + QStringLiteral("]와의 거래잔액은  [") + QString(16, u' ') +
           QStringLiteral("]입니다.");
}

void PrintLongTermBill(const QString& estCd) {
    // The return keeps this variant from printing a second bill in the other layout.
    if (gInstall.printVariant == u"VariantF") {
        PrintLongTermBillLayout1(estCd);
        return;
    }
    DocumentJob job;
    job.templateFile = QStringLiteral("long02.xlsx");
    // The key is captured by value, so each step owns its text and does not depend on the caller's
    // string.
    job.read = [estCd] { return readStatement(estCd); };
    job.fill = [estCd](DocumentFill& f) { fillLong02(f, DocumentKey(estCd)); };
    RunDocumentPrint(job);
}

// Can also be called directly, whatever the print variant. It shares readStatement with the other
// layout, so the same bank account rule applies.
void PrintLongTermBillLayout1(const QString& estCd) {
    DocumentJob job;
    job.templateFile = QStringLiteral("long01.xlsx");
    job.read = [estCd] { return readStatement(estCd); };
    job.fill = [estCd](DocumentFill& f) { fillLong01(f, DocumentKey(estCd)); };
    RunDocumentPrint(job);
}
