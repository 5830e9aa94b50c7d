/*
 * Prints one accident record by filling cells of an Excel template. PrintAccidentReport picks the
 * template and hands RunDocumentPrint two callbacks: one reads the record with kAccidentRead, the
 * other writes its columns to cell addresses. Both fill functions take their values from the
 * shared record set gRs, so the read has to come first and its row has to stay current while they
 * run. One query serves both layouts, and each layout uses its own part of the columns.
 */
#include "printing/AccidentReportPrint.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "core/grid/PrintedText.h"
#include "core/settings/Session.h"
#include "printing/DocumentPrint.h"
#include "printing/LetterTexts.h"

namespace {

// The branch's current name from Agent, never the row's own copy of it; ratios without the
// numeric's trailing zeros ("30", "12.5").
const QString kAccidentRead = QStringLiteral(
    "SELECT A.AccDt, A.AccTime, A.AccArea, A.Remark, A.CarNo, A.CarNm, A.CustNm, A.TelNo, A.HTelNo, A.Damage1, "
    "A.Damage2, "
    "trim_scale(A.SgRate1)::text AS SgRate1, A.ExemptAmt1, A.InSuCorp, A.InSuNo, A.InSuStaff, A.InSuStaffTelNo, "
    "A.InSuCarCorp, A.OtherCarNo, A.OtherCarNm, A.OtherCustNm, A.OtherTelNo, A.OtherHTelNo, A.OtherDamage1, "
    "A.OtherDamage2, "
    "trim_scale(A.SgRate2)::text AS SgRate2, A.OInSuCorp, A.OInSuNo, A.OInSuStaff, A.OInSuStaffTelNo, A.OInSuCarCorp, "
    "CASE WHEN A.AgentCd IS NULL THEN '본사' ELSE (SELECT G.AgentNm FROM Agent AS G WHERE G.AgentCd = A.AgentCd) END "
    "AS AgentNm FROM CarAccident AS A WHERE A.CarAcKey = ?");

QString col(QStringView name) { return gRs.text(name).trimmed(); }

// The space is added even when one of the two parts is empty.
QString moment() { return col(u"AccDt") + QLatin1Char(' ') + col(u"AccTime"); }

// A party's telephone and mobile in the one box the reports have for them, so that neither hides
// the other.
QString phones(QStringView tel, QStringView mobile) { return JoinPhones(col(tel), col(mobile)); }

void fillStandard(DocumentFill& f) {
    f.texts(gRs, {{"F5", u"AgentNm"}});
    f.text(QStringLiteral("R5"), gAdminNm.trimmed());
    f.text(QStringLiteral("F6"), moment());
    // The day of printing by the office clock, not the day of the accident.
    f.text(QStringLiteral("R6"), OfficeToday().toString(QStringLiteral("yyyy-MM-dd")));
    f.texts(gRs, {{"F7", u"AccArea"}, {"F10", u"CarNo"}, {"F11", u"CarNm"}, {"F12", u"CustNm"}});
    f.text(QStringLiteral("F13"), phones(u"TelNo", u"HTelNo"));
    f.texts(gRs, {{"F14", u"Damage1"}, {"F15", u"Damage2"}, {"P10", u"OtherCarNo"}, {"P11", u"OtherCarNm"},
                  {"P12", u"OtherCustNm"}});
    f.text(QStringLiteral("P13"), phones(u"OtherTelNo", u"OtherHTelNo"));
    f.texts(gRs, {{"P14", u"OtherDamage1"}, {"P15", u"OtherDamage2"}});
    // The ratios arrive as text that the query has already freed of trailing zeros.
    f.text(QStringLiteral("F27"), AccidentRatesLine(col(u"SgRate1"), col(u"SgRate2")));
    // The deductible is a stored amount: the template's won format groups it.
    f.amount(QStringLiteral("P27"), col(u"ExemptAmt1"));
    // The remark and both sides' insurance cases.
    f.texts(gRs, {{"B28", u"Remark"}, {"D35", u"InSuCorp"}, {"I35", u"InSuStaff"}, {"D36", u"InSuNo"},
                  {"I36", u"InSuStaffTelNo"}, {"N35", u"OInSuCorp"}, {"S35", u"OInSuStaff"},
                  {"N36", u"OInSuNo"}, {"S36", u"OInSuStaffTelNo"}});
}

// This layout has no cells for the branch, the damage, the ratios or the deductible, but it does
// show the two InSuCarCorp columns that fillStandard leaves out.
void fillSecond(DocumentFill& f) {
    f.texts(gRs, {{"H6", u"CarNo"}, {"C6", u"CarNm"}, {"C7", u"CustNm"}});
    f.text(QStringLiteral("H7"), phones(u"TelNo", u"HTelNo"));
    f.text(QStringLiteral("C8"), moment());
    f.texts(gRs, {{"C9", u"AccArea"}, {"C10", u"Remark"}, {"I13", u"InSuCarCorp"}, {"C16", u"OtherCarNm"},
                  {"I16", u"OtherCarNo"}, {"C17", u"OInSuCarCorp"}, {"C18", u"OtherCustNm"}});
    f.text(QStringLiteral("I18"), phones(u"OtherTelNo", u"OtherHTelNo"));
    f.texts(gRs, {{"C22", u"OInSuCorp"}, {"C23", u"OInSuNo"}});
}

} // namespace

// Spaces around the value don't matter but case does: " AccB " gives AccB.xlsx, "accb" gives
// Acc.xlsx.
QString AccidentTemplateFile(const QString& accTemplate) {
    return accTemplate.trimmed() == u"AccB" ? QStringLiteral("AccB.xlsx") : QStringLiteral("Acc.xlsx");
}

void PrintAccidentReport(const QString& carAcKey) {
    const QString file = AccidentTemplateFile(gInstall.accTemplate);
    // Taken from the chosen file name, not from the setting again, so template and cell addresses
    // can't disagree. A renamed file has to be changed here as well.
    const bool second = file == u"AccB.xlsx";
    DocumentJob job;
    job.templateFile = file;
    // The key is captured by value, so the callback doesn't depend on the caller's string.
    job.read = [carAcKey] { return ReadDocumentRow(kAccidentRead, {DocumentKey(carAcKey)}); };
    job.fill = [second](DocumentFill& f) { second ? fillSecond(f) : fillStandard(f); };
    RunDocumentPrint(job);
}
