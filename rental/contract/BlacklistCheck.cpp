/*
 * Copies the rows of the shared result set gRs into plain listings before the connection is
 * closed, so the message can be built later without a database.
 */
#include "rental/contract/BlacklistCheck.h"

#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"

// An empty list means the number has no listing; nullopt means the question got no answer, so a
// caller must keep the two apart.
std::optional<QList<BlacklistListing>> ReadBlacklist(const QString& regNo) {
    if (!OpenMasterDB() && !OpenMasterDB())
        return std::nullopt;
    if (!OpenRs(QStringLiteral("SELECT Bname, BJuminNo, Remark, RegNm FROM sGet_CheckBlacklist(?, NULL)"),
                {regNo}))
        return std::nullopt; // reported; the layer closed the connection
    QList<BlacklistListing> out;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        out.append({gRs.text(u"Bname"), gRs.text(u"BJuminNo"), gRs.text(u"Remark"), gRs.text(u"RegNm")});
    CloseDB();
    return out;
}

QString BlacklistMessage(const QList<BlacklistListing>& listings) {
    if (listings.isEmpty())
        return {};
    const QString br = QStringLiteral("\r\n");
    QString text = QStringLiteral("※ 불량고객 명단에 해당 고객에 대한 사례가 있습니다. ") + br + br + br;
    for (int i = 0; i < listings.size(); ++i) {
        const BlacklistListing& l = listings[i];
        text += QString::number(i + 1) + QStringLiteral(". 성명 : ") + l.name + br + br +
                QStringLiteral(" 주민번호 : ") + l.regNo + br + br + QStringLiteral(" 불량사유 : ") + l.reason + br +
                br + QStringLiteral(" 등록기관 : ") + l.shopName + br;
        // The blank lines go only between blocks: with three listings they follow the first and
        // second, not the last.
        if (i + 1 < listings.size())
            text += br + br;
    }
    return text;
}
