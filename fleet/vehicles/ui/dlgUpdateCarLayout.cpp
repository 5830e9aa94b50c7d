// The dialog's controls and where they stand; what they do is in dlgUpdateCarInput.cpp.
#include "fleet/vehicles/ui/dlgUpdateCar.h"

#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "fleet/cars/CarFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Base colour that greyOut gives to boxes filled from a picker, the calendar or a sum.
const QColor kGrey(0xEB, 0xEB, 0xEB);

// Bold heading above a block. The QLabel selector keeps the style on labels, and the caller places
// the result in its own layout.
QLabel* sectionLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; padding-top: 2px; }"));
    return l;
}

// Framed, centred read-out with no text yet. The minimum width keeps it visible as an empty frame
// until a value is set.
QLabel* panelLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(60);
    return l;
}

// Creates an empty combo; its items are not filled here. The object name matters: these combos are
// not put into m_controls by hand, so the loop at the end of buildFields finds them by that name.
QComboBox* makeCombo(const QString& name, QWidget* parent) {
    auto* cb = new QComboBox(parent);
    cb->setObjectName(name);
    return cb;
}

// A row of widgets as one field.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets, bool stretch = false) {
    // Adding the widgets to this layout makes w their parent, whichever parent they were created
    // with.
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    // Without margins the group lines up with the single boxes above and below it in the grid.
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    // The first widget gets stretch 1 and takes the spare width; the later ones, such as buttons,
    // get 0 and stay near their natural size. An empty list skips the loop, so begin() is not
    // dereferenced.
    for (QWidget* x : widgets)
        h->addWidget(x, x == *widgets.begin() ? 1 : 0);
    if (stretch)
        h->addStretch();
    return w;
}

// A caption and its field at a place of a two-pair grid.
struct Grid {
    // Borrowed pointer: the layout belongs to the page it was made for, so a Grid may be copied
    // freely.
    QGridLayout* g;
    // Pair 0 uses columns 0 and 1, pair 1 uses columns 2 and 3. The span counts pairs: with pair 0
    // and span 2 the field starts in column 1 and covers 2 * 2 - 1 = 3 columns, up to the right
    // edge. Span 2 therefore belongs with pair 0 only.
    void put(int r, int pair, QLabel* caption, QWidget* field, int span = 1) const {
        g->addWidget(caption, r, pair * 2);
        g->addWidget(field, r, pair * 2 + 1, 1, span * 2 - 1);
    }
};

// Passing the page to the constructor installs the grid as that page's layout, so a page can go
// through here just once.
Grid makeGrid(QWidget* page) {
    auto* g = new QGridLayout(page);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // The two field columns share the spare width equally, while the caption columns keep at least
    // 72 pixels. As the pages share these numbers, their columns stay roughly in line with one
    // another.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnMinimumWidth(0, 72);
    g->setColumnMinimumWidth(2, 72);
    return {g};
}

} // namespace

// Creates the box for a field number and files it twice: in m_box by number, for the pickers and
// dates, and in m_controls by object name, for the field table. Call it before reading
// field(index) for the same number, since the caption and panel placed in the grid come from
// there.
QLineEdit* dlgUpdateCar::carBox(int index, const QString& caption) {
    QLineEdit* b = addBox(index, caption);
    m_box.insert(index, b);
    m_controls.insert(b->objectName(), b);
    return b;
}

// Memo counterpart of carBox. It is filed by object name but not in m_box, which holds line edits,
// so m_box.value(6) or m_box.value(51) finds nothing.
QPlainTextEdit* dlgUpdateCar::carMemo(int index, const QString& caption) {
    QPlainTextEdit* m = addMemo(index, caption);
    m->setMaximumHeight(46);
    m_controls.insert(m->objectName(), m);
    return m;
}

// Changes the background colour and nothing else. The box can still be typed in unless the caller
// also sets it read-only; the insurance company box, for one, is grey yet its text serves as the
// picker's search.
void dlgUpdateCar::greyOut(QWidget* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, kGrey);
    box->setPalette(p);
}

// Builds the whole body: note, two halves side by side, registration lines, rental button. It has
// to run before buildPickers, which attaches its buttons to the boxes made here. The build methods
// also fill m_controls as they go, and the last loop completes it.
void dlgUpdateCar::buildFields() {
    auto* note = new QLabel(
        QStringLiteral("(점검내역, 소모품교환내역, 사고내역은 차량을 등록하신후 입력이 가능합니다.)"), this);
    note->setObjectName(QStringLiteral("Label5"));
    note->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; }"));
    body()->addWidget(note);

    // These layouts start without a parent; the addLayout calls further down hand them over to the
    // dialog's body.
    auto* halves = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->addWidget(sectionLabel(QStringLiteral("1. 기본정보"), this));
    left->addWidget(buildBasic());
    left->addWidget(sectionLabel(QStringLiteral("2. 보험정보"), this));
    left->addWidget(buildInsurance());
    // Takes up the spare height under the insurance block so that the left half stays at the top.
    left->addStretch();
    right->addWidget(buildUpperTabs());
    // Stretch 1 gives the spare height of the right half to the history list rather than to the
    // tabs above it.
    right->addWidget(buildHistory(), 1);
    right->addWidget(sectionLabel(QStringLiteral("12. 비고사항"), this));
    // Made with addMemo rather than carMemo because this memo may grow to 70 pixels, not 46. That
    // is why it is entered in m_controls by hand.
    m_remark = addMemo(21, QStringLiteral("비고사항"));
    m_controls.insert(m_remark->objectName(), m_remark);
    // The section heading just above already shows this text. The caption label still exists, so
    // it must be hidden rather than merely left out of the layout.
    field(21).caption->hide();
    m_remark->setMaximumHeight(70);
    right->addWidget(field(21).panel);
    halves->addLayout(left, 1);
    halves->addLayout(right, 1);
    body()->addLayout(halves, 1);

    for (int i = 0; i < 2; ++i) {
        m_regDt[i] = new QLabel(this);
        m_regDt[i]->setObjectName(QStringLiteral("LblRegDt_%1").arg(i));
        m_regDt[i]->setStyleSheet(QStringLiteral("QLabel { color: #404040; }"));
        body()->addWidget(m_regDt[i]);
    }
    m_rentButton = addButton(2, QStringLiteral("대여내역"));
    // Starts disabled; nothing in the layout code turns it on.
    m_rentButton->setEnabled(false);
    // Completes m_controls so that the control named by each entry of the field table can be
    // looked up. It stands last because findChild searches the dialog's descendants, which must
    // exist and have their parents by then.
    for (const CarField& f : CarFields()) {
        const QString name = QLatin1String(f.control);
        // Controls that were registered on creation keep their entry; the remaining names, the
        // combos among them, are searched for by object name.
        if (!m_controls.contains(name))
            m_controls.insert(name, findChild<QWidget*>(name));
        // Checked in debug builds only. In a release build a table name without a widget leaves a
        // null pointer in m_controls, so a new table entry needs a control with exactly the same
        // object name.
        Q_ASSERT(m_controls.value(name));
    }
}

// Lays out the block in ten grid rows. The number given to carBox identifies the field, not its
// position: boxes 22 and 23 stand in row 6, above memo 6 in row 8.
QWidget* dlgUpdateCar::buildBasic() {
    auto* page = new QWidget(this);
    const Grid g = makeGrid(page);
    auto required = [](QLabel* caption) {
        // A red mark before the caption of a field that the save requires; the messages keep the
        // caption itself.
        caption->setProperty("caption", caption->text());
        caption->setTextFormat(Qt::RichText);
        // Rich text collapses runs of spaces, which would shrink a spaced-out caption such as "연
        // 식", hence the non-breaking spaces. Escaping comes first; done afterwards it would turn
        // the ampersand of each &nbsp; into text.
        caption->setText(QStringLiteral("<span style='color:#d00000'>※</span>") +
                         caption->text().toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
    };
    QLineEdit* plate = carBox(0, QStringLiteral("차량번호"));
    plate->setStyleSheet(QStringLiteral("QLineEdit { color: #000080; font-weight: bold; }"));
    m_cbStatus = makeCombo(QStringLiteral("CbCarStatus"), this);
    m_rentStatus = panelLabel(QStringLiteral("PlRentStatus"), this);
    m_rentStatus->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    // Composite fields come from addField, which returns the caption and panel directly. They have
    // no box number, so field(index) cannot reach them later.
    const Field status = addField(row(this, {m_cbStatus, m_rentStatus}), QStringLiteral("차량상태"), -1, -1);
    g.put(0, 0, field(0).caption, field(0).panel);
    g.put(0, 1, status.caption, status.panel);

    m_carSelect = MakeButton(QStringLiteral("BtnCarSelect"), QStringLiteral("차량선택"), this);
    // The two car boxes are shown but not typed in. They are registered by object name and kept in
    // m_car, not in m_box.
    for (int i = 0; i < 2; ++i) {
        m_car[i] = new QLineEdit(this);
        m_car[i]->setObjectName(QStringLiteral("txtUpdateCar_%1").arg(i));
        m_car[i]->setReadOnly(true);
        // A read-only line edit would still be a Tab stop; without focus the user passes straight
        // over it.
        m_car[i]->setFocusPolicy(Qt::NoFocus);
        greyOut(m_car[i]);
        m_controls.insert(m_car[i]->objectName(), m_car[i]);
    }
    m_car[1]->setStyleSheet(QStringLiteral("QLineEdit { color: #0000ff; }"));
    // The class box shares its cell with the select button and, standing first in the row, takes
    // the spare width.
    const Field cls = addField(row(this, {m_car[0], m_carSelect}), QStringLiteral("차량분류"), -1, -1);
    const Field model = addField(m_car[1], QStringLiteral("차량모델"), -1, -1);
    g.put(1, 0, cls.caption, cls.panel);
    g.put(1, 1, model.caption, model.panel);

    carBox(1, QStringLiteral("차대번호"));
    m_cbAgent = makeCombo(QStringLiteral("CBAgent"), this);
    const Field agent = addField(m_cbAgent, QStringLiteral("영업소점"), -1, -1);
    g.put(2, 0, field(1).caption, field(1).panel);
    g.put(2, 1, agent.caption, agent.panel);

    carBox(2, QStringLiteral("승차정원"));
    m_cbChange = makeCombo(QStringLiteral("CbChangeType"), this);
    const Field change = addField(m_cbChange, QStringLiteral("변    속"), -1, -1);
    g.put(3, 0, field(2).caption, field(2).panel);
    g.put(3, 1, change.caption, change.panel);

    m_cbFuel = makeCombo(QStringLiteral("CbFuelType"), this);
    const Field fuel = addField(m_cbFuel, QStringLiteral("사용연료"), -1, -1);
    carBox(3, QStringLiteral("연    식"));
    g.put(4, 0, fuel.caption, fuel.panel);
    g.put(4, 1, field(3).caption, field(3).panel);

    carBox(4, QStringLiteral("주행거리"))
        ->setToolTip(QStringLiteral("주행거리 입력시 소모품교환 일정관리 지원"));
    carBox(5, QStringLiteral("잔여연료"))
        ->setToolTip(
            QStringLiteral("현재 남아 있는 차량의 연료상태를 %(퍼센트) 단위로 입력하시길 바랍니다."));
    g.put(5, 0, field(4).caption, field(4).panel);
    g.put(5, 1, field(5).caption, field(5).panel);

    carBox(22, QStringLiteral("색    상"));
    carBox(23, QStringLiteral("임시번호"));
    g.put(6, 0, field(22).caption, field(22).panel);
    g.put(6, 1, field(23).caption, field(23).panel);

    m_cbAdmin = makeCombo(QStringLiteral("CbCarAdmin"), this);
    const Field admin = addField(m_cbAdmin, QStringLiteral("차량담당"), -1, -1);
    g.put(7, 0, admin.caption, admin.panel);

    m_etc = carMemo(6, QStringLiteral("장 착 품"));
    // Span 2 stretches the memo over columns 1 to 3. The check boxes in the next row take the same
    // three columns, so they sit right under the text they edit.
    g.put(8, 0, field(6).caption, field(6).panel, 2);

    auto* etc = new QWidget(page);
    auto* etcGrid = new QGridLayout(etc);
    etcGrid->setContentsMargins(0, 0, 0, 0);
    etcGrid->setVerticalSpacing(1);
    // Five boxes to a row: i = 7 gives row 7 / 5 = 1 and column 7 % 5 = 2.
    for (int i = 0; i < 15; ++i) {
        // The captions come from the field table, which must hold CarEtc0 to CarEtc14, as the
        // result is used without a test for null.
        const CarField* f = FindCarField(QStringLiteral("CarEtc%1").arg(i));
        // The leading space is part of the box's text, and ChkEtc_Click passes that text on
        // unchanged to ToggleEquipment.
        m_chkEtc[i] = new QCheckBox(QStringLiteral(" ") + QString::fromUtf16(f->caption), etc);
        m_chkEtc[i]->setObjectName(QStringLiteral("ChkEtc_%1").arg(i));
        m_controls.insert(m_chkEtc[i]->objectName(), m_chkEtc[i]);
        etcGrid->addWidget(m_chkEtc[i], i / 5, i % 5);
    }
    g.g->addWidget(etc, 9, 1, 1, 3);

    // Marks plate number, car class, seats and model year. It runs after these captions have been
    // created, because it rewrites the labels in place.
    for (QLabel* caption : {field(0).caption, cls.caption, field(2).caption, field(3).caption})
        required(caption);
    return page;
}

// Lays out the insurance block. The company comes from code picker 0, and choosing the start date
// in the calendar also fills the end date and the monthly payment day, see writeDate.
QWidget* dlgUpdateCar::buildInsurance() {
    auto* page = new QWidget(this);
    const Grid g = makeGrid(page);
    greyOut(carBox(7, QStringLiteral("보험회사")));
    m_cbInsuAge = makeCombo(QStringLiteral("CbInsuAge"), this);
    const Field age = addField(m_cbInsuAge, QStringLiteral("보험연령"), -1, -1);
    g.put(0, 0, field(7).caption, field(7).panel);
    g.put(0, 1, age.caption, age.panel);

    greyOut(carBox(9, QStringLiteral("보험시작일")));
    greyOut(carBox(10, QStringLiteral("보험종료일")));
    g.put(1, 0, field(9).caption, field(9).panel);
    g.put(1, 1, field(10).caption, field(10).panel);

    carBox(11, QStringLiteral("특약사항"));
    g.put(2, 0, field(11).caption, field(11).panel, 2);

    // The five cover boxes form one widget, so they can stand as a single field with one caption
    // across the full width.
    auto* covers = new QWidget(page);
    auto* coverRow = new QHBoxLayout(covers);
    coverRow->setContentsMargins(0, 0, 0, 0);
    const char16_t* names[] = {u" 대인Ⅰ", u" 대인Ⅱ", u" 대물", u" 자손", u" 자차"};
    for (int i = 0; i < 5; ++i) {
        m_chkInsu[i] = new QCheckBox(QString::fromUtf16(names[i]), covers);
        m_chkInsu[i]->setObjectName(QStringLiteral("ChkInsu_%1").arg(i));
        m_controls.insert(m_chkInsu[i]->objectName(), m_chkInsu[i]);
        coverRow->addWidget(m_chkInsu[i]);
    }
    coverRow->addStretch();
    const Field cover = addField(covers, QStringLiteral("가입내역"), -1, -1);
    g.put(3, 0, cover.caption, cover.panel, 2);

    // The premiums follow the circled numbers in their captions, not the box numbers, so box 53
    // comes last, after 57.
    carBox(8, QStringLiteral("총보험료"));
    carBox(54, QStringLiteral("① 대인Ⅰ"));
    carBox(55, QStringLiteral("② 대인Ⅱ"));
    carBox(56, QStringLiteral("③ 대 물"));
    carBox(57, QStringLiteral("④ 자 손"));
    carBox(53, QStringLiteral("⑤ 자 차"));
    g.put(4, 0, field(8).caption, field(8).panel);
    g.put(4, 1, field(54).caption, field(54).panel);
    g.put(5, 0, field(55).caption, field(55).panel);
    g.put(5, 1, field(56).caption, field(56).panel);
    g.put(6, 0, field(57).caption, field(57).panel);
    g.put(6, 1, field(53).caption, field(53).panel);

    m_cbInsuCnt = makeCombo(QStringLiteral("CbInSuCnt"), this);
    // writeDate selects the entry whose index equals the day of the month, so day 15 has to be at
    // index 15 when the list is filled.
    m_cbInsuPayDt = makeCombo(QStringLiteral("CbInsuPayDt"), this);
    const Field cnt = addField(m_cbInsuCnt, QStringLiteral("분납회차"), -1, -1);
    const Field payDt = addField(m_cbInsuPayDt, QStringLiteral("월납입일"), -1, -1);
    g.put(7, 0, cnt.caption, cnt.panel);
    g.put(7, 1, payDt.caption, payDt.panel);

    m_insuPay = MakeButton(QStringLiteral("BtnInsuPay"), QStringLiteral("납부"), this);
    // Panels 4 and 5 of m_payPanel belong to the insurance; 0 to 3 are made in buildUpperTabs for
    // the instalments. The index is also part of the object name.
    for (int i : {4, 5})
        m_payPanel[i] = panelLabel(QStringLiteral("PlHarPayInFor_%1").arg(i), this);
    const Field rest = addField(row(this, {m_payPanel[4], m_payPanel[5], m_insuPay}),
                                QStringLiteral("잔여회차"), -1, -1);
    greyOut(carBox(58, QStringLiteral("차량만료일")));
    g.put(8, 0, rest.caption, rest.panel);
    g.put(8, 1, field(58).caption, field(58).panel);
    return page;
}

// Creates the four pages with their grids first and then fills them one by one. Grids are
// addressed by tab position, so grids[0] is the purchase page and grids[3] the garage page.
QWidget* dlgUpdateCar::buildUpperTabs() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabControl"));
    QWidget* pages[4];
    Grid grids[4];
    const char16_t* captions[] = {u"3. 구입정보  ", u"4. 할부정보  ", u"5. 등록비용  ", u"6. 차고지 정보  "};
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget(m_tabs);
        pages[i]->setObjectName(QStringLiteral("PLBg_%1").arg(i));
        grids[i] = makeGrid(pages[i]);
        m_tabs->addTab(pages[i], QString::fromUtf16(captions[i]));
    }
    // Places a numbered field. Its box must already have been created with carBox or carMemo.
    auto put = [this](const Grid& g, int r, int pair, int index, int span = 1) {
        g.put(r, pair, field(index).caption, field(index).panel, span);
    };
    // Boxes of the field table at their places, greyed where a pick or a calendar fills them.
    struct At {
        int index;
        const char16_t* caption;
        int r, pair;
        // May be left out of a list entry, which then stays a box in the normal colour.
        bool grey = false;
    };
    // Creates and places a list of boxes in one go: {14, caption, 3, 1} becomes box 14 in row 3,
    // second pair. Fields that share a cell with another widget are placed by hand instead.
    auto boxes = [&](const Grid& g, std::initializer_list<At> list) {
        for (const At& a : list) {
            QLineEdit* b = carBox(a.index, QString::fromUtf16(a.caption));
            if (a.grey)
                greyOut(b);
            put(g, a.r, a.pair, a.index);
        }
    };

    // 3. purchase
    const Grid& buy = grids[0];
    boxes(buy, {{12, u"구입일시", 0, 0, true}, {13, u"출고일시", 0, 1, true}});
    QLineEdit* reg = carBox(24, QStringLiteral("최초등록일"));
    greyOut(reg);
    const QString regTip =
        QStringLiteral("차량 등록일시 기준시 차량 최초 등록시 자동으로 정기검사를 등록합니다.");
    reg->setToolTip(regTip);
    m_bulk = MakeButton(QStringLiteral("CommandButtonX1"), QStringLiteral("등록"), this);
    m_bulk->setToolTip(regTip);
    // Placed without the helper because the cell holds two things, the field's panel and the
    // button beside it.
    buy.g->addWidget(field(24).caption, 1, 0);
    buy.g->addWidget(row(pages[0], {field(24).panel, m_bulk}), 1, 1);
    greyOut(carBox(25, QStringLiteral("등록기관")));
    put(buy, 1, 1, 25);
    // A read-only line edit, although its object name begins like that of a combo. It is not in
    // m_box; codeBox(4) returns it to the picker code.
    m_buyAgent = new QLineEdit(this);
    m_buyAgent->setObjectName(QStringLiteral("CbCarBuyAgent"));
    m_buyAgent->setReadOnly(true);
    greyOut(m_buyAgent);
    m_controls.insert(m_buyAgent->objectName(), m_buyAgent);
    const Field dealer = addField(m_buyAgent, QStringLiteral("구 입 처"), -1, -1);
    buy.put(2, 0, dealer.caption, dealer.panel);
    carBox(26, QStringLiteral("구입영업인"));
    put(buy, 2, 1, 26);
    auto* options = new QWidget(this);
    auto* optRow = new QHBoxLayout(options);
    optRow->setContentsMargins(4, 0, 0, 0);
    // Gives the two radio buttons the ids 0 for paid in full and 1 for instalments, equal to their
    // index in m_optType. The group is exclusive by default, so choosing one clears the other.
    auto* group = new QButtonGroup(options);
    for (int i = 0; i < 2; ++i) {
        m_optType[i] = new QRadioButton(i == 0 ? QStringLiteral("완  납") : QStringLiteral("할 부"), options);
        m_optType[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        group->addButton(m_optType[i], i);
        optRow->addWidget(m_optType[i]);
        m_controls.insert(m_optType[i]->objectName(), m_optType[i]);
    }
    optRow->addStretch();
    const Field type = addField(options, QStringLiteral("구입방식"), -1, -1);
    buy.put(3, 0, type.caption, type.panel);
    boxes(buy, {{14, u"최종차량대금", 3, 1},
                {27, u"차량가격", 4, 0},
                {28, u"옵션금액", 4, 1},
                {29, u"할인금액", 5, 0},
                {30, u"계 약 금", 5, 1}});

    // 4. instalments
    const Grid& har = grids[1];
    boxes(har, {{15, u"할부회사", 0, 0, true}, {16, u"전화번호", 0, 1}});
    // BtnItemSelect_Click works out the term from the selected index as 12 + 6 * index, so the
    // entries must run in six-month steps from 12 months.
    m_cbHarBuCnt = makeCombo(QStringLiteral("CbHarBuCnt"), this);
    const Field months = addField(m_cbHarBuCnt, QStringLiteral("할부개월"), -1, -1);
    har.put(1, 0, months.caption, months.panel);
    carBox(36, QStringLiteral("담당자명"));
    put(har, 1, 1, 36);
    boxes(har, {{17, u"할부시작일", 2, 0, true}, {18, u"할부종료일", 2, 1, true}, {19, u"할부원금", 3, 0}});
    carBox(20, QStringLiteral("금리/수수료"));
    // Rate and fee share one cell under the caption of box 20. Box 31 has no caption text, and its
    // empty label is hidden so that it does not float over the dialog.
    carBox(31, QString());
    field(31).caption->hide();
    har.g->addWidget(field(20).caption, 3, 2);
    har.g->addWidget(row(pages[1], {field(20).panel, field(31).panel}), 3, 3);
    m_cbHarbuPayDt = makeCombo(QStringLiteral("CbHarbuPayDt"), this);
    carBox(34, QStringLiteral("월할부금"));
    // A separate label heads the shared cell of payment day and amount, so the field's own caption
    // is hidden.
    field(34).caption->hide();
    auto* payCaption = new QLabel(QStringLiteral("월할부금"), this);
    har.put(4, 0, payCaption, row(pages[1], {m_cbHarbuPayDt, field(34).panel}));
    // The combo is first in its row and would otherwise claim the spare width; the limit leaves
    // that to the amount.
    m_cbHarbuPayDt->setMaximumWidth(70);
    carBox(32, QStringLiteral("보 증 인"));
    put(har, 4, 1, 32);
    m_harPay = MakeButton(QStringLiteral("BtnHarPay"), QStringLiteral("납부"), this);
    for (int i = 0; i < 4; ++i)
        m_payPanel[i] = panelLabel(QStringLiteral("PlHarPayInFor_%1").arg(i), this);
    // Panels 0 and 1 show what has been paid, 2 and 3 what remains, the latter next to the pay
    // button.
    har.put(5, 0, new QLabel(QStringLiteral("납부현황"), this), row(pages[1], {m_payPanel[0], m_payPanel[1]}));
    har.put(5, 1, new QLabel(QStringLiteral("잔여현황"), this),
            row(pages[1], {m_payPanel[2], m_payPanel[3], m_harPay}));

    // 5. registration costs
    const Grid& tax = grids[2];
    boxes(tax, {{37, u"등 록 세", 0, 0}, {38, u"취 득 세", 0, 1}, {39, u"공채비용", 1, 0}, {40, u"부대비용", 1, 1}});
    carBox(41, QStringLiteral("등록비용합계"));
    auto* hint = new QLabel(QStringLiteral("(등록세+취득세+공채+부대비용)"), this);
    hint->setStyleSheet(QStringLiteral("QLabel { color: #606060; }"));
    // Placed by hand so that the hint, which is no caption and field pair, can fill columns 2 and
    // 3 of the same row.
    tax.g->addWidget(field(41).caption, 2, 0);
    tax.g->addWidget(field(41).panel, 2, 1);
    tax.g->addWidget(hint, 2, 2, 1, 2);
    boxes(tax, {{42, u"설 정 료", 3, 0},
                {43, u"인 지 대", 3, 1},
                {44, u"기타비용합계", 4, 0},
                {45, u"등록+기타합계", 4, 1},
                {52, u"인 도 금", 5, 0}});
    // The three totals are not typed in. The loop must follow the creation of boxes 41, 44 and 45,
    // since m_box[i] on a missing number would yield a null pointer.
    for (int i : {41, 44, 45}) {
        m_box[i]->setReadOnly(true);
        greyOut(m_box[i]);
    }

    // 6. garage
    const Grid& park = grids[3];
    boxes(park, {{46, u"차 고 지", 0, 0},
                 {47, u"차고지금액", 0, 1},
                 {48, u"계약시작일", 1, 0, true},
                 {49, u"계약종료일", 1, 1, true}});
    QLineEdit* location = carBox(33, QStringLiteral("차량위치"));
    // Matches picker 3, which does not use the field's text as a search: the location can be
    // picked or cleared, not typed.
    location->setReadOnly(true);
    greyOut(location);
    put(park, 2, 0, 33);
    m_cbDriver = makeCombo(QStringLiteral("CbCarDriver"), this);
    const Field driver = addField(m_cbDriver, QStringLiteral("운 행 자"), -1, -1);
    park.put(2, 1, driver.caption, driver.panel);
    m_driverRemark = carMemo(51, QStringLiteral("위치비고사항"));
    put(park, 3, 0, 51, 2);
    // The pages use rows 0 to 5 at most, so the empty row 6 takes the spare height and keeps the
    // fields at the top. A page that gains a seventh row needs the stretch moved down.
    for (int i = 0; i < 4; ++i)
        grids[i].g->setRowStretch(6, 1);
    return m_tabs;
}

// The history tabs are a bare tab bar above a single page. The five tabs share one grid, one count
// line and one set of buttons, so a tab change has to refill these rather than switch pages.
QWidget* dlgUpdateCar::buildHistory() {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_historyTabs = new QTabBar(box);
    m_historyTabs->setObjectName(QStringLiteral("TabControl1"));
    for (const char16_t* t :
         {u"7. 점검내역  ", u"8. 소모품교환  ", u"9. 사고내역  ", u"10. 정비내역  ", u"11. 현장출동"})
        m_historyTabs->addTab(QString::fromUtf16(t));
    v->addWidget(m_historyTabs);
    auto* page = new QFrame(box);
    page->setObjectName(QStringLiteral("PLBg_5"));
    page->setFrameShape(QFrame::StyledPanel);
    page->setToolTip(QStringLiteral("현장출동은 보험가입 기간에 따라 카운팅이 됩니다."));
    auto* pv = new QVBoxLayout(page);
    pv->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    m_repairCnt = new QLabel(page);
    m_repairCnt->setObjectName(QStringLiteral("LblRepairCnt"));
    m_repairCnt->setText(QStringLiteral("전체 : "));
    top->addWidget(m_repairCnt, 1);
    // The field-dispatch counter line stands in the count line's place on the dispatch tab: "연간",
    // the allowance, "출동", the dispatches counted and the number remaining.
    m_moveLine = new QWidget(page);
    auto* move = new QHBoxLayout(m_moveLine);
    move->setContentsMargins(0, 0, 0, 0);
    move->setSpacing(4);
    auto* moveBefore = new QLabel(QStringLiteral("연간"), m_moveLine);
    moveBefore->setObjectName(QStringLiteral("Panel6"));
    m_moveCnt = new QLineEdit(m_moveLine);
    m_moveCnt->setObjectName(QStringLiteral("txtMoveCnt"));
    m_moveCnt->setAlignment(Qt::AlignCenter);
    // Limits the yearly allowance to two characters, so 99 is the largest number that fits.
    m_moveCnt->setMaxLength(2);
    m_moveCnt->setFixedWidth(34);
    QPalette yellow = m_moveCnt->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 214));
    m_moveCnt->setPalette(yellow);
    // Registered because it is an input; the labels and panels around it are display and stay out
    // of m_controls.
    m_controls.insert(m_moveCnt->objectName(), m_moveCnt);
    auto* moveAfter = new QLabel(QStringLiteral("출동"), m_moveLine);
    moveAfter->setObjectName(QStringLiteral("Panel8"));
    move->addWidget(moveBefore);
    move->addWidget(m_moveCnt);
    move->addWidget(moveAfter);
    for (int i = 0; i < 2; ++i) {
        m_moveCar[i] = panelLabel(QStringLiteral("PLMoveCar_%1").arg(i), m_moveLine);
        // Overrides the 60 pixels set by panelLabel, as the line has to share its row with five
        // buttons.
        m_moveCar[i]->setMinimumWidth(40);
        move->addWidget(m_moveCar[i]);
    }
    m_moveCar[1]->setToolTip(QStringLiteral("잔여"));
    move->addStretch(1);
    top->addWidget(m_moveLine, 1);
    // Starts with the count line showing. A hidden widget takes no room in the layout, and both
    // lines have stretch 1, so swapping them leaves the buttons where they are.
    m_moveLine->hide();
    const char16_t* buttons[] = {u"등록", u"수정", u"삭제", u"엑셀", u"확대"};
    // The index is the button's function: 0 add, 1 edit, 2 delete, 3 Excel, 4 enlarge. It must
    // stay in step with the captions above.
    for (int i = 0; i < 5; ++i) {
        m_repairFunc[i] =
            MakeButton(QStringLiteral("BtnRepairFunc_%1").arg(i), QString::fromUtf16(buttons[i]), page);
        top->addWidget(m_repairFunc[i]);
    }
    pv->addLayout(top);
    m_repairGrid = new SpreadGrid(page);
    m_repairGrid->setObjectName(QStringLiteral("fpSpreadRepair"));
    m_repairGrid->setMinimumHeight(150);
    pv->addWidget(m_repairGrid, 1);
    v->addWidget(page, 1);
    return box;
}
