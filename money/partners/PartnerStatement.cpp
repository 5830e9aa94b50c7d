/*
 * Builds the print job of one partner statement and runs it. The job has two steps that share gRs:
 * `read` opens the issuer's settings row there, and `fill` writes the card's texts and then that
 * row into the cells. `read` must therefore come first, with no other query on gRs between the
 * two.
 */
#include "money/partners/PartnerStatement.h"

#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/grid/PrintedText.h"

QString PartnerRateText(const QString& rate) {
    const QString r = rate.trimmed();
    return r.isEmpty() || r.endsWith(u'%') ? r : r + u'%';
}

DocumentJob PartnerStatementJob(const PartnerStatementTexts& t) {
    DocumentJob job;
    job.templateFile = kPartnerStatementTemplate;
    job.sheet = QStringLiteral("거래명세서");
    // The issuer's particulars; a shop without its settings row still gets the statement.
    job.read = [] {
        // An empty result also counts as Row; `fill` tests the record count itself and then leaves
        // R9 to R12 unwritten.
        return OpenRs(QStringLiteral("SELECT CompanyNm, OwnRegNo, Address1, Address2, TelNo FROM Setup LIMIT 1"))
                   ? ReadOutcome::Row
                   : ReadOutcome::Failed;
    };
    // The texts are captured by copy, because the job is returned and may outlive the caller's
    // `t`.
    job.fill = [t](DocumentFill& f) {
        const QString rate = PartnerRateText(t.rate);
        f.text(QStringLiteral("F9"), rate);
        f.text(QStringLiteral("F10"), OfficeToday().toString(QStringLiteral("yyyy년 MM월 dd일")));
        f.text(QStringLiteral("C11"), t.name);
        f.text(QStringLiteral("L15"), rate);
        f.text(QStringLiteral("G18"), t.total);
        f.text(QStringLiteral("G21"), t.rent);
        f.text(QStringLiteral("G27"), t.model);
        f.text(QStringLiteral("G29"), QLatin1Char('(') + t.carNo + QLatin1Char(')'));
        f.text(QStringLiteral("T39"), t.period);
        if (gRs.recordCount() == 0)
            return;
        gRs.moveFirst();
        const auto shop = [](QStringView col) { return gRs.text(col).trimmed(); };
        f.text(QStringLiteral("R9"), shop(u"CompanyNm"));
        f.text(QStringLiteral("R10"), shop(u"OwnRegNo"));
        f.text(QStringLiteral("R11"), JoinAddress(shop(u"Address1"), shop(u"Address2")));
        f.text(QStringLiteral("R12"), shop(u"TelNo"));
    };
    return job;
}

void PrintPartnerStatement(const PartnerStatementTexts& t) {
    RunDocumentPrint(PartnerStatementJob(t));
}
