// The firms' own contract forms: Contract10 prices the days and remaining hours on the form,
// Contract09 is one row of the insurer's claim columns over a printed form that shows it, Contract07
// writes dates and amounts out in words, and Contract03 splits every date into its parts and lists
// the extra charges line by line. Each box starts at the cell its value is written to.
#include "TemplateKit.h"

#include <string>

namespace tpl {

namespace {

// Sets one width for the first `columns` columns and one height for rows 1 to `rows`, so a form
// can be laid out as merged ranges over an even mesh. Rows count from one here, as in cell names.
// The parentheses around the vector's arguments matter: they ask for `columns` copies of `width`,
// where braces would ask for a list of elements.
void grid(Sheet& s, int columns, double width, int rows, double height) {
    s.widths(std::vector<double>(size_t(columns), width));
    for (int r = 1; r <= rows; ++r)
        s.height(r, height);
}

} // namespace

// Lays the form over a mesh of 60 narrow columns, A to BH, and 113 low rows, so that boxes of
// unrelated widths can share one sheet. It writes captions, units and empty styled boxes but no
// formulas, so the amounts and the total have to arrive as finished values. A box that moves needs
// the same move in whatever fills it, because the first cell of its range is its address.
void WriteContract10(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    grid(s, 60, 1.6, 113, 11);
    const Look val = valueLook();
    const Look num = valueLook("0", 2);
    s.put("A1:BH4", "자 동 차 대 여 계 약 서", titleLook());
    // Each entry is a caption, the caption's range and the value's range. Most captions stand
    // above their value on the same columns, as A10:L12 over A13:L15, while the contract number
    // and the insurance items have theirs to the left. The ranges must not overlap, since Excel
    // rejects a sheet whose merged cells cross.
    boxes(s,
          {{"계약번호", "AF6:AO8", "AP6:BH8"},
           {"차 종", "A10:L12", "A13:L15"},
           {"차량번호", "M10:AA12", "M13:AA15"},
           {"인도장소", "AB10:AO12", "AB13:AO15"},
           {"인도일시", "AP10:BH12", "AP13:BH15"},
           {"운 전 자", "A16:N18", "A19:N21"},
           {"고객번호", "O16:AA18", "O19:AA21"},
           {"반납장소", "AB16:AO18", "AB19:AO21"},
           {"반납일시", "AP16:BH18", "AP19:BH21"},
           {"주민번호", "A22:N24", "A25:N27"},
           {"면허발급일 / 종류", "O22:AA24", "O25:AA27"},
           {"출고 km", "AB22:AK24", "AB25:AK27"},
           {"입고 km", "AL22:AT24", "AL25:AT27"},
           {"주행 km", "AU22:BH24", "AU25:BH27"},
           {"면허번호", "A28:N30", "A31:N33"},
           {"휴 대 폰", "O28:AA30", "O31:AA33"},
           {"피해차량", "AB28:AE30", "AF28:AO30"},
           {"피해차종", "AB32:AE34", "AF32:AO34"},
           {"공 업 사", "AB35:AE37", "AF35:AO37"},
           {"보험사", "AP28:AS30", "AT28:BH30"},
           {"접수번호", "AP32:AS34", "AT32:BH34"},
           {"담 당 자", "AP35:AS37", "AT35:BH37"},
           {"전화번호", "AP38:AS40", "AT38:BH40"},
           {"팩    스", "AP41:AS43", "AT41:BH43"},
           {"주 소", "A34:N36", "A37:N39"},
           {"면허만료", "O34:AA36", "O37:AA39"},
           {"제2운전자", "A40:N42", "A43:N45"},
           {"주민번호", "O40:AA42", "O43:AA45"},
           {"면허번호", "A46:N47", "A48:N50"},
           {"휴 대 폰", "O46:AA47", "O48:AA50"},
           {"주 소", "A51:N53", "A54:N56"},
           {"면허만료", "O51:AA53", "O54:AA56"}},
          val);
    s.put("A60:BH62", "■ 대여기간 및 요금", plainLook(10, true));
    const Look cap = captionLook();
    // The empty number format leaves these amounts without digit grouping from the template,
    // unlike the itemised lines further down, which set "#,##0".
    const Look amt = valueLook("", 2);
    s.put("A64:AA67", "대여 일수", cap);
    s.put("AB64:AE67", "", num);
    s.put("AF64:AO67", "일 요금", cap);
    s.put("AP64:BH67", "", amt);
    s.put("A69:AA72", "추가 시간", cap);
    s.put("AB69:AE72", "", num);
    s.put("AF69:AO72", "시간 요금", cap);
    s.put("AP69:BH72", "", amt);
    s.put("A74:AB77", "총 대여기간", cap);
    // The total period is split over two number boxes with their units between and after them: 3
    // days and 5 hours take 3 in AC74 and 5 in AG74 and read "3 일 5 시간". The units are cells of
    // their own, so the boxes can stay plain numbers.
    s.put("AC74:AE77", "", num);
    s.put("AF74:AF77", "일", plainLook(10, false, 1));
    s.put("AG74:AI77", "", num);
    s.put("AJ74:AL77", "시간", plainLook(10, false, 1));
    s.put("A80:AA83", "할 인 율", cap);
    s.put("AB80:AO83", "", val);
    s.put("AP80:BH83", "", amt);
    s.put("A85:AE88", "과 실 율", cap);
    s.put("AF85:BH88", "", val);
    s.put("A90:AO93", "합 계 금 액", cap);
    const Look total = bolder(amt);
    s.put("AP90:BH93", "", total);
    // What the total holds, one line each under it; the print writes the captions.
    s.put("A95:BH96", "■ 합계금액 내역", plainLook(10, true));
    // The look is copied and then given its number format, because the plainLook call passes none.
    // With "#,##0" an amount of 12500 shows as 12,500 and stays a number in the cell.
    Look lineAmount = plainLook(10, false, 2);
    lineAmount.numFormat = "#,##0";
    // Eight lines of two rows each, the first on rows 97 and 98 and the last on 111 and 112. A
    // ninth would need rows 113 and 114 and run past both the grid and the print area, which end
    // at 113.
    for (int r = 97; r <= 111; r += 2) {
        const std::string a = std::to_string(r), b = std::to_string(r + 1);
        // The joined string is a temporary that lives until the call returns, so its c_str() is
        // valid for the call but must not be kept in a variable.
        s.put(("A" + a + ":AO" + b).c_str(), "", plainLook(10));
        s.put(("AP" + a + ":BH" + b).c_str(), "", lineAmount);
    }
    s.printArea("A1:BH113");
}

// Works on a coarser mesh than Contract10, 26 columns by 68 rows, and takes its repeated parts
// from small tables of rows: the three dates, the amounts and the two parties. Moving one of these
// boxes means changing its row in the table, and the cell names follow from it.
void WriteContract03(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    // The even widths have to come first: the loop below widens A, B, J, K and P from 4.6 to 7.5,
    // and the later setting of a column is the one that holds.
    grid(s, 26, 4.6, 68, 14);
    // Caption columns wide enough for their words.
    for (const char* col : {"A:B", "J:K", "P:P"})
        worksheet_set_column(s.raw(), lxw_name_to_col(col), lxw_name_to_col_2(col), 7.5, nullptr);
    const Look val = valueLook();
    const Look cap = captionLook();
    const Look amt = valueLook("#,##0", 2);
    s.put("A1:Z2", "자 동 차 대 여 계 약 서", titleLook());
    s.put("R4:U4", "계약번호", cap);
    s.put("V4:Z4", "", val);
    s.put("B8:K8", "차 종", cap);
    s.put("L8:O8", "차량번호", cap);
    s.put("B10:K10", "", val);
    s.put("L10:O10", "", val);
    // `row` is the row of the date's parts; the caption goes one row higher in column P. For 9 the
    // caption is in P8 and the parts are in Q9, R9, T9, W9 and X9.
    const struct {
        int row;
        const char* caption;
    } times[] = {{9, "대여일시"}, {13, "반납예정"}, {17, "실제반납"}};
    for (const auto& t : times) {
        const std::string r = std::to_string(t.row);
        s.put(("P" + std::to_string(t.row - 1)).c_str(), t.caption, cap);
        // One box for each part of the date. The columns are not consecutive: S, U and V are left
        // without a box.
        for (const char* c : {"Q", "R", "T", "W", "X"})
            s.put((std::string(c) + r).c_str(), "", valueLook("", 1));
    }
    s.put("P21:R21", "대여기간", cap);
    s.put("S21:Z21", "", val);
    s.put("O22", "km", cap);
    s.put("P22", "", val);
    s.put("Q22", "", val);
    s.put("P24", "할인율", cap);
    s.put("Q24", "", val);
    // The rows are listed rather than counted because the spacing is uneven: they go by twos from
    // 22 to 42, and the last is 45. They are kept as text since they only serve to build names,
    // "22" giving S22:V22 for the caption and W22:Z22 for the amount.
    const struct {
        const char* row;
        const char* caption;
    } amounts[] = {{"22", "기준요금"}, {"24", "대여요금"}, {"26", "추가선택"}, {"28", "회차료"},
                   {"30", "배차료"},   {"32", "자차보험"}, {"34", "초과액"},   {"36", "환불액"},
                   {"38", "합계금액"}, {"40", "추가 1"},   {"42", "추가 2"},   {"45", "기타"}};
    for (const auto& a : amounts) {
        s.put((std::string("S") + a.row + ":V" + a.row).c_str(), a.caption, cap);
        s.put((std::string("W") + a.row + ":Z" + a.row).c_str(), "", amt);
    }
    // Below them, the charges of the total that have no box of their own; the print writes the
    // captions.
    Look lineAmount = plainLook(10, false, 2);
    lineAmount.numFormat = "#,##0";
    // Five lines on rows 47, 49, 51, 53 and 55. A sixth on row 57 would cross the merged P57:Z57
    // written further down.
    for (int r = 47; r <= 55; r += 2) {
        const std::string n = std::to_string(r);
        s.put(("S" + n + ":V" + n).c_str(), "", plainLook(10, true, 1));
        s.put(("W" + n + ":Z" + n).c_str(), "", lineAmount);
    }
    // The numbers are sheet rows, one for each item of a party, in the order of the fields. The
    // two parties are not the same block shifted down: the renter has name and customer number
    // together on row 16, the driver has them on 28 and 27. Each party therefore needs its own
    // full set.
    const struct {
        const char* caption;
        int name, code, jumin, address, tel, mobile, licence;
    } parties[] = {{"임 차 인", 16, 16, 19, 21, 21, 22, 24}, {"운 전 자", 28, 27, 30, 32, 31, 32, 35}};
    for (const auto& p : parties) {
        const auto r = [](int row) { return std::to_string(row); };
        s.put(("A" + r(p.name)).c_str(), p.caption, cap);
        s.put(("C" + r(p.name) + ":I" + r(p.name)).c_str(), "", val);
        s.put(("J" + r(p.code)).c_str(), "고객번호", cap);
        s.put(("K" + r(p.code)).c_str(), "", val);
        s.put(("B" + r(p.jumin)).c_str(), "주민번호", cap);
        s.put(("C" + r(p.jumin) + ":I" + r(p.jumin)).c_str(), "", val);
        s.put(("B" + r(p.address)).c_str(), "주 소", cap);
        // The address may run to J, one column further than the name, because K on its row belongs
        // to the telephone items.
        s.put(("C" + r(p.address) + ":J" + r(p.address)).c_str(), "", val);
        s.put(("K" + r(p.tel)).c_str(), "전화", cap);
        s.put(("L" + r(p.tel) + ":O" + r(p.tel)).c_str(), "", val);
        // The renter's mobile is on row 22, below the address on row 21, and gets its caption in
        // K22. The driver's shares row 32 with the address, so the caption is left out there and
        // only the box L32:O32 is made.
        if (p.mobile != p.address) {
            s.put(("K" + r(p.mobile)).c_str(), "휴대폰", cap);
        }
        s.put(("L" + r(p.mobile) + ":O" + r(p.mobile)).c_str(), "", val);
        s.put(("B" + r(p.licence)).c_str(), "면허번호", cap);
        s.put(("C" + r(p.licence) + ":I" + r(p.licence)).c_str(), "", val);
        s.put(("J" + r(p.licence)).c_str(), "유효기간", cap);
        s.put(("K" + r(p.licence) + ":O" + r(p.licence)).c_str(), "", val);
    }
    s.put("A57:O57", "위와 같이 자동차 대여 계약을 체결합니다.", plainLook(9));
    s.put("P57:Z57", "", plainLook(10, false, 1));
    s.put("A61:Z61", "■ 보험 대차", plainLook(10, true));
    boxes(s,
          {{"피해차량", "A63", "B63:H63"},
           {"보험사", "I63", "J63:O63"},
           {"담당자", "A65", "B65:H65"},
           {"연락처", "I65", "J65:O65"},
           {"공업사", "A67", "B67:H67"},
           {"접수번호", "I67", "J67:O67"}},
          val);
    // The print area repeats the grid's 26 columns and 68 rows; a row added to the form must be
    // added to both.
    s.printArea("A1:Z68");
}

// The sheet has two kinds of boxes. Those about the renter, the car, the period and the insurance
// case are formulas on row 2 and must be filled through that row, since writing into the box
// itself would replace the formula. The drivers, the shop's lines and the itemised charges have no
// claim column and are filled directly. Moving a claim column means changing the formulas that
// name it as well.
void WriteContract09(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    const Look cap = captionLook();
    const Look val = valueLook();
    // Rows 1 and 2 are the insurer's claim row, one column per item, kept for copying into the
    // insurer's own sheet; the page prints the form below it, whose boxes show the claim row's
    // cells through formulas. Columns A to E carry the form; the claim columns beyond stay off it.
    s.widths(std::vector<double>(53, 12));
    // These calls follow the even width of 12 and replace it for the form's five columns. The
    // library counts columns from zero, so 0 is A and 4 is E. The 53 columns set before reach BA,
    // the last claim column.
    worksheet_set_column(s.raw(), 0, 0, 17, nullptr);   // A
    worksheet_set_column(s.raw(), 1, 1, 1.5, nullptr);  // B
    worksheet_set_column(s.raw(), 2, 2, 34, nullptr);   // C
    worksheet_set_column(s.raw(), 3, 3, 17, nullptr);   // D
    worksheet_set_column(s.raw(), 4, 4, 22, nullptr);   // E
    const struct {
        const char* col;
        const char* caption;
    } heads[] = {{"C", "사고일자"},   {"D", "보험사"},   {"E", "접수번호"},  {"F", "담당자"},
                 {"G", "담당전화"},   {"I", "담당팩스"}, {"M", "피해차종"},  {"N", "차종(계속)"},
                 {"O", "피해차번호"}, {"R", "배차담당"}, {"T", "과실율"},    {"U", "임차인"},
                 {"V", "주민번호"},   {"W", "휴대폰"},   {"X", "주소"},      {"Y", "대차차종"},
                 {"Z", "차종(계속)"}, {"AA", "연식"},    {"AB", "차량번호"}, {"AC", "연료"},
                 {"AD", "공업사"},    {"AG", "대여일"},  {"AH", "대여시"},   {"AI", "출고km"},
                 {"AK", "반납일"},    {"AL", "반납시"},  {"AM", "입고km"},   {"AO", "대여기간"},
                 {"AQ", "대여요금"},  {"AS", "청구일"},  {"AU", "합계금액"}, {"BA", "비고"}};
    for (const auto& h : heads) {
        s.put((std::string(h.col) + "1").c_str(), h.caption, cap);
        s.put((std::string(h.col) + "2").c_str(), "", val);
    }
    // A1 is free for this label because the claim columns begin at C.
    s.put("A1", "보험사 청구 자료", plainLook(9, true));

    // The page: title, the shop, the renter, the two drivers beside the car and the period, the
    // insurance case and the charges.
    s.title("A3:E3", "자 동 차 대 여 계 약 서", 36);
    s.put("A4:E4", "", plainLook(12, true, 1));
    s.put("A5:C5", "", plainLook(9, false, 1));
    s.put("D5:E5", "", plainLook(9, false, 1));
    const Look section = plainLook(10, true);
    s.put("A6:E6", "■ 임차인 및 운전자", section);
    Look wrapped = val;
    wrapped.wrap = true;
    // A box that shows a claim cell: empty while the cell is, its value otherwise.
    const auto shows = [](const char* cell) {
        // shows("U2") gives =IF(U2="","",U2). The test is needed because a bare =U2 displays 0
        // when U2 is empty.
        return std::string("=IF(") + cell + "=\"\",\"\"," + cell + ")";
    };
    const auto joined = [](const char* a, const char* b, const char* between) {
        // joined("AA2", "AC2", " / ") gives =IF(AA2="","",AA2&" / "&AC2). Only the first cell
        // decides: when it is empty the whole box is empty, and when only the second is empty the
        // separator still shows. The & operator joins raw values without their number format, so a
        // date held as a number would appear as its serial number.
        return std::string("=IF(") + a + "=\"\",\"\"," + a + "&\"" + between + "\"&" + b + ")";
    };
    s.put("A7", "임 차 인", cap);
    s.put("C7", "주소", cap);
    s.put("D7", "주민번호", cap);
    s.put("E7", "휴대폰", cap);
    s.formula("A8", shows("U2"), val);
    s.formula("C8", shows("X2"), wrapped);
    s.formula("D8", shows("V2"), val);
    s.formula("E8", shows("W2"), val);
    s.height(8, 26);

    // `row` is the row of the driver's name, and a block runs from row - 1 to row + 4: rows 9 to
    // 14 for the first driver and 15 to 20 for the second. The blocks touch, so neither can grow
    // without moving the other. The height set for the address also applies to the car's boxes in
    // D and E on that row.
    for (int row : {10, 16}) {
        const auto r = [](int n) { return std::to_string(n); };
        s.put(("A" + r(row - 1)).c_str(), row == 10 ? "운 전 자" : "제2운전자", cap);
        s.put(("C" + r(row - 1)).c_str(), "주소", cap);
        s.put(("A" + r(row)).c_str(), "", val);
        s.put(("C" + r(row)).c_str(), "", wrapped);
        s.height(row, 26);
        s.put(("A" + r(row + 1)).c_str(), "주민번호", cap);
        s.put(("C" + r(row + 1)).c_str(), "전화 / 휴대폰", cap);
        s.put(("A" + r(row + 2)).c_str(), "", val);
        s.put(("C" + r(row + 2)).c_str(), "", val);
        s.put(("A" + r(row + 3)).c_str(), "면허번호", cap);
        s.put(("C" + r(row + 3)).c_str(), "면허만료", cap);
        s.put(("A" + r(row + 4)).c_str(), "", val);
        s.put(("C" + r(row + 4)).c_str(), "", val);
    }
    const Look amount = valueLook("#,##0", 2);
    // The quoted unit belongs to the format and not to the value, so 12345 shows as 12,345 km and
    // remains a number. The empty text that shows() returns for an empty cell is not affected by
    // it.
    const Look km = valueLook("#,##0\" km\"", 2);
    // The formula is an owned string because the helpers return temporaries; a pointer into one
    // would dangle once the table is built. Boxes made of two cells with no separator, such as
    // =Y2&Z2, need no test, since joining two empty cells already gives empty text. The two date
    // boxes append a second IF, so "시" follows only when there is an hour.
    const struct {
        const char* caption;
        const char* captionCell;
        const char* valueCell;
        std::string formula;
        Look look;
    } car[] = {
        {"대차 차종", "D9", "D10", "=Y2&Z2", val},
        {"차량번호", "E9", "E10", shows("AB2"), val},
        {"연식 / 연료", "D11", "D12", joined("AA2", "AC2", " / "), val},
        {"배차담당", "E11", "E12", shows("R2"), val},
        {"출고 km", "D13", "D14", shows("AI2"), km},
        {"입고 km", "E13", "E14", shows("AM2"), km},
        {"대여일시", "D15", "D16", joined("AG2", "AH2", " ") + "&IF(AH2=\"\",\"\",\"시\")", val},
        {"반납일시", "E15", "E16", joined("AK2", "AL2", " ") + "&IF(AL2=\"\",\"\",\"시\")", val},
        {"대여기간", "D17", "D18", shows("AO2"), val},
        {"공업사", "E17", "E18", shows("AD2"), val},
        {"대여요금", "D19", "D20", shows("AQ2"), amount},
        {"합계금액", "E19", "E20", shows("AU2"), amount},
    };
    for (const auto& c : car) {
        s.put(c.captionCell, c.caption, cap);
        // The library stores a formula without working it out, so the box gets its content when
        // the program that opens the file calculates the sheet.
        s.formula(c.valueCell, c.formula, c.look);
    }

    s.put("A22:E22", "■ 보험 대차", section);
    // Same scheme as the car's table, without a look of its own because all these boxes use the
    // plain value look.
    const struct {
        const char* caption;
        const char* captionCell;
        const char* valueCell;
        std::string formula;
    } claim[] = {
        {"보험사", "A23", "A24", shows("D2")},
        {"접수번호", "C23", "C24", shows("E2")},
        {"사고일자", "D23", "D24", shows("C2")},
        {"과실율", "E23", "E24", shows("T2")},
        {"담당자", "A25", "A26", shows("F2")},
        {"담당 전화 / 팩스", "C25", "C26", joined("G2", "I2", " / ")},
        {"피해차종", "D25", "D26", "=M2&N2"},
        {"피해차번호", "E25", "E26", shows("O2")},
        {"청구일", "A27", "A28", shows("AS2")},
    };
    for (const auto& c : claim) {
        s.put(c.captionCell, c.caption, cap);
        s.formula(c.valueCell, c.formula, val);
    }
    s.put("C27:E27", "비    고", cap);
    // The range is merged first and the formula then written to its first cell. In the other order
    // the empty text of the merge would replace the formula in C28.
    s.put("C28:E28", "", wrapped);
    s.formula("C28", shows("BA2"), wrapped);
    s.height(28, 26);

    // What the total holds, one line each; the print writes the captions.
    s.put("A30:E30", "■ 합계금액 내역", section);
    Look lineAmount = plainLook(10, false, 2);
    lineAmount.numFormat = "#,##0";
    // Eight lines as on Contract10, here one row each, from 31 to 38. The ranges start at A and D,
    // so those are the cells that take the caption and the amount.
    for (int r = 31; r <= 38; ++r) {
        const std::string n = std::to_string(r);
        s.put(("A" + n + ":C" + n).c_str(), "", plainLook(10));
        s.put(("D" + n + ":E" + n).c_str(), "", lineAmount);
    }

    s.put("A40:E40", "위와 같이 자동차 대여 계약을 체결합니다.", plainLook(10, false, 1));
    s.put("A43:C43", "임 차 인 :                                (인)", plainLook(10, true));
    s.put("D43:E43", "대 여 자 :                      (인)", plainLook(10, true));
    // Starting at row 3 keeps the claim row off the page, and ending at column E does the same for
    // the columns beyond the form.
    s.printArea("A3:E44");
}

// The parties run down columns A to C while the car, the period, the places and the insurance case
// fill D to H beside them. Both sides share rows, so a height or an inserted row on one side also
// moves the other.
void WriteContract07(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    const Look cap = captionLook();
    const Look val = valueLook();
    // Column A holds the parties' resident and licence numbers whole.
    s.widths({17, 12, 26, 12, 12, 30, 12, 30});
    for (int r = 1; r <= 48; ++r)
        s.height(r, 16);
    s.put("A1:H1", "자 동 차 대 여 계 약 서", titleLook());
    s.put("F3", "계약번호", cap);
    s.put("G3:H3", "", val);
    // `row` is the row of the party's name. The renter's block takes rows 5 to 8, the drivers'
    // blocks rows 9 to 14 and 15 to 20, with no spare row between them.
    for (int row : {6, 10, 16}) {
        const auto r = [](int n) { return std::to_string(n); };
        s.put(("A" + r(row - 1)).c_str(), row == 6 ? "임 차 인" : row == 10 ? "운 전 자" : "제2운전자", cap);
        s.put(("C" + r(row - 1)).c_str(), "주 소", cap);
        s.put(("A" + r(row)).c_str(), "", val);
        s.put(("C" + r(row)).c_str(), "", val);
        s.put(("A" + r(row + 1)).c_str(), "주민번호", cap);
        s.put(("C" + r(row + 1)).c_str(), "전화 / 휴대폰", cap);
        s.put(("A" + r(row + 2)).c_str(), "", val);
        s.put(("C" + r(row + 2)).c_str(), "", val);
        // The renter has no licence rows. With row 6 they would fall on rows 9 and 10, where the
        // first driver's captions and name already stand.
        if (row != 6) {
            s.put(("A" + r(row + 3)).c_str(), "면허번호", cap);
            s.put(("C" + r(row + 3)).c_str(), "면허만료", cap);
            s.put(("A" + r(row + 4)).c_str(), "", val);
            s.put(("C" + r(row + 4)).c_str(), "", val);
        }
    }
    s.put("E5", "대여구분", cap);
    s.put("F5:G5", "차 종", cap);
    s.put("H5", "차량번호", cap);
    s.put("E6", "", val);
    s.put("F6:G6", "", val);
    s.put("H6", "", val);
    s.put("E8", "대여기간", cap);
    s.put("F8:H8", "", val);
    s.put("D10", "대여일시", cap);
    s.put("E10:F10", "", val);
    s.put("G10", "인도장소", cap);
    s.put("H10", "", val);
    s.put("D12", "반납일시", cap);
    s.put("E12:F12", "", val);
    s.put("G12", "반납장소", cap);
    s.put("H12", "", val);
    s.put("D18", "피해차량", cap);
    s.put("E18:F18", "", val);
    s.put("G18", "공업사", cap);
    s.put("H18", "", val);
    s.put("D20", "보험사", cap);
    s.put("E20", "", val);
    s.put("F20", "", val);
    s.put("G20", "담당/연락처", cap);
    s.put("H20", "", val);
    s.put("D30", "기본요금", cap);
    // No number format is given, as the amounts on this form are written out as text.
    s.put("E30:F30", "", valueLook("", 2));
    // What the total holds beyond the standard rent, one line each, down the left pair of columns
    // and then the right; the print writes the captions.
    for (int r = 31; r <= 35; ++r) {
        // Each pass makes two lines side by side, for r = 31 D31 with E31:F31 and G31 with H31,
        // which gives ten in five rows. The total follows directly on row 36, so a sixth pass
        // would collide with it.
        const std::string n = std::to_string(r);
        s.put(("D" + n).c_str(), "", plainLook(10, false, 1));
        s.put(("E" + n + ":F" + n).c_str(), "", plainLook(10, false, 2));
        s.put(("G" + n).c_str(), "", plainLook(10, false, 1));
        s.put(("H" + n).c_str(), "", plainLook(10, false, 2));
    }
    s.put("D36", "합계금액", cap);
    s.put("E36:F36", "", valueLook("", 2));
    s.put("A43", "연 료", cap);
    s.put("B43", "", val);
    s.put("A46:C46", "출고 주행거리", cap);
    s.put("D46:E46", "", valueLook("", 2));
    // Row 48 is also where the loop that sets the row heights ends; the two limits belong
    // together.
    s.printArea("A1:H48");
}

} // namespace tpl
