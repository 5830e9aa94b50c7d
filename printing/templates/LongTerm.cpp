// The long-term rental bills: the standard statement (long02) with the shop's account and seal, and
// layout 1 (long01) with the monthly amount and the balance-confirmation sentence.
#include "TemplateKit.h"

#include <string>
#include <vector>

namespace tpl {

namespace {

// The sum of a line column from its first line down to the row above the formula's own, so that
// lines inserted for a long statement are counted too.
std::string columnSum(const char* col, int firstLine) {
    const std::string first = cell(col, firstLine);
    return "=SUM(OFFSET(" + first + ",0,0,ROW()-ROW(" + first + "),1))";
}

} // namespace

// Columns A..AH; the line cells sit in B, D, E, L, V, Y, AA, AD and AF, the narrow columns between
// them only carry the overflow of longer texts.
void WriteLong02(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    std::vector<double> w(34, 0.9);
    auto set = [&w](int col, double width) { w[size_t(col)] = width; };
    set(0, 1.5);   // A
    set(1, 4.5);   // B
    set(3, 10);    // D
    set(4, 12);    // E
    set(11, 21);   // L
    set(21, 10);   // V
    set(24, 9);    // Y
    set(26, 11);   // AA
    set(29, 9);    // AD
    set(30, 10);   // AE
    set(31, 12);   // AF
    s.widths(w);

    const auto [cap, val, amt] = FormLooks{};
    const Look num = valueLook("0", 1);

    s.title("B1:AH1", "거  래  명  세  서", 34);
    // The statement's number, and the customer's registration number beside it.
    rows(s, {"B:E", "J:U", "V:X", "Y:AH"}, {{2, {"발행번호", "등록번호"}}}, val);
    rows(s, {"B:E", "J:U", "V:X", "Y:AC", "AD", "AE:AH"}, {{3, {"거 래 처", "계산서번호", "일자"}}}, val);

    const struct {
        const char* col;
        const char* caption;
    } heads[] = {{"B", "No"},       {"D", "차량번호"}, {"E", "차  종"},   {"L", "대여기간"},
                 {"V", "대여료"},   {"Y", "기타비용"}, {"AA", "공급가액"}, {"AD", "부가세"},
                 {"AF", "청구금액"}};
    for (const auto& h : heads)
        s.put(cell(h.col, 4).c_str(), h.caption, cap);
    for (int r = 5; r <= 11; ++r) {
        s.put(cell("B", r).c_str(), "", num);
        s.put(cell("D", r).c_str(), "", val);
        s.put(cell("E", r).c_str(), "", val);
        s.put(cell("L", r).c_str(), "", val);
        for (const char* col : {"V", "Y", "AA", "AD", "AF"})
            s.put(cell(col, r).c_str(), "", amt);
    }
    s.put("B12:H12", "명세 건수", cap);
    s.put("I12:P12", "", val);
    // The statement's totals under its lines: supply, VAT and the amount claimed.
    const Look total = bolder(amt);
    s.put("Q12:Z12", "합      계", cap);
    for (const char* col : {"AA", "AD", "AF"})
        s.formula(cell(col, 12).c_str(), columnSum(col, 5), total);

    s.put("B14:AH14", "비  고", cap);
    s.height(15, 30);
    Look remark = val;
    remark.wrap = true;
    s.put("B15:AH15", "", remark);

    // The shop's account on the left, the shop as the supplier on the right.
    rows(s, {"B:D", "E:M"}, {{17, {"은  행"}}, {18, {"계좌번호"}}, {19, {"예 금 주"}}}, val);
    rows(s, {"T:W", "X:AH"}, {{16, {"등록번호"}}, {17, {"주  소"}}}, val);
    rows(s, {"T:W", "X:AE"}, {{18, {"상  호"}}}, val);
    rows(s, {"T:W", "X:AD"}, {{19, {"공 급 자"}}}, val);
    // "(인)" ends the representative's line; the seal goes into AF beside it.
    s.put("AE19", "(인)", plainLook(9, false, 2));
    s.height(18, 24);
    s.height(19, 24);
    s.printArea("A1:AH21");
}

// Columns A..R; lines in rows 19 to 27, their totals in row 28, the statement's remark in B29.
void WriteLong01(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths({1.5, 4.5, 12, 10, 9, 1, 12, 1, 22, 11, 1, 1, 11, 1, 11, 10, 11, 10});

    const auto [cap, val, amt] = FormLooks{};
    const Look num = valueLook("0", 1);

    s.title("B1:R1", "거  래  명  세  서", 34);
    rows(s, {"B:D", "E:H"}, {{5, {"거 래 처"}}, {7, {"계산서번호"}}}, val);
    rows(s, {"I", "J:L"}, {{6, {"작 성 일"}}}, val);
    rows(s, {"M:O", "P:R"}, {{5, {"등록번호"}}, {6, {"상  호"}}}, val);
    s.put("M7:O7", "주  소", cap);
    // The shop's address with its postcode takes two lines rather than running off the box.
    Look address = val;
    address.wrap = true;
    s.put("P7:R7", "", address);
    s.height(7, 30);

    s.put("B9:H9", "입금 계좌 (은행 / 계좌번호 / 예금주)", cap);
    s.put("B10:H10", "", val);
    s.put("B11:H11", "", val);
    s.put("B12:H12", "", val);

    s.height(15, 30);
    Look sentence = plainLook(10, true);
    sentence.wrap = true;
    s.put("B15:R15", "", sentence);

    const struct {
        const char* col;
        const char* caption;
    } heads[] = {{"B", "No"},   {"C", "비  고"},   {"D", "차량번호"}, {"G", "차  종"},
                 {"I", "대여기간"}, {"M", "월대여료"}, {"O", "청구대여료"}, {"P", "기타비용"},
                 {"Q", "공급가액"}, {"R", "부가세"}};
    for (const auto& h : heads)
        s.put(cell(h.col, 18).c_str(), h.caption, cap);
    for (int r = 19; r <= 27; ++r) {
        s.put(cell("B", r).c_str(), "", num);
        for (const char* col : {"C", "D", "G", "I"})
            s.put(cell(col, r).c_str(), "", val);
        for (const char* col : {"M", "O", "P", "Q", "R"})
            s.put(cell(col, r).c_str(), "", amt);
    }
    // The totals: the amount claimed (supply and VAT together), then each amount column's sum.
    const Look total = bolder(amt);
    s.put("B28:H28", "합        계", cap);
    s.put("I28", "청 구 금 액", cap);
    s.put("J28:N28", "", total);
    s.formula("J28", "=Q28+R28", total);
    for (const char* col : {"O", "P", "Q", "R"})
        s.formula(cell(col, 28).c_str(), columnSum(col, 19), total);
    s.height(29, 30);
    Look remark = val;
    remark.wrap = true;
    s.put("B29:R29", "", remark);
    s.printArea("A1:R30");
}

} // namespace tpl
