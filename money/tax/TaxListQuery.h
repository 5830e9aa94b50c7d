// The statements of the tax-invoice list: the rows of one direction under the list's filters, in
// the order of issue (newest first), and the one sum statement under the same conditions.
#pragma once

#include "core/db/DbError.h"
#include "core/db/DbRecordset.h"
#include "core/lists/ListQuery.h"

#include <QDate>
#include <QString>

struct TaxListFilter {
    QString text;    // the search text (trimmed; empty: no text condition)
    int field = 0;   // the search field, CbSerch's index
    int taxType = 0; // CbType_0..2: 0 no filter, k the code k - 1
    int vatType = 0;
    int putType = 0;
    int days = 1; // CbDays: 0 none, 1 issue day, 2 registered, 3 edited
    QDate from, to;
    int tab = 1; // 0 purchase, 1 sales
};

// The grid's columns, from 1: the ones the screen reads.
namespace TaxCol {
enum {
    No = 1,
    Status = 2,
    Kind = 3,
    MakeDt = 4,
    CorpNm = 5,
    OwnRegNo = 6,
    HTelNo = 9,
    PutAmt = 10,
    PutVatAmt = 11,
    PutTAmt = 12,
    ETaxNo = 14,
    MakeType = 23,
    Key = 24,
    Count = 24
};
}

ListQuery TaxListQuery(const TaxListFilter& f);

struct TaxListSums {
    qint64 count = 0;
    qint64 putAmt = 0, vatAmt = 0, totalAmt = 0;
};

// The count and the three sums of the rows that `q` lists, in one statement on the list connection.
// False with the error (not yet reported).
bool ReadTaxListSums(const ListQuery& q, TaxListSums* out, DbError* error);
// The same in two parts: the statement, and the sums from its answer.
SqlStatement TaxListSumsStatement(const ListQuery& q);
TaxListSums TaxListSumsFrom(DbRecordset rs);
