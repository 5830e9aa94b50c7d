// Messages written straight into the central SMS copy, as the service holds them, in a month of
// the tests' own two months ahead of the server's clock, so that a reserved one still waits there.
#pragma once

#include "CentralSmsDb.h"

#include <QDate>

template <class Base> class WithSmsRows : public Base {
protected:
    // The first day of the month the rows fall in.
    static QDate rowsMonth() {
        return Base::smsScalar(QStringLiteral("SELECT (date_trunc('month', localtimestamp) + interval '2 months')::date"))
            .toDate();
    }
    struct Row {
        QString name, phone, text;
        int day = 5;
        QString key = Base::kShopKey;
    };
    // A reserved message still waiting for its day of rowsMonth().
    static int waiting(const Row& r) { return insert(r, QStringLiteral("1"), QString(), QString()); }
    static int sent(const Row& r) { return insert(r, QStringLiteral("0"), QStringLiteral("0"), QString()); }
    static int failed(const Row& r, const QString& reason = QStringLiteral("수신거부 번호입니다")) {
        return insert(r, QStringLiteral("2"), QStringLiteral("3"), reason);
    }
    // A message `months` months before rowsMonth().
    static void monthsBefore(int key, int months) {
        Base::smsSql(QStringLiteral("UPDATE SMSMsg SET tran_date = tran_date - make_interval(months => ?) WHERE tran_pr = ?"),
                     {months, key});
    }

private:
    static int insert(const Row& r, const QString& status, const QString& result, const QString& reason) {
        const QDate day = rowsMonth().addDays(r.day - 1);
        const QString at = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00");
        return Base::smsScalar(
                   QStringLiteral("INSERT INTO SMSMsg (tran_id, tran_phone, tran_callback, tran_msg, tran_reserve, "
                                  "tran_date, tran_status, tran_rslt, tran_rsltNm, tran_etc1, tran_etc3) "
                                  "VALUES (?, ?, '02-555-1234', ?, CAST(NULLIF(?, '') AS timestamp), CAST(? AS timestamp), ?, "
                                  "NULLIF(?, ''), NULLIF(?, ''), NULLIF(?, ''), '20') RETURNING tran_pr"),
                   {r.key, r.phone.isEmpty() ? QStringLiteral("010-2222-3333") : r.phone,
                    r.text.isEmpty() ? QStringLiteral("내일 예약 확인 부탁드립니다.") : r.text,
                    status == u"1" ? QVariant(at) : QVariant(QString()), at, status, result, reason, r.name})
            .toInt();
    }
};
