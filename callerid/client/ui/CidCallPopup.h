// The caller-ID client's popup for one call: a frameless box at the bottom right of the screen's
// free area that slides in over 500 ms, stays 2 s and goes by itself. It shows the caller's name,
// "수신번호: " with the number and "회선번호: " with the line, with its icons and a close button.
// A click on an item with an identifier (the number, the line, the close button) closes it at once;
// the name does nothing. It never takes the focus from the user's window.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QTimer;
class QToolButton;

class CidCallPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 500;
    static constexpr int kStayMs = 2000;

    explicit CidCallPopup(QWidget* parent = nullptr);

    // Rebuilds the items from the notice's parts (line, number, name) and shows the popup again.
    void ShowCallPopup(const QStringList& parts);

    // The items, by their identifiers (0 for none).
    QLabel* nameItem() const { return m_name; }
    QLabel* numberItem() const { return m_number; }
    QLabel* lineItem() const { return m_line; }
    QToolButton* closeItem() const { return m_close; }
    int itemId(const QWidget* item) const;

    QTimer* stayTimer() const { return m_stay; }
    QPropertyAnimation* slide() const { return m_slide; }
    // Where it comes to rest on the screen.
    QPoint restingPlace() const;

signals:
    // The popup is on the screen for a notice (the first frame of the slide).
    void popped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void itemClicked(QWidget* item);

    QLabel* m_icon;
    QLabel* m_name;
    QLabel* m_number;
    QLabel* m_line;
    QLabel* m_numberMark;
    QLabel* m_lineMark;
    QToolButton* m_close;
    QPropertyAnimation* m_slide;
    QTimer* m_stay;
};
