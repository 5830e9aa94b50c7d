// Nerrow offscreen: its start from Orvessa's line (the refusal, the counter), the account dialog
// (the password masked and stored protected, the switches, the save into the one row), and the
// charge entry (whole counts only, the booking with its raise).
#include "../sms/NerrowTestEnv.h"
#include "TypeText.h"

#include "core/AppPaths.h"
#include "core/OfficeClock.h"
#include "core/SideProgram.h"
#include "sms/WebSmsAccountStore.h"
#include "sms/ui/NerrowMain.h"
#include "sms/ui/SendPage.h"
#include "sms/ui/dlgWebSMSCharge.h"
#include "sms/ui/dlgWebSMSSetup.h"
#include "sms/ui/frmSMSMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QStyle>
#include <QTest>
#include <QTextStream>

namespace {

class NerrowWindowTest : public NerrowTest {
protected:
    int ends = 0;
    QPointer<frmSMSMain> window;

    void SetUp() override {
        NerrowTest::SetUp();
        m_oldHome = qgetenv("ORVESSA_HOME");
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        SetProgramDir(m_programs.path());
        m_oldEnd = SetProgramEndHandler([this] { ++ends; });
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
        frmSMSMain::SetEdition({});
        SetProgramEndHandler(m_oldEnd);
        SetDupLoginWatch(true);
        SetProgramDir(QString());
        qputenv("ORVESSA_HOME", m_oldHome);
        NerrowTest::TearDown();
    }
    // Started as Orvessa starts it: the line without the password, which comes in the environment.
    frmSMSMain* start(const QStringList& arguments) {
        qputenv(kSidePasswordVariable, gDBPass.toUtf8());
        const QString password = TakeSidePassword();
        window = NerrowMain(arguments, password);
        return window.data();
    }
    static QStringList line() { return {BuildSideArgs(SideLine::Nerrow, SessionSideLogin()).value_or(QString())}; }
    QString counterText() const { return window->findChild<QLabel*>(QStringLiteral("lblSMSCnt"))->text(); }
    static QString column(const QString& name) {
        return shopScalar(QStringLiteral("SELECT %1 FROM SMSSetup").arg(name)).toString();
    }

private:
    QTemporaryDir m_home, m_programs;
    QByteArray m_oldHome;
    ProgramEndHandler m_oldEnd;
};

TEST_F(NerrowWindowTest, AStartWithoutOrvessasLineIsRefusedAndOpensNoWindow) {
    const QStringList fields = line().first().split(kSideArgSeparator);
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"no line", {}},
        {"blanks", {QStringLiteral("   ")}},
        {"sixth field x", {QStringList(fields.mid(0, 5) + QStringList{QStringLiteral("x")} + fields.mid(6))
                               .join(kSideArgSeparator)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        ends = 0;
        EXPECT_EQ(start(c.arguments), nullptr);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("올바른 실행이 아닙니다. 메인 프로그램에서 실행하시길 바랍니다.!!!")));
        EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 실행 실패!!!"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(NerrowWindowTest, TheWindowOpensWithTheCounterAndANullCounterOpensNone) {
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 1234"));
    ASSERT_NE(start(line()), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nerrow"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblLogo"))->text(), QStringLiteral("Nerrow 문자메시지"));
    EXPECT_EQ(counterText(), QStringLiteral("1,234건 남았습니다."));
    EXPECT_EQ(window->sendPage()->sender()->text(), QStringLiteral("02-555-1234"));
    // The password came from the environment, which no longer holds it.
    EXPECT_TRUE(qgetenv(kSidePasswordVariable).isEmpty());
    EXPECT_EQ(gDBPass, gInstall.shop.password);
    delete window.data();

    shopSql(QStringLiteral("DELETE FROM SMSSetup"));
    gWebSms = WebSmsAccount();
    ASSERT_NE(start(line()), nullptr);
    EXPECT_EQ(counterText(), QStringLiteral("건 남았습니다."));
    delete window.data();

    msgs.clear();
    ends = 0;
    shopSql(QStringLiteral("INSERT INTO SMSSetup (SMSRemainCnt) VALUES (NULL)"));
    EXPECT_EQ(start(line()), nullptr);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral(" - 오류!!!"));
}

class WebSetupDialogTest : public NerrowWindowTest {
protected:
    std::unique_ptr<dlgWebSMSSetup> dialog;
    void open() {
        dialog = std::make_unique<dlgWebSMSSetup>();
        dialog->show();
        QApplication::processEvents();
        if (dialog->activateCount() == 0)
            dialog->Form_Activate();
    }
    QLineEdit* box(int i) const { return dialog->findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    QCheckBox* option(int i) const { return dialog->findChild<QCheckBox*>(QStringLiteral("ChkOption_%1").arg(i)); }
};

TEST_F(WebSetupDialogTest, TheRowIsReadOnceWithThePasswordInClearButMasked) {
    open();
    EXPECT_EQ(box(0)->text(), QStringLiteral("orvshop"));
    EXPECT_EQ(box(1)->text(), QString::fromLatin1(kPassword));
    EXPECT_EQ(box(1)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box(1)->displayText(), QString(int(qstrlen(kPassword)), QLatin1Char('*')));
    EXPECT_EQ(box(2)->text(), QStringLiteral("orvessa.co.kr"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("02-555-1234"));
    EXPECT_EQ(box(4)->text(), QStringLiteral("오르베사렌트카"));
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_FALSE(option(1)->isChecked()); // stored NULL
    // A second activation keeps what was typed.
    box(0)->setText(QStringLiteral("typed"));
    dialog->Form_Activate();
    EXPECT_EQ(box(0)->text(), QStringLiteral("typed"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblTitle1_1"))->text(), QStringLiteral("문자메시지 환경설정"));
}

TEST_F(WebSetupDialogTest, TheKeysOfTheBoxes) {
    open();
    box(3)->clear();
    box(3)->setFocus();
    TypeText(box(3), QStringLiteral("a0b2x5"));
    // Letters stay out; the digits are grouped as a number.
    EXPECT_EQ(box(3)->text(), QStringLiteral("025"));
    box(3)->clear();
    TypeText(box(3), QStringLiteral("1.2/3"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("1.2/3"));
    // Enter walks the boxes; from the sender name it goes to the first switch.
    box(0)->setFocus();
    QTest::keyClick(box(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    box(4)->setFocus();
    QTest::keyClick(box(4), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), option(0));
    EXPECT_TRUE(dialog->isVisible());

    // The box with the focus and its panel turn light orange; the one it left turns white again.
    box(2)->setFocus();
    const auto panel = [&](int i) { return dialog->findChild<QFrame*>(QStringLiteral("PLtxtBack_%1").arg(i)); };
    EXPECT_TRUE(panel(2)->styleSheet().contains(QStringLiteral("255, 224, 192")));
    box(2)->setCursorPosition(0);
    QTest::keyClick(box(2), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    EXPECT_TRUE(panel(2)->styleSheet().contains(QStringLiteral("white")));
    box(1)->end(false);
    QTest::keyClick(box(1), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box(2));
    // Esc closes without a word and writes nothing.
    box(0)->setText(QStringLiteral("not-saved"));
    QTest::keyClick(box(2), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(column(QStringLiteral("SMSID")), QStringLiteral("orvshop"));
}

TEST_F(WebSetupDialogTest, ASaveTrimsProtectsAndLeavesTheCounterAndPages) {
    open();
    box(4)->setText(QStringLiteral("   "));
    dialog->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("회신명칭:은(는) 필수항목입니다.")));
    EXPECT_EQ(msgs.last().title, QStringLiteral("회신명칭:"));
    EXPECT_EQ(QApplication::focusWidget(), box(4));

    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSRemainCnt = 77"));
    box(1)->setText(QStringLiteral("  new-pw  "));
    box(4)->setText(QStringLiteral(" 새 회신명 "));
    box(4)->setFocus();
    QTest::keyClick(box(4), Qt::Key_F12);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 문자메시지 환경설정을 완료하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("환경설정"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const QString stored = column(QStringLiteral("SMSPWD"));
    EXPECT_TRUE(stored.startsWith(kSecretMarker));
    SecretError error = SecretError::None;
    EXPECT_EQ(RevealSecret(stored, &error), QStringLiteral("new-pw"));
    EXPECT_EQ(column(QStringLiteral("SMSOrgNm")), QStringLiteral("새 회신명"));
    EXPECT_EQ(column(QStringLiteral("SMSAuto2")), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("SMSRemainCnt")), QStringLiteral("77"));
    EXPECT_EQ(column(QStringLiteral("SMSWeb2")), QStringLiteral("https://sms.example.kr/charge"));
    // The program holds the row as read again.
    EXPECT_EQ(gWebSms.remainCnt, 77);
    EXPECT_EQ(gWebSms.senderNm, QStringLiteral("새 회신명"));
    for (const MsgRequest& m : msgs.shown())
        EXPECT_FALSE(m.text.contains(QStringLiteral("new-pw")));
}

TEST_F(WebSetupDialogTest, APlainStoredPasswordIsReadAndProtectedAtTheNextSaveAndNoRowIsSaid) {
    shopSql(QStringLiteral("UPDATE SMSSetup SET SMSPWD = 'plain-old'"));
    open();
    EXPECT_EQ(box(1)->text(), QStringLiteral("plain-old"));
    dialog->BtnFunc_Click(0);
    EXPECT_TRUE(column(QStringLiteral("SMSPWD")).startsWith(kSecretMarker));

    shopSql(QStringLiteral("DELETE FROM SMSSetup"));
    open();
    for (int i = 0; i < 5; ++i)
        box(i)->setText(QStringLiteral("값%1").arg(i));
    box(3)->setText(QStringLiteral("02-555-1234"));
    msgs.clear();
    dialog->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, NoWebSmsAccountText());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSSetup")).toInt(), 0);
}

class WebChargeDialogTest : public NerrowWindowTest {
protected:
    std::unique_ptr<dlgWebSMSCharge> dialog;
    void open() {
        dialog = std::make_unique<dlgWebSMSCharge>();
        dialog->show();
        QApplication::processEvents();
    }
    QLineEdit* box(int i) const { return dialog->findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    QPlainTextEdit* memo() const { return dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_4")); }
    static int charges() { return shopScalar(QStringLiteral("SELECT count(*) FROM SMSCharge")).toInt(); }
};

TEST_F(WebChargeDialogTest, ACountOfOneThousandIsBookedAndRaisesTheCounter) {
    open();
    EXPECT_EQ(dialog->findChild<QDateEdit*>(QStringLiteral("DTPChargeDt"))->date(), OfficeToday());
    box(1)->setFocus();
    TypeText(box(1), QStringLiteral("1a00b0"));
    // Letters stay out; the count is grouped as typed.
    EXPECT_EQ(box(1)->text(), QStringLiteral("1,000"));
    box(2)->setText(QStringLiteral("22000"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("22,000"));
    box(3)->setText(QStringLiteral("20"));
    dialog->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("메모사항:은(는) 필수항목입니다.")));
    EXPECT_EQ(charges(), 0);

    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("a"));
    QTest::keyClick(memo(), Qt::Key_Return);
    QTest::keyClicks(memo(), QStringLiteral("b"));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(QApplication::focusWidget(), memo());
    dialog->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 문자메시지 충전내역을 등록하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 충전!!!"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT ChargeCnt FROM SMSCharge")).toInt(), 1000);
    EXPECT_EQ(remainCnt(), 1100);
    EXPECT_EQ(gWebSms.remainCnt, 1100);
}

TEST_F(WebChargeDialogTest, ACountThatIsNoWholeNumberIsRefused) {
    for (const QString& count : {QStringLiteral("-"), QStringLiteral("."), QStringLiteral("1.5")}) {
        SCOPED_TRACE(count.toStdString());
        open();
        msgs.clear();
        box(1)->setText(count);
        EXPECT_EQ(box(1)->text(), count);
        box(2)->setText(QStringLiteral("100"));
        box(3)->setText(QStringLiteral("20"));
        memo()->setPlainText(QStringLiteral("메모"));
        dialog->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("올바른 충전건수를 입력하여 주십시오.!!!"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지 충전"));
        EXPECT_EQ(QApplication::focusWidget(), box(1));
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(charges(), 0);
    EXPECT_EQ(remainCnt(), 100);
}

} // namespace
