/*
 * Drives the print preview window over a grid of 230 rows, pressing its buttons and menu items by
 * object name as a user would. Opening the preview puts the ini file's values, or the defaults,
 * into the grid's own print settings, and these decide the page count shown and what is printed.
 * The setup dialog and the printer dialog are answered by runner functions, and the printer's
 * output goes to a PDF that pdfinfo and pdftotext read back. The runners, gBusy and the dialog's
 * single instance outlive a test, so they have to be put back or reset around each one.
 */
#include "MessageCapture.h"

#include "core/app/DialogRunner.h"
#include "widgets/grid/GridHelpers.h"
#include "core/grid/PrintSettings.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/grid/SpreadPreview.h"
#include "core/grid/SpreadPrintLayout.h"
#include "widgets/grid/SpreadPrinter.h"
#include "widgets/grid/dlgPrintSetup.h"
#include "widgets/grid/frmSpreadPrint.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Only the page in view is filled in; the total of 5 follows from the fixture's rows and default
// margins. The trailing space is part of the compared text.
const QString kFivePages = QStringLiteral("미리보기 : 5 페이지 중 %1 페이지 ");

// pdfinfo's page count and whether the first page lies wider than high.
struct PdfInfo {
    // Stays -1 when pdfinfo is not installed or cannot read the file, so a page check fails
    // instead of seeing an empty document.
    int pages = -1;
    bool landscape = false;
    explicit PdfInfo(const QString& file) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {file});
        p.waitForFinished(30000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const auto n = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
        const auto size =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(out);
        if (n.hasMatch())
            pages = n.captured(1).toInt();
        // The sizes are compared as numbers, width first: 842 x 595 is landscape, 595 x 842 is
        // not.
        landscape = size.hasMatch() && size.captured(1).toDouble() > size.captured(2).toDouble();
    }
};

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        // A global flag that makes the window ignore commands while set, so a test must not
        // inherit it from the one before.
        gBusy = false;
        // 230 rows: five portrait pages under the default margins.
        InitSpread(&m_grid);
        // Mind the argument order below: setHeaderText takes the row first, setText the column
        // first. The text names row then column, so 행7-4 is row 7, column 4.
        SpreadModel& m = *m_grid.sheet();
        m.setMaxCols(4);
        m.setMaxRows(230);
        for (int c = 1; c <= 4; ++c)
            m.setHeaderText(1, c, QStringLiteral("항목%1").arg(c));
        for (int r = 1; r <= 230; ++r)
            for (int c = 1; c <= 4; ++c)
                m.setText(c, r, QStringLiteral("행%1-%2").arg(r).arg(c));
        // The runner reads m_pdf when the print starts, not now, so the path may be set afterwards
        // and a test may still change it. Returning true stands for an accepted dialog.
        m_printerBefore = SetPrintDialogRunner([this](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_pdf);
            return true;
        });
        m_pdf = m_home.filePath(QStringLiteral("out.pdf"));
    }
    void TearDown() override {
        // The fixture's runner holds a pointer to this object, so it must be gone before the
        // fixture is.
        SetPrintDialogRunner(m_printerBefore);
        dlgPrintSetup::instance()->Unload();
        // No event loop runs between tests, so pending deleteLater() calls are carried out here;
        // the next test then starts with no dialog left over from this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("ORVESSA_HOME");
    }
    // The file is closed when the function returns, so the data is on disk before the test opens
    // the window. A failed ASSERT leaves only this helper, not the test.
    void writeIni(const QByteArray& data) {
        QFile f(PrintIniFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QString pageLine(frmSpreadPrint& f) const {
        return f.findChild<QLabel*>(QStringLiteral("PLPageView"))->text();
    }
    // Index 0 is the next button and 1 the previous one.
    QPushButton* move(frmSpreadPrint& f, int i) const {
        return f.findChild<QPushButton*>(QStringLiteral("BtnMovePage_") + QString::number(i));
    }
    void zoom(frmSpreadPrint& f, int index) const {
        f.findChild<QAction*>(QStringLiteral("mnuPopupItem_") + QString::number(index))->trigger();
    }

    QTemporaryDir m_home;
    // A member, so it outlives the preview windows, which are locals of the tests and work on it.
    SpreadGrid m_grid;
    QString m_pdf;
    PrintDialogRunner m_printerBefore;
};

// An action and the state expected after it: the page in view and whether the next and previous
// buttons are enabled.
struct Step {
    int action; // 0 next, 1 previous, 100 + n zoom item n
    int page;
    bool next, prev;
};

// Carries out the steps in order on one window, so each expectation builds on the state the
// earlier steps left. A click on a disabled button does nothing in Qt, so repeating a step at the
// end checks that the page stays put.
void walk(frmSpreadPrint& f, const std::vector<Step>& steps, QPushButton* next, QPushButton* prev,
          QLabel* line) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // Values from 100 up choose a zoom item: 110 triggers mnuPopupItem_10, two pages side by
        // side.
        if (s.action >= 100)
            f.findChild<QAction*>(QStringLiteral("mnuPopupItem_") + QString::number(s.action - 100))
                ->trigger();
        else
            (s.action == 0 ? next : prev)->click();
        EXPECT_EQ(f.preview()->pageCurrent(), s.page) << "step " << i;
        EXPECT_EQ(next->isEnabled(), s.next) << "step " << i;
        EXPECT_EQ(prev->isEnabled(), s.prev) << "step " << i;
        EXPECT_EQ(line->text(), kFivePages.arg(f.preview()->pageCurrent())) << "step " << i;
    }
}

TEST_F(PreviewTest, PagesOneAndTwoAtATime) {
    frmSpreadPrint f;
    f.SetPreviewPrint(&m_grid, 0);
    EXPECT_EQ(pageLine(f), kFivePages.arg(1));
    EXPECT_TRUE(move(f, 0)->isEnabled());
    // Previous is enabled on page 1 right after opening; it goes off once a step back lands there,
    // as the end of the first walk shows.
    EXPECT_TRUE(move(f, 1)->isEnabled());
    auto* line = f.findChild<QLabel*>(QStringLiteral("PLPageView"));
    // One page per screen: four steps reach page 5; back to 4 keeps "다음" off until page 1.
    walk(f,
         {{0, 2, true, true},
          {0, 3, true, true},
          {0, 4, true, true},
          {0, 5, false, true},
          {1, 4, false, true},
          {1, 3, false, true},
          {1, 2, false, true},
          {1, 1, true, false}},
         move(f, 0), move(f, 1), line);
    // Two per screen ("두쪽 보기"): 1, 3, 5, then the end.
    walk(f, {{110, 1, true, false}, {0, 3, true, false}, {0, 5, false, true}, {0, 5, false, true}},
         move(f, 0), move(f, 1), line);
    EXPECT_EQ(f.preview()->pagesPerScreen(), 2);

    // A step back from page 2 with two per screen stops at page 1.
    frmSpreadPrint g;
    g.SetPreviewPrint(&m_grid, 0);
    // Choosing two per screen keeps page 2 in view; the step back would give 2 - 2 = 0 and is held
    // at 1. The walk after it checks the other end, where 1 + 6 = 7 is held at 5.
    walk(g, {{0, 2, true, true}, {110, 2, true, true}, {1, 1, true, false}}, move(g, 0), move(g, 1),
         g.findChild<QLabel*>(QStringLiteral("PLPageView")));
    // Six per screen never steps past the last page.
    walk(g, {{113, 1, true, false}, {0, 5, false, true}}, move(g, 0), move(g, 1),
         g.findChild<QLabel*>(QStringLiteral("PLPageView")));
}

TEST_F(PreviewTest, ZoomMenuHoldsEveryChoice) {
    frmSpreadPrint f;
    f.SetPreviewPrint(&m_grid, 0);
    f.show();
    // The window must really be on screen, because the whole page scale is compared with the
    // viewport's height further down.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    struct Item {
        const char* caption;
        int type, percent, across, down;
    };
    // Rows stand in menu order, so a row's index is also the zoom item's number. Percent is
    // checked only for percentage zooms and across and down only for multiple pages; elsewhere
    // they are fillers. Six pages are 3 across and 2 down.
    const Item items[kPreviewZoomItems] = {
        {"200%", 2, 200, 1, 1},    {"150%", 2, 150, 1, 1},      {"100%", 2, 100, 1, 1},
        {"75%", 2, 75, 1, 1},      {"50%", 2, 50, 1, 1},        {"25%", 2, 25, 1, 1},
        {"10%", 2, 10, 1, 1},      {"폭 맞춤", 3, 0, 1, 1},     {"쪽 맞춤", 4, 0, 1, 1},
        {"전체 보기", 0, 0, 1, 1}, {"두쪽 보기", 5, 0, 2, 1},   {"세쪽 보기", 5, 0, 3, 1},
        {"네쪽 보기", 5, 0, 2, 2}, {"여섯쪽 보기", 5, 0, 3, 2},
    };
    const QList<QAction*> actions = f.findChild<QMenu*>(QStringLiteral("mnuPopup"))->actions();
    // Stops the test on a mismatch, since the loop indexes the actions by the constant.
    ASSERT_EQ(actions.size(), kPreviewZoomItems);
    for (int i = 0; i < kPreviewZoomItems; ++i) {
        const Item& it = items[i];
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(it.caption));
        actions[i]->trigger();
        const PreviewZoom& z = f.preview()->zoom();
        EXPECT_EQ(z.viewType, it.type) << it.caption;
        if (it.type == PreviewZoom::Percentage) {
            EXPECT_EQ(z.percentage, it.percent) << it.caption;
        }
        if (it.type == PreviewZoom::Multiple) {
            EXPECT_EQ(z.multiH, it.across) << it.caption;
            EXPECT_EQ(z.multiV, it.down) << it.caption;
        }
    }
    // Fitting: the whole page fits the window; 200% is twice 100%.
    actions[9]->trigger();
    const double whole = f.preview()->scale();
    EXPECT_LE(whole * SpreadPrintLayout::paperSize(1).height(), f.preview()->viewport()->height());
    actions[2]->trigger();
    const double full = f.preview()->scale();
    actions[0]->trigger();
    EXPECT_DOUBLE_EQ(f.preview()->scale(), 2 * full);
    // While busy, the 25% item and the next button must both be ignored, so the 200% chosen just
    // before and page 1 remain.
    gBusy = true;
    actions[5]->trigger();
    move(f, 0)->click();
    gBusy = false;
    EXPECT_EQ(f.preview()->zoom().percentage, 200);
    EXPECT_EQ(f.preview()->pageCurrent(), 1);
}

TEST_F(PreviewTest, WithoutPrintIniTheDefaultsApplyAndThePreviewIsComplete) {
    frmSpreadPrint f;
    f.SetPreviewPrint(&m_grid, 0);
    const SpreadPrintSettings& s = m_grid.printSettings();
    // Margins are held as the entered number times 567: 1.5 becomes 850.5 and 2.0 becomes 1134.
    EXPECT_DOUBLE_EQ(s.marginLeft, 1.5 * 567);
    EXPECT_DOUBLE_EQ(s.marginRight, 1.5 * 567);
    EXPECT_DOUBLE_EQ(s.marginTop, 2.0 * 567);
    EXPECT_DOUBLE_EQ(s.marginBottom, 1.5 * 567);
    EXPECT_EQ(s.orientation, SpreadPrintSettings::Portrait);
    EXPECT_TRUE(s.colHeaders && s.rowHeaders && s.border && s.useDataMax && s.color && s.shadows);
    EXPECT_EQ(f.preview()->zoom().viewType, PreviewZoom::Percentage);
    EXPECT_EQ(f.preview()->zoom().percentage, 100);
    EXPECT_EQ(pageLine(f), kFivePages.arg(1));

    frmSpreadPrint wide;
    // The second argument picks the layout: 0 gave portrait at 100%, -1 gives landscape at page
    // width. The lower landscape page holds fewer rows, so the same grid takes 7 pages instead of
    // 5.
    wide.SetPreviewPrint(&m_grid, -1);
    EXPECT_EQ(m_grid.printSettings().orientation, SpreadPrintSettings::Landscape);
    EXPECT_EQ(wide.preview()->zoom().viewType, PreviewZoom::PageWidth);
    EXPECT_EQ(pageLine(wide), QStringLiteral("미리보기 : 7 페이지 중 1 페이지 "));
}

TEST_F(PreviewTest, PrintIniGoesIntoTheGridAndStaysThereRangeAndGridLinesUntouched) {
    // RIGHT has a second dot and so is no number. The six flags alternate between 0 and 1, so two
    // neighbours mixed up would show.
    writeIni("[Margin]\nLEFT=2.5\nRIGHT=1.2.\nTOP=3\nBOTTOM=1\n"
             "SETUP1=0\nSETUP2=1\nSETUP3=0\nSETUP4=1\nSETUP5=0\nSETUP6=1\n");
    // A reference into the grid, so the checks below see what the window wrote there. Landscape is
    // set beforehand to prove that opening with 0 overwrites it, while range and grid lines must
    // come through unchanged.
    SpreadPrintSettings& s = m_grid.printSettings();
    s.type = SpreadPrintSettings::PageRange;
    s.pageStart = 2;
    s.pageEnd = 3;
    s.grid = false;
    s.orientation = SpreadPrintSettings::Landscape;
    {
        // The window is destroyed at the end of this block, so the checks after it prove that the
        // settings stay in the grid without it.
        frmSpreadPrint f;
        f.SetPreviewPrint(&m_grid, 0);
        EXPECT_EQ(pageLine(f), QStringLiteral("미리보기 : 2 페이지 중 1 페이지 "));
    }
    EXPECT_DOUBLE_EQ(s.marginLeft, 2.5 * 567);
    EXPECT_DOUBLE_EQ(s.marginRight, 1.5 * 567); // not a number: the default
    EXPECT_DOUBLE_EQ(s.marginTop, 3 * 567);
    EXPECT_DOUBLE_EQ(s.marginBottom, 1 * 567);
    EXPECT_FALSE(s.colHeaders);
    EXPECT_TRUE(s.rowHeaders);
    EXPECT_FALSE(s.border);
    EXPECT_TRUE(s.useDataMax);
    EXPECT_FALSE(s.color);
    EXPECT_TRUE(s.shadows);
    EXPECT_EQ(s.orientation, SpreadPrintSettings::Portrait);
    EXPECT_EQ(s.type, SpreadPrintSettings::PageRange);
    EXPECT_EQ(s.pageStart, 2);
    EXPECT_FALSE(s.grid);
}

TEST_F(PreviewTest, SetupSavedInTheDialogPrintsPagesTwoToThreeInLandscape) {
    MessageCapture msgs;
    frmSpreadPrint f;
    f.SetPreviewPrint(&m_grid, 0);
    // Runs in place of the modal dialog: it fills in the controls, presses the button and hands
    // back the result the dialog would have given.
    const DialogRunner before = SetDialogRunner([](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("porientation_1"))->setChecked(true);
        // click() sends the clicked signal as a user's press does; setChecked() would not.
        d.findChild<QRadioButton*>(QStringLiteral("Option1_3"))->click();
        d.findChild<QLineEdit*>(QStringLiteral("TxtRange_0"))->setText(QStringLiteral("2"));
        d.findChild<QLineEdit*>(QStringLiteral("TxtRange_1"))->setText(QStringLiteral("3"));
        d.findChild<QLineEdit*>(QStringLiteral("Text1_0"))->setText(QStringLiteral("2"));
        // This is the setup dialog's own button, which saves the choices. The preview window has
        // one of the same name, pressed further down to print.
        d.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->click();
        return int(QDialog::Accepted);
    });
    f.findChild<QPushButton*>(QStringLiteral("BtnSetup"))->click();
    SetDialogRunner(before);
    const SpreadPrintSettings& s = m_grid.printSettings();
    EXPECT_EQ(s.orientation, SpreadPrintSettings::Landscape);
    EXPECT_EQ(s.type, SpreadPrintSettings::PageRange);
    EXPECT_EQ(s.pageStart, 2);
    EXPECT_EQ(s.pageEnd, 3);
    EXPECT_DOUBLE_EQ(s.marginLeft, 2 * 567);
    EXPECT_TRUE(s.grid);
    // The ini keeps the margin as typed, "2", while the grid holds 2 * 567 = 1134.
    EXPECT_EQ(ReadPrintIni().margin[MarginLeft], QStringLiteral("2"));
    EXPECT_EQ(pageLine(f), QStringLiteral("미리보기 : 2 페이지 중 1 페이지 "));
    EXPECT_FALSE(gBusy);

    f.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->click();
    EXPECT_EQ(msgs.count(), 0);
    const PdfInfo pdf(m_pdf);
    // Pages 2 to 3 inclusive make two pages, the same count the preview line shows.
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_TRUE(pdf.landscape);
    EXPECT_FALSE(gBusy);

    // Loaded afresh, the dialog shows portrait and the whole document again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dlgPrintSetup* d = dlgPrintSetup::instance();
    EXPECT_TRUE(d->portrait());
    EXPECT_EQ(d->range(), 0);
}

TEST_F(PreviewTest, TheBlockSelectedFromHereOnPrintsExactlyThatBlock) {
    m_grid.resize(400, 300);
    // Column 1, row 7. No block is dragged out, so the selection is just the active cell and the
    // range expected below starts and ends at row 7.
    m_grid.setActiveCell(1, 7);
    frmSpreadPrint f;
    f.SetPreviewPrint(&m_grid, 0);
    const DialogRunner before = SetDialogRunner([](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("Option1_1"))->click();
        d.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->click();
        return int(QDialog::Accepted);
    });
    f.findChild<QPushButton*>(QStringLiteral("BtnSetup"))->click();
    SetDialogRunner(before);
    EXPECT_EQ(m_grid.printSettings().type, SpreadPrintSettings::CellRange);
    EXPECT_EQ(m_grid.printSettings().block.row, 7);
    EXPECT_EQ(m_grid.printSettings().block.row2, 7);
    f.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->click();
    EXPECT_EQ(PdfInfo(m_pdf).pages, 1);
    QProcess text;
    // The dash makes pdftotext write to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {m_pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // The active cell is in column 1, yet column 4 must be printed too: the block spans the row's
    // columns. Text from row 8 must be absent, which shows that it ends at row 7.
    EXPECT_TRUE(out.contains(QStringLiteral("행7-4"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("행8-1")));
}

TEST_F(PreviewTest, APrintFailureIsReportedAndTheWindowStaysUsable) {
    MessageCapture msgs;
    // The folder does not exist, so the printer cannot create its file. The fixture's runner picks
    // up the new path when the print starts.
    m_pdf = m_home.filePath(QStringLiteral("no/such/folder/out.pdf"));
    frmSpreadPrint f;
    f.SetPreviewPrint(&m_grid, 0);
    f.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->click();
    // Ends the test when no message came, as last() below needs one.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("Tarvano Ver3 - 오류!!!"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("☞ 에러번호 : ")));
    // The flag has to be released on the failure path too, or the click on next below would be
    // ignored.
    EXPECT_FALSE(gBusy);
    move(f, 0)->click();
    EXPECT_EQ(f.preview()->pageCurrent(), 2);

    // A cancelled print dialog prints nothing and says nothing.
    const PrintDialogRunner runner = SetPrintDialogRunner([](QPrinter&, QWidget*) { return false; });
    f.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->click();
    SetPrintDialogRunner(runner);
    // Still the one message from the failed print, so cancelling added none.
    EXPECT_EQ(msgs.count(), 1);
}

} // namespace
