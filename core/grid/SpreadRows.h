// Rows that a grid reads on demand, and the looks that rules give them.
//
// A grid shows either a result held whole (setRecordset) or a row source that reads rows as the
// view comes near them (a list's windows, see ListPager). A row's looks (colours, a picture, a
// check cell) are rules over the row's values, evaluated for the rows painted, printed or
// exported, so that no screen ever loops over every row.
#pragma once

#include "core/grid/SpreadTypes.h"

#include <QPixmap>
#include <QString>
#include <QVariant>
#include <functional>

// The values of one row as read (field c - 1 behind grid column c).
struct SpreadRow {
    const QVariant* values = nullptr;
    int count = 0;
    QVariant value(int col) const { return col >= 1 && col <= count ? values[col - 1] : QVariant(); }
    // Null as the empty text.
    QString text(int col) const {
        const QVariant v = value(col);
        return v.isNull() ? QString() : v.toString();
    }
};

// One look: for the rows where `when` holds (every row when empty), cell `col` (-1: every cell of
// the row) takes the colours (0 leaves a colour as it is), the picture (when not null) or becomes a
// check cell (whose value says ticked). Later rules win over earlier ones.
struct SpreadRowRule {
    int col = -1;
    std::function<bool(const SpreadRow&)> when;
    ColorRef back = 0;
    ColorRef fore = 0;
    QPixmap picture;
    bool check = false;

    // The usual rule: the cell's colours when the text of column `testCol` is `text`.
    static SpreadRowRule textIs(int col, int testCol, const QString& text, ColorRef back, ColorRef fore) {
        SpreadRowRule r;
        r.col = col;
        r.when = [testCol, text](const SpreadRow& row) { return row.text(testCol) == text; };
        r.back = back;
        r.fore = fore;
        return r;
    }
};

// A forward stream of a source's rows for whole-list actions: each row once, in order.
// `each` returns false to stop; `total` is the number of rows the stream will give (-1 when the
// stream was asked for without it).
using SpreadRowSink = std::function<bool(const SpreadRow& row, qint64 index, qint64 total)>;

// Rows read on demand. Rows count from 0 here.
class SpreadRowSource {
public:
    virtual ~SpreadRowSource() = default;
    // Fields per row (the grid's columns; the source may hold more of its own).
    virtual int fieldCount() const = 0;
    // One row's values; null values when the row cannot be had. Valid until the next call.
    virtual SpreadRow row(int index) = 0;
    // Every row of the source in order, read afresh; false after the failure was reported, or when
    // the sink stopped.
    virtual bool stream(const SpreadRowSink& each) = 0;
    // The same for a sink that needs no total (it reads -1): a source that counts its rows before
    // the first one skips that read.
    virtual bool streamUncounted(const SpreadRowSink& each) { return stream(each); }
};
