/*
 * Works out a reservation row's label by comparing text, then turns the label into a word or a
 * badge. MinuteStamp gives the minute that LabelForRow compares with, and LabelWithReplacement may
 * override that result. LabelWord and LabelPicture both read lookOf, so a label's word is the same
 * in either form.
 */
#include "rental/lists/ReservationLabels.h"

#include "rental/lists/RentListMarks.h"

#include <QColor>

QString MinuteStamp(const QDateTime& now) {
    return now.toString(QStringLiteral("yyyyMMddHHmm"));
}

ReservationLabel LabelForRow(const QString& status, const QString& startStamp, const QString& nowStamp) {
    const QString s = status.trimmed();
    if (s == u"0") {
        const QString start = startStamp.trimmed();
        // Both stamps put the largest unit first at fixed width, so text order is time order:
        // "202405010930" is before "202405011000" and gives Over. An equal minute is not late.
        if (start < nowStamp)
            return ReservationLabel::Over;
        // The first eight characters are the day; earlier starts have already returned above.
        if (start.left(8) == nowStamp.left(8))
            return ReservationLabel::Today;
        return ReservationLabel::Waiting;
    }
    if (s == u"1" || s == u"5")
        return ReservationLabel::Cancelled;
    if (s == u"9")
        return ReservationLabel::Temporary;
    return ReservationLabel::None;
}

ReservationLabel LabelWithReplacement(ReservationLabel base, const QString& carNo, const QString& carId,
                                      const QSet<QString>& replacementCars) {
    // The id is trimmed because ReadReplacementCars stores trimmed keys. A match overrides any
    // base label, even Cancelled.
    if (!carNo.trimmed().isEmpty() && !carId.trimmed().isEmpty() && replacementCars.contains(carId.trimmed()))
        return ReservationLabel::Replacement;
    return base;
}

namespace {

struct LabelLook {
    const char16_t* word;
    QRgb fore, back;
};

LabelLook lookOf(ReservationLabel label) {
    switch (label) {
    case ReservationLabel::Over: return {u"지연", qRgb(0xB2, 0x14, 0x14), qRgb(0xFF, 0xAE, 0x00)};
    case ReservationLabel::Today: return {u"당일", qRgb(255, 255, 255), qRgb(0x17, 0xB0, 0xE9)};
    case ReservationLabel::Waiting: return {u"예약", qRgb(255, 255, 255), qRgb(0x88, 0x88, 0x88)};
    case ReservationLabel::Temporary: return {u"가예약", qRgb(255, 255, 255), qRgb(0x34, 0x1C, 0x7F)};
    case ReservationLabel::Cancelled: return {u"취소", qRgb(255, 255, 255), qRgb(0x12, 0x37, 0x2E)};
    case ReservationLabel::Replacement: return {u"대차중", qRgb(255, 255, 255), qRgb(0xEE, 0x5F, 0x12)};
    case ReservationLabel::None: break;
    }
    // The word is empty rather than null, so LabelWord can convert it for None too.
    return {u"", 0, 0};
}

} // namespace

QString LabelWord(ReservationLabel label) {
    return QString::fromUtf16(lookOf(label).word);
}

QPixmap LabelPicture(ReservationLabel label) {
    if (label == ReservationLabel::None)
        return {};
    const LabelLook look = lookOf(label);
    return WordBadge(QString::fromUtf16(look.word), QColor(look.back), QColor(look.fore), 42);
}
