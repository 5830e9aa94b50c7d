// The dot-matrix contract page as data: what goes where on the pre-printed form, computed from the
// rental's values, its parties and nothing else, so that it can be checked without a printer.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The fonts offered for the form, by their stored position 0 to 10.
const QStringList& DotFontNames();

// One party of the rental as read (trimmed, Null as empty).
struct DotParty {
    QString custNm, juminNo, hPhoneNo, address1, licenNo, licenLimitDt;
};

// A text whose top-left corner sits at (x, y) of the 297 x 210 page grid.
struct DotItem {
    double x = 0;
    double y = 0;
    QString text;
};

// Masks of the printed party values; a resident number as every list shows it (MaskedJumin).
QString MaskJumin(const QString& juminNo);
QString MaskMobile(const QString& hPhoneNo);
QString MaskLicence(const QString& licenNo);
QString MaskAddress(const QString& address1);

// The renter's key as ten characters, zero-padded; "0000000000" for none.
QString DotRenterCode(const QString& custCd);

// The page: `rental` holds the rental's columns by name (trimmed text, Null as empty). False with
// `bad` set to the value when an amount that must be a number is not one; nothing is to be printed.
bool BuildDotContractPage(const QHash<QString, QString>& rental, const DotParty& renter, bool renterFound,
                          const DotParty& driver, const DotParty& secondDriver, QList<DotItem>* items,
                          QString* bad);
