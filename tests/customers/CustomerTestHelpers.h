// The customer dialog in tests: a clean shop with the settings the dialog reads, the automatic
// messages captured, and the dialog's controls by name.
#pragma once

#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/SmsHandOff.h"
#include "customers/ui/dlgUpdateCustomer.h"

#include <QLineEdit>
#include <QTest>

class CustomerTest : public DbTest {
protected:
    MessageCapture msgs;
    // The automatic messages that would have been sent, in order; the sender installed in SetUp
    // appends to it.
    QList<AutoSms> sent;
    int refreshed = 0;
    AutoSmsSender previousSender;

    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"OrderPayment", "RentOrder", "Car", "CarCode", "Customer", "Setup"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicCd <> 333"));
        shopSql(QStringLiteral("DELETE FROM Agent"));
        setup(QStringLiteral("SMS_Auto1 = '1', SMS_Msg1 = '[받는사람]님 가입을 환영합니다.', UsePoint = 10000"));
        // The sender holds a pointer to this fixture, so TearDown must put the previous one back
        // before the fixture is destroyed.
        previousSender = SetAutoSmsSender([this](const AutoSms& m) { sent << m; });
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        SetAutoSmsSender(previousSender);
        gAdminCd = 0;
        gAgentCd = 0;
        DbTest::TearDown();
    }
    // One settings row with these assignments, loaded as the login loads it.
    void setup(const QString& assignments) {
        // The old row goes first so that exactly one remains. The assignments are pasted into the
        // UPDATE as SQL, so callers write the quotes themselves.
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌터카')"));
        shopSql(QStringLiteral("UPDATE Setup SET ") + assignments);
        // The program works from loaded settings, so changing the row alone would leave the
        // earlier values in force.
        ReadSetupData();
        ReadSmsSetup();
    }
    int code(const char* type, const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES (?, ?) RETURNING BasicCd"),
                          {QLatin1String(type), name})
            .toInt();
    }
    // Adds a customer and returns the new key. Extra columns are named in one comma-separated
    // text, with one value each in the same order: "A, B" adds two columns and two placeholders,
    // so it needs two values.
    int customer(const QString& name, const QString& extraColumns = {}, const QVariantList& extra = {}) {
        QString cols = QStringLiteral("CustNm, HPhoneNo, AdminCd, RegDt");
        QString vals = QStringLiteral("?, '010-2222-3333', 0, now()");
        // Skipping empty parts lets the default empty text add no column at all.
        for (const QString& c : extraColumns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            cols += QStringLiteral(", ") + c.trimmed();
            vals += QStringLiteral(", ?");
        }
        QVariantList params{name};
        params << extra;
        return shopScalar(QStringLiteral("INSERT INTO Customer (") + cols + QStringLiteral(") VALUES (") + vals +
                              QStringLiteral(") RETURNING CustCd"),
                          params)
            .toInt();
    }
    static QLineEdit* box(QWidget& d, int i) { return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    template <class T = QWidget> static T* child(QWidget& d, const QString& name) {
        T* c = d.findChild<T*>(name);
        // Records a missing control by name but does not stop the test, so the caller still
        // receives the null pointer.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Calls the button's handler directly, without a mouse event.
    void save(dlgUpdateCustomer& d) { d.BtnFunc_Click(0); }
    QStringList titles() const {
        QStringList out;
        for (const MsgRequest& m : msgs.shown())
            out << m.title;
        return out;
    }
    int customers() { return shopScalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(); }
};
