// The rental contract's values built from its columns: which template an installation prints, the
// masked telephone and registration number, the bank and signature lines, date parts.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class DbRecordset;

// How an installation's PrintVariant prints the contract.
struct ContractLayout {
    QString templateFile;  // empty for a firm layout of its own
    bool shopBlock = true;    // the shop's name, address and contact cells
    bool companyName = false; // without the shop block: still the shop's name and address
    bool picture = true;
};
ContractLayout ContractLayoutFor(const QString& printVariant);

// The text with its last `hidden` characters replaced by `mask`, when it is not Null and has at
// least nine characters; nullopt otherwise (the cell stays empty).
std::optional<QString> MaskedTail(const QVariant& value, int hidden, const QString& mask);
// The whole text under the same length rule.
std::optional<QString> LongEnough(const QVariant& value);

// "입금계좌 국민 123-45 오르베사,  신한 987-65 오르베사 "; an account without any of its three parts
// is left out with its comma.
QString ContractBankLine(const DbRecordset& rs);
// "임   차   인           홍길동          (인)"
QString ContractSignatureLine(const QString& orderNm);

// Characters `from` (1-based) to `from + count - 1` of the trimmed text; empty where it is shorter.
QString TextPart(const QString& text, int from, int count);
// The hour and minute of a stored "YYYY-MM-DD hh:mm": the first two of its last five characters,
// and its last two.
QString TimeHour(const QString& text);
QString TimeMinute(const QString& text);
