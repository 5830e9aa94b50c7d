/*
 * Prints one rental contract as loose pieces of text placed on a landscape A4 page.
 * `PrintContractDot` reads the rental, copies its columns into a name-to-text map, reads the
 * parties it refers to, and has `BuildDotContractPage` turn all that into positioned items. Only
 * then does it open the printer, read the font and offsets from PrintCon.ini and hand the items to
 * `RenderDotPage`. The queries share the global recordset `gRs`, so each result must be copied out
 * before the next read, and `gBusy` keeps a second print from starting meanwhile.
 */
#include "printing/ui/DotContractPrint.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/app/HelperError.h"
#include "core/settings/IniFile.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "printing/DocumentPrint.h"
#include "widgets/grid/DefaultPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace {

// The one holder that `SetDotPrinterSource` fills and `PrintContractDot` reads; it starts empty,
// which means the default printer.
DotPrinterSource& printerSource() {
    static DotPrinterSource source;
    return source;
}

// The left joins keep the rental's row even when it has no car, and the car and agent columns then
// come back as empty text. A car without an agent shows '본사' as its agent name. The aliases are
// the names under which `PrintContractDot` fetches the columns, so rename them in both places.
const QString kRentalRead = QStringLiteral(
    "SELECT P.OrderNo, P.S_Dt, P.S_Time, P.S_Min, P.E_Dt, P.E_Time, P.E_Min, P.InDt, P.OutDt, P.PreMile, P.CurMile, "
    "P.OrderDeMoney, P.OrderMoney, P.OrderRate, P.CustCd, P.DriCustCd, P.DriCustCdSub, "
    "P.OrderAddChk0, P.OrderAddChk1, P.OrderAddChk2, P.OrderAddChk3, P.OrderAddChk4, P.OrderAddChk5, "
    "P.OrderAddChk6, P.OrderAddChk7, P.OrderAddAmt0, P.OrderAddAmt1, P.OrderAddAmt2, P.OrderAddAmt3, "
    "P.OrderAddAmt4, P.OrderAddAmt5, P.OrderAddAmt6, P.OrderAddAmt7, "
    "P.InArea AS InAreaNm, P.OutArea AS OutAreaNm, "
    "(CASE WHEN P.CarID IS NULL THEN '' ELSE D.CarSubNm END) AS CarSubIDNm, "
    "(CASE WHEN P.CarID IS NULL THEN '' ELSE B.CarNo END) AS CarNo, "
    "dbo.func_GetSysCodeName('12', B.FuelType) AS FuelTypeNm, "
    "(CASE WHEN P.CarID IS NULL THEN '' WHEN B.AgentCd IS NULL THEN '본사' ELSE G.AgentNm END) AS AgentNm, "
    "(CASE WHEN P.CarID IS NULL THEN '' ELSE G.TelNo1 END) AS AgentTelNo, "
    "(CASE WHEN P.CarID IS NULL THEN '' ELSE G.Address1 END) AS AgentAddr1, "
    "(CASE WHEN P.CarID IS NULL THEN '' ELSE G.Address2 END) AS AgentAddr2 "
    "FROM RentOrder AS P LEFT JOIN Car AS B ON P.CarID = B.CarID LEFT JOIN CarCode AS D ON "
    "B.CarSubID = D.CarSubID LEFT JOIN Agent AS G ON B.AgentCd = G.AgentCd WHERE P.OrderID = ?");

// JuminNo passes through a database function, so the program receives that function's result and
// not the stored column.
const QString kPartyRead = QStringLiteral(
    "SELECT CustNm, dbo.orv_masked_jumin(JuminNo) AS JuminNo, HPhoneNo, Address1, LicenNo, LicenLimitDt FROM "
    "Customer WHERE CustCd = ?");

QString cellText(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// A party by key into `out`; false when there is no row (a failed read has been reported).
bool readParty(qint64 key, DotParty* out) {
    *out = DotParty{};
    // `out` has been cleared by now, so on failure the caller holds a blank party and not an
    // earlier one's data.
    if (!OpenRs(kPartyRead, {key}) || gRs.recordCount() == 0)
        return false;
    gRs.moveFirst();
    // The values go into `DotParty` by position, so their order must follow its fields.
    auto t = [](QStringView c) { return gRs.text(c).trimmed(); };
    *out = DotParty{t(u"CustNm"), t(u"JuminNo"), t(u"HPhoneNo"), t(u"Address1"), t(u"LicenNo"), t(u"LicenLimitDt")};
    return true;
}

// Empty text counts as "not set" and gives the fallback. Text that is not a number goes into `bad`
// for the message, and `out` is left as it was.
bool optionalNumber(const QString& text, double fallback, double* out, QString* bad) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *out = fallback;
        return true;
    }
    // Plain decimals only: no exponents, "inf" or "nan" that would throw the page off.
    const std::optional<Decimal> d = Decimal::fromText(t);
    if (!d) {
        *bad = t;
        return false;
    }
    *out = double(d->units()) / double(PowerOfTen(d->scale()));
    // The value is its units over a power of ten: 125 at scale 1 is 125 / 10 = 12.5. Both sides
    // are made double first, so the fraction is kept.
    return true;
}

DbError typeMismatch(const QString& text) {
    return DbError{HelperErr::TypeMismatch, QStringLiteral("형식이 일치하지 않습니다. (") + text + QLatin1Char(')'),
                   {}};
}

} // namespace

// Returns the previous source so that the caller can put it back afterwards.
DotPrinterSource SetDotPrinterSource(DotPrinterSource source) {
    DotPrinterSource old = printerSource();
    printerSource() = std::move(source);
    return old;
}

QString DotSettingsFile() { return AppFile(QStringLiteral("PrintCon.ini")); }

bool ReadDotSettings(DotPageSettings* s, QString* bad) {
    const QString file = DotSettingsFile();
    auto get = [&file](const char* key) {
        return GetIniValue(QStringLiteral("CON"), QString::fromLatin1(key), file).trimmed();
    };
    *s = DotPageSettings{};
    // FONT holds either a position in `DotFontNames` or a font name. Empty takes the entry at
    // position 1; a number outside the list, such as -1, is treated as a name.
    const QString font = get("FONT");
    bool whole = false;
    const int pos = font.toInt(&whole);
    if (font.isEmpty())
        s->fontName = DotFontNames().at(1);
    else if (whole && pos >= 0 && pos < DotFontNames().size())
        s->fontName = DotFontNames().at(pos);
    else
        s->fontName = font;
    double b = 0, u = 0, i = 0;
    // The first bad value ends the chain, so `bad` names that one. The settings may be partly
    // filled by then and should not be used after a false return.
    if (!optionalNumber(get("SIZE"), 9, &s->size, bad) || !optionalNumber(get("B_FONT"), 0, &b, bad) ||
        !optionalNumber(get("U_FONT"), 0, &u, bad) || !optionalNumber(get("I_FONT"), 0, &i, bad) ||
        !optionalNumber(get("LEFT"), 0, &s->left, bad) || !optionalNumber(get("TOP"), 0, &s->top, bad))
        return false;
    // A number can still be no use as a point size, so 0 and negative sizes are reported like text
    // that is not a number.
    if (s->size <= 0) {
        *bad = get("SIZE");
        return false;
    }
    // The style flags are numbers in the file: any value other than 0, so 1 as well as -1, turns
    // the style on.
    s->bold = b != 0;
    s->underline = u != 0;
    s->italic = i != 0;
    return true;
}

bool RenderDotPage(QPrinter& printer, const QList<DotItem>& items, const DotPageSettings& s) {
    // Size and orientation are set before the painter begins, so that the first page and the area
    // measured below already have them.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    QFont font(DotFontFace(s.fontName));
    font.setPointSizeF(s.size);
    font.setBold(s.bold);
    font.setUnderline(s.underline);
    font.setItalic(s.italic);
    p.setFont(font);
    // Measured against the printer, so the ascent is in the same device pixels as the positions
    // below.
    const QFontMetricsF fm(font, &printer);
    // The painter's origin is the printable area's top-left corner.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    // Device pixels per grid unit. With an area 2970 pixels wide, sx is 10, and an item at x 50
    // with a `left` of 5 lands at pixel 450.
    const double sx = area.width() / 297.0, sy = area.height() / 210.0;
    for (const DotItem& item : items) {
        if (item.text.isEmpty())
            continue;
        // `drawText` places the baseline, so the ascent is added to make `item.y` the top of the
        // text. Offsets are subtracted: a positive `left` or `top` moves the page left or up.
        p.drawText(QPointF((item.x - s.left) * sx, (item.y - s.top) * sy + fm.ascent()), item.text);
    }
    return p.end();
}

QString DotFontFace(const QString& name) {
    // "체" faces are the fixed-width ones.
    if (!DotFontNames().contains(name))
        return name;
    // The ending is tested first, so a fixed-width name that starts with 바 or 궁 gets the
    // monospaced face and not the serif one.
    return name.endsWith(u'체') ? QStringLiteral("Noto Sans Mono CJK KR")
           : (name.startsWith(u'바') || name.startsWith(u'궁') || name == u"신명조")
               ? QStringLiteral("Noto Serif CJK KR")
               : QStringLiteral("Noto Sans CJK KR");
}

// `RenderDotPage` maps its font name by itself; these substitutions serve fonts created directly
// under a form name.
void InstallDotFontSubstitutes() {
    for (const QString& name : DotFontNames())
        QFont::insertSubstitution(name, DotFontFace(name));
}

bool PrintContractDot(const QString& orderId) {
    // A print already under way, or a blank id, ends here without a message and without touching
    // the flag.
    if (gBusy || orderId.trimmed().isEmpty())
        return false;
    gBusy = true;
    bool printed = false;
    // Captures `printed` by reference, so it returns the value at the time of the call: false when
    // the rental cannot be read, true after a successful print.
    auto finish = [&printed] {
        CloseDB();
        gBusy = false;
        return printed;
    };
    bool keyOk = false;
    const qint64 key = orderId.trimmed().toLongLong(&keyOk);
    if (!keyOk) {
        // The database has not been opened yet, so only the flag needs resetting, and that happens
        // before the message appears.
        gBusy = false;
        ShowDBError(typeMismatch(orderId.trimmed()));
        return false;
    }
    if (!OpenDB() || !OpenRs(kRentalRead, {key}) || gRs.recordCount() == 0)
        return finish();
    gRs.moveFirst();
    // Column names come back as the server folds them; the page names them as written.
    QHash<QString, QString> named;
    static const char* const cols[] = {
        "OrderNo", "S_Dt", "S_Time", "S_Min", "E_Dt", "E_Time", "E_Min", "InDt", "OutDt", "PreMile", "CurMile",
        "OrderDeMoney", "OrderMoney", "OrderRate", "CustCd", "DriCustCd", "DriCustCdSub", "InAreaNm", "OutAreaNm",
        "CarSubIDNm", "CarNo", "FuelTypeNm", "AgentNm", "AgentTelNo", "AgentAddr1", "AgentAddr2"};
    // Copies one column as trimmed text, with null as empty. A column the result lacks also
    // becomes empty text instead of stopping the print. This copying must be finished before
    // `readParty` runs, because that loads its own result into `gRs`.
    auto fetch = [&](const QString& col) {
        const int i = gRs.fieldIndex(col);
        named.insert(col, i < 0 ? QString() : cellText(gRs.value(i)));
    };
    for (const char* c : cols)
        fetch(QString::fromLatin1(c));
    for (int i = 0; i < 8; ++i) {
        fetch(QStringLiteral("OrderAddChk%1").arg(i));
        fetch(QStringLiteral("OrderAddAmt%1").arg(i));
    }
    // The rate column keeps two decimals; the form shows the rate as the number it is ("10").
    if (const auto rate = Decimal::fromText(named.value(QStringLiteral("OrderRate"))))
        named[QStringLiteral("OrderRate")] = rate->toPlainText();

    DotParty renter, driver, second;
    const QString renterKey = named.value(QStringLiteral("CustCd"));
    const QString driverKey = named.value(QStringLiteral("DriCustCd"));
    bool renterFound = false;
    // An empty key or "0" means no party, so nothing is read. `renterFound` tells the page builder
    // whether `renter` holds a real row.
    if (!renterKey.isEmpty() && renterKey != u"0")
        renterFound = readParty(renterKey.toLongLong(), &renter);
    if (!driverKey.isEmpty() && driverKey != u"0") {
        // When the renter also drives, the row already read is used again and a second query is
        // saved.
        if (driverKey == renterKey)
            driver = renter;
        else
            readParty(driverKey.toLongLong(), &driver);
    }
    const QString secondKey = named.value(QStringLiteral("DriCustCdSub"));
    // An empty or zero key leaves `second` blank and the print goes on; text that is not a whole
    // number stops it with a message.
    if (!secondKey.isEmpty()) {
        bool ok = false;
        const qint64 k = secondKey.toLongLong(&ok);
        if (!ok) {
            gBusy = false;
            ShowDBError(typeMismatch(secondKey));
            return false;
        }
        if (k != 0)
            readParty(k, &second);
    }

    QList<DotItem> items;
    QString bad;
    // The page is built before a printer is opened, so a value that cannot be laid out is reported
    // without starting a print job.
    if (!BuildDotContractPage(named, renter, renterFound, driver, second, &items, &bad)) {
        gBusy = false;
        ShowDBError(typeMismatch(bad));
        return false;
    }

    // An empty source falls back to the default printer. A source that is set but returns null is
    // handled as no printer at all.
    std::unique_ptr<QPrinter> printer = printerSource() ? printerSource()() : OpenDefaultPrinter();
    if (!printer) {
        gBusy = false;
        MsgBox(QStringLiteral("설치된 프린터가 없습니다. 프린터를 확인하여 주십시오"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("프린터설정"));
        CloseDB();
        return false;
    }
    DotPageSettings settings;
    // Read afresh for each print, so a change to PrintCon.ini takes effect on the next one.
    if (!ReadDotSettings(&settings, &bad)) {
        gBusy = false;
        ShowDBError(typeMismatch(bad));
        return false;
    }
    printed = RenderDotPage(*printer, items, settings);
    if (!printed) {
        gBusy = false;
        ShowDBError(DbError{HelperErr::TypeMismatch, QStringLiteral("프린터로 보내지 못했습니다."), {}});
        return false;
    }
    return finish();
}
