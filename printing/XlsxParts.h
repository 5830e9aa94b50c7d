// The parts of an .xlsx package held in memory: raw bytes for what nobody changes, parsed XML for
// what a change touches, and the relation lookups between them.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>

namespace XlsxParts {

class Package {
public:
    // Reads every entry of the zip; false with a reason in `detail`.
    bool load(const QString& path, QString* detail);
    // The parsed part (parsed on first use), or null when it is missing or no XML.
    pugi::xml_document* doc(const QString& part);
    const pugi::xml_document* peek(const QString& part) const;
    // Parses without keeping a changed copy (reads of parts nobody writes).
    const pugi::xml_document* peekParsed(const QString& part) const;
    // Marks a parsed part as changed: it is written from its XML on save.
    void touch(const QString& part) { m_dirty.insert(part); }
    bool has(const QString& part) const { return m_raw.contains(part) || m_docs.contains(part); }
    void put(const QString& part, const QByteArray& bytes);
    // A new XML part from text, marked changed.
    pugi::xml_document* create(const QString& part, const char* xml);
    // prefix + first free number + suffix ("xl/media/image" "1" ".png").
    QString freeName(const QString& prefix, const QString& suffix) const;
    QByteArray bytes(const QString& part) const;
    QStringList names() const { return m_order; }
    // The whole package as zip bytes.
    bool zipTo(QByteArray* out, QString* detail) const;

private:
    QStringList m_order;
    QHash<QString, QByteArray> m_raw;
    mutable QHash<QString, std::shared_ptr<pugi::xml_document>> m_docs;
    QSet<QString> m_dirty;
};

// "xl/worksheets/sheet1.xml" -> "xl/worksheets/_rels/sheet1.xml.rels".
QString relsOf(const QString& part);
// The part a relation of `rels` with this id points at, as a package path.
QString relTargetById(Package& pkg, const QString& rels, const QString& id);
// The first relation whose type ends with `typeSuffix` ("/styles", "/sharedStrings").
QString relTarget(Package& pkg, const QString& rels, const QString& typeSuffix);
// `to` as a target relative to the folder of `from`.
QString relativeTarget(const QString& from, const QString& to);
// Adds a relation (making the rels part when missing) and returns its new id.
QString addRelationship(Package& pkg, const QString& rels, const QString& type, const QString& target);
void addDefaultType(Package& pkg, const QString& ext, const QString& contentType);
void addOverrideType(Package& pkg, const QString& part, const QString& contentType);
// The drawing part of a sheet, or empty.
QString drawingOf(Package& pkg, const QString& sheetPart);
// The drawing part of a sheet, made (with its relation and content type) when the sheet has none.
QString ensureDrawing(Package& pkg, const QString& sheetPart);

} // namespace XlsxParts
