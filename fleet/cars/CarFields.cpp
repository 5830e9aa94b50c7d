/*
 * Converts between what the dialog's controls hold and what the Car columns store, driven by one
 * table whose kind picks the conversion. On a save FormCarValue turns a control's text, tag,
 * position or tick into a value to bind; on a load ShownCarText and CarListIndex go the other way.
 * Number texts pass through ReadNumber in both directions. The fixed lists are built on first use
 * and stay unchanged, and apart from the insurance ages their order is itself the stored code.
 */
#include "fleet/cars/CarFields.h"

namespace {

using K = CarKind;

// clang-format off
const QList<CarField> kFields = {
    {"CarNo",           K::Text,        "txtUpdate_0",    20,  u"차량번호"},
    {"CarStatus",       K::ListPosText, "CbCarStatus",    0,   u"차량상태"},
    {"CarSubID",        K::Code,        "txtUpdateCar_1", 0,   u"차량모델"},
    {"CarLongNo",       K::Text,        "txtUpdate_1",    50,  u"차대번호"},
    {"AgentCd",         K::ListKey,     "CBAgent",        0,   u"영업소점"},
    {"LimitNo",         K::Number,      "txtUpdate_2",    15,  u"승차정원"},
    {"ChangeType",      K::ListPos,     "CbChangeType",   0,   u"변속"},
    {"FuelType",        K::ListPos,     "CbFuelType",     0,   u"사용연료"},
    {"CarYear",         K::Text,        "txtUpdate_3",    4,   u"연식"},
    {"Mile",            K::Amount,      "txtUpdate_4",    15,  u"주행거리"},
    {"RemainFuel",      K::Amount,      "txtUpdate_5",    15,  u"잔여연료"},
    {"CarColor",        K::Text,        "txtUpdate_22",   50,  u"색상"},
    {"CarTmpNo",        K::Text,        "txtUpdate_23",   50,  u"임시번호"},
    {"CarAdmin",        K::ListKey,     "CbCarAdmin",     0,   u"차량담당"},
    {"CarEtc0",  K::Flag, "ChkEtc_0",  0, u"네비게이션"},
    {"CarEtc1",  K::Flag, "ChkEtc_1",  0, u"후방카메라"},
    {"CarEtc2",  K::Flag, "ChkEtc_2",  0, u"하이패스"},
    {"CarEtc3",  K::Flag, "ChkEtc_3",  0, u"스마트키"},
    {"CarEtc4",  K::Flag, "ChkEtc_4",  0, u"썬루프"},
    {"CarEtc5",  K::Flag, "ChkEtc_5",  0, u"AV시스템"},
    {"CarEtc6",  K::Flag, "ChkEtc_6",  0, u"전동백밀러"},
    {"CarEtc7",  K::Flag, "ChkEtc_7",  0, u"열선시트"},
    {"CarEtc8",  K::Flag, "ChkEtc_8",  0, u"전동시트"},
    {"CarEtc9",  K::Flag, "ChkEtc_9",  0, u"G P S"},
    {"CarEtc10", K::Flag, "ChkEtc_10", 0, u"후방감지기"},
    {"CarEtc11", K::Flag, "ChkEtc_11", 0, u"전방감지기"},
    {"CarEtc12", K::Flag, "ChkEtc_12", 0, u"전동백밀러"},
    {"CarEtc13", K::Flag, "ChkEtc_13", 0, u"차선이탈"},
    {"CarEtc14", K::Flag, "ChkEtc_14", 0, u"E C M"},
    {"InuType1", K::Flag, "ChkInsu_0", 0, u"대인Ⅰ"},
    {"InuType2", K::Flag, "ChkInsu_1", 0, u"대인Ⅱ"},
    {"InuType3", K::Flag, "ChkInsu_2", 0, u"대물"},
    {"InuType4", K::Flag, "ChkInsu_3", 0, u"자손"},
    {"InuType5", K::Flag, "ChkInsu_4", 0, u"자차"},
    {"InuAmt1",         K::Amount,      "txtUpdate_54",   15,  u"대인Ⅰ"},
    {"InuAmt2",         K::Amount,      "txtUpdate_55",   15,  u"대인Ⅱ"},
    {"InuAmt3",         K::Amount,      "txtUpdate_56",   15,  u"대물"},
    {"InuAmt4",         K::Amount,      "txtUpdate_57",   15,  u"자손"},
    {"InuAmt5",         K::Amount,      "txtUpdate_53",   15,  u"자차"},
    {"CarEndDt",        K::Date,        "txtUpdate_58",   10,  u"차량만료일"},
    {"CarEtc",          K::Text,        "txtUpdate_6",    150, u"장착품"},
    {"InSuCorp",        K::Code,        "txtUpdate_7",    0,   u"보험회사"},
    {"InSuAmt",         K::Amount,      "txtUpdate_8",    15,  u"총보험료"},
    {"InSuSDt",         K::Date,        "txtUpdate_9",    10,  u"보험시작일"},
    {"InSuEDt",         K::Date,        "txtUpdate_10",   10,  u"보험종료일"},
    {"InSuRemark",      K::Text,        "txtUpdate_11",   50,  u"특약사항"},
    {"CarInuAge",       K::ListKey,     "CbInsuAge",      0,   u"보험연령"},
    {"BuyDt",           K::Date,        "txtUpdate_12",   10,  u"구입일시"},
    {"ReleaseDt",       K::Date,        "txtUpdate_13",   10,  u"출고일시"},
    {"BuyType",         K::Flag,        "OptType_1",      0,   u"구입방식"},
    {"BuyAmt",          K::Amount,      "txtUpdate_14",   15,  u"최종차량대금"},
    {"HarBuCorp",       K::LenderCode,  "txtUpdate_15",   0,   u"할부회사"},
    {"HarBuTelNo",      K::Text,        "txtUpdate_16",   15,  u"전화번호"},
    {"HarSDt",          K::Date,        "txtUpdate_17",   10,  u"할부시작일"},
    {"HarEDt",          K::Date,        "txtUpdate_18",   10,  u"할부종료일"},
    {"BuyPayDay",       K::ListPos,     "CbHarbuPayDt",   0,   u"월할부일"},
    {"BuyPayAmt",       K::Amount,      "txtUpdate_34",   15,  u"월할부금"},
    {"CarRegDt",        K::Date,        "txtUpdate_24",   10,  u"최초등록일"},
    {"CarRegCd",        K::Code,        "txtUpdate_25",   0,   u"등록기관"},
    {"CarBuyAgent",     K::Code,        "CbCarBuyAgent",  0,   u"구입처"},
    {"CarBuyNm",        K::Text,        "txtUpdate_26",   50,  u"구입영업인"},
    {"BuyDeAmt",        K::Amount,      "txtUpdate_27",   15,  u"차량가격"},
    {"BuyOptAmt",       K::Amount,      "txtUpdate_28",   15,  u"옵션금액"},
    {"BuyDisCountAmt",  K::Amount,      "txtUpdate_29",   15,  u"할인금액"},
    {"BuyContAmt",      K::Amount,      "txtUpdate_30",   15,  u"계약금"},
    {"HarBuMonth",      K::ListPos,     "CbHarBuCnt",     0,   u"할부개월"},
    {"HarBuDaDam",      K::Text,        "txtUpdate_36",   50,  u"담당자명"},
    {"HarBuDeAmt",      K::Amount,      "txtUpdate_19",   15,  u"할부원금"},
    {"HarBuRate",       K::Text,        "txtUpdate_20",   5,   u"금리"},
    {"HarBuSuSu",       K::Amount,      "txtUpdate_31",   15,  u"수수료"},
    {"HarBuBoJong",     K::Text,        "txtUpdate_32",   50,  u"보증인"},
    {"TaxReg",          K::Amount,      "txtUpdate_37",   15,  u"등록세"},
    {"TaxChe",          K::Amount,      "txtUpdate_38",   15,  u"취득세"},
    {"TaxGong",         K::Amount,      "txtUpdate_39",   15,  u"공채비용"},
    {"TaxBu",           K::Amount,      "txtUpdate_40",   15,  u"부대비용"},
    {"TaxSetting",      K::Amount,      "txtUpdate_42",   15,  u"설정료"},
    {"TaxInGi",         K::Amount,      "txtUpdate_43",   15,  u"인지대"},
    {"TaxSentAmt",      K::Amount,      "txtUpdate_52",   15,  u"인도금"},
    {"ParkNm",          K::Text,        "txtUpdate_46",   50,  u"차고지"},
    {"ParkAmt",         K::Amount,      "txtUpdate_47",   15,  u"차고지금액"},
    {"ParkSDt",         K::Date,        "txtUpdate_48",   10,  u"계약시작일"},
    {"ParkEDt",         K::Date,        "txtUpdate_49",   10,  u"계약종료일"},
    {"CarLocation",     K::Code,        "txtUpdate_33",   0,   u"차량위치"},
    {"CarDriverCd",     K::ListKey,     "CbCarDriver",    0,   u"운행자"},
    {"CarDriverRemark", K::Text,        "txtUpdate_51",   50,  u"위치비고사항"},
    {"CarMoveCnt",      K::Number,      "txtMoveCnt",     2,   u"연간출동"},
    {"Remark",          K::Text,        "txtUpdate_21",   255, u"비고사항"},
    {"CarInsuCnt",      K::ListPos,     "CbInSuCnt",      0,   u"분납회차"},
    {"CarInsuPayDt",    K::ListPos,     "CbInsuPayDt",    0,   u"월납입일"},
};
// clang-format on

// The load query's columns that hold the names of the codes.
const QList<QPair<const char*, const char*>> kNameColumns = {
    {"CarSubID", "CarSubIDNm"},       {"InSuCorp", "InSuCorpNm"},       {"HarBuCorp", "HarBuCorpNm"},
    {"CarRegCd", "CarRegNm"},         {"CarBuyAgent", "CarBuyAgentNm"}, {"CarLocation", "CarLocationNm"},
};

// A Null that still carries its column type. Inside an optional it means "store Null", whereas
// std::nullopt means that the input was refused, so the two must not be swapped.
QVariant nullOf(QMetaType::Type type) {
    return QVariant(QMetaType(type));
}

// Blank text becomes a Null, "1,234" becomes 1234, and "12.5" is refused because its scale is 1.
// Number, amount, list key and code columns share this rule.
std::optional<QVariant> wholeNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return nullOf(QMetaType::LongLong);
    const std::optional<Decimal> d = ReadNumber(t);
    // The columns hold whole numbers: a fraction is no value they can take.
    if (!d || d->scale() > 0)
        return std::nullopt;
    // units() is the number itself only because the test above leaves a scale of 0; with decimals
    // it would be the digits without their point.
    return QVariant(qlonglong(d->units()));
}

QStringList makeList(std::initializer_list<const char16_t*> entries) {
    QStringList out;
    for (const char16_t* e : entries)
        out << QString::fromUtf16(e);
    return out;
}

} // namespace

// The list is constant and lives as long as the program, so references to it and the pointers from
// FindCarField stay valid.
const QList<CarField>& CarFields() {
    return kFields;
}

// Letter case is ignored, so "carno" finds CarNo. An unknown column gives nullptr, which the
// caller has to test before use.
const CarField* FindCarField(QStringView column) {
    for (const CarField& f : kFields) {
        if (column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// The pairs are looked up because the name column does not follow from the code column: CarSubID
// gives CarSubIDNm, but CarRegCd gives CarRegNm. The comparison is exact, which fits a field taken
// from the table.
QString CarCodeNameColumn(const CarField& field) {
    for (const auto& [column, name] : kNameColumns)
        if (qstrcmp(column, field.column) == 0)
            return QLatin1String(name);
    return QString();
}

// Keeps the table's order, so values formed by walking CarFields() line up with these columns one
// to one.
QStringList CarColumns() {
    QStringList out;
    for (const CarField& f : kFields)
        out << QLatin1String(f.column);
    return out;
}

// The one reader of number texts: saving, showing, summing and the seat count of the automatic
// inspections all use it, so a change here reaches all of them.
std::optional<Decimal> ReadNumber(const QString& text) {
    return Decimal::fromText(text);
}

// An empty optional is a refusal, not a Null: the caller must tell the two apart before binding.
// Each kind reads just the parts of the input that belong to it, so a code's shown text, for
// example, has no say in its value.
std::optional<QVariant> FormCarValue(const CarField& field, const FieldInput& in, bool add) {
    switch (field.kind) {
    case K::Text:
    case K::Date: {
        // A date is handled as plain text here: it is trimmed and stored as typed, without a
        // calendar check.
        const QString t = in.text.trimmed();
        return t.isEmpty() ? nullOf(QMetaType::QString) : QVariant(t);
    }
    case K::Number:
    case K::Amount:
        return wholeNumber(in.text);
    case K::ListPos:
        // No selection (-1) is stored as 0, the first entry, and not as Null.
        return QVariant(qMax(in.position, 0));
    case K::ListPosText:
        // The position goes in as text, "1" for the second entry, because the vehicle queries
        // compare CarStatus with quoted digits.
        return QVariant(QString::number(qMax(in.position, 0)));
    case K::ListKey:
        // Both no selection (-1) and the heading entry (0) store Null. For CarInuAge this means
        // that the heading's 99 is not written from here; the totals count Null together with 0
        // and 99.
        if (in.position < 1)
            return nullOf(QMetaType::LongLong);
        return wholeNumber(in.itemData.toString());
    case K::LenderCode:
        // An edit keeps a lender typed without a pick as 0, and drops a code whose name was cleared.
        if (!add) {
            // The text is tested before the tag, so on an edit a cleared name gives Null even if
            // the tag still holds 17. With a name and no tag the result is 0, and with both it is
            // 17. An insert skips this block, so a name without a tag gives Null there.
            if (in.text.trimmed().isEmpty())
                return nullOf(QMetaType::LongLong);
            if (in.tag.trimmed().isEmpty())
                return QVariant(qlonglong(0));
        }
        return wholeNumber(in.tag);
    case K::Code:
        // Only the tag counts: a name typed without a picked code has an empty tag and is stored
        // as Null.
        return wholeNumber(in.tag);
    case K::Flag:
        return QVariant(in.checked ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Each kind returns inside the switch, so this is reached only by a value outside the enum. A
    // new kind needs its own case, or its fields are refused here.
    return std::nullopt;
}

// Zero and Null look alike in the box. A stored 0 is shown as empty text, and FormCarValue turns
// that empty text into Null on the next save.
QString ShownAmount(qint64 amount) {
    return amount == 0 ? QString() : GroupThousands(amount);
}

// Each text is rounded to whole won before it is added. "1,000", "", "abc" and "500" give 1500:
// the blank is skipped and the unreadable text adds nothing.
qint64 SumOfAmounts(const QStringList& texts) {
    qint64 sum = 0;
    for (const QString& t : texts) {
        if (t.trimmed().isEmpty())
            continue;
        if (const std::optional<Decimal> d = ReadNumber(t))
            sum += d->rounded();
    }
    return sum;
}

// Null is settled first, since for CarMoveCnt it has a text of its own; that "5" is then an
// ordinary number to FormCarValue and is stored if the box is saved as shown. The names are
// wrapped in QLatin1String because == on two char pointers would compare addresses.
QString ShownCarText(const CarField& field, const QVariant& stored) {
    if (stored.isNull() || !stored.isValid()) {
        // The yearly dispatch allowance counts as 5 until one is entered.
        if (QLatin1String(field.column) == QLatin1String("CarMoveCnt"))
            return QStringLiteral("5");
        return QString();
    }
    const QString text = stored.toString().trimmed();
    if (field.kind != K::Amount)
        return text;
    const std::optional<Decimal> d = ReadNumber(text);
    // An amount that does not read as a number is shown as it is stored, so that the user sees it
    // instead of an empty box.
    return d ? ShownAmount(d->rounded()) : text;
}

// For most lists the stored value is the position itself, checked against the list's length.
// HarBuMonth has nine entries, so "8" selects the last and "9" falls back to 0.
int CarListIndex(const CarField& field, const QString& stored) {
    QString t = stored.trimmed();
    const QLatin1String column(field.column);
    if (column == QLatin1String("CarInuAge")) {
        bool ok = false;
        const int age = t.toInt(&ok);
        // The insurance age is stored as the age, not as a position, so it is searched in
        // InsuAgeData: 26 gives 3, and 22, which is not there, gives 0.
        const int at = ok ? int(InsuAgeData().indexOf(age)) : -1;
        return at < 0 ? 0 : at;
    }
    // A pay day may be stored with its unit: "25 일" loses the unit here and the blank left behind
    // in the trim below, giving 25. Entry 0 is blank, so position 25 is the 25th.
    if (column == QLatin1String("BuyPayDay"))
        t.remove(u'일');
    bool ok = false;
    const int index = t.trimmed().toInt(&ok);
    int count = 0;
    if (column == QLatin1String("CarStatus"))
        count = int(CarStatusEntries().size());
    else if (column == QLatin1String("ChangeType"))
        count = int(ChangeTypeEntries().size());
    else if (column == QLatin1String("FuelType"))
        count = int(FuelTypeEntries().size());
    else if (column == QLatin1String("HarBuMonth"))
        count = int(HarBuMonthEntries().size());
    else if (column == QLatin1String("CarInsuCnt"))
        count = int(InsuCntEntries().size());
    else
        count = int(PayDayEntries().size());
    return ok && index >= 0 && index < count ? index : 0;
}

// The position is the stored code, so an entry may be added at the end but not moved. Code 1 is
// the status that CarPickQuery asks for, and the totals count exactly the codes 0 to 5.
const QStringList& CarStatusEntries() {
    static const QStringList l = makeList({u"미운행", u"정상", u"수리중", u"검사중", u"폐차", u"매각"});
    return l;
}

const QStringList& ChangeTypeEntries() {
    static const QStringList l = makeList({u"자동", u"수동", u"무단", u"듀얼"});
    return l;
}

const QStringList& FuelTypeEntries() {
    static const QStringList l =
        makeList({u"휘발유", u"경유", u"LPG", u"NGV", u"태양열", u"전기", u"하이브리드", u"수소", u"등유"});
    return l;
}

// Runs in step with InsuAgeData: entry 3 here is the text for the 26 at index 3 there. A change to
// one list needs the same change in the other.
const QStringList& InsuAgeEntries() {
    static const QStringList l =
        makeList({u"   --   전 연령  --", u"만 21세 이상", u"만 24세 이상", u"만 26세 이상", u"만 30세 이상",
                  u"만 35세 이상", u"만 43세 이상", u"만 48세 이상"});
    return l;
}

const QList<int>& InsuAgeData() {
    static const QList<int> l = {99, 21, 24, 26, 30, 35, 43, 48};
    return l;
}

// Nine terms in steps of six months, from 12 at position 0 to 60 at position 8. HarBuMonths
// repeats this formula and must change with it.
const QStringList& HarBuMonthEntries() {
    static const QStringList l = [] {
        QStringList out;
        for (int i = 0; i <= 8; ++i)
            out << QStringLiteral("%1개월").arg(12 + 6 * i);
        return out;
    }();
    return l;
}

int HarBuMonths(const QVariant& position) {
    bool ok = false;
    // Null is tested before the conversion, because a Null read as 0 would count as position 0 and
    // give 12 months. Position 3 gives 12 + 18 = 30 months.
    const int pos = position.isNull() ? -1 : position.toInt(&ok);
    return ok && pos >= 0 && pos <= 7 ? 12 + 6 * pos : 60;
}

// The lump sum at position 0 makes each later position equal to its number of instalments.
const QStringList& InsuCntEntries() {
    static const QStringList l = [] {
        QStringList out{QStringLiteral("일시불")};
        for (int i = 1; i <= 12; ++i)
            out << QStringLiteral("%1회 분할").arg(i);
        return out;
    }();
    return l;
}

// The blank entry at 0 makes a position equal to its day, which CarListIndex relies on for both
// pay day columns.
const QStringList& PayDayEntries() {
    static const QStringList l = [] {
        QStringList out{QString()};
        for (int i = 1; i <= 31; ++i)
            out << QStringLiteral("%1 일").arg(i);
        return out;
    }();
    return l;
}
