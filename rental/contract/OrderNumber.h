// The contract number: the number of the day that the database draws with automatic numbering, and
// the checks of a number typed by hand with manual numbering.
#pragma once

#include <QString>

struct DbError;

// The rent kind's letter in front of an automatic number: "0" S, "1" B, "2" M, "3" L, "4" T; empty
// for any other kind.
QString RentKindLetter(const QString& sgCheck);

// The 13 characters of the next number of the day (the server's date yyyymmdd and a five-digit
// counter shared by all rent kinds), drawn on gConn, which the caller has opened. Call it inside the
// transaction of the contract's insert and as late in it as the save allows: the day's counter row
// stays locked until the commit, and a rollback gives the number back. A number that a contract
// already holds with any rent kind's letter or none (typed by hand, brought in) is passed over in
// the same step. Past 99999 numbers of a day, or on any other failure, it reports through
// ShowDBError and gives an empty text.
QString GetNewOrderNo();

// Whether a failed write was refused by the unique index on the contract number (another contract
// holds the number, hyphens, blanks and case ignored).
bool IsOrderNoCollision(const DbError& error);

// Bytes the number box takes: 14 with automatic numbering, AutoOrderLen with manual numbering.
int OrderNoByteLimit();

// A typed number as the insert stores it: upper-cased, otherwise as typed.
QString ManualOrderNoForInsert(const QString& typed);

enum class OrderNoTaken { Free, Taken, Failed };
// Whether another contract has the number, hyphens, blanks around it and case ignored on both
// sides; `exceptOrderId` leaves that contract out. gConn open; a failed query is reported.
OrderNoTaken FindOrderNo(const QString& typed, int exceptOrderId = 0);

enum class OrderNoCheck {
    Go,   // store the contract
    Stop, // store nothing; the window puts the focus into the number box
};
// The checks of a new contract's typed number before the save, gConn open. An empty number asks
// whether to go on without one; a number over the byte limit or one that another contract has is
// refused with its message.
OrderNoCheck CheckManualOrderNo(const QString& typed);
