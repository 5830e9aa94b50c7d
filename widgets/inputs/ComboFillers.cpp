/*
 * Fills combo boxes from code tables. A filler describes its layout and passes a row reader to
 * fill, which reads the rows, lets BuildCombo decide items and selection without touching a
 * widget, and writes the result with ApplyCombo. The discount combo has its own builder, because
 * it matches on a level while its item data is a rate. The rows are read inside the filler call,
 * so the main connection must be open by then.
 */
#include "widgets/inputs/ComboFillers.h"

#include "core/settings/Session.h"

#include <QComboBox>

namespace {

QString firstOr(const QString& callerText, const QString& own) {
    return callerText.trimmed().isEmpty() ? own : callerText;
}

void fill(QComboBox* combo, const ComboLayout& layout, const std::function<ComboRows()>& read,
          const QString& selected) {
    // Tested before read is called, so no query runs without a combo.
    if (!combo)
        return;
    const ComboRows rows = read();
    ApplyCombo(combo, BuildCombo(layout, rows.rows, rows.ok, selected, rows.keptText));
}

} // namespace

// The stored code's row is moved up behind the first item. With a first item, rows 1, 2, 3 and "2"
// selected, the order becomes first, 2, 1, 3 and index 1 is selected.
ComboContent BuildCombo(const ComboLayout& layout, const QList<ComboItem>& rows, bool queryOk,
                        const QString& selected, const std::function<QString(int)>& keptText) {
    ComboContent out;
    if (layout.hasFirst)
        out.items << ComboItem{layout.firstText, kComboNone};
    const int front = int(out.items.size()); // where the stored code's item goes
    const QString code = selected.trimmed();
    bool isNumber = false;
    const int key = code.toInt(&isNumber);
    // A failed query counts as none as well: the stored code is then neither matched nor kept, and
    // only the first item, if the layout has one, remains.
    const bool none =
        !queryOk || !isNumber || code == QString::number(kComboNone) || layout.noneCodes.contains(code);

    int match = -1;
    if (queryOk) {
        for (const ComboItem& row : rows) {
            // Testing match lets just the first row with the key move up; a duplicate stays in its
            // turn.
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
        out.selected = out.items.isEmpty() ? -1 : 0;
        return out;
    }
    if (match >= 0) {
        out.selected = match;
        return out;
    }
    // Searches the extras alone, which are the tail of the list: with a first item, two rows and
    // one extra it starts at 4 - 1 = 3. A failed query has returned above, so the extras are in
    // place.
    for (int i = int(out.items.size()) - int(layout.extras.size()); i < out.items.size(); ++i) {
        if (out.items[i].data == key) {
            out.selected = i;
            return out;
        }
    }
    // No item has the code: with a first item, rows 1 and 2 and "7" stored, the list becomes
    // first, 7, 1, 2 with 7 selected.
    out.items.insert(front, ComboItem{keptText ? keptText(key) : QString::number(key), key});
    out.selected = front;
    return out;
}

void ApplyCombo(QComboBox* combo, const ComboContent& content) {
    combo->clear();
    for (const ComboItem& item : content.items)
        combo->addItem(item.text, item.data);
    combo->setCurrentIndex(content.selected);
}

QString GetComboCode(const QComboBox* combo) {
    if (!combo || combo->currentIndex() < 0)
        return QString();
    // A first item that means none gives "9999" here, not an empty text; BuildCombo takes that
    // back as none.
    return combo->currentData().toString();
}

void FillBasicCombo(QComboBox* combo, const QString& basicType, const QString& selected,
                    const QString& firstText) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("- 기초코드 -"));
    fill(combo, layout, [&] { return BasicComboRows(basicType); }, selected);
}

void FillAgentCombo(QComboBox* combo, const QString& selected, const QString& firstText,
                    bool withHeadOffice) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("- 영업소 -"));
    // Without this a stored "0" that no row has would get an item of its own.
    layout.noneCodes = {QStringLiteral("0")};
    if (withHeadOffice)
        layout.extras = {{QStringLiteral("   ※ 본사 ※"), kComboHeadOffice}};
    fill(combo, layout, [] { return AgentComboRows(gAgentCd); }, selected);
}

void FillAdminCombo(QComboBox* combo, const QString& selected, const QString& firstText) {
    // Tested here because AdminComboRows would otherwise run ahead of the check in fill.
    if (combo)
        FillAdminCombo(combo, AdminComboRows(), selected, firstText);
}

void FillAdminCombo(QComboBox* combo, const ComboRows& rows, const QString& selected,
                    const QString& firstText) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("-  직 원  -"));
    fill(combo, layout, [&rows] { return rows; }, selected);
}

void FillCorpCombo(QComboBox* combo, const QString& selected, const QString& firstText) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("- 거래처 -"));
    fill(combo, layout, &CorpComboRows, selected);
}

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
                // Index 1 is right behind the first item. With level 1 at rate 5, level 2 at rate
                // 10 and "2" stored, the item data after the first item runs 10, 5.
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
        // A blank rate is left out, but "0" is listed with item data 0.
        if (!week[i].isEmpty())
            out.items << ComboItem{caption[i], week[i].toInt()};
    }
    return out;
}

void FillDiscountCombo(QComboBox* combo, const QString& selectedLevel, const QString& firstText) {
    if (!combo)
        return;
    QList<DiscountRow> rows;
    const bool ok = ReadDiscountRows(&rows);
    ApplyCombo(combo, BuildDiscountCombo(firstText, rows, ok, selectedLevel, gWeekRate0, gWeekRate1));
}

void FillCarSubCombo(QComboBox* combo, const QString& selected, const QString& firstText) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("-  차종명칭  -"));
    fill(combo, layout, &CarSubComboRows, selected);
}

void FillCashSubCombo(QComboBox* combo, const QString& selected, const QString& firstText,
                      const QString& cashType) {
    ComboLayout layout;
    layout.firstText = firstOr(firstText, QStringLiteral("- 계정과목 -"));
    fill(combo, layout, [&] { return CashSubComboRows(cashType); }, selected);
}

void FillSomoCombo(QComboBox* combo, const QString& selected, const QString& inUseOnly) {
    ComboLayout layout;
    // With no first item a blank code selects the first row, and an empty result leaves nothing
    // selected. Only the exact text "1" asks for rows in use.
    layout.hasFirst = false;
    fill(combo, layout, [&] { return SomoComboRows(inUseOnly == QLatin1String("1")); }, selected);
}
