/*
 * Moves the print margins and options between an INI file and a grid's print settings. Values stay
 * as typed text on the way in and out of the file; they are turned into numbers and switches, with
 * defaults for unusable text, when ApplyPrintIni puts them on a grid.
 */
#include "core/grid/PrintSettings.h"

#include "core/settings/AppPaths.h"
#include "core/settings/IniFile.h"
#include "core/grid/SpreadPrintSettings.h"

namespace {

const QString kSection = QStringLiteral("Margin");

// Keys count from 1, the array from 0: setup[0] is SETUP1.
QString setupKey(int i) {
    return QStringLiteral("SETUP") + QString::number(i + 1);
}

} // namespace

// Both tables are indexed by MarginSide, so their order must stay in step with that enum.
const char* const kMarginKeys[4] = {"LEFT", "RIGHT", "TOP", "BOTTOM"};
const char* const kMarginDefaults[4] = {"1.5", "1.5", "2.0", "1.5"};

QString PrintIniFile() {
    return AppFile(QStringLiteral("PrintS.ini"));
}

PrintIniValues ReadPrintIni() {
    const QString file = PrintIniFile();
    PrintIniValues v;
    for (int i = 0; i < 4; ++i)
        v.margin[i] = GetIniValue(kSection, QLatin1String(kMarginKeys[i]), file);
    for (int i = 0; i < 6; ++i)
        v.setup[i] = GetIniValue(kSection, setupKey(i), file);
    return v;
}

bool WritePrintIni(const PrintIniValues& values) {
    const QString file = PrintIniFile();
    auto write = [&](const QString& key, const QString& value) {
        SetIniValue(kSection, key, value, file);
        // The INI layer reports a failed write itself; reading back tells whether it stuck.
        return GetIniValue(kSection, key, file) == value.trimmed();
    };
    for (int i = 0; i < 4; ++i) {
        if (!write(QLatin1String(kMarginKeys[i]), values.margin[i]))
            return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (!write(setupKey(i), values.setup[i]))
            return false;
    }
    return true;
}

// Text such as "1,5" is no number here and takes the default too. side must be 0 to 3; the number
// itself is not range-checked.
double MarginCm(const QString& text, int side) {
    bool ok = false;
    const double cm = text.trimmed().toDouble(&ok);
    return ok ? cm : QString::fromLatin1(kMarginDefaults[side]).toDouble();
}

// " 0 " is off, while "0.0" does not parse as a whole number and so is on.
bool PrintOption(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return !ok || v != 0;
}

void ApplyPrintIni(const PrintIniValues& v, SpreadPrintSettings& s) {
    s.marginLeft = MarginCm(v.margin[MarginLeft], MarginLeft) * kTwipsPerCm;
    s.marginRight = MarginCm(v.margin[MarginRight], MarginRight) * kTwipsPerCm;
    s.marginTop = MarginCm(v.margin[MarginTop], MarginTop) * kTwipsPerCm;
    s.marginBottom = MarginCm(v.margin[MarginBottom], MarginBottom) * kTwipsPerCm;
    s.orientation = SpreadPrintSettings::Portrait;
    // The position of an option is its meaning in the file, so reordering these would reinterpret
    // settings already saved.
    s.colHeaders = PrintOption(v.setup[0]);
    s.rowHeaders = PrintOption(v.setup[1]);
    s.border = PrintOption(v.setup[2]);
    s.useDataMax = PrintOption(v.setup[3]);
    s.color = PrintOption(v.setup[4]);
    s.shadows = PrintOption(v.setup[5]);
}
