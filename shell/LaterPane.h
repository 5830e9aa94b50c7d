// A start-page pane whose records come with a later version (the boards, consumables and
// insurance): it keeps its place and heading in the arrangement and says that it comes later.
#pragma once

#include "shell/DocPane.h"

class QLabel;

class LaterPane : public DocPane {
    Q_OBJECT
public:
    LaterPane(const QString& form, const QString& heading, int iconCommand, QWidget* parent = nullptr);

protected:
    void setPaneGrid() override;
    void fillPaneGrid() override {}
    bool readsRecords() const override { return false; }
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* m_line;
};
