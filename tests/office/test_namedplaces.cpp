// The office screens as a user finds their way: the file-server message names the settings page
// by the caption it has, and a board's list gives its subject the width the window has.
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/settings/SetupData.h"
#include "core/settings/Session.h"
#include "office/SetupPages.h"
#include "office/ui/BoardForm.h"
#include "office/ui/dlgSetup.h"
#include "widgets/grid/SpreadGrid.h"

#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

class NamedPlacesTest : public DbTest {
protected:
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌터카')"));
        ReadSetupData();
        gAdminCd = 0;
        gAgentCd = 0;
    }
};

TEST_F(NamedPlacesTest, TheFileServerMessageNamesTheSettingsPageAsItIsCalled) {
    dlgSetup setup;
    const SetupPage* page = FindSetupPage(QStringLiteral("FtpServer"));
    ASSERT_NE(page, nullptr);
    const QString place = QLatin1Char('[') + setup.windowTitle() + QStringLiteral("]-[") + page->nodeText.trimmed() +
                          QLatin1Char(']');
    EXPECT_EQ(place, QStringLiteral("[환경설정]-[FTP서버 설정]"));
    // A board without a file server says where one is set.
    frmBoardFree board;
    board.Form_Activate();
    board.BtnFileSerch_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(place)) << msgs.last().text.toStdString();
}

TEST_F(NamedPlacesTest, TheBoardListsSubjectWidensWithTheWindow) {
    const struct {
        const char* name;
        std::function<BoardForm*()> make;
    } boards[] = {{"free", [] { return new frmBoardFree; }}, {"notice", [] { return new frmBoardNotice; }}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.name);
        std::unique_ptr<BoardForm> f(b.make());
        f->resize(900, 600);
        f->show();
        f->Form_Activate();
        SpreadGrid* g = f->list()->grid();
        ASSERT_TRUE(QTest::qWaitFor([g] { return g->viewport()->width() > 0; }));
        SpreadModel* s = g->sheet();
        int subject = -1;
        for (int c = 1; c <= s->maxCols(); ++c)
            if (!s->colHidden(c) && (subject < 0 || s->colWidth(c) > s->colWidth(subject)))
                subject = c;
        ASSERT_GT(subject, 0);
        auto shownWidth = [s] {
            int w = 0;
            for (int c = 0; c <= s->maxCols(); ++c)
                w += s->colHidden(c) ? 0 : s->colWidth(c);
            return w;
        };
        const int narrow = s->colWidth(subject);
        f->resize(1500, 600);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownWidth() == g->viewport()->width(); }))
            << shownWidth() << " shown in " << g->viewport()->width();
        EXPECT_GT(s->colWidth(subject), narrow + 200);
        // Narrowed again, it goes back; never below the width it was laid out with.
        f->resize(900, 600);
        EXPECT_TRUE(QTest::qWaitFor([&] { return s->colWidth(subject) == narrow; })) << s->colWidth(subject);
        f->resize(400, 600);
        ASSERT_TRUE(QTest::qWaitFor([g] { return g->viewport()->width() < 400; }));
        EXPECT_EQ(s->colWidth(subject), narrow);
    }
}

} // namespace
