/*
 * Holds the table of the partner card's boxes and turns the card's input into the columns and
 * values of a save. CompanyCardColumns and CompanyCardValues walk the same list, kInsertTexts,
 * between the same leading and trailing fields, so the value at each position belongs to the
 * column at that position. The small Corp functions form the single values and give a typed Null
 * where nothing was entered.
 */
#include "money/partners/CompanyFields.h"

#include "core/db/TypedNull.h"

namespace {

using K = CorpBoxKind;

// clang-format off
const QList<CorpBox> kBoxes = {
    {0,  "거래처번호",   "CorpCd",        0,   K::Fixed,   -1},
    {1,  "거래처명",     "CorpNm",        50,  K::Text,    2},
    {2,  "거래처구분",   nullptr,         0,   K::Fixed,   -1},
    {3,  "사업자번호",   "OwnRegNo",      14,  K::BizNo,   4},
    {4,  "대표자명",     "RepreNm",       40,  K::Text,    5},
    {5,  "업    태",     "UpTae",         40,  K::Text,    6},
    {6,  "업    종",     "JongMok",       40,  K::Text,    7},
    {7,  "우편번호",     "ZipCode",       7,   K::Digits,  -1},
    {9,  "주    소",     "Address1",      80,  K::Text,    10},
    {10, "상세주소",     "Address2",      80,  K::Text,    11},
    {11, "대표번호",     "TelNo1",        15,  K::Phone,   12},
    {12, "전화번호",     "TelNo2",        15,  K::Phone,   13},
    {13, "휴대번호",     "HPhoneNo",      15,  K::Phone,   14},
    {14, "팩스번호",     "FaxNo",         15,  K::Phone,   15},
    {15, "홈페이지",     "HomePage",      80,  K::Text,    16},
    {16, "이 메 일",     "EMail",         80,  K::Text,    17},
    {17, "개업일시",     "OpenDt",        0,   K::Date,    -1},
    {18, "폐업일시",     "LeaveDt",       0,   K::Date,    -1},
    {19, "메모사항",     "Remark",        500, K::Memo,    -1},
    {20, "담당자명",     "staffNm",       40,  K::Text,    21},
    {21, "직    책",     "staffLevel",    40,  K::Text,    22},
    {22, "부    서",     "staffPart",     40,  K::Text,    23},
    {23, "이메일(TAX)",  "staffEMail",    40,  K::Text,    24},
    {24, "전화번호",     "staffTelNo",    15,  K::Phone,   25},
    {25, "팩스번호",     "staffHPhoneNo", 15,  K::Phone,   26},
    {26, "은 행 명",     "BankNm",        30,  K::Text,    27},
    {27, "예금주명",     "Depositer",     30,  K::Text,    28},
    {28, "주민번호",     "DepJuminNo",    14,  K::JuminNo, 29},
    {29, "계좌번호",     "AccountNo",     20,  K::Digits,  30},
    {30, "결 제 일",     "PayDay",        20,  K::Text,    31},
    {31, "결제메모사항", "PayRemark",     80,  K::Text,    32},
    {32, "특이사항1",    "UserFiled1",    40,  K::Text,    33},
    {33, "특이사항2",    "UserFiled2",    40,  K::Text,    34},
    {34, "특이사항3",    "UserFiled3",    40,  K::Text,    -1},
    {36, "총거래횟수",   nullptr,         0,   K::Fixed,   37},
    {37, "총거래금액",   nullptr,         0,   K::Fixed,   38},
    {38, "입금금액",     nullptr,         0,   K::Fixed,   39},
    {39, "미수금액",     nullptr,         0,   K::Fixed,   -1},
};
// clang-format on

// The text columns of the insert in its order, by box.
const int kInsertTexts[] = {3, 4, 5, 6, 11, 12, 13, 14, 7, 9, 10, 15, 16, 17, 18, 20, 21, 22, 24, 25, 23,
                            26, 29, 28, 27, 30, 31, 32, 33, 34};

// The result of CorpBoxAt is used without a test, so the index must be one of kBoxes, and for a
// usable name its box must have a column. Every number in kInsertTexts meets both conditions.
QString columnOf(int index) {
    return QString::fromLatin1(CorpBoxAt(index)->column);
}

} // namespace

const QList<CorpBox>& CorpBoxes() {
    return kBoxes;
}

// Searches by box number, which is not the position in the list: 8 is left out, so box 9 stands at
// position 8. A number without a box, such as 8 or 35, gives nullptr.
const CorpBox* CorpBoxAt(int index) {
    for (const CorpBox& b : kBoxes) {
        if (b.index == index)
            return &b;
    }
    return nullptr;
}

// "  ABC " is stored as "ABC", and a text of blanks alone as Null. The byte limit of the box is
// not applied here.
QVariant CorpText(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

// The name decides first: with an empty name a tag of "3" left over from an earlier pick is
// ignored.
QVariant CorpTypeValue(const QString& typeName, const QString& tag) {
    if (typeName.trimmed().isEmpty())
        return NullInt();
    bool ok = false;
    const int code = tag.trimmed().toInt(&ok);
    return ok ? code : 0;
}

QVariant CorpLevelValue(int levelIndex) {
    return levelIndex >= 1 && levelIndex <= 9 ? QVariant(QString::number(levelIndex)) : NullText();
}

// The way back from CorpLevelValue: " 3 " gives 3, while "", "0", "12" and "A" all give 0.
int CorpLevelIndex(const QString& stored) {
    bool ok = false;
    const int n = stored.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 9 ? n : 0;
}

QVariant CorpNewAgent(int sessionAgentCd) {
    return sessionAgentCd == 0 ? NullInt() : QVariant(sessionAgentCd);
}

// A column added here needs its value at the same place in CompanyCardValues. Box 0, the partner's
// number, is in neither list.
QStringList CompanyCardColumns() {
    QStringList out{QStringLiteral("CorpNm"), QStringLiteral("CorpStatus"), QStringLiteral("CorpType")};
    for (int i : kInsertTexts)
        out << columnOf(i);
    out << QStringLiteral("UserFiled4") << QStringLiteral("AgentCd") << QStringLiteral("Remark");
    return out;
}

QVariantList CompanyCardValues(const CompanyInput& in) {
    // Only index 0 is stored as "0"; any other, even the -1 of a drop-down without a selection,
    // becomes "1".
    QVariantList out{CorpText(in.texts[1]), QString::number(in.statusIndex == 0 ? 0 : 1),
                     CorpTypeValue(in.texts[2], in.typeTag)};
    // Must stay the same loop as in CompanyCardColumns, or the values would shift to the wrong
    // columns.
    for (int i : kInsertTexts)
        out << CorpText(in.texts[i]);
    // A Null branch is replaced by NullInt, so that the value carries a type even when the card
    // supplied an empty QVariant.
    out << CorpLevelValue(in.levelIndex) << (in.agentCd.isNull() ? NullInt() : in.agentCd) << CorpText(in.texts[19]);
    return out;
}
