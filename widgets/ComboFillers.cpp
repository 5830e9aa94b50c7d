/*
 * Fills combo boxes from code tables so that the code stored in a record stays selectable, even
 * when its row is no longer listed. The code-table fillers describe their list in a ComboLayout
 * and a query and hand both to fill, which reads the rows, lets BuildCombo decide order and
 * selection without touching a widget, and has ApplyCombo write the result. The discount list has
 * its own builder, because its items carry rates instead of codes. Queries share the one record
 * set gRs, so a result must be read to its end before the next query is opened.
 */
#include "widgets/ComboFillers.h"

#include "core/BasicCodeGroups.h"
#include "core/DBConnect.h"
#include "core/Session.h"

#include <QComboBox>

namespace {

// A caller's text of blanks only counts as missing; any other text is used untrimmed.
QString firstOr(const QString& callerText, const QString& own) {
    return callerText.trimmed().isEmpty() ? own : callerText;
}

// Runs the query and reads key and text of each row; false when it failed (already reported).
bool readRows(const QString& sql, const QVariantList& params, QList<ComboItem>* rows,
              const std::function<QString()>& text) {
    if (!OpenRs(sql, params))
        return false;
    // The key is taken by position and the text by the caller's function, so each query passed in
    // must select its code as the first column.
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        *rows << ComboItem{text(), gRs.value(0).toInt()};
    return true;
}

// The display text of a kept code: its name where the row is still there, else the code itself.
std::function<QString(int)> lookUp(const QString& sql, const std::function<QString()>& text = {}) {
    // The query runs only when the returned function is called, and it then replaces whatever gRs
    // held. Without a text function the first selected column is the name; a blank name falls
    // through to the number.
    return [sql, text](int code) {
        if (OpenRs(sql, {code}) && !gRs.atEnd()) {
            const QString t = text ? text() : gRs.text(gRs.fieldName(0));
            if (!t.trimmed().isEmpty())
                return t;
        }
        return QString::number(code);
    };
}

void fill(QComboBox* combo, const ComboLayout& layout, const QString& sql, const QVariantList& params,
          const QString& selected, const std::function<QString()>& rowText,
          const std::function<QString(int)>& keptText) {
    if (!combo)
        return;
    // The rows are copied out of gRs before BuildCombo runs, because keptText may open a second
    // query on the same record set.
    QList<ComboItem> rows;
    const bool ok = readRows(sql, params, &rows, rowText);
    ApplyCombo(combo, BuildCombo(layout, rows, ok, selected, keptText));
}

} // namespace

// Order of the result: the optional first item, the stored code's item, the other rows in query
// order, then the extras. With a first item, rows 10, 20, 30 and selected "20" give first, 20, 10,
// 30 and index 1.
ComboContent BuildCombo(const ComboLayout& layout, const QList<ComboItem>& rows, bool queryOk,
                        const QString& selected, const std::function<QString(int)>& keptText) {
    ComboContent out;
    if (layout.hasFirst)
        out.items << ComboItem{layout.firstText, kComboNone};
    const int front = int(out.items.size()); // where the stored code's item goes
    const QString code = selected.trimmed();
    bool isNumber = false;
    const int key = code.toInt(&isNumber);
    // A failed query counts as no stored code, so the list then holds at most the first item and
    // keptText is not asked to query again.
    const bool none =
        !queryOk || !isNumber || code == QString::number(kComboNone) || layout.noneCodes.contains(code);

    int match = -1;
    if (queryOk) {
        for (const ComboItem& row : rows) {
            // Only the first row with the key moves to the front; a later duplicate stays in its
            // query position.
            if (!none && match < 0 && row.data == key) {
                out.items.insert(front, row);
                match = front;
            } else {
                out.items << row;
            }
        }
        out.items << layout.extras;
    }
    if (none) {
        // Index 0 is the first item, or the first row where the layout has no first item; -1
        // leaves an empty combo without a selection.
        out.selected = out.items.isEmpty() ? -1 : 0;
        return out;
    }
    if (match >= 0) {
        out.selected = match;
        return out;
    }
    // The extras are the last items, so the search starts at the first of them: one first item,
    // three rows and one extra make five items, and the loop looks at index 4 only. A matching
    // extra is selected where it stands.
    for (int i = int(out.items.size()) - int(layout.extras.size()); i < out.items.size(); ++i) {
        if (out.items[i].data == key) {
            out.selected = i;
            return out;
        }
    }
    // The key is in neither the rows nor the extras, so it gets an item of its own; otherwise
    // saving the form would replace the stored code with another one.
    out.items.insert(front, ComboItem{keptText ? keptText(key) : QString::number(key), key});
    out.selected = front;
    return out;
}

void ApplyCombo(QComboBox* combo, const ComboContent& content) {
    combo->clear();
    for (const ComboItem& item : content.items)
        combo->addItem(item.text, item.data);
    // Qt makes the first item added to an empty combo current by itself, so the index is set
    // explicitly after filling, also when it is -1.
    combo->setCurrentIndex(content.selected);
}

// The first item yields kComboNone as text, which BuildCombo reads back as no selection; an empty
// string means there is no combo or no current item.
QString GetComboCode(const QComboBox* combo) {
    if (!combo || combo->currentIndex() < 0)
        return QString();
    return combo->currentData().toString();
}

void FillBasicCombo(QComboBox* combo, const QString& basicType, const QString& selected,
                    const QString& firstText) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("- 기초코드 -"));
    // The list is limited to one BasicType, but the lookup goes by BasicCd alone, so a stored code
    // from another group still shows its name.
    fill(
        combo, layout,
        QStringLiteral("SELECT BasicCd, Value1, Value2 FROM BasicCode WHERE BasicType = ? "
                       "ORDER BY IsUse DESC NULLS LAST, Value1"),
        {basicType}, selected, [] { return gRs.text(u"Value1"); },
        lookUp(QStringLiteral("SELECT Value1 FROM BasicCode WHERE BasicCd = ?")));
}

void FillAgentCombo(QComboBox* combo, const QString& selected, const QString& firstText,
                    bool withHeadOffice) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("- 영업소 -"));
    // A stored "0" selects the first item instead of getting an item of its own.
    layout.noneCodes = {QStringLiteral("0")};
    if (withHeadOffice)
        layout.extras = {{QStringLiteral("   ※ 본사 ※"), kComboHeadOffice}};
    QString sql = QStringLiteral("SELECT AgentCd, AgentNm FROM Agent WHERE 1=1");
    QVariantList params;
    // A positive gAgentCd narrows the list to that one row, but not the lookup. With gAgentCd 3
    // and selected "5", the list is the first item, agent 5 by name, then agent 3.
    if (gAgentCd > 0) {
        sql += QStringLiteral(" AND AgentCd = ?");
        params << gAgentCd;
    }
    sql += QStringLiteral(" ORDER BY AgStatus NULLS FIRST, AgentNm NULLS FIRST");
    fill(
        combo, layout, sql, params, selected, [] { return gRs.text(u"AgentNm"); },
        lookUp(QStringLiteral("SELECT AgentNm FROM Agent WHERE AgentCd = ?")));
}

void FillAdminCombo(QComboBox* combo, const QString& selected, const QString& firstText) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("-  직 원  -"));
    fill(
        combo, layout,
        QStringLiteral(
            "SELECT AdminCd, AdminNm FROM Admin ORDER BY UseType NULLS FIRST, AdminNm NULLS FIRST"),
        {}, selected, [] { return gRs.text(u"AdminNm"); },
        lookUp(QStringLiteral("SELECT AdminNm FROM Admin WHERE AdminCd = ?")));
}

void FillCorpCombo(QComboBox* combo, const QString& selected, const QString& firstText) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("- 거래처 -"));
    fill(
        combo, layout, QStringLiteral("SELECT CorpCd, CorpNm FROM Company ORDER BY CorpCd"), {}, selected,
        [] { return gRs.text(u"CorpNm"); }, lookUp(QStringLiteral("SELECT CorpNm FROM Company WHERE CorpCd = ?")));
}

// Each item's data is the rate, not the level, so the stored level can only be matched here, while
// the rows still have both. A level that is not among the rows leaves the first item selected; no
// item is added for it.
ComboContent BuildDiscountCombo(const QString& firstText, const QList<DiscountRow>& rows, bool queryOk,
                                const QString& selectedLevel, const QString& weekRate0, const QString& weekRate1) {
    ComboContent out;
    out.items << ComboItem{firstOr(firstText, QStringLiteral("- 할인 -")), kComboNone};
    const QString code = selectedLevel.trimmed();
    bool isNumber = false;
    const int level = code.toInt(&isNumber);
    const bool none = !isNumber || code == QString::number(kComboNone);
    out.selected = 0;
    if (queryOk) {
        bool matched = false;
        for (const DiscountRow& r : rows) {
            // The stored level's row comes first, as the other fillers put the stored code.
            if (!none && !matched && r.level == level) {
                // Position 1 is right behind the first item, which is present even when the query
                // failed. Levels 11 and 12 with selected "12" give first, 12, 11 and index 1.
                out.items.insert(1, ComboItem{r.name, r.rate});
                matched = true;
                out.selected = 1;
            } else {
                out.items << ComboItem{r.name, r.rate};
            }
        }
    }
    const QString week[2] = {weekRate0.trimmed(), weekRate1.trimmed()};
    const QString caption[2] = {QStringLiteral("주중 할인"), QStringLiteral("주말 할인")};
    for (int i = 0; i < 2; ++i) {
        // These two items come from the settings, not from the query, so they are offered even
        // when it failed; a blank rate leaves its item out.
        if (!week[i].isEmpty())
            out.items << ComboItem{caption[i], week[i].toInt()};
    }
    return out;
}

void FillDiscountCombo(QComboBox* combo, const QString& selectedLevel, const QString& firstText) {
    if (!combo)
        return;
    QList<DiscountRow> rows;
    // The name comes from a subquery, not a join, so a level without a BasicCode row still appears
    // with its rate.
    const bool ok = OpenRs(QStringLiteral("SELECT P.CustLevel, P.LevelRate, "
                                          "(SELECT Value1 FROM BasicCode WHERE BasicCd = P.CustLevel) AS CustLevelNm "
                                          "FROM RentCharge_CustLevel AS P ORDER BY P.CustLevelKey"));
    if (ok) {
        for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
            rows << DiscountRow{gRs.value(u"CustLevel").toInt(), gRs.text(u"CustLevelNm"), gRs.value(u"LevelRate").toInt()};
    }
    ApplyCombo(combo, BuildDiscountCombo(firstText, rows, ok, selectedLevel, gWeekRate0, gWeekRate1));
}

void FillCarSubCombo(QComboBox* combo, const QString& selected, const QString& firstText) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("-  차종명칭  -"));
    fill(
        combo, layout,
        QStringLiteral("SELECT CarSubID, CarSubNm FROM CarCode ORDER BY CarType NULLS FIRST, CarSubNm NULLS FIRST"),
        {}, selected, [] { return gRs.text(u"CarSubNm"); },
        lookUp(QStringLiteral("SELECT CarSubNm FROM CarCode WHERE CarSubID = ?")));
}

void FillCashSubCombo(QComboBox* combo, const QString& selected, const QString& firstText,
                      const QString& cashType) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("- 계정과목 -"));
    const QString kind = cashType.trimmed();
    QString sql = QStringLiteral("SELECT A.CashSubCd, A.CashSubNm FROM CashCodeSub AS A "
                                 "INNER JOIN CashCodeMst AS B ON A.CashMstCd = B.CashMstCd");
    QVariantList params;
    // A blank cashType lists the accounts of all types. The lookup ignores the type, so a stored
    // account of another type keeps its name.
    if (!kind.isEmpty()) {
        sql += QStringLiteral(" WHERE B.CashType = ?");
        params << kind;
    }
    sql += QStringLiteral(" ORDER BY A.CashSubNm, A.CashSubCd");
    fill(combo, layout, sql, params, selected, [] { return gRs.text(u"CashSubNm"); },
         lookUp(QStringLiteral("SELECT CashSubNm FROM CashCodeSub WHERE CashSubCd = ?")));
}

QString SomoItemText(const QString& value1, const QString& value2) {
    // Fifty blanks separate the two values within one string: "A" and "B" make a text of 52
    // characters.
    return value1.trimmed() + QString(50, QLatin1Char(' ')) + value2.trimmed();
}

void FillSomoCombo(QComboBox* combo, const QString& selected, const QString& inUseOnly) {
    ComboLayout layout;
    // Without a first item the stored code lands at index 0; with none stored, the first row is
    // selected.
    layout.hasFirst = false;
    // Only the exact text "1" restricts the list. A stored code that is out of use is then missing
    // from the rows and comes back through the lookup.
    const QString inUse = inUseOnly == QLatin1String("1") ? QStringLiteral(" AND IsUse = '1'") : QString();
    const auto text = [] { return SomoItemText(gRs.text(u"Value1"), gRs.text(u"Value2")); };
    fill(combo, layout,
         QStringLiteral("SELECT BasicCd, BasicType, Value1, Value2 FROM BasicCode WHERE BasicType = ?") +
             inUse + QStringLiteral(" ORDER BY Value1"),
         {kConsumableGroup}, selected, text,
         lookUp(QStringLiteral("SELECT Value1, Value2 FROM BasicCode WHERE BasicCd = ?"), text));
}
