// The tax invoice on paper: the supplier's block in red, the receiver's in blue, the totals split
// into digit boxes. The print writes the registration numbers and the two totals into the
// auxiliary cells of columns CB and CC, far right of the print area; the boxes and the blank count
// are formulas over them, worked out when the spreadsheet program opens the copy. The columns are
// not hidden: a converter draws hidden cells at the page's edge ("###" for a number).
#include "TemplateKit.h"

#include <string>
#include <vector>

namespace tpl {

namespace {

constexpr unsigned kRed = 0xC00000;
constexpr unsigned kBlue = 0x1F3F9F;

Look colored(Look l, unsigned color) {
    l.color = color;
    l.wrap = l.caption;
    return l;
}

std::string col(int c) { // 1 -> "A"
    std::string s;
    while (c > 0) {
        const int r = (c - 1) % 26;
        s.insert(s.begin(), char('A' + r));
        c = (c - 1) / 26;
    }
    return s;
}

std::string cellRef(int row, int c) {
    return col(c) + std::to_string(row);
}

// The digit `fromRight` (1 = units) of the amount in `source`, empty where the amount is shorter.
std::string digitFormula(const std::string& source, int fromRight) {
    const std::string t = "TEXT(" + source + ",\"0\")";
    return "=IF(" + source + "=\"\",\"\",IF(LEN(" + t + ")>=" + std::to_string(fromRight) + ",MID(" + t +
           ",LEN(" + t + ")-" + std::to_string(fromRight - 1) + ",1),\"\"))";
}

std::string block(int row, int first, int lastRow, int last) {
    return cellRef(row, first) + ":" + cellRef(lastRow, last);
}

// A party's block from column `first` (1 for the supplier's A, 17 for the receiver's Q): its name
// down the side, then each caption and the box the print writes; the registration number's box
// shows the auxiliary cell `aux`.
void party(Sheet& s, int first, const char* name, const Look& caption, const Look& side, const Look& val,
           const Look& centre, const char* aux) {
    s.put(block(4, first, 10, first).c_str(), name, side);
    s.put(block(4, first + 1, 5, first + 3).c_str(), "등록번호", caption);
    s.put(block(4, first + 4, 5, first + 15).c_str(), "", centre);
    s.formula(cellRef(4, first + 4).c_str(), std::string("=IF(") + aux + "=\"\",\"\"," + aux + ")", centre);
    // Name and representative, the address, business and item: rows 6 and 7, 8 and 9, then 10.
    const struct {
        int row, lastRow;
        const char* caption;
        const char* second; // the caption of the box's right half, or none across the block
    } lines[] = {{6, 7, "상  호\n(법인명)", "성명"}, {8, 9, "사업장\n주  소", nullptr}, {10, 10, "업  태", "종목"}};
    for (const auto& l : lines) {
        s.put(block(l.row, first + 1, l.lastRow, first + 3).c_str(), l.caption, caption);
        if (!l.second) {
            s.put(block(l.row, first + 4, l.lastRow, first + 15).c_str(), "", val);
            continue;
        }
        s.put(block(l.row, first + 4, l.lastRow, first + 8).c_str(), "", val);
        s.put(block(l.row, first + 9, l.lastRow, first + 10).c_str(), l.second, caption);
        s.put(block(l.row, first + 11, l.lastRow, first + 15).c_str(), "", val);
    }
}

} // namespace

void WriteTaxView(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths(std::vector<double>(36, 2.9));

    const Look red = colored(captionLook(), kRed);
    const Look blue = colored(captionLook(), kBlue);
    Look redSide = red;
    redSide.vertical = true;
    Look blueSide = blue;
    blueSide.vertical = true;
    const Look val = colored(valueLook(), kBlue);
    const Look centre = colored(valueLook("", 1), kBlue);
    const Look amount = colored(valueLook("#,##0", 2), kBlue);
    const Look digit = colored(valueLook("", 1), kBlue);
    Look title = colored(titleLook(), kBlue);
    title.size = 20;
    const Look aux = valueLook();

    s.height(1, 34);
    s.put("A1:V1", "세  금  계  산  서", title);
    s.put("W1:AJ1", "(공급받는자 보관용)", colored(plainLook(9, false, 1), kBlue));
    s.put("W2:Z2", "책 번 호", blue);
    s.put("AA2:AC2", "", centre); // volume (col 27)
    s.put("AD2:AF2", "", centre); // issue (col 30)
    s.put("AG2:AH2", "권", blue);
    s.put("AI2:AJ2", "호", blue);
    s.put("W3:Z3", "일련번호", blue);
    s.put("AA3:AJ3", "", centre); // serial (col 27)

    // The two party blocks: captions, then the values the print writes.
    party(s, 1, "공 급 자", red, redSide, val, centre, "CB4");
    party(s, 17, "공급받는자", blue, blueSide, val, centre, "CC4");

    // Date, blank count, the supply amount's eleven boxes, the VAT's ten boxes, the remark.
    s.put("A12:D12", "작    성", blue);
    s.put("E12:P12", "공  급  가  액", blue);
    s.put("Q12:Z12", "세      액", blue);
    s.put("AA12:AF12", "비    고", blue);
    s.put("A13:B13", "년", blue);
    s.put("C13", "월", blue);
    s.put("D13", "일", blue);
    s.put("E13", "공란", blue);
    const char* places[] = {"백", "십", "억", "천", "백", "십", "만", "천", "백", "십", "일"};
    for (int i = 0; i < 11; ++i)
        s.put(cellRef(13, 6 + i).c_str(), places[i], blue);
    for (int i = 0; i < 10; ++i)
        s.put(cellRef(13, 17 + i).c_str(), places[i + 1], blue);
    s.put("AA13", "", blue);
    s.put("AB13:AF14", "", colored(valueLook("", 0), kBlue)); // remark (col 28)
    s.put("A14:B14", "", centre);                             // year
    s.put("C14", "", centre);                                 // month
    s.put("D14", "", centre);                                 // day
    s.formula("E14", "=IF(CB14=\"\",\"\",11-LEN(TEXT(CB14,\"0\")))", digit);
    for (int i = 0; i < 11; ++i)
        s.formula(cellRef(14, 6 + i).c_str(), digitFormula("$CB$14", 11 - i), digit);
    for (int i = 0; i < 10; ++i)
        s.formula(cellRef(14, 17 + i).c_str(), digitFormula("$CB$15", 10 - i), digit);
    s.put("AA14", "", blue);

    // The lines: four rows of month, day, item, standard, quantity, unit price, supply, VAT.
    s.put("A15", "월", blue);
    s.put("B15", "일", blue);
    s.put("C15:H15", "품      목", blue);
    s.put("I15:K15", "규격", blue);
    s.put("L15:N15", "수량", blue);
    s.put("O15:S15", "단   가", blue);
    s.put("T15:Y15", "공 급 가 액", blue);
    s.put("Z15:AE15", "세   액", blue);
    s.put("AF15", "비고", blue);
    for (int row = 16; row <= 19; ++row) {
        const std::string r = std::to_string(row);
        s.put(("A" + r).c_str(), "", centre);
        s.put(("B" + r).c_str(), "", centre);
        s.put(("C" + r + ":H" + r).c_str(), "", val);
        s.put(("I" + r + ":K" + r).c_str(), "", centre);
        s.put(("L" + r + ":N" + r).c_str(), "", amount);
        s.put(("O" + r + ":S" + r).c_str(), "", amount);
        s.put(("T" + r + ":Y" + r).c_str(), "", amount);
        s.put(("Z" + r + ":AE" + r).c_str(), "", amount);
        s.put(("AF" + r).c_str(), "", val);
    }

    // The settlement: total, cash, cheque, note, credit, and the kind of the document.
    const char* settlement[] = {"합 계 금 액", "현    금", "수    표", "어    음", "외상미수금"};
    for (int i = 0; i < 5; ++i)
        s.put(block(20, 1 + 5 * i, 20, 5 + 5 * i).c_str(), settlement[i], blue);
    s.put("Z20:AC21", "이 금액을", blue);
    s.put("AD20:AF21", "", centre); // TTaxTypeNm (col 30)
    s.put("AG20:AJ21", "함", blue);
    for (int i = 0; i < 5; ++i)
        s.put(block(21, 1 + 5 * i, 21, 5 + 5 * i).c_str(), "", amount);

    // The auxiliary cells: registration numbers (row 4), supply (row 14) and VAT (row 15) totals.
    for (const char* ref : {"CB4", "CC4", "CB14", "CB15"})
        s.put(ref, "", aux);
    s.printArea("A1:AJ21");
}

} // namespace tpl
