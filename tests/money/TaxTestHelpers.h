// What the tax-list and e-invoice tests share: the shop's settings row with an e-tax account, the
// fake service's address in the installation settings, invoices written straight into the tables.
#pragma once

#include "LoopbackHttp.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "money/tax/TaxListQuery.h"

#include <QUrlQuery>

inline const QString kLinkKey = QStringLiteral("LK-9f3a-비밀-연동키");
inline const QString kUserId = QStringLiteral("orv-user");

struct TaxRow {
    QString type = QStringLiteral("1"); // TMakeType
    QString makeDt = QStringLiteral("2024-03-10");
    QString corpNm = QStringLiteral("한빛상사");
    qint64 put = 100000, vat = 10000;
    QVariant bookNo = QStringLiteral("00010002");
    QString indexNo; // empty: a serial of its own, since one month and book never hold one twice
    QVariant eTaxNo;
    QVariant updateDt;
    QString remark;
    QString taxType = QStringLiteral("0");
};

class TaxDbTest : public DbTest {
protected:
    static int InsertTax(const TaxRow& r) {
        static int serial = 500;
        return shopScalar(
                   QStringLiteral(
                       "INSERT INTO TaxMst (TMakeType, Tar_CorpNm, Tar_OwnRegNo, Tar_HTelNo, BookNo, "
                       "IndexNo, "
                       "TMakeDt, TTaxType, PutAmt, PutVatAmt, PutTAmt, ETaxNo, UpdateDt, Remark, RegDt) "
                       "VALUES (?, ?, '220-81-12345', '010-2345-6789', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "'2024-03-01 09:00') RETURNING TaxCd"),
                   {r.type, r.corpNm, r.bookNo,
                    r.indexNo.isEmpty() ? QStringLiteral("%1").arg(++serial, 6, 10, QLatin1Char('0')) : r.indexNo,
                    r.makeDt, r.taxType, r.put, r.vat, r.put + r.vat,
                    r.eTaxNo, r.updateDt, r.remark.isEmpty() ? QVariant() : QVariant(r.remark)})
            .toInt();
    }

    // The settings row with a complete e-tax account (or none) and the installation's service address.
    static void SetUpETax(const QString& serviceUrl, bool account = true) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(
            QStringLiteral(
                "INSERT INTO Setup (OwnRegNo, CompanyNm, RepreNm, Address1, Uptae, JongMok, T_Domain, T_ID, "
                "T_PWD, T_KEY, T_man, T_Tel, T_Email, RegDt) VALUES ('123-45-67890', '오르베사렌터카', "
                "'김대표', '서울시 강남구 테헤란로 1', '서비스', '자동차임대', ?, ?, ?, ?, ?, ?, ?, now())"),
            {account ? QVariant(QStringLiteral("orvessa.co.kr")) : QVariant(),
             account ? QVariant(kUserId) : QVariant(), account ? QVariant(QStringLiteral("pw")) : QVariant(),
             account ? QVariant(kLinkKey) : QVariant(),
             account ? QVariant(QStringLiteral("담당")) : QVariant(),
             account ? QVariant(QStringLiteral("02-1")) : QVariant(),
             account ? QVariant(QStringLiteral("a@b.kr")) : QVariant()});
        ReadSetupData();
        gInstall.etaxServiceUrl = serviceUrl;
        gInstall.etaxPartnerCode = QStringLiteral("Q1234");
        gInstall.etaxTimeoutSec = 3;
        gInstall.etaxUrl = QStringLiteral("https://signup.example.kr/join");
    }
};

// The form fields of a recorded request, in order.
inline QList<std::pair<QString, QString>> FormFields(const QByteArray& body) {
    QList<std::pair<QString, QString>> out;
    for (const QByteArray& part : body.split('&')) {
        const qsizetype eq = part.indexOf('=');
        out.append({QString::fromUtf8(QByteArray::fromPercentEncoding(part.left(eq))),
                    QString::fromUtf8(QByteArray::fromPercentEncoding(part.mid(eq + 1)))});
    }
    return out;
}
