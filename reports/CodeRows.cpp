/*
 * Builds the rows that a sales-by-code grouping shows and finds rows again by their key.
 * ReadCodeRows takes its SQL and values from CodeRowsStatement, sends them through OpenRs and
 * walks the shared record set gRs; the payment items come from a fixed table and need no query.
 * CodeRowIndex then maps a key to row positions. This works only while the keys are formed the
 * same way as the codes of the records that are looked up.
 */
#include "reports/CodeRows.h"

#include "core/db/DBConnect.h"

namespace {

struct GroupText {
    const char* module;
    const char16_t* heading;
};

// Indexed by int(CodeGroup), so the entries stand in the order of the enum, Branch at 0 and Helper
// at 9. A new group needs its entry at the same position.
const GroupText kGroups[] = {
    {"F0001", u"영업소"}, {"F0002", u"차종"},     {"F0003", u"차량"},     {"F0004", u"차량"},   {"F0005", u"고객명"},
    {"F0006", u"고객구분"}, {"F0000", u"수납방식"}, {"F0000", u"입금항목"}, {"F0000", u"직원명"}, {"F0000", u"조력자"},
};

// The contracts whose basis date lies in the days $1 to $2, on the basis column's own index.
QString ContractPeriod(CodeBasis basis) {
    switch (basis) {
    // The range ends before the day after the last one, so a RegDt with a time such as 23:59 on
    // the last day still counts.
    case CodeBasis::Registered: return QStringLiteral("A.RegDt >= ?::date AND A.RegDt < ?::date + 1");
    // Compares text with text: the bound days are yyyy-MM-dd, a form in which text order is also
    // date order.
    case CodeBasis::Dispatch: return QStringLiteral("left(A.InDt, 10) BETWEEN ? AND ?");
    case CodeBasis::Return: return QStringLiteral("left(A.OutDt, 10) BETWEEN ? AND ?");
    case CodeBasis::Paid: break;
    }
    // Reached on the Paid basis. IN keeps a contract single however many of its payments fall
    // within the days, where a join would repeat it.
    return QStringLiteral("A.OrderID IN (SELECT Y.OrderID FROM OrderPayment AS Y WHERE Y.PaidDt BETWEEN ? AND ?)");
}

// Builds only the text. The Customer and Staff statements hold two placeholders on every basis,
// first day before last day; the others hold none.
QString Statement(CodeGroup g, CodeBasis basis) {
    switch (g) {
    case CodeGroup::Branch: return QStringLiteral("SELECT AgentCd, AgentNm FROM Agent ORDER BY AgentNm, AgentCd");
    case CodeGroup::CarClass:
        return QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = '11' ORDER BY BasicCd");
    case CodeGroup::CarModel:
        return QStringLiteral("SELECT CarSubID, CarSubNm FROM CarCode ORDER BY KorType, CarType, CarSubID");
    case CodeGroup::Car:
        return QStringLiteral("SELECT A.CarID, A.CarNo, B.CarSubNm FROM Car AS A JOIN CarCode AS B ON A.CarSubID = "
                              "B.CarSubID ORDER BY A.CarSubID, A.CarNo, A.CarID");
    case CodeGroup::Customer:
        return QStringLiteral("SELECT B.CustCd, B.CustNm FROM (SELECT DISTINCT A.CustCd FROM RentOrder AS A WHERE ") +
               ContractPeriod(basis) +
               QStringLiteral(") AS A JOIN Customer AS B ON B.CustCd = A.CustCd ORDER BY B.CustNm, B.CustCd");
    case CodeGroup::Level:
        return QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = '15' ORDER BY BasicCd");
    case CodeGroup::Method:
        return QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = '03' ORDER BY BasicCd");
    case CodeGroup::Item: break;
    case CodeGroup::Staff:
        // Also whoever took a payment that the figures count, so that no payment is left without its row.
        if (basis == CodeBasis::Paid)
            return QStringLiteral("SELECT AdminCd, AdminNm FROM Admin WHERE UseType = '0' OR AdminCd IN (SELECT "
                                  "Y.AdminCd FROM OrderPayment AS Y WHERE Y.PaidDt BETWEEN ? AND ?) "
                                  "ORDER BY AdminNm, AdminCd");
        // The period's contracts once, so that their payments are read through their index: a pass
        // over every payment would grow with the whole table.
        return QStringLiteral("WITH P AS MATERIALIZED (SELECT A.OrderID, A.AdminCd FROM RentOrder AS A WHERE ") +
               ContractPeriod(basis) +
               QStringLiteral(") SELECT B.AdminCd, B.AdminNm FROM (SELECT AdminCd FROM P UNION SELECT Y.AdminCd FROM "
                              "OrderPayment AS Y WHERE Y.OrderID IN (SELECT OrderID FROM P)) AS A JOIN Admin AS B "
                              "ON B.AdminCd = A.AdminCd ORDER BY B.AdminNm, B.AdminCd");
    case CodeGroup::Helper:
        // Each stored text once, on the partial index of the texts.
        return QStringLiteral("SELECT GaCarNo FROM RentOrder WHERE GaCarNo IS NOT NULL AND GaCarNo <> '' "
                              "GROUP BY GaCarNo ORDER BY GaCarNo");
    }
    return QString();
}

// Has to name exactly the groups whose statement contains placeholders, because CodeRowsStatement
// binds the two days on this answer alone. A group added to one side only would leave values and
// placeholders unequal in number.
bool ListsThePeriod(CodeGroup g) { return g == CodeGroup::Customer || g == CodeGroup::Staff; }

} // namespace

std::optional<CodeGroup> CodeGroupOf(int gType) {
    // The range check protects the lookups in kGroups, which use the value as an index without
    // testing it again.
    if (gType < 0 || gType > 9)
        return std::nullopt;
    return CodeGroup(gType);
}

QString CodeGroupModule(CodeGroup g) { return QString::fromLatin1(kGroups[int(g)].module); }

QString CodeGroupHeading(CodeGroup g) { return QString::fromUtf16(kGroups[int(g)].heading); }

std::optional<CodeRow> NoCodeRow(CodeGroup g) {
    switch (g) {
    case CodeGroup::CarClass:
    case CodeGroup::CarModel:
    case CodeGroup::Car: return CodeRow{QStringLiteral("차량없음"), QString()};
    case CodeGroup::Customer: return CodeRow{QStringLiteral("고객없음"), QString()};
    case CodeGroup::Level: return CodeRow{QStringLiteral("등급없음"), QString()};
    case CodeGroup::Staff: return CodeRow{QStringLiteral("직원없음"), QString()};
    case CodeGroup::Helper: return CodeRow{QStringLiteral("조력자없음"), QString()};
    default: return std::nullopt;
    }
}

QList<CodeRow> PayItemRows() {
    static const char16_t* names[17] = {u"계약금",     u"대여요금",   u"유류비용",   u"범칙금",     u"편도요금",  u"네비게이션",
                                        u"일반자차",   u"슈퍼자차",   u"배/회차요금", u"환불요금",   u"초과요금",  u"사고면책금",
                                        u"사고보상금", u"청구손실비", u"수리비용",   u"보증금",     u"기타요금"};
    QList<CodeRow> rows;
    // The position in the table is the item's code, so moving a name would put it on another
    // item's figures.
    for (int i = 0; i < 17; ++i)
        rows.append({QString::fromUtf16(names[i]), QString::number(i)});
    return rows;
}

QString CarCaption(const QString& plate, const QString& model) {
    return plate + QLatin1Char('(') + model.left(3) + QLatin1Char(')');
}

SqlStatement CodeRowsStatement(CodeGroup g, CodeBasis basis, const QDate& first, const QDate& last) {
    if (g == CodeGroup::Item)
        return {};
    QVariantList params;
    if (ListsThePeriod(g)) {
        // Without both days the statement stays empty, and ReadCodeRows then returns with `read`
        // false before it opens anything.
        if (!first.isValid() || !last.isValid())
            return {};
        params = {first.toString(Qt::ISODate), last.toString(Qt::ISODate)};
    }
    return {Statement(g, basis), params};
}

CodeRowList ReadCodeRows(CodeGroup g, CodeBasis basis, const QDate& first, const QDate& last) {
    CodeRowList list;
    if (g == CodeGroup::Item) {
        list.read = true;
        list.rows = PayItemRows();
        return list;
    }
    const SqlStatement st = CodeRowsStatement(g, basis, first, last);
    if (st.isEmpty() || !OpenRs(st.sql, st.params))
        return list;
    list.read = true;
    // The head office has no record of its own in the result, so it is added by hand as row 0. Its
    // empty key is what a Null code reads as, which brings such records here.
    if (g == CodeGroup::Branch)
        list.rows.append({QStringLiteral("본사"), QString()});
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        const QString key = gRs.value(0).isNull() ? QString() : gRs.value(0).toString();
        const auto text = [](int col) { return gRs.value(col).isNull() ? QString() : gRs.value(col).toString(); };
        switch (g) {
        // The car statement returns three columns, with the plate in 1 and the model in 2; the
        // other queries with a name column have it in 1.
        case CodeGroup::Car: list.rows.append({CarCaption(text(1), text(2)), key.trimmed()}); break;
        // The stored text is the key as it stands: texts that differ in a blank stay apart.
        case CodeGroup::Helper: list.rows.append({key, key}); break;
        // The key is trimmed because ReadCodeSum trims the codes of these groups too; a blank left
        // on one side would make the lookup miss.
        default: list.rows.append({text(1), key.trimmed()}); break;
        }
    }
    // Last, so that the codes keep their rows.
    if (const std::optional<CodeRow> none = NoCodeRow(g))
        list.rows.append(*none);
    return list;
}

CodeRowIndex::CodeRowIndex(const QList<CodeRow>& rows) {
    // Positions are appended in ascending order and a repeated key keeps them all: keys "1", "2",
    // "1" give "1" the rows 0 and 2. The index holds positions only, so it must be built anew when
    // the list changes.
    for (int i = 0; i < rows.size(); ++i)
        m_rows[rows[i].key].append(i);
}

const QList<int>& CodeRowIndex::rowsOf(const QString& key) const {
    // The result is a reference, so a miss needs a list that outlives the call; a local one would
    // be gone on return.
    static const QList<int> none;
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? none : *it;
}
