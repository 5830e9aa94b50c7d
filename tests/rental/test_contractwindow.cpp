// The contract window offscreen: the new-contract state, the party layouts and copy rules, the
// input rules of the boxes, the number box; messages captured.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/settings/InstallSettings.h"
#include "TypeText.h"

#include "core/text/CodeText.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "DialogScript.h"
#include "widgets/dialogs/dlgAddressSerch.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using K = OrderKey;

// Fixture that opens the real window on a test shop database and reaches its widgets by object
// name. A test writes the Setup row, opens the window, drives boxes and buttons, then compares the
// widgets with the model behind them and with the captured messages.
class ContractWindowTest : public DbTest {
protected:
    MessageCapture msgs;
    // Closing makes the window delete itself, so this is a guarded pointer: it turns null on its
    // own, and TearDown then has nothing left to delete.
    QPointer<dlgUpdateOrderStep2> w;

    // The base set-up comes first because the statements below need the shop database. The globals
    // are process-wide, so each test starts them from known values instead of what an earlier test
    // left.
    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM RentCharge_CustLevel"));
        setup(QStringLiteral("StpType2 = '2'"));
        gAdminCd = 0;
        gBusy = false;
        gWeekRate0.clear();
        gWeekRate1.clear();
    }
    // The window goes before the base tears the database down, so it never outlives the shop data
    // it was opened on.
    void TearDown() override {
        if (w)
            delete w.data();
        gBusy = false;
        gAdminCd = 0;
        DbTest::TearDown();
    }
    // The assignments are pasted as they stand after SET, so several columns go in one string,
    // separated by commas. The row is deleted and inserted afresh, so columns not named return to
    // their table defaults instead of keeping an earlier call's values. Call it before open(), as
    // the tests here do.
    void setup(const QString& assignments) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌터카')"));
        shopSql(QStringLiteral("UPDATE Setup SET ") + assignments);
        ReadSetupData();
    }
    // The mode and step are set before show(), because showing runs the load and the first
    // activation that read them; processEvents() lets these finish. To start from a fresh window,
    // a test deletes the old one first.
    dlgUpdateOrderStep2* open(bool add = true) {
        w = dlgUpdateOrderStep2::instance();
        w->pboolAdd = add;
        w->pStep = 0;
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Unlike child(), this reports nothing when the name is not found; a wrong index gives a null
    // pointer.
    QLineEdit* box(int i) { return w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    // A missing widget is recorded as a failure, but the null pointer is still returned: a fatal
    // assertion cannot be used in a function that returns a value.
    template <class T = QWidget> T* child(const QString& name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    OrderModel& m() { return *w->model(); }
    // The focus is set first because several rules move it on from the box being typed in. Use
    // this where single keystrokes matter, and setText() where the text should arrive in one
    // change.
    void type(int i, const QString& text) {
        box(i)->setFocus();
        box(i)->clear();
        TypeText(box(i), text);
    }
    // Returns the new AdminCd. The login is the name plus "id", so different names give different
    // logins.
    int staff(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES (?, ?) "
                                         "RETURNING AdminCd"),
                          QVariantList{QVariant(name), QVariant(name + QStringLiteral("id"))})
            .toInt();
    }
};

TEST_F(ContractWindowTest, NewContractStateSurvivesReactivationAndIsRebuiltAfterClose) {
    const int me = staff(QStringLiteral("정배차"));
    gAdminCd = me;
    open(true);
    for (int i : {3, 8})
        EXPECT_TRUE(child(QStringLiteral("BtnFunc_%1").arg(i))->isVisible()) << i;
    EXPECT_EQ(child<QPushButton>(QStringLiteral("BtnFunc_3"))->text(), QStringLiteral("즉시배차"));
    EXPECT_EQ(child<QPushButton>(QStringLiteral("BtnFunc_8"))->text(), QStringLiteral("스캔(F3)"));
    EXPECT_FALSE(child(QStringLiteral("BtnFunc_4"))->isVisible());
    EXPECT_FALSE(child(QStringLiteral("PlOrder_12"))->isEnabled()); // the returner's frame
    // Both the frame and the box inside it are checked, since the return side is closed while a
    // contract is new.
    for (int i : {8, 10, 62}) {
        EXPECT_FALSE(child(QStringLiteral("PLtxtBack_%1").arg(i))->isEnabled()) << i;
        EXPECT_FALSE(box(i)->isEnabled()) << i;
    }
    auto* dispatcher = child<QComboBox>(QStringLiteral("CbAdmin_0"));
    EXPECT_EQ(dispatcher->itemText(0), QStringLiteral("  --  배차자  --"));
    EXPECT_EQ(dispatcher->currentText(), QStringLiteral("정배차"));
    // The combo shows the name, while the model's tag carries the staff code.
    EXPECT_EQ(m().tag(K::dispatcher), QString::number(me));

    // Enter from the dispatch odometer skips the disabled return boxes to the dispatch fuel.
    box(59)->setFocus();
    QTest::keyClick(box(59), Qt::Key_Return);
    EXPECT_TRUE(box(61)->hasFocus());

    // Another window and back: nothing is set up again.
    dispatcher->setCurrentIndex(0);
    const int count = w->nActivateCnt;
    w->Form_Activate();
    EXPECT_EQ(w->nActivateCnt, count + 1);
    EXPECT_EQ(dispatcher->currentIndex(), 0);

    // Closed and opened again: a fresh window with its load step and first activation.
    w->BtnFunc_Click(1);
    QApplication::processEvents();
    // processEvents() does not deliver deferred deletes posted at this level, so they are sent
    // explicitly. Without this the closed window would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(dlgUpdateOrderStep2::existing(), nullptr);
    open(true);
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbAdmin_0"))->currentText(), QStringLiteral("정배차"));
    EXPECT_TRUE(child(QStringLiteral("BtnFunc_3"))->isVisible());

    // A stored contract shows none of the new-contract changes.
    delete w.data();
    open(false);
    EXPECT_FALSE(child(QStringLiteral("BtnFunc_3"))->isVisible());
    EXPECT_TRUE(box(8)->isEnabled());
}

TEST_F(ContractWindowTest, DiscountComboLevelsAndWeekRates) {
    const int gold = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('15', '골드') RETURNING BasicCd")).toInt();
    // The level row refers to the BasicCode entry by its code; the combo takes the name from there
    // and the rate, 12, from here.
    shopSql(QStringLiteral("INSERT INTO RentCharge_CustLevel (CustLevel, LevelRate) VALUES (?, 12)"), {gold});
    struct Case {
        bool level;
        const char* week0;
        const char* week1;
        QStringList texts;
        // Each row's item data is its rate; the heading row carries 9999 instead.
        QList<int> data;
    };
    // The case without a level must stay last: it deletes the level rows for good, and a later
    // case expecting them would find none. In the first case only the weekday rate is set, so the
    // list ends at 5; the second adds the weekend rate 8 after it.
    const Case cases[] = {
        {true, "5", "", {QStringLiteral(" - 할인 -"), QStringLiteral("골드"), QStringLiteral("주중 할인")}, {9999, 12, 5}},
        {true, "5", "8", {QStringLiteral(" - 할인 -"), QStringLiteral("골드"), QStringLiteral("주중 할인"), QStringLiteral("주말 할인")}, {9999, 12, 5, 8}},
        {false, "", "", {QStringLiteral(" - 할인 -")}, {9999}},
    };
    for (const Case& c : cases) {
        if (!c.level)
            shopSql(QStringLiteral("DELETE FROM RentCharge_CustLevel"));
        // Set before open(), because the combo is filled while the window loads.
        gWeekRate0 = QString::fromUtf8(c.week0);
        gWeekRate1 = QString::fromUtf8(c.week1);
        open(false);
        auto* combo = child<QComboBox>(QStringLiteral("CbRateApply"));
        QStringList texts;
        QList<int> data;
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
            data << combo->itemData(i).toInt();
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(combo->currentIndex(), 0);
        delete w.data();
    }
}

// Checks which party buttons and captions each StpType2 value gives, then walks the parties in
// layout 2 and has the postcode search write to the chosen one.
TEST_F(ContractWindowTest, PartyLayoutsBySetting) {
    struct Case {
        const char* layout;
        bool driver, second, same;
        const char* caption0;
        const char* nameCaption;
    };
    const Case cases[] = {
        {"0", false, false, false, "3. 예약자(운전자)", "운전자명"},
        {"1", true, false, true, "3. 예약자(운전자)", "예약자명"},
        {"2", true, true, true, "3. 예약자(보증인)  ", "예약자명"},
        {"", true, true, true, "3. 예약자(보증인)  ", "예약자명"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        setup(QStringLiteral("StpType2 = '%1'").arg(QLatin1String(c.layout)));
        open();
        EXPECT_EQ(child(QStringLiteral("OptDriverType_1"))->isVisible(), c.driver);
        EXPECT_EQ(child(QStringLiteral("OptDriverType_2"))->isVisible(), c.second);
        EXPECT_EQ(child(QStringLiteral("ChkCust"))->isVisible(), c.same);
        // The trailing spaces in some captions are part of the comparison.
        EXPECT_EQ(child<QRadioButton>(QStringLiteral("OptDriverType_0"))->text(), QString::fromUtf8(c.caption0));
        EXPECT_EQ(child<QLabel>(QStringLiteral("LblOrder_4"))->text(), QString::fromUtf8(c.nameCaption));
        // Whatever the layout, the window opens on the renter's boxes, with the driver's panel
        // hidden.
        EXPECT_FALSE(child(QStringLiteral("PlDriCustCd_0"))->isVisible());
        EXPECT_TRUE(box(4)->isVisible());
        delete w.data();
    }
    setup(QStringLiteral("StpType2 = '2'"));
    open();
    QTest::mouseClick(child<QRadioButton>(QStringLiteral("OptDriverType_1")), Qt::LeftButton);
    EXPECT_TRUE(child(QStringLiteral("PlDriCustCd_0"))->isVisible());
    EXPECT_FALSE(box(4)->isVisible());
    EXPECT_TRUE(box(32)->hasFocus());
    // The chosen party's button is marked by a blue text colour in its style sheet.
    EXPECT_TRUE(child(QStringLiteral("OptDriverType_1"))->styleSheet().contains(QStringLiteral("0,0,255")));

    QTest::mouseClick(child<QRadioButton>(QStringLiteral("OptDriverType_2")), Qt::LeftButton);
    EXPECT_TRUE(child(QStringLiteral("PlDriCustCd_1"))->isVisible());
    EXPECT_EQ(w->chosenParty(), OrderParty::SecondDriver);

    // The postcode search writes into the ticked party's address boxes, the driver's here, and
    // leaves the renter's alone.
    QTest::mouseClick(child<QRadioButton>(QStringLiteral("OptDriverType_1")), Qt::LeftButton);
    // A marker in the renter's address: it would be overwritten if the search ignored which party
    // is ticked.
    box(28)->setText(QStringLiteral("예약자 주소"));
    TestDatabase post(QStringLiteral("orv_tpl_post"), QStringLiteral("ordaddr"));
    const DbEndpoint shopPost = gInstall.post;
    // The search reads its database from this global, so it is pointed at the test's own copy and
    // put back below. Nothing in between may return early, or later tests would inherit the
    // endpoint of a database that is gone.
    gInstall.post = post.endpoint();
    {
        dlgAddressSerch search;
        search.setCaller(QStringLiteral("dlgUpdateOrderStep2"), w);
        search.findChild<QLineEdit*>(QStringLiteral("txtAddress"))->setText(QStringLiteral("오포"));
        search.BtnAddressSerch_Click();
        search.findChild<QLineEdit*>(QStringLiteral("txtLastAddress"))->setText(QStringLiteral("101호"));
        search.BtnAddressApply_Click();
    }
    gInstall.post = shopPost;
    // Boxes 38, 39 and 40 are the driver's postcode, address and detail, the counterparts of the
    // renter's 27, 28 and 29.
    EXPECT_FALSE(box(38)->text().isEmpty());
    EXPECT_TRUE(box(39)->text().contains(QStringLiteral("오포")));
    EXPECT_EQ(box(40)->text(), QStringLiteral("101호"));
    EXPECT_EQ(box(28)->text(), QStringLiteral("예약자 주소"));
}

TEST_F(ContractWindowTest, TheLicenceValidityShowsItsWholeDateForEveryParty) {
    setup(QStringLiteral("StpType2 = '2'"));
    open();
    w->resize(1366, 768);
    // Lets the layout settle at the new size before widths are measured.
    QCoreApplication::processEvents();
    for (int index : {25, 41, 54}) {
        SCOPED_TRACE(index);
        QLineEdit* valid = box(index);
        valid->setText(QStringLiteral("2033-12-31"));
        valid->setCursorPosition(valid->text().size());
        // Measured in the box's own font, so the check holds for whatever font the platform
        // supplies.
        EXPECT_GE(valid->width(), valid->fontMetrics().horizontalAdvance(valid->text()));
    }
}

// Ticking the box copies the renter into the driver and unticking it empties the driver, each only
// after a Yes. The tick itself follows the click even when the answer is No.
TEST_F(ContractWindowTest, RenterIsTheDriver) {
    open();
    auto* same = child<QCheckBox>(QStringLiteral("ChkCust"));
    // A real click is needed: setChecked() does not emit clicked(), so the question would not be
    // asked.
    QTest::mouseClick(same, Qt::LeftButton);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("예약자 정보부재!!!"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("예약자 정보를 먼저 기재하신후 예약자, 운전자 동일을 체크하여 주십시오.!"));
    EXPECT_TRUE(same->isChecked()); // stays as clicked

    QTest::mouseClick(same, Qt::LeftButton); // unticked, still no renter: the same message
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_FALSE(same->isChecked());

    PickedParty renter;
    renter.custCd = 305;
    renter.name = QStringLiteral("김하늘");
    renter.regNo = QStringLiteral("8501012345678");
    renter.telNo = QStringLiteral("0212345678");
    renter.mobile = QStringLiteral("01098765432");
    renter.licenceNo = QStringLiteral("11-22-333333-44");
    renter.licenceEnd = QStringLiteral("2030-01-01");
    renter.zip = QStringLiteral("12771");
    renter.address1 = QStringLiteral("경기도 광주시 오포읍");
    renter.address2 = QStringLiteral("101호");
    renter.licenceType = 0;
    w->setParty(OrderParty::Renter, renter);
    // The number is handed over as bare digits and shown with its dash after the sixth.
    EXPECT_EQ(box(23)->text(), QStringLiteral("850101-2345678"));
    EXPECT_EQ(GetTag(box(4)), QStringLiteral("305"));

    msgs.answer(MsgAnswer::No);
    QTest::mouseClick(same, Qt::LeftButton);
    EXPECT_EQ(msgs.last().title, QStringLiteral("예약자 = 운전자 동일 !!!"));
    // Answered No: the tick stays but nothing is copied, so the driver's name is still empty.
    EXPECT_TRUE(same->isChecked());
    EXPECT_TRUE(box(32)->text().isEmpty());

    // Box and model are both put back by hand, which returns to the unticked state without raising
    // the question again.
    same->setChecked(false);
    m().setChecked(K::sameDriver, false);
    msgs.answer(MsgAnswer::Yes);
    QTest::mouseClick(same, Qt::LeftButton);
    // Each pair is the driver's box, then the renter's box it is filled from.
    const int pairs[][2] = {{32, 4}, {33, 23}, {34, 6}, {35, 7}, {36, 5}, {37, 24}, {41, 25},
                            {42, 26}, {43, 44}, {38, 27}, {39, 28}, {40, 29}};
    for (const auto& p : pairs)
        EXPECT_EQ(box(p[0])->text(), box(p[1])->text()) << p[0];
    // The customer code travels with the name, as the tag of the name box.
    EXPECT_EQ(GetTag(box(32)), QStringLiteral("305"));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbLiseType_1"))->currentIndex(), 0);

    msgs.answer(MsgAnswer::No);
    QTest::mouseClick(same, Qt::LeftButton); // unticked, answered No: nothing changes
    EXPECT_EQ(msgs.last().title, QStringLiteral("예약자 = 제1운전자 동일해제 !!!"));
    EXPECT_EQ(box(32)->text(), QStringLiteral("김하늘"));

    // The last click left the box unticked with the driver still filled, so it is ticked again by
    // hand to make the next click a release.
    same->setChecked(true);
    m().setChecked(K::sameDriver, true);
    msgs.answer(MsgAnswer::Yes);
    QTest::mouseClick(same, Qt::LeftButton);
    for (const auto& p : pairs)
        EXPECT_TRUE(box(p[0])->text().isEmpty()) << p[0];
    EXPECT_TRUE(GetTag(box(32)).isEmpty());
    // Releasing returns the licence type to its default rather than leaving it blank.
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbLiseType_1"))->currentText(), QStringLiteral("1종보통"));
}

TEST_F(ContractWindowTest, InputRulesOfTheBoxes) {
    open();
    // Dates: completed, moved on with the next box's text selected; impossible ones refused.
    box(26)->setText(QStringLiteral("2023-03-03"));
    type(25, QStringLiteral("20240105"));
    EXPECT_EQ(box(25)->text(), QStringLiteral("2024-01-05"));
    EXPECT_TRUE(box(26)->hasFocus());
    EXPECT_EQ(box(26)->selectedText(), QStringLiteral("2023-03-03"));
    EXPECT_EQ(msgs.count(), 0);

    // Month 13 and 30 February are refused, which empties the box and gives a message. Slashes are
    // turned into dashes. Seven digits are not yet a date, so they stay as typed without a
    // message.
    const struct {
        const char* typed;
        const char* shown;
        bool message;
    } dates[] = {{"20241305", "", true}, {"2024/01/15", "2024-01-15", false}, {"2024-02-30", "", true}, {"2024010", "2024010", false}};
    for (const auto& d : dates) {
        SCOPED_TRACE(d.typed);
        msgs.clear();
        box(25)->setFocus();
        box(25)->clear();
        box(25)->insert(QString::fromUtf8(d.typed)); // a paste
        EXPECT_EQ(box(25)->text(), QString::fromUtf8(d.shown));
        // The model has to hold what the box ends up with, also when a refusal has emptied it.
        EXPECT_EQ(m().text(K::renterLicenceEnd), box(25)->text());
        EXPECT_EQ(msgs.count(), d.message ? 1 : 0);
        if (d.message) {
            EXPECT_EQ(msgs.last().title, QStringLiteral("잘못된 날짜형식"));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
            EXPECT_TRUE(box(25)->hasFocus());
        }
    }

    msgs.clear();
    m().setText(K::rentType, QStringLiteral("1")); // section 5 takes input for an insurance replacement
    type(22, QStringLiteral("1230"));
    EXPECT_EQ(box(22)->text(), QStringLiteral("12:30"));

    // Registration numbers: twelve digits already give the age; a business number none.
    type(23, QStringLiteral("850101123456"));
    EXPECT_EQ(box(23)->text(), QStringLiteral("850101-123456"));
    // The expected age is computed when the test runs, since it changes with the year; the birth
    // date and the first digit after the dash are enough for it.
    QString number = QStringLiteral("850101-1");
    EXPECT_EQ(box(5)->text(), QString::number(GetAgeFromJumin(number)));
    // Emptied so that an age left by the previous number cannot pass for one given by the business
    // number.
    box(5)->clear();
    type(23, QStringLiteral("1234567890"));
    EXPECT_EQ(box(23)->text(), QStringLiteral("123-45-67890"));
    EXPECT_TRUE(box(5)->text().isEmpty());

    // The overtime charge mirrors into slot 7 by the label's tag.
    m().setEnabled(K::overtimeCharge, true);
    // The tag chooses the caption given to slot 7: with 2 it becomes the refund. The amount
    // follows the box with its thousands comma, and emptying the box empties the slot.
    m().setTag(K::overtimeKind, QStringLiteral("2"));
    type(8, QStringLiteral("15000"));
    EXPECT_EQ(box(8)->text(), QStringLiteral("15,000"));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbAddAmt_7"))->currentText(), QStringLiteral("환불액"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtUpdateRentAmt_7"))->text(), QStringLiteral("15,000"));
    box(8)->clear();
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("txtUpdateRentAmt_7"))->text().isEmpty());

    // Amounts that are no number stay as typed; the model follows the box.
    box(3)->setText(QStringLiteral("1-2"));
    EXPECT_EQ(m().text(K::rent), QStringLiteral("1-2"));
    box(3)->setText(QStringLiteral("--"));
    EXPECT_EQ(m().text(K::rent), QStringLiteral("--"));

    // Letters: refused in the rent, taken in the staff fax and the helper's phone.
    type(3, QStringLiteral("12a3"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("123"));
    for (int i : {30, 64}) {
        type(i, QStringLiteral("ab"));
        EXPECT_EQ(box(i)->text(), QStringLiteral("ab")) << i;
    }

    // A 40-byte paste into a 30-byte box keeps what fits; control characters break nothing.
    box(14)->setText(QString(20, QChar(0xD55C)));
    EXPECT_EQ(box(14)->text(), QString(15, QChar(0xD55C)));
    EXPECT_EQ(m().text(K::claimNo), box(14)->text());
    // Compared with the box rather than a literal: the rule is only that box and model agree,
    // whatever becomes of the control characters.
    box(12)->setText(QStringLiteral("\x01\x02\t12"));
    EXPECT_EQ(m().text(K::victimCarNo), box(12)->text());

    // Erasing the renter's name empties the renter.
    PickedParty p;
    p.custCd = 9;
    p.name = QStringLiteral("박서준");
    p.telNo = QStringLiteral("0311234567");
    // Type 2 is not the default, so finding index 1 after the erasure shows that the combo was
    // reset too.
    p.licenceType = 2;
    w->setParty(OrderParty::Renter, p);
    box(4)->clear();
    EXPECT_TRUE(box(6)->text().isEmpty());
    EXPECT_TRUE(box(23)->text().isEmpty());
    EXPECT_TRUE(GetTag(box(4)).isEmpty());
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CbLiseType_0"))->currentIndex(), 1);

    // While busy, nothing of this runs.
    msgs.clear();
    // The busy flag suspends formatting, checks and derived values: the impossible date stays
    // without a message, 15000 gets no comma and no age is worked out. The model still follows the
    // text, as the last check shows.
    gBusy = true;
    box(25)->setText(QStringLiteral("20241305"));
    box(3)->setText(QStringLiteral("15000"));
    box(23)->setText(QStringLiteral("8501011234567"));
    gBusy = false;
    EXPECT_EQ(box(25)->text(), QStringLiteral("20241305"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("15000"));
    EXPECT_TRUE(box(5)->text().isEmpty());
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(m().text(K::rent), QStringLiteral("15000"));
}

TEST_F(ContractWindowTest, EnterWalkAndPickersThatComeLater) {
    open();
    type(27, QString());
    {
        // Enter on the postcode runs the address search, then the detail box takes the focus.
        DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
        QTest::keyClick(box(27), Qt::Key_Return);
        EXPECT_EQ(script.opened(), QStringList{"dlgAddressSerch"});
    }
    EXPECT_TRUE(box(29)->hasFocus());
    box(29)->setFocus();
    QTest::keyClick(box(29), Qt::Key_Return); // section 5 is disabled for a general rental
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("txtUpdate_9"))->hasFocus());
    int picked = 0;
    // Handlers are registered for the class, not for one window, and this one captures a local by
    // reference. It must be removed before the test ends, or a later Enter would call into a dead
    // variable.
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnCarSelect_0"), [&](dlgUpdateOrderStep2*) { ++picked; });
    box(4)->setFocus();
    QTest::keyClick(box(4), Qt::Key_Return);
    EXPECT_EQ(picked, 1);
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnCarSelect_0"), {});

    // F2 runs the save, not while busy.
    int saved = 0;
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnFunc_0"), [&](dlgUpdateOrderStep2*) { ++saved; });
    // While busy, F2 must not save and Esc must not close, hence both the counter and the
    // visibility are checked.
    gBusy = true;
    QTest::keyClick(box(0), Qt::Key_F2);
    QTest::keyClick(box(0), Qt::Key_Escape);
    gBusy = false;
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(box(0), Qt::Key_F2);
    EXPECT_EQ(saved, 1);
    dlgUpdateOrderStep2::setHandler(QStringLiteral("BtnFunc_0"), {});
}

TEST_F(ContractWindowTest, ContractNumberLength) {
    // The length counts bytes, not characters. Ten Latin characters fill it and the eleventh is
    // refused; five Hangul syllables at two bytes each fill it as well, and the sixth is refused.
    setup(QStringLiteral("AutoOrderNo = '0', AutoOrderLen = '10'"));
    open();
    auto* no = child<QLineEdit>(QStringLiteral("lblOrderNo"));
    EXPECT_FALSE(no->isReadOnly());
    no->setFocus();
    TypeText(no, QStringLiteral("A123456789"));
    TypeText(no, QStringLiteral("0"));
    EXPECT_EQ(no->text(), QStringLiteral("A123456789"));
    no->clear();
    TypeText(no, QStringLiteral("가나다라마"));
    TypeText(no, QStringLiteral("바"));
    EXPECT_EQ(no->text(), QStringLiteral("가나다라마"));
    delete w.data();

    // Writing the row afresh also drops the length of 10 set above. With automatic numbering the
    // box cannot be typed in.
    setup(QStringLiteral("AutoOrderNo = '1'"));
    open();
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("lblOrderNo"))->isReadOnly());
    // Fifteen characters go in and the model keeps the first fourteen, so the X is cut off.
    m().setText(K::orderNo, QStringLiteral("R2024010500001X"));
    EXPECT_EQ(m().text(K::orderNo), QStringLiteral("R2024010500001"));
}

} // namespace
