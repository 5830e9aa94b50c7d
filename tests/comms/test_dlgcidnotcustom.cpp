// 발신자 성명, the non-customer number dialog of Orvessa, worked offscreen against the test server:
// its modes and saves, its boxes, keys and colours, and what a failed load or save leaves.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "comms/ui/dlgCIDNotCustom.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A fresh fixture is built for each TEST_F, and SetUp empties CIDNotCustom, so the row counts in
// the tests can be exact.
class NotCustomDialogTest : public DbTest {
protected:
    MessageCapture msgs;
    QStringList refreshed;
    dlgCIDNotCustom::ListRefresh previous;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM CIDNotCustom"));
        gAgentCd = 0;
        // setListRefresh hands back the callback it replaces. The recorder captures this fixture,
        // so it must not stay installed after the test; it notes which list form a save asked to
        // refresh.
        previous = dlgCIDNotCustom::setListRefresh([this](const QString& form) { refreshed << form; });
    }
    void TearDown() override {
        // Put back before the fixture goes, since the installed lambda points into it.
        dlgCIDNotCustom::setListRefresh(previous);
        DbTest::TearDown();
    }
    QString stored(const QString& code, const char* column) {
        // The column name is spliced into the SQL because an identifier cannot be bound; the code
        // is bound. Pass literal column names only.
        return shopScalar(QStringLiteral("SELECT %1 FROM CIDNotCustom WHERE CustNotCd = ?").arg(QLatin1String(column)),
                          {code})
            .toString();
    }
    QString addRow(const QString& name) {
        // The row is made through the stored function, with only the name varying. It returns the
        // new row's code, trimmed here because the tests compare it and look rows up by it.
        return shopScalar(QStringLiteral("SELECT sI_CIDCheckNotCustom(?, '약칭', '02-1234-5678', NULL, '비고', NULL, NULL)"),
                          {name})
            .toString()
            .trimmed();
    }
};

TEST_F(NotCustomDialogTest, ANewNumberIsSavedAndTheChosenListRefreshed) {
    // Both origins run in one fixture, so the recorder, the messages and the table are emptied at
    // the top of each pass; otherwise the second pass would count the first one's row and message.
    for (bool fromCallList : {false, true}) {
        SCOPED_TRACE(fromCallList);
        refreshed.clear();
        msgs.clear();
        shopSql(QStringLiteral("DELETE FROM CIDNotCustom"));
        dlgCIDNotCustom dlg;
        dlg.prepareNew(QStringLiteral("0311234567"), fromCallList);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("발신자 성명 "));
        // Ten digits starting with 031 are split 3-3-4 when the dialog is prepared. The same
        // length starting with 02 is split 2-4-4, as the typing test shows.
        EXPECT_EQ(dlg.box(2)->text(), QStringLiteral("031-123-4567"));
        dlg.box(0)->setText(QStringLiteral("  한빛택배 "));
        QTest::keyClick(dlg.box(0), Qt::Key_F5);
        // ASSERT stops the test here, since last() is only worth reading when a message was
        // caught.
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 연락처 정보를 처리하였습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("연락처 정보"));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(refreshed, QStringList{fromCallList ? QStringLiteral("dlgCIDList") : QStringLiteral("dlgCIDNotCustomlist")});
        // The short name was left empty and has to arrive as NULL, not as an empty string, which
        // IS NULL tells apart.
        QSqlQuery q = shopSql(QStringLiteral("SELECT CustNm, PhoneNo1, CustSNm IS NULL FROM CIDNotCustom"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("한빛택배"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("031-123-4567"));
        EXPECT_TRUE(q.value(2).toBool());
        // The second next() proves there is exactly one row.
        EXPECT_FALSE(q.next());
        EXPECT_FALSE(gBusy);
    }
}

TEST_F(NotCustomDialogTest, ANameOfBlanksIsRefusedAndNothingSent) {
    dlgCIDNotCustom dlg;
    dlg.prepareNew(QString(), false);
    dlg.show();
    // focusWidget() reports a widget of the active window, so without this the focus check below
    // would have nothing to go on.
    QApplication::setActiveWindow(&dlg);
    // The focus starts on another box, so finding it on box 0 afterwards shows that the refusal
    // moved it there.
    dlg.box(1)->setFocus();
    // Four blanks are not an empty text: the check must look at the trimmed name to refuse it.
    dlg.box(0)->setText(QStringLiteral("    "));
    dlg.box(1)->setText(QStringLiteral("약칭"));
    dlg.BtnSave_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("연락처 성명은 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("연락처 성명"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), dlg.box(0));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.box(1)->text(), QStringLiteral("약칭"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDNotCustom")).toInt(), 0);
    EXPECT_TRUE(refreshed.isEmpty());
}

TEST_F(NotCustomDialogTest, TheBoxesFormatHoldAndWalk) {
    dlgCIDNotCustom dlg;
    dlg.prepareNew(QString(), false);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    // Keys are typed one by one, so formatting is tested as the text grows. Letters are dropped
    // from a number, and "0212" is still too short for a hyphen. The name row types 21 syllables
    // and keeps 20.
    const struct {
        int box;
        const char* typed;
        const char* shown;
    } typing[] = {
        {2, "0212345678", "02-1234-5678"},
        {3, "01012345678", "010-1234-5678"},
        {2, "02ab12", "0212"},
        {0, "가나다라마바사아자차카타파하가나다라마바사", "가나다라마바사아자차카타파하가나다라마바"},
    };
    for (const auto& t : typing) {
        dlg.box(t.box)->clear();
        dlg.box(t.box)->setFocus();
        TypeText(dlg.box(t.box), QString::fromUtf8(t.typed));
        EXPECT_EQ(dlg.box(t.box)->text(), QString::fromUtf8(t.shown)) << t.typed;
    }
    // A pasted number longer than the column keeps what fits.
    dlg.box(3)->clear();
    dlg.box(3)->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("0101234567890123"));
    QTest::keyClick(dlg.box(3), Qt::Key_V, Qt::ControlModifier);
    // Of 16 pasted digits the first 15 stay, and they get no hyphens, unlike the 11-digit number
    // typed above.
    EXPECT_EQ(dlg.box(3)->text(), QStringLiteral("010123456789012"));

    // Enter walks the boxes and adds a line in the remark.
    dlg.box(0)->setFocus();
    QTest::keyClick(dlg.box(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dlg.box(1));
    // Box 3 is the last stop before the remark. From there Enter no longer walks on, because a
    // remark may have several lines.
    dlg.box(3)->setFocus();
    QTest::keyClick(dlg.box(3), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dlg.remark());
    dlg.remark()->setPlainText(QStringLiteral("첫 줄"));
    QTest::keyClick(dlg.remark(), Qt::Key_Return);
    // The break lands behind the text, and the checks below show that Enter neither closed the
    // dialog nor brought up a message.
    EXPECT_EQ(dlg.remark()->toPlainText(), QStringLiteral("첫 줄\n"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(NotCustomDialogTest, TheFocusedBoxAndItsFrameTurnOrange) {
    dlgCIDNotCustom dlg;
    const QColor orange(255, 224, 192);
    // The focus events are sent straight to the widget, so the colours can be tested without
    // showing or activating the dialog. sendEvent delivers before it returns, which lets the event
    // live on the stack.
    auto focus = [](QWidget* w, QEvent::Type type) {
        QFocusEvent e(type, Qt::OtherFocusReason);
        QApplication::sendEvent(w, &e);
    };
    // The frame is found by its object name, whose index matches the box it surrounds. It has to
    // follow the focus of box 2 though it gets no focus event itself.
    auto* back = dlg.findChild<QFrame*>(QStringLiteral("PLtxtBack_2"));
    ASSERT_NE(back, nullptr);
    focus(dlg.box(2), QEvent::FocusIn);
    EXPECT_EQ(dlg.box(2)->palette().color(QPalette::Base), orange);
    EXPECT_EQ(back->palette().color(QPalette::Window), orange);
    focus(dlg.box(2), QEvent::FocusOut);
    EXPECT_EQ(dlg.box(2)->palette().color(QPalette::Base), QColor(Qt::white));
    // The box must return to white, while for the frame it is only fixed that the orange is gone.
    EXPECT_NE(back->palette().color(QPalette::Window), orange);
    focus(dlg.remark(), QEvent::FocusIn);
    EXPECT_EQ(dlg.remark()->palette().color(QPalette::Base), orange);
}

TEST_F(NotCustomDialogTest, AnEditLoadsTheRowAndSavesItsTexts) {
    const QString code = addRow(QStringLiteral("건물주"));
    dlgCIDNotCustom dlg;
    ASSERT_TRUE(dlg.prepareEdit(code, false));
    // The loaded row's code is kept as the tag of box 0, which separates an edit from a new entry.
    EXPECT_EQ(GetTag(dlg.box(0)), code);
    EXPECT_EQ(dlg.box(0)->text(), QStringLiteral("건물주"));
    EXPECT_EQ(dlg.box(2)->text(), QStringLiteral("02-1234-5678"));
    EXPECT_EQ(dlg.remark()->toPlainText(), QStringLiteral("비고"));
    dlg.show();
    // An apostrophe and a percent sign have to reach the column unchanged, so the name must not be
    // able to break or alter the statement.
    dlg.box(0)->setText(QStringLiteral("건물주 '김' 50%"));
    // The row was made with a short name; clearing the box must turn the stored value into NULL
    // rather than keep the old one.
    dlg.box(1)->clear();
    QTest::keyClick(dlg.box(0), Qt::Key_F5);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(stored(code, "CustNm"), QStringLiteral("건물주 '김' 50%"));
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT CustSNm IS NULL FROM CIDNotCustom")).toBool());
    // Still one row: the save changed the loaded row and did not add a second. This also justifies
    // the query above having no WHERE.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDNotCustom")).toInt(), 1);
}

TEST_F(NotCustomDialogTest, AGoneRowNeitherOpensNorSavesOverNothing) {
    const QString code = addRow(QStringLiteral("택배"));
    shopSql(QStringLiteral("DELETE FROM CIDNotCustom"));
    {
        // The script would answer Accepted to a dialog that ran. Getting Rejected with nothing in
        // opened() therefore proves that RunDialog did not open it after the failed load.
        DialogScript script([](QDialog&) { return int(QDialog::Accepted); });
        dlgCIDNotCustom dlg;
        EXPECT_FALSE(dlg.prepareEdit(code, false));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(RunDialog(dlg), int(QDialog::Rejected));
        EXPECT_TRUE(script.opened().isEmpty());
    }

    // Gone between the load and the save: said, nothing refreshed, the typing still there.
    const QString again = addRow(QStringLiteral("택배"));
    dlgCIDNotCustom dlg;
    ASSERT_TRUE(dlg.prepareEdit(again, true));
    dlg.show();
    dlg.box(0)->setText(QStringLiteral("한빛택배 기사"));
    shopSql(QStringLiteral("DELETE FROM CIDNotCustom"));
    msgs.clear();
    dlg.BtnSave_Click();
    ASSERT_EQ(msgs.count(), 1);
    // The wording of the failure is left open; it is only fixed that the success text is not
    // shown.
    EXPECT_NE(msgs.last().text, QStringLiteral("정상적으로 연락처 정보를 처리하였습니다."));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.box(0)->text(), QStringLiteral("한빛택배 기사"));
    EXPECT_TRUE(refreshed.isEmpty());
    // A save of a vanished row must not insert it again under the edit.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDNotCustom")).toInt(), 0);
}

TEST_F(NotCustomDialogTest, ASaveThatCannotReachTheServerKeepsTheDialogAndItsInput) {
    dlgCIDNotCustom dlg;
    dlg.prepareNew(QString(), false);
    dlg.show();
    dlg.box(0)->setText(QStringLiteral("대한상사"));
    dlg.box(2)->setText(QStringLiteral("0212345678"));
    // The kept connection is released first, so the save has to connect anew and meets the changed
    // port.
    ReleaseKeptDB();
    const QString port = gDBPort;
    gDBPort = QStringLiteral("1");
    dlg.BtnSave_Click();
    // The port is global, so it is put back right after the save; the checks below and the
    // teardown need the server.
    gDBPort = port;
    // A failed connection may bring more than one message, so none of them may be the success
    // text.
    EXPECT_GE(msgs.count(), 1);
    for (const MsgRequest& m : msgs.shown())
        EXPECT_NE(m.text, QStringLiteral("정상적으로 연락처 정보를 처리하였습니다."));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.box(0)->text(), QStringLiteral("대한상사"));
    // The number was set without hyphens and shows them now: formatting applies to text set by
    // code as well, and the failed save leaves it alone.
    EXPECT_EQ(dlg.box(2)->text(), QStringLiteral("02-1234-5678"));
    EXPECT_TRUE(refreshed.isEmpty());
    EXPECT_FALSE(gBusy);
    // Once the server answers, the same typing is saved.
    msgs.clear();
    dlg.BtnSave_Click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDNotCustom")).toInt(), 1);
}

TEST_F(NotCustomDialogTest, EscClosesAndBusyHoldsEveryKey) {
    dlgCIDNotCustom dlg;
    dlg.prepareNew(QString(), false);
    dlg.show();
    dlg.box(0)->setText(QStringLiteral("택배"));
    // With a valid name in place F5 would save, so the empty table at the end shows that the busy
    // flag really held it. Esc and the exit button are held in the same way.
    gBusy = true;
    QTest::keyClick(dlg.box(0), Qt::Key_F5);
    QTest::keyClick(dlg.box(0), Qt::Key_Escape);
    dlg.BtnExit_Click();
    EXPECT_TRUE(dlg.isVisible());
    // The flag is global and nothing here clears it but this line; the same Esc then closes the
    // dialog.
    gBusy = false;
    QTest::keyClick(dlg.box(0), Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM CIDNotCustom")).toInt(), 0);
    // The ampersand marks E as the button's Alt shortcut, so it belongs to the compared text.
    EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("BtnExit"))->text(), QStringLiteral("닫기(&E)"));
    EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("BtnSerchCustom")), nullptr);
}

} // namespace
