/*
 * Prints a text line by line on a printer from a replaceable source, with the same margin at the
 * head of every page. The source sits in one static slot that the setter and the print call share.
 * A failure at any checked step is reported to the user and ends the print with false.
 */
#include "sms/central/ui/ChargeSheetPrint.h"

#include "core/db/DBConnect.h"
#include "widgets/grid/DefaultPrinter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

namespace {

ChargePrinterSource& printerSource() {
    static ChargePrinterSource source;
    return source;
}

void reportPrintFailure(const QString& why) {
    ShowDBError(DbError{DbErr::CommandFailed, why, QString()});
}

} // namespace

ChargePrinterSource SetChargePrinterSource(ChargePrinterSource source) {
    ChargePrinterSource old = printerSource();
    printerSource() = std::move(source);
    return old;
}

bool PrintChargeSheet(const QString& text) {
    // A source that is set but hands over no printer ends in the report below, without falling
    // back to the default.
    std::unique_ptr<QPrinter> printer = printerSource() ? printerSource()() : OpenDefaultPrinter();
    if (!printer) {
        reportPrintFailure(QStringLiteral("기본 프린터가 없습니다. 프린터를 설정하신후 다시 인쇄하여 주십시오."));
        return false;
    }
    printer->setDocName(QStringLiteral("문자메시지 요금 충전 안내"));
    // The offsets count from the paper's edge, not from the printable area.
    printer->setFullPage(true);
    QPainter painter;
    if (!painter.begin(printer.get())) {
        reportPrintFailure(QStringLiteral("인쇄를 시작할 수 없습니다. 프린터 상태를 확인하여 주십시오."));
        return false;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("굴림체"), QStringLiteral("GulimChe"), QStringLiteral("Noto Sans Mono CJK KR"),
                      font.family()});
    font.setPointSizeF(10);
    painter.setFont(font);
    const double dpi = printer->resolution();
    // 1440 twips make an inch, so at 600 dpi the left offset is 250 pixels and the top one about
    // 83.
    const double left = 600.0 / 1440.0 * dpi;
    const double top = 200.0 / 1440.0 * dpi;
    // Measured against the printer, so that ascent and line spacing come in the same pixels as y.
    const QFontMetricsF metrics(font, printer.get());
    const double pageHeight = printer->paperRect(QPrinter::DevicePixel).height();
    double y = top + metrics.ascent();
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : body.split(QLatin1Char('\n'))) {
        // y is the baseline, so the descent must still fit above a bottom margin as high as the
        // top one.
        if (y + metrics.descent() > pageHeight - top) {
            if (!printer->newPage()) {
                painter.end();
                reportPrintFailure(QStringLiteral("인쇄 중 다음 쪽을 시작할 수 없습니다."));
                return false;
            }
            y = top + metrics.ascent();
        }
        painter.drawText(QPointF(left, y), line);
        y += metrics.lineSpacing();
    }
    if (!painter.end()) {
        reportPrintFailure(QStringLiteral("인쇄를 마치지 못했습니다. 프린터 상태를 확인하여 주십시오."));
        return false;
    }
    return true;
}
