// The statement summary of a year as a report: the title line, two caption rows, a row per month and
// the totals, on two A4 landscape pages scaled to the page width, the statements and charges on the
// first, the other items and what was paid on the second, the title, the captions and the month
// column on both. Sheet "Quillon"; the print writes the title into B1 and T1 (one for each page) and
// the figures into B5:AL17.
#include "TemplateKit.h"

#include <string>
#include <vector>

namespace tpl {

namespace {

// "A" for column 0, "AK" for 36.
std::string letters(int col) {
    std::string s;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        s.insert(s.begin(), char('A' + (c - 1) % 26));
    return s;
}

std::string at(int col, int row) { return letters(col) + std::to_string(row); }
std::string span(int col, int row, int col2, int row2) { return at(col, row) + ":" + at(col2, row2); }

} // namespace

// Column 0 the months; columns 1 to 35 the figures 4 to 38 of the screen's grid, 36 the utilisation,
// 37 the lines that name no rental.
void WritePrintMonthSum(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    lxw_worksheet* ws = s.raw();
    worksheet_set_landscape(ws);
    worksheet_set_paper(ws, 9); // A4
    worksheet_set_margins(ws, 0.3, 0.3, 0.5, 0.5);
    // Each half fills the page's width at this scale; the break falls before "대여외 요금".
    worksheet_set_print_scale(ws, 63);
    static lxw_col_t breaks[] = {19, 0};
    worksheet_set_v_pagebreaks(ws, breaks);
    worksheet_repeat_columns(ws, 0, 0);
    worksheet_repeat_rows(ws, 0, 3);
    worksheet_set_footer(ws, "&C&P / &N");

    std::vector<double> w{7, 5, 10, 5, 10, 5, 10, 5, 10, 5, 10, 5, 10, 10, 9, 9, 9, 9, 9,
                          9, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 10, 10, 9, 7, 10};
    s.widths(w);

    Look cap = captionLook();
    cap.size = 9;
    cap.wrap = true;
    Look figure = valueLook("#,##0", 2);
    figure.size = 9;
    Look rate = valueLook("", 1);
    rate.size = 9;
    Look title = plainLook(16, true, 1);

    s.height(1, 30);
    s.put("B1:S1", "", title);
    s.put("T1:AL1", "", title);

    s.put("A3:A4", "월", cap);
    // A group's caption over its columns, its parts below.
    const struct {
        int first, last;
        const char* caption;
    } groups[] = {{1, 2, "총 청구현황"},  {3, 4, "임시 현황"},      {5, 6, "일반 청구현황"}, {7, 8, "중기 청구현황"},
                  {9, 10, "장기 청구현황"}, {11, 12, "보험대차 청구현황"}, {19, 32, "대여외 요금"}};
    for (const auto& g : groups)
        s.put(span(g.first, 3, g.last, 3).c_str(), g.caption, cap);
    for (int c = 1; c <= 12; ++c)
        s.put(at(c, 4).c_str(), c % 2 ? "건수" : "금액", cap);
    const char* items[] = {"총 합계", "배회차", "일반자차", "슈퍼자차", "네비게이션", "편도요금", "수리비용",
                           "청구손실비", "유류비용", "범칙금", "사고면책금", "사고보상금", "보증금", "기타비용"};
    for (int i = 0; i < 14; ++i)
        s.put(at(19 + i, 4).c_str(), items[i], cap);
    const struct {
        int col;
        const char* caption;
    } singles[] = {{13, "총정산금액"}, {14, "표준요금"}, {15, "할인금액"}, {16, "대여요금"}, {17, "초과요금"},
                   {18, "환불요금"},  {33, "총입금액"}, {34, "총미수액"}, {35, "부가세"},   {36, "운행율"},
                   {37, "대여없는 청구"}};
    for (const auto& c : singles)
        s.put(span(c.col, 3, c.col, 4).c_str(), c.caption, cap);
    s.height(3, 18);
    s.height(4, 18);

    for (int m = 1; m <= 13; ++m) {
        const int row = 4 + m;
        s.height(row, 18);
        s.put(at(0, row).c_str(), m < 13 ? std::to_string(m) + "월" : "합계", cap);
        for (int c = 1; c <= 35; ++c)
            s.put(at(c, row).c_str(), "", figure);
        s.put(at(36, row).c_str(), "", rate);
        s.put(at(37, row).c_str(), "", figure);
    }
    s.printArea("A1:AL17");
}

} // namespace tpl
