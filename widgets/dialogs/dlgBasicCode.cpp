/*
 * Lists the codes of one group in a grid to pick from, with tabs for codes in use or not, a search
 * box and an edit panel floating over the list. The constructor builds the widgets and wires the
 * input, SetBasicType then fits captions and grid to the group, and the first activation calls
 * Refresh. m_type decides the captions and the typing rules of the second value, m_inUse the
 * marked tab. Function keys go through the KeyMap, while eventFilter deals with Enter, the focus
 * tint and dragging.
 */
#include "widgets/dialogs/dlgBasicCode.h"

#include "core/stores/BasicCodeGroups.h"
#include "core/app/DialogRunner.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "core/text/KeyMap.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The window and the edit panel in pixels (the window 6180 x 9465 twips, the panel at 675, 2490).
constexpr QSize kWindowSize(412, 631);
// Twips become pixels at 15 to one: 675 / 15 = 45 and 2490 / 15 = 166, as 6180 / 15 = 412 and 9465
// / 15 = 631 for the window.
constexpr QPoint kPanelPos(45, 166);
constexpr QSize kPanelSize(322, 214);

const QString kFocusTint = QStringLiteral("background-color: rgb(255, 224, 192);");
const QString kNoTint = QStringLiteral("background-color: white;");

bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

dlgBasicCode::dlgBasicCode(QWidget* parent) : CodeDialog(parent) {
    setObjectName(QStringLiteral("dlgBasicCode"));
    setFixedSize(kWindowSize);
    // The order matters: the panel is created after the grid and so stacks above it, and wireInput
    // comes last because it uses the boxes of both builders and puts the event filter on the
    // children that exist by then.
    buildLayout();
    buildPanel();
    wireInput();
    BusyGuard busy(this);
    InitCodeGrid();
}

void dlgBasicCode::buildLayout() {
    // This label has to exist before makeTitleBar, which takes it over as a child of the bar.
    m_title[1] = Named(new QLabel(this), QStringLiteral("LblTitle_1"));
    QFrame* titleBar = makeTitleBar(m_title[1], QStringLiteral("BtnTopFunc"));

    m_title[0] = Named(new QLabel(this), QStringLiteral("LblTitle_0"));
    m_title[0]->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_title[2] =
        Named(new QLabel(QStringLiteral("(해당 항목을 더블클릭 또는 선택버튼을 클릭하여 주십시오.!)"), this),
              QStringLiteral("LblTitle_2"));
    m_title[2]->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90);"));

    auto* filter = new QHBoxLayout;
    filter->setSpacing(3);
    const QString useText[2] = {QStringLiteral("사용"), QStringLiteral("사용안함")};
    for (int i = 0; i < 2; ++i)
        filter->addLayout(makeTab(i, useText[i], i == 0 ? 46 : 62, &m_use[i]));
    m_search = Named(new QLineEdit(this), QStringLiteral("TxtSerch"));
    m_mainFunc[1] = MakeButton(QStringLiteral("BtnMainFunc_1"), QStringLiteral("검색"), this);
    m_mainFunc[0] = MakeButton(QStringLiteral("BtnMainFunc_0"), QStringLiteral("추가하기(F2)"), this);
    filter->addWidget(m_search, 1);
    filter->addWidget(m_mainFunc[1]);
    filter->addWidget(m_mainFunc[0]);

    m_count = Named(new QLabel(QStringLiteral("총 0개"), this), QStringLiteral("lblTotalCnt"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* hintRow = new QHBoxLayout;
    hintRow->addWidget(m_title[2], 1);
    hintRow->addWidget(m_count);

    m_grid = Named(new SpreadGrid(this), QStringLiteral("fpSpread"));
    m_grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(223, 223, 223); }"));

    auto* bottom = new QHBoxLayout;
    m_func[0] = MakeButton(QStringLiteral("BtnFunc_0"), QStringLiteral("적용(F12)"), this);
    m_func[1] = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("닫기(ESC)"), this);
    bottom->addStretch();
    bottom->addWidget(m_func[0]);
    bottom->addWidget(m_func[1]);

    auto* body = new QVBoxLayout;
    body->addWidget(m_title[0]);
    body->addLayout(hintRow);
    body->addLayout(filter);
    body->addWidget(m_grid, 1);
    body->addLayout(bottom);
    layOut(titleBar, body);

    for (int i = 0; i < 2; ++i) {
        connect(m_use[i].button, &QPushButton::clicked, this, [this, i] { BtnUse_Click(i); });
        connect(m_mainFunc[i], &QPushButton::clicked, this, [this, i] { BtnMainFunc_Click(i); });
        connect(m_func[i], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    }
    connect(m_grid, &SpreadGrid::buttonClicked, this, &dlgBasicCode::fpSpread_ButtonClicked);
    // Model indexes count from 0 and the handlers from 1: a double click on model cell (0, 0)
    // arrives as column 1, row 1.
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { fpSpread_DblClick(i.column() + 1, i.row() + 1); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The current index turns invalid when the current row goes away without a
                // successor; there is then no row to mark.
                if (current.isValid())
                    markRow(current.row() + 1);
            });
    markUseButtons();
}

void dlgBasicCode::buildPanel() {
    m_panel = Named(new QGroupBox(this), QStringLiteral("PlUpdate"));
    // The panel belongs to no layout. It keeps this place over the grid, which works because the
    // window's size is fixed.
    m_panel->setGeometry(QRect(kPanelPos, kPanelSize));
    m_panel->setAutoFillBackground(true);
    m_panel->setStyleSheet(QStringLiteral(
        "#PlUpdate { background-color: rgb(240, 244, 250); border: 2px solid rgb(43, 87, 154); margin-top: "
        "10px; "
        "font-weight: bold; } #PlUpdate::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"));
    m_prompt[0] = Named(new QLabel(m_panel), QStringLiteral("Label1_0"));
    m_prompt[1] =
        Named(new QLabel(QStringLiteral("(한글 20자/영문 40자), (메모 : 한글 30자/영문 60자)"), m_panel),
              QStringLiteral("Label1_1"));
    m_prompt[1]->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90); font-weight: normal;"));
    m_nameLabel = Named(new QLabel(m_panel), QStringLiteral("Label2"));
    m_value2Label = Named(new QLabel(QStringLiteral("특이사항"), m_panel), QStringLiteral("Label3"));
    auto* grid = new QGridLayout(m_panel);
    grid->setContentsMargins(12, 18, 12, 10);
    grid->addWidget(m_prompt[0], 0, 0, 1, 3);
    grid->addWidget(m_prompt[1], 1, 0, 1, 3);
    for (int i = 0; i < 2; ++i) {
        // The text box gives up its own frame and sits in a QFrame that draws the edge, so a
        // change of colour has to be set on both, as eventFilter does.
        m_txtBack[i] = Named(new QFrame(m_panel), QStringLiteral("PLtxtBack_%1").arg(i));
        m_txtBack[i]->setFrameShape(QFrame::Box);
        m_txtBack[i]->setStyleSheet(kNoTint);
        m_txt[i] = Named(new QLineEdit(m_txtBack[i]), QStringLiteral("txtUpdate_%1").arg(i));
        m_txt[i]->setFrame(false);
        m_txt[i]->setStyleSheet(kNoTint);
        auto* back = new QHBoxLayout(m_txtBack[i]);
        back->setContentsMargins(2, 2, 2, 2);
        back->addWidget(m_txt[i]);
        grid->addWidget(i == 0 ? m_nameLabel : m_value2Label, 2 + i, 0);
        grid->addWidget(m_txtBack[i], 2 + i, 1, 1, 2);
    }
    // The options count the other way round from the tabs: option 1 means in use and option 0 not
    // in use, whereas tab 0 is the one for codes in use.
    m_option[1] = Named(new QRadioButton(QStringLiteral("사용"), m_panel), QStringLiteral("Option1_1"));
    m_option[0] = Named(new QRadioButton(QStringLiteral("사용안함"), m_panel), QStringLiteral("Option1_0"));
    grid->addWidget(Named(new QLabel(QStringLiteral("사용여부"), m_panel), QStringLiteral("Label5")), 4, 0);
    grid->addWidget(m_option[1], 4, 1);
    grid->addWidget(m_option[0], 4, 2);
    m_updateFunc[0] = MakeButton(QStringLiteral("BtnUpdateFunc_0"), QStringLiteral("확인"), m_panel);
    m_updateFunc[1] = MakeButton(QStringLiteral("BtnUpdateFunc_1"), QStringLiteral("취소"), m_panel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_updateFunc[0]);
    buttons->addWidget(m_updateFunc[1]);
    grid->addLayout(buttons, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    for (int i = 0; i < 2; ++i)
        connect(m_updateFunc[i], &QPushButton::clicked, this, [this, i] { BtnUpdateFunc_Click(i); });
    m_panel->hide();
}

void dlgBasicCode::wireInput() {
    LimitByteLen(m_search, 40);
    // The limits count bytes, two to a Korean letter: 40 bytes hold 20 Korean or 40 Latin letters,
    // as the panel's hint tells the user.
    LimitByteLen(m_txt[0], 40);
    // Enter walks through the panel: name, second value, the in-use option, and from there,
    // through eventFilter, the confirm button.
    EnterToNext(m_txt[0], m_txt[1]);
    SelectAllText(m_txt[1]);
    EnterToNext(m_txt[1], m_option[1]);
    // The exchange cycle takes separators while typing and 15 bytes; any other second value 60.
    OnBoxChange(m_txt[1], [this](const BoxText& now) {
        // Asked at each change, not once, because the group is set only after the constructor has
        // wired the box. The length is taken from the formatted text, since separators make it
        // longer: four digits with one separator give 5.
        if (isCycle()) {
            const QString text = FormatAmtText(now.text);
            return LimitByteLen(BoxText{text, int(text.size())}, 15);
        }
        return LimitByteLen(now, 60);
    });
    // The search is recursive, so the title bar, the panel's boxes and the grid's viewport are
    // watched too. A widget created later would need its filter installed separately.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The window sees its keys before its controls.
    (new KeyMap(this))
        ->on(Qt::Key_F2, [this] { BtnMainFunc_Click(0); })
        .on(Qt::Key_F12, [this] { BtnFunc_Click(0); })
        .on(Qt::Key_Escape, [this] { BtnFunc_Click(1); })
        .shareWithAll();
}

void dlgBasicCode::SetBasicType(const QString& basicType) {
    m_type = basicType;
    const BasicCodeGroup* g = FindBasicCodeGroup(basicType);
    // For a type that is not found the captions stay as they were, but m_type has changed and the
    // grid is still set up again.
    if (g) {
        setWindowTitle(g->windowCaption());
        m_title[0]->setText(g->subtitle);
        m_title[1]->setText(g->name);
        m_panel->setTitle(g->name);
        m_nameLabel->setText(g->name);
        m_prompt[0]->setText(g->prompt);
        if (g->isCycle()) {
            m_value2Label->setText(QStringLiteral("교환주기"));
            m_txt[1]->setAlignment(Qt::AlignRight);
        }
    }
    BusyGuard busy(this);
    // The constructor's run came before the type was known, so the grid is set up once more for
    // it.
    InitCodeGrid();
}

QString dlgBasicCode::panelCaption() const {
    return m_panel->title();
}

bool dlgBasicCode::isCycle() const {
    return m_type == kConsumableGroup;
}

bool dlgBasicCode::panelOpen() const {
    // isVisible() would not do: it is false for each child of a window not yet shown, while
    // isHidden() tells whether the panel itself was hidden.
    return !m_panel->isHidden();
}

bool dlgBasicCode::firstActivation() {
    Refresh();
    return true;
}

bool dlgBasicCode::ShowPicker(QWidget* caller, const QString& callerId, const QString& basicType,
                              const QString& search) {
    dlgBasicCode dlg(caller);
    // Type, caller and search text are all set before RunDialog, so they are in place when the
    // first activation refreshes the list.
    dlg.SetBasicType(basicType);
    dlg.nFrmNm = callerId;
    dlg.setCallerForm(caller);
    dlg.m_search->setText(search);
    RunDialog(dlg);
    return !dlg.picked().code.isEmpty();
}

void dlgBasicCode::markUseButtons() {
    // With m_inUse true, tab 0 gives true == true and is chosen. With it false, tab 0 gives true
    // == false and tab 1 false == false, so tab 1 is chosen.
    for (int i = 0; i < 2; ++i)
        m_use[i].mark((i == 0) == m_inUse, QStringLiteral("background-color: white; font-weight: bold;"),
                      QStringLiteral("background-color: rgb(247, 247, 247);"));
}

// True keeps the event from the watched widget and false lets it through. The tint comes first,
// then dragging, then the digit filter, and last the meaning of Enter for each widget.
bool dlgBasicCode::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        for (int i = 0; i < 2; ++i) {
            if (watched == m_txt[i]) {
                const QString tint = e->type() == QEvent::FocusIn ? kFocusTint : kNoTint;
                m_txt[i]->setStyleSheet(tint);
                m_txtBack[i]->setStyleSheet(tint);
            }
        }
        // The focus event must still reach the box, which needs it to show its caret.
        return false;
    }
    if (dragByTitle(watched, e))
        return true;
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    // Ctrl and Alt combinations pass, so copy and paste keep working, and so do control characters
    // such as Backspace, which are not printable. A printable character for which NumKeyOnly gives
    // 0 is swallowed.
    if (watched == m_txt[1] && isCycle() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (QChar c : key->text()) {
            if (c.isPrint() && NumKeyOnly(c.unicode()) == 0)
                return true;
        }
    }
    if (!isEnter(key))
        return false;
    // Enter is used up while busy; passed on, it could reach the dialog and press a default
    // button.
    if (gBusy)
        return true;
    if (watched == m_search) {
        BtnMainFunc_Click(1);
        return true;
    }
    // The viewport is a widget of its own with the same filter, so both are tested. Enter applies
    // the row only when there are rows and the active column lies from ColSel to ColValue2, but it
    // is used up in any case.
    if (watched == m_grid || watched == m_grid->viewport()) {
        if (m_grid->sheet()->maxRows() > 0 && m_grid->activeCol() >= ColSel &&
            m_grid->activeCol() <= ColValue2)
            BtnFunc_Click(0);
        return true;
    }
    if (watched == m_option[0] || watched == m_option[1]) {
        m_updateFunc[0]->setFocus();
        return true;
    }
    // Enter clicks the button that has the focus, whichever one it is, and the dialog's own
    // handling of Enter does not come into play.
    if (auto* b = qobject_cast<QPushButton*>(watched)) {
        b->click();
        return true;
    }
    // Enter in the panel's text boxes ends up here and is left to the EnterToNext links.
    return false;
}
