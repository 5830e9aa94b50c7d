// The caller-ID server's statements on the shop database: who a number belongs to, and the call
// log (CIDLog) through its functions. The look-up alone runs on the open connection of the
// caller-ID layer (CidOpenDB ... CidCloseDB around it), a failure reported by CidShowDBError; the
// store and the take run on the server's own connection under its deadline (CidCallDb), and say
// what went wrong in `error` for the event list.
#pragma once

#include "callerid/CidCallDb.h"

#include <QString>

struct CidCaller {
    QString name, code; // both empty when nobody has the number
};

// The first customer by code with these digits in either number, else the registered
// non-customer number; nobody when neither has it or the look-up failed (`failed` set then). The
// look-up alone, as measured beside its statements; a call is looked up by StoreCall.
CidCaller LookUpCaller(const QString& number, bool* failed = nullptr);

struct CidStoredCall {
    CidCaller caller; // as LookUpCaller finds it; nobody when the statement failed
    bool stored = false;
    bool noAnswer = false; // the database did not answer within the deadline
    int cidSeq = 0;
    QString error;
};

// Looks up the caller as LookUpCaller does and stores the call as it came in (state "0"), in one
// statement: the line as text, the day "YYYYMMDD", the time "HHMM", the number as received
// (CallTelText) and the caller's code (Null for nobody); the branch is the server user's (CIDArgs).
// `key` is the call's own: a call stored before under it is found, not stored again. `stored`
// when sI_CID ran.
CidStoredCall StoreCall(CidCallDb& db, const QString& line, const QString& date, const QString& time,
                        const QString& number, const QString& key);

// Records the taker of call `cidSeq` and the moment, and marks it handled ("4"); the caller's code
// stored with the call stays, whatever `custCd` the desk sends. Blank texts go as Null. False when
// the statement failed (`error` says why) or the log holds no such call (`error` empty).
bool MarkCallTaken(CidCallDb& db, qint32 cidSeq, const QString& custCd, const QString& adminCd, const QString& adminNm,
                   QString* error = nullptr);

// The number as the log stores it: with dashes (FormatTelStr), a short one as its digits, a
// withheld "?" empty.
QString CallTelText(const QString& number);

// The statements as the server sends them, for the raw side of a measurement: the look-ups, and
// StoreCall's (the two numbers, line, day, time, CallTelText, branch, key).
QString CustomerLookUpSql();
QString NotCustomLookUpSql();
QString StoreCallSql();
