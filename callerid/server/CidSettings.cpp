/*
 * Moves the server's settings between the ini file, the database row, the panel and the other
 * workstations. LoadCidSettings() fills the raw texts, and CidChoiceOfSettings() turns them into
 * list positions without touching the database. PublishServerAddress() and SaveCidSetup() go the
 * other way, both passing the port through CidPortNumber() before any statement runs. The queries
 * share the global recordset gRs, so its values must be read before the next one is opened.
 */
#include "callerid/server/CidSettings.h"

#include "callerid/CidDb.h"
#include "callerid/CidText.h"
#include "comms/CidSetup.h"
#include "core/db/DBConnect.h"
#include "core/settings/IniFile.h"

#include <QFileInfo>

namespace {

// The number by which the reporter shows a value that is no number (a conversion error).
constexpr long kTypeMismatch = 13;

QString trimmedText(QStringView column) {
    return gRs.text(column).trimmed();
}

// The list position a stored value takes: its number when it is one of 0 to `last`.
int positionOf(const QString& stored, int last, const QString& what, QStringList* faults) {
    // No number, a failed conversion and a number out of range end alike in position 0: a 9
    // against a `last` of 8 gives 0 and one fault. `faults` may be null.
    const std::optional<QString> number = FormatNumStr(stored, QStringLiteral("1"));
    bool ok = false;
    const int n = number ? number->toInt(&ok) : 0;
    if (!number || !ok || n < 0 || n > last) {
        // Both texts go into one arg() call, so a percent sign in the stored value is not taken
        // for a placeholder.
        if (faults)
            faults->append(QStringLiteral("%1의 설정값 %2은(는) 목록에 없어 선택하지 않았습니다.").arg(what, stored));
        return 0;
    }
    return n;
}

} // namespace

bool LoadCidSettings(CidServerSettings& s) {
    CidSetBusy(true);
    const QString file = CidSetupPath();
    if (QFileInfo::exists(file)) {
        // A missing file or an empty entry leaves the caller's serverFlag as it was.
        const QString flag = GetIniValue(QStringLiteral("CID"), QStringLiteral("CIDCS"), file).trimmed();
        if (!flag.isEmpty())
            s.serverFlag = flag;
    }
    if (CidOpenRs(QStringLiteral("select * from sGet_CIDSetup()")) && gRs.recordCount() > 0) {
        gRs.moveFirst();
        s.deviceKind = trimmedText(u"CIDType");
        // Text that is no number becomes 0 here.
        s.lineCount = qint16(gRs.value(u"CIDLineCnt").toInt());
        s.port = trimmedText(u"MorrabPort");
        const char16_t* columns[4] = {u"CIDCom1", u"CIDCom2", u"CIDCom3", u"CIDCom4"};
        for (int i = 0; i < 4; ++i)
            s.com[i] = trimmedText(columns[i]);
    }
    // Busy is cleared, not restored, so a caller that is still working must set it again.
    CidSetBusy(false);
    return true;
}

std::optional<quint16> CidPortNumber(const QString& text) {
    const QString t = text.trimmed();
    // Refuses signs, inner blanks and points. Empty text passes this loop but fails the conversion
    // below; "0" and "65536" fail the range.
    for (QChar c : t) {
        if (!c.isDigit())
            return std::nullopt;
    }
    bool ok = false;
    const uint n = t.toUInt(&ok);
    if (!ok || n < 1 || n > 65535)
        return std::nullopt;
    return quint16(n);
}

CidPublish PublishServerAddress(const QString& address, const QString& portText) {
    const std::optional<quint16> port = CidPortNumber(portText);
    if (!port)
        return CidPublish::BadPort;
    DbRecordset touched;
    // RETURNING gives one record for each row updated, which lets the code below tell a missing
    // settings row from a statement that failed.
    if (!ExecSQL(QStringLiteral("UPDATE Setup SET MorrabIP = ?, MorrabPort = ? RETURNING 1"), {address, int(*port)},
                 &touched))
        return CidPublish::Failed;
    if (touched.recordCount() == 0) {
        CidShowDBError(DbError{DbErr::Raised,
                               QStringLiteral("환경설정 자료가 없어 서버 주소를 알리지 못했습니다. 환경설정을 먼저 저장하여 주십시오."),
                               QString()});
        return CidPublish::Failed;
    }
    return CidPublish::Published;
}

CidSetupChoice CidChoiceOfSettings(const CidServerSettings& s, QStringList* faults) {
    CidSetupChoice c;
    c.kind = positionOf(s.deviceKind, 3, QStringLiteral("장비 선택"), faults);
    c.lines = positionOf(QString::number(s.lineCount), 20, QStringLiteral("회선 구분"), faults);
    // Both %1 take the same number, so the first slot is named 포트1(COM1).
    for (int i = 0; i < 4; ++i)
        c.com[i] = positionOf(s.com[i], 8, QStringLiteral("포트%1(COM%1)").arg(i + 1), faults);
    return c;
}

// Unlike PublishServerAddress(), a bad port is reported here. The list positions are stored as
// they are, the kind as text and the others as smallint.
bool SaveCidSetup(const CidSetupChoice& c, const QString& address, const QString& portText) {
    const std::optional<quint16> port = CidPortNumber(portText);
    if (!port) {
        CidShowDBError(DbError{kTypeMismatch,
                               QStringLiteral("서버 포트번호(Port) '") + portText.trimmed() +
                                   QStringLiteral("'는 1에서 65535 사이의 숫자가 아닙니다."),
                               QString()});
        return false;
    }
    return CidExecSQL(QStringLiteral("select sU_CIDSetup(?, ?::smallint, ?::smallint, ?::smallint, ?::smallint, "
                                     "?::smallint, ?, ?)"),
                      {QString::number(c.kind), c.lines, c.com[0], c.com[1], c.com[2], c.com[3], address,
                       int(*port)});
}

QString CidConnectionAddress() {
    // PostgreSQL's inet_client_addr() is null over a Unix socket, which coalesce turns into empty
    // text; a failed query gives the same result.
    if (!CidOpenRs(QStringLiteral("select coalesce(host(inet_client_addr()), '') as Addr")) || gRs.recordCount() == 0)
        return QString();
    gRs.moveFirst();
    return gRs.text(u"Addr");
}
