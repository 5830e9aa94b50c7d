// The wizard's controls under their suite names, laid out in strips: heading, period, filters, class
// tabs, the result grid, the count line and the buttons; the three pop-ups float above them.
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"

#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Creates the controls and stores them in the members that the wizard's other methods use, so it
// has to run before wire() and Form_Load(). Small helpers set object name, size and parent;
// buildForm() stacks the strips in one vertical layout, and the period and filter strips come from
// builders of their own. The lists stay empty here and are filled on load and first activation.
// The pop-ups are children of the window outside its layout, so they can be placed freely.
QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The length also picks the width: 10 characters for a "YYYY-MM-DD" date give 92 pixels, the 2 of
// an hour or minute give 34. The limit also cuts longer text set by code.
QLineEdit* periodBox(const QString& name, int chars, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setMaxLength(chars);
    b->setAlignment(Qt::AlignCenter);
    b->setFixedWidth(chars == 10 ? 92 : 34);
    return b;
}

// The width follows the face: "금일" has two characters and gets 44 pixels, a single symbol gets 24.
QPushButton* smallButton(const QString& name, const QString& text, const QString& tip, QWidget* parent) {
    QPushButton* b = MakeButton(name, text, parent);
    b->setToolTip(tip);
    b->setFixedWidth(text.size() > 1 ? 44 : 24);
    return b;
}

// Sets just a minimum, so the layout may widen the list, unlike the fixed period boxes.
QComboBox* combo(const QString& name, int width, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(width);
    return c;
}

// The frame floats over other controls, so it fills its own background; otherwise they would show
// through. The explicit hide keeps it closed when the window itself is shown.
QFrame* frame(const QString& name, QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

} // namespace

void dlgUpdateOrderStep1::buildForm() {
    auto* v = new QVBoxLayout(this);
    v->setSpacing(6);
    auto* head = new QHBoxLayout;
    m_title = MakeTitleBanner(QStringLiteral(" 예약 접수"), this);
    m_title->setObjectName(QStringLiteral("PLTitle"));
    head->addWidget(m_title, 1);
    // The banner opens the support home page.
    auto* banner = label(QStringLiteral("Picture1"), QStringLiteral("고객지원 홈페이지"), this);
    banner->setCursor(Qt::PointingHandCursor);
    banner->setStyleSheet(
        QStringLiteral("QLabel { color: #1f3a60; text-decoration: underline; padding: 4px; }"));
    // A QLabel has no clicked signal, so the window filters its mouse events. This is the place to
    // do it, as no member keeps the banner for wire().
    banner->installEventFilter(this);
    head->addWidget(banner);
    v->addLayout(head);

    auto* caption = new QHBoxLayout;
    QLabel* l2 = label(QStringLiteral("Label2"), QStringLiteral("예약가능 차량선택"), this);
    l2->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    caption->addWidget(l2);
    caption->addWidget(
        label(QStringLiteral("Label3"),
              QStringLiteral("(선택 또는 수기입력 가능 - 일시 및 시간에서 엔터시 자동 검색지원)"), this));
    caption->addStretch();
    v->addLayout(caption);
    v->addWidget(buildPeriodStrip());
    v->addWidget(buildFilterStrip());

    // The class tabs with the view choice at their right.
    auto* tabRow = new QHBoxLayout;
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabControl"));
    // By default the tabs would stretch over the whole bar; this keeps them as wide as their text.
    m_tabs->setExpanding(false);
    // Stands in until firstActivation() replaces all tabs with this one and the classes from the
    // database.
    m_tabs->addTab(QStringLiteral("   전 체   "));
    tabRow->addWidget(m_tabs, 1);
    // Both buttons have the same parent, so Qt lets just one of them be checked at a time.
    m_optType[0] = new QRadioButton(QStringLiteral(" 차량별 "), this);
    m_optType[1] = new QRadioButton(QStringLiteral(" 번호별 "), this);
    for (int i = 0; i < 2; ++i) {
        m_optType[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        tabRow->addWidget(m_optType[i]);
    }
    // The view by number is the default. It is set before wire(), so it starts no search;
    // Form_Load may switch to the other view afterwards.
    m_optType[1]->setChecked(true);
    v->addLayout(tabRow);

    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    m_grid->setMinimumHeight(300);
    // With the stretch factor the grid takes the spare height when the window grows.
    v->addWidget(m_grid, 1);

    auto* count = new QHBoxLayout;
    count->addWidget(label(QStringLiteral("Label7"), QStringLiteral("검색결과"), this));
    // Carries the result of a search and also the message of a failed period check, hence the
    // generous width.
    m_lblTotalCnt = label(QStringLiteral("lblTotalCnt"), QString(), this);
    m_lblTotalCnt->setFrameShape(QFrame::StyledPanel);
    m_lblTotalCnt->setMinimumWidth(420);
    count->addWidget(m_lblTotalCnt, 1);
    count->addWidget(label(QStringLiteral("LblTitle"), QStringLiteral("대여기간 :"), this));
    m_panel1 = label(QStringLiteral("Panel1"), QString(), this);
    // The caption starts empty; frame and minimum width keep its place visible until a length is
    // shown.
    m_panel1->setFrameShape(QFrame::StyledPanel);
    m_panel1->setMinimumWidth(160);
    count->addWidget(m_panel1);
    v->addLayout(count);

    auto* buttons = new QHBoxLayout;
    QLabel* hint =
        label(QStringLiteral("Label4"),
              QStringLiteral("(차량 미선택시 임시계약으로 진행, 해당 차량명 또는 번호를 더블클릭 하시면 "
                             "대여창으로 접수가 진행 됩니다.)"),
              this);
    // Without wrapping, this long text would force a large minimum width on the whole window.
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("QLabel { color: #606060; }"));
    buttons->addWidget(hint, 1);
    // The index is the one BtnFunc_Click expects: 0 confirms, 1 closes. The "(F2)" is just text;
    // the key itself is bound in wire().
    m_btnFunc[0] = MakeButton(QStringLiteral("BtnFunc_0"), QStringLiteral("예약(F2)"), this);
    m_btnFunc[1] = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("닫기(E)"), this);
    buttons->addWidget(m_btnFunc[0]);
    buttons->addWidget(m_btnFunc[1]);
    v->addLayout(buttons);
    // Comes after the other controls because later children lie above earlier ones, and the
    // pop-ups must cover the grid and strips.
    buildPopups();
    resize(1200, 680);
}

// Builds both sides in one loop. Buttons 0 to 2 stand beside the box with the same index (date,
// hour, minute); button 3 sets today and has no box.
QWidget* dlgUpdateOrderStep1::buildPeriodStrip() {
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel2"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(strip);
    QLabel* l5 = label(QStringLiteral("Label5"), QStringLiteral("대여기간"), strip);
    l5->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    h->addWidget(l5);
    h->addWidget(label(QStringLiteral("Label8"), QStringLiteral("일시선택"), strip));
    const QString tips[3] = {QStringLiteral("달력"), QStringLiteral("시간"), QStringLiteral("분")};
    const QString faces[3] = {QStringLiteral("▦"), QStringLiteral("▾"), QStringLiteral("▾")};
    for (int side = 0; side < 2; ++side) {
        // These point into the member arrays, so the assignments below fill them directly: side 1
        // with i = 2 sets m_edt[2], named "txtEDt_2", and its button "BtnEDt_2".
        QLineEdit** boxes = side == 0 ? m_sdt : m_edt;
        QPushButton** btns = side == 0 ? m_btnSdt : m_btnEdt;
        const QString base = side == 0 ? QStringLiteral("txtSDt_") : QStringLiteral("txtEDt_");
        const QString btnBase = side == 0 ? QStringLiteral("BtnSDt_") : QStringLiteral("BtnEDt_");
        for (int i = 0; i < 3; ++i) {
            boxes[i] = periodBox(base + QString::number(i), i == 0 ? 10 : 2, strip);
            btns[i] = smallButton(btnBase + QString::number(i), faces[i], tips[i], strip);
            h->addWidget(boxes[i]);
            h->addWidget(btns[i]);
            // The date needs no unit; the hour and the minute get theirs after the button.
            if (i > 0)
                h->addWidget(new QLabel(i == 1 ? QStringLiteral("시") : QStringLiteral("분"), strip));
        }
        btns[3] =
            smallButton(btnBase + QStringLiteral("3"), QStringLiteral("금일"), QStringLiteral("오늘"), strip);
        h->addWidget(btns[3]);
        // The separator follows the start side, so it stands once between the two.
        if (side == 0)
            h->addWidget(new QLabel(QStringLiteral("~"), strip));
    }
    h->addSpacing(8);
    m_cbTimeType = combo(QStringLiteral("CbTimeType"), 170, strip);
    h->addWidget(m_cbTimeType);
    h->addStretch();
    return strip;
}

// The lists get their entries later: most in Form_Load, the branches in firstActivation() once the
// database is open.
QWidget* dlgUpdateOrderStep1::buildFilterStrip() {
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel3"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(strip);
    QLabel* l6 = label(QStringLiteral("Label6"), QStringLiteral("차량검색"), strip);
    l6->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    h->addWidget(l6);
    h->addWidget(label(QStringLiteral("Label1"), QStringLiteral("차종선택"), strip));
    m_cbCarType = combo(QStringLiteral("CbCarType"), 150, strip);
    m_cbAgent = combo(QStringLiteral("CBAgent"), 160, strip);
    m_cbType[0] = combo(QStringLiteral("CbType_0"), 150, strip);
    m_cbType[1] = combo(QStringLiteral("CbType_1"), 150, strip);
    m_cbSerch = combo(QStringLiteral("CbSerch"), 90, strip);
    m_txtSerch = new QLineEdit(strip);
    m_txtSerch->setObjectName(QStringLiteral("TxtSerch"));
    m_txtSerch->setMinimumWidth(120);
    m_btnSerch = MakeButton(QStringLiteral("BtnSerch"), QStringLiteral("검색"), strip);
    m_btnClear = MakeButton(QStringLiteral("BtnClear"), QStringLiteral("초기화"), strip);
    // The type is spelled out because the list mixes combo, text and button pointers, from which
    // no common type can be deduced. Its order is the order on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbCarType, m_cbAgent, m_cbType[0], m_cbType[1],
                                                      m_cbSerch, m_txtSerch, m_btnSerch, m_btnClear})
        h->addWidget(w);
    h->addStretch();
    return strip;
}

// The panels are not added to the window's layout; a layout would give them a fixed place and size
// and push the other controls aside.
QWidget* dlgUpdateOrderStep1::buildPopups() {
    m_plMonth = new MonthViewPanel(this);
    m_plMonth->hideYears();
    for (int i = 0; i < 2; ++i) {
        m_plTree[i] = frame(QStringLiteral("PlTreeView_%1").arg(i), this);
        auto* tv = new QVBoxLayout(m_plTree[i]);
        tv->setContentsMargins(1, 1, 1, 1);
        m_tree[i] = new QTreeWidget(m_plTree[i]);
        m_tree[i]->setObjectName(QStringLiteral("TreeView_%1").arg(i));
        m_tree[i]->setHeaderHidden(true);
        // With the header hidden and no room for expand arrows, the tree looks like a plain list,
        // which its flat entries are.
        m_tree[i]->setRootIsDecorated(false);
        m_tree[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tv->addWidget(m_tree[i]);
        // The size set here holds because no layout manages the frame. The hour list has 24
        // entries against 6 minute steps and gets the taller frame.
        m_plTree[i]->resize(70, i == 0 ? 220 : 130);
    }
    return m_plMonth;
}
