/*
 * Checks the way of a tariff workbook from the file to the stored rental charges: reading the
 * first sheet, cutting and checking its rows, converting them and replacing the model's tariffs.
 * Most workbooks are generated on the spot by writeXlsx from rows that the fixture's sheet()
 * builds, and one old .xls comes from the test data. The dialog is driven without being shown, and
 * its messages are collected in msgs. A tariff stored beforehand serves as the witness: whenever
 * an import is refused, it must still be there unchanged.
 */
#include "CarCodeTestHelpers.h"
#include "TestFiles.h"

#include "widgets/inputs/FileChooser.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "fleet/models/TariffImport.h"
#include "fleet/models/WorkbookReader.h"
#include "fleet/models/ui/dlgUpdateCarCodeAmt.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <zip.h>

namespace {

// A small .xlsx of its own: a workbook part naming the sheets and the first sheet's cells as inline
// strings, one XML part per sheet.
QString writeXlsx(const QString& path, const QList<QStringList>& rows, int sheets = 1) {
    // The ampersand has to be replaced first; the other way round, the one in "&lt;" would be
    // escaped again.
    auto escape = [](QString t) {
        return t.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    };
    QString sheetXml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                                      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
    for (int r = 0; r < rows.size(); ++r) {
        sheetXml += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (int c = 0; c < rows[r].size(); ++c) {
            // An empty cell is left out of the XML altogether, as the format allows. The reader
            // must therefore place cells by their reference: with D2 missing, E2 still belongs in
            // the fifth column.
            if (rows[r][c].isEmpty())
                continue;
            // The column letter is counted up from A, so a row may have at most 26 cells.
            sheetXml += QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\"><is><t>%3</t></is></c>")
                            .arg(QChar(u'A' + c))
                            .arg(r + 1)
                            .arg(escape(rows[r][c]));
        }
        sheetXml += QStringLiteral("</row>");
    }
    sheetXml += QStringLiteral("</sheetData></worksheet>");
    QString book = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
                                  "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                  "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>");
    QString rels = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    for (int s = 1; s <= sheets; ++s) {
        // The sheet's r:id and the relationship's Id have to agree, since that is how the reader
        // gets from the workbook part to the sheet's file.
        book += QStringLiteral("<sheet name=\"요금%1\" sheetId=\"%1\" r:id=\"rId%1\"/>").arg(s);
        rels += QStringLiteral("<Relationship Id=\"rId%1\" Target=\"worksheets/sheet%1.xml\" Type=\"x\"/>").arg(s);
    }
    book += QStringLiteral("</sheets></workbook>");
    rels += QStringLiteral("</Relationships>");
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // libzip does not copy a source buffer and reads it only in zip_close(), so the bytes must
    // live until then. The list may move its elements as it grows, but each QByteArray's data
    // stays where it is on the heap.
    QList<QByteArray> keep;
    auto add = [&](const char* name, const QString& text) {
        keep << text.toUtf8();
        zip_source_t* src = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        zip_file_add(z, name, src, ZIP_FL_OVERWRITE);
    };
    add("xl/workbook.xml", book);
    add("xl/_rels/workbook.xml.rels", rels);
    for (int s = 1; s <= sheets; ++s)
        add(QStringLiteral("xl/worksheets/sheet%1.xml").arg(s).toUtf8().constData(),
            s == 1 ? sheetXml : QStringLiteral("<worksheet><sheetData/></worksheet>"));
    zip_close(z);
    return path;
}

class TariffImportTest : public CarCodeTest {
protected:
    QTemporaryDir dir;
    int model = 0;
    FileChooser previous;

    void SetUp() override {
        CarCodeTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM RentCharge"));
        model = addModel(QStringLiteral("아반떼"), small, QStringLiteral("0"), QStringLiteral("0"));
        // Tariffs stored before: an import that fails must leave them.
        shopSql(QStringLiteral("INSERT INTO RentCharge (CarSubID, RentTime, RentAmt, RegDt) VALUES (?, 24, 55000, now())"),
                {model});
    }
    // Builds a sheet in the import's layout: the model code alone in A1, then one row per time.
    // Fees rise by 10,000 from 50,000, so each row can be recognised after the save; the fourth
    // cell is left empty and the fifth has a comma, to cover NULL and number reading.
    QList<QStringList> sheet(const QStringList& times, const QString& code = {}) {
        QList<QStringList> rows{{code.isEmpty() ? QString::number(model) : code}};
        int fee = 40000;
        for (const QString& t : times)
            rows << QStringList{t, QString::number(fee += 10000), QStringLiteral("5000"), QString(), QStringLiteral("3,000")};
        return rows;
    }
    // Turns each stored tariff into one text with "-" for NULL, so the one from SetUp reads
    // "24/55000/-/-/-".
    QStringList stored() {
        QSqlQuery q = shopSql(QStringLiteral("SELECT RentTime, RentAmt, Exempt10, Exempt30, Navvy FROM RentCharge "
                                             "WHERE CarSubID = ? ORDER BY RentTime"),
                              {model});
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < 5; ++i)
                r << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << r.join(QLatin1Char('/'));
        }
        return out;
    }
};

TEST(TariffSheetRules, UnitWordsRowsEndAndChecks) {
    for (const char* t : {"12hr", "12h", "12시", "12hour", " 12 "})
        EXPECT_EQ(StripRentTimeUnits(QString::fromUtf8(t)), QStringLiteral("12")) << t;
    // Only the one unit character is removed, so what remains is still not a number and is refused
    // later at conversion.
    EXPECT_EQ(StripRentTimeUnits(QStringLiteral("6시간")), QStringLiteral("6간"));
    const QList<QStringList> rows{{"1", "x", "y", "z", "w", "dropped"}, {"6", "1"}, {" "}, {"24", "2"}};
    // The blank first cell ends the data: the row for 24 after it is lost, and so is the sixth
    // cell of the first row. Two rows remain, too few for the check below, which wants at least
    // four including the model code.
    const QList<QStringList> cut = CutTariffSheet(rows);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut[0].size(), kTariffSheetCols);
    EXPECT_EQ(CheckTariffSheet(cut), TariffSheetCheck::NoData);
    EXPECT_EQ(CheckTariffSheet({{"a"}, {"6", "1"}, {"7"}, {"8"}}), TariffSheetCheck::BadModelCode);
    EXPECT_EQ(CheckTariffSheet({{"1"}, {"6", ""}, {"7"}, {"8"}}), TariffSheetCheck::NoFee);
    EXPECT_EQ(CheckTariffSheet({{"1"}, {"6", "많이"}, {"7"}, {"8"}}), TariffSheetCheck::BadFee);
    EXPECT_EQ(CheckTariffSheet({{"1"}, {"6", "1,000"}, {"7"}, {"8"}}), TariffSheetCheck::Ok);
    const TariffConversion bad = ConvertTariffRows({{"1"}, {"6", "1"}, {"7", "-"}});
    // Row and column count from 1 as in the spreadsheet, so the "-" in the third row's fee is
    // reported as 3 and 2.
    EXPECT_EQ(bad.badRow, 3);
    EXPECT_EQ(bad.badCol, 2);
}

// One table over generated workbooks: what the reading says, and what a save then leaves stored.
TEST_F(TariffImportTest, GeneratedWorkbooksFromReadingToSaving) {
    const QString noData = QStringLiteral("요금데이터 : 요금데이터가 없습니다. 엑셀파일을 확인하여 주십시오.!");
    const QString before = QStringLiteral("24/55000/-/-/-");
    struct Case {
        const char* name;
        QList<QStringList> rows;
        QString readMessage; // empty: the reading passes and the save runs
        QString saveMessage;
        QStringList after;
    } cases[] = {
        {"empty A1", [&] { auto r = sheet({"6", "12", "24"}); r[0][0] = QString(); return r; }(), noData, {}, {before}},
        {"three rows", sheet({"6", "12"}), noData, {}, {before}},
        {"unknown model", sheet({"6", "12", "24"}, QStringLiteral("987654")), {},
         QStringLiteral("차종번호 오류 : 등록된 차종번호가 아닙니다. 차종관리에서 확인하신후 등록하시길 바랍니다.!!!"), {before}},
        {"unit words", sheet({"12hr", "12h", "12시", "12hour"}), {},
         QStringLiteral("요금등록 완료!!! :  정상적으로 아반떼에 대한 대여요금을 등록하였습니다.!!!"),
         {"12/50000/5000/-/3000", "12/60000/5000/-/3000", "12/70000/5000/-/3000", "12/80000/5000/-/3000"}},
        {"6시간 refused before the delete", sheet({"6", "12", "6시간"}), {},
         QStringLiteral("요금데이터 : 4행 1열의 값(6시간)이 숫자가 아닙니다. 엑셀파일을 확인하여 주십시오.!"), {before}},
        {"a fee that is no number", sheet({"6", "12", "24"}), {}, {}, {}},
    };
    // The last case is the plain sheet with one cell spoiled: indexes 3 and 3 are row 4, column 4
    // in the message. The 5 is its place in the table, so a case put in before it means changing
    // these lines too.
    cases[5].rows[3][3] = QStringLiteral("1-2");
    cases[5].saveMessage = QStringLiteral("요금데이터 : 4행 4열의 값(1-2)이 숫자가 아닙니다. 엑셀파일을 확인하여 주십시오.!");
    cases[5].after = QStringList{before};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same single tariff, so a refused import must leave exactly
        // that text and an accepted one must have replaced it.
        shopSql(QStringLiteral("DELETE FROM RentCharge"));
        shopSql(QStringLiteral("INSERT INTO RentCharge (CarSubID, RentTime, RentAmt, RegDt) VALUES (?, 24, 55000, now())"),
                {model});
        dlgUpdateCarCodeAmt dlg;
        msgs.clear();
        dlg.readWorkbook(writeXlsx(dir.filePath(QStringLiteral("요금.xlsx")), c.rows));
        ASSERT_GE(msgs.count(), 1);
        auto* save = dlg.findChild<QPushButton*>(QStringLiteral("BtnFunc_0"));
        if (!c.readMessage.isEmpty()) {
            EXPECT_EQ(msgs.last().text, c.readMessage);
            EXPECT_TRUE(save->isHidden());
        } else {
            EXPECT_EQ(msgs.last().title, QStringLiteral("요금데이터 추출완료!!!"));
            // isHidden() is the right question here: the dialog is never shown, so isVisible()
            // would be false for the button either way.
            EXPECT_FALSE(save->isHidden());
            msgs.clear();
            dlg.BtnFunc_Click(0);
            ASSERT_GE(msgs.count(), 1);
            EXPECT_EQ(msgs.last().text, c.saveMessage);
        }
        EXPECT_EQ(stored(), c.after);
        EXPECT_FALSE(gBusy);
    }
}

TEST_F(TariffImportTest, AnOldXlsWorkbookLoadsAndSaves) {
    // The file names model 9001, so the row needs that very id, and OVERRIDING SYSTEM VALUE lets
    // the insert set an identity column. Setting model afterwards points stored() at it.
    shopSql(QStringLiteral("INSERT INTO CarCode (CarSubID, CarSubNm, CarType, RegDt) OVERRIDING SYSTEM VALUE "
                           "VALUES (9001, '쏘나타', ?, now())"),
            {mid});
    model = 9001;
    WorkbookSheet book;
    QString detail;
    ASSERT_EQ(ReadFirstSheet(QStringLiteral(ORV_SOURCE_DIR "/tests/fleet/data/tariff.xls"), &book, &detail),
              WorkbookStatus::Ok)
        << detail.toStdString();
    ASSERT_GE(book.rows.size(), 5);
    EXPECT_EQ(book.rows[0].value(0), QStringLiteral("9001"));
    EXPECT_EQ(book.rows[2].value(0), QStringLiteral("12시"));

    dlgUpdateCarCodeAmt dlg;
    // Replaces the file dialog, which would otherwise wait for a user, and puts the former chooser
    // back right after the click so that later tests are not affected.
    const FileChooser old = SetFileChooser([](QWidget*, const QString& title, const QString&) {
        EXPECT_EQ(title, QStringLiteral("요금파일 선택"));
        return QStringLiteral(ORV_SOURCE_DIR "/tests/fleet/data/tariff.xls");
    });
    dlg.cmdSearch_Click();
    SetFileChooser(old);
    EXPECT_EQ(dlg.findChild<QComboBox*>(QStringLiteral("CbExcelSheet"))->count(), 1);
    EXPECT_EQ(GetCellText(dlg.grid(), 2, 2), QStringLiteral("40,000"));
    EXPECT_TRUE(QFile::exists(WorkbookLogPath()));
    dlg.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("요금등록 완료!!!"));
    EXPECT_EQ(stored(), (QStringList{"6/40000/5000/8000/3000", "12/50000/5000/-/3000", "24/60000/7000/10000/5000",
                                     "48/110000/-/-/-"}));
    // The tariff SetUp stored for the other model is still there: a save replaces the tariffs of
    // its own model only.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentCharge WHERE CarSubID <> 9001")).toInt(), 1);
}

TEST_F(TariffImportTest, FilesThatAreNoTariffWorkbookAreRefusedAndChangeNothing) {
    const QString text = dir.filePath(QStringLiteral("memo.xls"));
    WriteFileBytes(text, "이것은 엑셀파일이 아닙니다");
    const QString broken = dir.filePath(QStringLiteral("broken.xlsx"));
    // Starts with the signature of a zip file and goes on with filler, so it looks like an .xlsx
    // at first and fails only when it is opened as an archive.
    WriteFileBytes(broken, QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x'));
    const QString twelve = writeXlsx(dir.filePath(QStringLiteral("twelve.xlsx")), sheet({"6", "12", "24"}), 12);
    const QString eleven = writeXlsx(dir.filePath(QStringLiteral("eleven.xlsx")), sheet({"6", "12", "24"}), 11);
    dlgUpdateCarCodeAmt dlg;
    for (const QString& f : {text, broken, twelve}) {
        SCOPED_TRACE(f.toStdString());
        msgs.clear();
        dlg.readWorkbook(f);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("요금파일"));
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("요금파일 : ")));
    }
    // The last file tried had twelve sheets, one over the limit, and the message has to name that
    // limit.
    EXPECT_NE(msgs.last().text.indexOf(QStringLiteral("11개")), -1);
    // Saving with nothing read stops at the model code.
    msgs.clear();
    dlg.BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().title, QStringLiteral("차종코드"));
    EXPECT_EQ(stored(), QStringList{"24/55000/-/-/-"});
    // Eleven sheets are fine; only the first is read.
    msgs.clear();
    // The same dialog that refused three files now takes a good one, so a refusal leaves nothing
    // behind that blocks the next reading.
    dlg.readWorkbook(eleven);
    EXPECT_EQ(msgs.last().title, QStringLiteral("요금데이터 추출완료!!!"));
    EXPECT_EQ(dlg.findChild<QComboBox*>(QStringLiteral("CbExcelSheet"))->count(), 11);
}

} // namespace
