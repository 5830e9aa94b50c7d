/*
 * Draws a contract number from the database or checks one typed by hand. CheckManualOrderNo tests
 * for an empty and then for an overlong text before it asks the database through FindOrderNo. That
 * query locks nothing, so a number found free can still be taken by another desk before the
 * insert; IsOrderNoCollision recognises the refusal that the unique index then gives.
 */
#include "rental/contract/OrderNumber.h"

#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/SetupData.h"

namespace {

constexpr int kAutoNoBytes = 14;

// The text that the duplicate check and the unique index compare.
const QString kPlainNo = QStringLiteral("upper(replace(btrim(%1), '-', ''))");

} // namespace

// The code must be one digit after trimming: " 3 " gives the letter at position 3, "L", while "03"
// gives nothing although toInt reads it as 3.
QString RentKindLetter(const QString& sgCheck) {
    static const QString letters = QStringLiteral("SBMLT");
    bool ok = false;
    const int kind = sgCheck.trimmed().toInt(&ok);
    if (!ok || sgCheck.trimmed().size() != 1 || kind < 0 || kind >= letters.size())
        return QString();
    return letters.at(kind);
}

QString GetNewOrderNo() {
    // getdate() in the text, so that the CLIENTCLOCK switch names the day as it names every stamp.
    DbRecordset rs;
    if (!ExecSQL(QStringLiteral("SELECT dbo.func_GetNewOrderNo(getdate()) AS NewCode"), {}, &rs))
        return QString(); // reported by the layer
    if (rs.recordCount() < 1)
        return QString();
    rs.moveFirst();
    return rs.text(u"NewCode");
}

// 23505 is PostgreSQL's SQLSTATE for a unique violation.
bool IsOrderNoCollision(const DbError& error) {
    return RefusedByRule(error, "23505", "rentorder_orderno_plain");
}

int OrderNoByteLimit() {
    // Any setting other than exactly "0" counts as automatic numbering.
    if (GetAutoOrderNo() != QLatin1String("0"))
        return kAutoNoBytes;
    bool ok = false;
    const int n = GetAutoOrderLen().trimmed().toInt(&ok);
    // A blank, unreadable, zero or negative length falls back to 14, so the limit is always
    // positive.
    return ok && n > 0 ? n : kAutoNoBytes;
}

QString ManualOrderNoForInsert(const QString& typed) {
    return typed.toUpper();
}

OrderNoTaken FindOrderNo(const QString& typed, int exceptOrderId) {
    // Both sides pass through the same expression: a typed "ab-12" and a stored "AB12" both
    // compare as "AB12". Blanks inside a number still count.
    const QString sql = QStringLiteral("SELECT OrderNo FROM RentOrder WHERE ") +
                        kPlainNo.arg(QStringLiteral("OrderNo")) + QStringLiteral(" = ") +
                        kPlainNo.arg(QStringLiteral("CAST(? AS text)")) +
                        QStringLiteral(" AND OrderID <> ? LIMIT 1");
    if (!OpenRs(sql, {typed, exceptOrderId}))
        return OrderNoTaken::Failed; // reported by the layer
    return gRs.recordCount() > 0 ? OrderNoTaken::Taken : OrderNoTaken::Free;
}

OrderNoCheck CheckManualOrderNo(const QString& typed) {
    const QString number = typed.trimmed();
    if (number.isEmpty()) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("필수항목 : 계약번호가 없습니다. 그래도 계속 진행하시겠습니까? \n\n"
                                  "※ 계약번호 자동부여는 [환경설정]-[프로그램 설정]에서 하실수가 있습니다."),
                   MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("계약번호"));
        // Yes skips the length and duplicate checks, which have nothing to test.
        return a == MsgAnswer::Yes ? OrderNoCheck::Go : OrderNoCheck::Stop;
    }
    // The box holds the number to its limit while typing; text put there otherwise is refused
    // here rather than cut without a word.
    const int limit = OrderNoByteLimit();
    if (Cp949ByteLen(number) > limit) {
        MsgBox(
            QStringLiteral(
                "계약번호 : 계약번호는 %1바이트(한글 %2자)까지 입력할 수 있습니다. 다시 확인하여 주십시오.")
                .arg(limit)
                .arg(limit / 2),
            MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("계약번호"));
        return OrderNoCheck::Stop;
    }
    switch (FindOrderNo(number)) {
    case OrderNoTaken::Free:
        return OrderNoCheck::Go;
    case OrderNoTaken::Taken:
        MsgBox(QStringLiteral("계약번호 중복!!! : 이미 등록된 계약번호입니다. 다시 확인하여 주십시오.!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("계약번호 중복"));
        return OrderNoCheck::Stop;
    // A lookup that failed has not shown the number to be free, so the save stops as for a
    // duplicate.
    case OrderNoTaken::Failed:
        break;
    }
    return OrderNoCheck::Stop;
}
