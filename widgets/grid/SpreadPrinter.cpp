/*
 * Prints a grid in two steps. PrintSpreadSheet sets up a printer from the grid's settings, runs
 * the replaceable dialog and turns a failure's text into a DbError; PrintSpreadPages lays the
 * pages out on the printer's paper and paints them one by one. The paper is read after the dialog,
 * so a size or direction chosen there shapes the layout.
 */
#include "widgets/grid/SpreadPrinter.h"

#include "core/db/DbError.h"
#include "core/app/MousePointer.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadPagePainter.h"
#include "core/grid/SpreadPrintLayout.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// What the program reports when the printer cannot take the pages.
constexpr long kPrinterError = 482;

PrintDialogRunner& runner() {
    static PrintDialogRunner r = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        // The range is chosen in the print setup; the system dialog only picks the printer.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        return dialog.exec() == QDialog::Accepted;
    };
    return r;
}

} // namespace

PrintDialogRunner SetPrintDialogRunner(PrintDialogRunner r) {
    // An empty runner changes nothing, so passing one merely reads the runner in place; the
    // returned one can be set again later.
    PrintDialogRunner previous = runner();
    if (r)
        runner() = std::move(r);
    return previous;
}

bool PrintSpreadPages(const SpreadModel& sheet, const SpreadPrintSettings& settings, QPrinter& printer,
                      int activeCol, int activeRow, QString* error) {
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    const SpreadPrintLayout layout(sheet, settings, paper, activeCol, activeRow);
    // Leaves before the painter begins, so a grid without pages starts no print job and counts as
    // success.
    if (layout.pageCount() == 0)
        return true;
    QPainter painter;
    if (!painter.begin(&printer)) {
        *error = QStringLiteral("프린터를 사용할 수 없습니다.");
        return false;
    }
    // Pages are drawn in points, 72 to the inch: at 1200 dots per inch one point becomes about
    // 16.7 dots.
    const double scale = printer.resolution() / 72.0;
    for (int i = 0; i < layout.pageCount(); ++i) {
        // Beginning the painter already opens the first page; a new one is asked for only from the
        // second on, or a blank sheet would lead.
        if (i > 0 && !printer.newPage()) {
            *error = QStringLiteral("프린터에 다음 페이지를 보낼 수 없습니다.");
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(scale, scale);
        PaintSpreadPage(painter, sheet, settings, layout, i);
        painter.restore();
    }
    painter.end();
    // Read after the painter has ended, so that an error met while finishing the job is caught
    // too.
    if (printer.printerState() == QPrinter::Error) {
        *error = QStringLiteral("인쇄 중 프린터 오류가 발생했습니다.");
        return false;
    }
    return true;
}

bool PrintSpreadSheet(SpreadGrid& grid, QWidget* parent, DbError* error) {
    const SpreadPrintSettings& s = grid.printSettings();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(s.orientation == SpreadPrintSettings::Landscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    printer.setFullPage(true); // the grid's own margins place the pages
    printer.setDocName(grid.window() ? grid.window()->windowTitle() : QString());
    if (!runner()(printer, parent))
        return true;
    ShowHourglass();
    QString text;
    if (PrintSpreadPages(*grid.sheet(), s, printer, grid.activeCol(), grid.activeRow(), &text))
        return true;
    *error = {kPrinterError, text, QString()};
    return false;
}
