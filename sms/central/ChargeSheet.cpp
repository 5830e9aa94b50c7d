/*
 * Builds the text of the credit purchase sheet and reads the shop row it needs. MakeChargeSheet
 * runs the read first, and its outcome picks the full sheet, the head alone or an empty text. The
 * read leaves its row in the shared gRs, so the fields are copied out before the connection
 * closes. The text builder touches no database and works from its arguments alone.
 */
#include "sms/central/ChargeSheet.h"

#include "core/db/DBConnect.h"

#include <QStringList>

namespace {

const QString kIndent = QStringLiteral("      ");

} // namespace

QString ChargeSheetText(const std::optional<ShopParticulars>& shop, const InstallSettings& install) {
    const QString dashes(65, QLatin1Char('-'));
    QStringList lines{dashes, QStringLiteral("----------       문자메시지 사용 요금 충전 안내       ----------"),
                      dashes, QString(), QString(), QStringLiteral("【1. 업체 정보】"), QString()};
    if (shop) {
        lines << kIndent + QStringLiteral("1. 사업자번호 : ") + shop->ownRegNo
              << kIndent + QStringLiteral("2. 사업자명 : ") + shop->companyNm
              << kIndent + QStringLiteral("3. 전화번호 : ") + shop->telNo << QString()
              << QStringLiteral("【2. 입금 안내】") << QString() << kIndent + install.smsPayAccount[0] << QString()
              << kIndent + install.smsPayAccount[1] << QString() << QStringLiteral("【3. 요금 체계 안내】") << QString()
              << kIndent + install.smsPriceLine << QString();
        for (const QString& plan : install.smsPlan)
            lines << kIndent + plan;
        lines << QString() << kIndent + QStringLiteral("* 이외 건수는 별로 문의 바랍니다.  ") << QString() << dashes
              << QStringLiteral("기타 자세한 문의 사항은 고객센터 (") + install.supportTel +
                     QStringLiteral(")으로 문의 하시길 바랍니다.");
    }
    // join puts CR LF only between the items, so the last line gets its own here.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

ShopRead ReadShopParticulars(ShopParticulars* out) {
    // The second OpenDB runs only when the first has returned false.
    if (!OpenDB() && !OpenDB())
        return ShopRead::Failed;
    if (!OpenRs(QStringLiteral("SELECT OwnRegNo, CompanyNm, TelNo FROM Setup LIMIT 1")))
        return ShopRead::Failed; // reported; the layer closed the connection
    // Without a row this stands and `out` keeps what the caller put in it.
    ShopRead read = ShopRead::NoRow;
    if (gRs.recordCount() > 0) {
        gRs.moveFirst();
        *out = {gRs.text(u"OwnRegNo"), gRs.text(u"CompanyNm"), gRs.text(u"TelNo")};
        read = ShopRead::Read;
    }
    CloseDB();
    return read;
}

ChargeSheet MakeChargeSheet() {
    ShopParticulars shop;
    const ShopRead read = ReadShopParticulars(&shop);
    switch (read) {
    case ShopRead::Read:
        return {read, ChargeSheetText(shop, gInstall)};
    case ShopRead::NoRow:
        // A missing row is no error: the sheet still shows its head.
        return {read, ChargeSheetText(std::nullopt, gInstall)};
    case ShopRead::Failed:
        break;
    }
    return {read, QString()};
}
