// The program's own templates: built the same to the byte on every run, each with the sheet its
// document fills and a cell at every address of its map.
#include "TestFiles.h"
#include "WorkbookFixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the template generator as a separate process into temporary folders and inspects the
// workbooks it writes. One test generates twice and compares file names and bytes, between the two
// runs and with the folder the print tests use. The other generates once and walks a table of
// expected addresses, merged ranges and sheet names, opening each listed workbook as saved XML.
// Both go through generate() and stop if it fails. When a template's layout changes, its row in
// the table has to change with it.
const QString kGenerator = QStringLiteral(ORV_BINARY_DIR "/printing/templates/orvessa-templates");

// Runs the generator with the target folder as its only argument and reports whether it succeeded.
// The folder must already exist in these tests; QTemporaryDir creates it.
bool generate(const QString& folder) {
    // Local to the call, so each run is a new process and nothing kept in memory can carry over
    // from the first build to the second.
    QProcess p;
    p.start(kGenerator, {folder});
    // The order of the checks matters. waitForFinished is false when the program could not be
    // started or is still running after 60 seconds, and an exit code means something only after a
    // normal exit, so a crash is ruled out before the code is read.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// An xlsx file is a zip archive, whose entries carry time stamps, so two runs agree only if
// neither the clock nor any unordered iteration finds its way into the output.
TEST(Templates, TwoBuildsGiveTheSameBytes) {
    // Two separate folders, so that the second run cannot overwrite the first or find its files
    // already there.
    QTemporaryDir a, b;
    // Fatal, because after a failed run the comparisons below would only report a long list of
    // missing files and hide the cause.
    ASSERT_TRUE(generate(a.path()));
    ASSERT_TRUE(generate(b.path()));
    // Sorted by name without regard to case, which is QDir's default. That is why the long01 and
    // long02 files stand between the Insu files and Month in the list below.
    const QStringList files = QDir(a.path()).entryList(QDir::Files);
    // The whole list must match, so a file too many fails as well as one too few. A new template
    // has to be entered at its sorted place. The parentheses around the list keep the macro from
    // taking its commas as separate arguments.
    EXPECT_EQ(files, (QStringList{QStringLiteral("Acc.xlsx"), QStringLiteral("AccB.xlsx"),
                                  QStringLiteral("Contract01.xlsx"), QStringLiteral("Contract02.xlsx"),
                                  QStringLiteral("Contract03.xlsx"), QStringLiteral("Contract05.xlsx"),
                                  QStringLiteral("Contract07.xlsx"), QStringLiteral("Contract08.xlsx"),
                                  QStringLiteral("Contract09.xlsx"), QStringLiteral("Contract10.xlsx"),
                                  QStringLiteral("Fine01.xlsx"), QStringLiteral("Fine02.xlsx"),
                                  QStringLiteral("Fine03.xlsx"), QStringLiteral("Fine04.xlsx"),
                                  QStringLiteral("Fine05.xlsx"), QStringLiteral("Fine06.xlsx"),
                                  QStringLiteral("Fine07.xlsx"), QStringLiteral("Fine08.xlsx"),
                                  QStringLiteral("Insu1.xlsx"), QStringLiteral("Insu11.xlsx"),
                                  QStringLiteral("Insu2.xlsx"), QStringLiteral("Insu3.xlsx"),
                                  QStringLiteral("Insu4.xlsx"), QStringLiteral("Insu6.xlsx"),
                                  QStringLiteral("Insu7.xlsx"), QStringLiteral("InsuA.xlsx"),
                                  QStringLiteral("InsuB.xlsx"), QStringLiteral("InsuC.xlsx"),
                                  QStringLiteral("long01.xlsx"), QStringLiteral("long02.xlsx"),
                                  QStringLiteral("Month.xlsx"),
                                  QStringLiteral("Order0.xlsx"), QStringLiteral("Order1.xlsx"),
                                  QStringLiteral("PartnerDoc.xlsx"), QStringLiteral("PrintMonthSum.xlsx"),
                                  QStringLiteral("TaxView.xlsx"),
                                  QStringLiteral("최고서및내용증명.xlsx")}));
    // The names come from the first folder. A file that the second run did not write shows up here
    // as a difference in bytes.
    for (const QString& f : files) {
        const QByteArray first = ReadFileBytes(a.filePath(f));
        // Checked on its own, because two empty results would compare as equal and pass the next
        // line.
        EXPECT_FALSE(first.isEmpty());
        // The bytes are compared and not the cells, so a change in part order, compression or
        // metadata counts as a difference too.
        EXPECT_EQ(first, ReadFileBytes(b.filePath(f))) << f.toStdString();
    }
    // The copies beside the program are the ones this build made.
    for (const QString& f : files)
        EXPECT_EQ(ReadFileBytes(a.filePath(f)),
                  ReadFileBytes(QStringLiteral(ORV_BINARY_DIR "/apps/Reports/") + f))
            << f.toStdString();
}

// Ties the generated workbooks to the addresses the documents are filled at. A template without a
// row in the table is checked only for its name and its bytes, by the test above.
TEST(Templates, EachHoldsItsSheetAndTheCellsOfItsMap) {
    QTemporaryDir dir;
    // One run serves the whole table, as each row only reads its own file.
    ASSERT_TRUE(generate(dir.path()));
    // One row for each template checked. sheetName comes last and has a default, so a row names it
    // only when its sheet is called something else, as the rows for PartnerDoc.xlsx and Insu4.xlsx
    // do.
    const struct {
        // Held as UTF-8, since one of the file names is Korean; it is decoded as such when the
        // path is built.
        const char* file;
        // Addresses that must exist in the sheet, whether or not they hold a value. For tables
        // that grow, the first line row is what counts: long01 starts its lines at row 19, and
        // long02 at row 5, with B11 and AF11 marking the last of its seven.
        QStringList cells;
        // Each range is looked up as written, both corners included, so a merge that is one column
        // wider fails. An empty list, as for Insu1.xlsx, means that no merge is asked for, not
        // that there may be none.
        QStringList merged; // value ranges the print fills as one cell
        const char* sheetName = "Quillon";
    } cases[] = {
        {"Order0.xlsx",
         {"E2",  "B4",  "E4",  "B12", "E12", "B13", "E13", "B14", "B15", "B16", "B19", "E19", "B20",
          "E20", "B21", "C21", "E21", "B22", "A24", "A25", "B7",  "B8",  "B9",  "E7",  "E8"},
         {"B14:E14", "B9:E9", "A24:E24", "A25:E25"}},
        {"Order1.xlsx",
         {"D4", "M4", "D9", "D10", "D11", "M11", "D14", "D15", "D16", "D17", "D18", "D20", "M20", "A23",
          "D21", "D6", "M6"},
         {"D10:P10", "A23:P23", "D21:P21", "M6:P6"}},
        {"Contract01.xlsx", {"CC9", "CC13", "I17", "AQ17", "AX17", "CC17", "W45", "AD45", "AI45", "AN45", "AS45", "W49", "AD49", "AI49", "AN49", "AS49", "W53", "AD53", "AI53", "AN53", "AS53", "M61", "AV61", "CB61", "CB49", "CB65", "CB69", "M65", "AV65", "M69", "I57", "AB57", "AV69", "A9", "A13", "A15", "AA9", "AA13", "AA15", "M3", "S57", "BY5", "A118", "BG112", "S21", "M6", "S29", "AX21", "CC21", "S25", "AX25", "BF25", "BQ41", "CB41", "BQ48", "CB48"}, {"AQ17:AW19", "AX17:BP19", "S57:AA59", "CB49:CN51", "BG112:CN113", "A118:CN118", "BQ41:CA41", "CB48:CN48"}},
        {"Contract05.xlsx", {"CC9", "CC13", "I17", "AQ17", "AX17", "CC17", "W45", "AD45", "AI45", "AN45", "AS45", "W49", "AD49", "AI49", "AN49", "AS49", "W53", "AD53", "AI53", "AN53", "AS53", "M61", "AV61", "CB61", "CB49", "CB65", "CB69", "M65", "AV65", "M69", "I57", "AB57", "AV69", "A9", "A13", "A15", "AA9", "AA13", "AA15", "M3", "S57", "BY5", "A118", "BG112", "S21", "M6", "S29", "AX21", "CC21", "S25", "AX25", "BF25", "BQ41", "CB41", "BQ48", "CB48"}, {"AQ17:AW19", "AX17:BP19", "S57:AA59", "CB49:CN51", "BG112:CN113", "A118:CN118", "BQ41:CA41", "CB48:CN48"}},
        {"Contract08.xlsx", {"CC9", "CC13", "I17", "AQ17", "AX17", "CC17", "W45", "AD45", "AI45", "AN45", "AS45", "W49", "AD49", "AI49", "AN49", "AS49", "W53", "AD53", "AI53", "AN53", "AS53", "M61", "AV61", "CB61", "CB49", "CB65", "CB69", "M65", "AV65", "M69", "I57", "AB57", "AV69", "A9", "A13", "A15", "AA9", "AA13", "AA15", "M3", "S57", "BY5", "A118", "BG112", "S21", "M6", "S29", "AX21", "CC21", "S25", "AX25", "BF25", "BQ41", "CB41", "BQ48", "CB48"}, {"AQ17:AW19", "AX17:BP19", "S57:AA59", "CB49:CN51", "BG112:CN113", "A118:CN118", "BQ41:CA41", "CB48:CN48"}},
        {"Contract02.xlsx", {"CC9", "CC13", "I17", "AQ17", "AX17", "CC17", "W45", "AD45", "AI45", "AN45", "AS45", "W49", "AD49", "AI49", "AN49", "AS49", "W53", "AD53", "AI53", "AN53", "AS53", "M61", "AV61", "CB61", "CB49", "CB65", "CB69", "M65", "AV65", "M69", "I57", "AB57", "AV69", "A9", "A13", "A15", "AA9", "AA13", "AA15", "M3", "S57", "BY5", "A118", "BG112", "S21", "M6", "S29", "AX21", "CC21", "S25", "AX25", "BF25", "CB53", "CB57", "BQ41", "CB41", "BQ48", "CB48"}, {"AQ17:AW19", "AX17:BP19", "S57:AA59", "CB49:CN51", "BG112:CN113", "A118:CN118", "CB53:CN55", "CB57:CN59", "BQ41:CA41", "CB48:CN48"}},
        {"Contract10.xlsx",
         {"AP6",  "A13",  "M13",  "AB13", "AP13", "AB19", "AP19", "AB25", "AL25", "AU25", "AF28", "AT28",
          "AF32", "AT32", "AF35", "AT35", "AT38", "AT41", "AB64", "AB69", "AC74", "AG74", "AB80", "AP80",
          "AF85", "AP90", "AP64", "AP69", "A19",  "O19",  "A25",  "O25",  "A31",  "O31",  "A37",  "O37",
          "A43",  "O43",  "A48",  "O48",  "A54",  "O54",  "A97",  "AP97", "A111", "AP111"},
         {"AP64:BH67", "AP69:BH72", "AP90:BH93", "O25:AA27", "A97:AO98", "AP111:BH112"}},
        {"Contract09.xlsx",
         {"C2",  "D2",  "E2",  "F2",  "G2",  "I2",  "M2",  "N2",  "O2",  "R2",  "T2",  "Y2",  "Z2",  "AA2",
          "AB2", "AC2", "AD2", "AG2", "AH2", "AI2", "AK2", "AL2", "AM2", "AO2", "AQ2", "AS2", "AU2", "BA2",
          "U2",  "V2",  "W2",  "X2",  "A10", "A12", "C10", "C12", "A14", "C14", "A16", "A18", "C16", "C18",
          "A20", "C20", "A31", "D31", "A38", "D38"},
         {"A31:C31", "D38:E38"}},
        {"Contract07.xlsx",
         {"G3",  "E6",  "F6",  "H6",  "F8",  "E10", "E12", "H10", "H12", "E18", "H18", "E20", "F20", "H20",
          "E30", "E36", "D46", "B43", "A6",  "A8",  "C6",  "C8",  "A10", "A12", "C10", "C12", "A14", "C14",
          "A16", "A18", "C16", "C18", "A20", "C20", "D31", "E31", "G35", "H35"},
         {"E10:F10", "E12:F12", "E30:F30", "D46:E46", "E31:F31", "E35:F35"}},
        {"Contract03.xlsx",
         {"V4",  "B10", "L10", "Q9",  "R9",  "T9",  "W9",  "X9",  "Q13", "R13", "T13", "W13", "X13", "Q17",
          "R17", "T17", "W17", "X17", "P22", "Q22", "Q24", "S21", "B63", "J63", "B65", "J65", "B67", "J67",
          "W22", "W24", "W38", "W26", "W28", "W30", "W32", "W34", "W36", "W40", "W42", "W45", "P57", "C16",
          "K16", "C19", "C21", "L21", "L22", "C24", "K24", "C28", "K27", "C30", "C32", "L31", "L32", "C35",
          "K35", "S47", "W47", "S55", "W55"},
         {"S21:Z21", "W38:Z38", "P57:Z57", "C21:J21", "S47:V47", "W55:Z55"}},
        {"TaxView.xlsx",
         {"AA2", "AD2", "AA3", "CB4", "CC4", "E6", "L6", "E8", "E10", "L10", "U6", "AB6", "U8", "U10", "AB10",
          "AB13", "A14", "C14", "D14", "CB14", "CB15", "AD20", "A21", "F21", "K21", "P21", "U21", "A16", "B16",
          "C16", "I16", "L16", "O16", "T16", "Z16", "Z19"},
         {"E6:I7", "U8:AF9", "A21:E21", "C19:H19", "AB13:AF14"}},
        {"long02.xlsx",
         {"J2", "Y2", "J3", "Y3", "AE3", "B15", "E17", "E18", "E19", "X16", "X17", "X18", "X19", "I12", "B5", "D5",
          "E5", "L5", "V5", "Y5", "AA5", "AD5", "AF5", "B11", "AF11"},
         {"J2:U2", "Y2:AH2", "J3:U3", "B15:AH15", "X16:AH16", "X19:AD19"}},
        {"long01.xlsx",
         {"P5", "P6", "P7", "J6", "E5", "E7", "B15", "B10", "B11", "B12", "B29", "B19", "C19", "D19", "G19", "I19",
          "M19", "O19", "P19", "Q19", "R19", "R28"},
         {"B15:R15", "B29:R29", "P7:R7"}},
        {"Fine01.xlsx", {"A1", "A3", "A5", "A6", "A13", "C19", "F19", "I19", "N19", "A35", "A38", "A39", "M38"},
         {"I19:M19", "A13:P13", "A39:L39"}},
        {"Fine03.xlsx", {"A1", "A3", "A5", "A6", "A13", "C19", "F19", "I19", "N19", "A35", "A38", "A39", "M38"},
         {"I19:M19", "A13:P13", "A39:L39"}},
        {"Fine04.xlsx", {"A2", "A5", "H5", "H6", "I9", "B9", "C9", "B10", "A44"}, {"C9:G9", "B10:J10", "A44:J44"}},
        {"Fine06.xlsx",
         {"C5", "E5", "C6", "C7", "C8", "C9", "B10", "B14", "B15", "B16", "B17", "B18", "A22", "C23", "C24", "C25",
          "F25", "A26"},
         {"B10:F10", "B16:F16", "A22:F22", "C24:F24", "A26:F26"}},
        {"Fine07.xlsx",
         {"B3", "B4", "B12", "B13", "B14", "B15", "B16", "B19", "B20", "B21", "B22", "B30", "B31", "D31", "B32", "B33",
          "D33"},
         {"B22:D22", "B30:D30", "B32:D32", "B33:C33"}},
        {"Fine08.xlsx",
         {"A3", "A5", "A6", "A13", "D19", "L19", "D21", "L21", "D23", "L23", "D25", "L25", "A33", "A35", "A36", "M35"},
         {"D23:I23", "L25:P25", "A35:L35", "A36:L36"}},
        {"Acc.xlsx",
         {"F5", "R5", "F6", "R6", "F7", "F10", "F11", "F12", "F13", "F14", "F15", "P10", "P11", "P12", "P13", "P14",
          "P15", "F27", "P27", "B28", "D35", "I35", "D36", "I36", "N35", "S35", "N36", "S36"},
         {"B28:W32", "F27:L27", "S36:W36"}},
        {"AccB.xlsx",
         {"H6", "C6", "C7", "H7", "C8", "C9", "C10", "I13", "C16", "I16", "C17", "C18", "I18", "C22", "C23"},
         {"C10:J11", "C17:J17"}},
        {"최고서및내용증명.xlsx",
         {"E4", "E5", "E6", "E7", "E8", "E14", "E15", "E16", "E17", "E18", "E19", "E24", "H24", "E25", "E26"},
         {"E15:H15", "E5:G5", "E7:H7", "E19:H19", "E24:G24", "E25:H25"}},
        {"PartnerDoc.xlsx",
         {"F9", "F10", "C11", "L15", "G18", "G21", "G27", "G29", "T39", "R9", "R10", "R11", "R12"},
         {"F9:J9", "F10:J10", "C11:J11", "L15:P15", "G18:M18", "G21:M21", "G27:M27", "G29:M29", "T39:X39", "R9:X9",
          "R10:X10", "R11:X11", "R12:X12"},
         "거래명세서"},
        {"PrintMonthSum.xlsx", {"B1", "T1", "B5", "AJ5", "AK5", "AL5", "B16", "B17", "AJ17", "AK17", "AL17"},
         {"B1:S1", "T1:AL1"}},
        {"Insu3.xlsx",
         {"Z3", "F5", "U5", "F8", "U8", "F9", "U9", "F10", "U10", "H12", "F13", "U13", "F14", "U14", "F15", "F16",
          "F17", "F18", "Z18", "B19", "X20", "N22", "W22", "AA22", "D28", "E28", "F28", "H28", "I28", "K28", "L28", "M28",
          "N28", "O28", "D30", "K30", "D32", "T32", "D34", "K34", "A37", "A40", "B40"},
         {"F16:AD16", "F17:AD17", "N22:V22", "W22:Z22", "AA22:AC22", "T32:AD32"}},
        {"Insu7.xlsx", {"Q22", "W22", "AA22", "F16"}, {"Q22:V22"}},
        {"Insu1.xlsx", {"Z3", "F5", "F15", "F16", "F17", "F18", "Z18", "X20", "T32", "A37", "A40", "B40"}, {}},
        {"InsuB.xlsx",
         {"D7", "Q7", "D9", "Q9", "D11", "Q11", "D13", "I13", "S13", "A22", "A25", "A27", "N27", "D32", "D33",
          "J33", "D35", "D37", "I37", "Q43", "W43", "W31", "X31", "Y31", "Z31", "AA31", "AB31", "AC31", "A41",
          "R33", "X33", "R37", "X37", "R35", "R32"},
         {"S13:AD13", "Q43:V43", "W43:AD43", "R35:AD35"}},
        {"Insu4.xlsx",
         {"A54", "B54", "C54", "D54", "E54", "F54", "G54", "H54", "I54", "J54", "K54", "L54", "M54", "N54", "O54",
          "P54", "Q54", "R54", "S54", "T54", "A53", "T53", "C27", "F27", "C28", "F28", "C29", "C30"},
         {"C13:H13", "C22:H22"},
         "렌트입력"},
        {"InsuA.xlsx",
         {"F5", "V5", "F6", "V6", "F7", "V7", "CB4", "F17", "M17", "F19", "F21", "M21", "P27", "U27", "AA27", "CB14",
          "CB15", "B25", "D25", "E25", "B27", "C27", "C22", "S22", "U22", "W22", "Y22", "AA22", "AC22", "I39", "I40",
          "F29"},
         {"V7:AD7", "P27:T27", "I39:AD39", "C22:R22"}},
        {"InsuC.xlsx",
         {"D14", "D5", "D6", "H6", "R6", "D9", "N9", "D10", "D19", "D11", "D22", "N10", "I13", "K13", "L13", "N13",
          "O13", "Q13", "R13", "T13", "U13", "Z13", "D13", "W14", "W9", "N11", "W10", "C19", "S19", "U19", "W19",
          "Y19", "AA19", "AC19", "C22", "S22", "U22", "W22", "Y22", "AA22", "AC22", "I14", "N14", "D28", "P28",
          "Y28", "D29", "P29", "D30"},
         {"D19:R19", "D22:R22", "Y19:Z19", "Y22:Z22", "W14:AD14"}},
    };
    // Most checks in the loop are non-fatal, so one run lists the missing cells and merges of many
    // templates together.
    for (const auto& c : cases) {
        // The failure messages below name only an address or a range, and many templates share the
        // same ones, so the trace adds which file it was.
        SCOPED_TRACE(c.file);
        SavedWorkbook book(dir.filePath(QString::fromUtf8(c.file)));
        // Fatal, since nothing below could be read from a workbook that did not open. It ends the
        // whole test, so the templates after this one are not looked at in that run.
        ASSERT_TRUE(book.ok());
        // A missing part or element gives an empty node here, and reading on from it yields empty
        // text. The comparisons then fail with a message instead of crashing.
        const pugi::xml_node sheets = book.xml(QStringLiteral("xl/workbook.xml")).child("sheets");
        // Only the first sheet's name is compared; further sheets would go unnoticed.
        EXPECT_STREQ(sheets.child("sheet").attribute("name").value(), c.sheetName);
        // The part that the print tests read their cells from as well.
        const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
        // The cell element itself must be there, so an address that is blank but styled passes and
        // one the generator never wrote fails.
        for (const QString& ref : c.cells)
            EXPECT_TRUE(book.cell(sheet, ref)) << ref.toStdString();
        // The merges are collected once for each book, so that the ranges can be looked up in any
        // order and extra merges in the template do no harm.
        QStringList merges;
        for (pugi::xml_node m : book.xml(sheet).child("mergeCells").children("mergeCell"))
            merges << QString::fromUtf8(m.attribute("ref").value());
        // A range lost here would leave a long value in its first cell alone. For example,
        // A118:CN118 in the contracts has to be one merge across the sheet, not several beside
        // each other.
        for (const QString& m : c.merged)
            EXPECT_TRUE(merges.contains(m)) << m.toStdString();
        // A4, a print area, and the Korean font.
        EXPECT_EQ(book.xml(sheet).child("pageSetup").attribute("paperSize").as_int(), 9);
        // This is the built-in name under which a workbook stores a print area. Only the first
        // defined name is read, so another name placed before it would fail the check even with a
        // print area present.
        EXPECT_STREQ(book.xml(QStringLiteral("xl/workbook.xml"))
                         .child("definedNames")
                         .child("definedName")
                         .attribute("name")
                         .value(),
                     "_xlnm.Print_Area");
        // The search runs over the raw bytes of the style part. It shows that the font is named
        // there, not that each cell uses it.
        EXPECT_TRUE(book.part(QStringLiteral("xl/styles.xml")).contains("Noto Sans CJK KR"));
    }
}

} // namespace
