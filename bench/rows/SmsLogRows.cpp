/*
 * Fills one year's SMS log and adds the sender's setup row. The call to orv_sms_log_table comes
 * first, ahead of the insert into that year's table.
 */
#include "SmsLogRows.h"

#include "bench/BenchProgram.h"

#include <QStringList>

// Sends are spread evenly from the start of the year, and the last falls on minute 525,599, so
// none leaves the year. With 1,000 rows, send 500 is at minute 262,799, which is 2 July 11:59 in a
// common year. The bigint cast is needed from g = 4,086 on. Failed sends, g % 20 = 3, have status
// '2', no SMSNo and an error; these four CASE tests must stay alike.
bool GenerateSmsLogRows(const QString& db, int year, int rows) {
    const QString y = QString::number(year);
    // Immediate sends keep a blank between day and time, reservations a "-", as the log writes them.
    return AdminSqlEach(
        db,
        {QStringLiteral("SELECT dbo.orv_sms_log_table('%1')").arg(y),
         QStringLiteral(
             "INSERT INTO smslog_%1 (SMSStatus, SMSNo, SMSID, SendNm, SendTelNo, ReceiveTelNo, SMSContent, "
             "SendTime, UserData1, UserData2, ErrCd, ErrMsg) "
             "SELECT CASE WHEN g % 100 = 7 THEN '0' WHEN g % 20 = 3 THEN '2' ELSE '1' END, "
             "CASE WHEN g % 20 = 3 THEN NULL ELSE (7000000 + g)::text END, 'orvshop', "
             "(ARRAY['김민준','이서연','박지훈','최수아','정도윤','강하은'])[1 + g % 6] || (g % 997), "
             "'010-' || lpad(((g / 10000) % 10000)::text, 4, '0') || '-' || lpad((g % 10000)::text, 4, '0'), "
             "'02-555-1234', '[오르베사렌트카] 예약하신 차량 안내드립니다. ' || g, "
             "to_char(timestamp '%1-01-01' + (g::bigint * (525600 - 1) / %2) * interval '1 minute', "
             "CASE WHEN g % 3 = 0 THEN 'YYYY-MM-DD-HH24-MI' ELSE 'YYYY-MM-DD HH24-MI' END), "
             "'7', '김직원', CASE WHEN g % 20 = 3 THEN 'E' || (g % 9) END, "
             "CASE WHEN g % 20 = 3 THEN '수신번호 오류' END "
             "FROM generate_series(1, %2) AS g")
             .arg(y)
             .arg(rows),
         QStringLiteral(
             "INSERT INTO SMSSetup (SMSRemainCnt, SMSID, SMSDNS, SMSTelNo, SMSOrgNm) VALUES (1000, "
             "'orvshop', 'orvessa.co.kr', '02-555-1234', '오르베사렌트카')"),
         QStringLiteral("VACUUM ANALYZE smslog_%1").arg(y)});
}
