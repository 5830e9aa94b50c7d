/*
 * Chooses the template and blocks for a print variant and builds the contract's texts, without
 * reading the database or writing a cell. An empty optional tells the caller to leave a cell
 * alone, whereas an empty string is a value to write.
 */
#include "rental/print/ContractPrintRules.h"

#include "core/db/DbRecordset.h"

#include <QStringList>

// The branches change only what differs from the defaults, so an unknown or empty variant prints
// Contract05.xlsx with shop block and picture.
ContractLayout ContractLayoutFor(const QString& v) {
    ContractLayout l;
    l.templateFile = QStringLiteral("Contract05.xlsx");
    if (v == u"VariantA") {
        l.templateFile = QStringLiteral("Contract08.xlsx");
    } else if (v == u"VariantD") {
        l.templateFile = QStringLiteral("Contract01.xlsx");
        l.shopBlock = false;
    } else if (v == u"VariantE") {
        l.templateFile = QStringLiteral("Contract02.xlsx");
        l.shopBlock = false;
    } else if (v == u"VariantB") {
        // The standard template without the shop's contact cells, but never without its name.
        l.shopBlock = false;
        l.companyName = true;
    } else if (v == u"VariantK" || v == u"VariantL") {
        l.picture = false;
    }
    return l;
}

std::optional<QString> LongEnough(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    const QString t = value.toString().trimmed();
    if (t.size() < 9)
        return std::nullopt;
    return t;
}

std::optional<QString> MaskedTail(const QVariant& value, int hidden, const QString& mask) {
    const std::optional<QString> t = LongEnough(value);
    if (!t)
        return std::nullopt;
    // `hidden` must not exceed nine, the shortest length let through: a negative count makes
    // QString::left return the whole text, unmasked. Nine characters with nine hidden leave just
    // the mask.
    return t->left(t->size() - hidden) + mask;
}

QString ContractBankLine(const DbRecordset& rs) {
    const auto c = [&rs](const char16_t* col) { return rs.text(QStringView(col)).trimmed(); };
    const auto account = [](const QString& bank, const QString& number, const QString& holder) -> QString {
        // An account is dropped only when all three parts are empty; with one part present it is
        // printed, blanks included.
        if (bank.isEmpty() && number.isEmpty() && holder.isEmpty())
            return QString();
        return bank + u' ' + number + u' ' + holder;
    };
    QStringList accounts;
    for (const QString& a : {account(c(u"C_BankNm1"), c(u"C_AccountNo1"), c(u"C_Despoiter1")),
                             account(c(u"C_BankNm2"), c(u"C_AccountNo2"), c(u"C_Despoiter2"))})
        if (!a.isEmpty())
            accounts << a;
    // The comma comes from the join, so it appears only between two accounts.
    return QStringLiteral("입금계좌 ") + accounts.join(QStringLiteral(",  ")) + u' ';
}

QString ContractSignatureLine(const QString& orderNm) {
    return QStringLiteral("임   차   인           ") + orderNm + QStringLiteral("          (인)");
}

QString TextPart(const QString& text, int from, int count) {
    return text.trimmed().mid(from - 1, count);
}

QString TimeHour(const QString& text) {
    const QString t = text.trimmed();
    // The text has to end in "hh:mm": "2024-05-01 09:30" gives "09:30" and then "09".
    return t.size() < 5 ? QString() : t.right(5).left(2);
}

QString TimeMinute(const QString& text) {
    const QString t = text.trimmed();
    return t.size() < 2 ? QString() : t.right(2);
}
