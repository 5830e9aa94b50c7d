// Searches the maker's central postcode database, on a connection of its own for each search.
#pragma once

#include <QList>
#include <QString>

struct ZipRow {
    QString sido, gugun, dong, ri, bunji, zipcode, areacode;

    // Province, district, neighbourhood, village and parcel numbers joined by single blanks; an empty
    // part keeps its place.
    QString fullAddress() const;
    // The same without the parcel numbers: what the user picks.
    QString address() const;
};

enum class PostcodeSearch { Found, NotFound, TooMany, Failed };

// Rows whose neighbourhood name contains `text` (case and wildcards taken literally).
PostcodeSearch SearchPostcodes(const QString& text, QList<ZipRow>* rows);

// The most lines one search lists.
constexpr int kMaxPostcodeRows = 32767;
