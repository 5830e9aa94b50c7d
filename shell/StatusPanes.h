// The main window's status bar: six panes in a fixed order, each known by its id.
#pragma once

#include <QLabel>

class QStatusBar;

enum : int {
    kPaneCompany = 9902,    // empty until the login writes the company's name
    kPaneStatusLine = 9903, // the status line of the searches
    kPaneSupport = 9901,    // the maker and its support line; a click opens the home page
    kPaneCapsLock = 59137,
    kPaneNumLock = 59138,
    kPaneScrollLock = 59139,
};

class StatusPane : public QLabel {
    Q_OBJECT
public:
    StatusPane(int id, const QString& text, QWidget* parent = nullptr);
    int id() const { return m_id; }

Q_SIGNALS:
    void clicked(int id);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_id;
};

// Adds the six panes to `bar`, left to right; `supportTel` goes into the support pane.
void InitStatusBar(QStatusBar* bar, const QString& supportTel);
StatusPane* FindStatusPane(const QStatusBar* bar, int id);

// Caps Lock and Num Lock from the X11 modifier state of a key event.
struct KeyLocks {
    bool caps = false;
    bool num = false;
};
KeyLocks KeyLocksFromX11State(quint32 state);
