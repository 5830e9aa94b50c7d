// The boxes that check or group what is typed: dates, registration and telephone numbers.
#include "MessageCapture.h"

#include "widgets/inputs/InputMask.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each box is hooked up once and then regroups itself on every change. The caret positions are the
// lengths with hyphens: 11 digits and 2 hyphens make 13, 10 digits and 2 hyphens make 12.
TEST(RegNoPhone, NumberBoxesRegroupWhileTypingWithTheCaretAtTheEnd) {
    QLineEdit tel, reg;
    FormatTelNo(&tel);
    FormatRegNo(&reg);
    QTest::keyClicks(&tel, u"01012345678"_s);
    EXPECT_EQ(tel.text(), u"010-1234-5678"_s);
    EXPECT_EQ(tel.cursorPosition(), 13);
    QTest::keyClicks(&reg, u"1234567890"_s);
    EXPECT_EQ(reg.text(), u"123-45-67890"_s);
    EXPECT_EQ(reg.cursorPosition(), 12);

    // A record loaded into the box is grouped as well, with one further change only.
    QSignalSpy changes(&tel, &QLineEdit::textChanged);
    tel.setText(u"0212345678"_s);
    EXPECT_EQ(tel.text(), u"02-1234-5678"_s);
    // One change comes from setText and one from the regrouping. The grouped text must not set off
    // a third.
    EXPECT_EQ(changes.count(), 2);
    tel.setText(u"02-1234-5678"_s);
    EXPECT_EQ(changes.count(), 2); // same text: no change at all
}

class DateBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        // The layout makes the window the parent of both boxes, so the window deletes them.
        layout->addWidget(other);
        layout->addWidget(box);
        window.show();
        window.activateWindow();
        // Keyboard focus is only given inside an active window, and the tests check where it goes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
    QWidget window;
    QLineEdit* other = new QLineEdit;
    QLineEdit* box = new QLineEdit;
};

// Blank text counts as no date and passes. A date needs two-digit months and days, one kind of
// separator throughout and a day that exists: 2024-02-29 passes, 2023-02-29 does not. Text that
// passes keeps its outer blanks.
TEST_F(DateBoxTest, CheckDateTextPassesDatesAndEmptiesAnythingElse) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"2024-02-29", true},
        {" 2024-01-05 ", true},
        {"2024/01/05", true},
        {"2024.01.05", true},
        {"2023-02-29", false},
        {"2024-01-5", false},
        {"20240105", false},
        {"2024-13-01", false},
        {"2024-01/05", false},
        {"abcd-ef-gh", false},
        {"2024-01-05 10:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MessageCapture messages;
        box->setText(QString::fromLatin1(c.text));
        // A rejected date leaves the focus in the box, so it is moved away before each check.
        other->setFocus();
        EXPECT_EQ(CheckDateText(box), c.valid);
        if (c.valid) {
            EXPECT_EQ(messages.count(), 0);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.text));
            EXPECT_FALSE(box->hasFocus());
        } else {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text,
                      u"잘못된 날짜형식 : 올바른 날짜형식이 아닙니다. 다시 확인하여 주십시오."_s);
            EXPECT_EQ(messages.last().title, u"잘못된 날짜형식"_s);
            EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
            EXPECT_EQ(box->text(), QString());
            EXPECT_TRUE(box->hasFocus());
        }
    }
}

} // namespace
