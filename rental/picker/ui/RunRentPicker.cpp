/*
 * Gathers the mode, period and search word for four kinds of editor into one preset value, and
 * runs the picker with such a value. The preset functions only compute; RunRentPicker alone
 * touches the dialog. It lays the presets over the dialog's defaults, searches if asked and then
 * runs it, so the presets are in place before the first search reads them.
 */
#include "rental/picker/ui/RunRentPicker.h"

#include "core/app/DialogRunner.h"
#include "core/stores/RentPickTargets.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "rental/picker/ui/dlgSerchRentList.h"

#include <QComboBox>
#include <QLineEdit>

RentPickerPreset RulePickPreset(const QDate& offence, const QString& timeHHMM, const QString& carNo) {
    RentPickerPreset p;
    // addMonths falls back to the last day of a shorter month: 38 months before 2024-08-31 is
    // 2021-06-30.
    p.from = offence.addMonths(-38);
    p.to = offence.addMonths(38);
    p.fromTime = p.toTime = timeHHMM;
    // The moment needs both a valid day and a time such as "0930"; with an empty time outAt stays
    // invalid and no rental is put first.
    const QTime at = QTime::fromString(timeHHMM, QStringLiteral("HHmm"));
    if (offence.isValid() && at.isValid())
        p.outAt = QDateTime(offence, at);
    if (!carNo.trimmed().isEmpty()) {
        p.word = carNo.trimmed();
        p.field = 0;
        p.searchFirst = true;
    }
    return p;
}

// The period ends on the accident's day. The car number is only filled in; searchFirst stays
// false, so the user starts the search.
RentPickerPreset AccidentPickPreset(const QDate& accident, const QString& timeHHMM, const QString& carNo) {
    RentPickerPreset p;
    p.tag = QStringLiteral("CarAcc");
    p.from = accident.addMonths(-13);
    p.to = accident;
    p.fromTime = p.toTime = timeHHMM;
    if (!carNo.trimmed().isEmpty())
        p.word = carNo;
    return p;
}

RentPickerPreset TaxLinePickPreset(int line, const QString& custCd, const QDate& today) {
    RentPickerPreset p;
    p.tag = QStringLiteral("TAX%1").arg(line);
    p.from = QDate(today.year(), 1, 1);
    // The last day of the current month: on 2024-02-10 the period is 2024-01-01 to 2024-02-29.
    p.to = QDate(today.year(), today.month(), today.daysInMonth());
    p.fromTime = p.toTime = QStringLiteral("0000");
    p.custCd = custCd;
    p.searchFirst = true;
    return p;
}

RentPickerPreset StatementPickPreset(const QDate& statement, const QString& custNm) {
    RentPickerPreset p;
    p.tag = QStringLiteral("dlgUpdateRentPrint");
    p.from = statement.addMonths(-37);
    p.to = statement.addMonths(37);
    p.fromTime = p.toTime = QStringLiteral("0000");
    p.word = custNm;
    p.field = 0;
    // The editor asks for a customer's name first: the customer's rentals show at once.
    p.searchFirst = !custNm.trimmed().isEmpty();
    return p;
}

int RunRentPicker(QWidget* caller, const RentPickerPreset& preset) {
    // A caller that does not implement RentPickTarget gives a null target.
    dlgSerchRentList dlg(dynamic_cast<RentPickTarget*>(caller), caller);
    SetTag(&dlg, preset.tag);
    if (preset.from.isValid())
        dlg.txtDay(0)->setText(preset.from.toString(QStringLiteral("yyyy-MM-dd")));
    if (preset.to.isValid())
        dlg.txtDay(1)->setText(preset.to.toString(QStringLiteral("yyyy-MM-dd")));
    SetTag(dlg.txtDay(0), preset.fromTime);
    SetTag(dlg.txtDay(1), preset.toTime);
    if (!preset.word.isEmpty())
        dlg.TxtSerch()->setText(preset.word);
    SetTag(dlg.TxtSerch(), preset.custCd);
    dlg.setOutAt(preset.outAt);
    if (preset.field >= 0) {
        // The combo's own reaction would move the focus of a window not yet shown.
        BusyGuard busy(&dlg);
        dlg.CbSerch()->setCurrentIndex(preset.field);
    }
    // The guard above has ended by now; BtnSerch_Click returns at once while busy.
    if (preset.searchFirst)
        dlg.BtnSerch_Click();
    return RunDialog(dlg);
}
