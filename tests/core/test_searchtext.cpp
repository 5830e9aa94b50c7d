// The search keys of the name and text indexes, and the length a list searches for: the keys are
// the arrays the earlier definitions gave for every text (the indexes hold those), and the stores
// hand the list functions no more than kSearchTextMax letters.
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/lists/ListQuery.h"
#include "core/lists/SearchText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <utility>

namespace {

// The definitions the indexes were built with, under names of their own.
const char* const kEarlierKeys[] = {
    R"(CREATE FUNCTION pg_temp.was_bigrams(p_text text) RETURNS text[]
        LANGUAGE sql IMMUTABLE STRICT AS $$
        SELECT coalesce(array_agg(DISTINCT substr(p_text, i, 2)), '{}')
        FROM generate_series(1, length(p_text) - 1) AS i
    $$)",
    R"(CREATE FUNCTION pg_temp.was_letters_and_pairs(p_text text) RETURNS text[]
        LANGUAGE sql IMMUTABLE STRICT AS $$
        SELECT coalesce(array_agg(DISTINCT substr(p_text, i, n)), '{}')
        FROM generate_series(1, length(p_text)) AS i, (VALUES (1), (2)) AS v (n)
        WHERE i + n - 1 <= length(p_text)
    $$)",
    R"(CREATE FUNCTION pg_temp.was_text_keys(p_text text) RETURNS text[]
        LANGUAGE sql IMMUTABLE STRICT AS $$
        SELECT CASE WHEN length(p_text) = 1 THEN ARRAY[lower(p_text)]
                    WHEN length(p_text) = 0 THEN '{}'::text[]
                    ELSE pg_temp.was_bigrams(lower(p_text)) END
    $$)",
};

class SearchKeysTest : public DbTest {};

TEST_F(SearchKeysTest, TheKeysAreTheArraysTheIndexesWereBuiltOn) {
    QSqlQuery q(TestConnection(shopDb()));
    for (const char* sql : kEarlierKeys)
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();

    // A long mixed text: the earlier definitions take a while on it, but not long.
    QString mixed;
    for (int i = 0; i < 300; ++i)
        mixed += QStringLiteral("김민준 Kim-%1\n").arg(i % 37);
    const QStringList texts = {
        QStringLiteral(""),
        QStringLiteral("가"),
        QStringLiteral("a"),
        QStringLiteral("ab"),
        QStringLiteral("aa"),
        QStringLiteral("aaaa"),
        QStringLiteral("홍길동"),
        QStringLiteral("홍길동홍길동"),
        QStringLiteral("Hong 길동 (주)"),
        QStringLiteral(" "),
        QStringLiteral("  앞뒤 공백  "),
        QStringLiteral("010-1234-5678"),
        QStringLiteral("12가3456"),
        QStringLiteral("줄\n바꿈\n\n끝"),
        QStringLiteral("탭\t글자"),
        QStringLiteral("%_\\'\""),
        QStringLiteral("😀x😀"),
        QStringLiteral("ｆｕｌｌ　ｗｉｄｔｈ"),
        QStringLiteral("ÄÖÜäöü"),
        QStringLiteral("홍길동\n01012345678\n\n\n2026-000123"),
        mixed,
    };
    for (const QString& text : texts) {
        const std::pair<const char*, const char*> pairs[] = {
            {"func_Bigrams", "was_bigrams"}, {"orv_letters_and_pairs", "was_letters_and_pairs"},
            {"orv_text_keys", "was_text_keys"}};
        for (const auto& [name, was] : pairs) {
            ASSERT_TRUE(q.prepare(QStringLiteral("SELECT dbo.%1(CAST(? AS text)) IS NOT DISTINCT FROM pg_temp.%2(CAST(? AS text)), "
                                                 "dbo.%1(CAST(? AS text))::text, pg_temp.%2(CAST(? AS text))::text")
                                      .arg(QLatin1String(name), QLatin1String(was))));
            for (int i = 0; i < 4; ++i)
                q.addBindValue(text);
            ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
            EXPECT_TRUE(q.value(0).toBool()) << name << " of " << text.left(40).toStdString() << ": "
                                             << q.value(1).toString().left(200).toStdString() << " was "
                                             << q.value(2).toString().left(200).toStdString();
        }
    }
    // NULL stays NULL (the functions are strict).
    EXPECT_TRUE(TestScalar(shopDb(), QStringLiteral("SELECT dbo.func_Bigrams(NULL) IS NULL AND "
                                                    "dbo.orv_letters_and_pairs(NULL) IS NULL"))
                    .toBool());
}

TEST_F(SearchKeysTest, TheKeysOfALongTextGrowWithItsLengthAndStayMarkedForTheIndexes) {
    // 32,767 letters: the earlier definitions took seconds here, so the arrays are checked by what
    // they must hold rather than against them.
    const QString longText = QStringLiteral("가나다라마").repeated(6553) + QStringLiteral("바사");
    ASSERT_EQ(longText.size(), 32767);
    EXPECT_EQ(TestScalar(shopDb(), QStringLiteral("SELECT dbo.func_Bigrams(CAST(? AS text))::text"), {longText}).toString(),
              QStringLiteral("{가나,나다,다라,라마,마가,마바,바사}"));
    EXPECT_EQ(TestScalar(shopDb(), QStringLiteral("SELECT cardinality(dbo.orv_letters_and_pairs(CAST(? AS text)))"), {longText})
                  .toInt(),
              7 + 7);
    // Still usable by an index expression and by the parallel workers.
    EXPECT_EQ(TestScalar(shopDb(), QStringLiteral("SELECT string_agg(provolatile::text || proparallel::text, ',' ORDER BY proname) "
                                                  "FROM pg_proc WHERE proname IN ('func_bigrams', 'orv_letters_and_pairs')"))
                  .toString(),
              QStringLiteral("is,is"));
}

TEST(SearchText, AListSearchesAtMostTheCap) {
    const QString hundred = QStringLiteral("가").repeated(kSearchTextMax);
    const QString emojiAtTheEdge = QStringLiteral("a").repeated(kSearchTextMax - 1) + QStringLiteral("😀");
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("홍길동"), QStringLiteral("홍길동")},
        {hundred, hundred},
        {hundred + QStringLiteral("나"), hundred},
        {QStringLiteral("나").repeated(32767), QStringLiteral("나").repeated(kSearchTextMax)},
        // A letter outside the basic plane is two UTF-16 units: never halved at the edge.
        {emojiAtTheEdge, QStringLiteral("a").repeated(kSearchTextMax - 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutSearchText(c.in), c.out) << c.in.left(20).toStdString();
    // The stores' form: trimmed and without NUL first, then cut; the LIKE pattern of a long text
    // holds the first letters only.
    EXPECT_EQ(ListQuery::searchText(QStringLiteral("  ") + hundred + QStringLiteral("나  ")), hundred);
    EXPECT_EQ(ListQuery::searchText(QStringLiteral(" 홍\0길동 ")), QStringLiteral("홍길동"));
    EXPECT_EQ(ListQuery::containsPattern(QStringLiteral("%").repeated(500)),
              QStringLiteral("%") + QStringLiteral("\\%").repeated(kSearchTextMax) + QStringLiteral("%"));
    EXPECT_TRUE(SearchTextCutNotice().contains(QStringLiteral("100자")));
}

// A list's field box: the field chosen names its columns, a phone field compares digits only, and
// an empty text or a field the box does not hold adds no condition.
TEST(SearchText, AFieldSearchReadsTheColumnsOfTheChosenField) {
    const QList<ListQuery::SearchField> fields = {{{QStringLiteral("Name")}},
                                                  {{QStringLiteral("Tel1"), QStringLiteral("Tel2")}, true},
                                                  {{QStringLiteral("Addr1"), QStringLiteral("Addr2")}}};
    ListQuery name, nameBySwitch;
    name.addSearch(0, fields, QStringLiteral("홍"));
    nameBySwitch.addContains({QStringLiteral("Name")}, QStringLiteral("홍"));
    EXPECT_EQ(name.conditions, nameBySwitch.conditions);
    EXPECT_EQ(name.params, nameBySwitch.params);

    ListQuery tel, telByDigits;
    tel.addSearch(1, fields, QStringLiteral("010-12"));
    telByDigits.addContainsDigits({QStringLiteral("Tel1"), QStringLiteral("Tel2")}, QStringLiteral("010-12"));
    EXPECT_EQ(tel.conditions, telByDigits.conditions);
    EXPECT_EQ(tel.params, telByDigits.params);
    ASSERT_EQ(tel.conditions.size(), 1);
    EXPECT_TRUE(tel.conditions[0].contains(QStringLiteral("replace(Tel2")));

    for (const auto& [field, text] : {std::pair{2, QString()}, std::pair{3, QStringLiteral("x")},
                                      std::pair{-1, QStringLiteral("x")}}) {
        ListQuery none;
        none.addSearch(field, fields, text);
        EXPECT_TRUE(none.conditions.isEmpty()) << field;
        EXPECT_TRUE(none.params.isEmpty()) << field;
    }
}

} // namespace
