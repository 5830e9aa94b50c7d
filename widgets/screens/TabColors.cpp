#include "widgets/screens/TabColors.h"

#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

// Paints the tab's shape as the application style does, then fills its inside with the tab's
// colour; the caption is drawn afterwards by the style, on top.
class TabColorStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_TabBarTabShape)
            return;
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        if (!bar)
            return;
        const QColor colour = TabColor(bar, bar->tabAt(option->rect.center()));
        if (colour.isValid())
            painter->fillRect(option->rect.adjusted(2, 2, -2, (option->state & State_Selected) ? 0 : -1), colour);
    }
};

} // namespace

void SetTabColor(QTabBar* bar, int index, const QColor& colour) {
    if (!bar || index < 0 || index >= bar->count())
        return;
    if (!bar->property("orvTabColours").toBool()) {
        auto* style = new TabColorStyle;
        style->setParent(bar);
        bar->setStyle(style);
        bar->setProperty("orvTabColours", true);
    }
    bar->setTabData(index, colour);
    bar->update();
}

QColor TabColor(const QTabBar* bar, int index) {
    if (!bar || index < 0 || index >= bar->count())
        return QColor();
    return bar->tabData(index).value<QColor>();
}
