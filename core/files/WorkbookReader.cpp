/*
 * Turns a workbook file into sheet names and cell texts. ReadFirstSheet looks at the file's first
 * bytes and hands the path to one of two readers: one unpacks XML parts with libzip and pugixml,
 * the other asks freexl cell by cell. Both fill the same WorkbookSheet, names first and then
 * cells, and both place cells through putCell, which keeps the size limits and leaves out empty
 * texts. A reader that gives up returns a status and a message, and the names it had already
 * collected stay in the result.
 */
#include "core/files/WorkbookReader.h"

#include <QFile>

#include <freexl.h>
#include <pugixml.hpp>
#include <zip.h>

#include <cmath>

namespace {

// Whole numbers go through qint64 so that no exponent can appear; the 1e15 bound keeps the cast
// well inside that type's range. Others get 15 significant digits, which hides binary noise: 0.1 +
// 0.2 comes out as "0.3".
QString numberText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// Grows the table just far enough for the cell, so rows may differ in length and blank rows at the
// end are absent. A first text at row 4, column 2 makes five rows: four empty ones and one of
// three strings. A second text for the same cell replaces the first.
void putCell(QList<QStringList>* rows, int row, int col, const QString& text) {
    if (row < 0 || col < 0 || row >= kWorkbookMaxRows || col >= kWorkbookMaxCols || text.isEmpty())
        return;
    while (rows->size() <= row)
        rows->append(QStringList());
    QStringList& r = (*rows)[row];
    while (r.size() <= col)
        r.append(QString());
    r[col] = text;
}

// ---- .xlsx

QByteArray zipPart(zip_t* z, const QString& name) {
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    // The unpacked size must be known before the buffer is made, and a part above 64 MiB is not
    // loaded. A part that is missing, unsized or too large comes back as an empty array, which
    // parse() takes as failure.
    if (zip_stat(z, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > 64u * 1024 * 1024)
        return {};
    zip_file_t* f = zip_fopen(z, n.constData(), 0);
    if (!f)
        return {};
    QByteArray data(qsizetype(st.size), '\0');
    const zip_int64_t got = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    // A short read or an error (-1) differs from the stated size, so half a part is not passed on
    // as a whole one.
    return got == zip_int64_t(st.size) ? data : QByteArray();
}

// load_buffer copies the bytes into the document, so callers may pass the temporary that zipPart
// returns.
bool parse(pugi::xml_document& doc, const QByteArray& data) {
    return !data.isEmpty() && doc.load_buffer(data.constData(), size_t(data.size()));
}

// "B12" -> column 1, row 11 (from 0).
bool cellRef(const char* ref, int* col, int* row) {
    // Letters count in base 26 with A as 1: "AB12" gives 1 * 26 + 2 = 28, so column 27 and row 11.
    // On failure neither output is written, which the caller's fallback column relies on.
    int c = 0, i = 0;
    while (ref[i] >= 'A' && ref[i] <= 'Z')
        c = c * 26 + (ref[i++] - 'A' + 1);
    if (i == 0 || c == 0)
        return false;
    const int r = atoi(ref + i);
    if (r <= 0)
        return false;
    *col = c - 1;
    *row = r - 1;
    return true;
}

// Serves shared and inline strings alike. Just the direct t and r children are read, so phonetic
// text in rPh elements stays out.
QString inlineText(pugi::xml_node n) {
    // A rich text holds its runs in <r><t>; a plain one a single <t>.
    QString out;
    if (pugi::xml_node t = n.child("t"))
        out = QString::fromUtf8(t.text().get());
    for (pugi::xml_node r : n.children("r"))
        out += QString::fromUtf8(r.child("t").text().get());
    return out;
}

// Relationship targets are relative to xl/ unless they begin with a slash: "worksheets/sheet2.xml"
// becomes "xl/worksheets/sheet2.xml", and "/xl/worksheets/sheet2.xml" just loses its slash, as zip
// entry names have none.
QString partPath(const QString& target) {
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

WorkbookStatus readXlsx(const QString& path, WorkbookSheet* out, QString* detail) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) {
        *detail = QStringLiteral("zip 파일을 열 수 없습니다.");
        return WorkbookStatus::Unreadable;
    }
    // Closes the archive on each return below, the early ones included.
    struct Closer {
        zip_t* z;
        ~Closer() { zip_close(z); }
    } closer{z};

    pugi::xml_document book, rels;
    if (!parse(book, zipPart(z, QStringLiteral("xl/workbook.xml")))) {
        *detail = QStringLiteral("xl/workbook.xml 이 없습니다.");
        return WorkbookStatus::NotAWorkbook;
    }
    // The first sheet's part is found by its relationship id, because a part's file name need not
    // follow the sheet order.
    QString firstId;
    for (pugi::xml_node s : book.child("workbook").child("sheets").children("sheet")) {
        out->sheetNames << QString::fromUtf8(s.attribute("name").value());
        if (firstId.isEmpty())
            firstId = QString::fromUtf8(s.attribute("r:id").value());
    }
    if (out->sheetNames.isEmpty()) {
        *detail = QStringLiteral("시트가 없습니다.");
        return WorkbookStatus::Unreadable;
    }
    // Stands when the relationships part is missing or holds no matching id.
    QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    if (parse(rels, zipPart(z, QStringLiteral("xl/_rels/workbook.xml.rels")))) {
        for (pugi::xml_node r : rels.child("Relationships").children("Relationship")) {
            if (QString::fromUtf8(r.attribute("Id").value()) == firstId)
                sheetPart = partPath(QString::fromUtf8(r.attribute("Target").value()));
        }
    }
    // Cells refer to these strings by position, so an empty one must still be added to keep later
    // indexes right. A workbook without this part is accepted and leaves the list empty.
    QStringList shared;
    pugi::xml_document sst;
    if (parse(sst, zipPart(z, QStringLiteral("xl/sharedStrings.xml")))) {
        for (pugi::xml_node si : sst.child("sst").children("si"))
            shared << inlineText(si);
    }
    pugi::xml_document ws;
    if (!parse(ws, zipPart(z, sheetPart))) {
        *detail = sheetPart + QStringLiteral(" 을 읽을 수 없습니다.");
        return WorkbookStatus::Unreadable;
    }
    int nextRow = 0;
    for (pugi::xml_node row : ws.child("worksheet").child("sheetData").children("row")) {
        // The row number is optional in the file; a row without one follows the row before it.
        // After r="5" nextRow is 5, so an unnumbered row defaults to 6 and lands at index 5.
        int r = row.attribute("r").as_int(nextRow + 1) - 1;
        nextRow = r + 1;
        int nextCol = 0;
        for (pugi::xml_node c : row.children("c")) {
            int col = nextCol, cr = r;
            // A cell without a usable reference takes the column after the previous cell: behind
            // B1 nextCol is 2, which is column C. The row comes from the row element, not from the
            // cell's reference.
            if (!cellRef(c.attribute("r").value(), &col, &cr))
                col = nextCol;
            nextCol = col + 1;
            const QString type = QString::fromUtf8(c.attribute("t").value());
            const QString v = QString::fromUtf8(c.child("v").text().get());
            QString text;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int i = v.toInt(&ok);
                // An index outside the list gives an empty text, which putCell then skips.
                text = ok && i >= 0 && i < shared.size() ? shared[i] : QString();
            } else if (type == QLatin1String("inlineStr")) {
                text = inlineText(c.child("is"));
            } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("b")) {
                text = v;
            } else {
                // No type means a number. Cell styles are not read, so a date stored as a number
                // comes out as its serial number. What does not parse is kept as it stands.
                bool ok = false;
                const double d = v.toDouble(&ok);
                text = ok ? numberText(d) : v;
            }
            putCell(&out->rows, r, col, text);
        }
    }
    return WorkbookStatus::Ok;
}

// ---- .xls

WorkbookStatus readXls(const QString& path, WorkbookSheet* out, QString* detail) {
    const void* handle = nullptr;
    int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (rc != FREEXL_OK) {
        // A failed open may still have set a handle, and the Closer below does not exist yet at
        // this point.
        if (handle)
            freexl_close(handle);
        *detail = QStringLiteral("freexl 오류 %1").arg(rc);
        return WorkbookStatus::Unreadable;
    }
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};

    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        *detail = QStringLiteral("시트가 없습니다.");
        return WorkbookStatus::Unreadable;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name);
        // An unreadable name becomes an empty entry, so the list keeps one entry per sheet in
        // workbook order.
        out->sheetNames << QString::fromUtf8(name ? name : "");
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    // Cells and dimensions are read from whichever sheet freexl has selected, so index 0 must be
    // selected before either is asked for.
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) {
        *detail = QStringLiteral("첫번째 시트를 읽을 수 없습니다.");
        return WorkbookStatus::Unreadable;
    }
    for (unsigned int r = 0; r < rows && r < unsigned(kWorkbookMaxRows); ++r) {
        for (unsigned short c = 0; c < cols && c < kWorkbookMaxCols; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                continue;
            QString text;
            // freexl hands dates and times over as text. Types without a case, such as empty
            // cells, leave the text empty and putCell drops them.
            switch (cell.type) {
            case FREEXL_CELL_INT: text = QString::number(cell.value.int_value); break;
            case FREEXL_CELL_DOUBLE: text = numberText(cell.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: text = QString::fromUtf8(cell.value.text_value); break;
            default: break;
            }
            putCell(&out->rows, int(r), int(c), text);
        }
    }
    return WorkbookStatus::Ok;
}

} // namespace

WorkbookStatus ReadFirstSheet(const QString& path, WorkbookSheet* out, QString* detail) {
    *out = WorkbookSheet();
    // The results of an earlier call are dropped first, so they cannot be mistaken for this
    // file's.
    detail->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *detail = f.errorString();
        return WorkbookStatus::Unreadable;
    }
    const QByteArray head = f.read(8);
    f.close();
    // A zip is not yet a workbook: readXlsx still answers NotAWorkbook when the archive lacks
    // xl/workbook.xml. A file shorter than a signature matches neither test and ends below.
    if (head.startsWith("PK\x03\x04"))
        return readXlsx(path, out, detail);
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return readXls(path, out, detail);
    *detail = QStringLiteral("엑셀 통합문서가 아닙니다.");
    return WorkbookStatus::NotAWorkbook;
}
