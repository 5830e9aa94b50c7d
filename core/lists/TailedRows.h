// A list's rows read in windows and, under them, one tail row (a totals row) once it has arrived
// and the list is counted: the grid's row source, and the stream of whole-list actions.
#pragma once

#include "core/lists/ListPager.h"

#include <QVariantList>
#include <memory>
#include <vector>

class TailedRows : public SpreadRowSource {
public:
    // `tail` holds the tail row's values by grid column; none: no tail row (yet).
    TailedRows(std::shared_ptr<ListPager> pager, std::shared_ptr<const QVariantList> tail)
        : m_pager(std::move(pager)), m_tail(std::move(tail)) {}
    int fieldCount() const override { return m_pager->fieldCount(); }
    SpreadRow row(int index) override;
    bool stream(const SpreadRowSink& each) override;
    bool streamUncounted(const SpreadRowSink& each) override;

private:
    SpreadRow tailRow();
    std::shared_ptr<ListPager> m_pager;
    std::shared_ptr<const QVariantList> m_tail;
    std::vector<QVariant> m_values;
};
