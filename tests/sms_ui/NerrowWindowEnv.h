// Nerrow's window started as Orvessa starts it, offscreen, on the suite's shop database with the
// web service faked on loopback: the installation file in a home of its own, the program's end
// counted, the pages the window opens recorded instead of shown.
#pragma once

#include "../sms/NerrowTestEnv.h"

#include "core/settings/AppPaths.h"
#include "core/files/Desktop.h"
#include "core/app/SideProgram.h"
#include "sms/web/ui/NerrowMain.h"
#include "sms/ui/frmSMSMain.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

class NerrowWindowEnv : public NerrowTest {
protected:
    int ends = 0;
    QList<QUrl> opened;
    QPointer<frmSMSMain> window;

    void SetUp() override {
        NerrowTest::SetUp();
        m_oldHome = qgetenv("ORVESSA_HOME");
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        SetProgramDir(m_programs.path());
        m_oldEnd = SetProgramEndHandler([this] { ++ends; });
        m_oldOpener = SetUrlOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        QFile f(AppFile(QStringLiteral("Orvessa.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream out(&f);
        const DbEndpoint& shop = gInstall.shop;
        out << "[Install]\nDBSERVER=" << shop.host << "\nDBPORT=" << shop.port << "\nDBNAME=" << shop.name
            << "\nDBUSER=" << shop.user << "\nDBPASS=" << shop.password << "\nDBTIMEOUT=5\nSECRETKEY="
            << gInstall.secretKey << "\nSMSWEBHOST=" << fake.host() << "\nSMSWEBTIMEOUT=2\n";
    }
    void TearDown() override {
        delete window.data();
        QApplication::processEvents();
        SetUrlOpener(m_oldOpener);
        SetProgramEndHandler(m_oldEnd);
        SetDupLoginWatch(true);
        SetProgramDir(QString());
        qputenv("ORVESSA_HOME", m_oldHome);
        NerrowTest::TearDown();
    }
    // The window as Orvessa's line starts it, shown and activated once.
    frmSMSMain* start() {
        qputenv(kSidePasswordVariable, gDBPass.toUtf8());
        const QString password = TakeSidePassword();
        window = NerrowMain({BuildSideArgs(SideLine::Nerrow, SessionSideLogin()).value_or(QString())}, password);
        if (window) {
            QApplication::processEvents();
            if (window->activateCount() == 0)
                window->Form_Activate();
        }
        return window.data();
    }
    template <typename T> T* part(const QString& name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

private:
    QTemporaryDir m_home, m_programs;
    QByteArray m_oldHome;
    ProgramEndHandler m_oldEnd;
    UrlOpener m_oldOpener;
};
