/*
 * Maps command ids to icons and draws them as vector tiles. CommandIcon looks the id up in a table
 * of pictogram and colour, and wraps the match in an icon engine that QIcon calls whenever it
 * needs the picture. The engine paints in a fixed 32 by 32 design space scaled to the requested
 * rectangle, so no bitmaps are stored at fixed sizes.
 */
#include "shell/CommandIcons.h"

#include "shell/IconGlyphs.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

// Small enough to be copied into each engine, so an icon does not refer back to the table.
struct IconSpec {
    Glyph glyph;
    QColor colour;
};

// One colour per ribbon tab, so that a command's icon says where it lives.
const QColor kRental(0x2F, 0x6F, 0xB5);
const QColor kFleet(0x2E, 0x8B, 0x57);
const QColor kCustomers(0xD2, 0x79, 0x25);
const QColor kSales(0x7A, 0x4F, 0xB0);
const QColor kOffice(0x1C, 0x86, 0x86);
const QColor kSettings(0x55, 0x62, 0x70);
const QColor kProgram(0x3A, 0x48, 0x5A);
const QColor kExit(0xC0, 0x39, 0x2B);

// The table is built on the first call and kept for the rest of the run, so the reference and the
// iterators taken from it stay valid. Ids must be unique: a second row with the same id would
// replace the first one.
const QHash<int, IconSpec>& specs() {
    using G = Glyph;
    static const QHash<int, IconSpec> s{
        {1200, {G::Wheel, QColor(0x1F, 0x4E, 0x8C)}},
        // application menu and the commands it shares with the tabs
        {9815, {G::Windows, kProgram}},
        {9816, {G::Cycle, kProgram}},
        {9811, {G::Bell, kProgram}},
        {9812, {G::Headset, kProgram}},
        {9813, {G::Globe, kProgram}},
        {9814, {G::Power, kExit}},
        // rentals
        {2001, {G::Home, kRental}},
        {2002, {G::Calendar, kRental}},
        {2003, {G::Car, kRental}},
        {2004, {G::CarOut, kRental}},
        {2005, {G::CarIn, kRental}},
        {2006, {G::Clock, kRental}},
        {2007, {G::Hourglass, kRental}},
        {2022, {G::Chart, kRental}},
        {2023, {G::Board, kRental}},
        {2024, {G::Pin, kRental}},
        {2020, {G::Document, kRental}},
        {2027, {G::Shield, kRental}},
        {2014, {G::Won, kRental}},
        {2015, {G::Receipt, kRental}},
        {9817, {G::Bubble, kRental}},
        {9819, {G::Question, kRental}},
        // fleet
        {3001, {G::Tag, kFleet}},
        {3002, {G::Car, kFleet}},
        {3003, {G::Warning, kFleet}},
        {3004, {G::Cross, kFleet}},
        {3005, {G::Wrench, kFleet}},
        {3006, {G::Bolt, kFleet}},
        {3007, {G::Garage, kFleet}},
        {3012, {G::Board, kFleet}},
        {3011, {G::Checklist, kFleet}},
        {3014, {G::Drop, kFleet}},
        {3013, {G::Cycle, kFleet}},
        {3008, {G::Shield, kFleet}},
        {3010, {G::Won, kFleet}},
        {3015, {G::Document, kFleet}},
        {3017, {G::Coins, kFleet}},
        {3018, {G::Check, kFleet}},
        {3019, {G::Fuel, kFleet}},
        {3020, {G::Receipt, kFleet}},
        {3021, {G::Calculator, kFleet}},
        {3022, {G::Pin, kFleet}},
        {3023, {G::Percent, kFleet}},
        {3024, {G::Person, kFleet}},
        // customers and partners
        {4001, {G::Person, kCustomers}},
        {4006, {G::Star, kCustomers}},
        {4002, {G::Coins, kCustomers}},
        {4007, {G::PersonX, kCustomers}},
        {4003, {G::Building, kCustomers}},
        {4005, {G::Home, kCustomers}},
        // sales
        {5001, {G::Clock, kSales}},
        {5002, {G::Calendar, kSales}},
        {5003, {G::Chart, kSales}},
        {5004, {G::ChartLine, kSales}},
        {5005, {G::Pie, kSales}},
        {5007, {G::Building, kSales}},
        {5012, {G::Tag, kSales}},
        {5017, {G::Car, kSales}},
        {5022, {G::Plate, kSales}},
        {5027, {G::People, kSales}},
        {5056, {G::PersonPlus, kSales}},
        {5032, {G::Person, kSales}},
        {5037, {G::Star, kSales}},
        {5042, {G::Card, kSales}},
        {5047, {G::Won, kSales}},
        // office work and services
        {6001, {G::Won, kOffice}},
        {6002, {G::Receipt, kOffice}},
        {6003, {G::Document, kOffice}},
        {6014, {G::Chart, kOffice}},
        {6004, {G::Calculator, kOffice}},
        {6005, {G::Bubble, kOffice}},
        {6006, {G::Phone, kOffice}},
        {6007, {G::Card, kOffice}},
        {6008, {G::Envelope, kOffice}},
        {6009, {G::Bell, kOffice}},
        {6010, {G::Board, kOffice}},
        {6011, {G::Calendar, kOffice}},
        {6012, {G::Checklist, kOffice}},
        {6013, {G::Flag, kOffice}},
        // settings
        {1077, {G::Tag, kSettings}},
        {7030, {G::People, kSettings}},
        {7031, {G::Gear, kSettings}},
    };
    return s;
}

// Implements both paint and pixmap, since Qt may draw an icon straight onto a painter or ask for a
// pixmap first; both end in the same drawing code.
class TileIconEngine : public QIconEngine {
public:
    explicit TileIconEngine(IconSpec spec) : m_spec(spec) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // The grey replaces the tab colour for the tile and is also what PaintGlyph receives, so
        // the two stay in step. The other modes, active and selected, look like the normal one.
        const QColor base = mode == QIcon::Disabled ? QColor(0xA0, 0xA0, 0xA0) : m_spec.colour;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The translation must come before the scaling, because rect.topLeft() is in the caller's
        // units and would otherwise be shrunk or enlarged too.
        p->translate(rect.topLeft());
        // An 18 by 18 rectangle gives a factor of 18 / 32 = 0.5625. Width and height scale
        // separately, so a rectangle that is not square stretches the tile.
        p->scale(rect.width() / 32.0, rect.height() / 32.0);
        // The gradient runs in design units from the top edge at 0 to the bottom at 32, and so
        // covers the full tile at any size.
        QLinearGradient fill(0, 0, 0, 32);
        fill.setColorAt(0, base.lighter(125));
        fill.setColorAt(1, base);
        p->setPen(Qt::NoPen);
        p->setBrush(fill);
        // The half-unit inset makes the tile span 0.5 to 31.5, which leaves room for the smoothed
        // edge inside the 32-unit square.
        p->drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
        PaintGlyph(*p, m_spec.glyph, base);
        // Gives the caller back its own transform, pen and brush; the painter may go on to draw
        // other things.
        p->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A new pixmap has undefined contents, and the area outside the rounded corners is not
        // painted, so it has to be cleared first.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    // QIcon asks for a clone when a shared icon is detached and owns the result, so it must be a
    // separate object.
    QIconEngine* clone() const override { return new TileIconEngine(m_spec); }

private:
    IconSpec m_spec;
};

} // namespace

// The QIcon takes ownership of the engine and deletes it with its last copy. An unknown id gives a
// null icon, which createOrPlaceholder tests before setting it.
QIcon CommandIcon(int id) {
    const auto it = specs().constFind(id);
    return it == specs().cend() ? QIcon() : QIcon(new TileIconEngine(*it));
}

// The order is that of the hash, which is arbitrary; a caller that needs a stable order has to
// sort the list.
QList<int> CommandIconIds() {
    return specs().keys();
}
