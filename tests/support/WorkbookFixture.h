// Workbooks for the printing tests: a small template written part by part into a zip, and a
// reader that opens any saved workbook with libzip and pugixml, apart from the engine under test.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>
#include <zip.h>

#include <memory>

// The parts of a one-sheet template: number format "#,##0" as style 1, a bold style 2, shared
// strings, a merge A12:E12 and the print area; `sheetName` as asked.
inline QMap<QString, QByteArray> FixtureParts(const QString& sheetName = QStringLiteral("Quillon"),
                                              const QByteArray& extraSheetXml = {}) {
    // QMap keeps its keys sorted, so the parts go into the zip as [Content_Types].xml, _rels/.rels
    // and then xl/..., whatever the order of the assignments below. `sheetName` is pasted as it is
    // into an XML attribute and into the print area's reference, so it must be a name that needs
    // neither XML escapes nor quotes around it.
    QMap<QString, QByteArray> p;
    p["[Content_Types].xml"] =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>)";
    p["_rels/.rels"] =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    // The sheet to fill is the second one, behind a cover sheet, so that the lookup goes by name.
    p["xl/workbook.xml"] =
        QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="표지" sheetId="1" r:id="rId2"/><sheet name=")") +
        sheetName.toUtf8() +
        R"(" sheetId="2" r:id="rId1"/></sheets><definedNames><definedName name="_xlnm.Print_Area" localSheetId="1">)" +
        sheetName.toUtf8() + R"(!$A$1:$E$30</definedName></definedNames></workbook>)";
    // The numbering is crossed: the cover, first in the workbook, is rId2 and sheet2.xml, while
    // the sheet to fill is rId1 and sheet1.xml. One target is relative to xl/ and the other starts
    // from the package root, so a reader has to resolve both forms.
    p["xl/_rels/workbook.xml.rels"] =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
    // A cell's s="N" counts the entries of cellXfs from 0, so an xf put in before the others would
    // shift the style of the cells in sheet1.xml.
    p["xl/styles.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0"/></numFmts><fonts count="2"><font><sz val="10"/><name val="Noto Sans CJK KR"/></font><font><b/><sz val="10"/><name val="Noto Sans CJK KR"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";
    // Cells refer to these strings by position: 0 is the title, 1 the total's label. String 2 is
    // split into two runs, so a reader that looks only for a direct <t> would find it empty.
    p["xl/sharedStrings.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3"><si><t>예 약 서</t></si><si><t>합계</t></si><si><r><t>상</t></r><r><t>호</t></r></si></sst>)";
    // B3 and C3 have a style but no value, row 2 is absent, and row 11 has its own height. The
    // formula in E12 holds both a range and a single reference, with 0 as its stored result.
    // `extraSheetXml` lands after pageMargins, so it can only hold elements the schema allows from
    // there on, such as pageSetup or drawing.
    p["xl/worksheets/sheet1.xml"] = QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><dimension ref="A1:E30"/><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="3"><c r="B3" s="1"/><c r="C3" s="2"/><c r="D3" s="1"><v>5</v></c></row><row r="11" ht="18" customHeight="1"><c r="A11" s="2"><v>1</v></c><c r="B11" s="1"/></row><row r="12"><c r="A12" t="s" s="2"><v>1</v></c><c r="E12" s="1"><f>SUM(B3:B11)+E30</f><v>0</v></c></row><row r="20"><c r="A20" t="s"><v>2</v></c></row></sheetData><mergeCells count="1"><mergeCell ref="A12:E12"/></mergeCells><pageMargins left="0.5" right="0.5" top="0.6" bottom="0.6" header="0.3" footer="0.3"/>)") +
                                    extraSheetXml + "</worksheet>";
    // The cover's text is inline, so it takes no place in the shared string table.
    p["xl/worksheets/sheet2.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>표지</t></is></c></row></sheetData></worksheet>)";
    return p;
}

// An existing file at `path` is replaced. True means that the archive was written out as well, not
// only put together.
inline bool WriteZip(const QString& path, const QMap<QString, QByteArray>& parts) {
    int err = 0;
    zip_t* z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        // The last argument, 0, leaves the bytes with `parts`: libzip neither copies nor frees
        // them and reads them only in zip_close, so `parts` must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(z, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        if (zip_file_add(z, it.key().toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) < 0) {
            // Once added, a source belongs to the archive; only a refused one is still ours to
            // free.
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
    }
    // libzip does the writing here, so errors of the disk or the path may show up only in this
    // result.
    return zip_close(z) == 0;
}

// A saved workbook read back part by part.
class SavedWorkbook {
public:
    // Reads each part into memory and closes the archive, so later look-ups don't touch the file.
    // If it can't be opened, ok() stays false and the look-ups come back empty.
    explicit SavedWorkbook(const QString& path) {
        int err = 0;
        zip_t* z = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &err);
        if (!z)
            return;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
            zip_stat_t st;
            zip_stat_index(z, zip_uint64_t(i), 0, &st);
            // st.size is the unpacked length, which is also what zip_fread delivers, so the buffer
            // fits a compressed part too.
            QByteArray data(qsizetype(st.size), '\0');
            zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
            m_parts.insert(QString::fromUtf8(st.name), data);
        }
        zip_close(z);
        m_ok = true;
    }
    bool ok() const { return m_ok; }
    // Empty for a missing part as well as for an empty one; names() tells them apart.
    QByteArray part(const QString& name) const { return m_parts.value(name); }
    // In sorted order, not the order within the archive.
    QStringList names() const { return m_parts.keys(); }
    // A parsed part, kept for the workbook's life.
    pugi::xml_node xml(const QString& name) {
        // operator[] adds an empty pointer on the first request, which is filled below; later
        // requests reuse the same document, so nodes handed out earlier stay valid.
        auto& doc = m_docs[name];
        if (!doc) {
            doc = std::make_shared<pugi::xml_document>();
            const QByteArray b = part(name);
            // Without parse_ws_pcdata, pugixml drops text made only of spaces, and a <t> holding
            // one space would read as empty. load_buffer works on its own copy, so `b` may go
            // afterwards.
            doc->load_buffer(b.constData(), size_t(b.size()), pugi::parse_default | pugi::parse_ws_pcdata);
        }
        return doc->document_element();
    }
    // The <c> of a cell on a sheet part.
    pugi::xml_node cell(const QString& sheetPart, const QString& ref) {
        // Compares the r attribute exactly, so "A12" is found but "a12" is not. A missing part or
        // sheetData gives null nodes, and the loops simply don't run.
        for (pugi::xml_node r : xml(sheetPart).child("sheetData").children("row"))
            for (pugi::xml_node c : r.children("c"))
                if (QString::fromUtf8(c.attribute("r").value()) == ref)
                    return c;
        return {};
    }
    // A cell's value as the spreadsheet program shows it before formatting.
    QString value(const QString& sheetPart, const QString& ref) {
        // A missing cell ends as an empty string, since a null node's attributes and children read
        // as empty. In the fixture, D3 has no type and gives "5", and E12 gives its stored "0",
        // not the formula.
        const pugi::xml_node c = cell(sheetPart, ref);
        const QString t = QString::fromUtf8(c.attribute("t").value());
        if (t == u"inlineStr") {
            // The text is either one direct <t> or a row of runs; whichever is absent adds
            // nothing.
            QString s = QString::fromUtf8(c.child("is").child("t").text().get());
            for (pugi::xml_node r : c.child("is").children("r"))
                s += QString::fromUtf8(r.child("t").text().get());
            return s;
        }
        const QString v = QString::fromUtf8(c.child("v").text().get());
        if (t == u"s") {
            int i = 0;
            for (pugi::xml_node si : xml(QStringLiteral("xl/sharedStrings.xml")).children("si"))
                if (i++ == v.toInt()) {
                    QString s = QString::fromUtf8(si.child("t").text().get());
                    for (pugi::xml_node r : si.children("r"))
                        s += QString::fromUtf8(r.child("t").text().get());
                    return s;
                }
        }
        // Also reached by a shared index beyond the table, which then comes back as the bare
        // number.
        return v;
    }

private:
    bool m_ok = false;
    QMap<QString, QByteArray> m_parts;
    // An xml_document can't be copied, while QMap needs values that can, hence the shared
    // pointers.
    QMap<QString, std::shared_ptr<pugi::xml_document>> m_docs;
};
