// The insurance-replacement claim that the office sends to the insurer of the party at fault: the
// layout the installation's ClaimTemplate chooses, filled from one contract, stamped with the claim
// date (RentOrder.SgAdminNm) before anything is read, saved as a copy and opened.
#pragma once

#include <QString>

// `orderId` is the contract's key as text. A key without a contract stamps nothing and shows
// nothing; the user otherwise sees the opened copy or a message.
void PrintInsuranceClaim(const QString& orderId);

// The numbered layout InsuB: besides the claim date, a contract without a claim number gets the
// month's next one ("MMNNNN" in UseTxt1), drawn in the same statement; the number never changes.
void PrintClaimInsuB(const QString& orderId);

// The layouts of single installations, each stamping the claim date before its read: Insu4 writes
// the claim as row 54 of its sheet "렌트입력"; InsuA spells out days times the day rate plus hours
// beside the total split into supply value and VAT; InsuC sets the damaged car's model tariff beside
// the supplied model's (the one InSuCGCarCd names, else the rented car's) and claims the lower rate.
void PrintClaimInsu4(const QString& orderId);
void PrintClaimInsuA(const QString& orderId);
void PrintClaimInsuC(const QString& orderId);

// The numbered layout's stamp as it runs: parameters the claim date "YYYY-MM-DD", the same day for
// the number's month, and the contract key.
QString ClaimStampSqlB();
// The contract reads of the two, the key their one parameter (benchmarks run them raw).
QString ClaimReadSql();
QString ClaimReadSqlB();
QString ClaimReadSql4();
QString ClaimReadSqlA();
QString ClaimReadSqlC();
