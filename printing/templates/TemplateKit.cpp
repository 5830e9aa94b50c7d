/*
 * Wraps libxlsxwriter so that a template can be described with A1 references and `Look` values. A
 * `Sheet` adds one A4 worksheet to the workbook it is given; `put` and `formula` turn a look into
 * a library format through `format`, which keeps one format per distinct look. `boxes` and `rows`
 * lay captions and empty boxes through `put`, with `cell`, `span` and `area` building the
 * references. `Templates` ties each output file name to the function that writes it.
 */
#include "TemplateKit.h"

namespace tpl {

namespace {

// Joins the fields of a look into one text for comparison. A field added to `Look` must be added
// here too, or two looks that differ only in it would share the first one's format.
std::string key(const Look& l) {
    return std::to_string(l.bold) + '|' + std::to_string(l.size) + '|' + std::to_string(l.caption) + '|' +
           std::to_string(l.box) + '|' + std::to_string(l.align) + '|' + std::to_string(l.wrap) + '|' +
           l.numFormat + '|' + std::to_string(l.title) + '|' + std::to_string(l.color) + '|' +
           std::to_string(l.vertical);
}

} // namespace

// The book must stay open while the sheet is used: the worksheet and its formats belong to the
// book and are freed by `workbook_close`, so there is no cleanup here.
Sheet::Sheet(lxw_workbook* book, const char* name) : m_book(book), m_ws(workbook_add_worksheet(book, name)) {
    worksheet_set_paper(m_ws, 9); // A4
    worksheet_set_portrait(m_ws);
    // Inches, in the order left, right, top, bottom.
    worksheet_set_margins(m_ws, 0.5, 0.5, 0.6, 0.6);
    worksheet_center_horizontally(m_ws);
    // One page wide and one high: larger content is shrunk, so extra rows or columns make the
    // whole print smaller instead of spilling onto a second page.
    worksheet_fit_to_pages(m_ws, 1, 1);
    worksheet_gridlines(m_ws, LXW_HIDE_ALL_GRIDLINES);
}

void Sheet::widths(const std::vector<double>& columns) {
    // Index 0 is column A, so 36 widths cover A to AJ; columns past the list keep the default
    // width.
    for (size_t i = 0; i < columns.size(); ++i)
        worksheet_set_column(m_ws, lxw_col_t(i), lxw_col_t(i), columns[i], nullptr);
}

// Rows count from 1 here and from 0 in the library, so row 1 is passed on as 0.
void Sheet::height(int row, double points) {
    worksheet_set_row(m_ws, lxw_row_t(row - 1), points, nullptr);
}

lxw_format* Sheet::format(const Look& look) {
    const std::string k = key(look);
    for (auto& f : m_formats)
        if (f.first == k)
            return f.second;
    lxw_format* f = workbook_add_format(m_book);
    format_set_font_name(f, kFont);
    // A title is 20 points whatever `size` says.
    format_set_font_size(f, look.title ? 20 : look.size);
    if (look.bold || look.title)
        format_set_bold(f);
    if (look.title)
        format_set_underline(f, LXW_UNDERLINE_DOUBLE);
    if (look.caption) {
        format_set_bg_color(f, 0xE8E8E8);
        format_set_pattern(f, LXW_PATTERN_SOLID);
    }
    if (look.box)
        format_set_border(f, LXW_BORDER_THIN);
    if (look.color != 0) {
        format_set_font_color(f, look.color);
        if (look.box)
            format_set_border_color(f, look.color);
    }
    // To the library 270 is not an angle but the code for upright letters stacked from top to
    // bottom.
    if (look.vertical)
        format_set_rotation(f, 270);
    // Captions and titles are centred even when `align` asks otherwise.
    const int align = look.caption || look.title ? 1 : look.align;
    format_set_align(f, align == 1 ? LXW_ALIGN_CENTER : align == 2 ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
    // Horizontal and vertical alignment are separate settings of a format, so this call does not
    // undo the one before.
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (look.wrap)
        format_set_text_wrap(f);
    if (!look.numFormat.empty())
        format_set_num_format(f, look.numFormat.c_str());
    m_formats.emplace_back(k, f);
    return f;
}

void Sheet::put(const char* ref, const std::string& text, const Look& look) {
    lxw_format* f = format(look);
    const std::string r = ref;
    const auto colon = r.find(':');
    // A range is merged, with the text in its first cell and the format on all of them, so the
    // border runs right round. The library refuses to merge a single cell, so one cell must come
    // without a colon.
    if (colon != std::string::npos) {
        const std::string a = r.substr(0, colon), b = r.substr(colon + 1);
        worksheet_merge_range(m_ws, lxw_name_to_row(a.c_str()), lxw_name_to_col(a.c_str()),
                              lxw_name_to_row(b.c_str()), lxw_name_to_col(b.c_str()), text.c_str(), f);
        return;
    }
    // A blank cell still carries its format, so an empty box keeps its border.
    if (text.empty())
        worksheet_write_blank(m_ws, lxw_name_to_row(ref), lxw_name_to_col(ref), f);
    else
        worksheet_write_string(m_ws, lxw_name_to_row(ref), lxw_name_to_col(ref), text.c_str(), f);
}

// For a merged box, `put` the range first and then call this with its first cell: the later write
// replaces that cell's content and leaves the merge in place.
void Sheet::formula(const char* ref, const std::string& formula, const Look& look) {
    worksheet_write_formula(m_ws, lxw_name_to_row(ref), lxw_name_to_col(ref), formula.c_str(), format(look));
}

void Sheet::printArea(const char* range) {
    const std::string r = range;
    const auto colon = r.find(':');
    // Without a colon, npos + 1 wraps to 0, so both ends become the same cell.
    const std::string a = r.substr(0, colon), b = r.substr(colon + 1);
    worksheet_print_area(m_ws, lxw_name_to_row(a.c_str()), lxw_name_to_col(a.c_str()),
                         lxw_name_to_row(b.c_str()), lxw_name_to_col(b.c_str()));
}

void Sheet::title(const char* ref, const std::string& text, double height) {
    worksheet_set_row(m_ws, lxw_name_to_row(ref), height, nullptr);
    put(ref, text, titleLook());
}

Look captionLook() {
    Look l;
    l.caption = true;
    l.bold = true;
    return l;
}

Look valueLook(const char* numFormat, int align) {
    Look l;
    l.numFormat = numFormat;
    l.align = align;
    return l;
}

Look titleLook() {
    Look l;
    l.title = true;
    l.box = false;
    return l;
}

Look plainLook(double size, bool bold, int align) {
    Look l;
    l.size = size;
    l.bold = bold;
    l.align = align;
    l.box = false;
    return l;
}

Look bolder(Look look) {
    look.bold = true;
    return look;
}

void boxes(Sheet& s, const std::vector<Box>& list, const Look& value) {
    const Look cap = captionLook();
    for (const Box& b : list) {
        s.put(b.captionRef, b.caption, cap);
        s.put(b.valueRef, "", value);
    }
}

std::string cell(const char* col, int row) { return col + std::to_string(row); }

// A `lastRow` of 0, the default, means one row. "B", "E", 12 and 14 give "B12:E14".
std::string span(const char* from, const char* to, int row, int lastRow) {
    return cell(from, row) + ":" + cell(to, lastRow > row ? lastRow : row);
}

std::string area(const std::string& columns, int row, int lastRow) {
    const auto colon = columns.find(':');
    const std::string from = columns.substr(0, colon);
    const std::string to = colon == std::string::npos ? from : columns.substr(colon + 1);
    // A single cell must come back as "E12", since `put` would try to merge "E12:E12". "E" on rows
    // 12 to 13 is a real range and gives "E12:E13".
    if (from == to && lastRow <= row)
        return cell(from.c_str(), row);
    return span(from.c_str(), to.c_str(), row, lastRow);
}

void rows(Sheet& s, const std::vector<const char*>& columns, const std::vector<FormRow>& list, const Look& value,
          int tall) {
    const Look cap = captionLook();
    for (const FormRow& r : list) {
        // `tall` counts the first row: row 6 with `tall` 2 ends at row 7.
        const int last = r.row + tall - 1;
        // More captions than columns is a fault of the description: `at` stops the program.
        for (size_t i = 0; i < r.captions.size(); ++i) {
            // Caption i takes entry 2 * i and its box the entry after it, so the third caption
            // uses entries 4 and 5.
            s.put(area(columns.at(2 * i), r.row, last).c_str(), r.captions[i], cap);
            s.put(area(columns.at(2 * i + 1), r.row, last).c_str(), "", value);
        }
    }
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Several files may share a writer, as Fine01, Fine02, Fine03 and Fine05 do.
const std::vector<Template>& Templates() {
    static const std::vector<Template> all = {
        {"Order0.xlsx", &WriteOrder0},
        {"Order1.xlsx", &WriteOrder1},
        {"Contract01.xlsx", &WriteContract01},
        {"Contract02.xlsx", &WriteContract02},
        {"Contract05.xlsx", &WriteContract05},
        {"Contract08.xlsx", &WriteContract08},
        {"Contract10.xlsx", &WriteContract10},
        {"Contract03.xlsx", &WriteContract03},
        {"Contract09.xlsx", &WriteContract09},
        {"Contract07.xlsx", &WriteContract07},
        {"TaxView.xlsx", &WriteTaxView},
        {"long01.xlsx", &WriteLong01},
        {"long02.xlsx", &WriteLong02},
        {"Fine01.xlsx", &WriteFineStandard},
        {"Fine02.xlsx", &WriteFineStandard},
        {"Fine03.xlsx", &WriteFineStandard},
        {"Fine05.xlsx", &WriteFineStandard},
        {"Fine04.xlsx", &WriteFine04},
        {"Fine06.xlsx", &WriteFine06},
        {"Fine07.xlsx", &WriteFine07},
        {"Fine08.xlsx", &WriteFine08},
        {"Acc.xlsx", &WriteAcc},
        {"AccB.xlsx", &WriteAccB},
        {"최고서및내용증명.xlsx", &WriteDemandLetter},
        {"PartnerDoc.xlsx", &WritePartnerDoc},
        {"Insu1.xlsx", &WriteInsu1},
        {"Insu2.xlsx", &WriteInsu2},
        {"Insu3.xlsx", &WriteInsu3},
        {"Insu6.xlsx", &WriteInsu6},
        {"Insu7.xlsx", &WriteInsu7},
        {"Insu11.xlsx", &WriteInsu11},
        {"InsuB.xlsx", &WriteInsuB},
        {"Insu4.xlsx", &WriteInsu4},
        {"InsuA.xlsx", &WriteInsuA},
        {"InsuC.xlsx", &WriteInsuC},
        {"Month.xlsx", &WriteMonth},
        {"PrintMonthSum.xlsx", &WritePrintMonthSum},
    };
    return all;
}

} // namespace tpl
