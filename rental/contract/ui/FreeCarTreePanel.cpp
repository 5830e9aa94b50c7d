/*
 * Lists the cars that can replace the contract's own and carries the chosen one into the contract
 * model. toggleUnder shows the panel, lets fill load the tree and hides the panel again if no
 * other car is in it. A click or Enter then raises picked, which writes nothing by itself; the
 * writing is done by pickInto, a separate call. Each tree item holds the plate in its text and the
 * car's key under Qt::UserRole, and both toggleUnder and pickInto depend on that form.
 */
#include "rental/contract/ui/FreeCarTreePanel.h"

#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "rental/contract/CarRecheck.h"
#include "rental/contract/OrderCharges.h"
#include "rental/contract/OrderModel.h"

#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using K = OrderKey;

} // namespace

FreeCarTreePanel::FreeCarTreePanel(OrderModel* model, QWidget* window) : QFrame(window), m_model(model) {
    setObjectName(QStringLiteral("PlTreeView_0"));
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("QFrame#PlTreeView_0 { background: white; border: 1px solid #7a8aa6; }"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView_0"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    v->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { Q_EMIT picked(); });
    m_tree->installEventFilter(this);
    resize(240, 220);
    hide();
}

// Enter counts as a pick just like a click. It is consumed here, so neither the tree nor the
// window acts on the same key again.
bool FreeCarTreePanel::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_tree && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT picked();
            return true;
        }
    }
    return QFrame::eventFilter(watched, e);
}

bool FreeCarTreePanel::fill() {
    // Leaving early keeps the tree as it was and answers true, because no read has failed.
    if (gBusy || m_model->tag(K::carNo).trimmed().isEmpty())
        return true;
    QList<FreeCarNode> nodes;
    bool read = false;
    {
        BusyGuard busy(window());
        // Emptied before the read, so a failed or empty read leaves no earlier cars to pick.
        m_tree->clear();
        read = ReadFreeCarTree(*m_model, gAgentCd, &nodes);
    }
    if (nodes.isEmpty()) {
        hide();
        return read;
    }
    QTreeWidgetItem* last = nullptr;
    for (const FreeCarNode& n : nodes) {
        last = new QTreeWidgetItem(m_tree, {n.text});
        last->setData(0, Qt::UserRole, n.key);
    }
    m_tree->scrollToItem(last);
    return true;
}

bool FreeCarTreePanel::toggleUnder(QWidget* button) {
    if (isVisible()) {
        hide();
        return false;
    }
    QWidget* window = parentWidget();
    const QPoint corner = button->mapTo(window, QPoint(button->width(), button->height()));
    // Aligns the right edges: a button ending at x 300 puts a 240 wide panel at 60, one ending at
    // 200 would give -40 and is held at 0.
    move(qMax(0, corner.x() - width()), corner.y() + 2);
    show(); // shown before the fill, which hides it again when no car is free
    const bool read = fill();
    // The contract's own car alone is nothing to change to.
    const QString own = QStringLiteral("M") + m_model->tag(K::model).trimmed();
    // One key that differs from the contract's own is enough. On car 12 a tree holding just "M12"
    // leaves this false, and so does an empty tree.
    bool other = false;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        other = other || m_tree->topLevelItem(i)->data(0, Qt::UserRole).toString() != own;
    if (!other)
        hide();
    if (!isVisible()) {
        // A button that does nothing looks broken: none free is said, a failed read has been.
        if (read)
            MsgBox(QStringLiteral("변경 가능한 차량이 없습니다"), MsgIcon::Information, MsgButtons::Ok,
                   QStringLiteral("차량 변경"));
        return false;
    }
    raise();
    m_tree->setFocus();
    return true;
}

// True means the plate and key were written, *read tells whether the readings followed. The panel
// is not hidden here after a successful pick.
bool FreeCarTreePanel::pickInto(QString* agentCd, bool* read) {
    *read = false;
    QTreeWidgetItem* node = m_tree->currentItem();
    if (m_tree->topLevelItemCount() == 0 || !node) {
        hide();
        return false;
    }
    OrderModel& m = *m_model;
    const QString text = node->text(0);
    const QString key = node->data(0, Qt::UserRole).toString();
    // Takes the plate from before the bracket; without a bracket indexOf gives -1 and left(-1)
    // keeps the whole text.
    m.setText(K::carNo, text.left(text.indexOf(u'(')).trimmed());
    // The key "M123" becomes the car id 123.
    const QString carId = key.mid(key.startsWith(u'M') ? 1 : 0).trimmed();
    m.setTag(K::model, carId);
    if (carId.isEmpty())
        return true;
    TreeCarReading car;
    {
        BusyGuard busy(window());
        *read = ReadTreeCar(carId.toInt(), &car);
    }
    if (!*read)
        return true;
    m.setText(K::startFuel, FormatChargeAmt(car.remainFuel));
    m.setText(K::startMile, FormatChargeAmt(car.mile));
    m.setTag(K::branchPanel, car.agentCd);
    m.setText(K::fuelGear,
              car.changeTypeNm.isEmpty() ? QString() : car.changeTypeNm + QStringLiteral(" / ") + car.fuelTypeNm);
    m.setTag(K::fuelGear, car.fuelTypeNm);
    m.setText(K::specialTerms, car.inSuRemark);
    *agentCd = car.agentCd;
    return true;
}
