// The Excel import into the send page, over workbooks made here: an .xlsx written with
// libxlsxwriter and the same converted to .xls by LibreOffice, as a user's spreadsheet program
// saves it. A workbook is read whole before the page changes: one that cannot be read leaves it.
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "sms/ui/MakeSMSExcel.h"
#include "sms/ui/RecipientGrid.h"
#include "widgets/inputs/FileChooser.h"
#include "widgets/grid/SpreadGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

// Makes small workbooks and imports them through MakeSMSExcel into a grid laid out like the send
// page. The suite's set-up writes main.xlsx and converts it to .xls, and the tests share both;
// other workbooks go into the same directory under names of their own. Before each test the grid
// is laid out anew with one recipient in row 1, the mark by which a kept page is told from a
// replaced one. import() puts in a file chooser that answers the wanted path, runs the dialog's
// search and returns its result; the tests then compare the grid, the labels and the captured
// messages.
const QString kDone = QStringLiteral("엑셀 추출완료 : 엑셀데이터 정상적으로 가져왔습니다.");

// A cell: text, or a formula with its stored result ("=..."), or a date ("date:YYYY-MM-DD").
using Sheet = QList<QStringList>;

// Rows and columns count from 0 as in libxlsxwriter, so sheets[0][0][0] lands in A1 of 시트1. The
// answer is that of the closing step, which is where the file gets written.
bool writeBook(const QString& path, const QList<Sheet>& sheets) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    for (int s = 0; s < sheets.size(); ++s) {
        lxw_worksheet* ws = workbook_add_worksheet(book, QStringLiteral("시트%1").arg(s + 1).toUtf8().constData());
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "yyyy-mm-dd");
        for (int r = 0; r < sheets[s].size(); ++r) {
            for (int c = 0; c < sheets[s][r].size(); ++c) {
                const QString v = sheets[s][r][c];
                // An empty text leaves no cell at all; that is how the rows without a name or
                // without a number are made.
                if (v.isEmpty())
                    continue;
                if (v.startsWith(u'=')) {
                    // The part before the bar is the formula and the part after it the stored
                    // result, since libxlsxwriter works nothing out itself. A formula here may
                    // therefore hold no bar of its own; without one the stored result is empty.
                    const QStringList parts = v.split(u'|');
                    worksheet_write_formula_str(ws, lxw_row_t(r), lxw_col_t(c), parts[0].toUtf8().constData(), nullptr,
                                                parts.value(1).toUtf8().constData());
                } else if (v.startsWith(QLatin1String("date:"))) {
                    // "date:2024-01-05" loses its five leading characters and splits into 2024, 1
                    // and 5. The cell holds a serial number, and only the format makes it a date
                    // to a reader.
                    const QStringList d = v.mid(5).split(u'-');
                    lxw_datetime when = {d[0].toInt(), d[1].toInt(), d[2].toInt(), 0, 0, 0};
                    worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &when, date);
                } else {
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), v.toUtf8().constData(), nullptr);
                }
            }
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

// The .xls that LibreOffice saves of an .xlsx; empty when it could not.
QString convertToXls(const QString& xlsx, const QString& outDir) {
    // A profile of its own keeps the conversion apart from a LibreOffice already running under the
    // user's profile, which would otherwise take the call over. It is deleted on return.
    QTemporaryDir profile;
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xls"),
                   QStringLiteral("--outdir"), outDir, xlsx});
    // Half a minute to start and four minutes to finish. The exit code is not asked for: the file
    // on disk decides below.
    if (!soffice.waitForStarted(30000) || !soffice.waitForFinished(240000))
        return {};
    // main.xlsx gives main.xls in outDir, the name LibreOffice itself chooses; only the last
    // suffix is replaced.
    const QString xls = QDir(outDir).filePath(QFileInfo(xlsx).completeBaseName() + QStringLiteral(".xls"));
    return QFile::exists(xls) ? xls : QString();
}

class SmsExcelTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        const QString main = dir->filePath(QStringLiteral("main.xlsx"));
        // Seven rows stand before the first empty name, and the heading counts as one of them. 김민준
        // and 정하준 have usable numbers; the heading, 02-000-0000, the short 010-0000, the empty
        // number and the date do not. The last row has a good number, so it would show if reading
        // went on past the empty name.
        const Sheet first = {
            {QStringLiteral("이름"), QStringLiteral("전화번호")},
            {QStringLiteral(" 김민준 "), QStringLiteral("010-000-0000")},
            {QStringLiteral("이서연"), QStringLiteral("02-000-0000")},
            {QStringLiteral("박지호"), QStringLiteral("010-0000")},
            {QStringLiteral("최유나"), QString()},
            {QStringLiteral("정하준"), QStringLiteral("=\"010-1234-\"&\"5678\"|010-1234-5678")},
            {QStringLiteral("강서윤"), QStringLiteral("date:2024-01-05")},
            {QString(), QStringLiteral("010-9999-9999")},
            {QStringLiteral("빈 이름 뒤"), QStringLiteral("010-7777-8888")},
        };
        // A valid recipient, so that reading beyond the first sheet would add a row to the page.
        const Sheet second = {{QStringLiteral("둘째 시트"), QStringLiteral("010-5555-6666")}};
        ASSERT_TRUE(writeBook(main, {first, second}));
        xls = new QString(convertToXls(main, dir->path()));
        ASSERT_FALSE(xls->isEmpty()) << "soffice is part of the test set-up (libreoffice-calc-nogui)";
    }
    static void TearDownTestSuite() {
        delete xls;
        delete dir;
    }

protected:
    // Made once for the suite because the conversion is slow. Files written by one test stay there
    // for the next, hence a different file name in each.
    static inline QTemporaryDir* dir = nullptr;
    static inline QString* xls = nullptr;
    MessageCapture msgs;
    SpreadGrid send;

    // Also called by hand inside a test to bring the page back between two imports. gBusy is
    // global and is reset so that an earlier test cannot decide the check in import().
    void SetUp() override {
        gBusy = false;
        SetRecipientGridLayout(send);
        send.sheet()->setText(2, 1, QStringLiteral("먼저 있던"));
        send.sheet()->setText(3, 1, QStringLiteral("010-4444-4444"));
    }
    QString path(const QString& name) const { return dir->filePath(name); }
    // Imports `file` through "찾기", as the user chooses it.
    int import(const QString& file, MakeSMSExcel* keep = nullptr) {
        // A caller that wants to read the dialog's labels afterwards passes its own dialog;
        // otherwise this one is used and goes with the call.
        MakeSMSExcel own(&send);
        MakeSMSExcel& d = keep ? *keep : own;
        // The chooser refers to `file` by reference, so the former one must be back in place
        // before this method returns.
        const FileChooser old = SetFileChooser([&](QWidget*, const QString& title, const QString& filter) {
            EXPECT_EQ(title, QStringLiteral("문자메시지 대상 엑셀(EXCEL)파일 선택"));
            EXPECT_TRUE(filter.contains(QStringLiteral("*.xls")) && filter.contains(QStringLiteral("*.xlsx")));
            return file;
        });
        d.cmdSearch_Click();
        SetFileChooser(old);
        EXPECT_FALSE(gBusy);
        return d.result();
    }
    QStringList rows() const {
        QStringList out;
        for (int row = 1; row <= send.sheet()->maxRows(); ++row)
            out << send.sheet()->text(1, row) + QLatin1Char(' ') + send.sheet()->text(2, row) + QLatin1Char(' ') +
                       send.sheet()->text(3, row);
        return out;
    }
    // Twenty rows alone would not do, since a freshly laid out grid has them too; the number
    // written by SetUp shows that row 1 was not touched.
    void expectPageKept() {
        EXPECT_EQ(send.sheet()->maxRows(), 20);
        EXPECT_EQ(send.sheet()->text(3, 1), QStringLiteral("010-4444-4444"));
    }
};

TEST_F(SmsExcelTest, TheFirstSheetUpToItsFirstEmptyNameReplacesThePageAndItsBadNumbersAreCounted) {
    // A formula's text result is kept by the .xlsx; libfreexl reads none from an .xls, so that row
    // counts there as one without a number.
    for (const QString& file : {path(QStringLiteral("main.xlsx")), *xls}) {
        SCOPED_TRACE(file.toStdString());
        const bool xlsx = file.endsWith(QLatin1String(".xlsx"));
        // The second pass would otherwise start from the page that the first import left.
        SetUp();
        MakeSMSExcel d(&send);
        EXPECT_EQ(import(file, &d), QDialog::Accepted);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, kDone);
        EXPECT_EQ(msgs.last().title, QStringLiteral("엑셀데이터 완료!!!"));
        msgs.clear();
        EXPECT_EQ(rows(), xlsx ? (QStringList{"01 김민준 010-000-0000", "02 정하준 010-1234-5678"})
                               : QStringList{"01 김민준 010-000-0000"});
        // Taken and lost add up to the seven rows read: 2 + 5 from the .xlsx, 1 + 6 from the .xls,
        // where 정하준 moves to the lost.
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblTotalCnt"))->text(), xlsx ? QStringLiteral("2건") : QStringLiteral("1건"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblLoseCnt"))->text(), xlsx ? QStringLiteral("5건") : QStringLiteral("6건"));
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("lblCountNm"))->text().endsWith(QStringLiteral("총 : 7, 현 : 7")));
    }
}

TEST_F(SmsExcelTest, AnEmptyFirstNameImportsNothingAndEveryRowDroppedEmptiesThePage) {
    ASSERT_TRUE(writeBook(path(QStringLiteral("empty.xlsx")), {{{QString(), QStringLiteral("010-1234-5678")},
                                                                {QStringLiteral("홍길동"), QStringLiteral("010-1234-5678")}}}));
    // The first row has no name, so no row is read at all. The import still reports success, and
    // the page keeps its recipient.
    EXPECT_EQ(import(path(QStringLiteral("empty.xlsx"))), QDialog::Accepted);
    EXPECT_EQ(msgs.last().text, kDone);
    expectPageKept();

    // Here one row is read and then dropped for its number. That counts as an import, so the old
    // recipient goes too and the page has no rows.
    ASSERT_TRUE(writeBook(path(QStringLiteral("dropped.xlsx")), {{{QStringLiteral("홍길동"), QStringLiteral("02-123-4567")}}}));
    import(path(QStringLiteral("dropped.xlsx")));
    EXPECT_EQ(send.sheet()->maxRows(), 0);
}

TEST_F(SmsExcelTest, TheHundredthRowIsNumberedAgainFromNought) {
    Sheet many;
    // Numbers run from 010-1000-0001 to 010-1000-0101, all valid, so no row drops out and grid row
    // and i agree.
    for (int i = 1; i <= 101; ++i)
        many.append({QStringLiteral("고객%1").arg(i), QStringLiteral("010-1000-%1").arg(i, 4, 10, QLatin1Char('0'))});
    ASSERT_TRUE(writeBook(path(QStringLiteral("many.xlsx")), {many}));
    send.setRowHidden(1, true); // a row deleted on the page before: the import's rows all show
    import(path(QStringLiteral("many.xlsx")));
    ASSERT_EQ(send.sheet()->maxRows(), 101);
    EXPECT_FALSE(send.isRowHidden(1));
    EXPECT_EQ(send.sheet()->text(1, 99), QStringLiteral("99"));
    // The number keeps two digits, so 100 shows as 00 and 101 as 01.
    EXPECT_EQ(send.sheet()->text(1, 100), QStringLiteral("00"));
    EXPECT_EQ(send.sheet()->text(1, 101), QStringLiteral("01"));
}

TEST_F(SmsExcelTest, AFileThatCannotBeReadIsNamedAndLeavesThePage) {
    QFile text(path(QStringLiteral("names.xls")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("이름,전화번호\n홍길동,010-1234-5678\n");
    text.close();
    // A zip cut short and a BIFF file cut short.
    QFile whole(path(QStringLiteral("main.xlsx")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray zip = whole.readAll();
    QFile cut(path(QStringLiteral("cut.xlsx")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // A zip keeps its directory at the end, so the first half has lost it.
    cut.write(zip.left(zip.size() / 2));
    cut.close();
    QFile old(*xls);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray biff = old.readAll();
    QFile cutXls(path(QStringLiteral("cut.xls")));
    ASSERT_TRUE(cutXls.open(QIODevice::WriteOnly));
    // 700 bytes keep the 512-byte header of the compound file and little after it, so the file
    // still starts like a real .xls.
    cutXls.write(biff.left(700));
    cutXls.close();

    // missing.xls is written nowhere; a path without a file must give the same message as a
    // damaged one.
    for (const char* name : {"names.xls", "cut.xlsx", "cut.xls", "missing.xls"}) {
        SCOPED_TRACE(name);
        msgs.clear();
        EXPECT_EQ(import(path(QString::fromLatin1(name))), QDialog::Rejected) << "the dialog stays open";
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("엑셀파일 확인 : 엑셀파일을 읽을 수 없습니다.")))
            << msgs.last().text.toStdString();
        expectPageKept();
    }
    // No file chosen: nothing at all.
    msgs.clear();
    import(QString());
    EXPECT_EQ(msgs.count(), 0);
    expectPageKept();
}

TEST_F(SmsExcelTest, ASheetOfMoreRowsThanTheImportTakesIsRefusedWhole) {
    Sheet huge;
    for (int i = 0; i < 70000; ++i)
        huge.append({QStringLiteral("고객"), QStringLiteral("010-1234-5678")});
    // Only an .xlsx can go this far: an .xls sheet ends at 65,536 rows. Each row is valid, so the
    // number of rows is the sole reason to refuse.
    ASSERT_TRUE(writeBook(path(QStringLiteral("huge.xlsx")), {huge}));
    EXPECT_EQ(import(path(QStringLiteral("huge.xlsx"))), QDialog::Rejected);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("최대 6만 6천건"))) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("70,000건"))) << msgs.last().text.toStdString();
    expectPageKept();
}

} // namespace
