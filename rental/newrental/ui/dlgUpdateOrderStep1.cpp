// The wizard's life: the shared instance, the load with the remembered choices, the first
// activation, the filter events and keys, the clear and the unload.
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"

#include "core/settings/AppPaths.h"
#include "core/text/CodeText.h"
#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "core/settings/IniFile.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "core/settings/InstallSettings.h"
#include "core/text/KeyMap.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "fleet/models/CarCodeStore.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// Keeps one wizard window in a static guarded pointer and runs its life. The constructor builds
// the controls, wires them and loads the default period; the first activation then reads the
// classes and branches from the database and starts the first search. User signals and the Enter
// key lead to ShowFreeCars, most of them through a test of gBusy, which a BusyGuard holds while
// code fills lists. Closing passes through done(), which stores the view and buffer choice and
// gives up the shared pointer, so the next instance() builds a new window.
QPointer<dlgUpdateOrderStep1>& shared() {
    static QPointer<dlgUpdateOrderStep1> window;
    return window;
}

QString iniFile() {
    return AppFile(QStringLiteral("ZodUdir.ini"));
}

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool isEnter(const QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

void fill(QComboBox* c, const QStringList& entries) {
    c->clear();
    c->addItems(entries);
    c->setCurrentIndex(0);
}

} // namespace

dlgUpdateOrderStep1* dlgUpdateOrderStep1::instance() {
    // The pointer is null before the first use, after Form_Unload has released it and after the
    // window is destroyed; each time a new window is built and fully loaded here.
    if (!shared())
        shared() = new dlgUpdateOrderStep1;
    return shared();
}

// Gives null when no window is loaded and, unlike instance(), builds none.
dlgUpdateOrderStep1* dlgUpdateOrderStep1::existing() {
    return shared();
}

// The order matters: wire() connects the controls that buildForm() creates, and Form_Load()
// changes them with the signals already connected, which is why it holds a BusyGuard.
dlgUpdateOrderStep1::dlgUpdateOrderStep1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgUpdateOrderStep1"));
    setWindowTitle(QStringLiteral("예약가능 차량선택"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildForm();
    wire();
    Form_Load();
}

// Deletion is deferred, so a newer window may already be the shared one; the pointer is cleared
// only while it still names this window.
dlgUpdateOrderStep1::~dlgUpdateOrderStep1() {
    if (shared() == this)
        shared() = nullptr;
}

// Sets a period of 24 hours: when today is 10 March, it runs from 11 March 09:00 to 12 March
// 09:00.
void dlgUpdateOrderStep1::Form_Load() {
    BusyGuard busy(this);
    const QString tomorrow = DateText(OfficeToday().addDays(1));
    const QString after = DateText(OfficeToday().addDays(2));
    m_sdt[0]->setText(tomorrow);
    SetTag(m_sdt[0], tomorrow);
    m_edt[0]->setText(after);
    SetTag(m_edt[0], after);
    for (QLineEdit** side : {m_sdt, m_edt}) {
        side[1]->setText(QStringLiteral("09"));
        side[2]->setText(QStringLiteral("00"));
    }
    // The position in this list is what RRTYPE stores, so reordering the entries would change the
    // meaning of a remembered choice.
    fill(m_cbTimeType, {QStringLiteral("반납후 즉시 출고가능"), QStringLiteral("반납후 1시간 경과후"),
                        QStringLiteral("반납후 2시간 경과후"), QStringLiteral("반납후 24시간 경과후")});
    fill(m_cbCarType,
         {QStringLiteral("     --  국산/수입  --"), QStringLiteral("국산차량"), QStringLiteral("수입차량")});
    fill(m_cbType[0], {QStringLiteral("     --   변 속 기   --"), QStringLiteral("자동"),
                       QStringLiteral("수동"), QStringLiteral("무단"), QStringLiteral("듀얼")});
    fill(m_cbType[1],
         {QStringLiteral("     --  사용연료  --"), QStringLiteral("휘발유"), QStringLiteral("경유"),
          QStringLiteral("LPG"), QStringLiteral("NGV"), QStringLiteral("태양열"), QStringLiteral("전기"),
          QStringLiteral("하이브리드"), QStringLiteral("수소"), QStringLiteral("등유")});
    fill(m_cbSerch, {QStringLiteral("차량번호")});
    // The remembered view and buffer, only from a file that is there.
    if (QFileInfo::exists(iniFile())) {
        // buildForm() has already checked the other button, so a missing or different value leaves
        // the view by number.
        if (GetIniValue(QStringLiteral("DB"), QStringLiteral("RTYPE"), iniFile()).trimmed() == u"0")
            m_optType[0]->setChecked(true);
        const QString r = GetIniValue(QStringLiteral("DB"), QStringLiteral("RRTYPE"), iniFile()).trimmed();
        static const QStringList known{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                       QStringLiteral("3")};
        // Tested as text before the conversion: an empty entry or "7" leaves the first entry that
        // fill() has chosen.
        if (known.contains(r))
            m_cbTimeType->setCurrentIndex(r.toInt());
    }
    // Must follow the restored view: the toggled handler that otherwise sets the columns is silent
    // while the load is busy.
    InitFreeCarGrid();
}

void dlgUpdateOrderStep1::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    activateWhenShown(this);
}

bool dlgUpdateOrderStep1::event(QEvent* e) {
    const bool r = QDialog::event(e);
    // Later activations only count; the first is the showing's.
    if (e->type() == QEvent::WindowActivate && activateCount() > 0)
        Form_Activate();
    return r;
}

// The user data carries the row and not the shown number: the minute entry "30 분" is row 3 and
// holds "M3".
void dlgUpdateOrderStep1::fillTimeLists() {
    for (int list = 0; list < 2; ++list) {
        m_tree[list]->clear();
        const int n = list == 0 ? 24 : 6;
        for (int i = 0; i < n; ++i) {
            auto* node = new QTreeWidgetItem(
                m_tree[list], {QStringLiteral("%1 %2")
                                   .arg(list == 0 ? i : i * 10, 2, 10, QLatin1Char('0'))
                                   .arg(list == 0 ? QStringLiteral("시") : QStringLiteral("분"))});
            node->setData(0, Qt::UserRole, QStringLiteral("M%1").arg(i));
        }
    }
    m_tree[0]->scrollToItem(m_tree[0]->topLevelItem(23));
}

bool dlgUpdateOrderStep1::firstActivation() {
    {
        BusyGuard busy(this);
        fillTimeLists();
        // The tab from buildForm() goes too, or the tab for all classes would stand there twice.
        // The new one gets no tab data, while each class tab carries its class code.
        while (m_tabs->count() > 0)
            m_tabs->removeTab(0);
        m_tabs->addTab(QStringLiteral("   전 체   "));
        // A failed open is tried once more. If that fails too, the class tabs and branches stay
        // unfilled, yet the search below still runs.
        if (OpenDB() || OpenDB()) {
            QList<CarClass> classes;
            if (ReadCarClasses(&classes)) {
                for (const CarClass& c : classes) {
                    const int tab = m_tabs->addTab(QStringLiteral("  ") + c.name + QStringLiteral("  "));
                    m_tabs->setTabData(tab, c.code);
                }
            }
            // A branch user sees the own branch chosen under a heading of its own.
            const QString own = gAgentCd != 0 ? QString::number(gAgentCd) : QString();
            FillAgentCombo(m_cbAgent, own,
                           gAgentCd != 0 ? QStringLiteral("     --  영 업 소  --")
                                         : QStringLiteral("     --   영 업 소  --"),
                           false);
        }
        CloseDB();
        // Comes after Form_Load, so this setting overrides the buffer remembered in RRTYPE.
        if (gInstall.immediateReadyDefault)
            m_cbTimeType->setCurrentIndex(0);
    }
    // The first search runs once the fill is over, so that the busy flag does not stop it.
    ShowFreeCars();
    return true;
}

void dlgUpdateOrderStep1::wire() {
    for (int i = 0; i < 6; ++i) {
        QLineEdit* b = part(i);
        NumKeyOnly(b);
        SelectAllText(b);
        b->installEventFilter(this);
        // textChanged also fires for text set by code and there is no busy test here, so
        // partChanged runs during Form_Load as well.
        connect(b, &QLineEdit::textChanged, this, [this, i] { partChanged(i); });
    }
    for (int i = 0; i < 4; ++i) {
        connect(m_btnSdt[i], &QPushButton::clicked, this, [this, i] { BtnSDt_Click(i); });
        connect(m_btnEdt[i], &QPushButton::clicked, this, [this, i] { BtnEDt_Click(i); });
    }
    // A click or Enter in the calendar.
    connect(m_plMonth, &MonthViewPanel::dateTaken, this, &dlgUpdateOrderStep1::MonthView_DateClick);
    connect(m_plMonth, &MonthViewPanel::todayAsked, this, [this] { btnMonthView_Click(0); });
    connect(m_plMonth, &MonthViewPanel::cancelAsked, this, [this] { btnMonthView_Click(1); });
    for (int i = 0; i < 2; ++i) {
        connect(m_tree[i], &QTreeWidget::itemClicked, this, [this, i] { TreeView_Click(i); });
        m_tree[i]->installEventFilter(this);
    }
    // A selection searches; code that changes selections holds the busy flag.
    for (QComboBox* c : {m_cbTimeType, m_cbCarType, m_cbAgent, m_cbType[0], m_cbType[1]}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!gBusy)
                ShowFreeCars();
        });
        c->installEventFilter(this);
    }
    // activated comes from a choice by the user and not from setCurrentIndex, so filling the list
    // does not move the focus.
    connect(m_cbSerch, &QComboBox::activated, this, [this] {
        if (!gBusy)
            m_txtSerch->setFocus();
    });
    m_txtSerch->installEventFilter(this);
    connect(m_btnSerch, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            ShowFreeCars();
    });
    connect(m_btnClear, &QPushButton::clicked, this, &dlgUpdateOrderStep1::BtnClear_Click);
    for (QRadioButton* o : m_optType) {
        // One switch of the view makes both buttons signal; the one going off is ignored, so the
        // grid is rebuilt and searched once.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (!on || gBusy)
                return;
            InitFreeCarGrid();
            ShowFreeCars();
        });
    }
    // Adding and removing tabs can change the current one as well; the busy flag in
    // firstActivation() keeps that from searching.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] {
        if (!gBusy)
            ShowFreeCars();
    });
    // Model rows count from 0 and sheet rows from 1, hence the + 1. The connection belongs to the
    // grid's present selection model and would not follow if the grid were given another model.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (!gBusy && now.isValid())
                    markRow(now.row() + 1);
            });
    // The row is marked before the confirm runs, because confirm() takes the car from the marked
    // row.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        if (gBusy)
            return;
        if (at.isValid())
            markRow(at.row() + 1);
        BtnFunc_Click(0);
    });
    m_grid->installEventFilter(this);
    for (int i = 0; i < 2; ++i)
        connect(m_btnFunc[i], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    // The window takes F2 and Esc before any control; Enter presses no default button.
    QList<QObject*> controls{m_txtSerch, m_grid,      m_tree[0],  m_tree[1],  m_cbTimeType,
                             m_cbCarType, m_cbAgent, m_cbType[0], m_cbType[1]};
    for (int i = 0; i < 6; ++i)
        controls << part(i);
    (new KeyMap(this))
        ->on(Qt::Key_F2, [this] { BtnFunc_Click(0); })
        .on(Qt::Key_Escape, [this] { BtnFunc_Click(1); })
        .noDefaultButton()
        .shareWith(controls);
}

// Serves the banner click and Enter in the watched controls. Returning true consumes the event, so
// neither the control nor the dialog handles it further; what is not handled here goes to the base
// class.
bool dlgUpdateOrderStep1::eventFilter(QObject* watched, QEvent* e) {
    // The banner has no member and is recognised by the object name given in buildForm(), so the
    // two texts must stay equal.
    if (e->type() == QEvent::MouseButtonRelease && watched->objectName() == u"Picture1") {
        RunWebPage(gInstall.homeUrl, QStringLiteral("HOMEURL"));
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (!isEnter(k))
        return QDialog::eventFilter(watched, e);
    for (int i = 0; i < 6; ++i) {
        if (watched == part(i)) {
            partEnter(i);
            return true;
        }
    }
    if (watched == m_txtSerch) {
        if (!gBusy)
            ShowFreeCars();
        return true;
    }
    if (watched == m_tree[0] || watched == m_tree[1]) {
        TreeView_Click(watched == m_tree[0] ? 0 : 1);
        return true;
    }
    if (watched == m_cbTimeType) {
        if (!gBusy && CheckPeriod())
            ShowFreeCars();
        return true;
    }
    // Enter walks along the filters: car type, branch, gear, fuel, then the grid.
    const struct {
        QWidget* from;
        QWidget* to;
    } chain[] = {{m_cbCarType, m_cbAgent},
                 {m_cbAgent, m_cbType[0]},
                 {m_cbType[0], m_cbType[1]},
                 {m_cbType[1], m_grid}};
    for (const auto& c : chain) {
        if (watched == c.from) {
            comboEnter(c.to);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void dlgUpdateOrderStep1::comboEnter(QWidget* next) {
    if (gBusy)
        return;
    // The focus moves on even when the period check fails; then just the search is left out.
    next->setFocus();
    if (CheckPeriod())
        ShowFreeCars();
}

// Resets four filters and the search text; period, buffer, class tab and view stay. The guard
// turns up to five changes into the single search at the end.
void dlgUpdateOrderStep1::BtnClear_Click() {
    if (gBusy)
        return;
    {
        BusyGuard busy(this);
        // A branch list that could not be filled has no entry 0, so -1 is set instead.
        for (QComboBox* c : {m_cbCarType, m_cbAgent, m_cbType[0], m_cbType[1]})
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        m_txtSerch->clear();
    }
    ShowFreeCars();
}

void dlgUpdateOrderStep1::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        confirm();
    else
        done(QDialog::Rejected);
}

// Closing from the title bar arrives here too, through QDialog's reject. The choices are stored
// while the controls still exist, and the deferred deletion lets a caller such as confirm() finish
// after this returns.
void dlgUpdateOrderStep1::done(int result) {
    Form_Unload();
    QDialog::done(result);
    deleteLater(); // also when it was never shown
}

// A repeated done() must not store twice, hence the flag. The file is written just when it exists
// already, so this does not create it. The view by model with the second buffer entry gives RTYPE
// 0 and RRTYPE 1, as Form_Load reads them.
void dlgUpdateOrderStep1::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (QFileInfo::exists(iniFile())) {
        SetIniValue(QStringLiteral("DB"), QStringLiteral("RTYPE"),
                    m_optType[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"), iniFile());
        SetIniValue(QStringLiteral("DB"), QStringLiteral("RRTYPE"),
                    QString::number(m_cbTimeType->currentIndex()), iniFile());
    }
    // The next reference loads a fresh window.
    if (shared() == this)
        shared() = nullptr;
}
