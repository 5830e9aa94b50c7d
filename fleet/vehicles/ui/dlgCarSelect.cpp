/*
 * Lets the user pick a car model or a car from a filtered list and hands the pick to the widget
 * that opened the dialog. The title label's tag chooses the mode, which decides the filters shown,
 * the query and the receiver. firstActivation() fills the class tabs and branches once, and each
 * later filter change goes through refill() to FillCarTree(). pick() reads the id back from the
 * current node and passes it to pickModel() or pickCar(), which find the receiving interface on
 * the caller by dynamic_cast. The global busy flag keeps signals raised while filling from
 * starting another fill.
 */
#include "fleet/vehicles/ui/dlgCarSelect.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "fleet/models/CarCodeStore.h"
#include "fleet/cars/CarListStore.h"
#include "fleet/vehicles/CarPickTarget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// This first tab carries no tab data; FillCarTree() treats index 0 as no class filter.
const QString kAllTab = QStringLiteral("   전 체   ");

// The node picture: a small grey arrow.
QIcon nodeIcon() {
    QPixmap pm(12, 12);
    // A new QPixmap holds undefined pixels, so it must be cleared before the arrow is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 140, 140));
    const QPointF arrow[3] = {QPointF(3, 2), QPointF(10, 6), QPointF(3, 10)};
    p.drawPolygon(arrow, 3);
    return QIcon(pm);
}

} // namespace

dlgCarSelect::dlgCarSelect(QWidget* caller) : PickerDialog(caller), m_caller(caller) {
    setObjectName(QStringLiteral("dlgCarSelect"));
    setWindowTitle(QStringLiteral("차량선택"));
    QVBoxLayout* v = frame();
    m_title = new QLabel(
        QStringLiteral("<b>차량선택</b>&nbsp;&nbsp;(전체차량 표기 : 선택시 대여중인 차량과 상관없이 "
                       "차량관리에 등록된 모든 차량이 나타납니다.)"),
        this);
    m_title->setObjectName(QStringLiteral("PLTitle"));
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("QLabel { background: #e8ecf3; color: #1f3a60; padding: 6px; }"));
    v->addWidget(m_title);

    auto* filters = new QHBoxLayout;
    const char16_t* origins[3] = {u" 전  체", u" 국산차", u" 수입차"};
    for (int i = 0; i < 3; ++i) {
        m_opt[i] = new QRadioButton(QString::fromUtf16(origins[i]), this);
        m_opt[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        filters->addWidget(m_opt[i]);
        // clicked is sent for the user's clicks but not for setChecked(), so preselecting the
        // first button below starts no fill.
        connect(m_opt[i], &QRadioButton::clicked, this, &dlgCarSelect::refill);
    }
    m_opt[0]->setChecked(true);
    filters->addStretch();
    m_agentLabel = new QLabel(QStringLiteral("영 업 소"), this);
    m_cbAgent = new QComboBox(this);
    m_cbAgent->setObjectName(QStringLiteral("CBAgent"));
    m_cbAgent->setMinimumWidth(140);
    connect(m_cbAgent, &QComboBox::activated, this, &dlgCarSelect::refill);
    filters->addWidget(m_agentLabel);
    filters->addWidget(m_cbAgent);
    m_chkFullCar = new QCheckBox(QStringLiteral(" 전체차량 표기"), this);
    m_chkFullCar->setObjectName(QStringLiteral("ChkFullCar"));
    connect(m_chkFullCar, &QCheckBox::clicked, this, &dlgCarSelect::refill);
    filters->addWidget(m_chkFullCar);
    v->addLayout(filters);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabControl"));
    m_tabs->setExpanding(false);
    // The first tab is added before currentChanged is connected. Adding a tab to an empty bar
    // emits that signal, and refill() would then run while the search box and tree are still null.
    m_tabs->addTab(kAllTab);
    connect(m_tabs, &QTabBar::currentChanged, this, &dlgCarSelect::refill);
    v->addWidget(m_tabs);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("※ 차종명 검색 :"), this));
    m_txtSerch = new QLineEdit(this);
    m_txtSerch->setObjectName(QStringLiteral("TxtSerch"));
    search->addWidget(m_txtSerch, 1);
    v->addLayout(search);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setToolTip(QStringLiteral("더블클릭 항목선택"));
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { BtnFunc_Click(0); });
    v->addWidget(m_tree, 1);

    m_count = new QLabel(QStringLiteral("※ 해당 항목을 더블클릭하시면 자동으로 선택이 됩니다."), this);
    m_count->setObjectName(QStringLiteral("PlCount"));
    m_count->setFrameShape(QFrame::StyledPanel);
    v->addWidget(m_count);

    QHBoxLayout* buttons = addButtonRow(QSize());
    auto* hint = new QLabel(QStringLiteral("※ 해당 항목을 더블클릭하시면 자동으로 선택이 됩니다."), this);
    hint->setStyleSheet(QStringLiteral("QLabel { color: #606060; }"));
    buttons->insertWidget(0, hint, 1);

    // Any key that types a character in the list picks, Enter included.
    pickerKeys(m_txtSerch, m_tree).onText(m_tree, [this] { BtnFunc_Click(0); });
    resize(560, 560);
}

// A tag of spaces alone still means model mode because it is trimmed first.
bool dlgCarSelect::carMode() const {
    return !GetTag(m_title).trimmed().isEmpty();
}

// Null when the caller is null or doesn't implement CarPickTarget; the callers of this method
// check for that.
CarPickTarget* dlgCarSelect::target() const {
    return dynamic_cast<CarPickTarget*>(m_caller);
}

// Tabs and branches are filled inside their own block so that the busy guard ends before
// FillCarTree(), which returns at once while gBusy is set. The connection stays open across both
// steps and is closed at the end.
bool dlgCarSelect::firstActivation() {
    {
        BusyGuard busy(this);
        // Removes the class tabs from an earlier fill and keeps the first one, so classes aren't
        // listed twice.
        while (m_tabs->count() > 1)
            m_tabs->removeTab(1);
        m_tabs->setCurrentIndex(0);
        // The second OpenDB() runs only when the first returns false, giving one retry.
        if (OpenDB() || OpenDB()) {
            FillAgentCombo(m_cbAgent, QString(), QStringLiteral("   ----   영업소  ----"), false);
            QList<CarClass> classes;
            if (ReadCarClasses(&classes)) {
                for (const CarClass& c : classes) {
                    const int tab = m_tabs->addTab(QStringLiteral(" ") + c.name + QStringLiteral(" "));
                    // The class code goes into the tab data, since the tab's text is only the
                    // padded name.
                    m_tabs->setTabData(tab, c.code);
                }
            }
        }
    }
    FillCarTree();
    CloseDB();
    return true;
}

// Tab changes made by firstActivation() also arrive here; the busy check drops them.
void dlgCarSelect::refill() {
    if (gBusy)
        return;
    if (OpenDB() || OpenDB())
        FillCarTree();
    CloseDB();
}

// Needs an open database: the caller opens and closes it. The tree is cleared first, so a refused
// period or a failed read leaves it empty rather than showing rows of earlier filters.
void dlgCarSelect::FillCarTree() {
    if (gBusy)
        return;
    BusyGuard busy(this);
    m_tree->clear();
    CarPickFilter f;
    f.carMode = carMode();
    m_agentLabel->setVisible(f.carMode);
    m_cbAgent->setVisible(f.carMode);
    // Origin is 0 for both, 1 for the second button and 2 for the third, in the order the buttons
    // were built.
    f.origin = m_opt[1]->isChecked() ? 1 : m_opt[2]->isChecked() ? 2 : 0;
    f.tabCode = m_tabs->currentIndex() > 0 ? m_tabs->tabData(m_tabs->currentIndex()).toString() : QString();
    f.text = m_txtSerch->text().trimmed();
    if (f.carMode) {
        // Index 0 is the placeholder entry, so agentItem stays unset there and no single branch is
        // chosen.
        if (m_cbAgent->currentIndex() > 0)
            f.agentItem = m_cbAgent->currentData();
        f.agentCd = gAgentCd;
        f.everyCar = m_chkFullCar->isChecked();
        // A caller that isn't a CarPickTarget leaves f.period at its default.
        if (const CarPickTarget* t = target())
            f.period = ReadRentPeriod(t->pickPeriod());
        // The rental period matters only when looking for free cars; with every car listed, an
        // invalid period is no obstacle.
        if (!f.everyCar && f.period.kind == RentPeriod::Invalid) {
            MsgBox(QStringLiteral("잘못된 대여기간입니다. 대여일시와 반납일시를 다시 확인하여 주십시오."),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("차량선택"));
            return;
        }
    }
    DbRecordset rows;
    if (!ReadCarPickList(f, &rows))
        return;
    m_count->setText(QStringLiteral("※ ") + QLocale(QLocale::English).toString(rows.recordCount()) +
                     QStringLiteral("건이 검색되었습니다."));
    const QIcon icon = nodeIcon();
    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext()) {
        QString text = rows.text(u"CarSubNm").trimmed();
        if (f.carMode)
            text = QString(text + QStringLiteral(" (") + rows.text(u"CarNo").trimmed() + QStringLiteral(")"))
                       .trimmed();
        auto* node = new QTreeWidgetItem(m_tree, {text});
        node->setIcon(0, icon);
        // The key is stored with an "S" in front: PickKey 152 becomes "S152", and pick() takes the
        // letter off again to get 152.
        node->setData(0, Qt::UserRole, QString(QStringLiteral("S") + rows.text(u"PickKey").trimmed()));
    }
    // Selecting the first node lets a pick follow a search directly, without choosing a row first.
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

// An empty tree, no current node or a key without the "S" ends here with the dialog still open.
void dlgCarSelect::pick() {
    QTreeWidgetItem* node = m_tree->currentItem();
    if (m_tree->topLevelItemCount() == 0 || !node)
        return;
    QString key = node->data(0, Qt::UserRole).toString();
    if (!key.startsWith(QLatin1Char('S')))
        return;
    const int id = key.remove(QLatin1Char('S')).toInt();
    if (carMode())
        pickCar(id);
    else
        pickModel(id, node->text(0).trimmed());
    accept();
}

// nFrm chooses the receiver: empty means a CarModelPickTarget, "SG" a CarPickTarget, and another
// value passes nothing on. The model's class isn't in the tree, so the first case reads it from
// the database by carSubId.
void dlgCarSelect::pickModel(int carSubId, const QString& name) {
    const QString mode = nFrm.trimmed();
    if (mode.isEmpty()) {
        auto* record = dynamic_cast<CarModelPickTarget*>(m_caller);
        if (!record)
            return;
        QString classCd, className;
        bool read = false;
        if (OpenDB() || OpenDB())
            read = ReadModelClass(carSubId, &classCd, &className);
        CloseDB();
        // A class without its code row clears the class field.
        if (read)
            record->SetCarModel(classCd, className, QString::number(carSubId), name);
    } else if (mode == QLatin1String("SG")) {
        if (CarPickTarget* t = target())
            t->setDamagedCarModel(name, QString::number(carSubId));
    }
}

// The row is read afresh by id, because the tree keeps only the text and key.
void dlgCarSelect::pickCar(int carId) {
    CarPickTarget* t = target();
    if (!t)
        return;
    if (!(OpenDB() || OpenDB()))
        return;
    PickedCarRow car;
    if (ReadPickedCar(carId, &car) == WriteResult::Done) {
        // The car is handed over before the branch and the rent amount, both of which are taken
        // from the same row. An id of 0 skips the amount.
        t->setPickedCar(car);
        if (gInstall.pickedCarSetsBranch)
            t->selectPickedCarBranch(car.agentCd);
        if (car.carId != 0)
            t->SetRentAmtChange(car.carId, QString());
    }
    CloseDB();
}

