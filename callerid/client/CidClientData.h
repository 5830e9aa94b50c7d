// The caller-ID client's statements on the shop database: the server's address in the settings
// row, the day's calls for the list, and a customer's numbers (the read, the search and the save
// through the customers' store). Each runs on the open connection of the caller-ID layer; a failed
// statement has been reported by CidShowDBError when it answers.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <deque>
#include <optional>

#include "callerid/CidCallDb.h"
#include "core/grid/SpreadRows.h"

struct CidClientSetup {
    QString cidType = QStringLiteral("0"); // CIDType, "0" when Null
    qint16 lineCnt = 0;                    // CIDLineCnt, 0 when Null
    QString host, port;                    // MorrabIP, MorrabPort, trimmed; empty when Null
    bool hostMissing = false, portMissing = false;
};
// The first settings row's values; nothing when the statement failed. A shop without the row
// answers the defaults with nothing missing.
std::optional<CidClientSetup> ReadClientSetup();

// The box of a missing address or port, as the client shows it once for each.
void ShowSetupMissing();

// Whether the numbered lines stand in the empty list: a device kind and a line count are set.
bool CidLinesNumbered(const CidClientSetup& setup);

struct CidPopRow {
    QString custNm, telNo, status, adminNm, time, custCd, cidSeq;
};
// The calls of `day` as sR_CIDPopList gives them (kind 8, the line's branch or Null), every value
// trimmed, Null as empty, on the list's own connection under its deadline (the list lies on the way
// of a call); nothing when the statement failed or had no answer in time, `error` saying which.
std::optional<QList<CidPopRow>> ReadPopList(CidCallDb& db, const QDate& day, QString* error = nullptr);
// The calls of `day` after call `afterSeq` (sR_CIDPopListAfter), newest first, as ReadPopList
// gives them: what a notice adds to a list that holds the calls up to that one.
std::optional<QList<CidPopRow>> ReadPopListAfter(CidCallDb& db, const QDate& day, int afterSeq,
                                                 QString* error = nullptr);

// The day's list as the grid reads it, newest first: the rows' number (1 the newest), name, number,
// state, taker, time, caller's code and key as the grid's eight columns. New calls go in front,
// so a notice costs the same whatever the day holds.
class CidPopRows : public SpreadRowSource {
public:
    void reset(const QList<CidPopRow>& rows);
    // `rows` newest first, all newer than those held.
    void addNewer(const QList<CidPopRow>& rows);
    int count() const { return int(m_rows.size()); }
    // The key of the newest call held, 0 when none.
    int lastSeq() const { return m_lastSeq; }

    int fieldCount() const override { return 8; }
    SpreadRow row(int index) override;
    bool stream(const SpreadRowSink& each) override;

private:
    std::deque<CidPopRow> m_rows;
    int m_lastSeq = 0;
    QVariant m_values[8];
};

// What a double click on a row's column does (columns 1 to 8 of the list).
enum class CidRowAction { None, OpenCustomer, EditNotCustom, RegisterNumber, TakeCall };
// `cidSeq` and `custCd` of the row, trimmed. A row without a numeric key does nothing.
CidRowAction ActionForClick(int col, const QString& cidSeq, const QString& custCd);

struct CidCustomerCard {
    QString code, name, jumin, office, tel, hphone;
    QString version; // the row's, read with the numbers (RowVersion)
};
// One customer by code; nothing when the read failed or found no row (both reported).
std::optional<CidCustomerCard> ReadCidCustomer(const QString& code);

enum class CidPhonesSave { Saved, NoCustomer, BadNumber, Gone, Changed, Failed };
// The two numbers of customer `code` as typed (blank stored Null), the line's user as the change's,
// through the customers' store (UpdateCustomerPhones) under the version the card was read at.
// NoCustomer and BadNumber are refused before anything is sent; Gone when the row is no longer
// there; Changed when it was written since (a card saved at another desk), nothing written;
// Failed after the layer's report.
CidPhonesSave SaveCustomPhones(const QString& code, const QString& tel, const QString& hphone, const QString& version,
                               QString* newVersion = nullptr);
// Whether a number box's text may be stored: digits, "-", "." and "/" (blank allowed), 15 at most.
bool CidPhoneTextValid(const QString& text);

struct CidCustomerHit {
    QString code, name, jumin, address1, address2;
};
// sGet_CIDCheckCustomList with the trimmed name and number, blank as Null; nothing when it failed.
std::optional<QList<CidCustomerHit>> SearchCidCustomers(const QString& name, const QString& number);

// The picture of a call's state in the list: "0" a call, "1" and "3" busy, "2" not taken, "4" done;
// none for any other state.
enum class CidCallPicture { Calling, Busy, Unanswered, Done };
std::optional<CidCallPicture> CallPictureOf(const QString& status);
