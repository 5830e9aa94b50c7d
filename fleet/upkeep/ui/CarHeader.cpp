/*
 * Lays out six captioned read-only panels that identify a car and keeps the car's key with them.
 * The key lives in the Tag of the first panel and in no field of its own, so fill writes it there
 * and carId reads it back.
 */
#include "fleet/upkeep/ui/CarHeader.h"

#include "core/app/WidgetTag.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

CarHeader::CarHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CarHeader"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    const QString captions[6] = {QStringLiteral("차량번호"), QStringLiteral("차량모델"), QStringLiteral("연    식"),
                                 QStringLiteral("차대번호"), QStringLiteral("색    상"), QStringLiteral("영 업 소")};
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(captions[i], this);
        caption->setObjectName(QStringLiteral("LblCar_%1").arg(i));
        m_panel[i] = new QLabel(this);
        m_panel[i]->setObjectName(QStringLiteral("PLRent_%1").arg(i));
        m_panel[i]->setFrameShape(QFrame::StyledPanel);
        m_panel[i]->setMinimumWidth(150);
        m_panel[i]->setMinimumHeight(22);
        m_panel[i]->setStyleSheet(QStringLiteral("QLabel { background: #f7f7f7; padding: 1px 4px; }"));
        // What goes into the grid is the caption itself, except for the first panel, where a box
        // holding the mark and the caption takes its place.
        QWidget* cell = caption;
        if (i == 0) {
            // The red mark of the required car beside its caption.
            auto* box = new QWidget(this);
            auto* lay = new QHBoxLayout(box);
            lay->setContentsMargins(0, 0, 0, 0);
            lay->setSpacing(2);
            auto* mark = new QLabel(QStringLiteral("※"), box);
            mark->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
            caption->setParent(box);
            lay->addWidget(mark);
            lay->addWidget(caption);
            cell = box;
        }
        // Two panels share a row and each takes two grid columns: panel 3 lands in row 1 with its
        // caption in column 2 and its box in column 3.
        grid->addWidget(cell, i / 2, (i % 2) * 2);
        grid->addWidget(m_panel[i], i / 2, (i % 2) * 2 + 1);
    }
    // Columns 1 and 3 hold the panels, so they share the spare width while the captions keep their
    // own.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void CarHeader::fill(const CarHeaderInfo& car) {
    // A key of 0 or below is stored as an empty Tag, which carId reads back as 0.
    SetTag(m_panel[0], car.carId > 0 ? QString::number(car.carId) : QString());
    // The order must match the captions in the constructor, as the index alone joins a text to its
    // panel.
    const QString texts[6] = {car.carNo, car.model, car.year, car.chassis, car.color, car.branch};
    for (int i = 0; i < 6; ++i)
        m_panel[i]->setText(texts[i]);
}

int CarHeader::carId() const {
    return GetTag(m_panel[0]).trimmed().toInt();
}
