// Every list of the program on the demo shop, at head office and at the branch desk: no list shows
// a whole resident number, in any column or tab, and none writes one into its Excel export; the
// numbers go out masked as the lists show them ("YYMMDD-G******").
#include "DemoMoment.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/app/FormRegistry.h"
#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/files/Desktop.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "printing/XlsxParts.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/ListScreen.h"
#include "wiring/FeatureScreens.h"

#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

namespace {

// The program's list screens by form name (the ribbon's and the start page's).
const char* const kLists[] = {
    "frmRenter",   "frmRenterDelay", "frmOrder_INSU",  "frmRenterPayment", "frmRenterTypeSub", "frmRenterType",
    "frmRenterLong", "frmOrder",     "frmCustomer",    "frmBlacklist",     "frmAdmin",         "frmAgent",
    "frmCompany",  "frmCashPayment", "frmTaxReport",   "frmCar",           "frmCarRule",       "frmCarAccident",
    "frmCarInsu",  "frmCarHarbu",    "frmCarBuy",      "frmCarInSuPayList", "frmCarHarbuPayList",
};

class MaskedListsTest : public DbTest {
protected:
    MessageCapture msgs;
    QTemporaryDir home, out;
    std::unique_ptr<FixedClock> clock;
    FolderChooser chooserBefore;
    UrlOpener openerBefore;
    QStringList whole; // every resident number the demo stores, with and without its dash

    void SetUp() override {
        DbTest::SetUp();
        qputenv("ORVESSA_HOME", home.path().toUtf8());
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() == 0) {
            ASSERT_TRUE(OpenDB());
            const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
            CloseDB();
            ASSERT_TRUE(r.ok) << r.message.toStdString();
        }
        clock = std::make_unique<FixedClock>(DemoMadeAt(shopDb()));
        ReadSetupData();
        RegisterFeatureScreens();
        chooserBefore = SetFolderChooser([this](QWidget*, const QString&, const QString&) { return out.path(); });
        openerBefore = SetUrlOpener([](const QUrl&) { return true; });
        QSqlQuery q = shopSql(QStringLiteral(
            "SELECT DISTINCT regexp_replace(n, '[^0-9]', '', 'g') FROM ("
            "SELECT JuminNo AS n FROM Customer UNION ALL SELECT JuminNo FROM Admin UNION ALL "
            "SELECT DepJuminNo FROM Company UNION ALL SELECT RJuminNo FROM CarRule) AS a WHERE length(regexp_replace(n, '[^0-9]', '', 'g')) = 13"));
        while (q.next()) {
            const QString d = q.value(0).toString();
            whole << d << d.left(6) + QLatin1Char('-') + d.mid(6);
        }
    }
    void TearDown() override {
        SetFolderChooser(chooserBefore);
        SetUrlOpener(openerBefore);
        gAdminCd = gAgentCd = 0;
        gAdminNm.clear();
        clock.reset();
        qunsetenv("ORVESSA_HOME");
        DbTest::TearDown();
    }
    void loginAs(const char* loginId) {
        QSqlQuery q = shopSql(QStringLiteral("SELECT AdminCd, coalesce(AgentCd, 0), AdminNm FROM Admin WHERE LoginID = ?"),
                              {QString::fromLatin1(loginId)});
        ASSERT_TRUE(q.next());
        gAdminCd = q.value(0).toInt();
        gAgentCd = q.value(1).toInt();
        gAdminNm = q.value(2).toString();
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    // The whole numbers found in `text`.
    QStringList wholeIn(const QString& text) const {
        QStringList found;
        for (const QString& n : whole) {
            // A whole number stands alone: not inside a longer run of digits.
            const QRegularExpression alone(QStringLiteral("(?<![0-9])") + QRegularExpression::escape(n) +
                                           QStringLiteral("(?![0-9])"));
            if (alone.match(text).hasMatch())
                found << n;
        }
        return found;
    }
    // Every cell of the grid, hidden columns too: what the list's statement brought.
    static QString cells(ListScreen& l) {
        l.countRows();
        QString text;
        SpreadGrid* g = l.grid();
        for (int r = 1; r <= g->sheet()->maxRows(); ++r)
            for (int c = 1; c <= g->sheet()->maxCols(); ++c)
                text += GetCellText(g, c, r) + QLatin1Char('\t');
        return text;
    }
    // The list's 엑셀 button, as the clerk presses it: the workbook's text.
    QString exported(ListScreen& l) {
        int excel = -1;
        for (int i = 0; i < l.spec().buttons.size(); ++i)
            if (l.spec().buttons[i].caption.contains(QStringLiteral("엑셀")))
                excel = i;
        // A desk without the print right exports nothing (the button stays silent).
        if (excel < 0 || (l.spec().checkRights && !CanPrint(l.spec().moduleCd)))
            return QString();
        for (const QString& f : QDir(out.path()).entryList(QDir::Files))
            QFile::remove(out.filePath(f));
        l.BtnFunc_Click(l.spec().buttons[excel].index);
        const QStringList files = QDir(out.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
        EXPECT_EQ(files.size(), 1) << l.objectName().toStdString();
        if (files.isEmpty())
            return QString();
        XlsxParts::Package pkg;
        QString detail;
        EXPECT_TRUE(pkg.load(out.filePath(files[0]), &detail)) << detail.toStdString();
        return QString::fromUtf8(pkg.bytes(QStringLiteral("xl/sharedStrings.xml")) +
                                 pkg.bytes(QStringLiteral("xl/worksheets/sheet1.xml")));
    }
};

TEST_F(MaskedListsTest, NoListNorItsExportShowsAWholeResidentNumber) {
    ASSERT_GE(whole.size(), 20) << "the demo stores whole resident numbers";
    const QRegularExpression masked(QStringLiteral("[0-9]{6}-[0-9]\\*{6}"));
    for (const char* desk : {"admin", "user"}) {
        SCOPED_TRACE(desk);
        loginAs(desk);
        QStringList maskedIn; // the lists that showed a number masked
        for (const char* name : kLists) {
            SCOPED_TRACE(name);
            std::unique_ptr<QWidget> form(CreateForm(QString::fromLatin1(name)));
            ASSERT_TRUE(form) << "no form registered";
            auto* list = qobject_cast<ListScreen*>(form.get());
            if (!list)
                list = form->findChild<ListScreen*>();
            ASSERT_TRUE(list) << "no list";
            form->show();
            if (!Activated(*list))
                ADD_FAILURE() << "not activated";
            auto* tabs = list->findChild<QTabWidget*>();
            const int tabCount = tabs ? tabs->count() : 1;
            for (int t = 0; t < tabCount; ++t) {
                SCOPED_TRACE(t);
                if (tabs)
                    tabs->setCurrentIndex(t);
                // As the tab opens, then over every period ("- 일시검색 -"): a list that opens on this
                // year or month holds none of the demo's rows in the first minutes of a year.
                auto* days = list->findChild<QComboBox*>(QStringLiteral("CbDays"));
                const bool everyPeriod = days && days->count() > 0 &&
                                         days->itemText(0).trimmed() == QStringLiteral("- 일시검색 -") &&
                                         days->currentIndex() != 0;
                for (int pass = 0; pass < (everyPeriod ? 2 : 1); ++pass) {
                    SCOPED_TRACE(pass ? "every period" : "as it opens");
                    if (pass) {
                        days->setCurrentIndex(0);
                        list->BtnSerch_Click();
                    }
                    const QString shown = cells(*list);
                    EXPECT_EQ(wholeIn(shown), QStringList());
                    const QString book = exported(*list);
                    EXPECT_EQ(wholeIn(book), QStringList());
                    if (masked.match(shown).hasMatch() && masked.match(book).hasMatch() &&
                        !maskedIn.contains(QLatin1String(name)))
                        maskedIn << QString::fromLatin1(name);
                }
            }
            form->close();
        }
        // The lists that show the renter's or the person's number do show it, masked.
        for (const char* name : {"frmRenter", "frmRenterDelay", "frmCustomer", "frmCarRule"})
            EXPECT_TRUE(maskedIn.contains(QLatin1String(name))) << name << " " << maskedIn.join(u' ').toStdString();
    }
}

} // namespace
