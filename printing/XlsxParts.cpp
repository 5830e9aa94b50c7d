/*
 * Reads a zip package into memory, hands out its parts as raw bytes or parsed XML, and packs them
 * into zip bytes again. Loading fills the raw map and the order list; XML is parsed on first
 * request and cached, so readers and writers of a part share one document. An edit to such a
 * document is saved only when the part is also marked as changed, since packing otherwise copies
 * the raw bytes. The free functions build on this: they follow relations from part to part, and
 * add relations and content types with the mark that gets them saved.
 */
#include "printing/XlsxParts.h"

#include <QDir>
#include <QFile>

#include <vector>
#include <zip.h>

namespace XlsxParts {

namespace {

// Limits on unpacked sizes: 128 MiB for one part, 512 MiB for the sum. The larger one also caps
// the file on disk.
constexpr zip_uint64_t kMaxPart = 128u * 1024 * 1024;
constexpr zip_uint64_t kMaxPackage = 512u * 1024 * 1024;
// parse_declaration keeps the XML declaration node, which bytes() counts on writing back;
// parse_ws_pcdata keeps text made of blanks alone, such as a run holding one space.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;

struct ByteWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), qsizetype(size));
    }
};

// Keeps the trailing slash so a relative name can be appended directly: "xl/workbook.xml" gives
// "xl/", a part at the root gives an empty string.
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// The part a rels file describes: "xl/_rels/workbook.xml.rels" -> "xl/workbook.xml".
QString sourceOf(const QString& rels) {
    QString s = rels;
    s.replace(QStringLiteral("_rels/"), QString());
    if (s.endsWith(QStringLiteral(".rels")))
        s.chop(5);
    return s;
}

// A target with a leading slash counts from the package root, others from `base`:
// "../media/image1.png" in "xl/drawings/" gives "xl/media/image1.png". If ".." is still in front
// after cleaning, the target climbs out of the package and the result is empty.
QString resolve(const QString& base, const QString& target) {
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    const QString joined = QDir::cleanPath(base + target);
    return joined.startsWith(QStringLiteral("../")) ? QString() : joined;
}

} // namespace

bool Package::load(const QString& path, QString* detail) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > qint64(kMaxPackage)) {
        *detail = QStringLiteral("양식 파일을 읽을 수 없습니다: ") + path;
        return false;
    }
    const QByteArray data = f.readAll();
    zip_error_t err;
    zip_error_init(&err);
    // The 0 leaves the buffer with us, so `data` has to outlive the archive. Once opened, the
    // archive owns `src`; when opening fails it is still ours to free.
    zip_source_t* src = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &err);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err) : nullptr;
    if (!z) {
        if (src)
            zip_source_free(src);
        zip_error_fini(&err);
        *detail = QStringLiteral("통합 문서(.xlsx)가 아닙니다: ") + path;
        return false;
    }
    bool ok = true;
    zip_uint64_t total = 0;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        zip_stat_t st;
        // The tests run left to right: `total` grows only after the entry has passed the limit for
        // one part, and the buffer is allocated only after both limits hold.
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > kMaxPart || (total += st.size) > kMaxPackage) {
            ok = false;
            break;
        }
        const QString name = QString::fromUtf8(st.name);
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t* zf = zip_fopen_index(z, zip_uint64_t(i), 0);
        // A short read is a failure, because the rest of the buffer would pass on zero bytes as
        // content.
        ok = zf && zip_fread(zf, bytes.data(), st.size) == zip_int64_t(st.size);
        if (zf)
            zip_fclose(zf);
        // When two entries share a name the first wins, and the name enters the order list once.
        if (ok && !m_raw.contains(name)) {
            m_order.append(name);
            m_raw.insert(name, bytes);
        }
    }
    zip_close(z);
    zip_error_fini(&err);
    if (!ok)
        *detail = QStringLiteral("통합 문서의 내용을 읽을 수 없습니다: ") + path;
    return ok;
}

// The cache is mutable, so a const read may fill it. Documents sit behind a shared_ptr, so their
// address survives later inserts into the hash, until put() replaces the part. A part that does
// not parse gives null and is not cached.
const pugi::xml_document* Package::peekParsed(const QString& part) const {
    if (auto it = m_docs.constFind(part); it != m_docs.constEnd())
        return it->get();
    const auto raw = m_raw.constFind(part);
    if (raw == m_raw.constEnd())
        return nullptr;
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_buffer(raw->constData(), size_t(raw->size()), kParse) || !doc->document_element())
        return nullptr;
    m_docs.insert(part, doc);
    return doc.get();
}

pugi::xml_document* Package::doc(const QString& part) {
    // This is the same document peek() returns. A caller that changes it must also touch() the
    // part, or bytes() goes on returning the old raw bytes.
    return const_cast<pugi::xml_document*>(peekParsed(part));
}

const pugi::xml_document* Package::peek(const QString& part) const {
    return peekParsed(part);
}

void Package::put(const QString& part, const QByteArray& bytes) {
    if (!has(part))
        m_order.append(part);
    // Without dropping the parsed copy and its mark, bytes() would write the old XML instead of
    // the new bytes. Document pointers taken earlier for this part are invalid from here on.
    m_docs.remove(part);
    m_dirty.remove(part);
    m_raw.insert(part, bytes);
}

pugi::xml_document* Package::create(const QString& part, const char* xml) {
    put(part, QByteArray(xml));
    pugi::xml_document* d = doc(part);
    // The mark has to follow put(), which clears it.
    touch(part);
    return d;
}

QString Package::freeName(const QString& prefix, const QString& suffix) const {
    // A number no part uses with any extension ("image1.png" keeps "image1.jpeg" from being made).
    for (int i = 1;; ++i) {
        // The dot ends the number, so "image1." does not match "image10.png".
        const QString stem = prefix + QString::number(i) + QLatin1Char('.');
        bool used = false;
        for (const QString& n : m_order)
            used = used || n.startsWith(stem);
        if (!used)
            return prefix + QString::number(i) + suffix;
    }
}

QByteArray Package::bytes(const QString& part) const {
    if (m_dirty.contains(part)) {
        if (auto it = m_docs.constFind(part); it != m_docs.constEnd()) {
            ByteWriter w;
            (*it)->save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
            // The original declaration node is part of the document and was written with it.
            if (!w.out.startsWith("<?xml"))
                w.out.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
            return w.out;
        }
    }
    // A part without the mark comes back byte for byte; an unknown name gives an empty array.
    return m_raw.value(part);
}

bool Package::zipTo(QByteArray* out, QString* detail) const {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* z = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &err) : nullptr;
    if (!z) {
        if (buffer)
            zip_source_free(buffer);
        zip_error_fini(&err);
        *detail = QStringLiteral("사본을 만들 수 없습니다.");
        return false;
    }
    // zip_close() drops the archive's reference to the buffer; this extra one keeps the finished
    // bytes readable below until zip_source_free().
    zip_source_keep(buffer);
    // libzip reads the sources when the archive is closed, not when they are added, and does not
    // own their memory here. The byte arrays must therefore live past zip_close().
    std::vector<QByteArray> keep;
    keep.reserve(size_t(m_order.size()));
    bool ok = true;
    for (const QString& name : m_order) {
        keep.push_back(bytes(name));
        const QByteArray& b = keep.back();
        zip_source_t* s = zip_source_buffer(z, b.constData(), zip_uint64_t(b.size()), 0);
        // On success the archive takes over the source; on -1 it is still ours to free.
        const zip_int64_t idx = s ? zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (s)
                zip_source_free(s);
            ok = false;
            break;
        }
        // 0x21 packs year offset 0, month 1 (1 << 5 = 32) and day 1: 32 + 1 = 33.
        zip_file_set_dostime(z, zip_uint64_t(idx), 0, 0x21,
                             0); // 1980-01-01: the same bytes for the same fill
    }
    if (!ok || zip_close(z) != 0) {
        if (!ok)
            zip_discard(z);
        zip_source_free(buffer);
        zip_error_fini(&err);
        *detail = QStringLiteral("사본을 만들 수 없습니다.");
        return false;
    }
    zip_stat_t st;
    ok = zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0;
    if (ok) {
        out->resize(qsizetype(st.size));
        ok = zip_source_read(buffer, out->data(), st.size) == zip_int64_t(st.size);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&err);
    if (!ok)
        *detail = QStringLiteral("사본을 만들 수 없습니다.");
    return ok;
}

QString relsOf(const QString& part) {
    return folderOf(part) + QStringLiteral("_rels/") + part.section(QLatin1Char('/'), -1) +
           QStringLiteral(".rels");
}

QString relTargetById(Package& pkg, const QString& rels, const QString& id) {
    const pugi::xml_document* doc = pkg.peek(rels);
    if (!doc || id.isEmpty())
        return {};
    for (pugi::xml_node r : doc->child("Relationships").children("Relationship"))
        if (QString::fromUtf8(r.attribute("Id").value()) == id) {
            // An external target lies outside the package, so there is no part to name.
            if (QString::fromUtf8(r.attribute("TargetMode").value()) == u"External")
                return {};
            return resolve(folderOf(sourceOf(rels)), QString::fromUtf8(r.attribute("Target").value()));
        }
    return {};
}

QString relTarget(Package& pkg, const QString& rels, const QString& typeSuffix) {
    const pugi::xml_document* doc = pkg.peek(rels);
    if (!doc)
        return {};
    for (pugi::xml_node r : doc->child("Relationships").children("Relationship"))
        if (QString::fromUtf8(r.attribute("Type").value()).endsWith(typeSuffix))
            return resolve(folderOf(sourceOf(rels)), QString::fromUtf8(r.attribute("Target").value()));
    return {};
}

QString relativeTarget(const QString& from, const QString& to) {
    // The leading slash puts both paths under one root. From "xl/worksheets/sheet1.xml" to
    // "xl/drawings/drawing1.xml" this gives "../drawings/drawing1.xml", which resolve() turns
    // back.
    return QDir(QLatin1Char('/') + folderOf(from)).relativeFilePath(QLatin1Char('/') + to);
}

QString addRelationship(Package& pkg, const QString& rels, const QString& type, const QString& target) {
    pugi::xml_document* doc = pkg.doc(rels);
    if (!doc)
        doc = pkg.create(
            rels, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>");
    pkg.touch(rels);
    pugi::xml_node root = doc->child("Relationships");
    QSet<QString> used;
    for (pugi::xml_node r : root.children("Relationship"))
        used.insert(QString::fromUtf8(r.attribute("Id").value()));
    QString id;
    // The condition assigns the next candidate and tests it: with rId1 and rId3 taken, the loop
    // stops at rId2.
    for (int i = 1; used.contains(id = QStringLiteral("rId%1").arg(i)); ++i) {
    }
    pugi::xml_node r = root.append_child("Relationship");
    r.append_attribute("Id") = id.toUtf8().constData();
    r.append_attribute("Type") = type.toUtf8().constData();
    r.append_attribute("Target") = target.toUtf8().constData();
    return id;
}

void addDefaultType(Package& pkg, const QString& ext, const QString& contentType) {
    const QString part = QStringLiteral("[Content_Types].xml");
    pugi::xml_document* doc = pkg.doc(part);
    if (!doc)
        return;
    pugi::xml_node types = doc->child("Types");
    // An extension already listed keeps its type, and the part is then not marked as changed.
    for (pugi::xml_node d : types.children("Default"))
        if (QString::fromUtf8(d.attribute("Extension").value()).compare(ext, Qt::CaseInsensitive) == 0)
            return;
    pkg.touch(part);
    pugi::xml_node d = types.prepend_child("Default");
    d.append_attribute("Extension") = ext.toUtf8().constData();
    d.append_attribute("ContentType") = contentType.toUtf8().constData();
}

// Part names here start with a slash, which package paths lack. Duplicates are not looked for, so
// call this once for a new part.
void addOverrideType(Package& pkg, const QString& part, const QString& contentType) {
    const QString ct = QStringLiteral("[Content_Types].xml");
    pugi::xml_document* doc = pkg.doc(ct);
    if (!doc)
        return;
    pkg.touch(ct);
    pugi::xml_node o = doc->child("Types").append_child("Override");
    o.append_attribute("PartName") = (QLatin1Char('/') + part).toUtf8().constData();
    o.append_attribute("ContentType") = contentType.toUtf8().constData();
}

QString drawingOf(Package& pkg, const QString& sheetPart) {
    const pugi::xml_document* sheet = pkg.peek(sheetPart);
    if (!sheet)
        return {};
    const pugi::xml_node drawing = sheet->child("worksheet").child("drawing");
    return drawing
               ? relTargetById(pkg, relsOf(sheetPart), QString::fromUtf8(drawing.attribute("r:id").value()))
               : QString();
}

QString ensureDrawing(Package& pkg, const QString& sheetPart) {
    const QString existing = drawingOf(pkg, sheetPart);
    if (!existing.isEmpty())
        return pkg.doc(existing) ? existing : QString();
    pugi::xml_document* sheet = pkg.doc(sheetPart);
    // Checked before anything is created, so this failure leaves the package as it was.
    if (!sheet)
        return {};
    const QString part = pkg.freeName(QStringLiteral("xl/drawings/drawing"), QStringLiteral(".xml"));
    pkg.create(part,
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
               "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"/>");
    addOverrideType(pkg, part, QStringLiteral("application/vnd.openxmlformats-officedocument.drawing+xml"));
    const QString rid = addRelationship(
        pkg, relsOf(sheetPart),
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing"),
        relativeTarget(sheetPart, part));
    pkg.touch(sheetPart);
    pugi::xml_node ws = sheet->child("worksheet");
    // The r:id attribute added below needs its prefix declared.
    if (!ws.attribute("xmlns:r"))
        ws.append_attribute("xmlns:r") =
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The schema's order: the drawing comes before these elements.
    static const char* const later[] = {"legacyDrawing",   "legacyDrawingHF", "drawingHF",
                                        "picture",         "oleObjects",      "controls",
                                        "webPublishItems", "tableParts",      "extLst"};
    // The names stand in schema order, so the first one found is the earliest element the drawing
    // must precede; with none present it goes last.
    pugi::xml_node before;
    for (const char* name : later)
        if ((before = ws.child(name)))
            break;
    pugi::xml_node d = before ? ws.insert_child_before("drawing", before) : ws.append_child("drawing");
    d.append_attribute("r:id") = rid.toUtf8().constData();
    return part;
}

} // namespace XlsxParts
