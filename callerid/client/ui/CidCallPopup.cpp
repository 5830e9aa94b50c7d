/*
 * Shows one call at a time in a single reused window. ShowCallPopup fills the labels and starts
 * the slide, the slide's end starts the stay timer, and the timer hides the window. Clicks on the
 * labels arrive through eventFilter and those on the close button through its clicked signal; both
 * end in itemClicked, where the identifier stored on the widget decides whether the popup closes.
 */
#include "callerid/client/ui/CidCallPopup.h"

#include "callerid/client/ui/CidCallPictures.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

const char* const kItemId = "popupItemId";

// Rectangles as left, top, right, bottom in the popup's pixels.
QRect box(int left, int top, int right, int bottom) {
    // The right and bottom edges are exclusive, while QRect's corner points are inclusive: 50, 27,
    // 200, 45 gives 150 by 18 pixels.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QLabel* item(QWidget* parent, const QString& name, const QRect& at, const QColor& colour, int id) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(at);
    l->setProperty(kItemId, id);
    l->setCursor(Qt::PointingHandCursor);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    // A QLabel has no click signal, so the parent watches its events; the parent must be the popup
    // for eventFilter to see them.
    l->installEventFilter(parent);
    return l;
}

} // namespace

CidCallPopup::CidCallPopup(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_slide(new QPropertyAnimation(this, "pos", this)), m_stay(new QTimer(this)) {
    setObjectName(QStringLiteral("PopupControl"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(270, 100);
    m_icon = new QLabel(this);
    m_icon->setPixmap(CidPopupIcon());
    m_icon->setGeometry(12, 15, 32, 32);
    m_name = item(this, QStringLiteral("PopupName"), box(50, 27, 200, 45), QColor(0, 0, 0), 0);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_number = item(this, QStringLiteral("PopupNumber"), box(50, 55, 270, 75), QColor(0, 61, 178), 2);
    m_line = item(this, QStringLiteral("PopupLine"), box(50, 80, 170, 95), QColor(16, 75, 129), 2);
    m_numberMark = new QLabel(this);
    m_numberMark->setPixmap(CidPopupMark(false));
    m_numberMark->setGeometry(30, 54, 16, 16);
    m_lineMark = new QLabel(this);
    m_lineMark->setPixmap(CidPopupMark(true));
    m_lineMark->setGeometry(30, 78, 16, 16);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("PopupClose"));
    m_close->setIcon(QIcon(CidPopupClose()));
    m_close->setAutoRaise(true);
    m_close->setGeometry(box(250, 10, 266, 26));
    m_close->setProperty(kItemId, 2);
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QToolButton::clicked, this, [this] { itemClicked(m_close); });

    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    m_stay->setSingleShot(true);
    m_stay->setInterval(kStayMs);
    // finished comes only when the slide reaches its end, not when stop() cuts it short, so a full
    // showing lasts 500 + 2000 ms.
    connect(m_slide, &QPropertyAnimation::finished, m_stay, qOverload<>(&QTimer::start));
    connect(m_stay, &QTimer::timeout, this, &QWidget::hide);
}

int CidCallPopup::itemId(const QWidget* w) const {
    // A widget without the property reads as 0, the identifier that does nothing.
    return w ? w->property(kItemId).toInt() : 0;
}

QPoint CidCallPopup::restingPlace() const {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // bottomRight() is the last pixel inside the area, hence the width and height less one. On a
    // free area of 1024 by 768 at 0, 0 the popup rests at 750, 664, leaving 4 pixels free at the
    // right and below.
    return free.bottomRight() - QPoint(width() - 1, height() - 1) - QPoint(4, 4);
}

void CidCallPopup::ShowCallPopup(const QStringList& parts) {
    // Ends the showing of an earlier call first; otherwise its stay timer could hide the new one
    // too soon.
    m_slide->stop();
    m_stay->stop();
    m_name->setText(parts.value(2));
    m_number->setText(QStringLiteral("수신번호: ") + parts.value(1));
    m_line->setText(QStringLiteral("회선번호: ") + parts.value(0) + QStringLiteral("번"));
    const QPoint rest = restingPlace();
    m_slide->setStartValue(rest + QPoint(0, height()));
    m_slide->setEndValue(rest);
    // Placed at the slide's start before show(), so that it doesn't flash at the place where the
    // last popup rested.
    move(rest + QPoint(0, height()));
    show();
    raise();
    emit popped();
    m_slide->start();
}

bool CidCallPopup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        itemClicked(static_cast<QWidget*>(watched));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CidCallPopup::itemClicked(QWidget* w) {
    const int id = itemId(w);
    // The name has 0 and leaves the popup running; the other items have 2. Both the slide and the
    // timer are stopped, so nothing goes on moving or timing a hidden window.
    if (id >= 1 && id <= 3) {
        m_slide->stop();
        m_stay->stop();
        hide();
    }
}

void CidCallPopup::paintEvent(QPaintEvent*) {
    QPainter g(this);
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0, QColor(0xf4, 0xf8, 0xff));
    back.setColorAt(1, QColor(0xd6, 0xe4, 0xf7));
    g.fillRect(rect(), back);
    g.setPen(QColor(0x5a, 0x7d, 0xb0));
    // An outline one pixel wide reaches one past the rectangle's size, so it is drawn one smaller
    // to keep the right and bottom edges visible.
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}
