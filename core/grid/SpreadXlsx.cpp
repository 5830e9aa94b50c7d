/*
 * Turns a grid model into a one-sheet workbook through libxlsxwriter. A Writer opens the workbook
 * as it is built, and run() then checks the size, sets the columns, writes the captions and writes
 * the rows from top to bottom, either out of the model or as a row source streams them. Cell
 * styles decide whether a value goes out as a number, a 1 or 0, text or nothing. The first library
 * error stops the writing and is carried to the end, where the workbook is closed and the error
 * turned into text.
 */
#include "core/grid/SpreadXlsx.h"

#include "core/grid/SpreadFormat.h"
#include "core/grid/SpreadModel.h"

#include <QFile>
#include <QHash>
#include <xlsxwriter.h>

using Spread::Prop;

namespace {

// Pixel widths are divided by this: a column of 70 pixels becomes 10 characters wide.
constexpr double kPixelsPerChar = 7.0; // a sheet's default character width

// A check cell's value as the grid shows it: a non-zero number or "true".
bool truthy(const QVariant& v) {
    double d = 0;
    // The word is compared only when GridNumber cannot read the value, so " TRUE " counts as
    // checked and other unreadable text as unchecked.
    if (GridNumber(v, &d))
        return d != 0;
    return v.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Good for one run(): workbook_close frees the workbook, its sheet and its formats, so the
// pointers kept here are dead afterwards.
class Writer {
public:
    Writer(const SpreadModel& sheet, const QString& path)
        : m_sheet(sheet), m_lead(sheet.hasRowHeaderTexts() ? 1 : 0) {
        lxw_workbook_options options = {};
        // In this mode a row is flushed once a later one is begun, so cells must be written in
        // rising row order: captions first, then the rows.
        options.constant_memory = LXW_TRUE; // rows go to disk as they are written
        const QByteArray file = QFile::encodeName(path);
        m_book = workbook_new_opt(file.constData(), &options);
        // A constructor cannot return an error, so a failure leaves a null pointer for run() to
        // find.
        if (m_book)
            m_ws = workbook_add_worksheet(m_book, "Sheet1");
    }

    bool run(bool twoHeaderRows, QString* error, const XlsxProgress& progress) {
        if (!m_book)
            return fail(LXW_ERROR_MEMORY_MALLOC_FAILED, error);
        if (!m_ws) {
            workbook_close(m_book);
            return fail(LXW_ERROR_MEMORY_MALLOC_FAILED, error);
        }
        const int headerRows = twoHeaderRows ? 2 : 1;
        // The row-name column and the caption rows count against the limits too. The row sum is
        // made in 64 bits so that it cannot overflow.
        if (m_sheet.maxCols() + m_lead > LXW_COL_MAX || qint64(m_sheet.maxRows()) + headerRows > qint64(LXW_ROW_MAX)) {
            *error = QStringLiteral("엑셀 시트에 담을 수 있는 행 또는 열의 수를 넘었습니다.");
            workbook_close(m_book);
            return false;
        }
        lxw_error e = columns();
        if (!e)
            e = captions(twoHeaderRows);
        // After an earlier error a sheet with a source takes the else branch, whose loop then ends
        // at once because e is set.
        if (SpreadRowSource* source = m_sheet.rowSource(); source && !e) {
            bool tooMany = false;
            const bool streamed = source->stream([&](const SpreadRow& values, qint64 index, qint64 total) {
                // Checked again here because the stream brings its own total, which may differ
                // from the model's row count.
                if (total + headerRows > qint64(LXW_ROW_MAX)) {
                    tooMany = true;
                    return false;
                }
                // The index counts from 0: with two caption rows, index 0 is grid row 1 and lands
                // on sheet row 2, the third line.
                e = row(lxw_row_t(index + headerRows), int(index + 1), &values);
                if (progress && (index + 1) % 5000 == 0)
                    progress(index + 1, total);
                return e == LXW_NO_ERROR;
            });
            // The stream stopped without a library error: either the total was too large or the
            // source itself failed. A library error skips this and is reported after the common
            // close below.
            if (!streamed && !e) {
                workbook_close(m_book);
                *error = tooMany ? QStringLiteral("엑셀 시트에 담을 수 있는 행 또는 열의 수를 넘었습니다.")
                                 : QStringLiteral("목록을 읽지 못했습니다.");
                return false;
            }
        } else {
            for (int r = 1; !e && r <= m_sheet.maxRows(); ++r)
                e = row(lxw_row_t(r - 1 + headerRows), r, nullptr);
        }
        // Closing assembles the file, so it is needed after an error as well and can fail by
        // itself; the earlier error is the one reported.
        const lxw_error closed = workbook_close(m_book);
        if (e || closed)
            return fail(e ? e : closed, error);
        return true;
    }

private:
    bool fail(lxw_error e, QString* error) {
        *error = QString::fromUtf8(lxw_strerror(e));
        return false;
    }

    lxw_error columns() {
        if (m_lead) {
            const double width = m_sheet.colWidth(0) / kPixelsPerChar;
            if (const lxw_error e = worksheet_set_column_opt(m_ws, 0, 0, width, nullptr, nullptr))
                return e;
        }
        for (int c = 1; c <= m_sheet.maxCols(); ++c) {
            lxw_row_col_options hidden = {};
            hidden.hidden = LXW_TRUE;
            // Grid columns count from 1 and sheet columns from 0: column 1 goes to 0, or to 1 when
            // the row names lead.
            const double width = m_sheet.colWidth(c) / kPixelsPerChar;
            const lxw_col_t at = lxw_col_t(c - 1 + m_lead);
            lxw_error e =
                worksheet_set_column_opt(m_ws, at, at, width, nullptr, m_sheet.colHidden(c) ? &hidden : nullptr);
            if (e)
                return e;
        }
        return LXW_NO_ERROR;
    }

    lxw_error captions(bool twoHeaderRows) {
        lxw_format* head = workbook_add_format(m_book);
        format_set_bold(head);
        // The library takes 0xRRGGBB, the reverse of the grid's ColorRef, where this yellow would
        // be 0x00FFFF.
        format_set_bg_color(head, 0xFFFF00);
        if (m_lead) {
            if (const lxw_error e = worksheet_write_blank(m_ws, 0, 0, head))
                return e;
        }
        for (int c = 1; c <= m_sheet.maxCols(); ++c) {
            const QString text = m_sheet.headerText(1, c).trimmed();
            // An empty caption still gets a formatted blank, so the yellow band has no gaps; the
            // second row is unformatted and skips its empty captions.
            const lxw_error e = text.isEmpty() ? worksheet_write_blank(m_ws, 0, lxw_col_t(c - 1 + m_lead), head)
                                               : worksheet_write_string(m_ws, 0, lxw_col_t(c - 1 + m_lead),
                                                                        text.toUtf8().constData(), head);
            if (e)
                return e;
        }
        for (int c = 1; twoHeaderRows && c <= m_sheet.maxCols(); ++c) {
            const QString text = m_sheet.headerText(2, c).trimmed();
            if (text.isEmpty())
                continue;
            const lxw_error e =
                worksheet_write_string(m_ws, 1, lxw_col_t(c - 1 + m_lead), text.toUtf8().constData(), nullptr);
            if (e)
                return e;
        }
        return LXW_NO_ERROR;
    }

    // Formats are shared by their code, so a long list adds one per distinct code and not one per
    // cell. Two decimals with separators give "#,##0.00", none without separators "0".
    lxw_format* numberFormat(int decPlaces, bool showSep) {
        QString code = showSep ? QStringLiteral("#,##0") : QStringLiteral("0");
        if (decPlaces > 0)
            code += QLatin1Char('.') + QString(decPlaces, QLatin1Char('0'));
        // A new code inserts a null pointer, which is filled through this reference.
        lxw_format*& f = m_formats[code];
        if (!f) {
            f = workbook_add_format(m_book);
            format_set_num_format(f, code.toLatin1().constData());
        }
        return f;
    }

    // One row of the sheet, or a row streamed past it with its values.
    lxw_error row(lxw_row_t at, int r, const SpreadRow* streamed) {
        // A grid of fixed lines names them in its row header: the names lead their rows.
        if (m_lead) {
            const QString name = m_sheet.rowHeaderText(r).trimmed();
            if (!name.isEmpty()) {
                if (const lxw_error e = worksheet_write_string(m_ws, at, 0, name.toUtf8().constData(), nullptr))
                    return e;
            }
        }
        for (int c = 1; c <= m_sheet.maxCols(); ++c) {
            const QVariant value = streamed ? streamed->value(c) : m_sheet.value(c, r);
            if (value.isNull() || !value.isValid())
                continue;
            // A streamed row is not read from the model, so its styles are resolved from the
            // values passed in.
            const SpreadStyles::Resolved s = streamed ? m_sheet.styleFor(c, r, *streamed) : m_sheet.styleAt(c, r);
            const int type = s[int(Prop::CellType)].isValid() ? s[int(Prop::CellType)].toInt() : Spread::Edit;
            const lxw_col_t col = lxw_col_t(c - 1 + m_lead);
            lxw_error e = LXW_NO_ERROR;
            double d = 0;
            if (type == Spread::Number || type == Spread::Currency) {
                // A value that does not read as a number leaves its cell empty rather than putting
                // text in a number column.
                if (!GridNumber(value, &d))
                    continue;
                const bool amount = type == Spread::Currency;
                const QVariant dec = s[int(Prop::DecPlaces)], sep = s[int(Prop::ShowSep)];
                // Unset settings differ by type: a Currency cell falls back to "#,##0", a Number
                // cell to "0.00".
                e = worksheet_write_number(m_ws, at, col, d,
                                           numberFormat(dec.isValid() ? dec.toInt() : (amount ? 0 : 2),
                                                        sep.isValid() ? sep.toBool() : amount));
            } else if (type == Spread::CheckBox) {
                e = worksheet_write_number(m_ws, at, col, truthy(value) ? 1 : 0, nullptr);
            } else if (type != Spread::Picture && type != Spread::Button) {
                const QString text = GridValueText(value);
                if (!text.isEmpty())
                    e = worksheet_write_string(m_ws, at, col, text.toUtf8().constData(), nullptr);
            }
            if (e)
                return e;
        }
        return LXW_NO_ERROR;
    }

    const SpreadModel& m_sheet;
    const int m_lead; // 1 when the row header's names are written as the first column
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_ws = nullptr;
    QHash<QString, lxw_format*> m_formats;
};

} // namespace

bool WriteSpreadXlsx(const SpreadModel& sheet, bool twoHeaderRows, const QString& path, QString* error,
                     const XlsxProgress& progress) {
    return Writer(sheet, path).run(twoHeaderRows, error, progress);
}
