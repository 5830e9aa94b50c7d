// The dialogs of a recipient group and of a member, driven as a user would: names taken, the
// mobile-number rule, "기타" stored as no group, the byte limits, and a save that meets no row.
#include "MessageCapture.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/text/Cp949.h"
#include "core/settings/Session.h"
#include "sms/ui/dlgSMSGroupMst.h"
#include "sms/ui/dlgSMSGroupSub.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Runs the add and change dialogs of recipient groups and members on a shop database and checks
// the messages, the dialog results and the stored rows. SetUp empties both tables; a test then
// inserts the groups it needs before it builds the member dialog, whose combo lists the groups
// already stored. Text goes in through setText where only the value matters, and through TypeText
// where the box's own formatting or limit is under test. A refused save leaves the dialog
// unaccepted and the input as it was.
const QString kBadNumber = QStringLiteral("잘못된 전화번호 형식 : 올바른 휴대전화 번호를 입력하여 주십시오.");

class GroupDialogTest : public DbTest {
protected:
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM SMSGroupSub"));
        shopSql(QStringLiteral("DELETE FROM SMSGroupMst"));
        gBusy = false;
    }
    static int group(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO SMSGroupMst (GroupNm) VALUES (?) RETURNING GroupCd"), {name}).toInt();
    }
    // Returns the new row's key, which setChange and the later DELETE need. The group may be null
    // or a code that no group has.
    static int member(const QVariant& group, const QString& name, const QString& phone) {
        return shopScalar(QStringLiteral("INSERT INTO SMSGroupSub (GroupCd, GSubNm, GSPhone) VALUES (?, ?, ?) "
                                         "RETURNING GSubCd"),
                          {group, name, phone})
            .toInt();
    }
    // findChild gives null for an unknown name and the callers use the pointer unchecked, so the
    // name has to be that of a line edit in the dialog.
    static QLineEdit* box(QWidget& d, const char* name) {
        return d.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QStringList comboItems(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // The member dialog filled in as typed.
    static void fill(dlgSMSGroupSub& d, const QString& name, const QString& phone) {
        box(d, "txtGroupSub_0")->setText(name);
        QLineEdit* number = box(d, "txtGroupSub_1");
        // Emptied first because the tests fill the same dialog several times, and typing would add
        // to the number already there.
        number->clear();
        TypeText(number, phone);
    }
};

TEST_F(GroupDialogTest, AGroupNameBesideAStoredOneIsRefusedAndARenameToOneIsTaken) {
    group(QStringLiteral("영업팀"));
    {
        dlgSMSGroupMst d;
        // The comparison ignores the outer blanks, so this meets the stored 영업팀, while the box
        // keeps the text as typed.
        box(d, "txtGroupNm")->setText(QStringLiteral(" 영업팀 "));
        d.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("이미 등록된 그룹명칭입니다. 확인하여 주십시오.!"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("기 등록된 그룹"));
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(box(d, "txtGroupNm")->text(), QStringLiteral(" 영업팀 ")) << "the input stays";

        box(d, "txtGroupNm")->setText(QStringLiteral("   "));
        d.BtnFunc_Click(0);
        EXPECT_EQ(msgs.last().text, QStringLiteral("그룹명칭을 입력하여 주십시오."));

        box(d, "txtGroupNm")->setText(QStringLiteral(" 직원 "));
        d.BtnFunc_Click(0);
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 그룹을 등록 하였습니다."));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // The query matches the bare name, so a row stored as " 직원 " would not be found and would give
    // 0 here.
    const int staff = shopScalar(QStringLiteral("SELECT GroupCd FROM SMSGroupMst WHERE GroupNm = '직원'")).toInt();
    ASSERT_GT(staff, 0) << "an added name is stored trimmed";

    dlgSMSGroupMst rename;
    rename.setRename(staff, QStringLiteral("직원"));
    EXPECT_EQ(rename.windowTitle(), QStringLiteral("그룹 수정"));
    EXPECT_EQ(rename.findChild<QLabel*>(QStringLiteral("lblTitle_1"))->text(), QStringLiteral("그룹 수정"));
    // A rename follows other rules than an add: the name is neither refused for its likeness to
    // 영업팀 nor trimmed, and is stored with its leading blank.
    box(rename, "txtGroupNm")->setText(QStringLiteral(" 영업팀"));
    rename.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 그룹을 수정 하였습니다."));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT GroupNm FROM SMSGroupMst WHERE GroupCd = ?"), {staff}).toString(),
              QStringLiteral(" 영업팀"));
}

TEST_F(GroupDialogTest, ANameTakesFortyBytesAndTheSyllablePastThemIsTakenBack) {
    dlgSMSGroupMst d;
    d.show();
    QLineEdit* name = box(d, "txtGroupNm");
    name->setFocus();
    // U+AC00 takes two bytes in CP949, so 20 syllables make 40 bytes and the 21st would make 42.
    // The single message counted further down shows that the cut itself is silent.
    TypeText(name, QString(21, QChar(0xAC00)));
    EXPECT_EQ(name->text(), QString(20, QChar(0xAC00)));
    EXPECT_EQ(Cp949ByteLen(name->text()), 40);
    // A rename of a group deleted meanwhile says so and keeps the dialog open.
    d.setRename(987654, QStringLiteral("없는 그룹"));
    d.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("해당 자료를 찾을 수 없습니다"))) << msgs.last().text.toStdString();
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(GroupDialogTest, TheMemberNumberKeepsTheMobileRuleAndTenDigitsReadAsAMobileNumber) {
    group(QStringLiteral("영업팀"));
    dlgSMSGroupSub d;
    d.show();
    // Ten digits are split 3-3-4 and, further down, eleven are split 3-4-4; the hyphens come from
    // the box, not from the typed text.
    fill(d, QStringLiteral("김민준"), QStringLiteral("0101234567"));
    EXPECT_EQ(box(d, "txtGroupSub_1")->text(), QStringLiteral("010-123-4567"));

    // The first has a prefix that is not a mobile one, the second too few digits.
    const struct {
        const char* typed;
    } refused[] = {{"02-000-0000"}, {"010-0000"}};
    for (const auto& c : refused) {
        fill(d, QStringLiteral("김민준"), QString::fromLatin1(c.typed));
        msgs.clear();
        d.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << c.typed;
        EXPECT_EQ(msgs.last().text, kBadNumber);
        EXPECT_EQ(msgs.last().title, QStringLiteral("하위 발송대상"));
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSGroupSub")).toInt(), 0);

    // Letters stay out of the number; an empty field is named by its label.
    box(d, "txtGroupSub_1")->clear();
    // All three letters are dropped, so the number is empty while the name from the last fill
    // stays; the message therefore names the number's label.
    TypeText(box(d, "txtGroupSub_1"), QStringLiteral("abc"));
    EXPECT_EQ(box(d, "txtGroupSub_1")->text(), QString());
    msgs.clear();
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("휴대번호은(는) 필수항목입니다. 반드시 입력하여 주십시오."));

    fill(d, QStringLiteral("김민준"), QStringLiteral("01012345678"));
    EXPECT_EQ(box(d, "txtGroupSub_1")->text(), QStringLiteral("010-1234-5678"));
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 하위 발송대상을 등록 하였습니다."));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(GroupDialogTest, OtherIsStoredAsNoGroupAndANameOfAnotherGroupIsRefused) {
    {
        dlgSMSGroupSub none;
        // Even with no group stored the combo offers "기타", so a member can still be entered.
        EXPECT_EQ(comboItems(none.findChild<QComboBox*>(QStringLiteral("CbGroup"))), QStringList{QStringLiteral("기타")});
    }
    const int sales = group(QStringLiteral("영업팀"));
    group(QStringLiteral("가족"));
    member(sales, QStringLiteral("김민준"), QStringLiteral("010-1234-5678"));
    dlgSMSGroupSub d;
    QComboBox* groups = d.findChild<QComboBox*>(QStringLiteral("CbGroup"));
    // The groups stand in name order, 가족 first although it was stored second, and "기타" comes last,
    // at index 2. A new member starts on the first entry, so "기타" has to be chosen.
    EXPECT_EQ(comboItems(groups), (QStringList{"가족", "영업팀", "기타"}));
    EXPECT_EQ(groups->currentIndex(), 0);
    groups->setCurrentIndex(2);
    // 김민준 is stored under 영업팀, and this entry has another group and another number. The refusal
    // shows that a new member's name is compared across groups and without its outer blanks.
    box(d, "txtGroupSub_0")->setText(QStringLiteral(" 김민준"));
    box(d, "txtGroupSub_1")->setText(QStringLiteral("010-9999-0000"));
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("이미 등록된 성명입니다. 확인하여 주십시오.!"));
    EXPECT_EQ(box(d, "txtGroupSub_0")->text(), QStringLiteral(" 김민준"));
    // Quotes, an inner blank and a percent sign must reach the database unchanged, and "기타" must
    // be stored as NULL, not as a code.
    box(d, "txtGroupSub_0")->setText(QStringLiteral("\"이\" 서연 100%"));
    d.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 하위 발송대상을 등록 하였습니다."));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSGroupSub WHERE GroupCd IS NULL AND GSubNm = ?"),
                         {QStringLiteral("\"이\" 서연 100%")})
                  .toInt(),
              1);
}

TEST_F(GroupDialogTest, AMemberOpensWithItsGroupAndOneOfADeletedGroupWithOther) {
    const int sales = group(QStringLiteral("영업팀"));
    group(QStringLiteral("가족"));
    const int kim = member(sales, QStringLiteral("김민준"), QStringLiteral("010-1234-5678"));
    // No group has the code sales + 1000, which is how a member looks whose group was deleted. The
    // table accepts such a code, so the dialog has to cope with it.
    const int lee = member(QVariant(sales + 1000), QStringLiteral("이서연"), QStringLiteral("010-2345-6789"));
    {
        dlgSMSGroupSub d;
        d.setChange(QString::number(kim));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("구성원 수정"));
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("CbGroup"))->currentText(), QStringLiteral("영업팀"));
        EXPECT_EQ(box(d, "txtGroupSub_1")->text(), QStringLiteral("010-1234-5678"));
    }
    dlgSMSGroupSub d;
    d.setChange(QString::number(lee));
    EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("CbGroup"))->currentText(), QStringLiteral("기타"));

    // Deleted at another workstation meanwhile: the change fails and the boxes keep what was typed.
    shopSql(QStringLiteral("DELETE FROM SMSGroupSub WHERE GSubCd = ?"), {lee});
    box(d, "txtGroupSub_1")->setText(QStringLiteral("010-2345-0000"));
    d.BtnFunc_Click(0);
    // The count of 1 also shows that opening a member of a group that is gone gave no message.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("해당 자료를 찾을 수 없습니다"))) << msgs.last().text.toStdString();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(box(d, "txtGroupSub_1")->text(), QStringLiteral("010-2345-0000"));
    // Only 김민준 is left: the failed change did not put the deleted member back.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSGroupSub")).toInt(), 1);
}

TEST_F(GroupDialogTest, TheBoxWithTheFocusAndItsFrameTakeTheFocusColourAndArrowsMoveOn) {
    dlgSMSGroupSub d;
    d.show();
    // Keyboard focus needs an active window and may arrive only through the event loop, hence
    // QTRY_VERIFY, which keeps trying, in place of a single check.
    QApplication::setActiveWindow(&d);
    QLineEdit* name = box(d, "txtGroupSub_0");
    QLineEdit* number = box(d, "txtGroupSub_1");
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());
    EXPECT_TRUE(name->styleSheet().contains(QStringLiteral("255, 224, 192")));
    // The frame around the box is a widget with a style sheet of its own, so it is checked apart
    // from the box.
    EXPECT_TRUE(d.findChild<QFrame*>(QStringLiteral("PLtxtBack_0"))->styleSheet().contains(QStringLiteral("255, 224, 192")));
    name->setText(QStringLiteral("김"));
    // With one character in the box, position 1 is the end of the text; Right has nothing left to
    // step over and passes the focus on to the number.
    name->setCursorPosition(1);
    QTest::keyClick(name, Qt::Key_Right);
    QTRY_VERIFY(number->hasFocus());
    EXPECT_FALSE(name->styleSheet().contains(QStringLiteral("255, 224, 192")));
    // From the start of the number, Up leads back to the name.
    number->setCursorPosition(0);
    QTest::keyClick(number, Qt::Key_Up);
    QTRY_VERIFY(name->hasFocus());
}

} // namespace
