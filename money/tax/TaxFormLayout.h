// The paper tax-invoice form that the editor lays its boxes over: one table of the printed cells
// (captions) and of the places of the named controls, from which both the form's picture is painted
// and the controls are placed, so that every box sits in its printed cell.
#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

struct TaxFormCell {
    QRect rect;
    QString caption;       // printed text; empty for a cell that a control fills
    bool vertical = false; // the caption one character under another
    bool tinted = true;    // caption cells have the form's light tint
    int pointSize = 9;
};

struct TaxFormPlace {
    QString control; // object name
    QRect rect;
};

// The size of the form.
QSize TaxFormSize();
// The printed cells, captions and the frames of the controls' cells.
const QList<TaxFormCell>& TaxFormCells();
// Where each named control stands on the form.
const QList<TaxFormPlace>& TaxFormPlaces();
QRect TaxFormPlaceOf(const QString& control);

// The form printed in one colour: blue for a purchase invoice, red for a sales invoice.
QPixmap TaxFormPicture(const QColor& ink, const QColor& tint);
