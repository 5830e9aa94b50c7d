// 발신자번호 환경설정 worked offscreen: what it shows of CIDSetup.ini, what a save writes and
// starts (the stand-in copied as Morrab and Halvex), and what it refuses.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "TestFiles.h"
#include "TypeText.h"
#include "tests/comms/SmsTestEnv.h"

#include "comms/CidSetup.h"
#include "comms/ui/dlgMorrabClient.h"
#include "core/settings/IniFile.h"
#include "core/settings/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString kTitle = QStringLiteral("발신자번호 표시 서비스");
// The trailing blanks are part of the message and are compared exactly.
const QString kNoRole = QStringLiteral("반드시 서버용/클라이언트용 중 해당 사항을 선택하여 주십시오.      ");
const QString kSaved = QStringLiteral("정상적으로 설정 하였습니다. 확인하시면 발신자번호 서비스가 실행됩니다.");

class MorrabClientTest : public ::testing::Test {
protected:
    MessageCapture msgs;
    SmsTestEnv env;
    QString file;

    void SetUp() override {
        // env is a member and thus already built when SetUp runs, so its home folder can be asked
        // for here.
        file = QDir(env.home()).filePath(QStringLiteral("CIDSetup.ini"));
        env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Morrab"));
        env.putStandIn(QStringLiteral(ORV_SMS_STANDIN), QStringLiteral("Halvex"));
        gAdminNm = QStringLiteral("상담");
        gBusy = false;
    }
    void TearDown() override { env.endStandIns(); }
    // The file is read on each call, so the value is what a save has left there, not what the
    // dialog holds.
    QString key(const char* name) const { return GetIniValue(QStringLiteral("CID"), QString::fromLatin1(name), file); }
    // Looks the control up by object name and type. Callers use the pointer directly, so the names
    // given must be those the dialog sets.
    template <class T> static T* child(QDialog& d, const char* name) { return d.findChild<T*>(QString::fromLatin1(name)); }

    // Opens the dialog on `ini` and works it with `work` while it runs.
    QStringList openWith(const QByteArray& ini, const std::function<void(dlgMorrabClient&)>& work) {
        // A null array leaves the file as it is, so openWith({}, ...) reopens the dialog on what
        // the previous call left, or on no file at all. An empty but non-null array would write an
        // empty file.
        if (!ini.isNull())
            WriteFileBytes(file, ini);
        DialogScript script([&](QDialog& d) {
            // The dialog is shown here so that work can check whether it stays visible. Returning
            // result() passes on whatever the clicks in work decided.
            d.show();
            // The cast holds only as long as dlgMorrabClient is the dialog that opens under this
            // script.
            work(static_cast<dlgMorrabClient&>(d));
            return d.result();
        });
        dlgMorrabClient dlg;
        bool show = true;
        // The dialog is reached through this call, not run directly: it opens the dialog, or
        // leaves it closed when there is no file, and then opened() is empty.
        dlg.GetCidCSType(show);
        return script.opened();
    }
};

TEST_F(MorrabClientTest, WhatTheFileHoldsIsWhatTheDialogShows) {
    struct Case {
        const char* what;
        QByteArray ini;
        bool client, server, open, smsType;
        int prefix;
        const char* telNo;
    };
    // With CIDSMSTYPE=0 the stored prefix and number are not shown: 2 and 1234 give index -1 and
    // an empty box. With type 1, index 2 selects the third prefix, while 9 lies beyond the five
    // entries and selects none. A role of " 0" still counts as client, "abc" as no role.
    const Case cases[] = {
        {"empty role", "[CID]\nCIDCS=\nCIDSMSTYPE=0\nCIDSMSNO=2\nCIDSMSTELNO=1234\nCIDSMSMSG=부재중\n", false, false, false,
         false, -1, ""},
        {"server", "[CID]\nCIDCS=1\nCIDOPEN=1\nCIDSMSTYPE=1\nCIDSMSNO=2\nCIDSMSTELNO=1234-5678\n", false, true, true, true,
         2, "1234-5678"},
        {"client", "[CID]\nCIDCS= 0\n", true, false, false, false, -1, ""},
        {"letters and numbers out of the lists", "[CID]\nCIDCS=abc\nCIDOPEN=x\nCIDSMSTYPE=1\nCIDSMSNO=9\n", false, false,
         false, true, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList opened = openWith(c.ini, [&](dlgMorrabClient& d) {
            EXPECT_EQ(child<QRadioButton>(d, "OptCSType_0")->isChecked(), c.client);
            EXPECT_EQ(child<QRadioButton>(d, "OptCSType_1")->isChecked(), c.server);
            EXPECT_EQ(child<QCheckBox>(d, "Check1")->isChecked(), c.open);
            EXPECT_EQ(child<QCheckBox>(d, "Check4")->isChecked(), c.smsType);
            // The box shows the stored type but cannot be ticked by the user, whatever its state;
            // the prefix, number and message boxes follow it.
            EXPECT_FALSE(child<QCheckBox>(d, "Check4")->isEnabled());
            // isVisibleTo asks whether the box would show inside the dialog, so it tests the
            // control's own hidden state.
            EXPECT_FALSE(child<QCheckBox>(d, "Check2")->isVisibleTo(&d));
            EXPECT_EQ(child<QComboBox>(d, "CbTelNo")->isEnabled(), c.smsType);
            EXPECT_EQ(child<QComboBox>(d, "CbTelNo")->currentIndex(), c.prefix);
            EXPECT_EQ(child<QLineEdit>(d, "txtTelNo")->text(), QString::fromUtf8(c.telNo));
            EXPECT_EQ(child<QPlainTextEdit>(d, "txtSMSMsg")->isEnabled(), c.smsType);
        });
        EXPECT_EQ(opened, QStringList{QStringLiteral("dlgMorrabClient")});
    }
    // The prefixes to choose from: no 018.
    openWith({}, [](dlgMorrabClient& d) {
        QStringList items;
        for (int i = 0; i < child<QComboBox>(d, "CbTelNo")->count(); ++i)
            items << child<QComboBox>(d, "CbTelNo")->itemText(i);
        // The order matters as much as the entries: CIDSMSNO stores the position, so 2 means 016.
        // Moving or inserting an entry would change what existing files mean.
        EXPECT_EQ(items, (QStringList{QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("016"),
                                      QStringLiteral("017"), QStringLiteral("019")}));
    });
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(MorrabClientTest, WithoutARoleTheSaveWritesNothing) {
    const QByteArray ini = "[CID]\nCIDCS=\nCIDOPEN=1\n";
    openWith(ini, [](dlgMorrabClient& d) {
        // The key goes to the dialog itself, not to a control, and still triggers the save.
        QTest::keyClick(&d, Qt::Key_F5);
        EXPECT_TRUE(d.isVisible());
    });
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kNoRole);
    EXPECT_EQ(msgs.last().title, kTitle);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    // The comparison is byte for byte, so even a rewrite that kept the values but changed the
    // layout would fail.
    EXPECT_EQ(ReadFileBytes(file), ini);
}

TEST_F(MorrabClientTest, AServerSaveWritesTheEightKeysAndStartsTheServerOnce) {
    openWith("[CID]\nCIDCS=1\nCIDDisEnOPEN=1\nCIDSMSTYPE=0\nCIDSMSNO=3\nCIDSMSTELNO=777\nCIDSMSMSG=[고객성명]님 전화\n",
             [](dlgMorrabClient& d) {
                 // The message text is loaded even though the type is 0, unlike the prefix and the
                 // number, and so it survives the save below.
                 EXPECT_EQ(child<QPlainTextEdit>(d, "txtSMSMsg")->toPlainText(), QStringLiteral("[고객성명]님 전화"));
                 child<QCheckBox>(d, "Check1")->setChecked(true);
                 QTest::mouseClick(child<QPushButton>(d, "BtnSave"), Qt::LeftButton);
                 EXPECT_FALSE(d.isVisible());
             });
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kSaved);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    // The keys are listed in the order of the expected values below. Since type 0 left the prefix
    // unselected and the number empty, the save replaces the stored 3 and 777 with -1 and nothing.
    const QStringList keys = {key("CIDCS"),      key("CIDOPEN"),  key("CIDEnOPEN"),   key("CIDDisEnOPEN"),
                              key("CIDSMSTYPE"), key("CIDSMSNO"), key("CIDSMSTELNO"), key("CIDSMSMSG")};
    // The hidden Check3 carries CIDDisEnOPEN through.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                                 QStringLiteral("0"), QStringLiteral("-1"), QString(),
                                 QStringLiteral("[고객성명]님 전화")}));
    StandInRecord r;
    ASSERT_TRUE(env.nextReport(&r));
    EXPECT_EQ(r.program, QStringLiteral("Morrab"));
    // A second save while the server answers starts nothing and says nothing more.
    openWith({}, [](dlgMorrabClient& d) { d.BtnSave_Click(); });
    EXPECT_EQ(msgs.count(), 2);
    // A server save must not bring up the client program as well.
    EXPECT_FALSE(SideProgramRunning(QStringLiteral("Halvex")));
}

TEST_F(MorrabClientTest, AClientSaveWritesZeroAndStartsTheClient) {
    openWith("[CID]\nCIDCS=\n", [](dlgMorrabClient& d) {
        child<QRadioButton>(d, "OptCSType_0")->setChecked(true);
        // F5 is pressed while a radio button receives the key, and still has to reach the dialog's
        // save.
        QTest::keyClick(child<QRadioButton>(d, "OptCSType_0"), Qt::Key_F5);
    });
    EXPECT_EQ(key("CIDCS"), QStringLiteral("0"));
    StandInRecord r;
    ASSERT_TRUE(env.nextReport(&r));
    // Role 0 starts Halvex, whereas role 1 above started Morrab.
    EXPECT_EQ(r.program, QStringLiteral("Halvex"));
}

TEST_F(MorrabClientTest, WithoutTheFileTheDialogDoesNotOpenAndNothingIsMade) {
    ASSERT_FALSE(QFile::exists(file));
    // Nothing is written beforehand, so the file is missing when the dialog is asked for.
    EXPECT_TRUE(openWith({}, [](dlgMorrabClient&) {}).isEmpty());
    EXPECT_FALSE(QFile::exists(file));
    // Gone while the dialog was open: said, nothing written, nothing started.
    openWith("[CID]\nCIDCS=1\n", [this](dlgMorrabClient& d) {
        QFile::remove(file);
        d.BtnSave_Click();
        EXPECT_TRUE(d.isVisible());
        // The refused save leaves the dialog open, so it is closed by hand to end the script.
        d.BtnExit_Click();
    });
    // One message in the whole test: it belongs to the failed save, which means that the missing
    // file at the start was passed over silently.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text, kSaved);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(SideProgramRunning(QStringLiteral("Morrab")));
}

TEST_F(MorrabClientTest, TheNoticeBoxesTakeWhatTheyMayHold) {
    openWith("[CID]\nCIDCS=1\nCIDSMSTYPE=1\n", [](dlgMorrabClient& d) {
        auto* telNo = child<QLineEdit>(d, "txtTelNo");
        telNo->setFocus();
        TypeText(telNo, QStringLiteral("12ab34-56.78/90"));
        EXPECT_EQ(telNo->text(), QStringLiteral("1234-56.7")); // letters dropped, 9 bytes kept
        auto* msg = child<QPlainTextEdit>(d, "txtSMSMsg");
        msg->setFocus();
        // U+AC00 takes two bytes in CP949, so 45 of them would be 90 bytes; the limit is counted
        // in bytes, not characters.
        TypeText(msg, QString(45, QChar(0xAC00)));
        EXPECT_EQ(msg->toPlainText(), QString(40, QChar(0xAC00))); // 80 bytes
        msg->clear();
        TypeText(msg, QStringLiteral("부재중"));
        // Enter adds no line here: the notice stays a single line.
        QTest::keyClick(msg, Qt::Key_Return);
        EXPECT_EQ(msg->toPlainText(), QStringLiteral("부재중"));
        // Check4 unticked: the three boxes go quiet.
        child<QCheckBox>(d, "Check4")->setChecked(false);
        // setChecked does not emit clicked(), so the handler is called by hand as a click would
        // do.
        d.Check4_Click();
        EXPECT_FALSE(telNo->isEnabled());
        EXPECT_FALSE(msg->isEnabled());
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(key("CIDSMSTYPE"), QStringLiteral("1")); // Esc saved nothing
}

} // namespace
