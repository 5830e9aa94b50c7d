// What the contract window shows for a stored contract beyond its values: the status choices the
// stored state allows, the dispatch button, the overtime or refund labels, the period text and the
// licence class. Plain rules on the stored texts, so that the loader binds them and the tests
// check them without a window.
#pragma once

#include <QList>
#include <QString>

struct StatusChoice {
    QString name; // the entry's text
    QString code; // its item data, the OrderStatus code
    friend bool operator==(const StatusChoice&, const StatusChoice&) = default;
};

// The entries of the status list for a stored OrderStatus, the stored one first; none for a state
// outside the seven (the list stays empty and the load goes on).
QList<StatusChoice> OrderStatusChoices(const QString& stored);
// The dispatch command "배차처리" is offered for a stored reservation only.
bool ShowsDispatchButton(const QString& stored);

// True when the car came back before the planned return: the actual return "YYYY-MM-DD HH:MM" and
// the planned date, hour and minute compared as digit texts. False when either is empty.
bool IsEarlyReturn(const QString& outDt, const QString& eDt, const QString& eTime, const QString& eMin);

struct OverTimeLabels {
    QString time;  // LblTitle(18)
    QString money; // LblOrder(8)
    bool red = false;
    friend bool operator==(const OverTimeLabels&, const OverTimeLabels&) = default;
};
// "환불시간"/"환불요금" in red for an early return, else "초과시간"/"초과요금" as a fresh window has them.
OverTimeLabels OverTimeLabelsFor(bool earlyReturn);

// The overtime amount box: empty when the overtime text reads "0시", else the amount as stored.
QString OverMoneyShown(const QString& overTime, const QString& overMoneyText);

// The period label: the stored text, or when it is empty and both dates are set, the minutes from
// the planned start to the planned return as days, hours and minutes. Empty when a date or time
// is not readable.
QString LoadedPeriodText(const QString& orderPeriod, const QString& sDt, const QString& sTime,
                         const QString& sMin, const QString& eDt, const QString& eTime, const QString& eMin,
                         bool sDtNull, bool eDtNull);

// The discount amount's label: the first four characters of the discount's name and "할인액", or
// "할인금액" without a name.
QString DiscountAmtLabel(const QString& orderRateNm);

// The position in the licence list ("1종대형", "1종보통", "2종보통") for a stored LicenType: Null 1,
// empty 0, a position 0 to 2 itself; -1 (nothing selected) for anything else.
int LicenTypeIndex(const QString& stored, bool isNull);
