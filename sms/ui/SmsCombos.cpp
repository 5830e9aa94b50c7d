/*
 * Fills the template category list and the two reserved time lists, and selects a starting entry
 * in each.
 */
#include "sms/ui/SmsCombos.h"

#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "sms/SmsTemplateStore.h"
#include "sms/SmsTimes.h"

#include <QComboBox>

void FillTempCombo(QComboBox* list, const QString& code) {
    // Handlers that test gBusy stay quiet while the list changes. The former value is put back, so
    // a caller already busy remains so.
    const bool wasBusy = gBusy;
    gBusy = true;
    list->clear();
    QList<TempCategory> categories;
    if (!ReadTempCategories(&categories))
        return; // reported; the report cleared the busy flag
    for (const TempCategory& c : categories) {
        // Codes 1, 2, 3 with "3" asked for are listed as 3, 1, 2.
        if (!code.isEmpty() && QString::number(c.tempLCd) == code)
            list->insertItem(0, c.tempLNm, c.tempLCd);
        else
            list->addItem(c.tempLNm, c.tempLCd);
    }
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    gBusy = wasBusy;
}

void FillTimeCombos(QComboBox* hours, QComboBox* minutes) {
    hours->addItems(ReserveHourItems());
    minutes->addItems(ReserveMinuteItems());
    // One clock reading serves both lists, so hour and minute belong together.
    const QDateTime now = OfficeNow();
    hours->setCurrentIndex(ReserveHourIndex(now));
    minutes->setCurrentIndex(ReserveMinuteIndex(now));
}
