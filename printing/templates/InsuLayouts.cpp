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
    Look total = amt;
    total.bold = true;

    s.height(1, 36);
    s.put("A1:H1", "보 험 대 차 료  청 구 서", titleLook());
    s.put("A3:B3", "청 구 일", cap);
    formulaBox(s, "C3:D3", "=IF(A54=\"\",\"\",T54&\"년 \"&A54&\"월 \"&B54&\"일\")", val);

    s.put("A5:H5", "■ 보험 및 사고", section);
    s.put("A6:B6", "보 험 사", cap);
    formulaBox(s, "C6:D6", shows("J54"), val);
    s.put("E6", "담 당 자", cap);
    formulaBox(s, "F6:H6", "=IF(I54=\"\",\"\",I54&\" 님\")", val);
    s.put("A7:B7", "접수번호", cap);
    formulaBox(s, "C7:D7", shows("K54"), val);
    s.put("E7", "정비공장", cap);
    formulaBox(s, "F7:H7", shows("R54"), val);
    s.put("A8:B8", "피해차종", cap);
    formulaBox(s, "C8:D8", shows("L54"), val);
    s.put("E8", "피해차번", cap);
    formulaBox(s, "F8:H8", shows("M54"), val);
    s.put("A9:B9", "청구차량", cap);
    formulaBox(s, "C9:H9", shows("C54"), val);

    s.put("A11:H11", "■ 대차 내용", section);
    s.put("A12:B12", "대차차량", cap);
    formulaBox(s, "C12:D12", shows("D54"), val);
    s.put("E12", "구    분", cap);
    formulaBox(s, "F12:H12", shows("E54"), val);
    s.put("A13:B13", "대여기간", cap);
    formulaBox(s, "C13:H13", shows("O54"), val);
    s.put("A14:B14", "담당직원", cap);
    formulaBox(s, "C14:D14", shows("S54"), val);

    s.put("A16:H16", "■ 임 차 인", section);
    s.put("A17:B17", "성    명", cap);
    formulaBox(s, "C17:D17", shows("N54"), val);
    s.put("E17", "주민번호", cap);
    formulaBox(s, "F17:H17", shows("Q54"), val);
    s.put("A18:B18", "주    소", cap);
    Look address = val;
    address.wrap = true;
    s.height(18, 30);
    formulaBox(s, "C18:H18", shows("P54"), address);

    s.put("A20:H20", "■ 청구 금액", section);
    s.put("A21:B21", "공급가액", cap);
    formulaBox(s, "C21:D21", shows("F54"), amt);
    s.put("E21", "세    액", cap);
    formulaBox(s, "F21:H21", shows("G54"), amt);
    s.put("A22:B22", "청구금액", cap);
    formulaBox(s, "C22:H22", shows("H54"), total);
    s.height(24, 30);
    s.put("A24:H24", "위와 같이 보험대차 요금을 청구하오니 확인 후 입금하여 주시기 바랍니다.", plainLook(10, false, 1));

    // The claimant and the account to pay into.
    s.put("A26:H26", "■ 청 구 인", section);
    s.put("A27:B27", "상    호", cap);
    s.put("C27:D27", "", val);
    s.put("E27", "대 표 자", cap);
    s.put("F27:H27", "", val);
    s.put("A28:B28", "등록번호", cap);
    s.put("C28:D28", "", val);
    s.put("E28", "전화번호", cap);
    s.put("F28:H28", "", val);
    s.put("A29:B29", "주    소", cap);
    s.put("C29:H29", "", val);
    s.put("A30:B30", "입금계좌", cap);
    s.put("C30:H30", "", val);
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
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look amt = valueLook("#,##0", 2);
    const Look digit = valueLook("@", 1);
    const Look section = plainLook(11, true);

    s.height(1, 36);
    s.put("A1:AD1", "보 험 대 차 료  청 구 서", titleLook());
    s.put("A3:AD3", "■ 청구 내용", section);
    s.put("A5:E5", "보 험 사", cap);
    s.put("F5:P5", "", val);
    s.put("Q5:U5", "피해차량", cap);
    s.put("V5:AD5", "", val);
    s.put("A6:E6", "담 당 자", cap);
    s.put("F6:P6", "", val);
    s.put("Q6:U6", "정비공장", cap);
    s.put("V6:AD6", "", val);
    s.put("A7:E7", "접수번호", cap);
    s.put("F7:P7", "", val);
    s.put("Q7:U7", "대여기간", cap);
    s.put("V7:AD7", "", val);

    s.put("A15:AD15", "■ 청 구 인", section);
    s.put("A17:E17", "상    호", cap);
    s.put("F17:J17", "", val);
    s.put("K17:L17", "대표", cap);
    s.put("M17:P17", "", val);
    s.put("Q17:T17", "등록번호", cap);
    formulaBox(s, "U17:AD17", shows("CB4"), val);
    s.put("A19:E19", "주    소", cap);
    s.put("F19:AD19", "", val);
    s.put("A21:E21", "업    태", cap);
    s.put("F21:J21", "", val);
    s.put("K21:L21", "종목", cap);
    s.put("M21:P21", "", val);
    // The claimed model's tariff under the captions of its columns.
    s.put("Q21:R21", "요율", cap);
    s.put("S21:T21", "6시간", cap);
    s.put("U21:V21", "10시간", cap);
    s.put("W21:X21", "1~2일", cap);
    s.put("Y21:Z21", "3~4일", cap);
    s.put("AA21:AB21", "5~6일", cap);
    s.put("AC21:AD21", "7일~", cap);
    s.put("A22:B22", "차종", cap);
    s.put("C22:R22", "", val);
    for (const char* range : {"S22:T22", "U22:V22", "W22:X22", "Y22:Z22", "AA22:AB22", "AC22:AD22"})
        s.put(range, "", amt);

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
    s.put("A29:E29", "입금계좌", cap);
    s.put("F29:AD29", "", val);
    s.height(31, 30);
    s.put("A31:AD31", "위와 같이 보험대차 요금을 청구합니다.", plainLook(10, false, 1));
    s.put("A39:H39", "산출내역", cap);
    s.put("I39:AD39", "", valueLook("@"));
    s.put("I40:AD40", "", plainLook(10, true));
    s.printArea("A1:AD41");

    // Beside the form: the registration number and the two amounts, as the installation keeps them.
    s.put("CA4", "등록번호", cap);
    s.put("CB4", "", val);
    s.put("CA14", "공급가액", cap);
    s.put("CB14", "", amt);
    s.put("CA15", "세액", cap);
    s.put("CB15", "", amt);
}

void WriteInsuC(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    std::vector<double> widths(30, 3.3);
    widths[2] = 13; // C: the model names of the tariff table
    s.widths(widths);
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look amt = valueLook("#,##0", 2);
    const Look centre = valueLook("", 1);
    const Look section = plainLook(11, true);

    s.height(1, 36);
    s.put("A1:AD1", "보 험 대 차 료  청 구 서", titleLook());
    s.put("A5:C5", "청 구 일", cap);
    s.put("D5:G5", "", val);
    s.put("A6:C6", "보 험 사", cap);
    s.put("D6:G6", "", val);
    s.put("H6:P6", "", val);
    s.put("Q6", "FAX", cap);
    s.put("R6:AD6", "", val);

    s.put("A8:AD8", "■ 사고 및 임차인", section);
    s.put("A9:C9", "접수번호", cap);
    s.put("D9:L9", "", val);
    s.put("M9", "정비", cap);
    s.put("N9:U9", "", val);
    s.put("V9", "임차", cap);
    s.put("W9:AD9", "", val);
    s.put("A10:C10", "피해차종", cap);
    s.put("D10:L10", "", val);
    s.put("M10", "차번", cap);
    s.put("N10:U10", "", val);
    s.put("V10", "주민", cap);
    s.put("W10:AD10", "", val);
    s.put("A11:C11", "대차차종", cap);
    s.put("D11:L11", "", val);
    s.put("M11", "주소", cap);
    s.put("N11:AD11", "", val);

    s.put("A13:C13", "과실(%)", cap);
    s.put("D13:G13", "", centre);
    s.put("H13", "기간", cap);
    s.put("I13:J13", "", suffixed("년"));
    s.put("K13", "", suffixed("월"));
    s.put("L13", "", suffixed("일"));
    s.put("M13", "", val);
    s.put("N13", "", suffixed("시"));
    s.put("O13", "", suffixed("분"));
    s.put("P13", "~", centre);
    s.put("Q13", "", suffixed("월"));
    s.put("R13", "", suffixed("일"));
    s.put("S13", "", val);
    s.put("T13", "", suffixed("시"));
    s.put("U13", "", suffixed("분"));
    s.put("V13:Y13", "대여시간", cap);
    s.put("Z13:AD13", "", val);
    s.put("A14:C14", "대여일수", cap);
    s.put("D14:G14", "", centre);
    s.put("H14", "단가", cap);
    s.put("I14:L14", "", amt);
    s.put("M14", "요율", cap);
    s.put("N14:Q14", "", amt);
    s.put("R14:V14", "청구금액", cap);
    Look total = amt;
    total.bold = true;
    s.put("W14:AD14", "", total);

    s.put("A16:AD16", "■ 차종별 보험대차 요율 (낮은 요율로 청구)", section);
    for (int row : {18, 21}) {
        const auto r = [row](const char* column) { return std::string(column) + std::to_string(row); };
        const auto range = [row](const char* a, const char* b) {
            return std::string(a) + std::to_string(row) + ":" + b + std::to_string(row);
        };
        s.put(r("C").c_str(), row == 18 ? "피해차 차종" : "공급 차종", cap);
        s.put(range("D", "R").c_str(), row == 18 ? "대차차종" : "청구차량", cap);
        s.put(range("S", "T").c_str(), "6시간", cap);
        s.put(range("U", "V").c_str(), "10시간", cap);
        s.put(range("W", "X").c_str(), "1~2일", cap);
        s.put(range("Y", "Z").c_str(), "3~4일", cap);
        s.put(range("AA", "AB").c_str(), "5~6일", cap);
        s.put(range("AC", "AD").c_str(), "7일~", cap);
    }
    for (int row : {19, 22}) {
        const auto range = [row](const char* a, const char* b) {
            return std::string(a) + std::to_string(row) + ":" + b + std::to_string(row);
        };
        s.put(range("A", "B").c_str(), row == 19 ? "피해" : "공급", cap);
        s.put((std::string("C") + std::to_string(row)).c_str(), "", val);
        s.put(range("D", "R").c_str(), "", val);
        s.put(range("S", "T").c_str(), "", amt);
        s.put(range("U", "V").c_str(), "", amt);
        s.put(range("W", "X").c_str(), "", amt);
        s.put(range("Y", "Z").c_str(), "", amt);
        s.put(range("AA", "AB").c_str(), "", amt);
        s.put(range("AC", "AD").c_str(), "", amt);
    }

    s.height(25, 30);
    s.put("A25:AD25", "위와 같이 보험대차 요금을 청구하오니 확인 후 입금하여 주시기 바랍니다.", plainLook(10, false, 1));

    // The claimant and the account to pay into.
    s.put("A27:AD27", "■ 청 구 인", section);
    s.put("A28:C28", "상    호", cap);
    s.put("D28:L28", "", val);
    s.put("M28:O28", "대표자", cap);
    s.put("P28:U28", "", val);
    s.put("V28:X28", "전화", cap);
    s.put("Y28:AD28", "", val);
    s.put("A29:C29", "등록번호", cap);
    s.put("D29:L29", "", val);
    s.put("M29:O29", "주소", cap);
    s.put("P29:AD29", "", val);
    s.put("A30:C30", "입금계좌", cap);
    s.put("D30:AD30", "", val);
    s.printArea("A1:AD31");
}

} // namespace tpl
