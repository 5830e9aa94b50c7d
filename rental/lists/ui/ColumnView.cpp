/*
 * Shows or hides grid columns by a mask of 0 and 1 characters, stored per list in an ini file.
 * UseColumnView takes the key and fixed columns from ColumnViewOf, reads the mask and applies it;
 * MaskFromTicks builds the text that WriteColumnMask can store.
 */
#include "rental/lists/ui/ColumnView.h"

#include "core/settings/AppPaths.h"
#include "core/settings/IniFile.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"

namespace {

const QString kSection = QStringLiteral("VIEW");

QString iniFile() {
    return AppFile(QStringLiteral("ZodUdir.ini"));
}

} // namespace

ColumnViewList ColumnViewOf(int nType) {
    switch (nType) {
    case 1: return {1, QStringLiteral("RENT1"), QStringLiteral("frmOrder"), 39, {1, 36, 37, 38, 39}};
    case 2: return {2, QStringLiteral("RENT2"), QStringLiteral("frmRenter"), 53, {1, 17, 51, 52, 53}};
    case 3: return {3, QStringLiteral("RENT3"), QStringLiteral("frmRenterTypeSub"), 37, {1, 17, 36, 37}};
    case 4: return {4, QStringLiteral("INSU"), QStringLiteral("frmOrder_INSU"), 37, {1}};
    default: return {};
    }
}

QString ReadColumnMask(const QString& key) {
    return GetIniValue(kSection, key, iniFile()).trimmed();
}

bool WriteColumnMask(const QString& key, const QString& mask) {
    SetIniValue(kSection, key, mask, iniFile());
    // Success is judged by reading the value back. That read is trimmed, so a mask with outer
    // blanks would report false.
    return ReadColumnMask(key) == mask;
}

void ApplyColumnMask(SpreadGrid* grid, const QString& mask, const QList<int>& fixed) {
    const QString m = mask.trimmed();
    if (!grid || m.isEmpty())
        return;
    SpreadModel* s = grid->sheet();
    for (int col = 1; col <= s->maxCols(); ++col) {
        // Columns count from 1 and the mask from 0: "101" hides column 2. Columns past the mask's
        // end count as shown.
        const bool hide = col <= m.size() && m.at(col - 1) == QLatin1Char('0');
        // A 0 hides even a fixed column, but a 1 leaves a fixed column's state untouched.
        if (hide)
            s->setColHidden(col, true);
        else if (!fixed.contains(col))
            s->setColHidden(col, false);
    }
}

void UseColumnView(SpreadGrid* grid, int nType) {
    const ColumnViewList list = ColumnViewOf(nType);
    if (list.nType == 0)
        return;
    ApplyColumnMask(grid, ReadColumnMask(list.key), list.fixed);
}

QString MaskFromTicks(const QList<bool>& ticks) {
    QString out;
    out.reserve(kColumnViewBoxes);
    // The length is the same for any input: missing ticks become 0, extra ones are ignored.
    for (int i = 0; i < kColumnViewBoxes; ++i)
        out += i < ticks.size() && ticks[i] ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}
