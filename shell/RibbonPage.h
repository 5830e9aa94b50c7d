// One ribbon tab's page: its groups side by side, each a row of buttons over its caption. When
// the page is too narrow for every group at full size, long captions first break onto two lines,
// then groups from the right take small icons with their captions beside them, then small icons
// alone (the caption as tooltip), as a ribbon does; nothing ever overlaps.
#pragma once

#include "shell/RibbonButton.h"

#include <QList>
#include <QWidget>

class QFrame;
class QLabel;

// The size of each group that fits `available` pixels, given each group's width at each size
// (indexed by RibbonSize). Every group is tried wrapped before any is made smaller; then the
// groups from the right take medium, then small buttons, each only where that makes it narrower.
QList<RibbonSize> FitRibbonGroups(const QList<QList<int>>& widths, int available);

class RibbonPage : public QWidget {
    Q_OBJECT
public:
    explicit RibbonPage(QWidget* parent = nullptr);

    // A group box holding its buttons and caption label; the page places all three.
    void addGroup(QFrame* box, const QList<RibbonButton*>& buttons, QLabel* caption);
    QList<RibbonSize> groupSizes() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    struct Group {
        QFrame* box;
        QList<RibbonButton*> buttons;
        QLabel* caption;
        QFrame* line;
        RibbonSize size;
    };
    void relayout();
    int buttonsHeight() const;
    int buttonsWidth(const Group& g, RibbonSize size) const;
    int groupWidth(const Group& g, RibbonSize size) const;
    void place(Group& g, RibbonSize size, int x);

    QList<Group> m_groups;
};
