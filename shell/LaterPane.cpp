/*
 * Keeps the pane's grid set up but hidden, and lays a centred notice over the grid's rectangle
 * whenever the pane is resized.
 */
#include "shell/LaterPane.h"

#include "widgets/SpreadGrid.h"

#include <QLabel>

LaterPane::LaterPane(const QString& form, const QString& heading, int iconCommand, QWidget* parent)
    : DocPane(form, heading, iconCommand, QString(), parent),
      m_line(new QLabel(QStringLiteral("「%1」 목록은 이후 버전에서 제공될 예정입니다.").arg(heading), grid()->parentWidget())) {
    m_line->setObjectName(QStringLiteral("lblLater"));
    m_line->setAlignment(Qt::AlignCenter);
    m_line->setWordWrap(true);
    setUpGrid();
}

void LaterPane::setPaneGrid() {
    initPaneGrid(3);
    grid()->hide();
}

void LaterPane::resizeEvent(QResizeEvent* e) {
    DocPane::resizeEvent(e);
    // The base handler runs first, so the label takes the grid's rectangle afterwards.
    m_line->setGeometry(grid()->geometry());
}
