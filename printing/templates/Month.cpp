// The office schedule's month sheet: the month's caption on top, the weekday captions, and six
// weeks of seven day boxes, each four columns wide and five rows high, whose top-left cell takes
// the day's number and its entries (lines that wrap). Sheet "Quillon", A4 landscape.
#include "TemplateKit.h"

#include <vector>

namespace tpl {

void WriteMonth(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    worksheet_set_landscape(s.raw());
    worksheet_set_margins(s.raw(), 0.4, 0.4, 0.4, 0.4);
    s.widths(std::vector<double>(28, 4.6));

    s.height(1, 30);
    Look title = plainLook(16, true, 0);
    s.put("A1:AB1", "", title);

    const char* days[] = {"일", "월", "화", "수", "목", "금", "토"};
    const unsigned colours[] = {0xFF0000, 0, 0, 0, 0, 0, 0x0000C0};
    s.height(2, 18);
    for (int k = 0; k < 7; ++k) {
        Look cap = captionLook();
        cap.color = colours[k];
        char from[8], to[8];
        lxw_col_to_name(from, lxw_col_t(k * 4), 0);
        lxw_col_to_name(to, lxw_col_t(k * 4 + 3), 0);
        s.put((std::string(from) + "2:" + to + "2").c_str(), days[k], cap);
    }

    // The day boxes: top-left, wrapping, small enough for several entries.
    lxw_format* box = workbook_add_format(book);
    format_set_font_name(box, kFont);
    format_set_font_size(box, 8);
    format_set_border(box, LXW_BORDER_THIN);
    format_set_align(box, LXW_ALIGN_LEFT);
    format_set_align(box, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(box);
    for (int row = 3; row <= 32; ++row)
        s.height(row, 16.5);
    for (int week = 0; week < 6; ++week)
        for (int k = 0; k < 7; ++k) {
            const lxw_row_t top = lxw_row_t(2 + week * 5);
            const lxw_col_t left = lxw_col_t(k * 4);
            worksheet_merge_range(s.raw(), top, left, top + 4, left + 3, "", box);
        }
    s.printArea("A1:AB32");
}

} // namespace tpl
