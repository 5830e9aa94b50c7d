// The help viewer's topic table, its start token and its page addresses.
#include "help/HelpTopics.h"

#include <QSet>
#include <gtest/gtest.h>

// Checks the three plain functions the help viewer rests on: the topic table, the decision whether
// an argument list may start the viewer, and the joining of a base address and a topic key into a
// page address. The first test pins the table's size, order and parents, the second the exact form
// of the start token, the third the addresses that are built or refused. The tests share no state
// and open no window.
TEST(HelpTopics, FortyTwoTopicsUnderTenRootsInTheTablesOrder) {
    const QList<HelpTopic>& topics = HelpTopics();
    ASSERT_EQ(topics.size(), 42);
    QStringList roots;
    QSet<QString> keys;
    QString root;
    for (const HelpTopic& t : topics) {
        EXPECT_FALSE(keys.contains(t.key)) << t.key.toStdString();
        keys.insert(t.key);
        // A key ending in 000 marks a root, and the loop remembers the latest one. A child of B000
        // listed ahead of it would be compared with A000 and fail.
        if (t.key.endsWith(QStringLiteral("000"))) {
            EXPECT_TRUE(t.parent.isEmpty());
            EXPECT_EQ(t.image, 1);
            roots << t.key;
            root = t.key;
        } else {
            // Each child follows its root, in key order.
            EXPECT_EQ(t.parent, root) << t.key.toStdString();
            EXPECT_EQ(t.image, t.key == u"A005" ? 4 : 3) << t.key.toStdString();
        }
    }
    EXPECT_EQ(roots,
              (QStringList{"A000", "B000", "C000", "D000", "E000", "F000", "G000", "H000", "I000", "J000"}));
    EXPECT_EQ(topics.first().caption, QStringLiteral("프로그램 소개"));
    EXPECT_EQ(topics[5].caption, QStringLiteral("업데이트방법"));
    EXPECT_EQ(topics.last().key, QStringLiteral("J003"));
    EXPECT_EQ(topics.last().caption, QStringLiteral("세금계산서발행"));
}

TEST(HelpTopics, OnlyTheTokenItselfStartsTheViewer) {
    const QString token = QStringLiteral("QuilH2024");
    struct Case {
        const char* what;
        QStringList args;
        bool starts;
    };
    // Blanks around the token are ignored but a line feed is not, so a check that used
    // QString::trimmed() alone would wrongly pass the last case.
    const Case cases[] = {
        {"the token", {"QuilH2024"}, true},
        {"the token surrounded by blanks", {"  QuilH2024 "}, true},
        {"the token after an empty argument", {"", "QuilH2024"}, true},
        {"no line", {}, false},
        {"blanks", {"   "}, false},
        {"another case", {"quilh2024"}, false},
        {"something added", {"QuilH2024x"}, false},
        {"a second argument", {"QuilH2024", "x"}, false},
        {"the token twice", {"QuilH2024 QuilH2024"}, false},
        {"with the separator", {QStringLiteral("QuilH2024■")}, false},
        {"with a NUL", {QStringLiteral("QuilH2024") + QChar(0)}, false},
        {"with a line feed", {"QuilH2024\n"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHelpStartLine(c.args, token), c.starts) << c.what;
    // An installation whose token is not five letters and four digits starts nothing.
    for (const char* bad : {"", "QuilH", "Quil 2024", "QuilH20245", "QuilH2024■"})
        EXPECT_FALSE(IsHelpStartLine({QString::fromUtf8(bad)}, QString::fromUtf8(bad))) << bad;
}

TEST(HelpTopics, PagesUnderTheBaseAddress) {
    EXPECT_EQ(HelpPageUrl(QStringLiteral("http://help.example/v3/"), QStringLiteral("E000")),
              QUrl(QStringLiteral("http://help.example/v3/E000.htm")));
    // A base without its closing slash must keep v3 as a folder; resolving E000.htm as an ordinary
    // relative URL would replace v3 instead.
    EXPECT_EQ(HelpPageUrl(QStringLiteral("http://help.example/v3"), QStringLiteral("A000")),
              QUrl(QStringLiteral("http://help.example/v3/A000.htm")));
    EXPECT_EQ(HelpPageUrl(QStringLiteral("file:///opt/help/"), QStringLiteral("J003")),
              QUrl(QStringLiteral("file:///opt/help/J003.htm")));
    // A key that climbs out of the folder, a script scheme and an empty base must each give an
    // invalid QUrl, which the caller can test for.
    EXPECT_FALSE(HelpPageUrl(QStringLiteral("http://help.example/"), QStringLiteral("../x")).isValid());
    EXPECT_FALSE(HelpPageUrl(QStringLiteral("javascript:alert(1)/"), QStringLiteral("A000")).isValid());
    EXPECT_FALSE(HelpPageUrl(QString(), QStringLiteral("A000")).isValid());
}
