/*
 * Fills combo boxes and tab lists with code and name pairs read from the database. The combo
 * functions pass an SQL text and a row-to-text function to one shared reader, and add a second
 * function that later finds the text of a stored code the list may not contain. Tab lists use a
 * simpler reader without that lookup. Everything goes through the shared gRs, so each call,
 * including a later lookup, replaces the rows gRs held. The queries rely on PostgreSQL's ordering
 * of Nulls.
 */
#include "core/stores/ComboStore.h"

#include "core/stores/BasicCodeGroups.h"
#include "core/db/DBConnect.h"

namespace {

// Runs the query and reads key and text of each row.
ComboRows readRows(const QString& sql, const QVariantList& params, const std::function<QString()>& text,
                   std::function<QString(int)> keptText) {
    ComboRows out;
    // Set before the query runs, so the lookup is there even when the result is not ok.
    out.keptText = std::move(keptText);
    out.ok = OpenRs(sql, params);
    if (!out.ok)
        return out;
    // The key is taken from column 0, so each query passed here must select its code first. `text`
    // has no argument and reads the row gRs stands on.
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out.rows << ComboItem{text(), gRs.value(0).toInt()};
    return out;
}

// The display text of a kept code: its name where the row is still there, else the code itself.
std::function<QString(int)> lookUp(const QString& sql, const std::function<QString()>& text = {}) {
    // Captured by value, since the function is called after lookUp has returned. It opens its own
    // query on gRs, so it must not be called while a loop is still walking gRs.
    return [sql, text](int code) {
        if (OpenRs(sql, {code}) && !gRs.atEnd()) {
            // Without a text function the first selected column is the name. A failed query, a
            // missing row or a blank name falls through to the number, so code 42 shows as "42".
            const QString t = text ? text() : gRs.text(gRs.fieldName(0));
            if (!t.trimmed().isEmpty())
                return t;
        }
        return QString::number(code);
    };
}

bool readTabs(const QString& sql, const QVariantList& params, QStringView codeColumn, QStringView nameColumn,
              QList<ComboItem>* tabs) {
    // Emptied first, so a failed read leaves no rows of an earlier one.
    tabs->clear();
    if (!OpenRs(sql, params))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        *tabs << ComboItem{gRs.text(nameColumn), gRs.text(codeColumn).trimmed().toInt()};
    return true;
}

} // namespace

// Codes no longer in use are listed too, after those in use: '1' sorts before '0' in descending
// order, and NULLS LAST is needed because PostgreSQL would otherwise put Nulls first.
ComboRows BasicComboRows(const QString& basicType) {
    return readRows(QStringLiteral("SELECT BasicCd, Value1, Value2 FROM BasicCode WHERE BasicType = ? "
                                   "ORDER BY IsUse DESC NULLS LAST, Value1"),
                    {basicType}, [] { return gRs.text(u"Value1"); },
                    lookUp(QStringLiteral("SELECT Value1 FROM BasicCode WHERE BasicCd = ?")));
}

ComboRows AgentComboRows(int onlyAgentCd) {
    QString sql = QStringLiteral("SELECT AgentCd, AgentNm FROM Agent WHERE 1=1");
    QVariantList params;
    // Zero or less means all branches. The limit applies to the list only; the lookup still finds
    // the name of another branch's code.
    if (onlyAgentCd > 0) {
        sql += QStringLiteral(" AND AgentCd = ?");
        params << onlyAgentCd;
    }
    // Ascending order puts Nulls last in PostgreSQL unless told otherwise, so NULLS FIRST is spelt
    // out.
    sql += QStringLiteral(" ORDER BY AgStatus NULLS FIRST, AgentNm NULLS FIRST");
    return readRows(sql, params, [] { return gRs.text(u"AgentNm"); },
                    lookUp(QStringLiteral("SELECT AgentNm FROM Agent WHERE AgentCd = ?")));
}

ComboRows AdminComboRows() {
    return readRows(
        QStringLiteral("SELECT AdminCd, AdminNm FROM Admin ORDER BY UseType NULLS FIRST, AdminNm NULLS FIRST"), {},
        [] { return gRs.text(u"AdminNm"); }, lookUp(QStringLiteral("SELECT AdminNm FROM Admin WHERE AdminCd = ?")));
}

ComboRows CorpComboRows() {
    return readRows(QStringLiteral("SELECT CorpCd, CorpNm FROM Company ORDER BY CorpCd"), {},
                    [] { return gRs.text(u"CorpNm"); },
                    lookUp(QStringLiteral("SELECT CorpNm FROM Company WHERE CorpCd = ?")));
}

ComboRows CarSubComboRows() {
    return readRows(
        QStringLiteral("SELECT CarSubID, CarSubNm FROM CarCode ORDER BY CarType NULLS FIRST, CarSubNm NULLS FIRST"),
        {}, [] { return gRs.text(u"CarSubNm"); },
        lookUp(QStringLiteral("SELECT CarSubNm FROM CarCode WHERE CarSubID = ?")));
}

// A blank cash type lists the sub-codes of all types. The inner join leaves out a sub-code whose
// main code does not exist.
ComboRows CashSubComboRows(const QString& cashType) {
    const QString kind = cashType.trimmed();
    QString sql = QStringLiteral("SELECT A.CashSubCd, A.CashSubNm FROM CashCodeSub AS A "
                                 "INNER JOIN CashCodeMst AS B ON A.CashMstCd = B.CashMstCd");
    QVariantList params;
    if (!kind.isEmpty()) {
        sql += QStringLiteral(" WHERE B.CashType = ?");
        params << kind;
    }
    sql += QStringLiteral(" ORDER BY A.CashSubNm, A.CashSubCd");
    return readRows(sql, params, [] { return gRs.text(u"CashSubNm"); },
                    lookUp(QStringLiteral("SELECT CashSubNm FROM CashCodeSub WHERE CashSubCd = ?")));
}

// Exactly 50 blanks stand between the two trimmed parts: "Oil" and "5000" give 3 + 50 + 4 = 57
// characters. The blanks are there even when the second part is empty.
QString SomoItemText(const QString& value1, const QString& value2) {
    return value1.trimmed() + QString(50, QLatin1Char(' ')) + value2.trimmed();
}

ComboRows SomoComboRows(bool inUseOnly) {
    const QString inUse = inUseOnly ? QStringLiteral(" AND IsUse = '1'") : QString();
    // Shared by the list and the lookup so that a kept code reads the same as a listed one; both
    // queries must therefore select Value1 and Value2. The lookup ignores `inUseOnly`, so a
    // retired code still shows its name.
    const auto text = [] { return SomoItemText(gRs.text(u"Value1"), gRs.text(u"Value2")); };
    return readRows(QStringLiteral("SELECT BasicCd, BasicType, Value1, Value2 FROM BasicCode WHERE BasicType = ?") +
                        inUse + QStringLiteral(" ORDER BY Value1"),
                    {kConsumableGroup}, text,
                    lookUp(QStringLiteral("SELECT Value1, Value2 FROM BasicCode WHERE BasicCd = ?"), text));
}

bool ReadDiscountRows(QList<DiscountRow>* rows) {
    rows->clear();
    // The name comes from a subquery, not a join, so a rate whose level has no BasicCode row is
    // still returned.
    if (!OpenRs(QStringLiteral("SELECT P.CustLevel, P.LevelRate, "
                               "(SELECT Value1 FROM BasicCode WHERE BasicCd = P.CustLevel) AS CustLevelNm "
                               "FROM RentCharge_CustLevel AS P ORDER BY P.CustLevelKey")))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        *rows << DiscountRow{gRs.value(u"CustLevel").toInt(), gRs.text(u"CustLevelNm"), gRs.value(u"LevelRate").toInt()};
    return true;
}

bool ReadCodeTabs(const QString& basicType, CodeTabOrder order, QList<ComboItem>* tabs) {
    // Starts empty, so a new CodeTabOrder value needs its own case here.
    QString sql;
    switch (order) {
    case CodeTabOrder::InUseByName:
        sql = QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = ? AND "
                             "IsUse = '1' ORDER BY Value1, BasicCd");
        break;
    case CodeTabOrder::InUseByCode:
        sql = QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = ? AND "
                             "IsUse = '1' ORDER BY BasicCd");
        break;
    case CodeTabOrder::ByName:
        sql = QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = ? ORDER BY Value1, BasicCd");
        break;
    case CodeTabOrder::InUseFirst:
        // IS TRUE turns a Null IsUse into false, which groups it with the codes not in use; DESC
        // then puts true first.
        sql = QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = ? ORDER BY "
                             "(IsUse = '1') IS TRUE DESC, Value1, BasicCd");
        break;
    case CodeTabOrder::ByCode:
        sql = QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = ? ORDER BY BasicCd");
        break;
    }
    return readTabs(sql, {basicType}, u"BasicCd", u"Value1", tabs);
}

// In status order, branches with a Null AgStatus come last here, whereas AgentComboRows puts them
// first. AgentCd keeps equal names in a fixed order.
bool ReadBranchList(BranchOrder order, QList<ComboItem>* tabs) {
    return readTabs(order == BranchOrder::ByStatus
                        ? QStringLiteral("SELECT AgentCd, AgentNm FROM Agent ORDER BY AgStatus, AgentNm, AgentCd")
                        : QStringLiteral("SELECT AgentCd, AgentNm FROM Agent ORDER BY AgentNm, AgentCd"),
                    {}, u"AgentCd", u"AgentNm", tabs);
}
