/*
 * Keeps the fixed table of the dialog's boxes and the conversions between box text and the values
 * bound to SQL. Empty text and a missing code become typed Nulls. Points pass through Decimal:
 * PointsOf parses a text, and PointsChange subtracts two of them to give the amount UpdateCustomer
 * adds to the balance. CustomerColumns fixes the order in which the store binds its values.
 */
#include "customers/CustomerFields.h"

#include "core/text/RegNoPhone.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

using K = CustBoxKind;

// clang-format off
const QList<CustBox> kBoxes = {
    {0,  "CustCd",       10,  K::Key,    1,  u"고객번호"},
    {1,  "CustNm",       30,  K::Text,   2,  u"고객성명"},
    {2,  "TelNo",        15,  K::Phone,  3,  u"전화번호"},
    {3,  "HPhoneNo",     15,  K::Phone,  4,  u"휴대번호"},
    {4,  "JuminNo",      14,  K::RegNo,  5,  u"주민/사업번호"},
    {5,  "OfficeNm",     40,  K::Text,   6,  u"회사(대표자)명"},
    {6,  "OwnRegNo",     14,  K::CorpNo, 19, u"법인번호"},
    {7,  "ZipCode",      7,   K::Zip,    -1, u"우편번호"},
    {8,  "Address1",     80,  K::Text,   9,  u"주    소"},
    {9,  "Address2",     80,  K::Text,   14, u"상세주소"},
    {10, "LicenNo",      30,  K::Text,   11, u"면허번호"},
    {11, "LicenLimitDt", 10,  K::Date,   -1, u"유효기간"},
    {12, "Remark",       250, K::Memo,   -1, u"비고사항"},
    {14, "UpTae",        50,  K::Text,   15, u"업    태"},
    {15, "JongMok",      50,  K::Text,   16, u"종    목"},
    {16, "EMail",        80,  K::Text,   -1, u"이 메 일"},
    {17, "LicenissueDt", 10,  K::Date,   -1, u"발행일시"},
    {18, "AptTestEndDt", 10,  K::Date,   -1, u"적성검사만료일"},
    {19, nullptr,        50,  K::Code,   -1, u"고객구분"},
};
// clang-format on

// The value as units of 10^-scale for a common scale.
qint64 unitsAt(const Decimal& d, int scale) {
    // `scale` must not be below the number's own scale; PointsChange passes the larger of its two.
    // 12.5 (125 units, scale 1) at scale 2 gives 1250.
    return d.units() * PowerOfTen(scale - d.scale());
}

} // namespace

const QList<CustBox>& CustBoxes() {
    return kBoxes;
}

const CustBox* FindCustBox(int index) {
    // Searched by index because index and position part after 12: with no 13, position 13 holds
    // index 14.
    for (const CustBox& b : kBoxes) {
        if (b.index == index)
            return &b;
    }
    return nullptr;
}

QStringList CustomerColumns() {
    // Values are bound by position, so a column added or moved here needs the same change in every
    // list handed to InsertCustomer and UpdateCustomer. Names stand one space apart; a second
    // space would yield an empty name.
    return QStringLiteral(
               "CustNm CustLevel JuminNo TelNo HPhoneNo OfficeNm OwnRegNo ZipCode Address1 Address2 UpTae "
               "JongMok LicenType LicenNo LicenLimitDt Remark EMail LicenissueDt AptTestEndDt OK_SMS "
               "OK_Mail LPayDt LVat ImgPath AgentCd")
        .split(QLatin1Char(' '));
}

QVariant TextOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

QVariant LevelOrNull(const QString& tag) {
    bool ok = false;
    const int code = tag.trimmed().toInt(&ok);
    return ok ? QVariant(code) : QVariant(QMetaType(QMetaType::Int));
}

QVariant CustomerAgent(int listIndex, const QVariant& itemData, int userAgentCd) {
    if (listIndex >= 1)
        return itemData.toInt();
    return userAgentCd == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(userAgentCd);
}

QString ShownPoints(const QString& stored) {
    const std::optional<Decimal> d = Decimal::fromText(stored.trimmed());
    if (!d || d->rounded() == 0)
        return QString();
    return GroupThousands(d->rounded());
}

std::optional<Decimal> PointsOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Decimal(0);
    return Decimal::fromText(t);
}

std::optional<Decimal> PointsChange(const QString& loadedText, const QString& nowText) {
    const std::optional<Decimal> before = PointsOf(loadedText), now = PointsOf(nowText);
    if (!before || !now)
        return std::nullopt;
    // A common scale lets whole units be subtracted: from "1,234" to "1,300.5" is 13005 - 12340 =
    // 665 at scale 1, so 66.5. "100" against "100.0" is no change.
    const int scale = qMax(before->scale(), now->scale());
    const qint64 diff = unitsAt(*now, scale) - unitsAt(*before, scale);
    if (diff == 0)
        return std::nullopt;
    return Decimal::fromUnits(diff, scale);
}

QString StepPoints(const QString& text, int step, int direction) {
    if (text.trimmed().isEmpty())
        return text;
    const std::optional<Decimal> d = Decimal::fromText(text.trimmed());
    if (!d)
        return text;
    return GroupThousands(d->rounded() + qint64(step) * direction);
}

bool RegNoCharsOk(const QString& text) {
    for (QChar c : text.trimmed()) {
        // isDigit also accepts digits of other scripts; the limit of 128 keeps ASCII ones only.
        // Length and dash positions are not checked.
        if (!(c.isDigit() && c.unicode() < 128) && c != u'-')
            return false;
    }
    return true;
}

QString CustomerPhotoFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Orvessa/Customer");
}

qint64 SumOfFees(const QList<QVariant>& fees) {
    qint64 sum = 0;
    for (const QVariant& v : fees)
        sum += v.toLongLong();
    return sum;
}
