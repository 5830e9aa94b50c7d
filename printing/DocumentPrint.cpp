/*
 * Runs a document print from template check to opened copy, and holds the helpers the documents'
 * read and fill callbacks use. RunDocumentPrint opens the connection, lets job.read place a row in
 * gRs, loads the template, lets job.fill write the cells and saves the copy. Failures inside that
 * sequence travel as exceptions, so the cleanup in endPrint comes before their message box. gRs,
 * gBusy and the connection are shared state, which makes the order of these steps matter.
 */
#include "printing/DocumentPrint.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/files/Desktop.h"
#include "core/app/HelperError.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace {

// Returned by reference so that SetReportsFolder can assign to it; an empty string means no
// override.
QString& reportsOverride() {
    static QString folder;
    return folder;
}

// Without an application object there is no event loop to serve, so the call is skipped.
// RunDocumentPrint calls this only while gBusy is set.
void processEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void showFileFailure(const QString& detail) {
    QString text =
        QStringLiteral("출력양식 오픈상태 : 출력하실 양식이 이미 열려져 있습니다. 해당 창을 닫기 하신후 "
                       "다시 실행하여 주십시오!");
    // The engine's reason (a full disk, a folder that cannot be written) beside the fixed text.
    if (!detail.isEmpty())
        text += QStringLiteral("\r\n\r\n") + detail;
    MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("출력양식 열려져 있는 파일상태!!!"));
}

void showSheetFailure(const QString& sheet) {
    MsgBox(QStringLiteral("출력양식 Sheet명 변경불가 : 출력하실 양식의 시트명은 '") + sheet +
               QStringLiteral("'입니다. 시트명을 다시 변경하여 주십시오!"),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("출력양식 시트명 임의변경 불가!!!"));
}

// Undoes what RunDocumentPrint set up. It closes the second connection too, although the runner
// itself opens only the first.
void endPrint() {
    CloseDB();
    CloseDB2();
    RestorePointer();
    gBusy = false;
}

// Turns an engine status into an exception, so the caller's steps can follow one another without
// checks. PrintFailure keeps its own copy of the detail, because the book is destroyed before the
// catch block runs.
void throwFor(XlsxStatus status, const XlsxTemplate& book, const QString& sheet) {
    switch (status) {
    case XlsxStatus::Ok:
        return;
    case XlsxStatus::NoSheet:
        throw PrintFailure::sheet(sheet);
    default:
        throw PrintFailure::file(book.detail());
    }
}

} // namespace

QString ReportsFolder() {
    return reportsOverride().isEmpty() ? ProgramDir() + QStringLiteral("/Reports") : reportsOverride();
}

// Hands back the previous override, not the folder in effect, so passing the result in again
// restores the earlier state even when there was none.
QString SetReportsFolder(const QString& folder) {
    const QString previous = reportsOverride();
    reportsOverride() = folder;
    return previous;
}

QString TemplatePath(const QString& fileName) {
    return ReportsFolder() + QLatin1Char('/') + fileName;
}

// HH is the 24-hour clock: a copy saved at 2:07:09 in the afternoon has a name ending in 140709.
QString PrintCopyPath(const QDateTime& when) {
    return AppPath() + QStringLiteral("/Temp/") + when.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".xlsx");
}

PrintFailure PrintFailure::notANumber(const QString& text) {
    return other(DbError{HelperErr::TypeMismatch,
                         QStringLiteral("형식이 일치하지 않습니다. (") + text + QLatin1Char(')'),
                         {}});
}

void DocumentFill::texts(const DbRecordset& row, std::initializer_list<CellColumn> cells) {
    for (const CellColumn& c : cells)
        m_book.setText(QString::fromLatin1(c.ref), row.text(c.column).trimmed());
}

void DocumentFill::values(const DbRecordset& row, std::initializer_list<CellColumn> cells) {
    for (const CellColumn& c : cells)
        m_book.setValue(QString::fromLatin1(c.ref), TemplateValue(row, c.column));
}

// Null is tested before toString, which would turn it into an empty string and lose the
// difference.
QVariant TemplateValue(const DbRecordset& row, QStringView column) {
    const QVariant v = row.value(column);
    return v.isNull() ? QVariant() : QVariant(v.toString().trimmed());
}

void DocumentFill::amount(const QString& ref, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        m_book.setValue(ref, QVariant());
        return;
    }
    const std::optional<Decimal> d = Decimal::fromText(t);
    if (d)
        m_book.setValue(ref, d->toPlainText());
    else
        m_book.setText(ref, t);
}

// isFile is also false for an empty path or a folder, so those are skipped like a missing file.
void DocumentFill::picture(const QString& anchorRef, const QString& file, double widthPt, double heightPt) {
    if (!QFileInfo(file).isFile())
        return;
    const XlsxStatus s = m_book.addPicture(anchorRef, file, widthPt, heightPt);
    if (s != XlsxStatus::Ok)
        throw PrintFailure::file(m_book.detail());
}

void ShowTemplateMissing() {
    MsgBox(QStringLiteral("양식없음!!! : 출력하실 내용에 대한 양식이 없습니다. 확인하여 주십시오.!!!"),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("양식 없음"));
}

// The template is checked before the pointer, gBusy or the connection is touched, so that early
// return needs no endPrint.
void RunDocumentPrint(const DocumentJob& job) {
    const QString templatePath = TemplatePath(job.templateFile);
    if (!QFileInfo(templatePath).isFile()) {
        ShowTemplateMissing();
        return;
    }
    ShowHourglass();
    gBusy = true;
    QString copy;
    try {
        // The second OpenDB runs only if the first attempt failed.
        if (!OpenDB() && !OpenDB()) {
            endPrint(); // the layer has told the user
            return;
        }
        // Reading comes before the template is loaded, so a print without a row never opens the
        // workbook.
        const ReadOutcome read = job.read();
        if (read != ReadOutcome::Row) {
            endPrint(); // a failed read was reported by the layer; no row ends quietly
            return;
        }
        XlsxTemplate book;
        throwFor(book.open(templatePath), book, job.sheet);
        throwFor(book.selectSheet(job.sheet), book, job.sheet);
        processEvents();
        DocumentFill fill(book);
        job.fill(fill);
        // Templates carry formulas over the filled cells.
        book.markRecalcOnOpen();
        const QString path = PrintCopyPath(OfficeNow());
        processEvents();
        throwFor(book.saveAs(path), book, job.sheet);
        // Set only after saveAs succeeded, and declared outside the try because it is needed after
        // the cleanup.
        copy = path;
    } catch (const PrintFailure& f) {
        endPrint();
        switch (f.kind()) {
        case PrintFailure::Kind::File:
            showFileFailure(f.detail());
            break;
        case PrintFailure::Kind::Sheet:
            showSheetFailure(f.detail());
            break;
        case PrintFailure::Kind::Other:
            ShowDBError(f.error());
            break;
        }
        // PrintFailure derives from std::exception, so its handler must stay ahead of the general
        // one or the file and sheet boxes would never show.
        return;
    } catch (const std::exception& e) {
        endPrint();
        ShowDBError(DbError{HelperErr::BadCall, QString::fromLocal8Bit(e.what()), {}});
        return;
    }
    endPrint();
    if (QFileInfo(copy).isFile())
        OpenWrittenFile(copy, QStringLiteral("출력 파일 열기"));
}

// Blanks around the key are allowed: " 42 " gives 42. Empty text, "12a" or a number beyond the int
// range throws, so call it inside job.read or job.fill, where the runner catches it.
int DocumentKey(const QString& key) {
    bool ok = false;
    const int k = key.trimmed().toInt(&ok);
    if (!ok)
        throw PrintFailure::notANumber(key);
    return k;
}

// The row stays in gRs for job.fill; a further OpenRs there replaces it, so take the needed
// columns first.
ReadOutcome ReadDocumentRow(const QString& sql, const QVariantList& params) {
    if (!OpenRs(sql, params))
        return ReadOutcome::Failed;
    return gRs.recordCount() > 0 ? ReadOutcome::Row : ReadOutcome::NoRow;
}
