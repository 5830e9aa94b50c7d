// The address book: members and whole groups picked once per number, "기타" as the group of the
// members without one, and the include that fills the send page's empty rows without writing over
// a recipient already there.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/dlgSMSGroupSelect.h"
#include "sms/ui/dlgSMSGroupSub.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Drives the address-book dialog through its click handlers on a shop database and reads the
// outcome from its two grids and from the send page's grid. SetUp stores two groups and six
// members, two of them without a group. A test opens the dialog on `send`, checks rows in the
// list, adds them to the picked list and, in the last test, includes them in `send`. The dialog
// works on `send` by pointer, so the grid belongs to the fixture and outlives each dialog.
class AddressBookTest : public DbTest {
protected:
    MessageCapture msgs;
    SpreadGrid send;
    int sales = 0, family = 0;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM SMSGroupSub"));
        shopSql(QStringLiteral("DELETE FROM SMSGroupMst"));
        gBusy = false;
        sales = group(QStringLiteral("영업팀"));
        family = group(QStringLiteral("가족"));
        member(sales, QStringLiteral("김민준"), QStringLiteral("010-1234-5678"));
        member(sales, QStringLiteral("이서연"), QStringLiteral("010-2345-6789"));
        member(sales, QStringLiteral("박지호"), QStringLiteral("010-3456-7890"));
        // The same digits as 김민준's number, written with dots; the first test needs this pair to
        // show that a number is picked once.
        member(family, QStringLiteral("최유나"), QStringLiteral("010.1234.5678"));
        member(QVariant(), QStringLiteral("정하준"), QStringLiteral("011-555-6666"));
        member(QVariant(), QStringLiteral("강서윤"), QStringLiteral("016-777-8888"));
        SetRecipientGridLayout(send);
    }
    static int group(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO SMSGroupMst (GroupNm) VALUES (?) RETURNING GroupCd"), {name}).toInt();
    }
    static void member(const QVariant& group, const QString& name, const QString& phone) {
        shopSql(QStringLiteral("INSERT INTO SMSGroupSub (GroupCd, GSubNm, GSPhone) VALUES (?, ?, ?)"), {group, name, phone});
    }
    // The sheet counts rows from 1 while isRowHidden counts from 0, hence `row - 1`. Hidden rows
    // are left out by default, so past a hidden row an index in the result no longer tells the
    // sheet row.
    static QStringList column(SpreadGrid* grid, int col, bool shownOnly = true) {
        QStringList out;
        for (int row = 1; row <= grid->sheet()->maxRows(); ++row) {
            if (!shownOnly || !grid->isRowHidden(row - 1))
                out << grid->sheet()->text(col, row);
        }
        return out;
    }
    // The list's row whose column `col` reads `text`.
    static int rowOf(SpreadGrid* grid, int col, const QString& text) {
        // Rows start at 1, which leaves 0 free to mean that no row matches.
        for (int row = 1; row <= grid->sheet()->maxRows(); ++row) {
            if (grid->sheet()->text(col, row) == text)
                return row;
        }
        return 0;
    }
    std::unique_ptr<dlgSMSGroupSelect> opened() {
        auto d = std::make_unique<dlgSMSGroupSelect>(&send);
        d->Form_Activate();
        return d;
    }
    // Clicks the check mark in column 2. When the text is missing, ASSERT_GT ends only this helper
    // and the calling test goes on with nothing checked.
    static void check(dlgSMSGroupSelect& d, int col, const QString& text) {
        const int row = rowOf(d.listGrid(), col, text);
        ASSERT_GT(row, 0) << text.toStdString();
        d.fpSpreadMst_Click(2, row);
    }
    // CbGroup_Click takes no argument, so the choice has to be in the combo before it runs. A text
    // that is not there gives index -1, which clears the choice.
    static void filterTo(dlgSMSGroupSelect& d, const QString& text) {
        auto* filter = d.findChild<QComboBox*>(QStringLiteral("CbGroup"));
        filter->setCurrentIndex(filter->findText(text));
        d.CbGroup_Click();
    }
};

TEST_F(AddressBookTest, NumbersDifferingOnlyBySeparatorsArePickedOnceAndARemovedOneCanComeAgain) {
    auto d = opened();
    EXPECT_EQ(column(d->listGrid(), 4), (QStringList{"김민준", "이서연", "박지호", "최유나", "정하준", "강서윤"}));
    EXPECT_EQ(column(d->listGrid(), 3).last(), QStringLiteral("기타"));
    check(*d, 4, QStringLiteral("김민준"));
    check(*d, 4, QStringLiteral("최유나"));
    // Both rows are checked, yet one is picked: 010-1234-5678 and 010.1234.5678 share the digits
    // 01012345678, and 김민준 stands first in the list.
    d->BtnFuncAdd_Click(0);
    EXPECT_EQ(column(d->pickedGrid(), 3), QStringList{"김민준"}) << "010.1234.5678 is 010-1234-5678";
    d->BtnFuncAdd_Click(0);
    EXPECT_EQ(column(d->pickedGrid(), 3), QStringList{"김민준"});

    // Column 5 of the picked list removes the row. That frees the number, and since the check
    // marks in the list are still set, the next add takes 김민준 again.
    d->fpSpread_ButtonClicked(5, 1);
    EXPECT_TRUE(column(d->pickedGrid(), 3).isEmpty());
    d->BtnFuncAdd_Click(0);
    EXPECT_EQ(column(d->pickedGrid(), 3), QStringList{"김민준"});
    EXPECT_EQ(column(d->pickedGrid(), 2), QStringList{"1"}) << "an added row comes checked";

    msgs.answer(MsgAnswer::Yes);
    d->BtnFuncAdd_Click(1);
    EXPECT_EQ(d->pickedGrid()->sheet()->maxRows(), 0);
}

TEST_F(AddressBookTest, AWholeGroupIsAddedPastItsPickedMemberAndOtherTakesTheMembersOfNone) {
    auto d = opened();
    check(*d, 4, QStringLiteral("김민준"));
    d->BtnFuncAdd_Click(0);
    d->OptType_Click(1);
    EXPECT_EQ(column(d->listGrid(), 3), (QStringList{"영업팀", "가족", "기타"}));
    // isVisibleTo tells whether the combo would show if the dialog did; isVisible would be false
    // either way, as the dialog is not shown.
    EXPECT_FALSE(d->findChild<QComboBox*>(QStringLiteral("CbGroup"))->isVisibleTo(d.get()));
    check(*d, 3, QStringLiteral("영업팀"));
    check(*d, 3, QStringLiteral("기타"));
    // 영업팀 brings three members, of whom 김민준 is already picked, and "기타" brings two: 1 + 2 + 2
    // makes five. 최유나 belongs to 가족, which is not checked, and stays out.
    d->BtnFuncAdd_Click(0);
    EXPECT_EQ(column(d->pickedGrid(), 3), (QStringList{"김민준", "이서연", "박지호", "정하준", "강서윤"}));
    EXPECT_EQ(column(d->listGrid(), 2), (QStringList{"1", "0", "1"})) << "the check marks stay";

    // "기타" is neither renamed nor deleted.
    const int other = rowOf(d->listGrid(), 3, QStringLiteral("기타"));
    // In the group list column 4 renames and column 5 deletes. The count of 2 at the end covers
    // 영업팀 and 가족, as "기타" has no row of its own in SMSGroupMst.
    d->fpSpreadMst_ButtonClicked(4, other);
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정확인 : 기타그룹은 수정을 하실수가 없습니다."));
    d->fpSpreadMst_ButtonClicked(5, other);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 기타그룹은 삭제를 하실수가 없습니다."));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSGroupMst")).toInt(), 2);
}

TEST_F(AddressBookTest, TheFilterShowsAGroupOrTheMembersOfNoneAndADeletedGroupLeavesIt) {
    auto d = opened();
    auto* filter = d->findChild<QComboBox*>(QStringLiteral("CbGroup"));
    ASSERT_EQ(filter->count(), 4);
    EXPECT_EQ(filter->itemText(0), QStringLiteral("전체"));
    filterTo(*d, QStringLiteral("기타"));
    EXPECT_EQ(column(d->listGrid(), 4), (QStringList{"정하준", "강서윤"}));
    filterTo(*d, QStringLiteral("가족"));
    EXPECT_EQ(column(d->listGrid(), 4), QStringList{"최유나"});
    filterTo(*d, QStringLiteral("전체"));
    EXPECT_EQ(d->listGrid()->sheet()->maxRows(), 6);

    d->OptType_Click(1);
    // Two messages follow, the question that takes this answer and then the notice of success,
    // hence first() for one and last() for the other.
    msgs.answer(MsgAnswer::Yes);
    d->fpSpreadMst_ButtonClicked(5, rowOf(d->listGrid(), 3, QStringLiteral("영업팀")));
    EXPECT_EQ(msgs.shown().first().text, QStringLiteral("삭제확인 : 영업팀을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."));
    EXPECT_EQ(column(d->listGrid(), 3), (QStringList{"가족", "기타"}));
    d->OptType_Click(0);
    EXPECT_EQ(filter->findText(QStringLiteral("영업팀")), -1);
    filterTo(*d, QStringLiteral("기타"));
    // Members outlive their group: the three of 영업팀 join the two that had none.
    EXPECT_EQ(column(d->listGrid(), 4), (QStringList{"김민준", "이서연", "박지호", "정하준", "강서윤"}));
}

TEST_F(AddressBookTest, AMemberChangedThroughItsDialogShowsInTheList) {
    auto d = opened();
    // Plays the user once the dialog opens, and hands back the result the save left in it. The
    // cast is unchecked; the class name in script.opened() confirms it afterwards.
    DialogScript script([](QDialog& dialog) {
        auto& sub = static_cast<dlgSMSGroupSub&>(dialog);
        sub.findChild<QLineEdit*>(QStringLiteral("txtGroupSub_1"))->setText(QStringLiteral("010-1111-2222"));
        sub.BtnFunc_Click(0);
        return sub.result();
    });
    d->fpSpreadMst_ButtonClicked(6, rowOf(d->listGrid(), 4, QStringLiteral("이서연")));
    EXPECT_EQ(script.opened(), QStringList{"dlgSMSGroupSub"});
    // The row is looked up anew, as the list may have been refilled since the click.
    EXPECT_EQ(d->listGrid()->sheet()->text(5, rowOf(d->listGrid(), 4, QStringLiteral("이서연"))),
              QStringLiteral("010-1111-2222"));

    // One deleted at another workstation meanwhile: said, no dialog, and the list no longer shows it.
    shopSql(QStringLiteral("DELETE FROM SMSGroupSub WHERE GSubNm = '박지호'"));
    msgs.clear();
    // The list still holds 박지호, so the lookup finds a row although the database has none.
    d->fpSpreadMst_ButtonClicked(6, rowOf(d->listGrid(), 4, QStringLiteral("박지호")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("해당 자료를 찾을 수 없습니다")));
    EXPECT_EQ(script.opened().size(), 1);
    EXPECT_EQ(rowOf(d->listGrid(), 4, QStringLiteral("박지호")), 0);
}

TEST_F(AddressBookTest, IncludeFillsTheEmptyRowsFromTheFirstAndWritesOverNoRecipient) {
    SpreadModel* s = send.sheet();
    s->setText(2, 1, QStringLiteral("손님1"));
    s->setText(3, 1, QStringLiteral("010-9000-0001"));
    s->setText(2, 3, QStringLiteral("손님3"));
    s->setText(3, 3, QStringLiteral("010-9000-0003"));
    // A row deleted on the send page is passed over, even with its number empty.
    send.setRowHidden(3, true);
    auto d = opened();
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("문자메시지 발송대상 : 선택된 발송대상이 없습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("발송대상 선택"));
    // A new QDialog already reads as Rejected, so this shows that the empty include did not accept
    // it.
    EXPECT_EQ(d->result(), QDialog::Rejected);

    d->OptType_Click(1);
    check(*d, 3, QStringLiteral("영업팀"));
    d->BtnFuncAdd_Click(0);
    d->fpSpread_Click(3, 3); // 박지호 unchecked: not included
    d->BtnFunc_Click(0);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(s->maxRows(), 22);
    // column() skips the hidden sheet row 4, so these five texts come from rows 1, 2, 3, 5 and 6:
    // 김민준 went to row 2, 이서연 to row 5, and row 6 is still empty.
    EXPECT_EQ(column(&send, 3).mid(0, 5),
              (QStringList{"010-9000-0001", "010-1234-5678", "010-9000-0003", "010-2345-6789", ""}));
    EXPECT_EQ(s->text(2, 4), QString()) << "the hidden row stays as it was";
    // The numbering counts the rows in view: sheet row 5 reads "04" because row 4 is hidden.
    EXPECT_EQ(column(&send, 1).mid(0, 4), (QStringList{"01", "02", "03", "04"}));

    // A full page: the recipients go after its last row.
    SetRecipientGridLayout(send);
    // Only the number is filled in, padded to four digits (row 7 gives 010-8000-0007), and that is
    // enough for a row to count as taken.
    for (int row = 1; row <= 20; ++row)
        s->setText(3, row, QStringLiteral("010-8000-%1").arg(row, 4, 10, QLatin1Char('0')));
    auto again = opened();
    check(*again, 4, QStringLiteral("정하준"));
    again->BtnFuncAdd_Click(0);
    again->BtnFunc_Click(0);
    EXPECT_EQ(s->maxRows(), 21);
    EXPECT_EQ(s->text(2, 21), QStringLiteral("정하준"));
    EXPECT_EQ(s->text(1, 21), QStringLiteral("21"));
    EXPECT_EQ(s->text(3, 20), QStringLiteral("010-8000-0020"));
}

} // namespace
