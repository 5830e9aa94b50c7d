// The insurance-replacement claims: the standard layout (Insu3 with the seal, Insu6 without, Insu7
// with the company's name further right and the day tariff line, Insu11 with the discount and
// fault lines), the short layout without bank, contact and company block (Insu1, Insu2), and the
// numbered layout InsuB with the supply value, VAT and the six-digit claim number.
#include "TemplateKit.h"

#include <string>
#include <vector>

namespace tpl {

namespace {

enum class Claim { Insu1, Insu2, Insu3, Insu6, Insu7, Insu11 };

bool isShort(Claim c) { return c == Claim::Insu1 || c == Claim::Insu2; }

// Thirty narrow columns A..AD, so that the claim's cells fall where its map names them.
std::vector<double> claimColumns() { return std::vector<double>(30, 3.1); }

void writeClaim(lxw_workbook* book, Claim kind) {
    Sheet s(book, "Quillon");
    s.widths(claimColumns());
    const auto [cap, val, amt] = FormLooks{};
    // The amount lines take a text that begins with "=" as text.
    const Look line = valueLook("@");
    const Look section = plainLook(11, true);
    const Look small = plainLook(9);
    const Look digit = valueLook("@", 1);

    s.title("A1:AD1", kind == Claim::Insu2 ? "대 차 료  청 구 서" : "보 험 대 차  청 구 서", 36);
    s.put("V3:Y3", "접수번호", cap);
    s.put("Z3:AD3", "", val);
    const std::vector<const char*> pair = {"A:E", "F:P", "Q:T", "U:AD"};
    rows(s, pair, {{5, {"임 차 인", "주민/사업자"}}}, val);

    s.put("A7:AD7", "■ 사고 및 청구 내용", section);
    rows(s, pair, {{8, {"피해차종", "피해차량번호"}}, {9, {"정비공업사", "과실비율(%)"}}, {10, {"보험사(담당)", "전화/팩스"}}},
         val);
    if (!isShort(kind))
        rows(s, {"A:G", "H:AD"}, {{12, {"입 금 계 좌"}}}, val);
    rows(s, pair, {{13, {"대차차종", "차량번호"}}, {14, {"출고일시", "반납일시"}}}, val);
    // The amount lines, their captions as each layout names them.
    rows(s, {"A:E", "F:AD"},
         {{15, {"대여시간"}},
          {16, {kind == Claim::Insu7 ? "일 요금표" : "대여요금"}},
          {17, {kind == Claim::Insu11 ? "할인 적용" : "시간요금"}}},
         line);
    s.put("A18:E18", kind == Claim::Insu11 ? "과실 적용" : "청구내역", cap);
    s.put("F18:U18", "", line);
    s.put("V18:Y18", "청구금액", cap);
    const Look total = bolder(amt);
    s.put("Z18:AD18", "", total);
    if (!isShort(kind))
        s.put("B19:P19", "", plainLook(9));
    s.put("S20:W20", "청 구 일", cap);
    s.put("X20:AD20", "", val);
    s.height(21, 26);
    s.put("A21:AD21", "위와 같이 보험대차 요금을 청구합니다.", plainLook(10, false, 1));

    if (!isShort(kind)) {
        // Tall enough for the 45-point seal that the claim lays on "(인)" at AA22.
        s.height(22, 48);
        // Insu7 names the company further right, under its own caption.
        if (kind == Claim::Insu7) {
            s.put("A22:P22", "청 구 인 (상호)", cap);
            s.put("Q22:V22", "", val);
        } else {
            s.put("A22:M22", "청 구 인 (상호)", cap);
            s.put("N22:V22", "", val);
        }
        s.put("W22:Z22", "", val);
        s.put("AA22:AC22", "(인)", plainLook(9, false, 1));
        s.put("A24:AD24", "■ 공급자", section);
        s.put("A28:C28", "등록번호", cap);
        for (const char* ref : {"D28", "E28", "F28", "H28", "I28", "K28", "L28", "M28", "N28", "O28"})
            s.put(ref, "", digit);
        s.put("G28", "-", plainLook(10, false, 1));
        s.put("J28", "-", plainLook(10, false, 1));
        const std::vector<const char*> supplier = {"A:C", "D:H", "I:J", "K:P"};
        rows(s, supplier, {{30, {"상  호", "대표"}}}, val);
        rows(s, {"A:C", "D:P"}, {{32, {"주  소"}}}, val);
        rows(s, supplier, {{34, {"업  태", "종목"}}}, val);
    }
    s.put("Q32:S32", "임차인주소", cap);
    Look address = val;
    address.wrap = true;
    s.height(32, 30);
    s.put("T32:AD32", "", address);

    s.put("A36:AD36", "", plainLook());
    s.put("A37:F37", "", val);
    s.put("G37:M37", "청구서 발행일", small);
    s.put("A40", "", digit);
    s.put("B40", "", digit);
    s.put("C40:J40", "(월 / 일) 청구분", small);
    s.printArea("A1:AD40");
}

} // namespace

void WriteInsu1(lxw_workbook* book) { writeClaim(book, Claim::Insu1); }
void WriteInsu2(lxw_workbook* book) { writeClaim(book, Claim::Insu2); }
void WriteInsu3(lxw_workbook* book) { writeClaim(book, Claim::Insu3); }
void WriteInsu6(lxw_workbook* book) { writeClaim(book, Claim::Insu6); }
void WriteInsu7(lxw_workbook* book) { writeClaim(book, Claim::Insu7); }
void WriteInsu11(lxw_workbook* book) { writeClaim(book, Claim::Insu11); }

// The numbered claim: columns A..AD; the claim number's six digits in W31 to AC31 around the
// separator in Y31.
void WriteInsuB(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths(claimColumns());
    const auto [cap, val, amt] = FormLooks{};
    const Look digit = valueLook("@", 1);
    const Look section = plainLook(11, true);

    s.title("A1:AD1", "대 차 료  청 구 서", 36);
    s.put("A5:AD5", "■ 청구 내용", section);
    rows(s, {"A:C", "D:M", "N:P", "Q:AD"},
         {{7, {"정비공장", "보험사"}}, {9, {"피해차량", "접수번호"}}, {11, {"피해차종", "담 당 자"}}}, val);
    rows(s, {"A:C", "D:G"}, {{13, {"대여기간"}}}, val);
    s.put("H13", "~", plainLook(10, false, 1));
    s.put("I13:L13", "", val);
    s.put("M13:R13", "청 구 금 액", cap);
    const Look total = bolder(amt);
    s.put("S13:AD13", "", total);

    s.height(17, 30);
    s.put("A17:AD17", "위 차량의 대차 요금을 위와 같이 청구하오니 아래 계좌로 입금하여 주시기 바랍니다.",
          plainLook(10, false, 1));
    s.put("A22:AD22", "", plainLook(11, false, 1));
    s.put("A25:AD25", "", plainLook(10));
    s.put("A27:M27", "", plainLook(10));
    s.put("N27:AD27", "", plainLook(10));

    s.put("A30:N30", "공  급  자", cap);
    s.put("O30:AD30", "공급받는자 (임차인)", cap);
    s.put("Q31:V31", "청구번호", cap);
    for (const char* ref : {"W31", "X31", "Z31", "AA31", "AB31", "AC31"})
        s.put(ref, "", digit);
    s.put("Y31", "-", plainLook(10, false, 1));
    // The supplier's block on the left, the receiver's on the right.
    rows(s, {"A:C", "D:N", "O:Q", "R:AD"}, {{32, {"등록번호", "주민/사업"}}}, val);
    rows(s, {"A:C", "D:H", "I", "J:N", "O:Q", "R:V", "W", "X:AD"}, {{33, {"상  호", "대표", "상  호", "성명"}}}, val);
    Look address = val;
    address.wrap = true;
    s.height(35, 30);
    rows(s, {"A:C", "D:N", "O:Q", "R:AD"}, {{35, {"주  소", "주  소"}}}, address);
    rows(s, {"A:C", "D:G", "H", "I:N", "O:Q", "R:V", "W", "X:AD"}, {{37, {"업  태", "종목", "업  태", "종목"}}}, val);

    s.put("A41:H41", "", val);
    s.put("I41:N41", "작성일", plainLook(9));
    s.put("A42:P43", "공급가액 및 세액", cap);
    s.put("Q42:V42", "공급가액", cap);
    s.put("W42:AD42", "세  액", cap);
    s.put("Q43:V43", "", amt);
    s.put("W43:AD43", "", amt);
    s.printArea("A1:AD44");
}

} // namespace tpl
