/*
 * Moves the single Setup row between the database and text or variant maps keyed by column name.
 * One ordered column table drives both directions: a save converts each value by its column's
 * kind, then tries an insert and falls back to an update, while a load reads the same columns back
 * as trimmed text and reveals the secrets. The list of secrets a load could not read is what a
 * later save takes as its columns to keep. Loading goes through the shared recordset gRs, so it
 * replaces whatever gRs held. The small functions at the end turn loaded texts into control
 * values, with a fallback for bad ones.
 */
#include "core/settings/SetupStore.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/settings/SetupSecrets.h"

#include <QLocale>
#include <vector>

namespace {

// Decides how convert binds a value. Index and Count both hold a whole number with -1 for none,
// but Index is bound as text and Count as an integer. Code is bound as an integer or Null, and
// Flag as the text "1" or "0".
enum class Kind { Text, Number, Index, Count, Flag, Code, Secret };

struct Column {
    QString name;
    Kind kind;
};

// Every column the settings dialog writes, in statement order.
const std::vector<Column>& dialogColumns() {
    // Built once, at the first call. The order matters because names, placeholders and converted
    // parameters are matched by position; a column added here joins the save and the load without
    // further changes, but must exist in the table.
    static const std::vector<Column> columns = [] {
        std::vector<Column> c;
        auto add = [&c](Kind kind, std::initializer_list<const char*> names) {
            for (const char* n : names)
                c.push_back({QString::fromLatin1(n), kind});
        };
        // Both ends are included: the stem "StpTypeAmt" with 1 to 4 gives StpTypeAmt1,
        // StpTypeAmt2, StpTypeAmt3 and StpTypeAmt4.
        auto addNumbered = [&c](Kind kind, const char* stem, int first, int last) {
            for (int i = first; i <= last; ++i)
                c.push_back({QString::fromLatin1(stem) + QString::number(i), kind});
        };
        add(Kind::Text, {"OwnRegNo", "CompanyNm", "RepreNm", "CorpRegNo", "JuminNo", "Zipcode", "Address1",
                         "Address2", "Uptae", "JongMok", "TelNo", "FaxNo", "Homepage", "Remark"});
        add(Kind::Number, {"UsePoint"});
        add(Kind::Text,
            {"BankNm1", "Despoiter1", "AccountNo1", "BankNm2", "Despoiter2", "AccountNo2", "ReportFile"});
        add(Kind::Index, {"StpType0", "StpType1", "StpType2", "StpType3", "StpType4", "StpType5", "StpType6",
                          "StpType8", "StpType9", "StpTypeToDay", "LongPayType"});
        // These columns hold BasicCode codes, not list positions, and BasicCodeUses names the same
        // six so that a code in use here is found before a deletion. Keep the two lists in step.
        add(Kind::Code, {"StpType7", "StpType11", "StpType12", "BasicCd0", "BasicCd1", "BasicCd2"});
        add(Kind::Count, {"StpTypeCnt1"});
        addNumbered(Kind::Number, "StpTypeAmt", 1, 4);
        add(Kind::Flag, {"AutoOrderNo"});
        add(Kind::Number, {"AutoOrderLen"});
        add(Kind::Text, {"UseTxt1", "UseTxt2"});
        addNumbered(Kind::Text, "EtcAddTxt", 0, 10);
        addNumbered(Kind::Number, "EtcAddAmt", 0, 10);
        add(Kind::Text, {"RFTP_HOST", "RFTP_USER"});
        add(Kind::Secret, {"RFTP_PASS"});
        add(Kind::Text, {"RFTP_PORT"});
        add(Kind::Flag, {"RFTP_PASSIVE"});
        addNumbered(Kind::Flag, "SMS_Auto", 1, 8);
        addNumbered(Kind::Text, "SMS_Msg", 1, 8);
        add(Kind::Text, {"T_Domain", "T_ID"});
        add(Kind::Secret, {"T_PWD", "T_KEY"});
        add(Kind::Text, {"T_man", "T_Tel", "T_Email"});
        return c;
    }();
    return columns;
}

// The error number of a value that does not fit its column's kind.
constexpr long kTypeMismatch = 13;

// Nulls that still carry a type, so an empty text and an empty number are bound as different kinds
// of Null.
const QVariant kNullText = QVariant(QMetaType::fromType<QString>());
const QVariant kNullNumber = QVariant(QMetaType::fromType<qlonglong>());

struct Converted {
    // Exactly one entry for each dialog column, in the same order; SaveSetupRow picks entries by
    // column index.
    QVariantList params;
    QString badColumn, badText; // a number that is not one
    QStringList secretColumns;  // secrets that could not be protected
    SecretError secretError = SecretError::None;
};

// Touches no table: problems are only recorded, and the loop runs on so that params stays complete
// and every secret that fails is listed. Of several bad numbers the first is kept.
Converted convert(const SetupValues& values) {
    Converted out;
    for (const Column& c : dialogColumns()) {
        // An absent column gives an invalid variant, which ends up as Null for texts, numbers,
        // codes and secrets, -1 for Index and Count, and "0" for a flag.
        const QVariant v = values.value(c.name);
        const QString text = v.toString().trimmed();
        switch (c.kind) {
        case Kind::Text:
            out.params << (text.isEmpty() ? kNullText : QVariant(text));
            break;
        case Kind::Number: {
            // Undoes the separators SetupAmountText adds: "50,000" becomes 50000. "12a" or "1.5"
            // fails the conversion and is recorded as bad, while an empty field is simply Null.
            const QString digits = QString(text).remove(QLatin1Char(','));
            bool ok = false;
            const qlonglong n = digits.toLongLong(&ok);
            if (!digits.isEmpty() && !ok && out.badColumn.isEmpty()) {
                out.badColumn = c.name;
                out.badText = text;
            }
            // A bad number still adds a Null, because skipping it would shift every later
            // parameter to the wrong column.
            out.params << (digits.isEmpty() || !ok ? kNullNumber : QVariant(n));
            break;
        }
        case Kind::Index:
            out.params << QString::number(v.isNull() ? -1 : v.toInt());
            break;
        case Kind::Count:
            out.params << (v.isNull() ? -1 : v.toInt());
            break;
        case Kind::Flag:
            out.params << QString(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case Kind::Code: {
            bool ok = false;
            const int code = v.toInt(&ok);
            out.params << (v.isNull() || !ok ? QVariant(QMetaType::fromType<int>()) : QVariant(code));
            break;
        }
        case Kind::Secret: {
            SecretError error;
            // The text was trimmed above, so blanks around a password are not stored. An empty
            // secret stays empty and is saved as Null.
            const QString stored = ProtectSecret(text, &error);
            if (error != SecretError::None) {
                out.secretError = error;
                out.secretColumns << c.name;
            }
            out.params << (stored.isEmpty() ? kNullText : QVariant(stored));
            break;
        }
        }
    }
    return out;
}

} // namespace

bool SaveSetupRow(const SetupValues& values, bool* inserted, const QStringList& keep) {
    *inserted = false;
    SetupValues given = values;
    for (const QString& column : keep)
        given.remove(column); // read empty: nothing to protect, and the update leaves it out
    // Conversion comes before the first statement, so a bad number or a secret that cannot be
    // protected leaves the row as it was.
    const Converted input = convert(given);
    if (!input.badColumn.isEmpty()) {
        ShowDBError({kTypeMismatch,
                     QStringLiteral("형식이 일치하지 않습니다. 숫자를 입력하여 주십시오. (") +
                         input.badColumn + QStringLiteral(" : ") + input.badText + QLatin1Char(')'),
                     QString()});
        return false;
    }
    if (input.secretError != SecretError::None) {
        ReportSecretError(input.secretError, input.secretColumns);
        return false;
    }
    QStringList names, marks, sets;
    QVariantList updateParams;
    for (std::size_t i = 0; i < dialogColumns().size(); ++i) {
        const Column& c = dialogColumns()[i];
        names << c.name;
        marks << QStringLiteral("?");
        // A kept column stays in the insert, where its value is Null, but drops out of the update.
        // With keep holding T_KEY, the update has no "T_KEY = ?" and no parameter for it; sets and
        // updateParams must skip together.
        if (keep.contains(c.name))
            continue;
        sets << c.name + QStringLiteral(" = ?");
        updateParams << input.params[qsizetype(i)];
    }
    // The single-row index turns a second insert into an update, also when another workstation
    // inserted the row a moment ago.
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("INSERT INTO Setup (") + names.join(QStringLiteral(", ")) +
                     QStringLiteral(", RegDt) VALUES (") + marks.join(QStringLiteral(", ")) +
                     QStringLiteral(", getdate()) ON CONFLICT DO NOTHING RETURNING 1 AS Inserted"),
                 input.params, &back))
        return false;
    // RETURNING yields a row only when the insert took place. After a conflict the result is empty
    // and the update follows.
    if (back.recordCount() > 0) {
        *inserted = true;
        return true;
    }
    // No WHERE is needed, as the table holds one row at most.
    if (!ExecSQL(QStringLiteral("UPDATE Setup SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(", UpdateDt = getdate() RETURNING 1 AS Updated"),
                 updateParams, &back))
        return false;
    // Reached when the row that blocked the insert is gone by the time of the update. Nothing was
    // stored then, so the user is asked to save again.
    if (back.recordCount() == 0) {
        MsgBox(QStringLiteral("환경설정 : 저장할 환경설정을 찾지 못했습니다. 다시 저장하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, gProductTitle);
        return false;
    }
    return true;
}

bool LoadSetupRow(QHash<QString, QString>* out, QStringList* unreadable) {
    if (!OpenRs(QStringLiteral("SELECT * FROM Setup")) || gRs.atEnd())
        return false;
    RowSecrets secrets;
    for (const Column& c : dialogColumns()) {
        const QString value = gRs.text(c.name).trimmed();
        out->insert(c.name, c.kind == Kind::Secret ? secrets.reveal(c.name, value) : value);
    }
    // Reported after the loop, so that several unreadable secrets give one message. The load still
    // succeeds, with those columns empty.
    secrets.report();
    if (unreadable)
        *unreadable = secrets.unreadable();
    return true;
}

int SetupListIndex(const QString& stored, int itemCount, int fallback) {
    bool ok = false;
    const int index = stored.trimmed().toInt(&ok);
    // -1 is accepted as "nothing chosen". With 5 items "4" gives 4, while "5", an empty text or
    // "abc" gives the fallback.
    return ok && index >= -1 && index < itemCount ? index : fallback;
}

bool SetupFlag(const QString& stored, bool fallback) {
    const QString t = stored.trimmed();
    if (t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("0"))
        return false;
    return fallback;
}

QString SetupAmountText(const QString& stored) {
    bool ok = false;
    // The locale is fixed so that the separator is the comma convert removes, whatever the
    // workstation's own settings.
    const qlonglong n = stored.trimmed().toLongLong(&ok);
    // A stored 0 shows as "0": shown empty it would be saved back as Null.
    return ok ? QLocale(QLocale::English, QLocale::UnitedStates).toString(n) : QString();
}

int SetupAutoOrderLenIndex(const QString& stored) {
    constexpr int kShortest = 7, kLongest = 20, kDefault = 14;
    bool ok = false;
    const int length = stored.trimmed().toInt(&ok);
    // Positions count from the shortest length: "7" gives 0, "20" gives 13, and an empty text or
    // "25" gives 14 - 7 = 7.
    return (ok && length >= kShortest && length <= kLongest ? length : kDefault) - kShortest;
}
