// The transaction statement's tables EstimateMst (header) and EstimateSub (lines): the save of a
// statement with its lines in one transaction, the load of one statement, its delete, the number
// proposed for a year, and the statements of the statement list (frmRentPrint). All run on gConn,
// which the caller has opened.
#pragma once

#include "core/lists/ListQuery.h"
#include "core/db/SqlStatement.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DbRecordset;

// The editor's input as it shows it: texts of the boxes, the panels' captions, the grid's cells.
struct RentPrintInput {
    QString estDt, estNo, estTaxNo, remark; // txtUpdate(0..3)
    QString custCd;                         // Tag of txtUpdate(4)
    QString cnt, amt, vat, total;           // PLtxtBack(8..11)
    int bankAccount = 0;                    // CbBank: the shop's account 1 or 2; 0 none chosen
    // Grid rows, each the texts of columns 1 to 13 (index 0 is column 1).
    QList<QStringList> lines;
};

// The values a save writes, formed by the value rules.
struct RentPrintValues {
    QVariantList header; // EstDt, EstNo, EstTaxNo, Remark, CustCd, EstCnt, EstAmt, EstVat, EstToTalAmt, BankType
    QList<QVariantList> lines; // OrderID, CarNo, CarNm, EstSDT, EstEDT, OUnit, OEtcAmt, OAmt, OVat, OTAmt, OrderType, Remark
    QString year;        // of the issue date, for a number drawn at the save
};

// Where forming failed: the grid row (from 1, 0 for the header) and column, or the header's field.
struct RentPrintFault {
    int row = 0;
    int col = 0;
    QString field; // the caption of the header value
};
// False with the fault when a number value is no number (or an amount out of range).
bool FormRentPrint(const RentPrintInput& in, RentPrintValues* out, RentPrintFault* fault);

// Save. `add` inserts a new header (RETURNING its key) with the user's branch and the user, else
// updates the header of `estCd` (Gone when it was deleted elsewhere), keeping its branch and
// writer and storing `adminCd` as its editor; then the old lines go and lines 1 to n are inserted, all in one
// transaction. With `drawNumber` (a new statement whose number box still holds its proposal) the
// number is drawn again under a lock of the year and stored; `estNo` gets what was stored.
struct RentPrintSaved {
    int estCd = 0;
    QString estNo;
};
WriteResult SaveRentPrint(const RentPrintValues& v, bool add, int estCd, bool drawNumber, int adminCd, int agentCd,
                          RentPrintSaved* out);

// The next number of the issue date's year ("제2024-0004호"); false after a reported error or for a
// text that is no date (then `out` is left).
bool ReadRentPrintNextNo(const QString& issueDate, QString* out);

// One statement for the editor: the header with its customer (Gone when there is none, or no
// customer), the totals as stored, the lines in EstSeq order as the grid shows them.
struct RentPrintStored {
    QString estCd, estDt, estNo, estTaxNo, remark, custCd, custNm, telNo, hPhoneNo;
    QVariant bankType;
    qint64 cnt = 0, amt = 0, vat = 0, total = 0; // Null as 0
    QString regAdminNm, regDt, updateAdminNm, editDt; // times "YYYY-MM-DD HH:MM:SS"; editDt empty before an update
    QList<QStringList> lines; // columns 1 to 13
};
WriteResult ReadRentPrint(int estCd, RentPrintStored* out);

// Lines and header in one transaction; Gone when the header was not there.
WriteResult DeleteRentPrint(int estCd);

// The list's filters.
struct RentPrintFilter {
    int tab = 0;      // 0 statements, 1 lines
    int field = 0;    // CbSerch
    QString text;     // TxtSerch, trimmed
    int days = 1;     // CbDays: 0 none, 1 EstDt, 2 RegDt, 3 EditDt
    QDate from, to;
    QString orderType; // CbOrderType's code; empty or "999": every kind
    int userAgentCd = 0;
};
ListQuery RentPrintListQuery(const RentPrintFilter& f);

// The month panels: count and sums of the month's statements of the branch (0: all).
SqlStatement RentPrintMonthStatement(const QDate& today, int agentCd);
// PlMain(0..3) from its row; empty when there is none.
QStringList RentPrintMonthPanels(const DbRecordset& rows, const QDate& today);
