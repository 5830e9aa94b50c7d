// The caller-ID server's window offscreen against the test server: the start-up's outcomes, the
// first activation with the device on a socat pair, the event list, the setup panel with its
// connection test, and the tray with the exit's log file (the tray's presence set by the test).
#include "FreePort.h"
#include "MessageCapture.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TypeText.h"
#include "tests/callerid/CidServerEnv.h"
#include "tests/callerid/CidServerKit.h"

#include "callerid/CidArgs.h"
#include "callerid/CidDb.h"
#include "callerid/server/CidDevice.h"
#include "callerid/server/ui/CidEventModel.h"
#include "callerid/server/ui/CidSetupPanel.h"
#include "callerid/ui/FrmTray.h"
#include "callerid/server/ui/MorrabMain.h"
#include "callerid/server/ui/frmMorrab.h"
#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/app/SideProgram.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTimeZone>

namespace {

const QString kNotServer =
    QStringLiteral("서버로 설정이 된 컴퓨터가 아닙니다. 서버로 설정을 하시거나 CID장비를 확인하여 주십시오.");
const QString kNoDevice = QStringLiteral("CID 발신자번호 표시 장치가 선택되지 않았습니다. 선택하여 주십시오.");
const QString kNoPort = QStringLiteral("설정된 포트(Port)가 없습니다. 설정하여 주십시오.");
const QString kCannotOpen = QStringLiteral("COM 포트를 열수가 없습니다. 포트를 확인하십시오");

// Builds one message as the device sends it: start byte 0x02, the line's digit, a blank, the
// number padded with blanks to 18, and end byte 0x03, 22 bytes in all. "01012345678" has 11 digits
// and so gets 7 blanks. A number longer than 18 would not be cut.
QByteArray frame(char line, const QByteArray& number) {
    return QByteArray("\x02") + line + ' ' + number.leftJustified(18, ' ') + '\x03';
}

// Fixture for the server window. env supplies the serial pairs, the CIDCS role and the home
// folder; it is declared before w, so the window and its device are gone before the pairs are. A
// test sets the role and the settings row first, then calls load(), whose result says how the
// start-up ended, and showActivated() when it needs the device started.
class MorrabTest : public DbTest {
protected:
    MessageCapture msgs;
    CidServerEnv env;
    // The presence check reads this each time it is asked, so a test that wants no tray sets it to
    // false before load().
    bool trayPresent = true;
    std::unique_ptr<frmMorrab> w;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RegDt) VALUES ('오르베사렌트카', getdate())"));
        InstallCidReporter(CidProgram::Morrab);
        // The check refers to this fixture, so TearDown has to restore the former one before the
        // fixture is destroyed.
        m_oldTray = SetTrayPresence([this] { return trayPresent; });
        gExiting = false;
    }
    // The window is destroyed before the database connection is closed and before the presence
    // check that its tray used is replaced.
    void TearDown() override {
        w.reset();
        CidCloseDB();
        SetTrayPresence(m_oldTray);
        gExiting = false;
        SetShowDBError({});
        gCidArgs = CidArgValues();
        DbTest::TearDown();
    }
    // Takes the text after SET and changes the single settings row. Columns that are not named
    // keep their values, including those the window has written itself.
    void settingsRow(const QString& assignments) { shopSql(QStringLiteral("UPDATE Setup SET ") + assignments); }
    // The line Orvessa's login starts the server with.
    static QStringList line() { return {*CIDArgs(SessionSideLogin())}; }
    // before runs on the finished window ahead of Form_Load, the place to put in an address
    // source, a listener or a sockets-close step that the start-up will use. A repeated call
    // replaces the window, and the old one is gone before the new Form_Load begins.
    MorrabLoad load(const std::function<void(frmMorrab&)>& before = {}) {
        w = std::make_unique<frmMorrab>();
        if (before)
            before(*w);
        return w->Form_Load(line(), gDBPass);
    }
    void showActivated() {
        w->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->activateCount() > 0; }, 5000));
    }
    // A name that is not found is reported as a failure with that name, so the log tells which
    // widget is missing.
    template <class T> T* child(const QString& name) const {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // The boxes in the order they were shown, so one comparison checks number, text and order.
    QStringList texts() const {
        QStringList t;
        for (const MsgRequest& m : msgs.shown())
            t << m.text;
        return t;
    }
    // All four lamps must show "on" and hide "off". One lamp out of step is enough for false, so a
    // false result alone does not prove that every lamp is off.
    bool lampsOn() const {
        for (int i = 0; i < 4; ++i) {
            if (w->findChild<QLabel*>(QStringLiteral("ImgOn_%1").arg(i))->isHidden() ||
                !w->findChild<QLabel*>(QStringLiteral("ImgOff_%1").arg(i))->isHidden())
                return false;
        }
        return true;
    }
    QString lastLine() const { return w->events().isEmpty() ? QString() : w->events().last().text; }

private:
    TrayPresenceCheck m_oldTray;
};

TEST_F(MorrabTest, TheStartUpEndsAsTheRoleAndSettingsSay) {
    // No expectation names this pair, but it has to exist: in "COM3 then COM4" both ports are
    // configured, and COM4 is the one expected open at the end.
    PtyPair& com3 = env.pair(3);
    PtyPair& com4 = env.pair(4);
    Q_UNUSED(com3);
    struct Case {
        const char* what;
        QString role;        // CIDCS; null: no key
        QString row;         // the settings row's caller-ID columns
        MorrabLoad load;
        QStringList boxes;   // in order
        QString openDevice;  // the port open afterwards
        QString port;        // the port box
        // The panel opens in exactly the cases that also show kNoDevice, an empty kind and kind 7.
        // The other cases leave it hidden.
        bool panelShown;
    };
    // The case with port 70000 has to stay last, because the check after the loop looks for that
    // number in the last window's event list.
    const Case cases[] = {
        {"no CIDCS", QString(), QStringLiteral("CIDType = '3', CIDCom1 = 3"), MorrabLoad::Unserved, {kNotServer},
         QString(), QStringLiteral("5500"), false},
        {"CIDCS 0", QStringLiteral("0"), QStringLiteral("CIDType = '3', CIDCom1 = 3"), MorrabLoad::Unserved,
         {kNotServer}, QString(), QStringLiteral("5500"), false},
        {"an empty device kind", QStringLiteral("1"), QStringLiteral("CIDType = NULL"), MorrabLoad::Served,
         {kNoDevice, kNoPort}, QString(), QStringLiteral("5500"), true},
        {"COM3 then COM4", QStringLiteral("1"), QStringLiteral("CIDType = '3', CIDCom1 = 3, CIDCom2 = 4, MorrabPort = 9100"),
         MorrabLoad::Served, {}, com4.nearEnd(), QStringLiteral("9100"), false},
        {"kind 1 opens nothing", QStringLiteral("1"), QStringLiteral("CIDType = '1', CIDCom1 = 3"), MorrabLoad::Served,
         {}, QString(), QStringLiteral("5500"), false},
        {"a kind and a port outside the lists", QStringLiteral("1"), QStringLiteral("CIDType = '7', CIDCom1 = 12"),
         MorrabLoad::Served, {kNoDevice}, QString(), QStringLiteral("5500"), true},
        {"a stored port beyond 65535", QStringLiteral("1"), QStringLiteral("CIDType = '3', CIDCom1 = 3, MorrabPort = 70000"),
         MorrabLoad::Unserved, {}, QString(), QStringLiteral("70000"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        env.role(c.role);
        // Clears the columns before the case sets its own. Without this the port 9100 of "COM3
        // then COM4" would carry over to the next case, which expects the default 5500.
        settingsRow(QStringLiteral("CIDType = NULL, CIDLineCnt = NULL, CIDCom1 = NULL, CIDCom2 = NULL, CIDCom3 = NULL, "
                                   "CIDCom4 = NULL, MorrabIP = NULL, MorrabPort = NULL"));
        settingsRow(c.row);
        EXPECT_EQ(load(), c.load);
        EXPECT_EQ(texts(), c.boxes);
        for (const MsgRequest& m : msgs.shown())
            EXPECT_EQ(m.title, QStringLiteral("Morrab"));
        // openDevice() is empty when no port is open, so this also checks the cases that must
        // leave the device alone.
        EXPECT_EQ(w->device()->openDevice(), c.openDevice);
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtServerPort"))->text(), c.port);
        // The window is never shown in this test, so isVisible() would be false in every case;
        // isHidden() tells the panel's own state.
        EXPECT_EQ(!w->setupPanel()->isHidden(), c.panelShown);
        // Window and tray in every case: closing hides it.
        ASSERT_NE(w->tray(), nullptr);
        EXPECT_TRUE(w->tray()->hasIcon());
        // However the start-up ended, it must leave neither the busy flag set nor its database
        // connection open.
        EXPECT_FALSE(gBusy);
        EXPECT_FALSE(gConn.isOpen());
    }
    // The settings outside the lists are named in the event list.
    EXPECT_TRUE(lastLine().contains(QStringLiteral("70000"))) << lastLine().toStdString();
}

TEST_F(MorrabTest, TheAddressAndPortArePublishedForTheWorkstations) {
    env.role(QStringLiteral("1"));
    settingsRow(QStringLiteral("CIDType = '1', CIDCom1 = 0"));
    // No adapter gives an address: the address that the database server sees stands in.
    ASSERT_EQ(load([](frmMorrab& m) { m.setLocalAddressSource([] { return QString(); }); }), MorrabLoad::Served);
    const QString address = child<QLabel>(QStringLiteral("LblIPAddr"))->text();
    EXPECT_FALSE(address.isEmpty());
    // The test's own session asks the database which address it sees. Window and test run on the
    // same machine, so both should get the same answer.
    EXPECT_EQ(address, shopScalar(QStringLiteral("SELECT coalesce(host(inet_client_addr()), '')")).toString());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT MorrabIP || ':' || MorrabPort FROM Setup")).toString(),
              address + QStringLiteral(":5500"));
    // The steps are lines of the list, the publication a step done.
    QStringList steps;
    // Cuts the time stamp: "[24-03-05 09:07] " is 8 + 1 + 5 characters, two brackets and a blank,
    // 17 in all. The clock is not fixed here, so the stamp itself cannot be compared.
    for (const QString& l : w->events().texts())
        steps << l.mid(17);
    EXPECT_EQ(steps.first(), QStringLiteral("Morrab 발신자번호 서버를 시작합니다."));
    EXPECT_TRUE(steps.contains(QStringLiteral("서버 주소를 알렸습니다. IP : ") + address + QStringLiteral(", Port : 5500")));
    EXPECT_EQ(steps.last(), QStringLiteral("서버 시작을 마쳤습니다."));

    // The adapter's address, and the installation's CIDPORT when the row names none.
    gInstall.cidPort = 6100;
    // The first load has published 5500 in this row. It has to be NULL again, or the row's port
    // would be used and the installation's 6100 would never be tried.
    settingsRow(QStringLiteral("MorrabPort = NULL"));
    ASSERT_EQ(load([](frmMorrab& m) { m.setLocalAddressSource([] { return QStringLiteral("192.168.10.20"); }); }),
              MorrabLoad::Served);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT MorrabIP || ':' || MorrabPort FROM Setup")).toString(),
              QStringLiteral("192.168.10.20:6100"));
}

TEST_F(MorrabTest, AStoppedDatabaseGivesItsBoxAndNoDevice) {
    // The pair exists and kind 3 on COM1 would open it, so a closed device at the end means that
    // the start-up held back, not that the port was missing.
    env.pair(1);
    env.role(QStringLiteral("1"));
    settingsRow(QStringLiteral("CIDType = '3', CIDCom1 = 1"));
    // Changed before load() builds the start line but after settingsRow(), so the test has written
    // its settings by the time the port is wrong.
    gDBPort = QStringLiteral("1");
    EXPECT_EQ(load(), MorrabLoad::Unserved);
    ASSERT_GE(msgs.count(), 1);
    // Only the end of the text is compared, as other text may stand before it. The box about the
    // role must not appear, because the role is set and only the database is missing.
    EXPECT_TRUE(msgs.shown()[0].text.endsWith(QStringLiteral("데이터베이스를 오픈 할수가 없습니다. 종료하여 주십시오.")));
    EXPECT_FALSE(texts().contains(kNotServer));
    EXPECT_FALSE(w->device()->isOpen());
    EXPECT_TRUE(lastLine().endsWith(QStringLiteral("서버 주소를 알리지 못해 CID장비와 서버 포트를 열지 않습니다.")));
    EXPECT_NE(w->tray(), nullptr);
}

TEST_F(MorrabTest, TheListeningStepTakesThePortAndAFailureEndsTheLoadWithoutTheTray) {
    env.role(QStringLiteral("1"));
    settingsRow(QStringLiteral("CIDType = '1', CIDCom1 = 0, MorrabPort = 9200"));
    QList<quint16> asked;
    ASSERT_EQ(load([&](frmMorrab& m) { m.setListener([&](quint16 port) { asked << port; return true; }); }),
              MorrabLoad::Served);
    EXPECT_EQ(asked, QList<quint16>{9200});

    // A listener that fails gives Aborted, not Unserved. An Unserved start still has its window
    // and tray, while this one ends without a tray and with the busy flag cleared.
    ASSERT_EQ(load([](frmMorrab& m) { m.setListener([](quint16) { return false; }); }), MorrabLoad::Aborted);
    EXPECT_EQ(w->tray(), nullptr);
    EXPECT_FALSE(gBusy);
    // Without its tray the window is no server hidden away: closing it ends the program.
    QSignalSpy ended(w.get(), &frmMorrab::ended);
    w->show();
    w->close();
    // In the tests with a completed load, closing hides or minimises the window and ended stays at
    // 0. Here the same call must give the signal.
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(MorrabTest, TheFirstActivationStartsTheDeviceAndItsCallsReachTheList) {
    // Set before the load so that every line, from the first one on, carries the stamp "[24-03-05
    // 09:07]".
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 0), QTimeZone("Asia/Seoul")));
    PtyPair& com1 = env.pair(1);
    env.role(QStringLiteral("1"));
    settingsRow(QStringLiteral("CIDType = '3', CIDLineCnt = 4, CIDCom1 = 1"));
    ASSERT_EQ(load(), MorrabLoad::Served);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Morrab"));
    // The position in each box equals the stored value: kind 3, four lines, COM1.
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbType"))->currentIndex(), 3);
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbLine"))->currentIndex(), 4);
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbCom1"))->currentIndex(), 1);
    showActivated();
    // What the device receives when the window is first activated: 0x02, a blank, "P", another
    // blank, 17 more blanks and 0x03, which makes 22 bytes.
    EXPECT_EQ(com1.receive(22), QByteArray("\x02 P ") + QByteArray(17, ' ') + QByteArray("\x03"));
    EXPECT_TRUE(lampsOn());
    EXPECT_EQ(child<QLabel>(QStringLiteral("LblStatus"))->text(), QStringLiteral("CID장비에 연결되었습니다."));
    EXPECT_EQ(lastLine(), QStringLiteral("[24-03-05 09:07] CID장비에 연결되었습니다."));
    EXPECT_EQ(w->events().last().picture, CidEventPicture::Info);
    EXPECT_EQ(msgs.count(), 0);

    // Until the call handling takes them, a call is a line of the list.
    com1.send(frame('1', "01012345678"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastLine().contains(QStringLiteral("01012345678")); }, 5000));
    EXPECT_EQ(lastLine(), QStringLiteral("[24-03-05 09:07] 발신자번호 수신 : 1회선 01012345678"));
    QList<QPair<qint16, QString>> calls;
    w->setCallSink([&](qint16 line, const QString& number) { calls.append({line, number}); });
    // The sink now takes the call. The line's digit '2' arrives as the number 2, and "?" arrives
    // without the blanks that padded it in the message.
    com1.send(frame('2', "?"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calls.isEmpty(); }, 5000));
    EXPECT_EQ(calls.first(), (QPair<qint16, QString>{2, QStringLiteral("?")}));

    // The list shows every line, keyed S1, S2, ... in order.
    auto* tree = child<QListView>(QStringLiteral("TreeSocketApp"));
    QAbstractItemModel* shown = tree->model();
    ASSERT_EQ(shown->rowCount(), w->events().size());
    for (int i = 0; i < shown->rowCount(); ++i) {
        EXPECT_EQ(shown->index(i, 0).data(Qt::UserRole).toString(), QStringLiteral("S%1").arg(i + 1));
        EXPECT_EQ(shown->index(i, 0).data().toString(), w->events().text(i));
    }
    // An external part reports through the window's writer.
    w->EventWriter()(QStringLiteral("클라이언트 접속"), CidEventPicture::Done);
    EXPECT_EQ(shown->index(shown->rowCount() - 1, 0).data().toString(), QStringLiteral("[24-03-05 09:07] 클라이언트 접속"));

    // A day's lines: the list shows the last ones and scrolls to the newest; the log keeps them all.
    const int before = w->events().size();
    // Writes 1200 lines more than the list shows, so that old rows have to be dropped on the way.
    for (int i = 0; i < CidEventModel::kShown + 1200; ++i)
        w->EventWriter()(QStringLiteral("줄 %1").arg(i), CidEventPicture::Info);
    EXPECT_EQ(w->events().size(), before + CidEventModel::kShown + 1200);
    // The number of rows left depends on when old ones were last let go, so a range is checked: at
    // most kShown, and more than kShown less kLetGo.
    EXPECT_LE(shown->rowCount(), CidEventModel::kShown);
    EXPECT_GT(shown->rowCount(), CidEventModel::kShown - CidEventModel::kLetGo);
    const int lastRow = shown->rowCount() - 1;
    // The loop counts from 0, so the last of its kShown + 1200 lines has the number kShown + 1199.
    EXPECT_EQ(shown->index(lastRow, 0).data().toString(),
              QStringLiteral("[24-03-05 09:07] 줄 %1").arg(CidEventModel::kShown + 1199));
    // The key follows the line's place in the whole log, not its row. After rows have been
    // dropped, the last key is still "S" with the total number of lines.
    EXPECT_EQ(shown->index(lastRow, 0).data(Qt::UserRole).toString(), QStringLiteral("S%1").arg(w->events().size()));
    // Memory keeps the last lines; the day's file has every one as it came, the first one too.
    EXPECT_EQ(w->events().first(), w->events().size() - CidEventList::kKept);
    const QByteArray file = ReadFileBytes(w->logFile().path());
    // One line break per event, so the count of breaks must equal the number of all events,
    // including those no longer in memory. The file is read while the window is still running,
    // which shows that lines do not wait for the exit.
    EXPECT_EQ(file.count("\r\n"), w->events().size());
    EXPECT_EQ(FromCp949(file.left(file.indexOf("\r\n"))).value_or(QString()).mid(17),
              QStringLiteral("Morrab 발신자번호 서버를 시작합니다."));
    w->show();
    // Scrolling follows in the event loop, hence the wait. The newest row counts as seen as soon
    // as part of it lies inside the viewport.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return tree->visualRect(shown->index(lastRow, 0)).intersects(tree->viewport()->rect()); }, 5000));
}

TEST_F(MorrabTest, AKindWithoutAReaderShowsTheDeviceNotConnected) {
    env.role(QStringLiteral("1"));
    settingsRow(QStringLiteral("CIDType = '1', CIDCom1 = 0"));
    ASSERT_EQ(load(), MorrabLoad::Served);
    showActivated();
    // Kind 1 opens nothing during the load and brings no box there; this single box comes from the
    // first activation.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("Prandel5"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("LblStatus"))->text(), QStringLiteral("CID장비에 연결되지 않았습니다."));
    EXPECT_EQ(w->events().last().picture, CidEventPicture::Failure);
    EXPECT_TRUE(lastLine().endsWith(QStringLiteral("CID장비에 연결되지 않았습니다. 장비 또는 회선을 점검하십시오.")));
    EXPECT_FALSE(lampsOn());
    // lampsOn() is already false when one lamp is out of step, so the first lamp is checked by
    // itself.
    EXPECT_TRUE(child<QLabel>(QStringLiteral("ImgOn_0"))->isHidden());
}

TEST_F(MorrabTest, TheSetupPanelTestsSavesAndSaysHowItWent) {
    env.role(QStringLiteral("1"));
    settingsRow(QStringLiteral("CIDType = '1', CIDCom1 = 0"));
    ASSERT_EQ(load(), MorrabLoad::Served);
    showActivated();
    // The first activation with kind 1 has shown its own box; it must not count in the checks
    // below.
    msgs.clear();
    auto* panel = w->setupPanel();
    auto* port = child<QLineEdit>(QStringLiteral("txtServerPort"));
    auto* status = child<QLabel>(QStringLiteral("LblTestStatus"));
    auto* type = child<QComboBox>(QStringLiteral("CbType"));
    auto* test = child<QPushButton>(QStringLiteral("BtnConnectTest"));
    QTest::keyClick(w.get(), Qt::Key_F12);
    ASSERT_FALSE(panel->isHidden());

    // An empty port box: the message, the default port, the focus there; nothing saved.
    port->clear();
    // The test button first checks the port, then the device kind, then the device itself. The
    // steps below go through these in turn, each clearing the recorded boxes before its click.
    test->click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("서버 포트번호(Port)는 필수입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("Morrab"));
    EXPECT_EQ(port->text(), QStringLiteral("5500"));
    // Either answer will do: the box may be the application's focus widget or report the focus
    // itself.
    EXPECT_TRUE(port->hasFocus() || QApplication::focusWidget() == port);
    EXPECT_TRUE(status->text().isEmpty());

    // Kind 0: the device message and "(접속불량)" in red.
    msgs.clear();
    type->setCurrentIndex(0);
    test->click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kNoDevice);
    EXPECT_EQ(status->text(), QStringLiteral("(접속불량)"));
    EXPECT_TRUE(status->styleSheet().contains(QStringLiteral("#ff0000")));
    EXPECT_FALSE(child<QLabel>(QStringLiteral("ImgTestOff_0"))->isHidden());
    EXPECT_FALSE(panel->isHidden());

    // A port whose device does not open: its own box and no status.
    msgs.clear();
    type->setCurrentIndex(3);
    // The environment has no pair for COM5, so opening it has to fail.
    child<QComboBox>(QStringLiteral("CbCom1"))->setCurrentIndex(5);
    test->click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kCannotOpen);
    // The text from the failed attempt before must be gone, since this failure is told by its box
    // alone. The stored kind is still the '1' set at the start, so a failed test saves nothing.
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CIDType FROM Setup")).toString(), QStringLiteral("1"));

    // Kind 3 with every port 0: saved, "(접속완료)" in blue, the panel hidden.
    msgs.clear();
    child<QComboBox>(QStringLiteral("CbCom1"))->setCurrentIndex(0);
    child<QComboBox>(QStringLiteral("CbLine"))->setCurrentIndex(6);
    port->setText(QStringLiteral("5600"));
    test->click();
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(status->text(), QStringLiteral("(접속완료)"));
    EXPECT_TRUE(status->styleSheet().contains(QStringLiteral("#0000ff")));
    EXPECT_FALSE(child<QLabel>(QStringLiteral("ImgTestOn_1"))->isHidden());
    EXPECT_TRUE(panel->isHidden());
    // concat_ws leaves out NULL values, so a column that was not written would shorten the text
    // and fail the comparison. All eight values must be stored.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT concat_ws('|', CIDType, CIDLineCnt, CIDCom1, CIDCom2, CIDCom3, CIDCom4, "
                                        "MorrabIP, MorrabPort) FROM Setup"))
                  .toString(),
              QStringLiteral("3|6|0|0|0|0|") + child<QLabel>(QStringLiteral("LblIPAddr"))->text() +
                  QStringLiteral("|5600"));
    EXPECT_FALSE(gBusy);
    EXPECT_FALSE(gConn.isOpen());

    // The port box takes the minus sign, the full stop, the slash and digits only.
    port->clear();
    port->setFocus();
    // Typed key by key, unlike the setText() calls above. From "5a/0.b-" the two letters are
    // dropped and the rest stays in order.
    TypeText(port, QStringLiteral("5a/0.b-"));
    EXPECT_EQ(port->text(), QStringLiteral("5/0.-"));
}

TEST_F(MorrabTest, WithTheLampsOnTheSetupButtonSaysSoAndStillTogglesThePanel) {
    PtyPair& com1 = env.pair(1);
    Q_UNUSED(com1);
    env.role(QStringLiteral("1"));
    settingsRow(QStringLiteral("CIDType = '3', CIDCom1 = 1"));
    ASSERT_EQ(load(), MorrabLoad::Served);
    showActivated();
    // The message of the setup button depends on the lamps, so they have to be on before the first
    // click.
    ASSERT_TRUE(lampsOn());
    auto* setup = child<QPushButton>(QStringLiteral("BtnSetupUpdate"));
    // The first click shows the panel and the second hides it; the message about the existing
    // connection comes both times.
    for (bool shownAfter : {true, false}) {
        msgs.clear();
        setup->click();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("이미 연결이 되었습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("CID장비 연결"));
        EXPECT_EQ(!w->setupPanel()->isHidden(), shownAfter);
    }
    // The panel's own close button and nothing while busy.
    setup->click();
    child<QPushButton>(QStringLiteral("BtnSerchBarExit"))->click();
    EXPECT_TRUE(w->setupPanel()->isHidden());
    // While the flag is set, neither button may act: the panel stays as it was and the window
    // stays on screen. The flag is cleared before the checks, so that a failing one does not leave
    // it set.
    gBusy = true;
    child<QPushButton>(QStringLiteral("BtnSerchBarExit"))->click();
    child<QPushButton>(QStringLiteral("BtnCancel"))->click();
    gBusy = false;
    EXPECT_TRUE(w->setupPanel()->isHidden());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MorrabTest, WithATrayMinimiseAndCloseHideAndTheExitWritesTheLogFirst) {
    // The log's name is built from this time: day 20240305 and 09_05 give "Log20240305_09_05".
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 0), QTimeZone("Asia/Seoul")));
    env.role(QStringLiteral("1"));
    settingsRow(QStringLiteral("CIDType = '1', CIDCom1 = 0"));
    QStringList logAtSocketsClose;
    ASSERT_EQ(load([&](frmMorrab& m) {
                  m.setSocketsClose([&] {
                      logAtSocketsClose << QString::fromLatin1(ReadFileBytes(env.home() + QStringLiteral("/Log/Log20240305_09_05")).left(1));
                  });
              }),
              MorrabLoad::Served);
    showActivated();
    FrmTray* tray = w->tray();
    ASSERT_TRUE(tray->hasIcon());
    QSignalSpy ended(w.get(), &frmMorrab::ended);
    EXPECT_TRUE(w->menuBar()->actions().isEmpty()) << "the tray carries the menu";
    EXPECT_FALSE(tray->action(QStringLiteral("mConnect"))->isVisible());
    EXPECT_FALSE(tray->action(QStringLiteral("mDisConnect"))->isVisible());
    EXPECT_EQ(tray->action(QStringLiteral("mRestore"))->text(), QStringLiteral("상태보기(&R)"));
    EXPECT_EQ(tray->action(QStringLiteral("mExit"))->text(), QStringLiteral("Morrab종료(&X)"));
    EXPECT_EQ(tray->icon()->toolTip(), QStringLiteral("Morrab"));

    w->showMinimized();
    // The window is minimised first and hides itself afterwards in the event loop. It must not
    // stay minimised, or a later restore would bring back only a minimised window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 5000));
    EXPECT_FALSE(w->isMinimized());
    tray->TrayLButtonDblClk();
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_FALSE(w->isVisible());
    tray->action(QStringLiteral("mRestore"))->trigger();
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ended.count(), 0) << "a hidden server goes on";

    tray->action(QStringLiteral("mExit"))->trigger();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(gExiting);
    // The step must run once in the whole exit; a second run would add a second entry.
    ASSERT_EQ(logAtSocketsClose.size(), 1);
    EXPECT_EQ(logAtSocketsClose[0], QStringLiteral("[")) << "the log is written before the sockets close";
    const QByteArray log = ReadFileBytes(env.home() + QStringLiteral("/Log/Log20240305_09_05"));
    QByteArray expected;
    // The expected bytes are built from the events after the exit. They match only if the lines
    // added during the exit are in the file too and none comes after it is written.
    for (const QString& line : w->events().texts())
        expected += ToCp949(line) + "\r\n";
    EXPECT_EQ(log, expected);
    EXPECT_GE(w->events().size(), 1);
}

TEST_F(MorrabTest, WithoutATrayTheWindowMinimisesAndCarriesTheTraysCommands) {
    // Has to be set before load(), which creates the tray object. That object exists even without
    // an icon, and its commands go on working through the window's menu.
    trayPresent = false;
    env.role(QStringLiteral("1"));
    settingsRow(QStringLiteral("CIDType = '1', CIDCom1 = 0"));
    ASSERT_EQ(load(), MorrabLoad::Served);
    showActivated();
    ASSERT_FALSE(w->tray()->hasIcon());
    QSignalSpy ended(w.get(), &frmMorrab::ended);
    ASSERT_EQ(w->menuBar()->actions().size(), 1);
    QStringList captions;
    // Hidden entries and separators are passed over, so the captions are those a user can choose.
    for (QAction* a : w->menuBar()->actions().first()->menu()->actions()) {
        if (a->isVisible() && !a->isSeparator())
            captions << a->text();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("상태보기(&R)"), QStringLiteral("숨기기(&H)"), QStringLiteral("Morrab종료(&X)")}));

    w->showMinimized();
    // Gives the window its chance to hide itself, as it does when there is a tray; the checks
    // below then show that it has not.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isMinimized());
    EXPECT_TRUE(w->isVisible()) << "minimised, not hidden where nothing could bring it back";
    w->tray()->mRestore();
    EXPECT_FALSE(w->isMinimized());
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isMinimized());
    EXPECT_EQ(ended.count(), 0);
    // The exit works without an icon as well: one ended signal, and the log's folder is there
    // afterwards.
    w->tray()->action(QStringLiteral("mExit"))->trigger();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(env.home() + QStringLiteral("/Log")));
}

} // namespace

TEST_F(MorrabTest, WithItsCallHandlingACallOnTheDeviceReachesAProvedDeskAndTheCallLog) {
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 0), QTimeZone("Asia/Seoul")));
    PtyPair& com1 = env.pair(1);
    env.role(QStringLiteral("1"));
    // The desk below has to prove itself against the server, which needs the key in place before
    // the server starts.
    gInstall.secretKey = kCidKeyText;
    // A port nobody holds, for the settings row to name.
    const quint16 port = FreeServerPort();
    // The number must be known in advance, as the settings row names it and the desk connects to
    // it. A 0 would mean that no free port was found.
    ASSERT_NE(port, 0);
    settingsRow(QStringLiteral("CIDType = '3', CIDLineCnt = 2, CIDCom1 = 1, MorrabPort = %1").arg(port));
    shopSql(QStringLiteral("DELETE FROM CIDLog"));
    const int custCd = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, HPhoneNo) VALUES ('김도윤', "
                                                 "'010-1234-5678') RETURNING CustCd"))
                           .toInt();
    // The call handling is connected before Form_Load, so its listener is in place when the
    // start-up reaches the listening step. Connected later, it would miss that step.
    ASSERT_EQ(load([](frmMorrab& m) { ConnectCallServer(m); }), MorrabLoad::Served);
    showActivated();
    // Takes the message the device gets at the first activation, so the reader is known to be
    // running before a call is sent.
    ASSERT_EQ(com1.receive(22).size(), 22);

    CidDesk desk(port);
    ASSERT_TRUE(desk.waitChallenge());
    desk.answer(QStringLiteral("3"));
    // The line with the user's number shows that the server has accepted the desk. A call sent
    // earlier could go out before the desk counts as proved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastLine().contains(QStringLiteral("사용자 : 3")); }, 5000));

    com1.send(frame('1', "01012345678"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.messages().isEmpty(); }, 5000));
    // The fields are line, number, name and customer code. The desk gets the number as the device
    // sent it, while CIDLog below holds it with hyphens.
    EXPECT_EQ(FromCp949(desk.messages().first()).value(),
              QStringLiteral("1|01012345678|김도윤|%1").arg(custCd));
    // The notice to the desk does not show that the log entry is written, so the row gets a wait
    // of its own.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shopScalar(QStringLiteral("SELECT count(*) FROM CIDLog")).toInt() == 1; }, 5000));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT rPort || ' ' || rDate || ' ' || rTime || ' ' || rTelNo || ' ' || "
                                        "CustCd FROM CIDLog"))
                  .toString(),
              QStringLiteral("1 20240305 0907 010-1234-5678 %1").arg(custCd));
    EXPECT_EQ(msgs.count(), 0);

    // The exit closes the listening socket with the window: the port is free again.
    gExiting = true;
    // With gExiting set, close() ends the program instead of hiding the window, and only then is
    // the listening socket given up.
    w->close();
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, port));
}
