/*
 * Turns the contract list's stored codes into small pictures, words and widths. The rent-type
 * functions share one table through lookOf, and both they and the due mark draw with WordBadge.
 * IsDueToday rebuilds the return day from the displayed text with DueDayDigits, so the two depend
 * on the date format that the list shows. Unknown codes give an empty word, picture or day rather
 * than an error.
 */
#include "rental/lists/RentListMarks.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace {

// The colours are 0xRRGGBB values, and the word is a zero-ended UTF-16 literal as
// QString::fromUtf16 expects.
struct Look {
    const char16_t* word;
    unsigned back, fore;
};

// The table's order is the code itself, so " 3 " gives the fourth entry. The pointer stays valid
// because the table is static.
const Look* lookOf(const QString& code) {
    static const Look looks[5] = {{u"일반", 0x4F7FBF, 0xFFFFFF}, {u"사고", 0xD9534F, 0xFFFFFF},
                                  {u"중기", 0x5CA05C, 0xFFFFFF}, {u"장기", 0x7A5CA0, 0xFFFFFF},
                                  {u"임시", 0xE0A030, 0xFFFFFF}};
    const QString c = code.trimmed();
    // This check keeps the index below within 0 to 4; "12" or an empty code ends here.
    if (c.size() != 1 || c[0] < QLatin1Char('0') || c[0] > QLatin1Char('4'))
        return nullptr;
    return &looks[c[0].unicode() - '0'];
}


} // namespace

QString RentTypeWord(const QString& code) {
    const Look* l = lookOf(code);
    return l ? QString::fromUtf16(l->word) : QString();
}

QPixmap RentTypePicture(const QString& code) {
    const Look* l = lookOf(code);
    return l ? WordBadge(QString::fromUtf16(l->word), QColor::fromRgb(l->back), QColor::fromRgb(l->fore), 34) : QPixmap();
}

// Needs a running GUI application, as any QPixmap does.
QPixmap WordBadge(const QString& word, const QColor& back, const QColor& fore, int width) {
    QPixmap pix(width, 16);
    // A new pixmap has undefined content, so it is cleared before the rounded corners leave parts
    // of it uncovered.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    // The half-pixel inset keeps the smoothed edge inside the picture: at width 34 the patch runs
    // from 0.5 to 33.5.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, 15), 3, 3);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    // The patch was drawn without a pen, but text is drawn with it, so the colour has to be set
    // here or the word would not appear.
    p.setPen(fore);
    p.drawText(QRect(0, 0, width, 16), Qt::AlignCenter, word);
    return pix;
}

QPixmap DueMarkPicture() {
    return WordBadge(QStringLiteral("반납"), QColor(0xFF, 0x33, 0x00), QColor(Qt::yellow), 34);
}

// Option "0" reads "24년 11월 15일" (11 characters), "1" reads "2024-11-15" and "2" reads "24-11-15";
// all three give "20241115". Two-digit years are taken as 20xx, and a time after the day is cut
// off. If the display format changes, these lengths must change with it.
QString DueDayDigits(const QString& endText, const QString& style) {
    const QString t = endText.trimmed();
    const QString s = style.trimmed();
    QString digits;
    if (s == u"0" && t.size() >= 11)
        digits = QStringLiteral("20") + t.left(11).remove(QStringLiteral("년 ")).remove(QStringLiteral("월 "))
                                            .remove(QStringLiteral("일"));
    else if (s == u"1" && t.size() >= 10)
        digits = t.left(10).remove(QLatin1Char('-'));
    else if (s == u"2" && t.size() >= 8)
        digits = QStringLiteral("20") + t.left(8).remove(QLatin1Char('-'));
    return digits;
}

// The empty test covers options and texts that yield no day, so such a row is not marked.
bool IsDueToday(const QString& status, const QString& endText, const QString& style, const QDate& today) {
    if (status.trimmed() != u"2")
        return false;
    const QString digits = DueDayDigits(endText, style);
    return !digits.isEmpty() && digits == today.toString(QStringLiteral("yyyyMMdd"));
}

// Option "0" and unknown options share the widest value.
double StampWidth(const QString& style) {
    const QString s = style.trimmed();
    return s == u"1" ? 13 : s == u"2" ? 11 : 18;
}
