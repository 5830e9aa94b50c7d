// The server's event list as its window shows it: the last kShown lines of the CidEventList (which
// keeps a few more; the log file has them all), one row each, the oldest rows let go in batches so
// that a line added costs the same at the first call and the thousandth.
#pragma once

#include "callerid/server/CidEventList.h"

#include <QAbstractListModel>
#include <QIcon>

class CidEventModel : public QAbstractListModel {
public:
    static constexpr int kShown = 5000;
    static constexpr int kLetGo = 500;
    static_assert(kShown < CidEventList::kKept, "a row shown is a line the list still keeps");

    explicit CidEventModel(const CidEventList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The text, its picture, the text again as the tip (a long line is cut at the window's edge)
    // and the line's key ("S12") as Qt::UserRole.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The list gained its last line.
    void lineAdded();
    // The list's index of row 0.
    int firstShown() const { return m_first; }

private:
    const CidEventList& m_list;
    int m_first = 0;
    int m_rows = 0;
    QIcon m_icons[3];
};
