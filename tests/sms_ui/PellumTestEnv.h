// Pellum started as Orvessa starts it, in a test: the shop and central SMS databases of the suite,
// a settings folder with the installation's settings, a program folder of its own (where the
// running name is held), the program's end counted instead of done, and the dialogs scripted.
#pragma once

#include "CentralSmsDb.h"
#include "DialogScript.h"
#include "MessageCapture.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/app/SideProgram.h"
#include "sms/central/SmsErrorReport.h"
#include "sms/central/ui/PellumEdition.h"
#include "sms/central/ui/SmsMain.h"
#include "sms/ui/frmSMSMain.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>

class PellumTest : public CentralSmsTest {
protected:
    MessageCapture msgs;
    DialogScript dialogs{nullptr};
    int ends = 0;
    QPointer<frmSMSMain> window;

    void SetUp() override {
        CentralSmsTest::SetUp();
        m_oldHome = qgetenv("ORVESSA_HOME");
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        SetProgramDir(m_programs.path());
        m_oldEnd = SetProgramEndHandler([this] { ++ends; });
        shopSql(QStringLiteral("DELETE FROM SMSTempLSub"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (OwnRegNo, CompanyNm, TelNo, RegDt) "
                               "VALUES ('214-86-12341', '오르베사렌트카', '02-555-1234', now())"));
        writeSettings(smsEndpointPort());
        InstallSmsErrorReporter();
        gBusy = false;
    }
    void TearDown() override {
        delete window.data();
        QApplication::processEvents();
        SetProgramEndHandler(m_oldEnd);
        SetShowDBError({});
        SetDupLoginWatch(true);
        SetProgramDir(QString());
        qputenv("ORVESSA_HOME", m_oldHome);
        CentralSmsTest::TearDown();
    }

    QString home() const { return m_home.path(); }
    QString smsEndpointPort() const { return gInstall.sms.port; }
    // Orvessa.conf as the set-up writes it, the central SMS database on `smsPort`.
    void writeSettings(const QString& smsPort) {
        QFile f(AppFile(QStringLiteral("Orvessa.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream out(&f);
        const DbEndpoint& shop = gInstall.shop;
        const DbEndpoint& sms = gInstall.sms;
        out << "[Install]\n"
            << "DBSERVER=" << shop.host << "\nDBPORT=" << shop.port << "\nDBNAME=" << shop.name
            << "\nDBUSER=" << shop.user << "\nDBPASS=" << shop.password << "\nSMSDBHOST=" << sms.host
            << "\nSMSDBPORT=" << smsPort << "\nSMSDBNAME=" << sms.name << "\nSMSDBUSER=" << sms.user
            << "\nSMSDBPASS=" << sms.password << "\nDBTIMEOUT=5\nSupportTel=1588-0000\n"
            << "SMSPAYACCOUNT1=국민은행 (예금주 오르베사) 123-45-6789\n"
            << "SMSPAYACCOUNT2=신한은행 (예금주 오르베사) 110-222-333333\n"
            << "SMSJOINURL=https://sms.example.invalid/join\n";
    }
    // The line Orvessa starts Pellum with, from this session's values.
    static QString pellumLine() {
        return BuildSideArgs(SideLine::Pellum, SessionSideLogin()).value_or(QString());
    }
    // Starts Pellum with `line`; the window, shown and activated once, or none.
    frmSMSMain* start(const QString& line) {
        window = SmsMain(line.isNull() ? QStringList() : QStringList{line}, gDBPass);
        if (window) {
            QApplication::processEvents();
            if (window->activateCount() == 0)
                window->Form_Activate();
        }
        return window.data();
    }
    int templateAt(int category, int n, const QString& text = {}) {
        return shopScalar(QStringLiteral("INSERT INTO SMSTempLSub (TempLCd, TempLSubNm, TempLContent) VALUES (?, ?, ?) "
                                         "RETURNING TempLSeq"),
                          {category, QStringLiteral("제목%1-%2").arg(category).arg(n),
                           text.isNull() ? QStringLiteral("문구 %1-%2").arg(category).arg(n) : text})
            .toInt();
    }
    void templates(int category, int count) {
        for (int n = 1; n <= count; ++n)
            templateAt(category, n);
    }

private:
    QTemporaryDir m_home, m_programs;
    QByteArray m_oldHome;
    ProgramEndHandler m_oldEnd;
};
