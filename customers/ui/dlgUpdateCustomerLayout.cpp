// The dialog's controls and where they sit: the four field sections above, the history grid and
// the photo below, and the calendar panel that floats over the licence dates.
#include "customers/ui/dlgUpdateCustomer.h"

#include "widgets/grid/SpreadGrid.h"
#include "customers/CustomerFields.h"
#include "widgets/inputs/MonthViewPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kGrey(236, 236, 236);

// Makes a button owned by its parent. Auto-default is switched off because a push button in a
// QDialog has it on by default, and Enter could then press the button instead of moving through
// the fields.
QPushButton* smallButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setToolTip(tip);
    return b;
}

// A caption and its control side by side in a grid row, the control spanning `span` columns.
void place(QGridLayout* grid, int row, int col, QWidget* caption, QWidget* control, int span = 1) {
    // The common minimum width lines up the caption columns of the separate group boxes. The
    // control starts one column to the right, so column 0 with a span of 3 fills columns 1 to 3.
    caption->setMinimumWidth(92);
    grid->addWidget(caption, row, col);
    grid->addWidget(control, row, col + 1, 1, span);
}

// Packs several widgets into one grid cell. The widget at position stretchAt takes the spare
// width; a position equal to the number of widgets, such as 2 for the two consent boxes, gives
// none of them a stretch factor.
QWidget* inRow(QWidget* parent, std::initializer_list<QWidget*> widgets, int stretchAt = 0) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    int i = 0;
    for (QWidget* x : widgets)
        h->addWidget(x, i++ == stretchAt ? 1 : 0);
    return w;
}

} // namespace

// Works on a copy of the box's current palette and replaces only the background role, so a text
// colour set earlier survives. It changes the look only: the box stays enabled and as editable as
// before.
void dlgUpdateCustomer::greyOut(QWidget* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, kGrey);
    box->setPalette(p);
}

// Creates all the table-driven boxes first, because the section builders only fetch their captions
// and panels through field() and arrange them. Controls outside the table, such as the points box
// and the combos, are made by the builders themselves.
void dlgUpdateCustomer::buildFields() {
    for (const CustBox& b : CustBoxes()) {
        // The memo goes to m_remark and gets no entry in m_box, so code that walks the line edits
        // has to skip this kind, as wireInput does.
        if (b.kind == CustBoxKind::Memo) {
            m_remark = addMemo(b.index, QString::fromUtf16(b.caption));
            continue;
        }
        // The postcode has no caption of its own: it sits in the address row.
        m_box[b.index] = addBox(b.index, QString::fromUtf16(b.caption), b.index == 7 ? -1 : -2);
    }
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildBasic());
    auto* right = new QVBoxLayout;
    right->addWidget(buildLicence());
    right->addWidget(buildBilling());
    auto* remark = new QGroupBox(QStringLiteral("4. 비고사항"), this);
    auto* rl = new QVBoxLayout(remark);
    // The group title already names the section. The caption is also put in no layout here, so it
    // has to be hidden rather than left lying over the dialog.
    field(12).caption->hide();
    rl->addWidget(field(12).panel);
    // The stretch lets the remark take the spare height of the right column, while the licence and
    // billing sections keep their natural height.
    right->addWidget(remark, 1);
    top->addLayout(left, 3);
    top->addLayout(right, 2);
    body()->addLayout(top);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildHistory(), 1);
    bottom->addWidget(buildPhoto());
    // Extra dialog height goes to this row, so enlarging the window shows more history instead of
    // spreading the fields apart.
    body()->addLayout(bottom, 1);

    auto* audit = new QHBoxLayout;
    // The two labels start out empty and are kept as members so that their text can be set later.
    for (int i = 0; i < 2; ++i) {
        m_regDt[i] = new QLabel(this);
        m_regDt[i]->setObjectName(QStringLiteral("LblRegDt_%1").arg(i));
        m_regDt[i]->setStyleSheet(QStringLiteral("color: #707070;"));
        audit->addWidget(m_regDt[i]);
    }
    audit->addStretch();
    body()->addLayout(audit);

    m_scan = addButton(2, QStringLiteral("스캔(F3)"));
    // The panel belongs to no layout, because BtnItemSelect_Click positions it by hand. Being
    // created last also matters: Qt stacks a later child above its earlier siblings, so the panel
    // covers the fields.
    m_monthView = new MonthViewPanel(this);
}

// Lays out a grid of four columns, with captions in 0 and 2 and controls in 1 and 3. Wide rows
// such as the address use a span of 3 and so cover the second pair as well.
QWidget* dlgUpdateCustomer::buildBasic() {
    auto* box = new QGroupBox(QStringLiteral("1. 기본정보"), this);
    auto* g = new QGridLayout(box);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);

    // The number cannot be typed; the box starts with a text saying that it is generated
    // automatically. Its bold font is used again for the level box below.
    QLineEdit* no = m_box[0];
    no->setReadOnly(true);
    no->setAlignment(Qt::AlignCenter);
    QFont bold = no->font();
    bold.setBold(true);
    no->setFont(bold);
    no->setText(QStringLiteral("자동생성"));
    greyOut(no);
    place(g, 0, 0, field(0).caption, field(0).panel);

    m_point = new QLineEdit(this);
    m_point->setObjectName(QStringLiteral("txtPoint"));
    m_point->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < 2; ++i) {
        m_spin[i] = new QToolButton(this);
        m_spin[i]->setObjectName(QStringLiteral("UDUpDown_%1").arg(i));
        m_spin[i]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        // Without a focus policy the arrows leave the focus where it was, so clicking them does
        // not interrupt typing in a field.
        m_spin[i]->setFocusPolicy(Qt::NoFocus);
        // The up arrow, index 0, passes 1 and the down arrow passes -1. The step itself is worked
        // out in UDUpDown_Click.
        connect(m_spin[i], &QToolButton::clicked, this, [this, i] { UDUpDown_Click(i == 0 ? 1 : -1); });
    }
    m_useCnt = new QLabel(QStringLiteral("0회"), this);
    m_useCnt->setObjectName(QStringLiteral("PLUseCnt"));
    m_useCnt->setMinimumWidth(54);
    m_useCnt->setAlignment(Qt::AlignCenter);
    m_useCnt->setFrameShape(QFrame::StyledPanel);
    auto* pointCaption = new QLabel(QStringLiteral("포인트/이용횟수"), this);
    pointCaption->setObjectName(QStringLiteral("LblTitle_31"));
    place(g, 0, 2, pointCaption, inRow(this, {m_point, m_spin[0], m_spin[1], m_useCnt}));

    place(g, 1, 0, field(1).caption, field(1).panel);
    place(g, 1, 2, field(4).caption, field(4).panel);
    place(g, 2, 0, field(2).caption, field(2).panel);
    auto* corp = smallButton(this, QStringLiteral("BtnCorpSerch"), QStringLiteral("검색"));
    connect(corp, &QPushButton::clicked, this, &dlgUpdateCustomer::BtnCorpSerch_Click);
    place(g, 2, 2, field(5).caption, inRow(this, {field(5).panel, corp}));
    place(g, 3, 0, field(3).caption, field(3).panel);
    place(g, 3, 2, field(6).caption, field(6).panel);

    QLineEdit* level = m_box[19];
    level->setReadOnly(false);
    level->setFont(bold);
    // The text colour is set before greyOut runs. Since greyOut starts from the palette the box
    // has by then, the level keeps both the navy text and the grey background.
    QPalette navy = level->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    level->setPalette(navy);
    greyOut(level);
    auto* pick = smallButton(this, QStringLiteral("BtnSelect_0"), QStringLiteral("..."), QStringLiteral("고객구분 선택"));
    auto* clear = smallButton(this, QStringLiteral("BtnCancel"), QStringLiteral("X"), QStringLiteral("고객구분 삭제"));
    pick->setMaximumWidth(30);
    clear->setMaximumWidth(30);
    connect(pick, &QPushButton::clicked, this, [this] { BtnSelect_Click(0); });
    connect(clear, &QPushButton::clicked, this, &dlgUpdateCustomer::BtnCancel_Click);
    place(g, 4, 0, field(19).caption, inRow(this, {field(19).panel, pick, clear}));
    m_cbAgent = new QComboBox(this);
    m_cbAgent->setObjectName(QStringLiteral("CBAgent"));
    m_cbAgent->setToolTip(QStringLiteral("등록시 영업소는 자동지정 됩니다."));
    auto* agentCaption = new QLabel(QStringLiteral("영업소명"), this);
    agentCaption->setObjectName(QStringLiteral("LblTitle_13"));
    place(g, 4, 2, agentCaption, m_cbAgent);

    auto* juso = smallButton(this, QStringLiteral("BtnSerchJuSo"), QStringLiteral("우편번호 검색"));
    connect(juso, &QPushButton::clicked, this, &dlgUpdateCustomer::BtnSerchJuSo_Click);
    // Postcode, search button and address share one row under the address caption, so the
    // postcode's own caption is hidden. The postcode is capped at 90 pixels, and stretch position
    // 2 gives the remaining width to the address.
    field(7).panel->setMaximumWidth(90);
    field(7).caption->hide();
    place(g, 5, 0, field(8).caption, inRow(this, {field(7).panel, juso, field(8).panel}, 2), 3);
    place(g, 6, 0, field(9).caption, field(9).panel, 3);
    place(g, 7, 0, field(14).caption, field(14).panel);
    place(g, 7, 2, field(15).caption, field(15).panel);
    place(g, 8, 0, field(16).caption, field(16).panel);
    const char16_t* services[] = {u" 문자메시지 수신동의", u" 이메일 수신동의"};
    for (int i = 0; i < 2; ++i) {
        m_chkService[i] = new QCheckBox(QString::fromUtf16(services[i]), this);
        m_chkService[i]->setObjectName(QStringLiteral("ChkService_%1").arg(i));
    }
    // The consent boxes carry their own text, so they start in caption column 2 and span two
    // columns instead of going through place().
    g->addWidget(inRow(this, {m_chkService[0], m_chkService[1]}, 2), 8, 2, 1, 2);
    // Only the control columns stretch, and equally, so the captions keep their width when the
    // dialog grows.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return box;
}

QWidget* dlgUpdateCustomer::buildLicence() {
    auto* box = new QGroupBox(QStringLiteral("2. 면허정보"), this);
    auto* g = new QGridLayout(box);
    g->setVerticalSpacing(3);
    const char16_t* classes[] = {u" 1종 대형", u" 1종 보통", u" 2종 보통"};
    // The group makes the three licence classes exclude each other and gives them the ids 0, 1 and
    // 2, matching their positions in m_optType.
    auto* group = new QButtonGroup(this);
    QList<QWidget*> opts;
    for (int i = 0; i < 3; ++i) {
        m_optType[i] = new QRadioButton(QString::fromUtf16(classes[i]), this);
        m_optType[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        group->addButton(m_optType[i], i);
    }
    auto* typeCaption = new QLabel(QStringLiteral("면허종류"), this);
    typeCaption->setObjectName(QStringLiteral("LblTitle_141"));
    place(g, 0, 0, typeCaption, inRow(this, {m_optType[0], m_optType[1], m_optType[2]}, 3));
    place(g, 1, 0, field(10).caption, field(10).panel);
    // Must list the boxes in the same order as kDateSlots in the input code, because the buttons
    // pass on only the slot. Slot 1, for example, is box 17 in grid row 3; with a different order
    // here its button would act on another date.
    const int dates[] = {11, 17, 18};
    for (int slot = 0; slot < 3; ++slot) {
        const int index = dates[slot];
        // Only the background turns grey; the date can still be typed.
        greyOut(m_box[index]);
        auto* open = smallButton(this, QStringLiteral("BtnItemSelect_%1").arg(slot), QStringLiteral("달력"));
        auto* clear = smallButton(this, QStringLiteral("BtnItemCancel_%1").arg(slot), QStringLiteral("X"));
        open->setMaximumWidth(44);
        clear->setMaximumWidth(30);
        connect(open, &QPushButton::clicked, this, [this, slot] { BtnItemSelect_Click(slot); });
        connect(clear, &QPushButton::clicked, this, [this, slot] { BtnItemCancel_Click(slot); });
        place(g, 2 + slot, 0, field(index).caption, inRow(this, {field(index).panel, open, clear}));
    }
    g->setColumnStretch(1, 1);
    return box;
}

// Creates both combos without entries and captions them by hand, since they do not come from the
// box table.
QWidget* dlgUpdateCustomer::buildBilling() {
    auto* box = new QGroupBox(QStringLiteral("3. 청구정보"), this);
    auto* g = new QGridLayout(box);
    m_cbPayDay = new QComboBox(this);
    m_cbPayDay->setObjectName(QStringLiteral("CbPayDay"));
    m_cbPayDay->setToolTip(QStringLiteral("매월 청구하실 일시를 선택하여 주십시오."));
    m_cbVat = new QComboBox(this);
    m_cbVat->setObjectName(QStringLiteral("CbVat"));
    auto* payCaption = new QLabel(QStringLiteral("월청구일"), this);
    payCaption->setObjectName(QStringLiteral("LblTitle_7"));
    auto* vatCaption = new QLabel(QStringLiteral("부 가 세"), this);
    vatCaption->setObjectName(QStringLiteral("LblTitle_20"));
    place(g, 0, 0, payCaption, m_cbPayDay);
    place(g, 1, 0, vatCaption, m_cbVat);
    g->setColumnStretch(1, 1);
    return box;
}

// The two radio buttons act as page tabs over a single grid: RadioButton1_Click receives the page
// index, and no second grid is built.
QWidget* dlgUpdateCustomer::buildHistory() {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QHBoxLayout;
    const char16_t* captions[] = {u" 5. 대여내역", u" 6. 수납내역"};
    for (int i = 0; i < 2; ++i) {
        // No button group is needed here. Once their layout joins the box, the two buttons have
        // the same parent, and Qt makes such radio buttons exclusive by default.
        m_page[i] = new QRadioButton(QString::fromUtf16(captions[i]), this);
        m_page[i]->setObjectName(QStringLiteral("RadioButton1_%1").arg(i));
        QFont f = m_page[i]->font();
        f.setBold(true);
        m_page[i]->setFont(f);
        connect(m_page[i], &QRadioButton::clicked, this, [this, i] { RadioButton1_Click(i); });
        pages->addWidget(m_page[i]);
    }
    // setChecked does not emit clicked, so marking the first page does not run RadioButton1_Click
    // while the dialog is still being built.
    m_page[0]->setChecked(true);
    pages->addStretch();
    v->addLayout(pages);
    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    m_grid->setMinimumHeight(200);
    // Qt counts rows and columns from 0, while the handler takes the column first and counts from
    // 1. A double click on model row 0, column 2 therefore arrives as (3, 1).
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { fpSpread_DblClick(i.column() + 1, i.row() + 1); });
    v->addWidget(m_grid, 1);
    return box;
}

QWidget* dlgUpdateCustomer::buildPhoto() {
    auto* box = new QGroupBox(QStringLiteral("7. 사진파일"), this);
    auto* v = new QVBoxLayout(box);
    m_imgSource = new QFrame(box);
    m_imgSource->setObjectName(QStringLiteral("PlImgSource_0"));
    m_imgSource->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(m_imgSource);
    inner->setContentsMargins(2, 2, 2, 2);
    m_picture = new QLabel(m_imgSource);
    m_picture->setObjectName(QStringLiteral("PicImage_0"));
    // The fixed size keeps a large photo from pushing the layout apart.
    m_picture->setFixedSize(150, 180);
    m_picture->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_picture);
    v->addWidget(m_imgSource);
    auto* buttons = new QHBoxLayout;
    const char16_t* captions[] = {u"선택", u"삭제", u"보기"};
    const char16_t* tips[] = {u"사진 선택하기", u"사진 삭제", u"사진 보기"};
    // The index is all that BtnPic_Click receives: 0 chooses a photo, 1 deletes it and 2 views it.
    // Captions and tips must stay in that order.
    for (int i = 0; i < 3; ++i) {
        auto* b = smallButton(this, QStringLiteral("BtnPic_%1").arg(i), QString::fromUtf16(captions[i]),
                              QString::fromUtf16(tips[i]));
        connect(b, &QPushButton::clicked, this, [this, i] { BtnPic_Click(i); });
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    // Keeps the frame and buttons at the top when the row grows taller.
    v->addStretch();
    return box;
}
