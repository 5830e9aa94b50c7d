// The contract window's controls under their suite names, in six sections under the header strip.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/screens/StatusLine.h"
#include "rental/contract/ui/OrderPaymentsTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedLayout>

namespace {

// A name is given only where other code has to find the label. OptRentType_Click, for one, looks
// up LblOrder_12 and its neighbours by object name to grey them, so a renamed caption would keep
// its colour there without any error.
QLabel* caption(const QString& text, QWidget* parent, const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setMinimumWidth(84);
    return l;
}

// Shows a value the user can't type into. It is a label, not a read-only edit, so mouse selection
// has to be switched on for the text to be copied.
QLabel* valuePanel(const QString& name, QWidget* parent) {
    auto* p = new QLabel(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::StyledPanel);
    p->setMinimumHeight(22);
    p->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return p;
}

// With an owner the layout installs itself on that widget, which is why callers may drop the
// result and reach it later through layout(). Without an owner it belongs to nothing until it is
// added to another layout.
QHBoxLayout* tight(QWidget* owner = nullptr) {
    auto* h = owner ? new QHBoxLayout(owner) : new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    return h;
}

// Push buttons get stretch 0 and everything else stretch 1, so extra width goes to the fields
// while buttons keep their hinted size. In {value panel, button} the panel takes the whole
// surplus; two frames side by side share it equally. Adding a widget to the layout also moves it
// from its first parent to the new row.
QWidget* hbox(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* w = new QWidget(parent);
    QHBoxLayout* h = tight(w);
    for (QWidget* c : widgets)
        h->addWidget(c, qobject_cast<QPushButton*>(c) ? 0 : 1);
    return w;
}

// Hands back two things: the section widget to place in the page, and through grid the empty
// layout to fill. The grid is attached before the return, so widgets the caller adds later become
// children of the section. The heading gets its object name here because MakeSectionHeading is
// given only the text and parent.
QWidget* section(const QString& headingName, const QString& heading, QWidget* parent, QGridLayout** grid) {
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    QLabel* h = MakeSectionHeading(heading, w);
    h->setObjectName(headingName);
    v->addWidget(h);
    *grid = new QGridLayout;
    (*grid)->setHorizontalSpacing(6);
    (*grid)->setVerticalSpacing(3);
    v->addLayout(*grid);
    // Two sections share each page row and the taller one sets its height. The stretch takes up
    // the difference below the grid, so the rows of the shorter section stay together at the top.
    v->addStretch();
    return w;
}

} // namespace

// Makes an empty bordered frame with a layout already installed, so callers put their control in
// with layout()->addWidget. The object name matters beyond lookup: colourFocus and paintLock build
// a QFrame#name style rule from it, which confines the colour to that frame.
QFrame* dlgUpdateOrderStep2::panel(const QString& name, const QString& tooltip) {
    auto* f = new QFrame(this);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    if (!tooltip.isEmpty())
        f->setToolTip(tooltip);
    // The result is not needed, as passing f makes it the frame's layout. Without this line
    // layout() would be null in every caller that fills the panel.
    tight(f);
    return f;
}

// Makes txtUpdate_N inside its frame and files the frame in m_frames under BoxKey(N). The return
// value is the edit, but what goes into a grid is the frame. Call box before reading
// m_frames[key]: reading a missing key would insert a null entry, and the layout would get no
// widget.
QLineEdit* dlgUpdateOrderStep2::box(int index) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QStringLiteral("txtUpdate_%1").arg(index));
    // Box 59 takes another frame name because PLtxtBack_59 already belongs to the contract number
    // in buildHeader. Two frames of one name would make a lookup by name ambiguous.
    QFrame* frame = panel(index == 59 ? QStringLiteral("PlOrder_59") : QStringLiteral("PLtxtBack_%1").arg(index));
    b->setFrame(false);
    frame->layout()->addWidget(b);
    m_frames.insert(int(BoxKey(index)), frame);
    return b;
}

QPushButton* dlgUpdateOrderStep2::button(const QString& name, const QString& text) {
    QPushButton* b = MakeButton(name, text, this);
    // Zero hands the minimum back to the button's own size hint, so short buttons such as X stay
    // narrow beside their fields. Callers that want a wider button set the width after this call,
    // as buildButtons does.
    b->setMinimumWidth(0);
    return b;
}

// Builds the window from top to bottom: header, scrolling page, rule, buttons. The builders fill
// m_optRent, m_optDriver, m_partyStack, m_frames and m_payments as they go, so the click and focus
// methods that use those members can work only after this has run.
void dlgUpdateOrderStep2::buildForm() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(4);
    root->addWidget(buildHeader());
    // The six sections scroll when the screen is lower than the window; header and buttons stay.
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("BodyPage"));
    auto* columns = new QGridLayout(page);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setHorizontalSpacing(14);
    columns->setVerticalSpacing(6);
    columns->addWidget(buildReservation(), 0, 0);
    columns->addWidget(buildCharges(), 0, 1);
    columns->addWidget(buildParties(), 1, 0);
    columns->addWidget(buildDispatch(), 1, 1);
    columns->addWidget(buildInsurance(), 2, 0);
    columns->addWidget(buildPayments(), 2, 1);
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 1);
    // The page is resizable inside the scroll area, so it widens with the window and scrolls only
    // below its minimum size. AdjustToContents makes the area's size hint follow the page, and the
    // stretch of 1 gives it the height that header and buttons leave over.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("BodyScroll"));
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    root->addWidget(scroll, 1);
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Panel4"));
    rule->setFrameShape(QFrame::HLine);
    root->addWidget(rule);
    root->addWidget(buildButtons());
}

QWidget* dlgUpdateOrderStep2::buildHeader() {
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel5"));
    strip->setFrameShape(QFrame::StyledPanel);
    QHBoxLayout* h = tight(strip);
    h->setContentsMargins(4, 2, 4, 2);
    h->setSpacing(6);
    h->addWidget(caption(QStringLiteral("대여구분"), strip, QStringLiteral("Panel8")));
    // The rent type buttons get a parent of their own because radio buttons with the same parent
    // exclude one another. Moved to different parents, two of them could be checked at once.
    auto* types = new QFrame(strip);
    types->setObjectName(QStringLiteral("Panel19"));
    QHBoxLayout* th = tight(types);
    // The index is the rent type that OptRentType_Click tests: button 1 unlocks the insurance
    // fields, and button 3 copies the start time into an empty end time. Reordering the captions
    // without those tests would attach the rules to the wrong types.
    for (int i = 0; i < 5; ++i) {
        m_optRent[i] = new QRadioButton(RentTypeCaptions()[i], types);
        m_optRent[i]->setObjectName(QStringLiteral("OptRentType_%1").arg(i));
        th->addWidget(m_optRent[i]);
    }
    h->addWidget(types);
    h->addStretch();
    h->addWidget(caption(QStringLiteral("계약번호"), strip, QStringLiteral("Panel17")));
    auto* no = new QLineEdit(strip);
    no->setObjectName(QStringLiteral("lblOrderNo"));
    no->setReadOnly(true);
    // This frame is made with panel directly, not with box, so it has no entry in m_frames. Its
    // name uses up number 59, which is why box names the frame of txtUpdate_59 differently.
    QFrame* noFrame = panel(QStringLiteral("PLtxtBack_59"));
    noFrame->layout()->addWidget(no);
    noFrame->setMinimumWidth(150);
    h->addWidget(noFrame);
    h->addWidget(caption(QStringLiteral("계약상태"), strip, QStringLiteral("Panel18")));
    auto* st = new QLineEdit(strip);
    st->setObjectName(QStringLiteral("LblOrderNo1"));
    st->setReadOnly(true);
    QFrame* stFrame = panel(QStringLiteral("PLtxtBack_60"));
    stFrame->layout()->addWidget(st);
    h->addWidget(stFrame);
    return strip;
}

QWidget* dlgUpdateOrderStep2::buildReservation() {
    QGridLayout* g;
    QWidget* s = section(QStringLiteral("Label1_0"), QStringLiteral("1. 예약정보"), this, &g);
    auto* status = new QComboBox(this);
    status->setObjectName(QStringLiteral("CbStatus"));
    QFrame* statusFrame = panel(QStringLiteral("PlRentStatus"));
    statusFrame->layout()->addWidget(status);
    auto* registered = new QLabel(this);
    registered->setObjectName(QStringLiteral("LblTitle_0"));
    registered->setText(QStringLiteral("예약일시"));
    g->addWidget(registered, 0, 0);
    g->addWidget(valuePanel(QStringLiteral("PlOrder_0"), this), 0, 1);
    g->addWidget(caption(QStringLiteral("계약상태"), this), 0, 2);
    g->addWidget(statusFrame, 0, 3);

    // Builds one line of the rental period from three boxes, named by prefix and position: prefix
    // txtSDt gives txtSDt_0 to txtSDt_2. The first box may grow to 110 pixels and the other two to
    // 40. The frame numbers come from a table because they don't follow the box order: txtSDt_0
    // sits in PLtxtBack1_1 and txtSDt_1 in PLtxtBack1_0.
    auto periodRow = [&](int row, const QString& text, const char* prefix, const int frames[3]) {
        g->addWidget(caption(text, this), row, 0);
        auto* w = new QWidget(this);
        QHBoxLayout* h = tight(w);
        for (int i = 0; i < 3; ++i) {
            auto* b = new QLineEdit(this);
            b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i));
            b->setFrame(false);
            QFrame* f = panel(QStringLiteral("PLtxtBack1_%1").arg(frames[i]));
            f->layout()->addWidget(b);
            f->setMaximumWidth(i == 0 ? 110 : 40);
            h->addWidget(f);
        }
        // Row 2 is the planned return, the end of the period, so only that line gets the button
        // for one more month.
        if (row == 2)
            h->addWidget(button(QStringLiteral("BtnContinue"), QStringLiteral("1개월연장")));
        h->addStretch();
        // The line spans the three columns right of its caption, so its boxes don't set the width
        // of the value columns used by the rows below.
        g->addWidget(w, row, 1, 1, 3);
    };
    const int startFrames[3] = {1, 0, 3};
    const int endFrames[3] = {2, 4, 5};
    periodRow(1, QStringLiteral("대여예정"), "txtSDt", startFrames);
    periodRow(2, QStringLiteral("반납예정"), "txtEDt", endFrames);

    g->addWidget(caption(QStringLiteral("차량분류"), this), 3, 0);
    g->addWidget(valuePanel(QStringLiteral("PlOrder_1"), this), 3, 1);
    g->addWidget(caption(QStringLiteral("차량번호"), this), 3, 2);
    g->addWidget(hbox(this, {valuePanel(QStringLiteral("PlOrder_2"), this),
                             button(QStringLiteral("BtnChangeRentCar"), QStringLiteral("변경"))}),
                 3, 3);
    g->addWidget(caption(QStringLiteral("차량모델"), this), 4, 0);
    g->addWidget(valuePanel(QStringLiteral("PlOrder_3"), this), 4, 1);
    g->addWidget(caption(QStringLiteral("영 업 소"), this), 4, 2);
    auto* agent = new QComboBox(this);
    agent->setObjectName(QStringLiteral("CBAgent"));
    QFrame* agentFrame = panel(QStringLiteral("PlOrder_4"));
    agentFrame->layout()->addWidget(agent);
    g->addWidget(agentFrame, 4, 3);
    g->addWidget(caption(QStringLiteral("변속/연료"), this), 5, 0);
    g->addWidget(valuePanel(QStringLiteral("PlOrder_5"), this), 5, 1);
    g->addWidget(caption(QStringLiteral("특약사항"), this), 5, 2);
    g->addWidget(valuePanel(QStringLiteral("PlOrder_6"), this), 5, 3);
    g->addWidget(caption(QStringLiteral("인도/반납"), this), 6, 0);
    auto* same = new QCheckBox(QStringLiteral("인도/반납 상동"), this);
    same->setObjectName(QStringLiteral("Check1"));
    // Both calls must come before the two frames are fetched from m_frames below. The edits
    // themselves are not placed; they come along inside their frames.
    QLineEdit* in = box(0);
    QLineEdit* out = box(1);
    auto* places = new QWidget(this);
    QHBoxLayout* ph = tight(places);
    ph->addWidget(m_frames[int(OrderKey::deliveryPlace)], 1);
    ph->addWidget(m_frames[int(OrderKey::returnPlace)], 1);
    ph->addWidget(same);
    ph->addWidget(button(QStringLiteral("BtnOrderSelectCar"), QStringLiteral("차량선택")));
    g->addWidget(places, 6, 1, 1, 3);
    Q_UNUSED(in);
    Q_UNUSED(out);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return s;
}

QWidget* dlgUpdateOrderStep2::buildCharges() {
    QGridLayout* g;
    QWidget* s = section(QStringLiteral("Label1_1"), QStringLiteral("2. 대여요금"), this, &g);
    g->addWidget(caption(QStringLiteral("계약기간"), this), 0, 0);
    g->addWidget(valuePanel(QStringLiteral("PlOrder_7"), this), 0, 1);
    g->addWidget(caption(QStringLiteral("표준요금"), this), 0, 2);
    g->addWidget(hbox(this, {valuePanel(QStringLiteral("PlOrder_8"), this),
                             button(QStringLiteral("BtmChangeRentAmt"), QStringLiteral("변경"))}),
                 0, 3);
    g->addWidget(caption(QStringLiteral("할 인 율"), this), 1, 0);
    auto* rate = new QComboBox(this);
    rate->setObjectName(QStringLiteral("CbRateApply"));
    QFrame* rateFrame = panel(QStringLiteral("PlRate"));
    rateFrame->layout()->addWidget(rate);
    // Called for its effect on m_frames: the next statement fetches the discount rate's frame by
    // key to set it between the rate list and the button.
    box(2);
    g->addWidget(hbox(this, {rateFrame, m_frames[int(OrderKey::discountRate)],
                             button(QStringLiteral("BtnAmtRate"), QStringLiteral("계산"))}),
                 1, 1);
    g->addWidget(caption(QStringLiteral("할인금액"), this, QStringLiteral("LblOrder_45")), 1, 2);
    box(57)->setToolTip(QStringLiteral("할인은 표준요금에서만 할인 %가 적용됩니다."));
    g->addWidget(m_frames[int(OrderKey::discountAmount)], 1, 3);
    g->addWidget(caption(QStringLiteral("대여요금"), this), 2, 0);
    box(3)->setToolTip(QStringLiteral("중,장기의 경우 월대여료를 입력하여 주십시오."));
    g->addWidget(m_frames[int(OrderKey::rent)], 2, 1);
    g->addWidget(caption(QStringLiteral("총정산요금"), this), 2, 2);
    box(58)->setToolTip(QStringLiteral("중,장기의 경우 청구금액의 합계가 표기 됩니다."));
    g->addWidget(m_frames[int(OrderKey::total)], 2, 3);
    auto* def = new QCheckBox(QStringLiteral(" 표준요금"), this);
    def->setObjectName(QStringLiteral("ChkDeFaultAmt"));
    def->setToolTip(QStringLiteral("표준요금 체크 해제시 \"대여요금\"에 기재된 요금을 기준으로 할인 및 대여요금을 정산합니다."));
    g->addWidget(hbox(this, {def, button(QStringLiteral("BtnRateApply"), QStringLiteral("할인율적용"))}), 3, 3);
    // Two slots go on each grid row from row 4, and each takes a caption column and a field
    // column. Slot 5 gives row 4 + 5/2 = 6 and column (5 % 2) * 2 = 2, so its caption is in column
    // 2 and its fields in column 3. The eight slots match the keys extraKind0 to extraKind7 that
    // the Enter handling walks through.
    for (int slot = 0; slot < 8; ++slot) {
        const int row = 4 + slot / 2;
        const int col = (slot % 2) * 2;
        auto* kind = new QComboBox(this);
        kind->setObjectName(QStringLiteral("CbAddAmt_%1").arg(slot));
        // The eight slots take the names Panel9 to Panel16. Panel8 and Panel17 are captions in the
        // header strip, so a ninth slot would collide with the contract number's caption.
        QFrame* kindFrame = panel(QStringLiteral("Panel%1").arg(9 + slot));
        kindFrame->layout()->addWidget(kind);
        auto* amount = new QLineEdit(this);
        amount->setObjectName(QStringLiteral("txtUpdateRentAmt_%1").arg(slot));
        amount->setFrame(false);
        amount->setAlignment(Qt::AlignRight);
        QFrame* amountFrame = panel(QStringLiteral("PLtxtBackRentAmt_%1").arg(slot));
        amountFrame->layout()->addWidget(amount);
        // The amounts don't carry txtUpdate names and so can't come from box. Their frames are
        // filed by hand, because paintLock and colourFocus look them up here; without the entry
        // only the edit would change colour, not its frame.
        m_frames.insert(int(ExtraAmountKey(slot)), amountFrame);
        g->addWidget(caption(ExtraChargeCaptions()[slot], this), row, col);
        g->addWidget(hbox(this, {kindFrame, amountFrame}), row, col + 1);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return s;
}

// Builds the same twelve fields for one of the three parties. The slot, which must be 0 to 2,
// picks the row of box numbers, the name caption and the number at the end of the button and list
// names, so slot 1 yields BtnCarSelect_1 and CbLiseType_1.
QWidget* dlgUpdateOrderStep2::buildPartyRows(OrderParty party, int slot) {
    // Boxes by party: name, reg. no, tel, mobile, age, licence no, licence end, issued, aptitude, zip,
    // address, detail.
    static const int boxes[3][12] = {{4, 23, 6, 7, 5, 24, 25, 26, 44, 27, 28, 29},
                                     {32, 33, 34, 35, 36, 37, 41, 42, 43, 38, 39, 40},
                                     {45, 46, 47, 48, 49, 50, 54, 55, 56, 51, 52, 53}};
    // From here on a field is addressed by its position in the row, not by its box number. The
    // order of the table's columns is therefore fixed by the frame(n) calls below, and a column
    // moved in one row alone would put that party's field under the wrong caption.
    const int* b = boxes[slot];
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    for (int i = 0; i < 12; ++i)
        box(b[i]);
    // Turns a position into the frame that box has just filed. For slot 1, frame(4) is b[4] = 36,
    // the frame around txtUpdate_36. It works only after the loop above has made all twelve boxes.
    auto frame = [&](int i) { return m_frames[int(BoxKey(b[i]))]; };
    static const char16_t* names[3] = {u"예약자명", u"운전자명", u"제 2운전자명"};
    QLabel* nameCaption = caption(QString::fromUtf16(names[slot]), w, slot == 0 ? QStringLiteral("LblOrder_4") : QString());
    g->addWidget(nameCaption, 0, 0);
    QList<QWidget*> nameRow = {frame(0), button(QStringLiteral("BtnCarSelect_%1").arg(slot), QStringLiteral("고객찾기")),
                               button(QStringLiteral("BtnBlacklist_%1").arg(slot), QStringLiteral("불량조회"))};
    auto* nameBox = new QWidget(w);
    QHBoxLayout* nh = tight(nameBox);
    // The name box alone stretches. The row is laid out here and not with hbox because the first
    // party adds a label to the same layout afterwards, and hbox hands back only the widget.
    for (QWidget* c : nameRow)
        nh->addWidget(c, c == frame(0) ? 1 : 0);
    if (slot == 0) {
        auto* level = new QLabel(w);
        level->setObjectName(QStringLiteral("lblCustLevel"));
        nh->addWidget(level);
    }
    g->addWidget(nameBox, 0, 1, 1, 3);
    g->addWidget(caption(QStringLiteral("주민/사업"), w), 1, 0);
    g->addWidget(frame(1), 1, 1);
    g->addWidget(caption(QStringLiteral("전화번호"), w), 1, 2);
    g->addWidget(frame(2), 1, 3);
    g->addWidget(caption(QStringLiteral("휴대번호"), w), 2, 0);
    // The parties use BtnSMS_0 to BtnSMS_2. The insurance section goes on with 3 to 5, so the
    // numbers must stay distinct across both builders.
    g->addWidget(hbox(w, {frame(3), button(QStringLiteral("BtnSMS_%1").arg(slot), QStringLiteral("문자"))}), 2, 1);
    g->addWidget(caption(QStringLiteral("면허종별/보험연령"), w), 2, 2);
    auto* licence = new QComboBox(w);
    licence->setObjectName(QStringLiteral("CbLiseType_%1").arg(slot));
    g->addWidget(hbox(w, {licence, frame(4)}), 2, 3);
    g->addWidget(caption(QStringLiteral("면허번호"), w), 3, 0);
    g->addWidget(frame(5), 3, 1);
    g->addWidget(caption(QStringLiteral("유효기간"), w), 3, 2);
    g->addWidget(hbox(w, {frame(6), button(QStringLiteral("BtnItemSelect_%1").arg(slot), QStringLiteral("달력")),
                          button(QStringLiteral("BtnItemCancel_%1").arg(slot), QStringLiteral("X"))}),
                 3, 3);
    g->addWidget(caption(QStringLiteral("발행/적성일"), w), 4, 0);
    g->addWidget(hbox(w, {frame(7), frame(8)}), 4, 1);
    g->addWidget(caption(QStringLiteral("우편번호"), w), 4, 2);
    g->addWidget(hbox(w, {frame(9), button(QStringLiteral("BtnSerchJuSo_%1").arg(slot), QStringLiteral("검색"))}), 4, 3);
    g->addWidget(caption(QStringLiteral("주소"), w), 5, 0);
    g->addWidget(frame(10), 5, 1, 1, 3);
    g->addWidget(caption(QStringLiteral("상세주소"), w), 6, 0);
    g->addWidget(frame(11), 6, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    for (int i : {7, 8}) {
        // The edits were not kept when box made them, so they are found again by name. The search
        // starts at the dialog and goes through all levels, which is needed because each edit now
        // sits inside a frame inside the rows.
        auto* bx = findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(b[i]));
        bx->setToolTip(i == 7 ? QStringLiteral("운전면허 발행일시") : QStringLiteral("운전면허 적성검사 만료일"));
    }
    // The licence's validity shares its row with two buttons; it keeps room for a whole date, or a
    // narrow window shows "033-12-31" for 2033-12-31.
    auto* valid = findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(b[6]));
    // The room is measured in the edit's own font: ten characters of a date plus two average
    // characters for the space around the text. With digits 7 and hyphens 4 pixels wide and an
    // average of 7, that is 64 + 14 = 78 pixels.
    valid->setMinimumWidth(valid->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) +
                           2 * valid->fontMetrics().averageCharWidth());
    Q_UNUSED(party);
    return w;
}

// Puts three buttons above a stack of three pages. Button, page and slot share one index, and
// OptDriverType_Click passes the button's index straight to the stack, so the pages must be added
// in the order of the buttons.
QWidget* dlgUpdateOrderStep2::buildParties() {
    auto* s = new QWidget(this);
    auto* v = new QVBoxLayout(s);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    auto* opts = new QFrame(s);
    opts->setObjectName(QStringLiteral("Panel7"));
    QHBoxLayout* oh = tight(opts);
    static const char16_t* captions[3] = {u"3. 예약자(보증인)  ", u"운전자(임차인)", u"제 2운전자"};
    for (int i = 0; i < 3; ++i) {
        m_optDriver[i] = new QRadioButton(QString::fromUtf16(captions[i]), opts);
        m_optDriver[i]->setObjectName(QStringLiteral("OptDriverType_%1").arg(i));
        oh->addWidget(m_optDriver[i]);
    }
    // A check box takes no part in the radio buttons' exclusion, so it can share their parent
    // without disturbing the choice of party.
    auto* same = new QCheckBox(QStringLiteral("상동"), opts);
    same->setObjectName(QStringLiteral("ChkCust"));
    oh->addWidget(same);
    oh->addStretch();
    v->addWidget(opts);
    auto* rule = new QFrame(s);
    rule->setObjectName(QStringLiteral("Panel2_2"));
    rule->setFrameShape(QFrame::HLine);
    v->addWidget(rule);
    auto* stackHost = new QWidget(s);
    m_partyStack = new QStackedLayout(stackHost);
    // The first page added becomes the current one, so the stack opens on the renter. That agrees
    // with chosenParty, which answers Renter while neither of the other two buttons is checked.
    m_partyStack->addWidget(buildPartyRows(OrderParty::Renter, 0));
    for (int i = 0; i < 2; ++i) {
        // Panel i holds party i + 1, since the renter's page has no panel: PlDriCustCd_0 is the
        // driver and PlDriCustCd_1 the second driver.
        m_partyPanel[i] = new QFrame(stackHost);
        m_partyPanel[i]->setObjectName(QStringLiteral("PlDriCustCd_%1").arg(i));
        auto* pl = new QVBoxLayout(m_partyPanel[i]);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(buildPartyRows(i == 0 ? OrderParty::Driver : OrderParty::SecondDriver, i + 1));
        m_partyStack->addWidget(m_partyPanel[i]);
    }
    v->addWidget(stackHost);
    v->addStretch();
    return s;
}

QWidget* dlgUpdateOrderStep2::buildDispatch() {
    QGridLayout* g;
    QWidget* s = section(QStringLiteral("LblRightTitle_0"), QStringLiteral("4. 배차/반납정보"), this, &g);
    // Returns the frame, ready for the grid; the list inside is reached by its name. CbAdmin_0 and
    // CbAdmin_1 are made here and CbAdmin_2 in buildInsurance, so the three share one run of
    // numbers.
    auto staffCombo = [&](int i, const QString& frameName) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("CbAdmin_%1").arg(i));
        QFrame* f = panel(frameName);
        f->layout()->addWidget(c);
        return f;
    };
    g->addWidget(caption(QStringLiteral("배차일시"), this), 0, 0);
    g->addWidget(hbox(this, {valuePanel(QStringLiteral("PlOrder_9"), this), button(QStringLiteral("BtnSelect_0"), QStringLiteral("일시"))}), 0, 1);
    g->addWidget(caption(QStringLiteral("배 차 자"), this), 0, 2);
    g->addWidget(staffCombo(0, QStringLiteral("PlOrder_10")), 0, 3);
    g->addWidget(caption(QStringLiteral("반납일시"), this), 1, 0);
    g->addWidget(hbox(this, {valuePanel(QStringLiteral("PlOrder_11"), this), button(QStringLiteral("BtnSelect_1"), QStringLiteral("일시"))}), 1, 1);
    g->addWidget(caption(QStringLiteral("반 납 자"), this), 1, 2);
    g->addWidget(staffCombo(1, QStringLiteral("PlOrder_12")), 1, 3);
    g->addWidget(caption(QStringLiteral("초과시간"), this, QStringLiteral("LblTitle_18")), 2, 0);
    g->addWidget(valuePanel(QStringLiteral("PlOrder_13"), this), 2, 1);
    auto* over = caption(QStringLiteral("초과요금"), this, QStringLiteral("LblOrder_8"));
    g->addWidget(over, 2, 2);
    // Leaving this box reruns the total, through the focus-out branch of eventFilter.
    box(8);
    g->addWidget(m_frames[int(OrderKey::overtimeCharge)], 2, 3);
    g->addWidget(caption(QStringLiteral("계기(전/후)"), this), 3, 0);
    box(59)->setToolTip(QStringLiteral("출발계기를 가지고 옵니다.. 현재 차량 상태에 반영합니다. "));
    box(10)->setToolTip(QStringLiteral("현 주행거리를 입력하시면 합산되어 차량정보에 반영이 됩니다."));
    g->addWidget(hbox(this, {m_frames[int(OrderKey::startMile)], m_frames[int(OrderKey::returnMile)],
                             button(QStringLiteral("BtnCarApply_0"), QStringLiteral("반영"))}),
                 3, 1);
    g->addWidget(caption(QStringLiteral("주유량(전/후)"), this), 3, 2);
    box(61)->setToolTip(QStringLiteral("잔여 주유량을 % (퍼센트)로 입력하시길 바랍니다. "));
    box(62)->setToolTip(QStringLiteral("잔여 주유량을 % (퍼센트)로 입력하시길 바랍니다."));
    g->addWidget(hbox(this, {m_frames[int(OrderKey::startFuel)], m_frames[int(OrderKey::returnFuel)],
                             button(QStringLiteral("BtnCarApply_1"), QStringLiteral("반영"))}),
                 3, 3);
    g->addWidget(caption(QStringLiteral("세차상태"), this), 4, 0);
    auto* wash = new QCheckBox(QStringLiteral(" 세차완료"), this);
    wash->setObjectName(QStringLiteral("ChkCleanType"));
    QFrame* washFrame = panel(QStringLiteral("PlOrder_15"));
    washFrame->layout()->addWidget(wash);
    g->addWidget(washFrame, 4, 1);
    g->addWidget(caption(QStringLiteral("차량상태"), this), 4, 2);
    QPushButton* carInsert = button(QStringLiteral("BtnCarInsert"), QStringLiteral("상태등록"));
    // Goes through runHandler by name, the same route that the Enter walk takes to a picker. The
    // other buttons of this section get their names here but no connection.
    connect(carInsert, &QPushButton::clicked, this, [this] { runHandler(QStringLiteral("BtnCarInsert")); });
    g->addWidget(hbox(this, {valuePanel(QStringLiteral("PlOrder_19"), this), carInsert}), 4, 3);
    g->addWidget(caption(QStringLiteral("차량특이사항"), this), 5, 0);
    box(63)->setToolTip(QStringLiteral("차량상태의 특이사항을 기재하여 주십시오."));
    g->addWidget(m_frames[int(OrderKey::carRemark)], 5, 1, 1, 3);
    g->addWidget(caption(QStringLiteral("사용자정의1"), this, QStringLiteral("LblTitle_25")), 6, 0);
    box(66);
    g->addWidget(m_frames[int(OrderKey::userText1)], 6, 1);
    g->addWidget(caption(QStringLiteral("사용자정의2"), this, QStringLiteral("LblTitle_26")), 6, 2);
    box(67);
    g->addWidget(m_frames[int(OrderKey::userText2)], 6, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return s;
}

QWidget* dlgUpdateOrderStep2::buildInsurance() {
    QGridLayout* g;
    QWidget* s = section(QStringLiteral("LblRightTitle_1"), QStringLiteral("5. 보험대차"), this, &g);
    struct Cell {
        int box;
        const char16_t* caption;
        const char* buttons[2][2];
    };
    const Cell cells[] = {
        {18, u"피해차종", {{"BtnEtcSelect_0", "선택"}, {"BtnEtcCancel_0", "X"}}},
        {12, u"피해차량번호", {}},
        {13, u"보험회사", {{"BtnSelect_2", "선택"}, {"BtnCancel_0", "X"}}},
        {14, u"접수번호", {}},
        {15, u"대물담당자", {{"BtnSelect_5", "선택"}, {"BtnCancel_3", "X"}}},
        {19, u"청구차량", {{"BtnEtcSelect_1", "선택"}, {"BtnEtcCancel_1", "X"}}},
        {17, u"전화번호(보험)", {{"BtnSMS_4", "문자"}, {}}},
        {30, u"팩스번호(보험)", {}},
        {16, u"정비공업사", {{"BtnSelect_3", "선택"}, {"BtnCancel_1", "X"}}},
        {65, u"전화번호(공업)", {{"BtnSMS_5", "문자"}, {}}},
        {11, u"조 력 자", {{"BtnSelect_4", "선택"}, {"BtnCancel_2", "X"}}},
        {64, u"조력연락처", {{"BtnSMS_3", "문자"}, {}}},
    };
    // Counts cells, two to a grid row. The sixth cell, box 19, has at = 5 and lands in row 2 with
    // its caption in column 2 and its field in column 3. Twelve cells fill rows 0 to 5, and the
    // hand-placed rows below start at 6; a thirteenth cell would run into them.
    int at = 0;
    for (const Cell& c : cells) {
        box(c.box);
        auto* w = new QWidget(this);
        QHBoxLayout* h = tight(w);
        h->addWidget(m_frames[int(BoxKey(c.box))], 1);
        for (const auto& b : c.buttons) {
            // Cells with one button or none leave the remaining name pointers null, and those
            // entries are skipped.
            if (b[0])
                h->addWidget(button(QLatin1String(b[0]), QString::fromUtf8(b[1])));
        }
        // The rows' captions go grey with their boxes under the other rent types.
        const int label = c.box == 65 ? 32 : c.box;
        // Only captions that OptRentType_Click switches get a name. Box 17 gives LblOrder_17 and
        // box 65 gives LblOrder_32, while boxes 11 and 64 stay unnamed and their captions keep
        // their colour under each rent type.
        const bool named = (label >= 12 && label <= 19) || label == 30 || label == 32;
        g->addWidget(caption(QString::fromUtf16(c.caption), this, named ? QStringLiteral("LblOrder_%1").arg(label) : QString()),
                     at / 2, (at % 2) * 2);
        g->addWidget(w, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    findChild<QLineEdit*>(QStringLiteral("txtUpdate_13"))->setToolTip(QStringLiteral("거래처관리에 등록된 보험회사를 선택하여 주십시오!"));
    findChild<QLineEdit*>(QStringLiteral("txtUpdate_16"))->setToolTip(QStringLiteral("거래처관리에 등록된 정비공업사를 선택하여 주십시오!"));
    g->addWidget(caption(QStringLiteral("지불보증일/시"), this, QStringLiteral("LblOrder_31")), 6, 0);
    box(31);
    box(22);
    g->addWidget(hbox(this, {m_frames[int(OrderKey::guaranteeDate)], m_frames[int(OrderKey::guaranteeTime)]}), 6, 1);
    g->addWidget(caption(QStringLiteral("과실비/청구일"), this, QStringLiteral("LblOrder_21")), 6, 2);
    box(21);
    box(20)->setToolTip(QStringLiteral("청구서 발행시 자동으로 보험사 청구일이 저장됩니다."));
    g->addWidget(hbox(this, {m_frames[int(OrderKey::faultRatio)], m_frames[int(OrderKey::claimDate)]}), 6, 3);
    // The number is the caption's own and not that of box 22, which is the guarantee time and sits
    // under LblOrder_31 one row up. The frame below likewise reads PLtxtBack1_22, since box(22)
    // has already taken PLtxtBack_22.
    g->addWidget(caption(QStringLiteral("보증담당자"), this, QStringLiteral("LblOrder_22")), 7, 0);
    auto* staff = new QComboBox(this);
    staff->setObjectName(QStringLiteral("CbAdmin_2"));
    QFrame* staffFrame = panel(QStringLiteral("PLtxtBack1_22"));
    staffFrame->layout()->addWidget(staff);
    g->addWidget(staffFrame, 7, 1);
    g->addWidget(caption(QStringLiteral("비고사항"), this), 8, 0);
    // The remark has several lines, so box, which makes single-line edits, can't supply it. It
    // follows the same naming by hand, and its frame is filed in m_frames like the others.
    auto* remark = new QPlainTextEdit(this);
    remark->setObjectName(QStringLiteral("txtUpdate_9"));
    remark->setFixedHeight(44);
    QFrame* remarkFrame = panel(QStringLiteral("PLtxtBack_9"));
    remarkFrame->layout()->addWidget(remark);
    m_frames.insert(int(OrderKey::remark), remarkFrame);
    g->addWidget(remarkFrame, 8, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return s;
}

QWidget* dlgUpdateOrderStep2::buildPayments() {
    QGridLayout* g;
    QWidget* s = section(QStringLiteral("LblRightTitle_2"), QStringLiteral("6. 수납관리"), this, &g);
    auto* sums = new QFrame(this);
    sums->setObjectName(QStringLiteral("Panel1"));
    QHBoxLayout* h = tight(sums);
    // The number 15 is left out because PlOrder_15 is the frame of the car wash check in
    // buildDispatch.
    const std::pair<int, const char16_t*> panels[] = {{14, u"총액"}, {16, u"입금금액"}, {17, u"미수금액"}};
    for (const auto& [index, text] : panels) {
        h->addWidget(caption(QString::fromUtf16(text), sums));
        QLabel* p = valuePanel(QStringLiteral("PlOrder_%1").arg(index), this);
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(p, 1);
    }
    // The payments object receives m_model here, so the model has to exist before the form is
    // built. Only its parts are placed: three buttons beside the sums and the grid frame below
    // them.
    m_payments = new OrderPaymentsTab(m_model, this);
    // Lets the payments part have the contract saved before it goes on. It runs the save button's
    // function with boolPaySave raised for the length of the call, then answers from the order
    // key's tag: a blank tag means there is no stored contract to attach a payment to, and the
    // result is false.
    m_payments->storeFirst = [this] {
        boolPaySave = true;
        BtnFunc_Click(0);
        boolPaySave = false;
        return !m_model->tag(OrderKey::orderKey).trimmed().isEmpty();
    };
    for (int i = 0; i < 3; ++i)
        h->addWidget(m_payments->button(i));
    g->addWidget(sums, 0, 0);
    g->addWidget(m_payments->gridFrame(), 1, 0);
    return s;
}

// Lays out the bottom row, with two labels at the left and the function buttons pushed to the
// right by the stretch.
QWidget* dlgUpdateOrderStep2::buildButtons() {
    auto* w = new QWidget(this);
    QHBoxLayout* h = tight(w);
    h->setSpacing(6);
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(w);
        l->setObjectName(QStringLiteral("LblRegDt_%1").arg(i));
        h->addWidget(l);
    }
    h->addStretch();
    const char16_t* captions[] = {u"저장(F2)", u"닫기(E)", u"계약서", u"즉시배차", u"배차처리",
                                  u"예약서",   u"청구서",  u"명세서", u"스캔(F3)"};
    // Gives the places from left to right, while captions and names go by function number. The row
    // starts with BtnFunc_3 and ends with BtnFunc_0 and BtnFunc_1, save and close. To move a
    // button change only this list: eventFilter knows the close button as BtnFunc_1, and
    // storeFirst calls function 0 to save.
    const int order[] = {3, 4, 8, 2, 5, 6, 7, 0, 1};
    for (int i : order) {
        QPushButton* b = button(QStringLiteral("BtnFunc_%1").arg(i), QString::fromUtf16(captions[i]));
        b->setMinimumWidth(84);
        h->addWidget(b);
        // The number is captured by value, as the loop variable is gone by the time a button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    }
    return w;
}
