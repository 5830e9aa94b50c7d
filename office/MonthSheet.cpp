#include "office/MonthSheet.h"

#include "core/settings/Rights.h"
#include "office/MonthCalendar.h"
#include "office/ScheduleRules.h"
#include "office/ScheduleStore.h"
#include "printing/XlsxTemplate.h"

#include <QHash>
#include <memory>

namespace {

const QString kModule = QStringLiteral("E0001");

} // namespace

DocumentJob MonthSheetJob(const MonthSheetInput& in) {
    auto rows = std::make_shared<QList<ScheduleRow>>();
    DocumentJob job;
    job.templateFile = QStringLiteral("Month.xlsx");
    job.read = [in, rows] {
        // One statement for the month gives what the day statements would: the rows of a day are
        // those whose date is that day's text.
        return ReadScheduleRows(in.monthTag, true, in.adminCd, rows.get()) ? ReadOutcome::Row : ReadOutcome::Failed;
    };
    job.fill = [in, rows](DocumentFill& f) {
        f.text(QStringLiteral("A1"), in.monthCaption + QStringLiteral("  월간 일정표"));
        QHash<QString, QString> entries;
        for (const ScheduleRow& r : *rows)
            entries[r.monthDt] += Schedule::SheetEntryText(r.subject, r.content);
        for (int i = 0; i < MonthCalendar::kCells; ++i) {
            const QString ref = CellRefText(Schedule::SheetRow(i), Schedule::SheetColumn(i));
            const QString day = in.dayTags.value(i).trimmed();
            if (day.isEmpty()) {
                f.value(ref, QVariant()); // clears what the template held there
                continue;
            }
            f.text(ref, day + entries.value(MonthCalendar::DayTag(in.monthTag.trimmed(), day)));
        }
    };
    return job;
}

void PrintMonthSheet(const MonthSheetInput& in) {
    if (!CanRead(kModule))
        return;
    RunDocumentPrint(MonthSheetJob(in));
}
