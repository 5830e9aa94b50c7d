// A print or an export that the desktop cannot open says so and names the file: the clerk who
// clicks "계약서" or "예약서" on a machine without a spreadsheet program sees where the copy is.
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/InstallSettings.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/print/ui/OrderPrintButtons.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");

class PrintOpeningTest : public DbTest {
protected:
    // Loads the demo shop into the test database, so real contracts exist to print. The connection
    // is closed before the result is asserted, so a failed load does not leave it open. The two
    // gInstall settings get fixed values because gInstall is global and would carry over whatever
    // was set before.
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        gInstall.printVariant.clear();
        gInstall.useDotContract = false;
        env = std::make_unique<PrintTestEnv>(kReports);
        // A desktop without a program for the file's type.
        previous = SetUrlOpener([this](const QUrl& u) {
            // Records the address and reports failure, which is the answer that makes the print
            // code show its message.
            asked << u;
            return false;
        });
    }
    // The opener goes back first: the one installed in SetUp captures this fixture and must not
    // outlive it.
    void TearDown() override {
        SetUrlOpener(previous);
        env.reset();
        DbTest::TearDown();
    }
    // The one message of a file the desktop could not open: it names the file, which is there.
    void expectNamed(const QString& title) {
        // An ASSERT here leaves only this helper, not the calling test, so callers read the
        // address afterwards with asked.value(0), which yields an empty URL when nothing was
        // asked.
        ASSERT_EQ(asked.size(), 1);
        ASSERT_TRUE(asked.first().isLocalFile());
        const QString file = asked.first().toLocalFile();
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, title);
        EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("열 수 있는 프로그램이 없습니다")));
        EXPECT_TRUE(msgs.last().text.endsWith(QStringLiteral("파일 : ") + QDir::toNativeSeparators(file)))
            << msgs.last().text.toStdString();
        // A failed opening must still end with the busy flag down.
        EXPECT_FALSE(gBusy);
    }

    std::unique_ptr<PrintTestEnv> env;
    MessageCapture msgs;
    UrlOpener previous;
    QList<QUrl> asked;
};

TEST_F(PrintOpeningTest, TheContractWindowsPrintsSayWhereTheCopyIs) {
    InstallOrderPrintButtons();
    // The lowest order number with a car, so the choice is the same on each run.
    const int id = shopScalar(QStringLiteral("SELECT min(OrderID) FROM RentOrder WHERE CarID IS NOT NULL")).toInt();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(OpenStoredOrder(id, QStringLiteral("frmRentList")));
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    ASSERT_TRUE(w);
    const struct {
        const char* button;
        const char* caption;
    } prints[] = {{"BtnFunc_2", "계약서"}, {"BtnFunc_5", "예약서"}};
    for (const auto& p : prints) {
        SCOPED_TRACE(p.caption);
        // Both lists start empty for each button, because expectNamed wants exactly one address
        // and one message.
        asked.clear();
        msgs.clear();
        QPushButton* button = w->findChild<QPushButton*>(QString::fromLatin1(p.button));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QString::fromUtf8(p.caption));
        button->click();
        expectNamed(QStringLiteral("출력 파일 열기"));
        // The copy must lie below the temporary folder of the print environment, with the slash
        // ruling out a folder whose name merely starts alike.
        EXPECT_TRUE(asked.value(0).toLocalFile().startsWith(env->temp() + QLatin1Char('/')));
    }
    w->close();
}

TEST_F(PrintOpeningTest, AListsWorkbookSaysWhereItIs) {
    QTemporaryDir folder;
    // The chooser answers with the temporary folder instead of a dialog. It refers to the local
    // folder, so the earlier chooser has to be back before this test ends.
    const FolderChooser chooser = SetFolderChooser([&](QWidget*, const QString&, const QString&) { return folder.path(); });
    SpreadGrid grid;
    InitSpread(&grid);
    grid.sheet()->setMaxCols(1);
    grid.sheet()->setMaxRows(1);
    grid.sheet()->setText(1, 1, QStringLiteral("12가3456"));
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("차량관리"), false);
    SetFolderChooser(chooser);
    expectNamed(QStringLiteral("차량관리"));
    EXPECT_EQ(QFileInfo(asked.value(0).toLocalFile()).dir(), QDir(folder.path()));
}

} // namespace
