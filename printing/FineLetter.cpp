/*
 * Prints one fine notice as an official letter, by filling cells of an Excel template that the
 * installation names. PrintFineLetter settles the template and layout first, then hands
 * RunDocumentPrint a job of two callbacks: the read leaves the notice's row in gRs, and the fill
 * takes its values from that same global. The fill therefore depends on the read having run before
 * it, with gRs unchanged in between. fillLetter works out the texts that several layouts share and
 * passes them to one function per layout, each tied to the cell addresses of its own template.
 */
#include "printing/FineLetter.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "printing/DocumentPrint.h"
#include "printing/LetterTexts.h"
#include "printing/LongTermBill.h"

#include <optional>

namespace {

// The notice with its kind's name and the shop's row (Null columns without one). The renter's
// resident number leaves the shop masked, as the lists show it; the notice keeps it whole.
const QString kNoticeRead = QStringLiteral(
    "SELECT A.RuleNo, A.RuleCorp, A.RuleDt, A.RuleTime, A.RuleArea, "
    "(SELECT B.Value1 FROM BasicCode AS B WHERE B.BasicCd = A.RuleBCd) AS RuleBNm, "
    "A.RCarNo, A.RCarNm, A.RCustNm, dbo.orv_masked_jumin(A.RJuminNo) AS RJuminNo, A.RTelNo, A.RAddress, "
    "A.RS_Dt, A.RE_Dt, Z.CompanyNm AS C_CompanyNm, Z.Zipcode AS C_ZipCode, Z.Address1 AS C_Address1, "
    "Z.Address2 AS C_Address2, Z.TelNo AS C_TelNo, Z.FaxNo AS C_FaxNo, Z.RepreNm AS C_RepreNm, "
    "Z.OwnRegNo AS C_OwnRegNo "
    "FROM CarRule AS A LEFT JOIN Setup AS Z ON 1=1 WHERE A.RuleKey = ?");

// Every value of the record trimmed, a Null as empty text.
struct Notice {
    // Holds a reference, not a copy, so the recordset must outlive the Notice. Built on gRs, it
    // would return another query's values if a fill function opened a further read.
    explicit Notice(const DbRecordset& rs) : rs(rs) {}
    QString operator()(QStringView col) const { return rs.text(col).trimmed(); }
    const DbRecordset& rs;
};

// The head that the standard letter and Fine08 share: the shop's line, number, addressee, sentence.
void fillLetterHead(DocumentFill& f, const Notice& v, const QString& companyLine) {
    // Label and value go into the cell as one text, so the template needs no label of its own
    // there.
    f.text(QStringLiteral("A3"), companyLine);
    f.text(QStringLiteral("A5"), QStringLiteral("문서번호 : ") + v(u"RuleNo"));
    f.text(QStringLiteral("A6"), QStringLiteral("수    신 : ") + v(u"RuleCorp"));
    f.text(QStringLiteral("A13"), FineViolationSentence(v(u"RuleBNm")));
}

// The heading in A1 is either the fixed title or the shop's name, as the installation chooses; the
// name is printed again in A38 above the representative in both cases.
void fillStandard(DocumentFill& f, const Notice& v, const QString& companyLine, const QString& when) {
    f.text(QStringLiteral("A1"), gInstall.useFineTitle ? QStringLiteral("업  무  협  조  전") : v(u"C_CompanyNm"));
    fillLetterHead(f, v, companyLine);
    f.text(QStringLiteral("C19"), v(u"RCarNo"));
    f.text(QStringLiteral("F19"), v(u"RCustNm"));
    // Time and place share one cell on two lines.
    f.text(QStringLiteral("I19"), when + QStringLiteral("\r\n") + v(u"RuleArea"));
    f.text(QStringLiteral("N19"), v(u"RuleBNm"));
    f.text(QStringLiteral("A35"), LetterDayLong(OfficeToday()));
    f.text(QStringLiteral("A38"), v(u"C_CompanyNm"));
    f.text(QStringLiteral("A39"), QStringLiteral("대  표      ") + v(u"C_RepreNm"));
}

// Puts in only the sender, the addressee and the document number. Car, renter and violation are
// not written here, which is why `when` is not passed.
void fillFine04(DocumentFill& f, const Notice& v, const QString& address) {
    f.text(QStringLiteral("A2"), v(u"C_CompanyNm"));
    f.text(QStringLiteral("A5"), address);
    f.text(QStringLiteral("H5"), QStringLiteral("TEL : ") + v(u"C_TelNo"));
    f.text(QStringLiteral("H6"), QStringLiteral("FAX : ") + v(u"C_FaxNo"));
    f.text(QStringLiteral("I9"), OfficeToday().toString(QStringLiteral("yyyy-MM-dd")));
    // Prefix and number stand in neighbouring cells, B9 and C9; the other layouts print the number
    // without the prefix.
    f.text(QStringLiteral("B9"), gInstall.fineDocNoPrefix);
    f.text(QStringLiteral("C9"), v(u"RuleNo"));
    f.text(QStringLiteral("B10"), v(u"RuleCorp"));
    f.text(QStringLiteral("A44"), QStringLiteral("대  표  이  사   ") + v(u"C_RepreNm"));
}

void fillFine06(DocumentFill& f, const Notice& v, const QString& when, const QString& address) {
    f.text(QStringLiteral("C5"), v(u"RCarNo"));
    f.text(QStringLiteral("E5"), v(u"RCarNm"));
    f.text(QStringLiteral("C6"), v(u"RCustNm"));
    f.text(QStringLiteral("C7"), when);
    f.text(QStringLiteral("C8"), v(u"RuleArea"));
    f.text(QStringLiteral("C9"), v(u"RuleBNm"));
    // The sentence stops at its object, and nothing here writes B11 to B13, so its continuation
    // has to stand in the template.
    f.text(QStringLiteral("B10"), QStringLiteral("   1. 당사는 자동차 대여업체이므로 관계법령에 의거 ") + v(u"RuleBNm") +
                                      QStringLiteral(" 과태료를"));
    f.text(QStringLiteral("B14"), QStringLiteral("      ①성     명 : ") + v(u"RCustNm"));
    f.text(QStringLiteral("B15"), QStringLiteral("      ②주민번호 : ") + v(u"RJuminNo"));
    f.text(QStringLiteral("B16"), QStringLiteral("      ③주     소 : ") + v(u"RAddress"));
    f.text(QStringLiteral("B17"), QStringLiteral("      ④전화번호 : ") + v(u"RTelNo"));
    // 2024-03-05 and 2024-03-07 print as "2024-03-05~2024-03-07"; with both dates empty the "~"
    // still prints.
    f.text(QStringLiteral("B18"), QStringLiteral("      ⑤임차기간 : ") + v(u"RS_Dt") + u'~' + v(u"RE_Dt"));
    // The sender signs above the addressee: the day, the shop, its address and its representative.
    f.text(QStringLiteral("A22"), LetterDayLong(OfficeToday()));
    f.text(QStringLiteral("C23"), v(u"C_CompanyNm"));
    f.text(QStringLiteral("C24"), SenderAddressLine(address, v(u"C_TelNo")));
    f.text(QStringLiteral("C25"), v(u"C_RepreNm"));
    f.text(QStringLiteral("A26"), v(u"RuleCorp") + QStringLiteral(" 귀하"));
}

// Values go in bare, without labels, and time and place have separate cells, B13 and B15.
void fillFine07(DocumentFill& f, const Notice& v, const QString& when, const QString& address) {
    f.text(QStringLiteral("B3"), LetterDayLong(OfficeToday()));
    f.text(QStringLiteral("B4"), v(u"RuleCorp"));
    f.text(QStringLiteral("B12"), v(u"RuleNo"));
    f.text(QStringLiteral("B13"), when);
    f.text(QStringLiteral("B14"), v(u"RCarNo"));
    f.text(QStringLiteral("B15"), v(u"RuleArea"));
    f.text(QStringLiteral("B16"), v(u"RuleBNm"));
    f.text(QStringLiteral("B19"), v(u"RCustNm"));
    f.text(QStringLiteral("B20"), v(u"RJuminNo"));
    f.text(QStringLiteral("B21"), v(u"RTelNo"));
    f.text(QStringLiteral("B22"), v(u"RAddress"));
    f.text(QStringLiteral("B30"), v(u"C_CompanyNm"));
    f.text(QStringLiteral("B31"), v(u"C_OwnRegNo"));
    f.text(QStringLiteral("D31"), v(u"C_TelNo"));
    f.text(QStringLiteral("B32"), address);
    f.text(QStringLiteral("B33"), v(u"C_RepreNm"));
}

// Uses the shared head but no A1 title, then a table with values in columns D and L on rows 19 to
// 25.
void fillFine08(DocumentFill& f, const Notice& v, const QString& companyLine, const QString& when) {
    fillLetterHead(f, v, companyLine);
    f.text(QStringLiteral("D19"), v(u"RCarNo"));
    f.text(QStringLiteral("L19"), v(u"RCustNm"));
    f.text(QStringLiteral("D21"), v(u"RuleBNm"));
    f.text(QStringLiteral("L21"), v(u"RJuminNo"));
    f.text(QStringLiteral("D23"), when + QStringLiteral("\r\n") + v(u"RuleArea"));
    f.text(QStringLiteral("L23"), v(u"RTelNo"));
    f.text(QStringLiteral("D25"), v(u"RS_Dt") + u'~' + v(u"RE_Dt"));
    f.text(QStringLiteral("L25"), v(u"RAddress"));
    f.text(QStringLiteral("A33"), LetterDayLong(OfficeToday()));
    f.text(QStringLiteral("A35"), v(u"C_CompanyNm"));
    f.text(QStringLiteral("A36"), QStringLiteral("대  표      ") + v(u"C_RepreNm"));
}

void fillLetter(DocumentFill& f, const FineForm& form) {
    const Notice v(gRs);
    const QString address = ShopAddress(gRs, true);
    const QString companyLine = FineCompanyLine(address, v(u"C_TelNo"), v(u"C_FaxNo"));
    // Date and time are joined with no separator added here.
    const QString when = LetterDate(v(u"RuleDt")) + LetterTime(v(u"RuleTime"));
    // There is no default case: a new FineLayout value without its own case would leave every text
    // cell as the template has it.
    switch (form.layout) {
    case FineLayout::Standard:
        fillStandard(f, v, companyLine, when);
        break;
    case FineLayout::Fine04:
        fillFine04(f, v, address);
        break;
    case FineLayout::Fine06:
        fillFine06(f, v, when, address);
        break;
    case FineLayout::Fine07:
        fillFine07(f, v, when, address);
        break;
    case FineLayout::Fine08:
        fillFine08(f, v, companyLine, when);
        break;
    }
    if (form.seal)
        f.picture(FineSealCell(form.layout), SealImagePath(), 45, 45);
}

} // namespace

void PrintFineLetter(const QString& ruleKey) {
    const QString name = gInstall.fineTemplate.trimmed();
    // The setting names a file of the Reports folder; a path elsewhere is no template of ours.
    if (!IsPlainTemplateName(name)) {
        // Ends before a job exists, so nothing has been read yet.
        ShowTemplateMissing();
        return;
    }
    // The same trimmed name selects both the layout and the file, which keeps cell addresses and
    // template in step.
    const FineForm form = FineFormFor(name);
    // A notice without its renter has nobody to name: refused once the print has ended, so that
    // the busy flag and the connection are clear when the box shows.
    std::optional<QString> noRenter;
    DocumentJob job;
    job.templateFile = name + QStringLiteral(".xlsx");
    // `noRenter` is captured by reference, so this callback must not run after PrintFineLetter
    // returns. `ruleKey` is copied.
    job.read = [ruleKey, &noRenter] {
        const ReadOutcome read = ReadDocumentRow(kNoticeRead, {DocumentKey(ruleKey)});
        // Only a row that was found is checked for its renter; the other outcomes pass through
        // unchanged.
        if (read == ReadOutcome::Row && gRs.text(u"RCustNm").trimmed().isEmpty()) {
            // The number is copied out now, while gRs still holds the notice.
            noRenter = gRs.text(u"RuleNo");
            return ReadOutcome::NoRow;
        }
        return read;
    };
    job.fill = [form](DocumentFill& f) { fillLetter(f, form); };
    RunDocumentPrint(job);
    // Tests whether the optional was set, not its text, so a refused notice with an empty RuleNo
    // still gets its message.
    if (noRenter)
        MsgBox(FineNoRenterText(*noRenter), MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("공문 출력"));
}
