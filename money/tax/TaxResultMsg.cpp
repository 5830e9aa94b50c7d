/*
 * Puts a result code of the e-invoice service into words and shows a failure in an error box.
 * GetTaxResultMsg gets its text from TaxResultText, which searches a fixed table. An empty text is
 * the sign of success, so 0000 carries one and no box appears.
 */
#include "money/tax/TaxResultMsg.h"

#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"

namespace {

// A null text differs from an empty one: empty means success, null means that the text is put
// together at run time.
struct ResultText {
    const char16_t* code;
    const char16_t* text;
};

// The service's codes and their texts, exactly as the service's documentation words them.
const ResultText kResults[] = {
    {u"0000", u""},
    {u"1000", u"기본 항목이 없습니다."},
    {u"1001", u"하이웍스 개설 도메인 또는 그룹 ID 항목이 없습니다."},
    {u"1002", u"연동 KEY 항목이 없습니다."},
    {u"1003", u"사용자 ID 항목이 없습니다."},
    {u"1004", u"과세/영세 항목이 없습니다."},
    {u"1005", u"세금계산서/계산서 항목이 없습니다."},
    {u"1006", u"매출/매입 항목이 없습니다."},
    {u"1007", u"영수/청구 항목이 없습니다."},
    {u"1008", u"작성일자 항목이 없습니다."},
    {u"1009", u"파트너 ID 항목이 없습니다."},
    {u"1010", u"존재하지 않는 파트너 ID 또는 정지된 파트너 ID 입니다."},
    {u"1011", u"계산서는 과세방식으로 입력이 불가능합니다."},
    {u"1012", u"Document_id 배열 항목이 없습니다"},
    {u"1050", u"작성일자 항목의 형식이 잘못되었습니다. (xxx-xxx 형식입니다)"},
    {u"1051", u"책 번호 항목의 형식이 잘못되었습니다. (xxx-xxx 형식입니다)"},
    {u"1052", u"일련번호 항목의 형식이 잘못되었습니다.(xxx-xxx 형식입니다)"},
    {u"1053", nullptr}, // the e-mail pattern, from the installation settings
    {u"1054", u"담당자명 항목이 없습니다."},
    {u"1100", u"공급자/ 공급 받는 자 정보가 없습니다."},
    {u"1110", u"공급자 등록번호 항목이 없습니다."},
    {u"1111", u"공급자 상호(법인 명) 항목이 없습니다."},
    {u"1112", u"공급자 성명(대표자) 항목이 없습니다."},
    {u"1113", u"공급자 주소 항목이 없습니다."},
    {u"1114", u"공급자 업태 항목이 없습니다."},
    {u"1115", u"공급자 종목 항목이 없습니다."},
    {u"1120", u"공급 받는 자 등록번호 항목이 없습니다."},
    {u"1121", u"공급 받는 자 상호(법인 명) 항목이 없습니다."},
    {u"1122", u"공급 받는 자 성명(대표자) 항목이 없습니다."},
    {u"1123", u"공급 받는 자 주소 항목이 없습니다."},
    {u"1124", u"공급 받는 자 업태 항목이 없습니다."},
    {u"1125", u"공급 받는 자 종목 항목이 없습니다"},
    {u"1200", u"세금계산서/계산서 세부항목이 없습니다."},
    {u"1201", u"월 항목이 없습니다."},
    {u"1202", u"일 항목이 없습니다."},
    {u"1203", u"품목 항목이 없습니다."},
    {u"1204", u"수량 항목이 없습니다."},
    {u"1205", u"단가 항목이 없습니다."},
    {u"1206", u"가격 항목이 없습니다."},
    {u"1207", u"수량 * 단가 계산이 일치하지 않습니다."},
    {u"2001", u"기본정보 입력이 실패하였습니다."},
    {u"2002", u"상세정보 입력이 실패하였습니다."},
    {u"2003", u"서명정보 입력이 실패하였습니다."},
    {u"4000", u"존재하지 않는 Domain입니다."},
    {u"4001", u"존재하지 않는 Domain입니다."},
    {u"4002", u"존재하지 않는 Domain입니다."},
    {u"4003", u"존재하지 않는 license_id입니다."},
    {u"4004", u"존재하지 않는 license_id입니다."},
    {u"4005", u"존재하지 않는 license_id입니다."},
    {u"4006", u"문서번호를 생성하는데 실패하였습니다."},
    {u"4007", u"인증이 실패하였습니다."},
    {u"4500", u"요청하신 문서가 존재하지 않습니다."},
};

} // namespace

// The first row with the code wins. A code with a blank after it, such as "0000 ", matches no row
// and so reads as a failure.
QString TaxResultText(const QString& code) {
    for (const ResultText& r : kResults) {
        if (code != QStringView(r.code))
            continue;
        // Must come before fromUtf16, which makes an empty string of a null pointer; code 1053
        // would then pass as a success.
        if (!r.text)
            return QStringLiteral("이메일 형식이 잘못되었습니다.(예:") + gInstall.etaxEmailExample +
                   QLatin1Char(')');
        return QString::fromUtf16(r.text);
    }
    // Not empty, so a code outside the table still brings up the box.
    return QStringLiteral("규정이외 오류가 발생 하였습니다.");
}

QString GetTaxResultMsg(const QString& code) {
    const QString text = TaxResultText(code);
    if (!text.trimmed().isEmpty())
        MsgBox(QStringLiteral("전송실패 : 오류번호(") + code + QStringLiteral("),  오류메시지 : ") + text,
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("전자세금계산서 - 오류!!!"));
    // Empty after success and failure alike, so a caller cannot tell them apart by it.
    return QString();
}
