/*
 * Drives the partner card dlgUpdateCompany against a test database. The card is opened new, or on
 * a stored partner whose values are loaded first; the tests fill its numbered boxes, press save
 * through its handler and compare the messages, the dialog's result and the stored columns. An
 * edit needs that load before the save, which is held against the partner as it was loaded. The
 * partner type travels in two parts, its name as the box's text and its code as the box's tag. The
 * last test reaches the card through the customer picker, and one test checks the field
 * conversions alone.
 */
#include "CompanyTestHelpers.h"
#include "DialogScript.h"
#include "EventWaits.h"
#include "TypeText.h"
#include "wiring/FeatureScreens.h"

#include "core/text/Cp949.h"
#include "core/app/WidgetTag.h"
#include "customers/ui/dlgSerchCustom.h"
#include "money/partners/CompanyFields.h"
#include "money/partners/CompanyStore.h"
#include "money/partners/ui/dlgUpdateCompany.h"
#include "core/settings/InstallSettings.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/dialogs/dlgAddressSerch.h"
#include "widgets/grid/SpreadGrid.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Adds the two helpers for filling and finding widgets; the boxes, the messages and the rows of
// partners come from the base class.
class CompanyCardTest : public CompanyTest {
protected:
    // A new card with a name and a picked type.
    static void fillNew(dlgUpdateCompany& dlg, const QString& name, int type) {
        box(dlg, 1)->setText(name);
        box(dlg, 2)->setText(QStringLiteral("보험사"));
        // The code is kept as the tag of the box, since its text is only the name. With the text
        // but no tag the type would be stored as 0.
        SetTag(box(dlg, 2), QString::number(type));
    }
    static QComboBox* comboOf(QWidget& dlg, const char* name) {
        return dlg.findChild<QComboBox*>(QString::fromLatin1(name));
    }
};

TEST_F(CompanyCardTest, ANewCardAsksBeforeASecondNameAndRefusesATakenBusinessNumber) {
    // Stored with hyphens, while the cases type ten plain digits. They must still be found equal,
    // as the box groups the digits before the save.
    addCompany(QStringLiteral("한빛모터스"), insurer, QStringLiteral("1"), {QStringLiteral("OwnRegNo")},
               {QStringLiteral("123-45-67891")});
    // Upper case here and "hanbit" in the cases: names are compared without regard to case.
    addCompany(QStringLiteral("HANBIT"), garage);
    const QString ask = QStringLiteral("이미 등록된 거래처명입니다. 확인하여 주십시오.!\r\n\r\n"
                                       "그래도 계속 등록을 진행하시겠습니까?!");
    // The name is checked first and the number after it. A taken name only asks, and Yes goes on;
    // a taken number refuses whatever was answered. That is why the fifth case shows two boxes,
    // the question and then the refusal.
    const struct {
        const char* name;
        const char* regNo;
        MsgAnswer answer; // to the name question, when it is asked
        bool asked;
        bool stored;
        const char* refusal;
    } cases[] = {
        {"한빛모터스", "", MsgAnswer::No, true, false, nullptr},
        {" 한빛모터스 ", "", MsgAnswer::Yes, true, true, nullptr},
        {"hanbit", "", MsgAnswer::Yes, true, true, nullptr},
        {"한빛정비", "1234567891", MsgAnswer::Yes, false, false, "이미 등록된 사업자번호입니다.. 확인하여 주십시오.!"},
        {"한빛모터스", "1234567891", MsgAnswer::Yes, true, false, "이미 등록된 사업자번호입니다.. 확인하여 주십시오.!"},
        {"새솔상사", "", MsgAnswer::Yes, false, true, nullptr}, // no number: Null, never a collision
        {"새솔유통", "", MsgAnswer::Yes, false, true, nullptr},
    };
    // The cases share one table and run in order, so the partners stored by earlier ones are there
    // for the later ones.
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(name.toStdString() + " " + c.regNo);
        msgs.clear();
        const int before = companies();
        dlgUpdateCompany dlg(true);
        int refreshed = 0;
        // Stands for the caller's list: it must be refreshed once after a stored partner and not
        // at all after a No or a refusal.
        dlg.setRefresh([&] { ++refreshed; });
        fillNew(dlg, name, insurer);
        box(dlg, 3)->setText(QString::fromLatin1(c.regNo));
        // Queued only where the question is expected, so that no answer is left over for some
        // other box.
        if (c.asked)
            msgs.answer(c.answer);
        dlg.BtnFunc_Click(0);
        EXPECT_EQ(companies(), before + (c.stored ? 1 : 0));
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.stored);
        EXPECT_EQ(refreshed, c.stored ? 1 : 0);
        ASSERT_GE(msgs.count(), 1);
        // Counts the boxes before the outcome: with the question asked, the outcome is the second
        // box and the count must be 2, otherwise 1.
        int next = 0;
        if (c.asked) {
            EXPECT_EQ(msgs.shown()[0].text, ask);
            EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("기 등록된 거래처"));
            EXPECT_EQ(msgs.shown()[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Question);
            next = 1;
        }
        if (c.refusal) {
            ASSERT_EQ(msgs.count(), next + 1);
            EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(msgs.last().title, QStringLiteral("기 등록된 거래처"));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        } else if (c.stored) {
            ASSERT_EQ(msgs.count(), next + 1);
            // The message repeats the name as typed, with its blanks, although the column holds it
            // trimmed.
            EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 ") + name + QStringLiteral("를 등록 하였습니다."));
            EXPECT_EQ(msgs.last().title, QStringLiteral("거래처 등록완료"));
        } else {
            EXPECT_EQ(msgs.count(), 1); // No: nothing more
        }
    }
    // "HANBIT" from the start and the four partners stored by the cases, all without a number.
    EXPECT_EQ(companies(QStringLiteral("OwnRegNo IS NULL")), 5);
    EXPECT_EQ(companies(QStringLiteral("CorpNm = '한빛모터스'")), 2); // stored trimmed
}

// A card opened on a stored partner checks neither the name nor the number against other partners.
// The save changes who edited and when, and leaves the registration as it was.
TEST_F(CompanyCardTest, AnEditToAnotherPartnersNameOrNumberAsksNothingAndStampsTheChange) {
    addCompany(QStringLiteral("한빛모터스"), insurer, QStringLiteral("1"), {QStringLiteral("OwnRegNo")},
               {QStringLiteral("123-45-67891")});
    // The extra columns and their values are two lists matched by position.
    const int other = addCompany(QStringLiteral("새솔상사"), garage, QStringLiteral("1"),
                                 {QStringLiteral("AgentCd"), QStringLiteral("RegDt")},
                                 {gangnam, QStringLiteral("2025-03-02 09:30:00")});
    // The partner was registered by kim. Another user saves it, so that the two stamps can be told
    // apart.
    session(lee, 0);
    dlgUpdateCompany dlg(false);
    ASSERT_TRUE(dlg.Sp_GetCompany(other));
    EXPECT_EQ(box(dlg, 0)->text(), QString::number(other));
    EXPECT_EQ(box(dlg, 2)->text(), QStringLiteral("정비공장"));
    EXPECT_EQ(comboOf(dlg, "CBAgent")->currentText(), QStringLiteral("강남점"));
    // The head office can move a stored partner to another branch; on a new card the box is
    // disabled.
    EXPECT_TRUE(comboOf(dlg, "CBAgent")->isEnabled());
    // Never edited: only the registration line.
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("LblRegDt_0"))->text(),
              QStringLiteral("(등록자 : 김등록), 등록일시 : 2025-03-02 09:30:00"));
    EXPECT_TRUE(dlg.findChild<QLabel*>(QStringLiteral("LblRegDt_1"))->text().isEmpty());
    box(dlg, 1)->setText(QStringLiteral("한빛모터스"));
    // This is the number of the other partner. A new card would refuse it.
    box(dlg, 3)->setText(QStringLiteral("1234567891"));
    // Item 0 is stored as Null, not as a branch code 0.
    comboOf(dlg, "CBAgent")->setCurrentIndex(0); // back to the head office
    int refreshed = 0;
    dlg.setRefresh([&] { ++refreshed; });
    dlg.BtnFunc_Click(0);
    // One box, the success message, so no question came before it.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 한빛모터스를 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래처 수정완료"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(column(QStringLiteral("OwnRegNo"), other).toString(), QStringLiteral("123-45-67891"));
    EXPECT_EQ(column(QStringLiteral("UpdateAdminCd"), other).toInt(), lee);
    EXPECT_FALSE(column(QStringLiteral("UpdateDt"), other).isNull());
    // Who registered the partner and when must survive the save; only the two update columns
    // change.
    EXPECT_EQ(column(QStringLiteral("AdminCd"), other).toInt(), kim);
    EXPECT_EQ(column(QStringLiteral("to_char(RegDt, 'YYYY-MM-DD HH24:MI')"), other).toString(),
              QStringLiteral("2025-03-02 09:30"));
    EXPECT_TRUE(column(QStringLiteral("AgentCd"), other).isNull());

    // Loaded again, both lines show.
    dlgUpdateCompany again(false);
    ASSERT_TRUE(again.Sp_GetCompany(other));
    EXPECT_TRUE(again.findChild<QLabel*>(QStringLiteral("LblRegDt_1"))->text().startsWith(
        QStringLiteral("(수정자 : 이수정), 수정일시 : ")));
    EXPECT_EQ(comboOf(again, "CBAgent")->currentIndex(), 0);
}

TEST_F(CompanyCardTest, ABusinessNumberFailingItsCheckDigitIsAskedAboutAsInTheContract) {
    const QString question =
        QStringLiteral("사업자번호 오류 :\r\n\r\n'사업자번호'의 값이 잘못 되었습니다.  사업자번호형식 오류\r\n\r\n"
                       "잘못된 사업자번호로 계속 등록을 진행하시겠습니까?");
    // The first number passes. The same number ending in 0 fails the check, and so does one that
    // is two digits short. With Yes even a failing number is stored as typed.
    const struct {
        const char* regNo;
        bool asked;
        MsgAnswer answer;
        bool stored;
    } cases[] = {
        {"123-45-67891", false, MsgAnswer::Yes, true},
        {"123-45-67890", true, MsgAnswer::No, false},
        {"123-45-67890", true, MsgAnswer::Yes, true},
        {"123-45-678", true, MsgAnswer::No, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regNo);
        // A number left by the case before would be refused on a new card as already taken, and
        // the check digit would not decide the result.
        shopSql(QStringLiteral("DELETE FROM Company"));
        msgs.clear();
        // The same question must come for a new partner and for an edit, so each case runs once
        // for each.
        for (bool add : {true, false}) {
            const int existing = add ? 0 : addCompany(QStringLiteral("새솔상사"), garage);
            dlgUpdateCompany dlg(add);
            if (add)
                fillNew(dlg, QStringLiteral("한빛모터스"), insurer);
            else
                ASSERT_TRUE(dlg.Sp_GetCompany(existing));
            // Shown because the focus is checked after a No.
            dlg.show();
            box(dlg, 3)->setText(QString::fromLatin1(c.regNo));
            msgs.clear();
            msgs.answer(c.answer);
            dlg.BtnFunc_Click(0);
            ASSERT_GE(msgs.count(), 1) << add;
            // When nothing is asked the first box is the success message, so comparing it with the
            // question covers both outcomes.
            EXPECT_EQ(msgs.shown()[0].text == question, c.asked) << add;
            if (c.asked) {
                EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("사업자번호 형식 오류"));
                EXPECT_EQ(msgs.shown()[0].buttons, MsgButtons::YesNo);
            }
            EXPECT_EQ(dlg.result() == QDialog::Accepted, c.stored) << add;
            if (!c.stored) {
                // After a No the card stays open with the cursor in the number, ready to be
                // corrected.
                EXPECT_EQ(dlg.focusWidget(), box(dlg, 3)) << add;
            }
            // Looks for the number, not for the partner: in the edit pass the row exists in any
            // case, but without the new number if the save was stopped.
            EXPECT_EQ(companies(QStringLiteral("OwnRegNo = ?"), {QString::fromLatin1(c.regNo)}), c.stored ? 1 : 0) << add;
            // The add pass may have stored the number. If it stayed, the edit pass would count 2.
            shopSql(QStringLiteral("DELETE FROM Company"));
        }
    }
}

TEST_F(CompanyCardTest, TheSaveStoresTheCardsValues) {
    // The first case leaves everything optional out, the second fills it. A Null in typeStored is
    // not an expected Null in the column: it means that the picked dealer code has to be stored.
    const struct {
        int agent;      // the session's branch
        int level;      // CbLevel
        const char* typeTag; // empty: a type typed without a pick
        QVariant agentStored, gradeStored, typeStored;
    } cases[] = {
        {0, 0, "", QVariant(), QVariant(), 0},
        {-1, 3, "x", QVariant(), QStringLiteral("3"), QVariant()}, // -1: the second branch, type picked
    };
    for (const auto& c : cases) {
        const int agent = c.agent == -1 ? suwon : c.agent;
        // The session comes before the card, because a new partner is stored under the session's
        // branch.
        session(kim, agent);
        dlgUpdateCompany dlg(true);
        // The code is given by the server on saving, so a new card shows this word in place of a
        // number.
        EXPECT_EQ(box(dlg, 0)->text(), QStringLiteral("자동생성"));
        EXPECT_FALSE(comboOf(dlg, "CBAgent")->isEnabled());
        EXPECT_EQ(comboOf(dlg, "CbStatus")->currentText(), QStringLiteral("거래중"));
        // The apostrophe has to reach the column unchanged, and the blanks on both sides have to
        // go.
        box(dlg, 1)->setText(QStringLiteral("  O'Brien 렌탈  "));
        box(dlg, 2)->setText(QStringLiteral("딜러"));
        if (QString::fromLatin1(c.typeTag) == u"x")
            SetTag(box(dlg, 2), QString::number(dealer));
        // Blanks alone count as empty and are stored as Null.
        box(dlg, 4)->setText(QStringLiteral("   "));
        dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_19"))->setPlainText(QStringLiteral("첫 줄\n둘째 줄"));
        comboOf(dlg, "CbLevel")->setCurrentIndex(c.level);
        dlg.BtnFunc_Click(0);
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        // The highest code is the partner just saved.
        const int id = shopScalar(QStringLiteral("SELECT max(CorpCd) FROM Company")).toInt();
        EXPECT_EQ(column(QStringLiteral("CorpNm"), id).toString(), QStringLiteral("O'Brien 렌탈"));
        // "1" is the status shown as "거래중" in the box above.
        EXPECT_EQ(column(QStringLiteral("CorpStatus"), id).toString(), QStringLiteral("1"));
        EXPECT_TRUE(column(QStringLiteral("RepreNm"), id).isNull());
        EXPECT_EQ(column(QStringLiteral("Remark"), id).toString(), QStringLiteral("첫 줄\n둘째 줄"));
        EXPECT_EQ(column(QStringLiteral("AdminCd"), id).toInt(), kim);
        // A new partner has been registered but not changed, so both update columns stay Null.
        EXPECT_TRUE(column(QStringLiteral("UpdateDt"), id).isNull());
        EXPECT_TRUE(column(QStringLiteral("UpdateAdminCd"), id).isNull());
        if (agent == 0)
            EXPECT_TRUE(column(QStringLiteral("AgentCd"), id).isNull());
        else
            EXPECT_EQ(column(QStringLiteral("AgentCd"), id).toInt(), suwon);
        // Both are compared because a Null also reads as an empty text: toString() alone would not
        // tell them apart.
        EXPECT_EQ(column(QStringLiteral("UserFiled4"), id).isNull(), c.gradeStored.isNull());
        EXPECT_EQ(column(QStringLiteral("UserFiled4"), id).toString(), c.gradeStored.toString());
        if (c.typeStored.isNull())
            EXPECT_EQ(column(QStringLiteral("CorpType"), id).toInt(), dealer);
        else
            EXPECT_EQ(column(QStringLiteral("CorpType"), id).toInt(), 0);
    }
}

TEST(CompanyFieldsTest, GradeAndTypeAsStored) {
    // Blanks around the digit are ignored, and 1 to 9 give the same index. Everything else falls
    // back to 0, the item without a grade, and so does "10", which has two digits.
    const struct {
        const char* stored;
        int index;
    } grades[] = {{"3", 3}, {" 9 ", 9}, {"x", 0}, {"", 0}, {"0", 0}, {"10", 0}};
    for (const auto& g : grades)
        EXPECT_EQ(CorpLevelIndex(QString::fromLatin1(g.stored)), g.index) << g.stored;
    // The way back: index 0 becomes Null and not "0", and 9 becomes "9".
    EXPECT_TRUE(CorpLevelValue(0).isNull());
    EXPECT_EQ(CorpLevelValue(9).toString(), QStringLiteral("9"));
    // The text decides first. A blank one gives Null even if a code from an earlier pick is still
    // in the tag; a text without a code gives 0.
    EXPECT_TRUE(CorpTypeValue(QStringLiteral("  "), QStringLiteral("1001")).isNull());
    EXPECT_EQ(CorpTypeValue(QStringLiteral("보험사"), QString()).toInt(), 0);
    EXPECT_EQ(CorpTypeValue(QStringLiteral("보험사"), QStringLiteral("1001")).toInt(), 1001);
    // A line break counts as blank too, so a memo holding nothing else is stored as Null.
    EXPECT_TRUE(CorpText(QStringLiteral(" \n ")).isNull());
    EXPECT_EQ(CorpText(QStringLiteral(" 한빛 ")).toString(), QStringLiteral("한빛"));
}

TEST_F(CompanyCardTest, TypingIsShapedCutAndFiltered) {
    dlgUpdateCompany dlg(true);
    dlg.show();
    // Hyphens are put in while typing, and letters are dropped. A phone number is split by its
    // prefix: 02 has two digits, 010 has three. Box 29 groups nothing and keeps the hyphens typed:
    // "110-abc-123" loses only its letters and ends with two hyphens in a row.
    const struct {
        int box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {3, "1234567890", "123-45-67890"},
        {3, "12a34b5", "123-45"},
        {28, "9001011234567", "900101-1234567"},
        {11, "021234567", "02-123-4567"},
        {13, "01012345678", "010-1234-5678"},
        {7, "06abc236", "06236"},
        {29, "110-abc-123", "110--123"},
    };
    for (const auto& c : cases) {
        QLineEdit* b = box(dlg, c.box);
        // Box 3 comes twice, so the text of the case before has to go first.
        b->clear();
        b->setFocus();
        TypeText(b, QString::fromLatin1(c.typed));
        EXPECT_EQ(b->text(), QString::fromLatin1(c.shown)) << c.box << " " << c.typed;
    }
    // A pasted number with blanks is grouped by its digits.
    box(dlg, 3)->setText(QStringLiteral("123 45 67890"));
    EXPECT_EQ(box(dlg, 3)->text().remove(QLatin1Char('-')).remove(QLatin1Char(' ')), QStringLiteral("1234567890"));
    // The name takes 25 Hangul syllables (50 bytes); the 26th is taken back.
    box(dlg, 1)->clear();
    // The syllable takes two bytes in code page 949: 26 of them are 52 bytes, over the limit of
    // 50, and 25 are exactly 50.
    TypeText(box(dlg, 1), QString(26, QChar(0xAC00)));
    EXPECT_EQ(box(dlg, 1)->text(), QString(25, QChar(0xAC00)));
    auto* memo = dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_19"));
    // A pasted memo of 502 bytes loses its end; its line break stays.
    memo->insertPlainText(QStringLiteral("가\n") + QString(249, QChar(0xAC00)) + QStringLiteral("A"));
    EXPECT_LE(Cp949ByteLen(memo->toPlainText()), 500);
    EXPECT_TRUE(memo->toPlainText().contains(QLatin1Char('\n')));
}

TEST_F(CompanyCardTest, TheRequiredFieldsAndTheTabsOfANewCard) {
    dlgUpdateCompany dlg(true);
    dlg.show();
    int refreshed = 0;
    dlg.setRefresh([&] { ++refreshed; });
    // The empty card stops at the name. Once that is filled, the type is the next to be asked for,
    // and nothing is stored in between.
    dlg.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("거래처명은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래처명"));
    box(dlg, 1)->setText(QStringLiteral("한빛모터스"));
    dlg.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("거래처구분은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(companies(), 0);

    msgs.clear();
    auto* tabs = dlg.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("    기본설정    "));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("    대여내역    "));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("    대여외 거래    "));
    // The other two tabs need a stored partner. The card goes back to the first tab and puts the
    // cursor in the name.
    tabs->setCurrentIndex(2);
    // Exactly one box: going back to tab 0 is a tab change as well and must not bring the message
    // again.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("거래처의 대여내역은 거래처를 등록하신후 사용하시길 바랍니다.!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래처 등록"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(dlg.focusWidget(), box(dlg, 1));

    // A saved partner opens them.
    const int id = addCompany(QStringLiteral("새솔상사"), garage);
    dlgUpdateCompany edit(false);
    ASSERT_TRUE(edit.Sp_GetCompany(id));
    msgs.clear();
    auto* editTabs = edit.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    editTabs->setCurrentIndex(1);
    EXPECT_EQ(editTabs->currentIndex(), 1);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(CompanyCardTest, TheLoadShowsGradeAndTradeSumsAndAMissingPartnerOpensNoCard) {
    const int id = addCompany(QStringLiteral("한빛모터스"), insurer, QStringLiteral("0"),
                              {QStringLiteral("UserFiled4"), QStringLiteral("OpenDt")},
                              {QStringLiteral("3"), QStringLiteral("2020-05-01")});
    // The second trade is fully paid. Sums: 1,500,000 + 250,000 = 1,750,000 traded and 1,000,000 +
    // 250,000 = 1,250,000 paid, which leaves 500,000 open from 2 trades.
    addTrade(id, 1500000, 1000000);
    addTrade(id, 250000, 250000);
    dlgUpdateCompany dlg(false);
    ASSERT_TRUE(dlg.Sp_GetCompany(id));
    EXPECT_EQ(comboOf(dlg, "CbLevel")->currentText(), QStringLiteral("3 등급"));
    EXPECT_EQ(comboOf(dlg, "CbStatus")->currentText(), QStringLiteral("거래중지"));
    EXPECT_EQ(box(dlg, 17)->text(), QStringLiteral("2020-05-01"));
    EXPECT_EQ(box(dlg, 36)->text(), QStringLiteral("2"));
    EXPECT_EQ(box(dlg, 37)->text(), QStringLiteral("1,750,000"));
    EXPECT_EQ(box(dlg, 38)->text(), QStringLiteral("1,250,000"));
    EXPECT_EQ(box(dlg, 39)->text(), QStringLiteral("500,000"));
    // Enter in the last box keeps the focus there.
    dlg.show();
    box(dlg, 39)->setFocus();
    // In other boxes Enter can move on or open a picker; here it must not jump back to the start
    // or press a button.
    QTest::keyClick(box(dlg, 39), Qt::Key_Return);
    EXPECT_EQ(dlg.focusWidget(), box(dlg, 39));

    msgs.clear();
    dlgUpdateCompany missing(false);
    // No partner has this code. The load reports it once and returns false, and the card still
    // looks like a new one, so the caller must not show it.
    EXPECT_FALSE(missing.Sp_GetCompany(id + 100));
    EXPECT_EQ(box(missing, 0)->text(), QStringLiteral("자동생성"));
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(CompanyCardTest, APartnerDeletedElsewhereIsNoSuccessAndTheCallerIsStillRefreshed) {
    const int id = addCompany(QStringLiteral("한빛모터스"), insurer);
    dlgUpdateCompany dlg(false);
    ASSERT_TRUE(dlg.Sp_GetCompany(id));
    // Deleted after the load, so the card still holds a partner that the save cannot find.
    shopSql(QStringLiteral("DELETE FROM Company WHERE CorpCd = ?"), {id});
    int refreshed = 0;
    dlg.setRefresh([&] { ++refreshed; });
    box(dlg, 4)->setText(QStringLiteral("김대표"));
    dlg.BtnFunc_Click(0);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // Refreshed although nothing was saved: the caller's list still shows the deleted partner and
    // has to drop it.
    EXPECT_EQ(refreshed, 1);
    // What was typed stays in the card, so the user loses nothing by the failure.
    EXPECT_EQ(box(dlg, 4)->text(), QStringLiteral("김대표"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().title, QStringLiteral("거래처 수정완료"));
    // The save must not bring the partner back by inserting it again.
    EXPECT_EQ(companies(), 0);
}

TEST_F(CompanyCardTest, ASaveNeverOverwritesAPartnerChangedAtAnotherDeskSinceTheLoad) {
    const int id = addCompany(QStringLiteral("한빛모터스"), insurer);
    dlgUpdateCompany dlg(false);
    ASSERT_TRUE(dlg.Sp_GetCompany(id));
    // This changes a value but leaves UpdateDt Null, so the save has to notice the other desk's
    // change without the help of that stamp.
    shopSql(QStringLiteral("UPDATE Company SET RepreNm = '박대표' WHERE CorpCd = ?"), {id});
    box(dlg, 4)->setText(QStringLiteral("김대표"));
    msgs.answer(MsgAnswer::No); // not shown again
    dlg.BtnFunc_Click(0);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(column(QStringLiteral("RepreNm"), id).toString(), QStringLiteral("박대표"));
    // Still Null, so the save wrote nothing at all, not even its own stamp.
    EXPECT_TRUE(column(QStringLiteral("UpdateDt"), id).isNull());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    // After the No the typed value is still in the box and the other desk's value in the table.
    EXPECT_EQ(box(dlg, 4)->text(), QStringLiteral("김대표"));
}

TEST_F(CompanyCardTest, TheCalendarWritesAndClearsTheDates) {
    dlgUpdateCompany dlg(true);
    dlg.show();
    auto* panel = dlg.findChild<MonthViewPanel*>(QStringLiteral("PlMonthView"));
    ASSERT_TRUE(panel);
    box(dlg, 17)->setFocus();
    // Enter in a date box opens the calendar. Its slot remembers which box gets the date: "0" is
    // box 17, "1" is box 18.
    QTest::keyClick(box(dlg, 17), Qt::Key_Return);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->slot(), QStringLiteral("0"));
    panel->calendar()->setSelectedDate(QDate(2021, 4, 9));
    // The calendar hands its focus to an inner view, and the key has to go there; without a
    // focused child it goes to the calendar itself.
    QTest::keyClick(panel->calendar()->focusWidget() ? panel->calendar()->focusWidget() : panel->calendar(),
                    Qt::Key_Return);
    EXPECT_EQ(box(dlg, 17)->text(), QStringLiteral("2021-04-09"));
    EXPECT_FALSE(panel->isVisible());
    dlg.BtnItemSelect_Click(1);
    EXPECT_EQ(panel->slot(), QStringLiteral("1"));
    // A letter closes it and writes nothing.
    QTest::keyClick(panel->calendar()->focusWidget() ? panel->calendar()->focusWidget() : panel->calendar(),
                    Qt::Key_A);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(box(dlg, 18)->text().isEmpty());
    // Opened again for the second date, since the letter has closed it.
    dlg.BtnItemSelect_Click(1);
    // This button takes the date the calendar stands on. The test sets none here, so it checks
    // only that something was written.
    dlg.btnMonthView_Click(0);
    EXPECT_FALSE(box(dlg, 18)->text().isEmpty());
    // Clears the first date and must leave the second alone.
    dlg.BtnItemCancel_Click(0);
    EXPECT_TRUE(box(dlg, 17)->text().isEmpty());
    EXPECT_FALSE(box(dlg, 18)->text().isEmpty());
}

TEST_F(CompanyCardTest, AnAppliedAddressFillsThePostcodeAddressAndAreaCodes) {
    // The postcodes are in a database of their own. The global setting points to the test copy for
    // the length of the search and is put back for the tests that follow.
    TestDatabase post(QStringLiteral("orv_tpl_post"), QStringLiteral("corpaddr"));
    const DbEndpoint kept = gInstall.post;
    gInstall.post = post.endpoint();
    // Plays the user in the search dialog: look up the district, add the rest of the address by
    // hand, apply. The result is what the apply button has set.
    DialogScript dialogs([](QDialog& d) {
        auto& search = static_cast<dlgAddressSerch&>(d);
        search.findChild<QLineEdit*>(QStringLiteral("txtAddress"))->setText(QStringLiteral("오포"));
        search.BtnAddressSerch_Click();
        search.findChild<QLineEdit*>(QStringLiteral("txtLastAddress"))->setText(QStringLiteral("123-4 한빛빌딩"));
        search.BtnAddressApply_Click();
        return search.result();
    });
    dlgUpdateCompany dlg(true);
    dlg.show();
    box(dlg, 7)->setFocus();
    // The key press returns only after the dialog has closed, so the setting can be put back on
    // the next line.
    QTest::keyClick(box(dlg, 7), Qt::Key_Return);
    gInstall.post = kept;
    EXPECT_EQ(dialogs.opened(), QStringList{"dlgAddressSerch"});
    EXPECT_EQ(box(dlg, 7)->text(), QStringLiteral("12771"));
    EXPECT_EQ(box(dlg, 9)->text(), QStringLiteral("경기도 광주시 오포읍 신현리"));
    EXPECT_EQ(box(dlg, 10)->text(), QStringLiteral("123-4 한빛빌딩"));
    // The area code follows from the province of the address and starts both phone boxes.
    EXPECT_EQ(box(dlg, 11)->text(), QStringLiteral("031-"));
    EXPECT_EQ(box(dlg, 12)->text(), QStringLiteral("031-"));
    EXPECT_EQ(dlg.focusWidget(), box(dlg, 11));
    // Position 4 is right behind "031-", so the user can type the rest of the number at once.
    EXPECT_EQ(box(dlg, 11)->cursorPosition(), 4);
}

TEST_F(CompanyCardTest, ThePickersNewPartnerButtonRegistersInTheCardAndSearchesTheName) {
    RegisterFeatureScreens();
    // Filled by the script and emptied before the second round, so that round is judged by itself.
    QStringList opened;
    DialogScript dialogs([&](QDialog& d) {
        opened << d.objectName();
        if (d.objectName() == u"dlgUpdateCompany") {
            auto& card = static_cast<dlgUpdateCompany&>(d);
            // Tells the card that the picker opened it.
            EXPECT_EQ(card.pFrm, QStringLiteral("Serch"));
            box(card, 1)->setText(QStringLiteral("한빛모터스"));
            box(card, 2)->setText(QStringLiteral("보험사"));
            SetTag(box(card, 2), QString::number(insurer));
            card.BtnFunc_Click(0);
            return card.result();
        }
        // A dialog other than the card is cancelled at once, and its name in the list makes the
        // check below fail.
        return int(QDialog::Rejected);
    });
    dlgSerchCustom picker(QStringLiteral("CUSCORP"), nullptr);
    ASSERT_TRUE(ShowActivated(picker));
    picker.BtnFunc_Click(2);
    EXPECT_EQ(opened, QStringList{"dlgUpdateCompany"});
    // The name saved in the card comes back as the picker's search text, and the search has
    // already run: the new partner is in the grid.
    EXPECT_EQ(picker.TxtSerch()->text(), QStringLiteral("한빛모터스"));
    EXPECT_EQ(companies(), 1);
    ASSERT_GE(picker.grid()->sheet()->maxRows(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("거래처 등록완료"));

    // Without the insert right the button opens nothing.
    session(lee, 0, QStringLiteral("1100000"));
    opened.clear();
    picker.BtnFunc_Click(2);
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
