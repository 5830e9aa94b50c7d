// Reading and writing the settings row for the settings dialog. Values are keyed by column name
// (as spelt in the Setup table). The secret columns travel in the clear here and are stored
// encrypted (see SetupSecrets.h).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>

// Input of a save, by column: texts and numbers as the fields hold them (a number may carry
// thousands separators), option lists as the chosen position (int, -1 for none), check boxes as
// bool, code lists as the chosen code (int, or a null/absent value for none). An absent column
// is saved as empty.
using SetupValues = QVariantHash;

// Writes every column the dialog edits, in one statement: inserts the row when the table has
// none (RegDt), otherwise updates it (UpdateDt); the caller-ID columns are left alone. Two
// workstations saving the first settings at once make one row: the later one updates it.
// gConn must be open. False after the failure has been reported; `inserted` tells which it was.
// The columns in `keep` are left as stored by an update: the secrets the editor could not read
// back, which it must not overwrite with what it shows in their place.
bool SaveSetupRow(const SetupValues& values, bool* inserted, const QStringList& keep = {});

// Reads the row into `out`: every dialog column as trimmed text (Null as empty), the secrets
// decrypted (one message when one cannot be, which then reads empty and is listed in
// `unreadable`). False when the read failed or the table has no row; `out` is then left alone.
// gConn must be open.
bool LoadSetupRow(QHash<QString, QString>* out, QStringList* unreadable = nullptr);

// Conversions of stored texts for the dialog's controls. A Null or unreadable value gives the
// fallback, so that one bad value never stops the values after it from loading.
int SetupListIndex(const QString& stored, int itemCount, int fallback);
bool SetupFlag(const QString& stored, bool fallback);
// With thousands separators: 50000 gives "50,000", 0 gives "0"; Null or not a number give an empty text.
QString SetupAmountText(const QString& stored);
// Position in the contract-number length list (7 to 20); Null or out of range gives 14's.
int SetupAutoOrderLenIndex(const QString& stored);
