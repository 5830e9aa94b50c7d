/*
 * Maps list rows onto a sliding window of the event list, where row r is line m_first + r.
 * lineAdded() must be called once after each line the list gains, as it alone moves the window.
 */
#include "callerid/server/ui/CidEventModel.h"

#include "callerid/ui/CidPictures.h"

CidEventModel::CidEventModel(const CidEventList& list, QObject* parent) : QAbstractListModel(parent), m_list(list) {
    for (int i = 0; i < 3; ++i)
        m_icons[i] = QIcon(CidEventPixmap(CidEventPicture(i + 1)));
}

int CidEventModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant CidEventModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int i = m_first + index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_list.text(i);
    case Qt::DecorationRole:
        // Pictures count from 1 and icons from 0; the bound keeps other values inside the array.
        return m_icons[qBound(0, int(m_list.picture(i)) - 1, 2)];
    case Qt::UserRole:
        return QStringLiteral("S%1").arg(i + 1);
    default:
        return {};
    }
}

void CidEventModel::lineAdded() {
    if (m_rows >= kShown) {
        // At 5000 rows the first 500 go and m_first grows by 500, so row 0 becomes "S501" and the
        // new line makes 4501 rows.
        beginRemoveRows({}, 0, kLetGo - 1);
        m_first += kLetGo;
        m_rows -= kLetGo;
        endRemoveRows();
    }
    beginInsertRows({}, m_rows, m_rows);
    ++m_rows;
    endInsertRows();
}
