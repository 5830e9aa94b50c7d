#include "money/partners/PartnerStatement.h"

#include "core/OfficeClock.h"

DocumentJob PartnerStatementJob(const PartnerStatementTexts& t) {
    DocumentJob job;
    job.templateFile = kPartnerStatementTemplate;
    job.sheet = QStringLiteral("거래명세서");
    job.read = [] { return ReadOutcome::Row; };
    job.fill = [t](DocumentFill& f) {
        f.text(QStringLiteral("F9"), t.rate);
        f.text(QStringLiteral("F10"), OfficeToday().toString(QStringLiteral("yyyy년 MM월 dd일")));
        f.text(QStringLiteral("C11"), t.name);
        f.text(QStringLiteral("L15"), t.rate);
        f.text(QStringLiteral("G18"), t.total);
        f.text(QStringLiteral("G21"), t.rent);
        f.text(QStringLiteral("G27"), t.model);
        f.text(QStringLiteral("G29"), QLatin1Char('(') + t.carNo + QLatin1Char(')'));
        f.text(QStringLiteral("T39"), t.period);
    };
    return job;
}

void PrintPartnerStatement(const PartnerStatementTexts& t) {
    RunDocumentPrint(PartnerStatementJob(t));
}
