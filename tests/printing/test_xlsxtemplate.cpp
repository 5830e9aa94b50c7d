// The template engine on fixture workbooks: cell kinds, read-back, pictures, inserted rows, the
// recalculation mark, untouched parts and bad input.
#include "TestFiles.h"
#include "WorkbookFixture.h"

#include "printing/XlsxTemplate.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// The tests select this sheet by the name Quillon; the part path is for looking straight into the
// saved zip, past the engine.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");

// Each test gets a folder of its own, deleted with the fixture object, so a file left by one test
// cannot show up in the directory listings of another.
class XlsxTemplateTest : public ::testing::Test {
protected:
    // Packs the parts into a new zip and returns its path. The counter is raised before it is
    // used, so a test may make several workbooks without one replacing another. A failed write is
    // reported here, but the path is still returned.
    QString fixture(const QMap<QString, QByteArray>& parts = FixtureParts()) {
        const QString path = m_dir.filePath(QStringLiteral("template%1.xlsx").arg(++m_made));
        EXPECT_TRUE(WriteZip(path, parts));
        return path;
    }
    // The format is both the encoder's name and the file's extension. The pixel size does not
    // matter to the placing tests, which hand addPicture a size of their own in points.
    QString image(const char* format, int w = 40, int h = 30) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString path =
            m_dir.filePath(QStringLiteral("pic%1.%2").arg(++m_made).arg(QString::fromLatin1(format)));
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    // Builds a path and writes nothing. Two calls with the default name mean the same file, which
    // is how the tests save over an earlier copy.
    QString out(const QString& name = QStringLiteral("copy.xlsx")) { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    // Shared by fixture() and image(): a workbook followed by two pictures gives template1.xlsx,
    // pic2.png and pic3.jpg.
    int m_made = 0;
};

// The table is walked three times: to write, to read back from the open book, and to look at the
// XML of the saved copy. An error in the engine's memory is thus told apart from one in what it
// writes.
TEST_F(XlsxTemplateTest, EveryKindOfCellIsWrittenAsTheMapSaysAndReadsBack) {
    XlsxTemplate book;
    ASSERT_EQ(book.open(fixture()), XlsxStatus::Ok);
    ASSERT_EQ(book.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
    // Text is written as a string whatever it holds, while Value becomes a number only when its
    // text is a plain one: "110000" gets no type, but "03", "0000000123" and "12,000" stay strings
    // because a number would drop their zeros or comma. "=SUM(A1)" is kept as text too.
    const struct {
        const char* ref;
        CellKind kind;
        QVariant value;
        const char* type;  // the t attribute written ("" for a number or an empty cell)
        const char* shown; // the value read back
        bool wraps;
    } cases[] = {
        {"B5", CellKind::Text, QStringLiteral("  두 칸"), "inlineStr", "  두 칸", false},
        {"B6", CellKind::Value, QStringLiteral("=SUM(A1)"), "inlineStr", "=SUM(A1)", false},
        {"B7", CellKind::Text, QStringLiteral("첫째\n둘째"), "inlineStr", "첫째\n둘째", true},
        {"B8", CellKind::Text, QStringLiteral("첫째\r\n둘째"), "inlineStr", "첫째\n둘째", true},
        {"B3", CellKind::Value, QStringLiteral("110000"), "", "110000", false},
        {"B9", CellKind::Value, QStringLiteral("-12.5"), "", "-12.5", false},
        {"B10", CellKind::Value, QStringLiteral("03"), "inlineStr", "03", false},
        {"C10", CellKind::Value, QStringLiteral("0000000123"), "inlineStr", "0000000123", false},
        {"D10", CellKind::Value, QStringLiteral("12,000"), "inlineStr", "12,000", false},
        {"D3", CellKind::Value, QVariant(), "", "", false},
        {"E10", CellKind::Number, 18500, "", "18500", false},
        {"C3", CellKind::Text,
         QString(QStringLiteral("              ") + QStringLiteral("고객 <&> ]]> \"님\"")), "inlineStr",
         "              고객 <&> ]]> \"님\"", false},
        {"A1", CellKind::Value, QStringLiteral("0"), "", "0", false},
    };
    // Every cell is written before the first is read, so a write that disturbs another cell is
    // noticed.
    for (const auto& c : cases)
        book.setCell(QString::fromLatin1(c.ref), c.kind, c.value);
    // This read comes before the save: the line break of B8, given as CR LF, must already read
    // back as a single LF.
    for (const auto& c : cases)
        EXPECT_EQ(book.cellText(QString::fromLatin1(c.ref)), QString::fromUtf8(c.shown)) << c.ref;
    ASSERT_EQ(book.saveAs(out()), XlsxStatus::Ok);

    SavedWorkbook saved(out());
    ASSERT_TRUE(saved.ok());
    // Stays -1 if no wrapping cell is met, which the later check for at least 3 then reports. With
    // two wrapping cells the last one, B8, decides.
    int wrapStyle = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref);
        const pugi::xml_node cell = saved.cell(kSheet, QString::fromLatin1(c.ref));
        // D3 is included: a cell emptied by a null value must still be there as an element, since
        // it carries the style.
        ASSERT_TRUE(cell);
        // pugixml gives an empty string for an attribute that is absent, so "" in the table stands
        // for no t attribute at all.
        EXPECT_STREQ(cell.attribute("t").value(), c.type);
        EXPECT_FALSE(cell.child("f")) << "never a formula";
        EXPECT_EQ(saved.value(kSheet, QString::fromLatin1(c.ref)), QString::fromUtf8(c.shown));
        if (c.wraps)
            wrapStyle = cell.attribute("s").as_int();
    }
    // Styles stay: the number keeps "#,##0", the text the bold font, the emptied cell its format.
    EXPECT_EQ(saved.cell(kSheet, QStringLiteral("B3")).attribute("s").as_int(), 1);
    EXPECT_EQ(saved.cell(kSheet, QStringLiteral("C3")).attribute("s").as_int(), 2);
    EXPECT_EQ(saved.cell(kSheet, QStringLiteral("D3")).attribute("s").as_int(), 1);
    EXPECT_FALSE(saved.cell(kSheet, QStringLiteral("D3")).child("v")) << "Null gives an empty cell";
    // The wrapping cell has a style of its own that wraps.
    ASSERT_GE(wrapStyle, 3);
    // A cell's s attribute is the zero-based position of its format among the xf elements of
    // cellXfs, so the elements are counted until that position is reached.
    int i = 0;
    for (pugi::xml_node xf : saved.xml(QStringLiteral("xl/styles.xml")).child("cellXfs").children("xf"))
        if (i++ == wrapStyle) {
            EXPECT_TRUE(xf.child("alignment").attribute("wrapText").as_bool());
        }
    // The shared strings of the template still read back through the engine.
    XlsxTemplate again;
    // A second engine object starts from the file alone and can answer nothing from the first
    // one's memory.
    ASSERT_EQ(again.open(out()), XlsxStatus::Ok);
    ASSERT_EQ(again.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
    EXPECT_EQ(again.cellText(QStringLiteral("A12")), QStringLiteral("합계"));
    EXPECT_EQ(again.cellText(QStringLiteral("A20")), QStringLiteral("상호"));
    EXPECT_EQ(again.cellText(QStringLiteral("B7")), QStringLiteral("첫째\n둘째"));
}

// One cell of one sheet is changed, so the sheet's part may differ and each other part must match
// byte for byte.
TEST_F(XlsxTemplateTest, PartsNotWrittenAreCopiedUnchanged) {
    const QString path = fixture();
    XlsxTemplate book;
    ASSERT_EQ(book.open(path), XlsxStatus::Ok);
    ASSERT_EQ(book.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
    book.setValue(QStringLiteral("B3"), QStringLiteral("5000"));
    ASSERT_EQ(book.saveAs(out()), XlsxStatus::Ok);
    SavedWorkbook before(path), after(out());
    // Equal name lists mean that the save neither added a part nor dropped one.
    EXPECT_EQ(after.names(), before.names());
    for (const QString& name : before.names())
        if (name != kSheet) {
            EXPECT_EQ(after.part(name), before.part(name)) << name.toStdString();
        }
    // Guards the loop above: a save that ignored the new value and just copied the file would pass
    // it.
    EXPECT_NE(after.part(kSheet), before.part(kSheet));
}

// Follows the links a spreadsheet program follows: from the sheet's drawing element through the
// relationship of that id to the drawing part, and from there to the anchors.
TEST_F(XlsxTemplateTest, PicturesLandTwoPointsIntoTheirAnchorAtTheirSize) {
    XlsxTemplate book;
    ASSERT_EQ(book.open(fixture()), XlsxStatus::Ok);
    ASSERT_EQ(book.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
    ASSERT_EQ(book.addPicture(QStringLiteral("B83"), image("png"), 240, 220), XlsxStatus::Ok);
    ASSERT_EQ(book.addPicture(QStringLiteral("AA21"), image("jpg"), 60, 60), XlsxStatus::Ok);
    ASSERT_EQ(book.saveAs(out()), XlsxStatus::Ok);

    SavedWorkbook saved(out());
    // The id means something only within the sheet's own relationship part, so it is looked up
    // there and not compared with a fixed text.
    const QString rid = QString::fromUtf8(saved.xml(kSheet).child("drawing").attribute("r:id").value());
    ASSERT_FALSE(rid.isEmpty());
    // Stays empty when no relationship has the id. A target is relative to the sheet's folder, so
    // "../drawings/drawing1.xml" is joined to it and cleaned to "xl/drawings/drawing1.xml".
    QString drawing;
    for (pugi::xml_node r :
         saved.xml(QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels")).children("Relationship"))
        if (QString::fromUtf8(r.attribute("Id").value()) == rid)
            drawing = QDir::cleanPath(QStringLiteral("xl/worksheets/") +
                                      QString::fromUtf8(r.attribute("Target").value()));
    ASSERT_EQ(drawing, QStringLiteral("xl/drawings/drawing1.xml"));
    // Anchors count columns and rows from zero and sizes in EMU, 12700 to the point. B83 is
    // therefore column 1, row 82, AA21 is column 26, row 20, and 240 points become 3048000.
    const struct {
        int col, row;
        long long cx, cy;
    } want[] = {{1, 82, 240 * 12700LL, 220 * 12700LL}, {26, 20, 60 * 12700LL, 60 * 12700LL}};
    // Picks the expected row for each anchor, so the anchors must stand in the order the pictures
    // were added.
    int n = 0;
    QSet<int> ids;
    for (pugi::xml_node a : saved.xml(drawing).children("xdr:oneCellAnchor")) {
        // Stops before a third anchor would read past the two expected rows.
        ASSERT_LT(n, 2);
        ids.insert(a.child("xdr:pic").child("xdr:nvPicPr").child("xdr:cNvPr").attribute("id").as_int());
        const pugi::xml_node from = a.child("xdr:from");
        EXPECT_EQ(from.child("xdr:col").text().as_int(), want[n].col);
        EXPECT_EQ(from.child("xdr:row").text().as_int(), want[n].row);
        // Two points of 12700 EMU each make 25400.
        EXPECT_EQ(from.child("xdr:colOff").text().as_llong(), 25400);
        EXPECT_EQ(from.child("xdr:rowOff").text().as_llong(), 25400);
        EXPECT_EQ(a.child("xdr:ext").attribute("cx").as_llong(), want[n].cx);
        EXPECT_EQ(a.child("xdr:ext").attribute("cy").as_llong(), want[n].cy);
        ++n;
    }
    // With no anchor at all the loop body never runs and nothing in it fails; the count catches
    // that.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(ids.size(), 2) << "each picture has an id of its own";
    EXPECT_TRUE(saved.names().contains(QStringLiteral("xl/media/image1.png")));
    // The numbering runs on across formats, and a file given as .jpg is stored under the extension
    // jpeg, which the content type entry below must match.
    EXPECT_TRUE(saved.names().contains(QStringLiteral("xl/media/image2.jpeg")));
    // A package must declare a type for its parts: the pictures are covered by their extension,
    // the drawing by its own part name.
    const QByteArray types = saved.part(QStringLiteral("[Content_Types].xml"));
    EXPECT_TRUE(types.contains("Extension=\"png\"") && types.contains("Extension=\"jpeg\""));
    EXPECT_TRUE(types.contains("/xl/drawings/drawing1.xml"));
}

// Five rows go in below row 11, so what stood in row 12 or lower must turn up five rows further
// down, while rows 1 to 11 keep their places.
TEST_F(XlsxTemplateTest, RowsInsertedBelowARowMoveTheFooterItsMergesPictureAndPrintArea) {
    XlsxTemplate book;
    ASSERT_EQ(book.open(fixture()), XlsxStatus::Ok);
    ASSERT_EQ(book.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
    // Anchored before the rows are inserted, so the picture has to travel with its cell: row 20 is
    // index 19 in the drawing and must end as 24.
    ASSERT_EQ(book.addPicture(QStringLiteral("A20"), image("png"), 50, 50), XlsxStatus::Ok);
    book.insertRowsBelow(11, 5);
    // Addressed after the insertion, so B14 is a cell in one of the new rows 12 to 16.
    book.setValue(QStringLiteral("B14"), QStringLiteral("777"));
    ASSERT_EQ(book.saveAs(out()), XlsxStatus::Ok);

    SavedWorkbook saved(out());
    // The total's label moves from row 12 to 17 and the other label from row 20 to 25.
    EXPECT_EQ(saved.value(kSheet, QStringLiteral("A17")), QStringLiteral("합계"));
    EXPECT_EQ(saved.value(kSheet, QStringLiteral("A25")), QStringLiteral("상호"));
    // The label was in A20 before the insertion; finding nothing there now shows it was moved and
    // not copied.
    EXPECT_FALSE(saved.cell(kSheet, QStringLiteral("A20")));
    EXPECT_STREQ(saved.xml(kSheet).child("mergeCells").child("mergeCell").attribute("ref").value(),
                 "A17:E17");
    // References follow their cells: E30 lies below the insertion and becomes E35, while B3:B11
    // ends at row 11, above the new rows, and is not stretched over them.
    EXPECT_STREQ(saved.cell(kSheet, QStringLiteral("E17")).child("f").text().get(), "SUM(B3:B11)+E35");
    // The new rows take the style and height of row 11.
    for (int r = 12; r <= 16; ++r) {
        EXPECT_EQ(saved.cell(kSheet, QStringLiteral("A%1").arg(r)).attribute("s").as_int(), 2) << r;
        EXPECT_EQ(saved.cell(kSheet, QStringLiteral("B%1").arg(r)).attribute("s").as_int(), 1) << r;
    }
    EXPECT_EQ(saved.value(kSheet, QStringLiteral("B14")), QStringLiteral("777"));
    EXPECT_EQ(saved.xml(QStringLiteral("xl/drawings/drawing1.xml"))
                  .child("xdr:oneCellAnchor")
                  .child("xdr:from")
                  .child("xdr:row")
                  .text()
                  .as_int(),
              24);
    EXPECT_STREQ(
        saved.xml(QStringLiteral("xl/workbook.xml")).child("definedNames").child("definedName").text().get(),
        "Quillon!$A$1:$E$35");
    // Rows stay in order, each once.
    int last = 0;
    // Asking for strictly rising numbers catches a row out of order and a row written twice in one
    // go.
    for (pugi::xml_node r : saved.xml(kSheet).child("sheetData").children("row")) {
        EXPECT_GT(r.attribute("r").as_int(), last);
        last = r.attribute("r").as_int();
    }
}

// Recalculation takes two things together: the flag in the workbook part, and formula cells that
// no longer carry a stored result.
TEST_F(XlsxTemplateTest, TheCopyAsksForRecalculation) {
    XlsxTemplate book;
    ASSERT_EQ(book.open(fixture()), XlsxStatus::Ok);
    ASSERT_EQ(book.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
    book.markRecalcOnOpen();
    ASSERT_EQ(book.saveAs(out()), XlsxStatus::Ok);
    SavedWorkbook saved(out());
    const pugi::xml_node wb = saved.xml(QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(wb.child("calcPr").attribute("fullCalcOnLoad").as_bool());
    // The workbook schema fixes the order of these elements, so calcPr has to come straight after
    // definedNames and cannot simply be appended.
    EXPECT_EQ(wb.child("calcPr").previous_sibling(), wb.child("definedNames")) << "schema order";
    // The formula stays; the result it was saved with goes, so that every program works it out.
    const pugi::xml_node sum = saved.cell(QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("E12"));
    EXPECT_STREQ(sum.child("f").text().get(), "SUM(B3:B11)+E30");
    EXPECT_FALSE(sum.child("v"));
}

// One engine object goes through all the failures in turn, which also shows that a failed call
// leaves it fit for the next open.
TEST_F(XlsxTemplateTest, BadInputGivesAStatusAndNoCopy) {
    XlsxTemplate book;
    // No zip at all.
    const QString notZip = m_dir.filePath(QStringLiteral("plain.xlsx"));
    WriteFileBytes(notZip, "이것은 통합 문서가 아닙니다");
    EXPECT_EQ(book.open(notZip), XlsxStatus::Unreadable);
    EXPECT_FALSE(book.detail().isEmpty());
    // A sheet whose XML is broken.
    QMap<QString, QByteArray> broken = FixtureParts();
    broken[kSheet] = "<worksheet><sheetData><row r=\"1\">";
    // The zip itself is whole, so open succeeds; the broken sheet is noticed only when selectSheet
    // needs its XML.
    ASSERT_EQ(book.open(fixture(broken)), XlsxStatus::Ok);
    EXPECT_EQ(book.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Unreadable);
    // Another sheet name; a Korean one is found by its name like any other.
    ASSERT_EQ(book.open(fixture(FixtureParts(QStringLiteral("렌트입력")))), XlsxStatus::Ok);
    // Asking for a name that is not in the book does not close it: the next two selections succeed
    // on the same open file.
    EXPECT_EQ(book.selectSheet(QStringLiteral("Quillon")), XlsxStatus::NoSheet);
    EXPECT_EQ(book.selectSheet(QStringLiteral("렌트입력")), XlsxStatus::Ok);
    EXPECT_EQ(book.selectSheet(QStringLiteral("표지")), XlsxStatus::Ok);
    // Reads from the sheet selected last, so the cover's text shows that the selection really
    // changed.
    EXPECT_EQ(book.cellText(QStringLiteral("A1")), QStringLiteral("표지"));
    // A picture that is no picture, and one that is not there.
    ASSERT_EQ(book.open(fixture()), XlsxStatus::Ok);
    ASSERT_EQ(book.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
    // The extension promises a JPEG but the bytes are none, so a check of the name alone would let
    // it through.
    const QString fake = m_dir.filePath(QStringLiteral("seal.jpg"));
    WriteFileBytes(fake, "GIF89a not a seal");
    EXPECT_EQ(book.addPicture(QStringLiteral("B2"), fake, 10, 10), XlsxStatus::BadPicture);
    EXPECT_EQ(book.addPicture(QStringLiteral("B2"), m_dir.filePath(QStringLiteral("none.png")), 10, 10),
              XlsxStatus::BadPicture);
    // A folder that does not exist, or a file where the folder should be: nothing written.
    EXPECT_EQ(book.saveAs(m_dir.filePath(QStringLiteral("missing/copy.xlsx"))), XlsxStatus::Unwritable);
    // A plain file named Temp takes the place of the folder, so the path cannot be written
    // whatever rights the test runs with.
    WriteFileBytes(m_dir.filePath(QStringLiteral("Temp")), "a file, not a folder");
    EXPECT_EQ(book.saveAs(m_dir.filePath(QStringLiteral("Temp/copy.xlsx"))), XlsxStatus::Unwritable);
    // saveAs must not create the folder it was pointed at.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
}

// The open book stays usable after a save: a later change and a second saveAs need no new open.
TEST_F(XlsxTemplateTest, ACopySavedAgainReplacesTheFirstWhole) {
    XlsxTemplate book;
    ASSERT_EQ(book.open(fixture()), XlsxStatus::Ok);
    ASSERT_EQ(book.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
    book.setValue(QStringLiteral("B3"), QStringLiteral("1"));
    ASSERT_EQ(book.saveAs(out()), XlsxStatus::Ok);
    book.setValue(QStringLiteral("B3"), QStringLiteral("2"));
    ASSERT_EQ(book.saveAs(out()), XlsxStatus::Ok);
    SavedWorkbook saved(out());
    EXPECT_EQ(saved.value(kSheet, QStringLiteral("B3")), QStringLiteral("2"));
    // No half-written neighbour is left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("copy*")}, QDir::Files),
              QStringList{QStringLiteral("copy.xlsx")});
}

// A disk that fills up while the copy is written: the earlier copy stays whole and nothing
// half-written is left beside it. The file size limit stands in for the full disk.
TEST_F(XlsxTemplateTest, AFullDiskLeavesTheEarlierCopyWholeAndNoPartBehind) {
    XlsxTemplate book;
    ASSERT_EQ(book.open(fixture()), XlsxStatus::Ok);
    ASSERT_EQ(book.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
    book.setValue(QStringLiteral("B3"), QStringLiteral("1"));
    ASSERT_EQ(book.saveAs(out()), XlsxStatus::Ok);
    // The bytes of the good copy are kept so that it can be compared whole after the failed save.
    const QByteArray earlier = ReadFileBytes(out());
    // Syllables that do not compress: a copy larger than what the disk still takes.
    QRandomGenerator random(36);
    // 11172 is the number of Hangul syllables from U+AC00 on. Drawn evenly they carry about 13.4
    // bits each, so 20000 of them cannot shrink much below 33 KB, far above the limit set below.
    // The fixed seed gives the same text in each run.
    QString big;
    for (int i = 0; i < 20000; ++i)
        big += QChar(char16_t(0xAC00 + random.bounded(11172)));
    book.setText(QStringLiteral("B4"), big);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard one stays, because an ordinary process could not
    // raise it again afterwards.
    rlimit small = old;
    small.rlim_cur = 2048;
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the engine can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are back: both
    // hold for the whole process, and would also hit a test report being written to a file.
    const XlsxStatus status = book.saveAs(out());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(status, XlsxStatus::Unwritable);
    EXPECT_FALSE(book.detail().isEmpty());
    EXPECT_EQ(ReadFileBytes(out()), earlier);
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("copy*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("copy.xlsx")});
}

// A text counts as a number only if turning it into one loses nothing: no leading zero, sign other
// than minus, separator, exponent, blank or bare point. Fifteen digits are the most that
// spreadsheets keep exactly, so a sixteenth makes it text.
TEST(PlainNumberText, OnlyPlainDigitsBecomeNumbers) {
    const struct {
        const char* text;
        bool number;
    } cases[] = {{"110000", true},
                 {"-5", true},
                 {"0", true},
                 {"0.25", true},
                 {"12.50", true},
                 {"03", false},
                 {"00", false},
                 {"1,000", false},
                 {"1e5", false},
                 {" 5", false},
                 {"+5", false},
                 {"-", false},
                 {"", false},
                 {".5", false},
                 {"5.", false},
                 {"1234567890123456", false},
                 {"123456789012345", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainNumberText(QString::fromLatin1(c.text)), c.number) << c.text;
}

} // namespace
