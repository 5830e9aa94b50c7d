/*
 * Checks the input rules for text boxes: byte limits, number keys, separators in dates, times,
 * numbers and amounts, and the movement of focus. Many rules exist twice, as a plain function on a
 * text and as an overload that attaches the same rule to a widget. Tables test the functions;
 * simulated keys, input-method commits and programmatic edits test the widgets. An attached rule
 * changes the text from within the box's own change handling, so results must be stable when
 * formatted again, and the tests watch the caret and the number of change signals.
 */
#include "MessageCapture.h"

#include "core/text/Cp949.h"
#include "widgets/inputs/InputMask.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A box text written with "|" for the caret: "12:3|".
BoxText at(const char16_t* marked) {
    // The position of the bar becomes the caret, then the bar is removed. A text without a bar has
    // its caret at the end. The caret counts UTF-16 units, so a character outside the basic plane
    // takes up two.
    QString text = QString::fromUtf16(marked);
    const int caret = int(text.indexOf(u'|'));
    text.remove(u'|');
    return {text, caret < 0 ? int(text.size()) : caret};
}

// Types each character as a key; QTest::keyClicks only knows Latin-1.
void typeKeys(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Hangul as an input method hands it over: one committed syllable at a time.
void commitText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        // sendEvent() delivers at once, so a handler attached to the box has already run when the
        // next character follows.
        QCoreApplication::sendEvent(widget, &event);
    }
}

std::string show(const BoxText& b) {
    // The reverse of at(): it puts the bar back at the caret, so one string comparison covers both
    // text and caret and a failure is easy to read.
    QString t = b.text;
    t.insert(b.caret, u'|');
    return t.toStdString();
}

TEST(InputMask, Cp949CountsHangulTwiceAndMissingCharactersOnce) {
    // Hangul, single jamo and Chinese characters take two bytes each. An emoji has no CP949 code
    // and counts as one byte, although it is two units in the QString, so "a😀b" gives 3.
    const struct {
        const char16_t* text;
        int bytes;
    } cases[] = {
        {u"", 0},     {u"abc", 3},  {u"가나", 4}, {u"가나a", 5}, {u"똠방각하", 8},
        {u"漢字", 4}, {u"ㄱㅏ", 4}, {u"😀", 1},    {u"a😀b", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(Cp949ByteLen(QString::fromUtf16(c.text)), c.bytes);
    }
    // The literal is split because a hex escape takes in all hex digits that follow, and the
    // letter a is one.
    EXPECT_EQ(ToCp949(u"가a"_s), QByteArray("\xb0\xa1"
                                            "a"));
}

TEST(InputMask, LimitByteLenRemovesBeforeTheCaretUntilItFits) {
    // Characters go one at a time from just before the caret. "ab가나다|cd" has 10 bytes against a
    // limit of 6: dropping 다 leaves 8, dropping 나 leaves 6, and the text after the caret is kept.
    // With the caret at the start nothing can go, so the text stays over its limit.
    const struct {
        const char16_t* before;
        int limit;
        const char16_t* after;
    } cases[] = {
        {u"가나a|", 4, u"가나|"},    {u"가나|", 4, u"가나|"},
        {u"가|나a", 4, u"|나a"}, // the character before the caret goes, then none is left before it
        {u"abcdef|", 4, u"abcd|"},   {u"ab가나다|cd", 6, u"ab가|cd"},
        {u"|가나다", 4, u"|가나다"}, // nothing before the caret: nothing to take
        {u"ab😀|", 2, u"ab|"},        // a character outside the basic plane goes whole
    };
    for (const auto& c : cases) {
        const BoxText before = at(c.before);
        SCOPED_TRACE(show(before));
        const BoxText after = LimitByteLen(before, c.limit);
        EXPECT_EQ(show(after), show(at(c.after)));
    }
}

TEST(InputMask, ByteLimitedBoxesKeepTheirLimitWhenTypedOrPasted) {
    QLineEdit box;
    LimitByteLen(&box, 4);
    commitText(&box, u"가나"_s);
    // 가나 already fills the four bytes. The a would be the fifth, and since it stands just before
    // the caret it is the one removed.
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_EQ(box.text(), u"가나"_s);
    EXPECT_EQ(box.cursorPosition(), 2);
    QSignalSpy changes(&box, &QLineEdit::textChanged);
    box.setText(QString(5000, u'가'));
    EXPECT_EQ(box.text(), u"가가"_s);
    // One signal for the long text and one for the cut text: the excess goes in a single step, not
    // in thousands of edits.
    EXPECT_EQ(changes.count(), 2);

    QPlainTextEdit remark;
    LimitByteLen(&remark, 5);
    remark.setPlainText(u"메모"_s);
    QTextCursor cursor = remark.textCursor();
    // With the caret between the two syllables, x brings the text to exactly 5 bytes and stays.
    cursor.setPosition(1);
    remark.setTextCursor(cursor);
    QTest::keyClicks(&remark, u"xy"_s);
    // "메xy모" is 6 bytes: the y before the caret goes.
    EXPECT_EQ(remark.toPlainText(), u"메x모"_s);
    EXPECT_EQ(remark.textCursor().position(), 2);
}

TEST(InputMask, NumKeyOnlyLetsNumberCharactersThrough) {
    for (int code = 0; code < 128; ++code) {
        // In ASCII the range from "-" to "9" covers minus, point, slash and the digits; the comma
        // lies just before it and is refused. Enter, Tab and Backspace pass as 13, 9 and 8. A
        // refused code comes back as 0.
        const bool passes = (code >= '-' && code <= '9') || code == 13 || code == 9 || code == 8;
        EXPECT_EQ(NumKeyOnly(code), passes ? code : 0) << code;
    }
    EXPECT_EQ(NumKeyOnly(int(u'가')), 0);

    QLineEdit box;
    NumKeyOnly(&box);
    typeKeys(&box, u"12a /.-b3가,4"_s);
    EXPECT_EQ(box.text(), u"12/.-34"_s);
    // Backspace takes the 4. Left then puts the caret before the 3, and Delete takes that, which
    // shows that the filter lets editing keys through.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), u"12/.-"_s);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier); // select all still works
    EXPECT_EQ(box.selectedText(), u"12/.-"_s);
}

// "4만5천" typed or pasted into a number box never stands as 45 unseen: the box keeps what it may
// hold (a paste that is no number leaves it as it was) and a note at the box names it and what was
// left out; the box beside it is untouched.
TEST(InputMask, ANumberBoxSaysWhatItLeftOut) {
    // Typed characters are refused one by one, so the accepted digits remain and the note collects
    // the others: 만 and 천 become "만천". A paste is judged as a whole, so the box goes back to 12
    // and the note quotes the entire pasted text.
    struct Case {
        const char16_t* entered;
        bool paste;
        const char16_t* shown;
        const char16_t* leftOut; // empty: taken as it is, no note
    };
    const Case cases[] = {
        {u"4만5천", false, u"45", u"\"만천\""},      {u"4만5천", true, u"12", u"붙여넣은 \"4만5천\""},
        {u"45a", false, u"45", u"\"a\""},          {u"45,000원", true, u"12", u"붙여넣은 \"45,000원\""},
        {u"45000", true, u"45,000", u""},      {u"-1200", false, u"-1,200", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.entered).toStdString() + (c.paste ? " pasted" : " typed"));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* caption = new QLabel(u"입금 금액"_s);
        auto* amount = new QLineEdit;
        auto* memo = new QLineEdit(u"메모"_s);
        // The buddy link is how the note finds the name of the box. The caption's blank is
        // dropped, so "입금 금액" appears in the note as "입금금액".
        caption->setBuddy(amount);
        for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(amount), static_cast<QWidget*>(memo)})
            layout->addWidget(w);
        window.show();
        // Both rules work on the same box: one refuses characters, the other groups the thousands,
        // as in 45000 becoming 45,000.
        NumKeyOnly(amount);
        FormatAmtText(amount);
        // Tooltips are shared by the whole application, so a note left from the previous case
        // would be mistaken for this one's.
        QToolTip::hideText();
        if (c.paste) {
            amount->setText(u"12"_s);
            // The insert replaces the selected 12. When the paste is refused, that 12 has to be
            // restored even though the edit had already removed it.
            amount->selectAll();
            amount->insert(QString::fromUtf16(c.entered)); // as a paste reaches the box: an edit, no key
        } else {
            typeKeys(amount, QString::fromUtf16(c.entered));
        }
        EXPECT_EQ(amount->text(), QString::fromUtf16(c.shown));
        EXPECT_EQ(memo->text(), u"메모"_s);
        if (!*c.leftOut) {
            EXPECT_FALSE(QToolTip::isVisible());
            continue;
        }
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), u"입금금액 : 숫자만 입력하실 수 있습니다. "_s + QString::fromUtf16(c.leftOut) +
                                        u"은(는) 입력되지 않았습니다."_s);
    }
    QToolTip::hideText();
}

// A shown window with boxes, so that focus can move.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(remark)})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        // Keyboard focus is given to the active window, so without this wait the focus checks
        // could fail at random.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    // The layout makes the window the parent of these boxes in SetUp(), and the window deletes
    // them.
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QPlainTextEdit* remark = new QPlainTextEdit;
};

TEST_F(FormTest, EnterMovesToTheNextBoxAndReportsOneThatCannotTakeIt) {
    EnterToNext(first, second);
    QSignalSpy entered(first, &QLineEdit::returnPressed);
    first->setFocus();
    first->setText(u"abc"_s);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(entered.count(), 0); // swallowed: a dialog's default button never sees it
    EXPECT_EQ(first->text(), u"abc"_s);

    MessageCapture messages;
    // A disabled box cannot take the focus. Enter then reports error 5 and the focus stays where
    // it was.
    second->setEnabled(false);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(first->hasFocus());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, u"Tarvano Ver3 - 오류!!!"_s);
    EXPECT_TRUE(messages.last().text.endsWith(u"☞ 에러번호 : 5"_s));

    // The box goes on accepting keys after the error. The x is appended, so the failed move left
    // no selection that typing would replace.
    QTest::keyClick(first, Qt::Key_X);
    EXPECT_EQ(first->text(), u"abcx"_s);
}

TEST_F(FormTest, EnterInARemarkAddsTheLineAtTheEnd) {
    EnterNewLine(remark);
    remark->setPlainText(u"첫줄 끝"_s);
    QTextCursor cursor = remark->textCursor();
    // The caret is put in the middle on purpose: Enter does not split the line there but adds the
    // line break after the last character and moves the caret behind it.
    cursor.setPosition(2);
    remark->setTextCursor(cursor);
    remark->setFocus();
    QTest::keyClick(remark, Qt::Key_Return);
    EXPECT_EQ(remark->toPlainText(), u"첫줄 끝\n"_s);
    EXPECT_EQ(remark->textCursor().position(), remark->toPlainText().size());
    commitText(remark, u"둘"_s);
    EXPECT_EQ(remark->toPlainText(), u"첫줄 끝\n둘"_s);
}

TEST_F(FormTest, FocusSelectsTheLengthOfTheTrimmedText) {
    SelectAllText(second);
    second->setText(u"  abc"_s);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(second->selectionStart(), 0);
    // The selection starts at 0 and is as long as the trimmed text. "  abc" trims to three
    // characters, so the first three of the untrimmed text are selected: two blanks and the a.
    EXPECT_EQ(second->selectedText(), u"  a"_s);

    second->setText(u"12345"_s);
    first->setFocus();
    // A click gives the focus and also places the caret, which would normally clear a selection.
    // The pending events are processed before the check, and the whole text must still be
    // selected.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(2, second->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(second->selectedText(), u"12345"_s); // a click does not undo it
}

TEST_F(FormTest, CheckRequiredNamesTheCaptionAndFocusesTheBox) {
    MessageCapture messages;
    // Blanks alone count as empty. The failed check moves the focus from the second box to the one
    // that needs input.
    first->setText(u"   "_s);
    second->setFocus();
    EXPECT_FALSE(CheckRequired(first, u"고객명"_s));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, u"고객명은(는) 필수항목입니다. 반드시 입력하여 주십시오."_s);
    EXPECT_EQ(messages.last().title, u"고객명"_s);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(first->hasFocus());

    first->setText(u" 김 "_s);
    second->setFocus();
    EXPECT_TRUE(CheckRequired(first, u"고객명"_s));
    EXPECT_EQ(messages.count(), 1);
    // A filled box passes without a message, and the focus is not moved.
    EXPECT_TRUE(second->hasFocus());
}

TEST(InputMask, MaskInputInsertsSeparatorsByMode) {
    // Old separators are removed and the digits grouped anew: mode 0 as 12:34, mode 1 as 12-34-56,
    // mode 2 as 123456-7 and mode 3 as 123-45-67890. A separator appears once a digit follows it,
    // so "12:" falls back to "12". The mode must match exactly: " 2" with a blank is no mode and
    // gives bare digits.
    const struct {
        const char16_t* mode;
        const char16_t* before;
        const char16_t* after;
    } cases[] = {
        {u"0", u"12|", u"12|"},
        {u"0", u"123|", u"12:3|"}, // typed at the end: the caret steps over the ":"
        {u"0", u"12:34|", u"12:34|"},
        {u"0", u"12:345|", u"12:345|"},
        {u"0", u"1|23", u"1|2:3"}, // typed inside: the caret keeps its place
        {u"0", u"12:|", u"12|"},
        {u"1", u"123|", u"12-3|"},
        {u"1", u"12-34|", u"12-34|"},
        {u"1", u"12-345|", u"12-34-5|"},
        {u"1", u"12-34-56|", u"12-34-56|"},
        {u"1", u"12-34-567|", u"1234567|"}, // past six the separators go
        {u"2", u"123456|", u"123456|"},
        {u"2", u"1234567|", u"123456-7|"},
        {u"2", u"123456-1234567|", u"123456-1234567|"},
        {u"2", u"123456-12345678|", u"123456-12345678|"},
        {u"2", u"12|34567", u"12|3456-7"},
        {u"3", u"123|", u"123|"},
        {u"3", u"1234|", u"123-4|"},
        {u"3", u"123-456|", u"123-45-6|"},
        {u"3", u"1234567890|", u"123-45-678|90"}, // pasted whole: only a caret right at the new dash moves
        {u"3", u"123-45-67890|", u"123-45-67890|"},
        {u"4", u"12-34|", u"1234|"}, // no such mode: bare digits
        {u" 2", u"1234567|", u"1234567|"},
        {u"2", u"|", u"|"},
    };
    for (const auto& c : cases) {
        const BoxText before = at(c.before);
        SCOPED_TRACE("mode " + QString::fromUtf16(c.mode).toStdString() + ": " + show(before));
        const BoxText after = MaskInput(before, QString::fromUtf16(c.mode));
        EXPECT_EQ(show(after), show(at(c.after)));
        // Formatting the result again must change neither text nor caret. An attached box sees its
        // own correction as another text change, so an unstable result would keep on changing.
        EXPECT_EQ(MaskInput(after, QString::fromUtf16(c.mode)), after);
    }
}

TEST(InputMask, MaskedBoxesFollowTheTypist) {
    QLineEdit reg, biz, time;
    MaskInput(&reg, u"2"_s);
    MaskInput(&biz, u"3"_s);
    MaskInput(&time, u"0"_s);
    QSignalSpy changes(&reg, &QLineEdit::textChanged);
    QTest::keyClicks(&reg, u"8503151234566"_s);
    EXPECT_EQ(reg.text(), u"850315-1234566"_s);
    // Six digits, the dash and seven digits make 14 positions. The dash comes with the seventh
    // digit, the one key that causes a second change signal.
    EXPECT_EQ(reg.cursorPosition(), 14);
    EXPECT_EQ(changes.count(), 14); // one per key, and one more for the dash
    QTest::keyClicks(&biz, u"1234567890"_s);
    EXPECT_EQ(biz.text(), u"123-45-67890"_s);
    EXPECT_EQ(biz.cursorPosition(), 12);
    QTest::keyClicks(&time, u"0930"_s);
    EXPECT_EQ(time.text(), u"09:30"_s);

    // A correction inside the text leaves the caret after the typed digit.
    time.setCursorPosition(1);
    QTest::keyClick(&time, Qt::Key_Backspace);
    EXPECT_EQ(time.text(), u"93:0"_s);
    EXPECT_EQ(time.cursorPosition(), 0);
    QTest::keyClick(&time, Qt::Key_1);
    EXPECT_EQ(time.text(), u"19:30"_s);
    EXPECT_EQ(time.cursorPosition(), 1);
}

TEST(InputMask, DateTimeAndAmountTexts) {
    // A date is grouped when exactly eight characters remain after the punctuation is removed, a
    // time when four remain; any other length is returned bare. The values themselves are not
    // checked, so 2024-02-30 and 25:61 pass. Amounts lose leading zeros and the fraction, as
    // 1234.5 becomes 1,234, while a text that is no number, a lone minus included, stays as it is.
    const struct {
        // These names also have overloads that take a box; the type of this member selects the
        // ones that work on text.
        QString (*format)(const QString&);
        const char* text;
        const char* shown;
    } cases[] = {
        {&MaskDate, "20240105", "2024-01-05"},
        {&MaskDate, "2024.01.05", "2024-01-05"},
        {&MaskDate, "2024/01/05", "2024-01-05"},
        {&MaskDate, "2024-01-0", "2024010"},
        {&MaskDate, "(2024)[01]^05*", "2024-01-05"},
        {&MaskDate, "20240230", "2024-02-30"},
        {&MaskDate, "abcdefgh", "abcd-ef-gh"},
        {&MaskDate, "2024-01-055", "202401055"},
        {&MaskDate, "", ""},
        {&MaskTime, "0930", "09:30"},
        {&MaskTime, "09:3", "093"},
        {&MaskTime, "9:30", "930"},
        {&MaskTime, "2561", "25:61"},
        {&MaskTime, "09:300", "09300"},
        {&FormatAmtText, "1234567", "1,234,567"},
        {&FormatAmtText, "-1234", "-1,234"},
        {&FormatAmtText, "0", "0"},
        {&FormatAmtText, "1,2345", "12,345"},
        {&FormatAmtText, "abc", "abc"},
        {&FormatAmtText, "", ""},
        {&FormatAmtText, "-", "-"},
        {&FormatAmtText, "1234.5", "1,234"},
        {&FormatAmtText, "007", "7"},
        {&FormatAmtText, "1,234.", "1,234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString once = c.format(QString::fromLatin1(c.text));
        EXPECT_EQ(once, QString::fromLatin1(c.shown));
        EXPECT_EQ(c.format(once), once);
    }
}

TEST(InputMask, DateAmountAndTimeBoxesPutTheCaretAtTheEnd) {
    QLineEdit date, amount, time;
    MaskDate(&date);
    FormatAmtText(&amount);
    MaskTime(&time);
    QTest::keyClicks(&date, u"20240105"_s);
    EXPECT_EQ(date.text(), u"2024-01-05"_s);
    EXPECT_EQ(date.cursorPosition(), 10);
    // Seven digits are no full date, so both dashes go as well and the caret moves from 10 to 7,
    // the new end.
    QTest::keyClick(&date, Qt::Key_Backspace);
    EXPECT_EQ(date.text(), u"2024010"_s);
    EXPECT_EQ(date.cursorPosition(), 7);

    QSignalSpy changes(&amount, &QLineEdit::textChanged);
    QTest::keyClicks(&amount, u"1234567"_s);
    EXPECT_EQ(amount.text(), u"1,234,567"_s);
    EXPECT_EQ(amount.cursorPosition(), 9);
    // Seven keys give seven signals. The fourth to the seventh key each cause one more when the
    // commas are set again.
    EXPECT_EQ(changes.count(), 7 + 4); // from the fourth digit on, each key regroups once
    // The 9 is typed at the front, yet the caret ends up behind the last digit. This differs from
    // the MaskInput() boxes, which keep the caret next to the typed digit.
    amount.setCursorPosition(0);
    QTest::keyClick(&amount, Qt::Key_9);
    EXPECT_EQ(amount.text(), u"91,234,567"_s);
    EXPECT_EQ(amount.cursorPosition(), 10);

    QTest::keyClicks(&time, u"1745"_s);
    EXPECT_EQ(time.text(), u"17:45"_s);
    EXPECT_EQ(time.cursorPosition(), 5);
}

} // namespace
