// The claims of single installations: Insu4, whose sheet "렌트입력" takes the claim as data row 54
// under its header row and shows it on the form above through formulas; InsuA with the tariff
// line and the supply value and VAT (the registration number and both amounts also beside the
// form in CB4, CB14 and CB15); InsuC with the tariffs of the damaged car's and the supplied model.
#include "TemplateKit.h"

#include <string>
#include <vector>

namespace tpl {

namespace {

// A box that shows a cell of another place: empty while that cell is.
std::string shows(const char* cell) { return std::string("=IF(") + cell + "=\"\",\"\"," + cell + ")"; }

// A merged value box whose first cell holds a formula.
void formulaBox(Sheet& s, const char* range, const std::string& formula, const Look& look) {
    s.put(range, "", look);
    const std::string r = range;
    s.formula(r.substr(0, r.find(':')).c_str(), formula, look);
}

// Rows of captioned boxes that show cells of the data row: each row lists a caption, then the cell
// its box shows (or a formula of its own, "=..."), and so on over `columns` as `rows` takes them.
void shownRows(Sheet& s, const std::vector<const char*>& columns, const std::vector<FormRow>& list,
               const Look& look) {
    const Look cap = captionLook();
    for (const FormRow& r : list) {
        for (size_t i = 0; i + 1 < r.captions.size(); i += 2) {
            const std::string source = r.captions[i + 1];
            s.put(area(columns[i], r.row).c_str(), r.captions[i], cap);
            formulaBox(s, area(columns[i + 1], r.row).c_str(),
                       source[0] == '=' ? source : shows(source.c_str()), look);
        }
    }
}

// The tariff's six columns S..AD, each two cells wide: their captions, or the boxes the print fills.
const char* const kTariff[][2] = {{"S", "T"}, {"U", "V"}, {"W", "X"}, {"Y", "Z"}, {"AA", "AB"}, {"AC", "AD"}};

void tariffCaptions(Sheet& s, int row) {
    const char* const captions[] = {"6시간", "10시간", "1~2일", "3~4일", "5~6일", "7일~"};
    for (int i = 0; i < 6; ++i)
        s.put(span(kTariff[i][0], kTariff[i][1], row).c_str(), captions[i], captionLook());
}

void tariffBoxes(Sheet& s, int row, const Look& amount) {
    for (const auto& t : kTariff)
        s.put(span(t[0], t[1], row).c_str(), "", amount);
}

// A text that keeps the template's suffix after the value ("03" shows "03월").
Look suffixed(const char* suffix) {
    Look l = valueLook("", 1);
    l.numFormat = std::string("@\"") + suffix + "\"";
    return l;
}

} // namespace

void WriteInsu4(lxw_workbook* book) {
    Sheet s(book, "렌트입력");
    // A..T: the data row's columns (the claim's year last); the form above uses A..H.
    s.widths({6, 6, 14, 11, 10, 11, 10, 12, 9, 12, 12, 12, 11, 10, 30, 26, 15, 14, 9, 6});
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look amt = valueLook("#,##0;-#,##0;", 2);
    const Look section = plainLook(11, true);
    const Look total = bolder(amt);

    s.title("A1:H1", "보 험 대 차 료  청 구 서", 36);
    s.put("A3:B3", "청 구 일", cap);
    formulaBox(s, "C3:D3", "=IF(A54=\"\",\"\",T54&\"년 \"&A54&\"월 \"&B54&\"일\")", val);

    s.put("A5:H5", "■ 보험 및 사고", section);
    const std::vector<const char*> pair = {"A:B", "C:D", "E", "F:H"}, whole = {"A:B", "C:H"};
    shownRows(s, pair,
              {{6, {"보 험 사", "J54", "담 당 자", "=IF(I54=\"\",\"\",I54&\" 님\")"}},
               {7, {"접수번호", "K54", "정비공장", "R54"}},
               {8, {"피해차종", "L54", "피해차번", "M54"}}},
              val);
    shownRows(s, whole, {{9, {"청구차량", "C54"}}}, val);

    s.put("A11:H11", "■ 대차 내용", section);
    shownRows(s, pair, {{12, {"대차차량", "D54", "구    분", "E54"}}}, val);
    shownRows(s, whole, {{13, {"대여기간", "O54"}}}, val);
    shownRows(s, pair, {{14, {"담당직원", "S54"}}}, val);

    s.put("A16:H16", "■ 임 차 인", section);
    shownRows(s, pair, {{17, {"성    명", "N54", "주민번호", "Q54"}}}, val);
    s.put("A18:B18", "주    소", cap);
    Look address = val;
    address.wrap = true;
    s.height(18, 30);
    formulaBox(s, "C18:H18", shows("P54"), address);

    s.put("A20:H20", "■ 청구 금액", section);
    shownRows(s, pair, {{21, {"공급가액", "F54", "세    액", "G54"}}}, amt);
    shownRows(s, whole, {{22, {"청구금액", "H54"}}}, total);
    s.height(24, 30);
    s.put("A24:H24", "위와 같이 보험대차 요금을 청구하오니 확인 후 입금하여 주시기 바랍니다.", plainLook(10, false, 1));

    // The claimant and the account to pay into.
    s.put("A26:H26", "■ 청 구 인", section);
    rows(s, pair, {{27, {"상    호", "대 표 자"}}, {28, {"등록번호", "전화번호"}}}, val);
    rows(s, whole, {{29, {"주    소"}}, {30, {"입금계좌"}}}, val);
    s.printArea("A1:H31");

    // The data row: one claim per row under its header, as the installation's own entry sheet.
    const char* const headers[] = {"월", "일", "청구차량", "차량번호", "구분", "공급가액", "세액",
                                   "청구금액", "담당자", "보험사", "접수번호", "피해차종", "피해차번",
                                   "임차인", "대여기간", "주소", "주민번호", "정비공장", "담당직원", "년"};
    for (int c = 0; c < 20; ++c) {
        const std::string ref = std::string(1, char('A' + c)) + "53";
        s.put(ref.c_str(), headers[c], cap);
    }
    for (const char* ref : {"A54", "B54", "C54", "D54", "I54", "J54", "K54", "L54", "M54", "N54", "O54", "P54",
                            "Q54", "R54", "S54", "T54"})
        s.put(ref, "", val);
    s.put("E54", "보험대차", val);
    s.formula("F54", "=IF(H54=\"\",\"\",ROUND(H54/1.1,0))", amt);
    s.formula("G54", "=IF(H54=\"\",\"\",H54-F54)", amt);
    s.put("H54", "", amt);
}

void WriteInsuA(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    std::vector<double> widths(80, 3.1);
    widths[78] = 10; // CA: the captions of the cells beside the form
    widths[79] = 14; // CB
    s.widths(widths);
    const auto [cap, val, amt] = FormLooks{};
    const Look digit = valueLook("@", 1);
    const Look section = plainLook(11, true);

    s.title("A1:AD1", "보 험 대 차 료  청 구 서", 36);
    s.put("A3:AD3", "■ 청구 내용", section);
    rows(s, {"A:E", "F:P", "Q:U", "V:AD"},
         {{5, {"보 험 사", "피해차량"}}, {6, {"담 당 자", "정비공장"}}, {7, {"접수번호", "대여기간"}}}, val);

    s.put("A15:AD15", "■ 청 구 인", section);
    const std::vector<const char*> firm = {"A:E", "F:J", "K:L", "M:P"};
    rows(s, firm, {{17, {"상    호", "대표"}}}, val);
    shownRows(s, {"Q:T", "U:AD"}, {{17, {"등록번호", "CB4"}}}, val);
    rows(s, {"A:E", "F:AD"}, {{19, {"주    소"}}}, val);
    rows(s, firm, {{21, {"업    태", "종목"}}}, val);
    // The claimed model's tariff under the captions of its columns.
    s.put("Q21:R21", "요율", cap);
    tariffCaptions(s, 21);
    s.put("A22:B22", "차종", cap);
    s.put("C22:R22", "", val);
    tariffBoxes(s, 22, amt);

    s.put("A24:A25", "작성", cap);
    s.put("B24:C24", "년", cap);
    s.put("D24", "월", cap);
    s.put("E24", "일", cap);
    s.put("B25:C25", "", digit);
    s.put("D25", "", digit);
    s.put("E25", "", digit);
    s.put("A26:A27", "품목", cap);
    s.put("B26", "월", cap);
    s.put("C26", "일", cap);
    s.put("D26:O26", "품    목", cap);
    s.put("P26:T26", "공급가액", cap);
    s.put("U26:Z26", "과세표준", cap);
    s.put("AA26:AD26", "세    액", cap);
    s.put("B27", "", digit);
    s.put("C27", "", digit);
    s.put("D27:O27", "보험대차료", valueLook("", 1));
    s.put("P27:T27", "", amt);
    s.put("U27:Z27", "", amt);
    s.put("AA27:AD27", "", amt);

    // The rows the form leaves empty stay narrow.
    for (int row : {8, 9, 10, 11, 12, 13, 28, 30, 32, 33, 34, 35, 36, 37, 38})
        s.height(row, 5);
    rows(s, {"A:E", "F:AD"}, {{29, {"입금계좌"}}}, val);
    s.height(31, 30);
    s.put("A31:AD31", "위와 같이 보험대차 요금을 청구합니다.", plainLook(10, false, 1));
    s.put("A39:H39", "산출내역", cap);
    s.put("I39:AD39", "", valueLook("@"));
    s.put("I40:AD40", "", plainLook(10, true));
    s.printArea("A1:AD41");

    // Beside the form: the registration number and the two amounts, as the installation keeps them.
    rows(s, {"CA", "CB"}, {{4, {"등록번호"}}}, val);
    rows(s, {"CA", "CB"}, {{14, {"공급가액"}}, {15, {"세액"}}}, amt);
}

void WriteInsuC(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    std::vector<double> widths(30, 3.3);
    widths[2] = 13; // C: the model names of the tariff table
    s.widths(widths);
    const auto [cap, val, amt] = FormLooks{};
    const Look centre = valueLook("", 1);
    const Look section = plainLook(11, true);

    s.title("A1:AD1", "보 험 대 차 료  청 구 서", 36);
    rows(s, {"A:C", "D:G"}, {{5, {"청 구 일"}}, {6, {"보 험 사"}}}, val);
    s.put("H6:P6", "", val);
    s.put("Q6", "FAX", cap);
    s.put("R6:AD6", "", val);

    s.put("A8:AD8", "■ 사고 및 임차인", section);
    rows(s, {"A:C", "D:L", "M", "N:U", "V", "W:AD"},
         {{9, {"접수번호", "정비", "임차"}}, {10, {"피해차종", "차번", "주민"}}}, val);
    rows(s, {"A:C", "D:L", "M", "N:AD"}, {{11, {"대차차종", "주소"}}}, val);

    s.put("A13:C13", "과실(%)", cap);
    s.put("D13:G13", "", centre);
    s.put("H13", "기간", cap);
    // The period's parts, each with its unit (none on the weekday): the start, "~", the end.
    const auto parts = [&s, &val](std::initializer_list<std::pair<const char*, const char*>> list) {
        for (const auto& [ref, unit] : list)
            s.put(ref, "", *unit ? suffixed(unit) : val);
    };
    parts({{"I13:J13", "년"}, {"K13", "월"}, {"L13", "일"}, {"M13", ""}, {"N13", "시"}, {"O13", "분"}});
    s.put("P13", "~", centre);
    parts({{"Q13", "월"}, {"R13", "일"}, {"S13", ""}, {"T13", "시"}, {"U13", "분"}});
    s.put("V13:Y13", "대여시간", cap);
    s.put("Z13:AD13", "", val);
    s.put("A14:C14", "대여일수", cap);
    s.put("D14:G14", "", centre);
    rows(s, {"H", "I:L", "M", "N:Q"}, {{14, {"단가", "요율"}}}, amt);
    s.put("R14:V14", "청구금액", cap);
    const Look total = bolder(amt);
    s.put("W14:AD14", "", total);

    s.put("A16:AD16", "■ 차종별 보험대차 요율 (낮은 요율로 청구)", section);
    for (int row : {18, 21}) {
        s.put(cell("C", row).c_str(), row == 18 ? "피해차 차종" : "공급 차종", cap);
        s.put(span("D", "R", row).c_str(), row == 18 ? "대차차종" : "청구차량", cap);
        tariffCaptions(s, row);
    }
    for (int row : {19, 22}) {
        s.put(span("A", "B", row).c_str(), row == 19 ? "피해" : "공급", cap);
        s.put(cell("C", row).c_str(), "", val);
        s.put(span("D", "R", row).c_str(), "", val);
        tariffBoxes(s, row, amt);
    }

    s.height(25, 30);
    s.put("A25:AD25", "위와 같이 보험대차 요금을 청구하오니 확인 후 입금하여 주시기 바랍니다.", plainLook(10, false, 1));

    // The claimant and the account to pay into.
    s.put("A27:AD27", "■ 청 구 인", section);
    rows(s, {"A:C", "D:L", "M:O", "P:U", "V:X", "Y:AD"}, {{28, {"상    호", "대표자", "전화"}}}, val);
    rows(s, {"A:C", "D:L", "M:O", "P:AD"}, {{29, {"등록번호", "주소"}}}, val);
    rows(s, {"A:C", "D:AD"}, {{30, {"입금계좌"}}}, val);
    s.printArea("A1:AD31");
}

} // namespace tpl
