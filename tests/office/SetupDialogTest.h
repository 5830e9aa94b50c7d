// The settings dialog's tests against the test server: a clean settings row, a fresh secret key
// and the rights of a user acting in the settings module.
#pragma once

#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"

#include <QByteArray>
#include <QRandomGenerator>

// Empties the settings and rights tables before each test and gives it a new key, so no test
// depends on what another one saved.
class SetupDialogTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        gInstall.secretKey = newKey();
        ClearSetupData();
    }
    static QString newKey() {
        QByteArray key(32, Qt::Uninitialized);
        // Eight 32-bit values fill the 32 bytes of the key exactly; the two numbers must change
        // together.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(key.data()), 8);
        return QString::fromLatin1(key.toBase64());
    }
    QVariant column(const QString& name) {
        return shopScalar(QStringLiteral("SELECT ") + name + QStringLiteral(" FROM Setup"));
    }
    int rows() { return shopScalar(QStringLiteral("SELECT count(*) FROM Setup")).toInt(); }
    // Each character of flags is one right, in the column order of the insert: position 0 is
    // IsRead, 3 is IsUpdate and 6 is IsEtcService.
    void actAs(int adminCd, const char* flags) {
        const QString f = QString::fromLatin1(flags);
        shopSql(
            QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                           "IsDelete, IsPrint, IsEtcService) VALUES (?, 'H0000', ?, ?, ?, ?, ?, ?, ?)"),
            {adminCd, f.mid(0, 1), f.mid(1, 1), f.mid(2, 1), f.mid(3, 1), f.mid(4, 1), f.mid(5, 1),
             f.mid(6, 1)});
        // The user is set and the connection opened before LoadAdminView, so the row just inserted
        // is there to be read for this user.
        gAdminCd = adminCd;
        gAdminNm = QStringLiteral("이사용");
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};
