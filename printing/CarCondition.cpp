/*
 * Draws a car from four sides with its marks, fuel kind and fuel level, in one geometry for the
 * dialog and another for print. The parsing functions turn stored texts into the values of a
 * CarSheetState, and PaintCarSheet draws that state; RenderCarSheet does the same into an image.
 * Positions are mostly kept in twips and become pixels in twips(). The rectangle functions serve
 * both the empty boxes and the figures drawn on them, which keeps the two aligned. A mark is known
 * by its index, which links kMarks, the group ranges and the stored text.
 */
#include "printing/CarCondition.h"

#include "core/text/Decimal.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// 1440 twips to the inch divided by 96 pixels gives 15, so x = 960 lies at pixel 64.
constexpr double kTwip = 15.0; // twips per pixel at 96 dpi

// An entry's index in kMarks is the mark's number. It is also the character position in the stored
// text and falls in a range of CarMarkGroups, so reordering the table would give saved marks
// another meaning.
struct MarkPlace {
    const char16_t* caption;
    int dlgX, dlgY, prnX, prnY; // top-left corner in twips
};

// Each mark's place on the two drawings; the views are drawn around these points.
const MarkPlace kMarks[kCarMarkCount] = {
    {u"앞 천정", 960, 3900, 1770, 3735},        {u"뒤 천정", 4125, 3900, 4845, 3735},
    {u"앞 유리", 960, 4185, 1770, 4020},        {u"뒤 유리", 4125, 4140, 4845, 3975},
    {u"좌 유리", 2235, 345, 2985, 225},         {u"우 유리", 2535, 2115, 3285, 1950},
    {u"앞 상단 좌측", 195, 4545, 1005, 4335},   {u"앞 상단 중간", 960, 4545, 1770, 4335},
    {u"앞 상단 우측", 1695, 4545, 2505, 4335},  {u"앞 중단 좌측", 195, 4815, 1005, 4605},
    {u"앞 중단 중간", 960, 4815, 1770, 4605},   {u"앞 중단 우측", 1695, 4815, 2505, 4605},
    {u"앞 하단 좌측", 195, 5085, 1005, 4875},   {u"앞 하단 중간", 960, 5085, 1770, 4875},
    {u"앞 하단 우측", 1695, 5085, 2505, 4875},  {u"뒤 상단 좌측", 3345, 4470, 4065, 4305},
    {u"뒤 상단 중간", 4110, 4470, 4830, 4305},  {u"뒤 상단 우측", 4845, 4470, 5595, 4305},
    {u"뒤 중단 좌측", 3345, 4755, 4065, 4590},  {u"뒤 중단 중간", 4110, 4755, 4830, 4590},
    {u"뒤 중단 우측", 4845, 4755, 5595, 4590},  {u"뒤 하단 좌측", 3345, 5040, 4065, 4875},
    {u"뒤 하단 중간", 4110, 5040, 4830, 4875},  {u"뒤 하단 우측", 4845, 5040, 5595, 4875},
    {u"좌 상단 좌측", 495, 720, 1245, 555},     {u"좌 상단 중간", 2490, 720, 3240, 555},
    {u"좌 상단 우측", 4410, 720, 5160, 510},    {u"좌 중단 좌측", 495, 1005, 1245, 840},
    {u"좌 중단 중간", 2490, 1005, 3240, 840},   {u"좌 중단 우측", 4410, 1005, 5160, 795},
    {u"좌 하단 좌측", 495, 1290, 1245, 1125},   {u"좌 하단 중간", 2490, 1290, 3240, 1125},
    {u"좌 하단 우측", 4410, 1290, 5160, 1080},  {u"우 상단 좌측", 495, 2475, 1245, 2190},
    {u"우 상단 중간", 2490, 2475, 3240, 2310},  {u"우 상단 우측", 4410, 2475, 5160, 2310},
    {u"우 중단 좌측", 495, 2775, 1245, 2490},   {u"우 중단 중간", 2490, 2775, 3240, 2610},
    {u"우 중단 우측", 4410, 2775, 5160, 2610},  {u"우 하단 좌측", 495, 3060, 1245, 2775},
    {u"우 하단 중간", 2490, 3060, 3240, 2895},  {u"우 하단 우측", 4410, 3060, 5160, 2895},
};

// In pixels a mark is 41 by 15.
constexpr double kMarkW = 615, kMarkH = 225;
// A fuel tick is 11 by 16 pixels, and the level bar is 13 high.
constexpr double kTickW = 165, kTickH = 240, kBarH = 195;

// The dialog's fuel strip lies below its views; its figures are placed relative to it.
constexpr double kStripX = 285, kStripY = 5790;

QRectF twips(double x, double y, double w, double h) {
    return QRectF(x / kTwip, y / kTwip, w / kTwip, h / kTwip);
}

// Where each view of the car lies on a drawing (pixels); the mark points fall inside.
struct Views {
    // viewsOf fills these by position, so their order must match its braces.
    QRectF left, right, front, rear;
};

// These boxes are in pixels already and don't go through twips(). Moving one means moving its
// marks too: the dialog's 좌 유리 mark starts at 2235 / 15 = 149 and 345 / 15 = 23, inside the left
// view's box.
Views viewsOf(CarSheet s) {
    if (s == CarSheet::Dialog)
        return {QRectF(18, 10, 338, 100), QRectF(18, 128, 338, 100), QRectF(6, 244, 158, 116),
                QRectF(214, 244, 158, 116)};
    return {QRectF(66, 2, 348, 100), QRectF(66, 114, 348, 100), QRectF(56, 232, 162, 116),
            QRectF(258, 232, 166, 116)};
}

// The windows of a view: a closed outline through corners given as fractions of the view's box.
void glass(QPainter& p, const QRectF& r, std::initializer_list<QPointF> corners) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& c : corners) {
        // A corner at 0.32 in a box that starts at 18 and is 338 wide lands at 18 + 108.16 =
        // 126.16.
        const QPointF at(r.left() + c.x() * r.width(), r.top() + c.y() * r.height());
        // The first corner has to be a moveTo; a lineTo on an empty path would start at the
        // origin.
        first ? path.moveTo(at) : path.lineTo(at);
        first = false;
    }
    path.closeSubpath();
    // This brush stays set on the painter after the call, and the outline uses the caller's pen,
    // so a caller sets its own brush before the next filled shape.
    p.setBrush(QColor(214, 230, 242));
    p.drawPath(path);
}

// A side view as a closed outline: bonnet, windscreen, roof, rear window, boot; wheels apart.
void sideView(QPainter& p, const QRectF& r, bool facingLeft) {
    p.save();
    if (!facingLeft) { // mirror around the box's centre
        // The scale turns x into -x and the translation then adds twice the centre. In a box from
        // 18 to 356 the centre is 187, so 18 goes to 374 - 18 = 356 and the box maps onto itself.
        p.translate(r.center().x() * 2, 0);
        p.scale(-1, 1);
    }
    const double x = r.left(), y = r.top(), w = r.width(), h = r.height();
    QPainterPath body;
    // The path runs from the lower front corner over the roof to the tail. y grows downwards, so
    // 0.80 is near the bottom of the box.
    body.moveTo(x + 0.02 * w, y + 0.80 * h);
    body.lineTo(x + 0.02 * w, y + 0.55 * h);
    body.quadTo(x + 0.03 * w, y + 0.45 * h, x + 0.12 * w, y + 0.42 * h); // nose
    body.lineTo(x + 0.28 * w, y + 0.38 * h);                               // bonnet
    body.lineTo(x + 0.40 * w, y + 0.10 * h);                               // windscreen
    body.quadTo(x + 0.55 * w, y + 0.04 * h, x + 0.72 * w, y + 0.10 * h);  // roof
    body.lineTo(x + 0.86 * w, y + 0.38 * h);                               // rear window
    body.lineTo(x + 0.97 * w, y + 0.42 * h);
    body.quadTo(x + 0.99 * w, y + 0.50 * h, x + 0.98 * w, y + 0.80 * h); // tail
    body.closeSubpath();
    p.setBrush(QColor(248, 248, 248));
    p.setPen(QPen(Qt::black, 1.4));
    p.drawPath(body);
    // Side windows, split by the pillar.
    glass(p, r, {{0.32, 0.38}, {0.42, 0.15}, {0.70, 0.15}, {0.81, 0.38}});
    p.drawLine(QPointF(x + 0.56 * w, y + 0.15 * h), QPointF(x + 0.56 * w, y + 0.38 * h));
    // Door lines, handles and the sill.
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawLine(QPointF(x + 0.36 * w, y + 0.38 * h), QPointF(x + 0.36 * w, y + 0.80 * h));
    p.drawLine(QPointF(x + 0.56 * w, y + 0.38 * h), QPointF(x + 0.56 * w, y + 0.80 * h));
    p.drawLine(QPointF(x + 0.76 * w, y + 0.38 * h), QPointF(x + 0.76 * w, y + 0.80 * h));
    p.drawLine(QPointF(x + 0.40 * w, y + 0.48 * h), QPointF(x + 0.45 * w, y + 0.48 * h));
    p.drawLine(QPointF(x + 0.60 * w, y + 0.48 * h), QPointF(x + 0.65 * w, y + 0.48 * h));
    p.drawLine(QPointF(x + 0.05 * w, y + 0.62 * h), QPointF(x + 0.95 * w, y + 0.62 * h));
    // Lamps.
    p.setBrush(QColor(255, 236, 170));
    p.drawRect(QRectF(x + 0.025 * w, y + 0.47 * h, 0.04 * w, 0.07 * h));
    // Red marks the tail end, pale yellow the nose; endView uses the same two colours for rear and
    // front.
    p.setBrush(QColor(230, 120, 120));
    p.drawRect(QRectF(x + 0.94 * w, y + 0.46 * h, 0.035 * w, 0.09 * h));
    // Wheels.
    const double rad = 0.14 * h + 0.02 * w;
    p.setPen(QPen(Qt::black, 1.4));
    // Drawn last, so the wheels cover the body's lower edge at 0.80. In a box of 338 by 100 the
    // radius is 14 + 6.76 = 20.76 pixels.
    for (double cx : {0.20, 0.80}) {
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QPointF(x + cx * w, y + 0.82 * h), rad, rad);
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPointF(x + cx * w, y + 0.82 * h), rad * 0.5, rad * 0.5);
    }
    p.restore();
}

// A view from the front or the rear: roof, windscreen, the body with lamps and plate, two tyres.
void endView(QPainter& p, const QRectF& r, bool front) {
    const double x = r.left(), y = r.top(), w = r.width(), h = r.height();
    p.save();
    p.setPen(QPen(Qt::black, 1.4));
    // Tyres first, so that the body covers their upper half.
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(x + 0.08 * w, y + 0.84 * h, 0.14 * w, 0.15 * h), 2, 2);
    p.drawRoundedRect(QRectF(x + 0.78 * w, y + 0.84 * h, 0.14 * w, 0.15 * h), 2, 2);
    // A tall roof band above the glass, so that the roof and the glass each have their own strip.
    QPainterPath cabin;
    cabin.moveTo(x + 0.10 * w, y + 0.48 * h);
    cabin.lineTo(x + 0.20 * w, y + 0.04 * h);
    // The control point lies above the box, but the curve doesn't reach it: its middle is at 0.015
    // of the height.
    cabin.quadTo(x + 0.50 * w, y - 0.01 * h, x + 0.80 * w, y + 0.04 * h);
    cabin.lineTo(x + 0.90 * w, y + 0.48 * h);
    cabin.closeSubpath();
    p.setBrush(QColor(248, 248, 248));
    p.drawPath(cabin);
    // The glass starts at 0.26 because the roof mark needs the strip above. In the dialog's front
    // view that is pixel 274, the roof mark covers 260 to 275 and the 앞 유리 mark 279 to 294.
    glass(p, r, {{0.15, 0.46}, {0.22, 0.26}, {0.78, 0.26}, {0.85, 0.46}});
    // Mirrors on the front view only.
    if (front) {
        p.setBrush(QColor(248, 248, 248));
        p.drawRect(QRectF(x, y + 0.40 * h, 0.07 * w, 0.07 * h));
        p.drawRect(QRectF(x + 0.93 * w, y + 0.40 * h, 0.07 * w, 0.07 * h));
    }
    p.setBrush(QColor(248, 248, 248));
    // Covers the cabin's lower edge at 0.48 and ends at 0.88, while the tyres go on to 0.99 and
    // show below it.
    p.drawRoundedRect(QRectF(x + 0.04 * w, y + 0.48 * h, 0.92 * w, 0.40 * h), 5, 5);
    p.setBrush(front ? QColor(255, 236, 170) : QColor(230, 120, 120));
    p.drawRoundedRect(QRectF(x + 0.08 * w, y + 0.52 * h, 0.18 * w, 0.09 * h), 2, 2);
    p.drawRoundedRect(QRectF(x + 0.74 * w, y + 0.52 * h, 0.18 * w, 0.09 * h), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 0.36 * w, y + 0.70 * h, 0.28 * w, 0.08 * h)); // plate
    if (front) { // grille
        p.setPen(QPen(Qt::darkGray, 1));
        // Three lines, at 0.54, 0.575 and 0.61 of the height.
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(x + 0.34 * w, y + (0.54 + 0.035 * i) * h),
                       QPointF(x + 0.66 * w, y + (0.54 + 0.035 * i) * h));
    }
    p.restore();
}

// Circle and text share one square of 18 pixels around the centre, which keeps the letter in the
// middle.
void circledLabel(QPainter& p, const QPointF& centre, const QString& text) {
    p.save();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 9, 9);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(centre.x() - 9, centre.y() - 9, 18, 18), Qt::AlignCenter, text);
    p.restore();
}

void smallText(QPainter& p, const QRectF& r, const QString& text, int px, Qt::Alignment a = Qt::AlignCenter,
               bool bold = false) {
    p.save();
    QFont f = p.font();
    // A pixel size, not a point size, keeps the text in proportion to the pixel boxes whatever the
    // device's resolution.
    f.setPixelSize(px);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(r, a, text);
    p.restore();
}

// The gauge from E to F and the three fuel boxes, at the positions of the figures that go on them.
void fuelStrip(QPainter& p, CarSheet s) {
    // The frame is laid around the bar at its full width, from the same function that later places
    // the actual level.
    const QRectF full = FuelBarRect(s, FuelBarFullTwips(s));
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // One pixel wider at the sides and two above and below, so a full bar stays inside the frame.
    p.drawRect(full.adjusted(-1, -2, 1, 2));
    for (int i = 1; i < 4; ++i) { // quarter ticks
        // In the dialog the bar is 76 pixels wide, so the ticks stand 19, 38 and 57 pixels from
        // its left end.
        const double tx = full.left() + full.width() * i / 4.0;
        p.drawLine(QPointF(tx, full.bottom() + 2), QPointF(tx, full.bottom() - 3));
    }
    smallText(p, QRectF(full.left() - 14, full.top() - 2, 12, full.height() + 4), QStringLiteral("E"), 11,
              Qt::AlignCenter, true);
    smallText(p, QRectF(full.right() + 2, full.top() - 2, 12, full.height() + 4), QStringLiteral("F"), 11,
              Qt::AlignCenter, true);
    // The order must match the tick numbers of FuelTickRect and tickNamed. The third box reads 디젤,
    // while FuelTickByName looks for 경유.
    const char16_t* names[3] = {u"휘발유", u"LPG", u"디젤"};
    for (int i = 0; i < 3; ++i) {
        const QRectF box = FuelTickRect(s, i).adjusted(-1, -1, 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(box);
        smallText(p, QRectF(box.right() + 2, box.top() - 2, 40, box.height() + 4), QString::fromUtf16(names[i]),
                  11, Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.restore();
}

} // namespace

// Each range includes its first and last mark, and together they cover 0 to 41 without a gap.
// PaintCarSheet indexes this array with the result of CarMarkGroupOf, so a drawn mark outside the
// ranges would index it with -1.
const std::array<CarMarkGroup, kCarGroupCount>& CarMarkGroups() {
    static const std::array<CarMarkGroup, kCarGroupCount> groups = {{
        {u"1. 천정/유리", 0, 5, QColor(255, 0, 0)},
        {u"2. 차량 앞면", 6, 14, QColor(0, 192, 192)},
        {u"3. 차량 뒷면", 15, 23, QColor(0, 64, 0)},
        {u"4. 차량 좌측", 24, 32, QColor(0, 0, 192)},
        {u"5. 차량 우측", 33, 41, QColor(128, 0, 128)},
    }};
    return groups;
}

// Mark 14 gives group 1 and mark 15 group 2; a number outside the ranges gives -1.
int CarMarkGroupOf(int mark) {
    for (int g = 0; g < kCarGroupCount; ++g)
        if (mark >= CarMarkGroups()[g].first && mark <= CarMarkGroups()[g].last)
            return g;
    return -1;
}

QString CarMarkCaption(int mark) {
    // A number outside the table gives an empty caption, so the caller needs no check of its own.
    return mark >= 0 && mark < kCarMarkCount ? QString::fromUtf16(kMarks[mark].caption) : QString();
}

// A null value or a text of the wrong length gives a sheet without marks, because a short text
// can't tell which positions are lost. In a text of the right length each '1' sets its mark and
// any other character leaves it off.
CarMarks ParseCarMarks(const QVariant& stored) {
    CarMarks marks{};
    if (stored.isNull())
        return marks;
    const QString t = stored.toString().trimmed();
    if (t.size() != kCarMarkCount)
        return marks;
    for (int i = 0; i < kCarMarkCount; ++i)
        marks[i] = t.at(i) == u'1';
    return marks;
}

// The reverse of ParseCarMarks: one character per mark in index order, so the text has the length
// the parser asks for.
QString CarMarksText(const CarMarks& marks) {
    QString t;
    t.reserve(kCarMarkCount);
    for (bool m : marks)
        t += m ? u'1' : u'0';
    return t;
}

namespace {

// The tick of the fuel a text names, the names in the ticks' order: petrol, LPG, diesel.
std::optional<int> tickNamed(const QString& text, const std::array<QStringView, 3>& names) {
    // The trimmed text has to match exactly, case included; anything else gives no tick.
    const QString t = text.trimmed();
    for (int i = 0; i < 3; ++i)
        if (t == names[size_t(i)])
            return i;
    return std::nullopt;
}

} // namespace

// The codes are not in tick order: "2" is LPG at tick 1, and "1" is diesel at tick 2.
std::optional<int> FuelTickByCode(const QString& code) { return tickNamed(code, {u"0", u"2", u"1"}); }

std::optional<int> FuelTickByName(const QString& name) { return tickNamed(name, {u"휘발유", u"LPG", u"경유"}); }

// Reads the level as a percentage of the full width: "50" with 1140 gives 570 twips. Text that
// isn't a number, a negative level or one from 101 up gives no bar, which differs from "0" and its
// bar of width 0.
std::optional<double> FuelBarTwips(const QString& level, double fullTwips) {
    bool ok = false;
    const double v = level.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v >= 101 || v < 0)
        return std::nullopt;
    return v / 100.0 * fullTwips;
}

QString OdometerText(const QString& preMile) {
    const QString t = preMile.trimmed();
    if (t.isEmpty())
        return {};
    // A plain number only: a text with separators or letters shows no reading.
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The limit lies just under 2^53, up to which a double holds every whole number, and well
    // within qint64.
    if (!ok || !std::isfinite(v) || std::abs(v) > 9e15)
        return {};
    // Rounded to whole kilometres first, so "0.4" counts as zero and shows "Km" without a figure,
    // just as "0" does.
    const qint64 whole = qRound64(v);
    return (whole == 0 ? QString() : GroupThousands(whole)) + QStringLiteral("Km");
}

QSize CarSheetSize(CarSheet s) {
    // The dialog's height leaves room for the fuel strip, which starts at 5790 / 15 = 386 and ends
    // 41 pixels lower at 427.
    return s == CarSheet::Dialog ? QSize(370, 429) : QSize(478, 421);
}

// The width of a full level in twips: 76 pixels in the dialog, 108 in print. FuelBarTwips needs
// the value of the same sheet, or the bar won't fit its frame.
double FuelBarFullTwips(CarSheet s) {
    return s == CarSheet::Dialog ? 1140 : 1620;
}

// The mark is not checked here and must lie in 0 to kCarMarkCount - 1. Mark 0 in the dialog starts
// at pixel 64, 260.
QRectF CarMarkRect(CarSheet s, int mark) {
    const MarkPlace& m = kMarks[mark];
    return s == CarSheet::Dialog ? twips(m.dlgX, m.dlgY, kMarkW, kMarkH) : twips(m.prnX, m.prnY, kMarkW, kMarkH);
}

// The tick must be 0, 1 or 2. Dialog positions count from the fuel strip and print positions from
// the sheet: tick 0 starts at (285 + 2880) / 15 = 211 in the dialog and at 4335 / 15 = 289 in
// print.
QRectF FuelTickRect(CarSheet s, int tick) {
    static const int dlgX[3] = {2880, 3630, 4215};
    static const int prnX[3] = {4335, 5550, 6480};
    if (s == CarSheet::Dialog)
        return twips(kStripX + dlgX[tick], kStripY + 150, kTickW, kTickH);
    return twips(prnX[tick], 5985, kTickW, kTickH);
}

// Only the width varies, so the frame and any level start at the same left edge, pixel 79 in the
// dialog and 89 in print.
QRectF FuelBarRect(CarSheet s, double widthTwips) {
    if (s == CarSheet::Dialog)
        return twips(kStripX + 900, kStripY + 195, widthTwips, kBarH);
    return twips(1335, 6045, widthTwips, kBarH);
}

void PaintCarSheet(QPainter& p, CarSheet s, const CarSheetState& st) {
    const QSize size = CarSheetSize(s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const Views v = viewsOf(s);
    sideView(p, v.left, true);
    sideView(p, v.right, false);
    endView(p, v.front, true);
    endView(p, v.rear, false);
    // Print adds the side labels, the outer frame and the odometer reading; the dialog gets a
    // tinted strip behind its fuel boxes and shows no reading.
    if (s == CarSheet::Print) {
        circledLabel(p, QPointF(30, v.left.center().y()), QStringLiteral("좌"));
        circledLabel(p, QPointF(30, v.right.center().y()), QStringLiteral("우"));
        circledLabel(p, QPointF(30, v.front.center().y()), QStringLiteral("앞"));
        circledLabel(p, QPointF(452, v.rear.center().y()), QStringLiteral("뒤"));
        smallText(p, QRectF(6, 366, 60, 18), QStringLiteral("출고계기"), 12, Qt::AlignLeft | Qt::AlignVCenter,
                  true);
        smallText(p, QRectF(6, 398, 60, 18), QStringLiteral("출고연료"), 12, Qt::AlignLeft | Qt::AlignVCenter,
                  true);
        smallText(p, QRectF(226, 398, 56, 18), QStringLiteral("사용연료"), 12, Qt::AlignLeft | Qt::AlignVCenter,
                  true);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // The half pixel puts the one-pixel line in the middle of the edge pixels; with
        // antialiasing on it would otherwise spread over two.
        p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
        // The odometer label sits at its own point and takes the width of its text.
        smallText(p, QRectF(1005 / kTwip, 5565 / kTwip, 200, 20), st.odometer, 14,
                  Qt::AlignLeft | Qt::AlignVCenter, true);
    } else {
        // The size is meant in pixels, 330 by 41, and is multiplied by kTwip because twips()
        // divides by it again.
        const QRectF strip = twips(kStripX, kStripY, 330 * kTwip, 41 * kTwip);
        p.setPen(QPen(Qt::gray, 1));
        p.setBrush(QColor(250, 250, 244));
        p.drawRect(strip);
        smallText(p, QRectF(strip.left() + 3, strip.top(), 46, 14), QStringLiteral("출고연료"), 10,
                  Qt::AlignLeft | Qt::AlignVCenter, true);
        smallText(p, QRectF(FuelTickRect(s, 0).left(), strip.top(), 80, 10), QStringLiteral("사용연료"), 10,
                  Qt::AlignLeft | Qt::AlignVCenter, true);
    }
    // Comes after the dialog's strip background, which would otherwise paint over the gauge and
    // the boxes.
    fuelStrip(p, s);
    // The figures on top: marks in their group's colour, the tick, the bar.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < kCarMarkCount; ++i) {
        if (!st.marks[i])
            continue;
        p.setPen(QPen(CarMarkGroups()[CarMarkGroupOf(i)].colour, 4));
        // The pen is 4 wide and lies half outside the outline. Pulling the ellipse in by 2 on each
        // side keeps the ring within the mark's 41 by 15 pixels.
        p.drawEllipse(CarMarkRect(s, i).adjusted(2, 2, -2, -2));
    }
    // FuelTickRect doesn't check its index, so a missing tick or one out of range is stopped here.
    if (st.fuelTick && *st.fuelTick >= 0 && *st.fuelTick < 3) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0));
        p.drawRect(FuelTickRect(s, *st.fuelTick));
    }
    if (st.barTwips) {
        // Gives the bar hard edges; the restore at the end brings antialiasing back to the
        // caller's setting.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0, 128, 0));
        const QRectF bar = FuelBarRect(s, *st.barTwips);
        // A bar under one pixel is left out: in the dialog 1 percent is 0.76 pixels and shows
        // nothing, in print it is 1.08 and does. The pixel taken off right and bottom makes up for
        // the outline, which adds one there.
        if (bar.width() >= 1)
            p.drawRect(bar.adjusted(0, 0, -1, -1));
    }
    p.restore();
}

QImage RenderCarSheet(CarSheet s, const CarSheetState& st) {
    QImage img(CarSheetSize(s), QImage::Format_RGB32);
    // A new QImage has undefined contents until it is filled.
    img.fill(Qt::white);
    QPainter p(&img);
    PaintCarSheet(p, s, st);
    // The painter has to let go of the image before it is returned.
    p.end();
    return img;
}
