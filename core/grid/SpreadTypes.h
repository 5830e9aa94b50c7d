// Names and values of the grid's cell settings, numbered as the screens set them.
#pragma once

#include <QColor>
#include <QtGlobal>

namespace Spread {

enum CellType {
    Edit = 1,
    StaticText = 5,
    Button = 7,
    Picture = 9,
    CheckBox = 10,
    Currency = 12,
    Number = 13
};
enum HAlign { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };
enum VAlign { AlignTop = 0, AlignBottom = 1, AlignVCenter = 2 };

// Operation modes: 0 cell by cell, 2 row mode, 3 single row, 4 several rows, 5 extended.
enum OperationMode {
    ModeNormal = 0,
    ModeRow = 2,
    ModeSingleSelect = 3,
    ModeMultiSelect = 4,
    ModeExtendedSelect = 5
};

// Cell and block settings. A setting made on a block (a column, a row, the sheet) and one made on a
// single cell compete by age: the last one made wins.
enum class Prop : quint8 {
    CellType,
    HAlign,
    VAlign,
    Lock,
    BackColor,
    ForeColor,
    Picture, // QPixmap
    ButtonText,
    DecPlaces,
    ShowSep,
    MinValue,
    MaxValue,
    NegRed,
    FontBold,
    // Lines on a cell's edges: a QPen (colour and line style); none when unset or Qt::NoPen.
    BorderLeft,
    BorderTop,
    BorderRight,
    BorderBottom,
    // The most characters an edit cell takes (an int; none when unset).
    MaxEditLen,
    Count
};
constexpr int PropCount = int(Prop::Count);

} // namespace Spread

// A colour as the screens give it: 0x00BBGGRR, so that 0 is black.
using ColorRef = quint32;
constexpr ColorRef RGB(int r, int g, int b) {
    return ColorRef(r & 0xff) | (ColorRef(g & 0xff) << 8) | (ColorRef(b & 0xff) << 16);
}
inline QColor ColorFromRef(ColorRef c) {
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}
