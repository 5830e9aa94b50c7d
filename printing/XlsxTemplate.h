// A copy of an .xlsx template filled in memory: cell values, pictures, inserted rows, then saved
// under a new name. Only the parts that a change touches are rewritten; every other part of the
// package goes into the copy as it was.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// How a cell map writes a value: always text, always a number, or the template value rule
// (a plain number text becomes a number so that the template's format shows it, anything else text).
enum class CellKind { Text, Number, Value };

enum class XlsxStatus {
    Ok,
    Unreadable, // no zip, a missing or broken part
    NoSheet,    // the workbook has no sheet of the asked name
    Unwritable, // the copy could not be written whole
    BadPicture, // the picture file is unreadable or neither JPEG nor PNG
};

// True for "-12", "110000", "0.5": an optional minus, digits without a leading zero (a lone "0" is
// fine), an optional fraction, no separator, and few enough digits to stay exact as a number.
bool IsPlainNumberText(const QString& text);

// "B12" -> row 12, column 2 (from 1); false for anything else.
bool ParseCellRef(const QString& ref, int* row, int* col);
QString CellRefText(int row, int col);

class XlsxTemplate {
public:
    XlsxTemplate();
    ~XlsxTemplate();
    XlsxTemplate(const XlsxTemplate&) = delete;
    XlsxTemplate& operator=(const XlsxTemplate&) = delete;

    // Reads the whole package; the sheet is chosen with selectSheet.
    XlsxStatus open(const QString& path);
    // The worksheet of that name, found through the workbook part and its relations.
    XlsxStatus selectSheet(const QString& name);
    QString sheetName() const;

    // A text kept as it is (blanks, line breaks; a leading "=" stays text); a break makes the cell wrap.
    void setText(const QString& ref, const QString& text);
    void setNumber(const QString& ref, double value);
    // The template value rule; a Null or invalid value empties the cell.
    void setValue(const QString& ref, const QVariant& value);
    void setCell(const QString& ref, CellKind kind, const QVariant& value);
    // The cell's value as text: a number, a shared or inline string; empty for an empty cell.
    QString cellText(const QString& ref) const;
    // The style index the cell carries (0 when none).
    int cellStyle(const QString& ref) const;

    // A JPEG or PNG whose top-left corner lies 2 points right of and below the anchor cell's.
    XlsxStatus addPicture(const QString& anchorRef, const QString& file, double widthPt, double heightPt);

    // `count` rows below row `row` (from 1), styled like it; later rows, merges, pictures, formulas
    // and the print area move down.
    void insertRowsBelow(int row, int count);

    // Makes the spreadsheet program recalculate every formula when it opens the copy.
    void markRecalcOnOpen();

    // Writes the whole copy beside `path` and only then puts it in place.
    XlsxStatus saveAs(const QString& path);

    // Why the last failure happened, for a log or a test.
    QString detail() const;

    // The raw bytes of one part as the copy will hold them (tests compare parts).
    QByteArray partBytes(const QString& part) const;
    QStringList partNames() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
