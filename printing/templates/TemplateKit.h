// What a template description is written with: an A4 sheet named as its document wants, cells
// with captions, boxed value cells, merges and number formats, all in a Korean font.
#pragma once

#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace tpl {

// How a cell looks; formats are made once per distinct look.
struct Look {
    bool bold = false;
    double size = 10;
    bool caption = false; // grey fill, centred
    bool box = true;      // thin lines around
    int align = 0;        // 0 left, 1 centre, 2 right
    bool wrap = false;
    std::string numFormat; // "" for General
    bool title = false;    // the document's title: large, underlined twice
    unsigned color = 0;    // text and lines in this colour (0xRRGGBB); 0 for black
    bool vertical = false; // text written top to bottom
};

class Sheet {
public:
    Sheet(lxw_workbook* book, const char* name);
    void widths(const std::vector<double>& columns);
    void height(int row, double points);
    // `ref` "A1" or "A1:C1" (merged); text may be empty for a value cell that the print fills.
    void put(const char* ref, const std::string& text, const Look& look);
    void printArea(const char* range);
    // The document's title in `ref`, its row `height` points high.
    void title(const char* ref, const std::string& text, double height);
    // A formula cell ("=..."), its value worked out by the spreadsheet program when it opens.
    void formula(const char* ref, const std::string& formula, const Look& look);
    lxw_worksheet* raw() { return m_ws; }

private:
    lxw_format* format(const Look& look);
    lxw_workbook* m_book;
    lxw_worksheet* m_ws;
    std::vector<std::pair<std::string, lxw_format*>> m_formats;
};

// The font of every template: Korean glyphs on any machine that has Noto CJK.
inline const char* kFont = "Noto Sans CJK KR";

// Looks used by the descriptions.
Look captionLook();
Look valueLook(const char* numFormat = "", int align = 0);
Look titleLook();
Look plainLook(double size = 10, bool bold = false, int align = 0);
// The same look in bold: the total under a form's amounts.
Look bolder(Look look);

// The three looks of most forms, taken as `const auto [cap, val, amt] = FormLooks{};`: captions,
// text boxes and amount boxes.
struct FormLooks {
    Look cap = captionLook();
    Look val = valueLook();
    Look amt = valueLook("#,##0", 2);
};

using Writer = void (*)(lxw_workbook*);
struct Template {
    const char* file;
    Writer write;
};

// A caption and the box beside it that the print fills; refs as `Sheet::put` takes them.
struct Box {
    const char* caption;
    const char* captionRef;
    const char* valueRef;
};
// Each caption in the caption look, then its empty box in `value`'s, in the order listed.
void boxes(Sheet& s, const std::vector<Box>& list, const Look& value);

// Rows of captioned boxes over one set of columns. `columns` names a caption's columns, then its
// box's, and so on ("A:E", "F:P", "Q:T", "U:AD"; "E" for one column); each row's captions fill
// them from the left. Every box is `tall` rows high, from its row down.
struct FormRow {
    int row;
    std::vector<const char*> captions;
};
void rows(Sheet& s, const std::vector<const char*>& columns, const std::vector<FormRow>& list, const Look& value,
          int tall = 1);

// "B" and 12 give "B12"; "B", "E" and 12 give "B12:E12", and down to `lastRow` where it is later.
std::string cell(const char* col, int row);
std::string span(const char* from, const char* to, int row, int lastRow = 0);
// A column range as `rows` takes it ("A:E" or "E") on `row`, down to `lastRow` where it is later.
std::string area(const std::string& columns, int row, int lastRow = 0);

// Every template the program builds.
const std::vector<Template>& Templates();
void WriteOrder0(lxw_workbook* book);
void WriteOrder1(lxw_workbook* book);
void WriteContract05(lxw_workbook* book);
void WriteContract08(lxw_workbook* book);
void WriteContract01(lxw_workbook* book);
void WriteContract02(lxw_workbook* book);
void WriteContract10(lxw_workbook* book);
void WriteContract03(lxw_workbook* book);
void WriteContract09(lxw_workbook* book);
void WriteContract07(lxw_workbook* book);
void WriteTaxView(lxw_workbook* book);
void WriteLong01(lxw_workbook* book);
void WriteLong02(lxw_workbook* book);
void WriteFineStandard(lxw_workbook* book);
void WriteFine04(lxw_workbook* book);
void WriteFine06(lxw_workbook* book);
void WriteFine07(lxw_workbook* book);
void WriteFine08(lxw_workbook* book);
void WriteAcc(lxw_workbook* book);
void WriteAccB(lxw_workbook* book);
void WriteDemandLetter(lxw_workbook* book);
void WritePartnerDoc(lxw_workbook* book);
void WriteInsu1(lxw_workbook* book);
void WriteInsu2(lxw_workbook* book);
void WriteInsu3(lxw_workbook* book);
void WriteInsu6(lxw_workbook* book);
void WriteInsu7(lxw_workbook* book);
void WriteInsu11(lxw_workbook* book);
void WriteInsuB(lxw_workbook* book);
void WriteInsu4(lxw_workbook* book);
void WriteInsuA(lxw_workbook* book);
void WriteInsuC(lxw_workbook* book);
void WriteMonth(lxw_workbook* book);
void WritePrintMonthSum(lxw_workbook* book);

} // namespace tpl
