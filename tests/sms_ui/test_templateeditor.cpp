// The template editor of Pellum as a user meets it: the checks before a save, the card loaded and
// saved under another category, delete, the title's byte limit, the palette and the placeholder
// panel inserting at the caret, and a save the database refuses.
#include "PellumTestEnv.h"
#include "TypeText.h"

#include "core/app/WidgetTag.h"
#include "sms/ui/TemplateCards.h"
#include "sms/ui/TemplateEditor.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The lookup searches all descendants by object name and type, so a widget of another class under
// the same name counts as not found. It uses EXPECT because ASSERT needs a function returning
// void; the failure is recorded and the null pointer still goes back to the caller.
template <typename T> T* child(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// The three pointers stay null until openEditor() has run, so each test calls it before it touches
// the window. Templates that must stand among the cards at the start are written before that call.
class TemplateEditorTest : public PellumTest {
protected:
    frmSMSMain* w = nullptr;
    QPlainTextEdit* text = nullptr;
    QLineEdit* title = nullptr;

    // Pellum on its editor page.
    void openEditor() {
        account(500);
        w = start(pellumLine());
        // ASSERT leaves only openEditor(), not the test that called it.
        ASSERT_NE(w, nullptr);
        w->BtnToolbarDis_Click(3);
        text = child<QPlainTextEdit>(w, QStringLiteral("txtEditBox"));
        title = child<QLineEdit>(w, QStringLiteral("txtEditSubject"));
        // Messages recorded during start-up are dropped here, so the tests can count from zero.
        msgs.clear();
    }
    void click(const QString& name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }
    void clickCard(int k) {
        QTest::mouseClick(child<QLabel>(w, QStringLiteral("LblTmpContentEdit_%1").arg(k)), Qt::LeftButton);
    }
    QString card(int k) { return child<QLabel>(w, QStringLiteral("LblTmpContentEdit_%1").arg(k))->text(); }
    // Counts the templates of every category, so a move between categories leaves the number as it
    // was.
    int rows() { return shopScalar(QStringLiteral("SELECT count(*) FROM SMSTempLSub")).toInt(); }
    // The text with the caret at `at`.
    void writeText(const QString& t, int at) {
        // Replacing the text resets the caret, so the position is set afterwards.
        text->setPlainText(t);
        // textCursor() hands out a copy; moving it changes nothing on screen until setTextCursor()
        // puts it back.
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(at);
        text->setTextCursor(cursor);
    }
};

TEST_F(TemplateEditorTest, ASaveWithoutTextOrTitleSaysWhichAndWritesNothing) {
    openEditor();
    // Each case leaves just one of the two fields blank, so the message shows which check
    // answered. Spaces and a line break count as blank.
    const struct {
        const char* what;
        QString text, title, message;
    } cases[] = {
        {"a title of blanks", QStringLiteral("예약 확인"), QStringLiteral("   "),
         QStringLiteral("문자서식 :'문자메시지 제목'을 입력해 주십시오.")},
        {"a text of blanks", QStringLiteral(" \n "), QStringLiteral("예약"),
         QStringLiteral("문자서식 :'문자메시지 내용'을 입력해 주십시오.")},
    };
    for (const auto& c : cases) {
        msgs.clear();
        text->setPlainText(c.text);
        title->setText(c.title);
        click(QStringLiteral("BtnFuncDoc_1"));
        ASSERT_EQ(msgs.count(), 1) << c.what;
        EXPECT_EQ(msgs.last().text, c.message) << c.what;
        EXPECT_EQ(msgs.last().title, QStringLiteral("문자서식")) << c.what;
        EXPECT_EQ(msgs.last().icon, MsgIcon::Warning) << c.what;
        EXPECT_EQ(rows(), 0) << c.what;
        // The refused text stays exactly as typed, blanks and line break included.
        EXPECT_EQ(text->toPlainText(), c.text) << c.what;
    }
}

TEST_F(TemplateEditorTest, ANewTemplateIsAskedForSavedAndStandsAmongTheCards) {
    openEditor();
    text->setPlainText(QStringLiteral("안녕하세요 ☆"));
    // The blanks around the title are there to be trimmed: the row is expected to hold the bare
    // word.
    title->setText(QStringLiteral("  인사  "));
    // A No leaves the template unwritten and the editor as it was.
    msgs.answer(MsgAnswer::No);
    click(QStringLiteral("BtnFuncDoc_1"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("신규 문자서식 등록확인 : 입력한 문자서식을 등록하시겠습니까?"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("안녕하세요 ☆"));

    // No answer is set this time and the save goes through, so the two messages are the question
    // and the notice of success.
    msgs.clear();
    click(QStringLiteral("BtnFuncDoc_1"));
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("등록성공알림 : 신규 문자서식 등록이 정상적으로 완료 되었습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자서식 등록"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT TempLSubNm FROM SMSTempLSub")).toString(),
              QStringLiteral("인사"));
    // The new template appears without any step by the user, so a successful save reads the cards
    // again and then leaves the editor empty for the next one.
    EXPECT_EQ(card(1), QStringLiteral("안녕하세요 ☆"));
    EXPECT_EQ(text->toPlainText(), QString());
    EXPECT_EQ(title->text(), QString());
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("LblEditLength"))->text(), QStringLiteral("0 /"));
}

TEST_F(TemplateEditorTest, ATemplateSavedUnderAnotherCategoryMovesThere) {
    // The key of the first template is kept to find its row after the move; the second one shows
    // later which card moves up.
    const int first = templateAt(1, 1);
    templateAt(1, 2);
    openEditor();
    clickCard(1);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("문구 1-1"));
    EXPECT_EQ(title->text(), QStringLiteral("제목1-1"));
    // The tag of the text box carries the key of the loaded template, the TempLSeq of its row. It
    // is empty when none is loaded, as the end of this test checks.
    EXPECT_EQ(GetTag(text), QString::number(first));
    EXPECT_EQ(GetTag(title), QStringLiteral("1"));
    QComboBox* save = child<QComboBox>(w, QStringLiteral("CbSMSGroup_1"));
    // Loading a card sets the category to save under to the one being shown, so a plain save
    // leaves the template where it is.
    EXPECT_EQ(save->currentIndex(), child<QComboBox>(w, QStringLiteral("CbSMSGroup_0"))->currentIndex());
    save->setCurrentIndex(1);
    text->setPlainText(QStringLiteral("문구 바뀜"));
    click(QStringLiteral("BtnFuncDoc_1"));
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text,
              QStringLiteral("문자서식 수정확인 : 입력한 문자서식을 수정하시겠습니까?"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("수정성공알림 : 문자서식을 정상적으로 수정완료 되었습니다."));
    // The row is looked up by its old key: the save changed the category in place. Still two rows
    // in all means nothing was inserted beside it.
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT TempLCd FROM SMSTempLSub WHERE TempLSeq = ?"), {first}).toInt(),
        save->itemData(1).toInt());
    EXPECT_EQ(rows(), 2);
    // The old category's cards are read again: the moved template left them.
    EXPECT_EQ(card(1), QStringLiteral("문구 1-2"));
    EXPECT_EQ(card(2), QString());
    EXPECT_EQ(GetTag(text), QString());
}

TEST_F(TemplateEditorTest, DeleteAsksOnlyForALoadedTemplate) {
    const int first = templateAt(1, 1);
    openEditor();
    // One template exists but no card was clicked, so the button neither asks nor deletes.
    click(QStringLiteral("BtnFuncDoc_2"));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(rows(), 1);

    clickCard(1);
    msgs.answer(MsgAnswer::No);
    click(QStringLiteral("BtnFuncDoc_2"));
    ASSERT_EQ(msgs.count(), 1);
    // The question names the template by the title of the loaded card.
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 :[제목1-1]의 문자서식을 삭제하시겠습니까?"));
    EXPECT_EQ(rows(), 1);

    msgs.clear();
    click(QStringLiteral("BtnFuncDoc_2"));
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제성공알림 : 문자서식 정상적으로 삭제완료 되었습니다."));
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT count(*) FROM SMSTempLSub WHERE TempLSeq = ?"), {first}).toInt(),
        0);
    EXPECT_EQ(card(1), QString());
    EXPECT_EQ(text->toPlainText(), QString());
}

TEST_F(TemplateEditorTest, PlaceholdersInsertAtTheCaretOrSayTheyAreNotSupported) {
    openEditor();
    click(QStringLiteral("BtnFuncDocEdit_1"));
    EXPECT_TRUE(child<QFrame>(w, QStringLiteral("PlDocEdit_1"))->isVisible());
    EXPECT_FALSE(child<QFrame>(w, QStringLiteral("PlDocEdit_0"))->isVisible());
    // Rows 0 and 3 have a placeholder to insert; rows 4 and 15 only bring the message. With the
    // caret at 1 in "ab", row 0 gives "a", the placeholder, then "b".
    const struct {
        int row;
        QString text;
        int messages;
    } cases[] = {
        {0, QStringLiteral("a[받는사람]b"), 0},
        {3, QStringLiteral("a[회신팩스]b"), 0},
        {4, QStringLiteral("ab"), 1},
        {15, QStringLiteral("ab"), 1},
    };
    for (const auto& c : cases) {
        msgs.clear();
        writeText(QStringLiteral("ab"), 1);
        click(QStringLiteral("BtnAutoChangeChr_%1").arg(c.row));
        EXPECT_EQ(text->toPlainText(), c.text) << c.row;
        ASSERT_EQ(msgs.count(), c.messages) << c.row;
        if (c.messages) {
            EXPECT_EQ(msgs.last().text,
                      QStringLiteral("자동문구변환 : 현재 해당 문구는 자동변환을 지원하지 않습니다. "
                                     "차후 업데이트 예정입니다."));
            EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지"));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
            // A placeholder that is not supported moves neither text nor caret.
            EXPECT_EQ(text->textCursor().position(), 1) << c.row;
        } else {
            // After an insert the caret stands at the end of the whole text, not behind the
            // placeholder. For row 0 the placeholder has 6 characters, so the text has 8 and the
            // caret is at 8, not 7.
            EXPECT_EQ(text->textCursor().position(), int(c.text.size())) << c.row;
        }
    }
    // The account's names stand beside their placeholders.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Panel3_2"))->text(),
              QStringLiteral("02-555-1234으로 자동변환"));
}

TEST_F(TemplateEditorTest, ThePaletteShowsFortyEightSymbolsRowByRow) {
    openEditor();
    click(QStringLiteral("BtnFuncDocEdit_0"));
    QFrame* palette = child<QFrame>(w, QStringLiteral("PlDocEdit_0"));
    EXPECT_TRUE(palette->isVisible());
    SpreadGrid* grid = child<SpreadGrid>(w, QStringLiteral("fpSpreadScDoc"));
    ASSERT_EQ(grid->sheet()->maxCols(), 8);
    ASSERT_EQ(grid->sheet()->maxRows(), 6);
    QStringList shown;
    // The sheet counts from 1 and takes the column before the row. With the row in the outer loop,
    // the symbols are gathered in reading order.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 8; ++c)
            shown << grid->sheet()->text(c, r);
    const QStringList all = SetSpecialChars();
    // The list holds one symbol more than the 8 by 6 cells can show, so the last one never reaches
    // the palette.
    ASSERT_EQ(all.size(), 49);
    EXPECT_EQ(all.last(), QStringLiteral("≠"));
    EXPECT_EQ(shown, all.mid(0, 48));
    EXPECT_FALSE(shown.contains(QStringLiteral("≠")));
    // Column 1 of row 2 is the ninth symbol, index 8 of the list; filling by columns would put
    // another one here.
    EXPECT_EQ(grid->sheet()->text(1, 2), QStringLiteral("★"));

    // A click inserts and leaves the palette open; Enter inserts and closes it.
    writeText(QStringLiteral("ab"), 1);
    // The model counts from 0 and takes the row first, so (0, 1) is the second cell of the top
    // row, which the sheet calls column 2, row 1.
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    // Item views receive mouse events on their viewport, and visualRect() is given in its
    // coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("a☎b"));
    EXPECT_TRUE(palette->isVisible());

    writeText(QStringLiteral("ab"), 1);
    grid->setActiveCell(1, 2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("a★b"));
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(TemplateEditorTest, TheTitleHoldsFortyBytesAndTheTextOneHundredSixtyCharacters) {
    openEditor();
    // A Hangul syllable counts as two bytes: 20 of them fill the 40 bytes and the 21st is refused.
    // Latin letters count one each, so 40 of the 45 below remain.
    TypeText(title, QString(21, QChar(u'가')));
    EXPECT_EQ(title->text(), QString(20, QChar(u'가')));
    title->clear();
    TypeText(title, QString(45, QLatin1Char('a')));
    EXPECT_EQ(title->text(), QString(40, QLatin1Char('a')));

    // The text keeps 160 characters whatever their bytes; the counter goes past 80.
    text->setFocus();
    TypeText(text, QString(161, QChar(u'나')));
    EXPECT_EQ(text->toPlainText(), QString(160, QChar(u'나')));
    // The counter shows bytes while the limit counts characters: 160 syllables of two bytes give
    // 320.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("LblEditLength"))->text(), QStringLiteral("320 /"));
    // An insert into a full text takes nothing away from it.
    writeText(QString(159, QLatin1Char('x')), 10);
    click(QStringLiteral("BtnFuncDocEdit_1"));
    click(QStringLiteral("BtnAutoChangeChr_0"));
    EXPECT_EQ(text->toPlainText(),
              QString(10, QLatin1Char('x')) + QStringLiteral("[") + QString(149, QLatin1Char('x')));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(TemplateEditorTest, ASaveThatFailsKeepsTheEditorAndReloadsNoCards) {
    const int first = templateAt(1, 1);
    openEditor();
    // The order matters: the second case deletes the template for good, while the first only
    // blocks its update and lifts the block afterwards.
    const struct {
        const char* what;
        std::function<void()> before, after;
    } cases[] = {
        {"refused by the database",
         [] {
             // The function raises an error for whatever row fires it, so the UPDATE itself fails
             // in the database.
             shopSql(
                 QStringLiteral("CREATE OR REPLACE FUNCTION public.test_refuse_template() RETURNS trigger "
                                "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
             shopSql(
                 QStringLiteral("CREATE TRIGGER refuse_template BEFORE UPDATE ON SMSTempLSub FOR EACH ROW "
                                "EXECUTE FUNCTION public.test_refuse_template()"));
         },
         [] { shopSql(QStringLiteral("DROP TRIGGER refuse_template ON SMSTempLSub")); }},
        {"deleted at another desk",
         [first] { shopSql(QStringLiteral("DELETE FROM SMSTempLSub WHERE TempLSeq = ?"), {first}); }, [] {}},
    };
    for (const auto& c : cases) {
        // The card is loaded before the obstacle is set up, so the editor holds a valid key and
        // only the save runs into trouble.
        clickCard(1);
        ASSERT_EQ(GetTag(text), QString::number(first)) << c.what;
        text->setPlainText(QStringLiteral("고친 문구"));
        c.before();
        // A template written elsewhere meanwhile: a reload would show it.
        const int other = templateAt(1, 9);
        msgs.clear();
        click(QStringLiteral("BtnFuncDoc_1"));
        // The question comes first and at least one more message follows. The wording of the
        // failure is left open; it just must not be the notice of success.
        ASSERT_GE(msgs.count(), 2) << c.what;
        EXPECT_NE(msgs.last().text,
                  QStringLiteral("수정성공알림 : 문자서식을 정상적으로 수정완료 되었습니다."))
            << c.what;
        EXPECT_EQ(text->toPlainText(), QStringLiteral("고친 문구")) << c.what;
        EXPECT_EQ(title->text(), QStringLiteral("제목1-1")) << c.what;
        // The key stays with the edited text, so the editor still refers to the same template
        // after the failure.
        EXPECT_EQ(GetTag(text), QString::number(first)) << c.what;
        EXPECT_EQ(card(1), QStringLiteral("문구 1-1")) << c.what;
        EXPECT_EQ(card(2), QString()) << c.what;
        // The busy flag must be down again on the failing path too.
        EXPECT_FALSE(gBusy) << c.what;
        c.after();
        // Removed so that the next round starts without it and the final count is exact.
        shopSql(QStringLiteral("DELETE FROM SMSTempLSub WHERE TempLSeq = ?"), {other});
    }
    // The second case deleted the first template and each round its extra one. A row left here
    // would mean that a failed update had inserted a new template instead.
    EXPECT_EQ(rows(), 0);
}

} // namespace
