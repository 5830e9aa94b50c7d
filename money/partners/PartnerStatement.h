// The partner statement of one rental (sheet "거래명세서" of PartnerDoc.xlsx), for installations
// that have its layout: seven texts as the partner card's rentals tab shows them, today's date,
// and the shop that issues it (name, registration number, address, telephone of the settings).
// Nothing is written to the database. The copy goes to Temp and opens as every print does; the
// template is never written.
#pragma once

#include "printing/DocumentPrint.h"

#include <QString>

struct PartnerStatementTexts {
    QString rate;    // "할인율": F9 and L15
    QString name;    // the partner's name: C11
    QString total;   // "총정산금액": G18
    QString rent;    // "대여요금": G21
    QString model;   // "차량모델": G27
    QString carNo;   // "차량번호": G29, in brackets
    QString period;  // "계약기간": T39
};

inline const QString kPartnerStatementTemplate = QStringLiteral("PartnerDoc.xlsx");

// The discount rate as the statement prints it: "10" gives "10%", a text that has its "%" or is
// empty stays as it is.
QString PartnerRateText(const QString& rate);

DocumentJob PartnerStatementJob(const PartnerStatementTexts& t);
void PrintPartnerStatement(const PartnerStatementTexts& t);
