/*
 * Fills a template workbook through its XML and saves the result as a new file, leaving what it
 * does not touch as it was. The calls go in order: open a file, select a sheet, insert rows and
 * write cells, ask for recalculation, save. Impl holds the package and the selected sheet; the
 * cell setters go through Impl::cell(), which finds or makes the cell and marks the sheet as
 * changed, and without a selected sheet they do nothing. Row insertion moves what lies below, so
 * references used afterwards must be the shifted ones. Failures come back as a status with a
 * message kept in `detail`.
 */
#include "printing/XlsxTemplate.h"

#include "printing/XlsxParts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

using namespace XlsxParts;

namespace {

constexpr const char* kDrawingType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
constexpr const char* kImageType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Drawings measure in EMU: 914400 to the inch, and 914400 / 72 points = 12700.
constexpr qint64 kEmuPerPoint = 12700;

// Characters that XML 1.0 cannot carry; a cell loses them rather than making the part unreadable.
QString xmlSafe(QString text) {
    // The pair goes first; the other way round "\r\n" would turn into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF;
    });
    return text;
}

// Whole values below 1e15 are written as plain integers, and the bound also keeps the cast inside
// qint64. Other values get 17 significant digits, enough for a double to read back unchanged, so
// 0.1 becomes 0.10000000000000001.
QString numberText(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 17);
}

// Empties a cell but keeps its "s" attribute, so the template's formatting stays. A formula goes
// too, which means that writing to a formula cell replaces the formula. The type goes with the
// value it described; a leftover "s" type would make a new number read as a shared string index.
void clearValue(pugi::xml_node c) {
    while (pugi::xml_node n = c.child("f"))
        c.remove_child(n);
    while (pugi::xml_node n = c.child("v"))
        c.remove_child(n);
    while (pugi::xml_node n = c.child("is"))
        c.remove_child(n);
    c.remove_attribute("t");
}

// A string item holds either one plain text or several formatted runs; the runs are joined and
// their formatting is dropped.
QString runText(pugi::xml_node is) {
    QString out = QString::fromUtf8(is.child("t").text().get());
    for (pugi::xml_node r : is.children("r"))
        out += QString::fromUtf8(r.child("t").text().get());
    return out;
}

// Row numbers after `row` in an A1 reference move down by `count`; anything else stays.
QString shiftRefs(const QString& text, int row, int count, bool skipQualified) {
    // The groups are the column's $, the column letters, the row's $ and the row number, so a
    // moved reference keeps its $ signs.
    static const QRegularExpression ref(QStringLiteral("(\\$?)([A-Z]{1,3})(\\$?)([0-9]+)"));
    QString out;
    qsizetype pos = 0;
    // The text is cut at double quotes into segments that lie in turn outside and inside a string
    // literal. A doubled quote inside a literal toggles twice around an empty segment and so
    // changes nothing.
    bool inString = false;
    qsizetype segment = 0;
    auto flush = [&](qsizetype end) {
        const QString part = text.mid(segment, end - segment);
        // A literal such as "A12" in a formula is text, not a reference, and is copied as it
        // stands.
        if (inString) {
            out += part;
            return;
        }
        qsizetype last = 0;
        auto it = ref.globalMatch(part);
        while (it.hasNext()) {
            const auto m = it.next();
            const qsizetype at = m.capturedStart();
            const QChar before = at > 0 ? part.at(at - 1) : QChar();
            const qsizetype after = m.capturedEnd();
            // Letters and digits that belong to a longer word are no reference: LOG10( is a
            // function because of the bracket behind it, and in RATE_A12 the underscore in front
            // rules A12 out.
            const bool glued = before.isLetterOrNumber() || before == u'_' || before == u'.' ||
                               (after < part.size() && (part.at(after).isLetterOrNumber() ||
                                                        part.at(after) == u'(' || part.at(after) == u'_'));
            const bool qualified = before == u'!';
            out += part.mid(last, at - last);
            const int r = m.captured(4).toInt();
            // With `row` 10 and `count` 3, F8:F12 becomes F8:F15, while F8:F10 stays, since row 10
            // itself does not move. A range takes in the inserted rows only if it ends below
            // `row`. A number too long for an int reads as 0 and stays as well.
            if (!glued && !(qualified && skipQualified) && r > row)
                out += m.captured(1) + m.captured(2) + m.captured(3) + QString::number(r + count);
            else
                out += m.captured(0);
            last = after;
        }
        out += part.mid(last);
    };
    for (; pos < text.size(); ++pos) {
        if (text.at(pos) == u'"') {
            flush(pos);
            out += QLatin1Char('"');
            segment = pos + 1;
            inString = !inString;
        }
    }
    flush(pos);
    return out;
}

// For ranges that belong to the sheet itself, where a sheet name in front is no reason to leave a
// reference alone. Lists parted by blanks work too, as each reference is matched on its own.
QString shiftRange(const QString& range, int row, int count) {
    return shiftRefs(range, row, count, false);
}

} // namespace

bool IsPlainNumberText(const QString& text) {
    // Leading zeros, a plus sign, exponents and thousands separators do not match, so codes such
    // as "0101234" stay text and keep their zeros.
    static const QRegularExpression plain(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    if (!plain.match(text).hasMatch())
        return false;
    int digits = 0;
    for (QChar c : text)
        digits += c.isDigit() ? 1 : 0;
    return digits <= 15; // beyond that a number would not read back as written
}

// Takes upper-case references without $, and leaves `row` and `col` untouched on failure, which
// callers use by starting both at 0. Letters count in base 26 with A as 1: "AB12" gives 1 * 26 + 2
// = 28 and row 12. The limits are the sheet's last row, 1048576, and last column, 16384 (XFD).
bool ParseCellRef(const QString& ref, int* row, int* col) {
    int c = 0, i = 0;
    while (i < ref.size() && ref.at(i) >= u'A' && ref.at(i) <= u'Z' && i < 3)
        c = c * 26 + (ref.at(i++).unicode() - u'A' + 1);
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // toInt() alone would accept a sign, as in "A+5"; the digit test turns that away.
    if (!ok || r < 1 || r > 1048576 || c > 16384 || !ref.at(i).isDigit())
        return false;
    *row = r;
    *col = c;
    return true;
}

// The inverse of ParseCellRef(). There is no zero digit, hence the c - 1: column 28 gives 27 % 26
// = 1, "B", then 27 / 26 = 1, "A", so "AB"; column 26 gives "Z" and stops.
QString CellRefText(int row, int col) {
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// State of one opened workbook. An empty `sheetPart` means that no sheet is selected; a part name
// there has been parsed successfully by selectSheet(), which is why the members below use its
// document without a null check. `sheetIndex` counts from 0 in workbook order, the way
// localSheetId does.
struct XlsxTemplate::Impl {
    Package pkg;
    QString sheetName, sheetPart, wbRels;
    int sheetIndex = -1;
    QString detail;
    QHash<int, int> wrapStyles; // a style index and its wrapping twin

    pugi::xml_node sheetData() {
        pugi::xml_node ws = pkg.doc(sheetPart)->child("worksheet");
        pugi::xml_node data = ws.child("sheetData");
        return data ? data : ws.append_child("sheetData");
    }

    // A pure lookup: unlike cell() it creates nothing and does not mark the sheet as changed. It
    // relies on rows standing in ascending order and gives up at the first higher one.
    pugi::xml_node findCell(int row, int col) const {
        const pugi::xml_document* doc = pkg.peek(sheetPart);
        if (!doc)
            return {};
        for (pugi::xml_node r : doc->child("worksheet").child("sheetData").children("row")) {
            const int rn = r.attribute("r").as_int();
            if (rn > row)
                break;
            if (rn != row)
                continue;
            for (pugi::xml_node c : r.children("c")) {
                int cr = 0, cc = 0;
                if (ParseCellRef(QString::fromUtf8(c.attribute("r").value()), &cr, &cc) && cc == col)
                    return c;
            }
        }
        return {};
    }

    // Finds the cell or makes it, with its row if need be, and returns an empty node when no sheet
    // is selected or `ref` is malformed. New rows and cells go in front of the first higher one,
    // because the format wants both in ascending order and findCell() stops early on that basis.
    pugi::xml_node cell(const QString& ref) {
        int row = 0, col = 0;
        if (sheetPart.isEmpty() || !ParseCellRef(ref, &row, &col))
            return {};
        pkg.touch(sheetPart);
        pugi::xml_node data = sheetData();
        pugi::xml_node r;
        for (pugi::xml_node n : data.children("row")) {
            const int rn = n.attribute("r").as_int();
            if (rn == row) {
                r = n;
                break;
            }
            if (rn > row) {
                r = data.insert_child_before("row", n);
                break;
            }
        }
        if (!r)
            r = data.append_child("row");
        if (!r.attribute("r"))
            r.append_attribute("r") = row;
        for (pugi::xml_node c : r.children("c")) {
            int cr = 0, cc = 0;
            // A reference that does not parse leaves cc at 0, which is neither equal to nor above
            // a real column, so that cell is passed over.
            ParseCellRef(QString::fromUtf8(c.attribute("r").value()), &cr, &cc);
            if (cc == col)
                return c;
            if (cc > col) {
                pugi::xml_node made = r.insert_child_before("c", c);
                made.append_attribute("r") = ref.toUtf8().constData();
                // A row's own format does not reach a cell that has none, so a new cell copies it
                // when the row has one set.
                if (r.attribute("customFormat").as_bool())
                    made.append_attribute("s") = r.attribute("s").as_int();
                return made;
            }
        }
        pugi::xml_node made = r.append_child("c");
        made.append_attribute("r") = ref.toUtf8().constData();
        if (r.attribute("customFormat").as_bool())
            made.append_attribute("s") = r.attribute("s").as_int();
        return made;
    }

    // The style of `style` with wrapping on, added once to the workbook's cell formats.
    int wrapping(int style) {
        if (wrapStyles.contains(style))
            return wrapStyles.value(style);
        const QString stylesPart = relTarget(pkg, wbRels, QStringLiteral("/styles"));
        pugi::xml_document* styles = stylesPart.isEmpty() ? nullptr : pkg.doc(stylesPart);
        pugi::xml_node xfs = styles ? styles->child("styleSheet").child("cellXfs") : pugi::xml_node();
        if (!xfs)
            return style;
        // A style number is the position of an xf in cellXfs. If there is no such position, the
        // style is returned unchanged and the text just does not wrap.
        pugi::xml_node source;
        int i = 0;
        for (pugi::xml_node xf : xfs.children("xf"))
            if (i++ == style)
                source = xf;
        if (!source)
            return style;
        if (source.child("alignment").attribute("wrapText").as_bool()) {
            wrapStyles.insert(style, style);
            return style;
        }
        pkg.touch(stylesPart);
        // The twin is appended, never inserted: cells refer to formats by position, and an
        // insertion would restyle those behind it.
        pugi::xml_node copy = xfs.append_copy(source);
        if (!copy.attribute("applyAlignment"))
            copy.append_attribute("applyAlignment");
        copy.attribute("applyAlignment") = "1";
        pugi::xml_node align = copy.child("alignment");
        // The alignment element has to come first in an xf, in front of protection.
        if (!align)
            align = copy.prepend_child("alignment");
        if (!align.attribute("wrapText"))
            align.append_attribute("wrapText");
        align.attribute("wrapText") = "1";
        int count = 0;
        for (pugi::xml_node xf : xfs.children("xf")) {
            Q_UNUSED(xf);
            ++count;
        }
        if (!xfs.attribute("count"))
            xfs.append_attribute("count");
        xfs.attribute("count") = count;
        wrapStyles.insert(style, count - 1);
        // The twin is the last entry: with 40 formats before, the count becomes 41 and the new
        // index is 40.
        return count - 1;
    }
};

XlsxTemplate::XlsxTemplate() : d(std::make_unique<Impl>()) {}
// Defined after Impl, because unique_ptr needs the complete type to delete it.
XlsxTemplate::~XlsxTemplate() = default;

XlsxStatus XlsxTemplate::open(const QString& path) {
    // A new Impl drops the earlier workbook, its selected sheet and the cached style twins, whose
    // indexes mean nothing in another file.
    d = std::make_unique<Impl>();
    if (!d->pkg.load(path, &d->detail))
        return XlsxStatus::Unreadable;
    d->wbRels = relsOf(QStringLiteral("xl/workbook.xml"));
    // Both parts are parsed here once, so later methods can count on the workbook document being
    // there.
    if (!d->pkg.doc(QStringLiteral("xl/workbook.xml")) || !d->pkg.doc(d->wbRels)) {
        d->detail = QStringLiteral("통합 문서 정보를 읽을 수 없습니다: ") + path;
        return XlsxStatus::Unreadable;
    }
    return XlsxStatus::Ok;
}

XlsxStatus XlsxTemplate::selectSheet(const QString& name) {
    // Cleared first, so that after a failed selection the setters do nothing instead of writing to
    // the sheet chosen before.
    d->sheetPart.clear();
    const pugi::xml_document* wb = d->pkg.peek(QStringLiteral("xl/workbook.xml"));
    if (!wb)
        return XlsxStatus::Unreadable;
    // Counts the sheet elements passed over, since localSheetId refers to a sheet by that position
    // and not by its id.
    int index = 0;
    for (pugi::xml_node s : wb->child("workbook").child("sheets").children("sheet")) {
        if (QString::fromUtf8(s.attribute("name").value()) == name) {
            const QString id = QString::fromUtf8(s.attribute("r:id").value());
            const QString part = relTargetById(d->pkg, d->wbRels, id);
            if (part.isEmpty() || !d->pkg.doc(part)) {
                d->detail = QStringLiteral("시트를 읽을 수 없습니다: ") + name;
                return XlsxStatus::Unreadable;
            }
            d->sheetName = name;
            d->sheetPart = part;
            d->sheetIndex = index;
            return XlsxStatus::Ok;
        }
        ++index;
    }
    d->detail = QStringLiteral("시트가 없습니다: ") + name;
    return XlsxStatus::NoSheet;
}

QString XlsxTemplate::sheetName() const {
    return d->sheetName;
}

// Stores the text in the cell itself, so the shared string table needs no change. What is written
// stays text even when it looks like a number or starts with "=".
void XlsxTemplate::setText(const QString& ref, const QString& text) {
    pugi::xml_node c = d->cell(ref);
    if (!c)
        return;
    clearValue(c);
    const QString safe = xmlSafe(text);
    if (safe.isEmpty())
        return; // an empty text empties the cell, as typing nothing does
    c.append_attribute("t") = "inlineStr";
    pugi::xml_node t = c.append_child("is").append_child("t");
    // Without this, blanks at the start or end of the text may be lost on reading.
    t.append_attribute("xml:space") = "preserve";
    t.text().set(safe.toUtf8().constData());
    // A spreadsheet shows a line break inside a cell only when wrapping is on, so the cell moves
    // to the wrapping twin of its style.
    if (safe.contains(QLatin1Char('\n'))) {
        const int style = d->wrapping(c.attribute("s").as_int());
        if (!c.attribute("s"))
            c.append_attribute("s");
        c.attribute("s") = style;
    }
}

void XlsxTemplate::setNumber(const QString& ref, double value) {
    pugi::xml_node c = d->cell(ref);
    if (!c)
        return;
    clearValue(c);
    // NaN and infinity have no form in a cell; they leave it empty.
    if (std::isfinite(value))
        c.append_child("v").text().set(numberText(value).toUtf8().constData());
}

// Decides by the value's text: null empties the cell, a plain number is stored as a number, and
// the rest goes to setText(). The digits are copied as text and not sent through a double, so no
// rounding can creep in.
void XlsxTemplate::setValue(const QString& ref, const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        if (pugi::xml_node c = d->cell(ref))
            clearValue(c);
        return;
    }
    const QString text = value.toString();
    if (IsPlainNumberText(text)) {
        pugi::xml_node c = d->cell(ref);
        if (!c)
            return;
        clearValue(c);
        // The digits given, without the zeros a fraction may end in ("15.00" is 15).
        QString digits = text;
        // The test for a point matters: without it "100" would be cut down to "1". With it "12.50"
        // becomes "12.5", and "-0.00" goes by way of "-0" to "0".
        if (digits.contains(QLatin1Char('.'))) {
            while (digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
            if (digits.endsWith(QLatin1Char('.')))
                digits.chop(1);
            if (digits == u"-0")
                digits = QStringLiteral("0");
        }
        c.append_child("v").text().set(digits.toUtf8().constData());
        return;
    }
    setText(ref, text);
}

void XlsxTemplate::setCell(const QString& ref, CellKind kind, const QVariant& value) {
    // Null is handled before the kind is looked at; as a Number it would otherwise convert to 0
    // and print a zero where the field should be blank.
    if (value.isNull() || !value.isValid()) {
        setValue(ref, QVariant());
        return;
    }
    switch (kind) {
    case CellKind::Text:
        setText(ref, value.toString());
        break;
    case CellKind::Number:
        setNumber(ref, value.toDouble());
        break;
    case CellKind::Value:
        setValue(ref, value);
        break;
    }
}

// For a formula this is the result stored in the file, as nothing is calculated here; once
// markRecalcOnOpen() has removed that result, the text is empty. A missing cell also reads as
// empty.
QString XlsxTemplate::cellText(const QString& ref) const {
    int row = 0, col = 0;
    if (!ParseCellRef(ref, &row, &col))
        return {};
    const pugi::xml_node c = d->findCell(row, col);
    if (!c)
        return {};
    const QString t = QString::fromUtf8(c.attribute("t").value());
    if (t == u"inlineStr")
        return runText(c.child("is"));
    const QString v = QString::fromUtf8(c.child("v").text().get());
    // The value of such a cell is a position in the shared string table, counted from 0, and not
    // the text.
    if (t == u"s") {
        const QString part = relTarget(d->pkg, d->wbRels, QStringLiteral("/sharedStrings"));
        const pugi::xml_document* sst = part.isEmpty() ? nullptr : d->pkg.peekParsed(part);
        if (!sst)
            return {};
        int i = 0;
        const int want = v.toInt();
        for (pugi::xml_node si : sst->child("sst").children("si"))
            if (i++ == want)
                return runText(si);
        return {};
    }
    return v;
}

int XlsxTemplate::cellStyle(const QString& ref) const {
    int row = 0, col = 0;
    if (!ParseCellRef(ref, &row, &col))
        return 0;
    // A missing cell gives an empty node, whose style reads as 0, the default format.
    return d->findCell(row, col).attribute("s").as_int();
}

// Places a picture with its corner in the cell `anchorRef` and a fixed size in points. Position,
// file and type are checked before the package changes. After that the image part, its content
// type and its relation are stored, and the drawing gets an anchor that names the relation.
XlsxStatus XlsxTemplate::addPicture(const QString& anchorRef, const QString& file, double widthPt,
                                    double heightPt) {
    int row = 0, col = 0;
    if (d->sheetPart.isEmpty() || !ParseCellRef(anchorRef, &row, &col)) {
        d->detail = QStringLiteral("그림의 위치가 올바르지 않습니다: ") + anchorRef;
        return XlsxStatus::BadPicture;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024 * 1024) {
        d->detail = QStringLiteral("그림 파일을 읽을 수 없습니다: ") + file;
        return XlsxStatus::BadPicture;
    }
    const QByteArray image = f.readAll();
    QString ext;
    // The type is read from the first bytes and not from the file name, so a PNG saved under a
    // .jpg name still gets the right extension and content type.
    if (image.startsWith("\xFF\xD8\xFF"))
        ext = QStringLiteral("jpeg");
    else if (image.startsWith("\x89PNG\r\n\x1A\n"))
        ext = QStringLiteral("png");
    else {
        d->detail = QStringLiteral("JPEG나 PNG 그림이 아닙니다: ") + file;
        return XlsxStatus::BadPicture;
    }
    const QString drawing = ensureDrawing(d->pkg, d->sheetPart);
    if (drawing.isEmpty()) {
        d->detail = QStringLiteral("그림을 넣을 수 없습니다.");
        return XlsxStatus::BadPicture;
    }
    const QString media = d->pkg.freeName(QStringLiteral("xl/media/image"), QLatin1Char('.') + ext);
    d->pkg.put(media, image);
    addDefaultType(d->pkg, ext, ext == u"png" ? QStringLiteral("image/png") : QStringLiteral("image/jpeg"));
    const QString rid = addRelationship(d->pkg, relsOf(drawing), QString::fromLatin1(kImageType),
                                        relativeTarget(drawing, media));
    pugi::xml_document* doc = d->pkg.doc(drawing);
    d->pkg.touch(drawing);
    pugi::xml_node root = doc->document_element();
    const QString name = QString::fromUtf8(root.name());
    // The new elements must be in the drawing's own namespace, so they take over the root's
    // prefix: "xdr:wsDr" gives "xdr:", and a root without a prefix gives none.
    const QByteArray xdr = name.contains(QLatin1Char(':'))
                               ? QByteArray(name.section(QLatin1Char(':'), 0, 0).toUtf8() + ':')
                               : QByteArray();
    auto el = [&](pugi::xml_node parent, const char* local) {
        const QByteArray tag = xdr + QByteArray(local);
        return parent.append_child(tag.constData());
    };
    // Shape ids are unique on a drawing: one above the highest in use.
    int shapes = 0;
    // Matches by local name because the prefix differs between files.
    for (const pugi::xpath_node& n : root.select_nodes(".//*[local-name()='cNvPr']"))
        shapes = qMax(shapes, n.node().attribute("id").as_int());
    const qint64 cx = qint64(std::llround(widthPt * kEmuPerPoint));
    const qint64 cy = qint64(std::llround(heightPt * kEmuPerPoint));
    // This anchor ties down the top left corner alone and carries its own size, so column widths
    // and row heights do not stretch the picture. The children follow the schema's order: from,
    // ext, pic, clientData.
    pugi::xml_node anchor = el(root, "oneCellAnchor");
    pugi::xml_node from = el(anchor, "from");
    // Anchors count from 0, so B3 becomes column 1 and row 2. The offsets of 2 points (25400 EMU)
    // keep the picture off the cell's borders.
    el(from, "col").text().set(col - 1);
    el(from, "colOff").text().set(2 * kEmuPerPoint);
    el(from, "row").text().set(row - 1);
    el(from, "rowOff").text().set(2 * kEmuPerPoint);
    pugi::xml_node ext2 = el(anchor, "ext");
    ext2.append_attribute("cx") = (long long)cx;
    ext2.append_attribute("cy") = (long long)cy;
    pugi::xml_node pic = el(anchor, "pic");
    pugi::xml_node nv = el(pic, "nvPicPr");
    pugi::xml_node cnv = el(nv, "cNvPr");
    cnv.append_attribute("id") = shapes + 1;
    cnv.append_attribute("name") = QStringLiteral("Picture %1").arg(shapes + 1).toUtf8().constData();
    el(nv, "cNvPicPr").append_child("a:picLocks").append_attribute("noChangeAspect") = "1";
    pugi::xml_node fill = el(pic, "blipFill");
    pugi::xml_node blip = fill.append_child("a:blip");
    blip.append_attribute("xmlns:r") = kRelNs;
    blip.append_attribute("r:embed") = rid.toUtf8().constData();
    fill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node sp = el(pic, "spPr");
    pugi::xml_node xfrm = sp.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    off.append_attribute("x") = 0;
    off.append_attribute("y") = 0;
    pugi::xml_node aext = xfrm.append_child("a:ext");
    aext.append_attribute("cx") = (long long)cx;
    aext.append_attribute("cy") = (long long)cy;
    pugi::xml_node geom = sp.append_child("a:prstGeom");
    geom.append_attribute("prst") = "rect";
    geom.append_child("a:avLst");
    el(anchor, "clientData");
    // The a: elements above are written with a fixed prefix, which the root has to declare.
    if (!root.attribute("xmlns:a"))
        root.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
    return XlsxStatus::Ok;
}

// Opens `count` blank rows under `row`, formatted like it, and moves what the sheet holds below
// them. Example for the steps here: with row 10 and count 3 the old row 11 becomes 14, and new
// rows 11 to 13 take the format of row 10. Does nothing without a selected sheet or for a count of
// 0 or less.
void XlsxTemplate::insertRowsBelow(int row, int count) {
    if (d->sheetPart.isEmpty() || count <= 0 || row < 1)
        return;
    d->pkg.touch(d->sheetPart);
    pugi::xml_node ws = d->pkg.doc(d->sheetPart)->child("worksheet");
    pugi::xml_node data = d->sheetData();
    pugi::xml_node source;
    for (pugi::xml_node r : data.children("row")) {
        const int rn = r.attribute("r").as_int();
        if (rn == row)
            source = r;
        if (rn > row) {
            // The numbers below change before the new rows go in, so the ascending order that
            // cell() and findCell() need holds again at the end.
            r.attribute("r") = rn + count;
            for (pugi::xml_node c : r.children("c")) {
                int cr = 0, cc = 0;
                if (ParseCellRef(QString::fromUtf8(c.attribute("r").value()), &cr, &cc))
                    c.attribute("r") = CellRefText(cr + count, cc).toUtf8().constData();
            }
        }
    }
    // Formulas anywhere on the sheet follow the rows they name.
    for (pugi::xml_node r : data.children("row"))
        for (pugi::xml_node c : r.children("c"))
            if (pugi::xml_node f = c.child("f")) {
                // A cell that shares another cell's formula may have an f element without text;
                // there is nothing to shift in it. The "ref" attribute holds the range such a
                // formula covers.
                if (f.text())
                    f.text().set(
                        shiftRefs(QString::fromUtf8(f.text().get()), row, count, true).toUtf8().constData());
                if (pugi::xml_attribute a = f.attribute("ref"))
                    a = shiftRange(QString::fromUtf8(a.value()), row, count).toUtf8().constData();
            }
    // If the template has no element for `row`, the rows below still move and cell() makes the new
    // ones when they are written.
    if (source) {
        pugi::xml_node after = source;
        for (int i = 1; i <= count; ++i) {
            pugi::xml_node made = data.insert_child_after("row", after);
            // Copies height and format along with the old row number, which the next statement
            // replaces.
            for (pugi::xml_attribute a : source.attributes())
                made.append_attribute(a.name()) = a.value();
            made.attribute("r") = row + i;
            for (pugi::xml_node c : source.children("c")) {
                int cr = 0, cc = 0;
                ParseCellRef(QString::fromUtf8(c.attribute("r").value()), &cr, &cc);
                // Only position and style are copied. Values and formulas are left behind, so the
                // new rows start blank, and merged cells of the source row are not repeated in
                // them.
                pugi::xml_node nc = made.append_child("c");
                nc.append_attribute("r") = CellRefText(row + i, cc).toUtf8().constData();
                if (c.attribute("s"))
                    nc.append_attribute("s") = c.attribute("s").value();
            }
            after = made;
        }
    }
    // A missing element or attribute is an empty node, so nothing happens for it. A range that
    // spans the row grows: the dimension A1:F20 becomes A1:F23 with row 10 and count 3.
    auto shiftAttr = [&](pugi::xml_node n, const char* name) {
        if (pugi::xml_attribute a = n.attribute(name))
            a = shiftRange(QString::fromUtf8(a.value()), row, count).toUtf8().constData();
    };
    shiftAttr(ws.child("dimension"), "ref");
    for (pugi::xml_node m : ws.child("mergeCells").children("mergeCell"))
        shiftAttr(m, "ref");
    for (pugi::xml_node cf : ws.children("conditionalFormatting"))
        shiftAttr(cf, "sqref");
    for (pugi::xml_node dv : ws.child("dataValidations").children("dataValidation"))
        shiftAttr(dv, "sqref");
    for (pugi::xml_node h : ws.child("hyperlinks").children("hyperlink"))
        shiftAttr(h, "ref");
    for (pugi::xml_node b : ws.child("rowBreaks").children("brk"))
        if (b.attribute("id").as_int() >= row)
            b.attribute("id") = b.attribute("id").as_int() + count;

    // Pictures anchored below the row (drawing rows count from 0).
    const QString drawing = drawingOf(d->pkg, d->sheetPart);
    if (pugi::xml_document* doc = drawing.isEmpty() ? nullptr : d->pkg.doc(drawing)) {
        d->pkg.touch(drawing);
        for (pugi::xml_node anchor : doc->document_element().children())
            for (pugi::xml_node edge : anchor.children()) {
                const QString local = QString::fromUtf8(edge.name()).section(QLatin1Char(':'), -1);
                if (local != u"from" && local != u"to")
                    continue;
                // With row 10 a stored 9 is sheet row 10 and stays, while a stored 10 is sheet row
                // 11 and moves. An anchor that starts above and ends below has just its "to" edge
                // moved, so it stretches.
                for (pugi::xml_node n : edge.children())
                    if (QString::fromUtf8(n.name()).section(QLatin1Char(':'), -1) == u"row" &&
                        n.text().as_int() + 1 > row)
                        n.text().set(n.text().as_int() + count);
            }
    }

    // The sheet's print area and other names of this sheet.
    pugi::xml_document* wb = d->pkg.doc(QStringLiteral("xl/workbook.xml"));
    for (pugi::xml_node dn : wb->child("workbook").child("definedNames").children("definedName")) {
        const QString text = QString::fromUtf8(dn.text().get());
        // A name with localSheetId belongs to that one sheet; a name without it counts as ours
        // when its text mentions the sheet.
        const bool ours = dn.attribute("localSheetId")
                              ? dn.attribute("localSheetId").as_int() == d->sheetIndex
                              : text.contains(d->sheetName + QLatin1Char('!'));
        if (!ours)
            continue;
        d->pkg.touch(QStringLiteral("xl/workbook.xml"));
        // References in names carry the sheet's name in front, so qualified ones have to move
        // here, unlike in cell formulas: Sheet1!$A$1:$F$20 becomes Sheet1!$A$1:$F$23.
        dn.text().set(shiftRefs(text, row, count, false).toUtf8().constData());
    }
}

// Sets the workbook to recalculate fully when opened. The stored results are removed on the
// selected sheet alone, so when several sheets are filled, call this while each one is selected.
void XlsxTemplate::markRecalcOnOpen() {
    const QString part = QStringLiteral("xl/workbook.xml");
    pugi::xml_document* wb = d->pkg.doc(part);
    if (!wb)
        return;
    d->pkg.touch(part);
    pugi::xml_node workbook = wb->child("workbook");
    pugi::xml_node calc = workbook.child("calcPr");
    if (!calc) {
        // calcPr has its place behind these elements, so it goes after the last of them that the
        // workbook has.
        pugi::xml_node after = workbook.child("definedNames");
        if (!after)
            after = workbook.child("externalReferences");
        if (!after)
            after = workbook.child("sheets");
        calc = after ? workbook.insert_child_after("calcPr", after) : workbook.append_child("calcPr");
    }
    if (!calc.attribute("fullCalcOnLoad"))
        calc.append_attribute("fullCalcOnLoad");
    calc.attribute("fullCalcOnLoad") = "1";
    // The filled sheet's formulas lose the results the template was saved with: those were worked
    // out over empty cells, and a spreadsheet program that keeps results it finds (LibreOffice does)
    // would print them. A formula without a result is worked out by every program on opening.
    if (d->sheetPart.isEmpty() || !d->pkg.doc(d->sheetPart))
        return;
    d->pkg.touch(d->sheetPart);
    for (pugi::xml_node r : d->sheetData().children("row")) {
        for (pugi::xml_node c : r.children("c")) {
            // A value without a formula is input, such as the cells just filled, and must stay.
            if (!c.child("f"))
                continue;
            c.remove_child("v");
            c.remove_attribute("t");
        }
    }
}

// The zip is finished in memory before the target is opened, so a packing failure does not touch
// the disk. The package is not changed by saving.
XlsxStatus XlsxTemplate::saveAs(const QString& path) {
    QByteArray bytes;
    if (!d->pkg.zipTo(&bytes, &d->detail))
        return XlsxStatus::Unwritable;
    QSaveFile out(path);
    // QSaveFile writes a temporary file and renames it on commit, so an existing target is
    // replaced whole or not at all. With the fallback off it fails where no temporary file can be
    // made, instead of writing over the target in place.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        // The error text is fetched before cancelWriting(), while it still describes the failed
        // step.
        d->detail = out.errorString() + QStringLiteral(": ") + path;
        out.cancelWriting();
        return XlsxStatus::Unwritable;
    }
    return XlsxStatus::Ok;
}

QString XlsxTemplate::detail() const {
    // Holds the message of the latest failure; a later success does not clear it, so read it only
    // after a failing status.
    return d->detail;
}

QByteArray XlsxTemplate::partBytes(const QString& part) const {
    // The part as saveAs() would write it now, with changes made so far.
    return d->pkg.bytes(part);
}

QStringList XlsxTemplate::partNames() const {
    return d->pkg.names();
}
