// The one way every printed document is made: a template from the Reports folder filled with one
// record, saved as a time-stamped copy in Temp and opened in the desktop's spreadsheet program.
// A document states its template, its read and its cell map; the runner does the rest, so that the
// busy flag, the connection and the error boxes behave alike for all of them.
#pragma once

#include "core/db/DbError.h"
#include "core/db/DbRecordset.h"
#include "printing/XlsxTemplate.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>

// The folder of the templates: Reports beside the program; tests point it elsewhere (empty restores).
QString ReportsFolder();
QString SetReportsFolder(const QString& folder);
QString TemplatePath(const QString& fileName);
// Where a copy saved at `when` goes: Temp in the settings folder, "YYYYMMDDhhmmss.xlsx".
QString PrintCopyPath(const QDateTime& when);

// Ends a print by the error path: a template or copy the engine could not handle (the "open
// template" box), a missing sheet (the sheet box), or anything else (the error reporter).
class PrintFailure : public std::exception {
public:
    enum class Kind { File, Sheet, Other };
    static PrintFailure file(const QString& detail) { return PrintFailure(Kind::File, detail, {}); }
    static PrintFailure sheet(const QString& name) { return PrintFailure(Kind::Sheet, name, {}); }
    static PrintFailure other(const DbError& error) {
        return PrintFailure(Kind::Other, error.description, error);
    }
    // A text that should have been a number.
    static PrintFailure notANumber(const QString& text);

    Kind kind() const { return m_kind; }
    const QString& detail() const { return m_detail; }
    const DbError& error() const { return m_error; }
    const char* what() const noexcept override { return "print failure"; }

private:
    PrintFailure(Kind k, QString detail, DbError e)
        : m_kind(k), m_detail(std::move(detail)), m_error(std::move(e)) {}
    Kind m_kind;
    QString m_detail;
    DbError m_error;
};

// The template value rule: a column's trimmed text, a Null staying Null (its cell is cleared).
QVariant TemplateValue(const DbRecordset& row, QStringView column);

// A cell of a document's map and the column of the row it shows.
struct CellColumn {
    const char* ref;
    QStringView column;
};

// What a document's fill writes into: cells by their map and pictures.
class DocumentFill {
public:
    explicit DocumentFill(XlsxTemplate& book) : m_book(book) {}
    void cell(const QString& ref, CellKind kind, const QVariant& value) { m_book.setCell(ref, kind, value); }
    void text(const QString& ref, const QString& value) { m_book.setText(ref, value); }
    void number(const QString& ref, double value) { m_book.setNumber(ref, value); }
    void value(const QString& ref, const QVariant& value) { m_book.setValue(ref, value); }
    // Each cell of `cells` with its column of `row`, in the order listed: by the template value
    // rule (`TemplateValue`, plain digits as a number), or the trimmed text as text.
    void values(const DbRecordset& row, std::initializer_list<CellColumn> cells);
    void texts(const DbRecordset& row, std::initializer_list<CellColumn> cells);
    // A stored amount as a number, which the template's won format shows with its separators; an
    // empty text empties the cell, and a text that is no number goes in as it stands.
    void amount(const QString& ref, const QString& text);
    // A picture whose file is missing is left out without a word; an unusable one fails the print.
    void picture(const QString& anchorRef, const QString& file, double widthPt, double heightPt);
    XlsxTemplate& book() { return m_book; }

private:
    XlsxTemplate& m_book;
};

enum class ReadOutcome { Row, NoRow, Failed };

struct DocumentJob {
    QString templateFile;                      // a file name in the Reports folder
    QString sheet = QStringLiteral("Quillon"); // the sheet to fill
    // Runs the document's read on gConn (opened by the runner); may throw PrintFailure.
    std::function<ReadOutcome()> read;
    // Writes the cell map from gRs; may run further reads and throw PrintFailure.
    std::function<void(DocumentFill&)> fill;
};

// The whole protocol. Nothing is returned: the user sees the opened copy or a message.
void RunDocumentPrint(const DocumentJob& job);

// The message of a template that is not there (shown before anything else happens).
void ShowTemplateMissing();

// The record's key as a screen passes it; a text that is no whole number fails the print.
int DocumentKey(const QString& key);
// A document's read on gConn: its statement with the values bound, a row or none (a failure has
// been reported by the layer).
ReadOutcome ReadDocumentRow(const QString& sql, const QVariantList& params);
