/*
 * Exports grids with ExportSpreadToExcel and reads the resulting workbook back as zip and XML, so
 * the checks do not rest on the code that wrote it. The fixture replaces the folder chooser and
 * the file opener with recorders, which lets a test steer the target through m_folder and see
 * which files would have been opened. Sheet turns a workbook into cells by reference for the
 * comparisons. The later tests cover the remembered folder, replacing an earlier file, failures
 * half way and the making of file names.
 */
#include "MessageCapture.h"

#include "core/files/Desktop.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>
#include <zip.h>

namespace {

// One part of a workbook (a zip of XML parts); empty when the file or the part is missing.
QByteArray zipPart(const QString& file, const char* part) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(z, part, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, part, 0)) {
            data.resize(qsizetype(st.size));
            // zip_fread returns a negative number on an error, which becomes a length of 0 here.
            // The buffer is first sized for the whole part and then cut to what was read.
            data.resize(qsizetype(qMax<zip_int64_t>(0, zip_fread(f, data.data(), st.size))));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return data;
}

struct Cell {
    QString text;
    bool isNumber = false;
    bool boldOnYellow = false;
};

// The first sheet of a workbook as its cells by reference ("A1"), with what the tests look at.
struct Sheet {
    QString name;
    QMap<QString, Cell> cells;
    QList<int> hiddenCols; // 1-based
    int rows = 0;
    bool ok = false;

    // Workbook, sheet and styles must all parse, otherwise the constructor returns early and ok
    // stays false. The shared strings may be absent, as a workbook can keep its texts inside the
    // cells, so that result is not checked. The nodes collected below point into these documents
    // and are valid only within the constructor.
    explicit Sheet(const QString& file) {
        pugi::xml_document book, ws, styles, shared;
        const QByteArray b = zipPart(file, "xl/workbook.xml"), w = zipPart(file, "xl/worksheets/sheet1.xml"),
                         st = zipPart(file, "xl/styles.xml"), ss = zipPart(file, "xl/sharedStrings.xml");
        if (!book.load_buffer(b.constData(), size_t(b.size())) ||
            !ws.load_buffer(w.constData(), size_t(w.size())) ||
            !styles.load_buffer(st.constData(), size_t(st.size())))
            return;
        shared.load_buffer(ss.constData(), size_t(ss.size()));
        name = QString::fromUtf8(
            book.child("workbook").child("sheets").child("sheet").attribute("name").value());
        std::vector<pugi::xml_node> strings;
        for (pugi::xml_node si : shared.child("sst").children("si"))
            strings.push_back(si);
        QList<bool> marked; // per style index: bold font on a yellow fill
        const pugi::xml_node ss_ = styles.child("styleSheet");
        std::vector<pugi::xml_node> fonts, fills;
        for (pugi::xml_node n : ss_.child("fonts").children("font"))
            fonts.push_back(n);
        for (pugi::xml_node n : ss_.child("fills").children("fill"))
            fills.push_back(n);
        for (pugi::xml_node xf : ss_.child("cellXfs").children("xf")) {
            const size_t font = xf.attribute("fontId").as_uint(), fill = xf.attribute("fillId").as_uint();
            const bool bold = font < fonts.size() && fonts[font].child("b");
            const bool yellow =
                fill < fills.size() &&
                QByteArray(fills[fill].child("patternFill").child("fgColor").attribute("rgb").value()) ==
                    "FFFFFF00";
            marked << (bold && yellow);
        }
        const pugi::xml_node sheet = ws.child("worksheet");
        // One col element covers a range of columns, so min 2 and max 4 would give 2, 3 and 4.
        for (pugi::xml_node col : sheet.child("cols").children("col")) {
            if (col.attribute("hidden").as_bool())
                for (int c = col.attribute("min").as_int(); c <= col.attribute("max").as_int(); ++c)
                    hiddenCols << c;
        }
        for (pugi::xml_node row : sheet.child("sheetData").children("row")) {
            ++rows;
            for (pugi::xml_node c : row.children("c")) {
                Cell cell;
                // The type decides where the text is: inlineStr has it in the cell, s has an index
                // into the shared strings. Any other cell with a value is taken as a number. at()
                // throws on an index beyond the list, which fails the test instead of reading a
                // wrong text.
                const QByteArray t = c.attribute("t").value();
                if (t == "inlineStr")
                    cell.text = QString::fromUtf8(c.child("is").child("t").text().get());
                else if (t == "s")
                    cell.text =
                        QString::fromUtf8(strings.at(c.child("v").text().as_uint()).child("t").text().get());
                else if (c.child("v")) {
                    cell.text = QString::fromUtf8(c.child("v").text().get());
                    cell.isNumber = true;
                }
                // The cell's s attribute is an index into cellXfs, the order in which marked was
                // filled. value() gives false for an index out of range.
                cell.boldOnYellow = marked.value(c.attribute("s").as_int());
                cells.insert(QString::fromUtf8(c.attribute("r").value()), cell);
            }
        }
        ok = true;
    }
};

// Every test gets its own target and settings folders, so neither files nor the remembered folder
// pass from one test to the next. Message boxes are not covered here; a test that expects one
// makes its own MessageCapture.
class ExcelExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last folder used is kept in the user's settings: here in a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        // m_folder is read at the time of the call, so a test can change it between exports. An
        // empty one plays the user cancelling.
        m_chooserBefore = SetFolderChooser([this](QWidget*, const QString& title, const QString& start) {
            m_chooserTitles << title;
            m_startFolders << start;
            return m_folder;
        });
        m_openerBefore = SetUrlOpener([this](const QUrl& url) {
            m_opened << url.toLocalFile();
            return true;
        });
        m_folder = m_dir.path();
    }
    // The recorders hold a pointer to this fixture and are installed globally, so the earlier
    // functions must be back before it is destroyed.
    void TearDown() override {
        SetFolderChooser(m_chooserBefore);
        SetUrlOpener(m_openerBefore);
    }
    static void userSettingsClear() {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillon"),
                  QStringLiteral("Tarvano"))
            .clear();
    }
    QString todays(const QString& title) const {
        return QDir(m_folder).filePath(ExportFileName(title, OfficeToday()));
    }
    // Looks for the writer's unfinished .part files, hidden ones included. It searches m_dir
    // itself, not m_folder, and does not go into subfolders.
    QStringList leftovers() const {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part"));
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_settings;
    QString m_folder;
    QStringList m_chooserTitles;
    QStringList m_startFolders;
    QStringList m_opened;
    FolderChooser m_chooserBefore;
    UrlOpener m_openerBefore;
};

// A car list: two caption rows, amounts, a number column, a hidden key column.
void fillCarList(SpreadGrid& grid, int rows) {
    InitSpread(&grid);
    SpreadModel& m = *grid.sheet();
    m.setMaxCols(5);
    m.setMaxRows(rows);
    m.setColHeaderRows(2);
    const char* top[5] = {"  차량번호 ", "대여료", "", "주행거리", "키"};
    const char* second[5] = {"", " 1일", "2일 ", "", ""};
    for (int c = 1; c <= 5; ++c) {
        m.setHeaderText(1, c, QString::fromUtf8(top[c - 1]));
        m.setHeaderText(2, c, QString::fromUtf8(second[c - 1]));
    }
    // The arguments are row, column, rows and columns: 차량번호 stands over both caption rows, 대여료
    // over the two columns 1일 and 2일.
    m.addHeaderSpan(1, 1, 2, 1);
    m.addHeaderSpan(1, 2, 1, 2);
    SetCellAmt2(&grid, 2, -1);
    SetCellAmt2(&grid, 3, -1);
    SetColNum(&grid, 4);
    HideCol(&grid, 5);
    for (int r = 1; r <= rows; ++r) {
        // The characters <, & and > and the quotes must survive the way through XML. For r = 3 the
        // text is 서울 3가 <&> "33".
        m.setText(1, r, QStringLiteral("서울 %1가 <&> \"%2\"").arg(r).arg(r * 11));
        m.setText(2, r, qlonglong(1234567) * r);
        m.setText(3, r, qlonglong(-50000));
        m.setText(4, r, 1500.5 * r);
        m.setText(5, r, QStringLiteral("K%1").arg(r, 3, 10, QLatin1Char('0')));
    }
}

TEST_F(ExcelExportTest, WorkbookHoldsTheCaptionRowsAndEveryCellAmountsAsNumbers) {
    SpreadGrid grid;
    fillCarList(grid, 3);
    MessageCapture msgs;
    gBusy = true;
    // The last argument chooses the caption rows: true writes both, false only the first, as the
    // row counts in the later tests show. The file is opened either way.
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("차량관리"), true);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(gBusy);
    EXPECT_EQ(m_chooserTitles, QStringList{QStringLiteral("엑셀파일을 저장하실 폴더를 선택하여 주십시오.")});
    const QString file = todays(QStringLiteral("차량관리"));
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(
        QStringLiteral("차량관리") + OfficeToday().toString(QStringLiteral("yyyyMMdd"))));
    EXPECT_EQ(m_opened, QStringList{file});
    EXPECT_TRUE(leftovers().isEmpty());

    const Sheet s(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.name, QStringLiteral("Sheet1"));
    // Two caption rows and three data rows, so grid row r is sheet row r + 2: A5 and B5 belong to
    // r = 3, with 1234567 * 3 = 3703701.
    EXPECT_EQ(s.rows, 5);
    EXPECT_EQ(s.cells["A1"].text, QStringLiteral("차량번호"));
    EXPECT_EQ(s.cells["B1"].text, QStringLiteral("대여료"));
    // C1 has no caption of its own and E1 is hidden, yet both carry the caption style.
    for (const char* ref : {"A1", "B1", "C1", "D1", "E1"})
        EXPECT_TRUE(s.cells[ref].boldOnYellow) << ref;
    EXPECT_EQ(s.cells["B2"].text, QStringLiteral("1일"));
    EXPECT_EQ(s.cells["C2"].text, QStringLiteral("2일"));
    EXPECT_FALSE(s.cells["B2"].boldOnYellow);
    EXPECT_EQ(s.cells["A5"].text, QStringLiteral("서울 3가 <&> \"33\""));
    EXPECT_FALSE(s.cells["A5"].isNumber);
    EXPECT_TRUE(s.cells["B5"].isNumber);
    EXPECT_EQ(s.cells["B5"].text, QStringLiteral("3703701"));
    EXPECT_EQ(s.cells["C3"].text, QStringLiteral("-50000"));
    EXPECT_TRUE(s.cells["D4"].isNumber);
    EXPECT_EQ(s.cells["D4"].text.toDouble(), 3001);
    EXPECT_EQ(s.cells["E3"].text, QStringLiteral("K001"));
    EXPECT_EQ(s.hiddenCols, QList<int>{5});

    // The grid on screen is as it was.
    EXPECT_EQ(grid.sheet()->maxRows(), 3);
    EXPECT_EQ(grid.sheet()->colHeaderRows(), 2);
    EXPECT_EQ(grid.sheet()->headerText(1, 1), QStringLiteral("  차량번호 "));
    // The grid keeps its grouped display text, while the workbook gets the plain number.
    EXPECT_EQ(grid.sheet()->text(2, 1), QStringLiteral("1,234,567"));
}

TEST_F(ExcelExportTest, TheChooserOpensInTheDocumentsFolderThenWhereTheLastExportWent) {
    QTemporaryDir home;
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    // A failing ASSERT returns from the test at once; the guard puts the environment back on that
    // path too.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", homeBefore);
        if (!configBefore.isEmpty())
            qputenv("XDG_CONFIG_HOME", configBefore);
    });
    SpreadGrid grid;
    fillCarList(grid, 1);
    MessageCapture msgs;

    // No documents folder yet: the home folder, never the process's working folder.
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("고객관리"), false);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(documents.startsWith(home.path()));
    ASSERT_TRUE(QDir().mkpath(documents));
    // The first export has already stored m_dir as the last folder. Without clearing it the next
    // chooser would open there and not in the documents folder.
    userSettingsClear();
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("고객관리"), false);
    // The folder picked last time, while it exists.
    m_folder = m_dir.filePath(QStringLiteral("엑셀"));
    ASSERT_TRUE(QDir().mkpath(m_folder));
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("고객관리"), false);
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("고객관리"), false);
    ASSERT_TRUE(QDir(m_folder).removeRecursively());
    m_folder.clear(); // cancelled: nothing remembered
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("고객관리"), false);
    // One entry per export: home without a documents folder, documents once it exists, m_dir
    // remembered from the second export, 엑셀 from the third, and documents again because 엑셀 has
    // been removed. The fourth export meets the third one's file and replaces it on the default
    // yes.
    EXPECT_EQ(m_startFolders, (QStringList{home.path(), documents, m_dir.path(),
                                           m_dir.filePath(QStringLiteral("엑셀")), documents}));
}

TEST_F(ExcelExportTest, OneCaptionRowAndAnEmptyGrid) {
    SpreadGrid grid;
    fillCarList(grid, 0);
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("사고관리"), false);
    const Sheet s(todays(QStringLiteral("사고관리")));
    ASSERT_TRUE(s.ok);
    // The grid has two caption rows, but false exports only the first, and there are no data rows.
    EXPECT_EQ(s.rows, 1);
    EXPECT_EQ(s.cells["D1"].text, QStringLiteral("주행거리"));
    EXPECT_EQ(grid.sheet()->maxRows(), 0);

    SpreadGrid bare; // not even columns
    MessageCapture msgs;
    ExportSpreadToExcel(&bare, nullptr, QStringLiteral("빈목록"), false);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(Sheet(todays(QStringLiteral("빈목록"))).ok);
}

TEST_F(ExcelExportTest, AnExistingExportIsReplacedOnlyOnYes) {
    SpreadGrid grid;
    fillCarList(grid, 2);
    const QString title = QStringLiteral("현금출납관리");
    const QString file = todays(title);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    MessageCapture msgs;
    msgs.answer(MsgAnswer::No);
    ExportSpreadToExcel(&grid, nullptr, title, false);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              title + OfficeToday().toString(QStringLiteral("yyyyMMdd")) +
                  QStringLiteral("을 엑셀파일이 이미 존재합니다. 삭제하신후 계속 진행하시겠습니까?."));
    EXPECT_EQ(msgs.last().title, title);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier"));
    f.close();
    EXPECT_TRUE(m_opened.isEmpty());

    msgs.answer(MsgAnswer::Yes);
    ExportSpreadToExcel(&grid, nullptr, title, false);
    EXPECT_EQ(msgs.count(), 2);
    // One caption row and two data rows. The two boxes so far were both the replace question;
    // success brings no message.
    EXPECT_EQ(Sheet(file).rows, 3);
    EXPECT_EQ(m_opened, QStringList{file});
}

TEST_F(ExcelExportTest, AFailedExportSaysSoAndKeepsTheEarlierFile) {
    SpreadGrid grid;
    fillCarList(grid, 2);
    const QString title = QStringLiteral("차량관리");
    ExportSpreadToExcel(&grid, nullptr, title, true);
    const QByteArray before = [&] {
        QFile f(todays(title));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    // A cell longer than a sheet cell can hold makes the writer fail half way.
    grid.sheet()->setText(1, 2, QString(40000, QLatin1Char('x')));
    MessageCapture msgs;
    gBusy = true;
    ExportSpreadToExcel(&grid, nullptr, title, true);
    ASSERT_EQ(msgs.count(), 2); // the replace question, then the failure
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("엑셀파일을 만들지 못했습니다.")));
    EXPECT_TRUE(msgs.last().text.contains(todays(title)));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.last().title, title);
    EXPECT_FALSE(gBusy);
    QFile f(todays(title));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(m_opened.size(), 1);
}

TEST_F(ExcelExportTest, BadFoldersAndTitlesGiveAMessageOrASensibleFile) {
    SpreadGrid grid;
    fillCarList(grid, 1);
    MessageCapture msgs;

    m_folder.clear(); // the user cancels the picker
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("차량관리"), false);
    EXPECT_EQ(msgs.count(), 0);

    m_folder = m_dir.filePath(QStringLiteral("없는폴더"));
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("차량관리"), false);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("폴더가 없습니다.")));
    EXPECT_FALSE(QDir(m_folder).exists());

    // The file name taken by a folder: the folder stays, nothing is left behind.
    m_folder = m_dir.path();
    QDir().mkpath(todays(QStringLiteral("차량관리")));
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("차량관리"), false);
    // One box from the folder that does not exist, then the replace question and the failure,
    // since a folder of that name counts as existing.
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("엑셀파일을 만들지 못했습니다.")));
    EXPECT_TRUE(QFileInfo(todays(QStringLiteral("차량관리"))).isDir());
    EXPECT_TRUE(leftovers().isEmpty());

    // A title with path separators stays one file in the chosen folder.
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("입금/출금:현황"), false);
    // No further box: the separators become underscores and the export succeeds.
    EXPECT_EQ(msgs.count(), 3);
    EXPECT_TRUE(QFileInfo(todays(QStringLiteral("입금_출금_현황"))).isFile());
    EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("입금"))).exists());

    // A folder without write permission: refused, unless we run as root, who writes anyway.
    const QString locked = m_dir.filePath(QStringLiteral("잠김"));
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    m_folder = locked;
    ExportSpreadToExcel(&grid, nullptr, QStringLiteral("차량관리"), false);
    // The permissions are put back before the checks, as an ASSERT could leave the test with the
    // folder still locked.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (geteuid() == 0) {
        EXPECT_EQ(msgs.count(), 3);
        EXPECT_TRUE(Sheet(todays(QStringLiteral("차량관리"))).ok);
    } else {
        ASSERT_EQ(msgs.count(), 4);
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("권한")));
        EXPECT_TRUE(QDir(locked).isEmpty());
    }
}

TEST(ExportFileName, KeepsTheFileInsideTheChosenFolder) {
    const QDate day(2024, 3, 5);
    struct Case {
        const char* title;
        const char* name;
    };
    // Each character that is not allowed becomes one underscore, tab and line break included, and
    // blanks are not merged or trimmed away. Two dots stay as they are, because with the date and
    // extension behind them they no longer name the parent folder.
    const Case cases[] = {
        {"차량관리", "차량관리20240305.xlsx"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j20240305.xlsx"},
        {"..", "..20240305.xlsx"},
        {"탭\t줄\n", "탭_줄_20240305.xlsx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportFileName(QString::fromUtf8(c.title), day), QString::fromUtf8(c.name)) << c.title;
}

} // namespace
