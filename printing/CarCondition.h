// The car-condition marks of a rental: 42 body areas stored as one text of "0"/"1", the five groups
// they fall into, the fuel strip, and the one drawing code that paints them for the dialog and for
// the picture on the printed contract.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

class QPainter;

constexpr int kCarMarkCount = 42;
constexpr int kCarGroupCount = 5;
using CarMarks = std::array<bool, kCarMarkCount>;

struct CarMarkGroup {
    const char16_t* caption;
    int first, last;
    QColor colour;
};
const std::array<CarMarkGroup, kCarGroupCount>& CarMarkGroups();
// The group a mark lies in.
int CarMarkGroupOf(int mark);
QString CarMarkCaption(int mark);

// A stored value marks its areas only when it is exactly 42 characters (trimmed); a character other
// than "1" leaves its mark unset. Null, empty and any other length mark nothing.
CarMarks ParseCarMarks(const QVariant& stored);
// Always 42 characters, "1" for a marked area.
QString CarMarksText(const CarMarks& marks);

// The fuel-type box ticked: 0 gasoline, 1 LPG, 2 diesel; nullopt for none.
std::optional<int> FuelTickByCode(const QString& fuelTypeCode); // Car.FuelType: "0", "2", "1"
std::optional<int> FuelTickByName(const QString& fuelName);     // "휘발유", "LPG", "경유"
// The fuel bar's width in twips for a level in percent: none for an empty or non-numeric text, a
// level of 101 or more, or a negative one.
std::optional<double> FuelBarTwips(const QString& level, double fullTwips);
// "12,345Km"; "Km" alone for zero; empty for an empty or non-numeric reading.
QString OdometerText(const QString& preMile);

// Which of the two drawings: the dialog's (370 x 429 pixels, fuel strip below the views) or the
// printed contract's (478 x 421 pixels, odometer and fuel strip below the views).
enum class CarSheet { Dialog, Print };

struct CarSheetState {
    CarMarks marks{};
    std::optional<int> fuelTick;
    std::optional<double> barTwips; // width of the fuel bar
    QString odometer;               // print drawing only
};

QSize CarSheetSize(CarSheet sheet);
// Full width of the fuel bar in twips.
double FuelBarFullTwips(CarSheet sheet);
// A mark figure's box in pixels on the drawing.
QRectF CarMarkRect(CarSheet sheet, int mark);
QRectF FuelTickRect(CarSheet sheet, int tick);
QRectF FuelBarRect(CarSheet sheet, double widthTwips);

// Paints the whole drawing with its figures at the drawing's own size.
void PaintCarSheet(QPainter& p, CarSheet sheet, const CarSheetState& state);
QImage RenderCarSheet(CarSheet sheet, const CarSheetState& state);
