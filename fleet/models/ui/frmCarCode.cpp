/*
 * Lists the car models with two tariff families side by side, rent from column 5 and insurance
 * replacement from column 33, and opens the dialogs that edit them. The ListScreen base gets the
 * grid layout, query, totals, editor and deletion through the overrides here. What the tariff
 * columns show is built in layers: the basic captions, the scheme rules, then the view option.
 * Rules and view setup only hide columns, so SetTariffView first shows a family again and then
 * repeats the hiding.
 */
#include "fleet/models/ui/frmCarCode.h"

#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "fleet/models/CarCodeStore.h"
#include "fleet/models/TariffLayout.h"
#include "core/app/DialogRunner.h"
#include "core/app/WidgetTag.h"
#include "fleet/models/ui/dlgUpdateCarCode.h"
#include "fleet/models/ui/dlgUpdateCarCodeAmt.h"
#include "fleet/models/ui/dlgUpdateCarCodeAmtDiscount.h"
#include "fleet/models/ui/dlgUpdateCarCodeAmtOneWay.h"
#include "fleet/models/ui/dlgUpdateRent_Image.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// A dialog of the models' rates that writes rows: opened only with the insert right.
template <typename Dialog>
void runWithInsertRight(QWidget* owner, const QString& mod) {
    if (!CanInsert(mod))
        return;
    Dialog dlg(owner);
    RunDialog(dlg);
}

// Columns count from 1. Both families span 22 columns in the same band order, so a band sits at
// the family's first column plus its number minus 1: band 3 is column 7 for rent and 35 for
// insurance. Between them lie two discounts, 27 and 28, and the columns 29 to 32 that labelBands
// hides.
enum Col {
    ColKey = 1,
    ColName = 4,
    RentFirst = 5,  // T1 of the rent family; + band column - 1
    RentLast = 26,
    NavD1 = 29,
    Blank = 32,
    InsuFirst = 33, // T1 of the insurance-replacement family
    InsuLast = 54,
    ColCount = 57,
};
constexpr ColorRef kYellow = RGB(255, 255, 214);

ListScreenSpec carCodeSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("B0001");
    s.title = QStringLiteral("차종관리");
    s.panelText = QStringLiteral("차종관리 (차량의 종류 및 대여요금을 관리하는 메뉴입니다.)");
    s.search.fields = {QStringLiteral("모델명칭"), QStringLiteral("비고사항")};
    // The number is the button's index, not its place in the list. Indexes 6 to 9 are handled by
    // screenButton, so changing one here means changing the branch there.
    s.buttons = {{0, QStringLiteral("등록(F2)")}, {1, QStringLiteral("수정(F3)")}, {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {6, QStringLiteral("할 인 율")},  {7, QStringLiteral("편도배차")},  {8, QStringLiteral("이미지 ")},
                 {9, QStringLiteral("요금가져오기")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")},  {4, QStringLiteral("인쇄(F7)")},  {5, QStringLiteral("닫기(E)")}};
    s.tabs.codeGroup = QStringLiteral("11");
    s.twoHeaderRows = true;
    s.editTitle = QStringLiteral("차종 수정");
    s.deletion.title = QStringLiteral("차종 삭제");
    s.deletion.nameCol = ColName;
    s.deletion.inUseText =
        QStringLiteral("삭제하실수 없습니다.!!! 차량관리에 해당 차종이 설정되어 있습니다.\n\n"
                       "차량관리에서 해당 차종이 선택된 차량을 먼저 삭제를 하신후 진행하시길 바랍니다.!!!");
    s.deletion.inUseTitle = QStringLiteral("삭제 불가!!!");
    return s;
}

// The rule of one family: hides its band columns and captions them in the second header row.
void applyRule(SpreadGrid* g, TariffView view, const QString& scheme, int first) {
    // Only captions that differ from the basic ones are written, so the basic captions must
    // already be in the header. Columns are hidden here but not shown again; a caller that wants
    // them back has to do that first.
    const TariffLayout l = TariffLayoutFor(view, scheme);
    const TariffLayout basic = TariffLayoutFor(view, QString());
    for (int c = 1; c <= kTariffGridBands; ++c) {
        if (l.caption(c) != basic.caption(c))
            g->sheet()->setHeaderText(2, first + c - 1, l.caption(c));
        if (l.isHidden(c))
            HideCol(g, first + c - 1);
    }
}

} // namespace

frmCarCode::frmCarCode(QWidget* parent) : ListScreen(carCodeSpec(), parent) {
    setObjectName(QStringLiteral("frmCarCode"));
    QHBoxLayout* bar = filterBar();
    m_cbCarType = new QComboBox(this);
    m_cbCarType->setObjectName(QStringLiteral("CbCarType"));
    m_cbCarType->addItems({QStringLiteral(" - 차량구분 -"), QStringLiteral("국산차량"), QStringLiteral("수입차량")});
    m_cbCarAmtType = new QComboBox(this);
    m_cbCarAmtType->setObjectName(QStringLiteral("CbCarAmtType"));
    m_cbCarAmtType->addItems({QStringLiteral(" - 요금구분 -"), QStringLiteral("일반대여"), QStringLiteral("사고대차")});
    // Inserting before the bar's last item each time keeps the controls in order of creation and
    // that item at the end.
    bar->insertWidget(bar->count() - 1, m_cbCarType);
    bar->insertWidget(bar->count() - 1, m_cbCarAmtType);
    const QString views[3] = {QStringLiteral(" 일반+보험대차 요금"), QStringLiteral(" 일반요금 보기"),
                              QStringLiteral(" 보험대차 요금 보기")};
    for (int i = 0; i < 3; ++i) {
        m_opt[i] = new QRadioButton(views[i], this);
        m_opt[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        bar->insertWidget(bar->count() - 1, m_opt[i]);
        connect(m_opt[i], &QRadioButton::clicked, this, &frmCarCode::SetTariffView);
    }
    // In Qt setChecked does not emit clicked, so SetTariffView doesn't run here; initGrid takes
    // the option into account through hideByView.
    m_opt[0]->setChecked(true);
    Form_Load();
}

void frmCarCode::initGrid() {
    SpreadGrid* g = grid();
    g->setUpdatesEnabled(false);
    InitSpread(g);
    SpreadModel* s = g->sheet();
    s->setMaxCols(ColCount);
    g->setColsFrozen(4);
    s->setColHeaderRows(2);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(20);
    for (int c : {1, 2, 3, 4, 55, 56, 57})
        s->addHeaderSpan(1, c, 2, 1);
    s->addHeaderSpan(1, RentFirst, 1, NavD1 + 2 - RentFirst + 1); // columns 5 to 31
    s->addHeaderSpan(1, InsuFirst, 1, InsuLast - InsuFirst + 1);
    const struct {
        int col;
        const char16_t* caption;
        double width;
    } fixed[] = {{1, u"번호", 8}, {2, u"구분/요금", 8}, {3, u"분류", 8}, {4, u"모델명칭", 17},
                 {55, u"비고사항", 60}, {56, u"등록일시", 18}, {57, u"수정일시", 18}};
    for (const auto& f : fixed) {
        s->setHeaderText(1, f.col, QString::fromUtf16(f.caption));
        g->setColWidthChars(f.col, f.width);
    }
    s->setRow(-1);
    for (int c : {1, 2, 3})
        SetColAlign(g, c, Spread::AlignCenter);
    SetCellColor(g, ColName, -1, kYellow, 0);
    s->setHeaderText(1, RentFirst, QStringLiteral("표준 요금"));
    s->setHeaderText(1, InsuFirst, QStringLiteral("보험(사고) 대차"));
    const QString extra[] = {QStringLiteral("주중할인"), QStringLiteral("주말할인"),
                             QStringLiteral("네비게이션\n(1일기준)"), QStringLiteral("일반자차\n(1일기준)"),
                             QStringLiteral("슈퍼자차\n(1일기준)"), QStringLiteral("\n(1일기준)")};
    // Fills columns 27 to 32. labelBands hides 29 to 32 further down, which leaves the two
    // discounts in view.
    for (int i = 0; i < 6; ++i)
        s->setHeaderText(2, RentLast + 1 + i, extra[i]);
    // Runs straight from 5 to 54, so the columns between the families get the numeric type too;
    // the yellow begins at 33.
    for (int c = RentFirst; c <= InsuLast; ++c) {
        g->setColWidthChars(c, 8);
        SetColNum(g, c);
        if (c >= InsuFirst)
            SetCellColor(g, c, -1, kYellow, 0);
    }
    labelBands();
    hideByView();
    g->setUpdatesEnabled(true);
}

// Puts the basic caption back on each band before the schemes replace some. Without that, a
// caption left by an earlier scheme would remain, since applyRule skips those equal to the basic
// one.
void frmCarCode::labelBands() {
    SpreadModel* s = grid()->sheet();
    s->setRow(-1); // the column helpers act on the grid's current Row
    const TariffLayout basic = TariffLayoutFor(TariffView::ListRent, QString());
    for (int c = 1; c <= kTariffGridBands; ++c) {
        s->setHeaderText(2, RentFirst + c - 1, basic.caption(c));
        s->setHeaderText(2, InsuFirst + c - 1, basic.caption(c));
    }
    for (int c = NavD1; c <= Blank; ++c)
        HideCol(grid(), c);
    applySchemes();
}

void frmCarCode::afterFill() {
    // Every search reads the schemes anew: a scheme changed in the settings shows at the next one.
    labelBands();
}

void frmCarCode::applySchemes() {
    applyRule(grid(), TariffView::ListRent, GetStpType1(), RentFirst);
    applyRule(grid(), TariffView::ListInsu, GetStpType6(), InsuFirst);
}

// Applies the view option to a newly laid out grid. With both families chosen it does nothing;
// hiding rent reaches to column 32, which takes the discounts and extras along.
void frmCarCode::hideByView() {
    grid()->sheet()->setRow(-1);
    if (m_opt[1] && m_opt[1]->isChecked()) {
        for (int c = InsuFirst; c <= InsuLast; ++c)
            HideCol(grid(), c);
    } else if (m_opt[2] && m_opt[2]->isChecked()) {
        for (int c = RentFirst; c <= Blank; ++c)
            HideCol(grid(), c);
    }
}

// Switches the view without a new search. Showing a family uncovers all its columns, so the extras
// and the bands ruled out by the schemes must be hidden again afterwards. With rent only, 5 to 32
// are shown and 33 to 54 hidden, then 29 to 32 are hidden as well.
void frmCarCode::SetTariffView() {
    if (gBusy)
        return;
    SpreadModel* s = grid()->sheet();
    s->setRow(-1);
    const bool rent = !m_opt[2]->isChecked();
    const bool insu = !m_opt[1]->isChecked();
    for (int c = RentFirst; c <= InsuLast; ++c)
        s->setColHidden(c, c < InsuFirst ? !rent : !insu);
    for (int c = NavD1; c <= Blank; ++c)
        HideCol(grid(), c);
    applySchemes();
}

// The totals have a statement of their own that takes none of this screen's filters. If the
// recordset can't be read into totals, the summary isn't updated.
QList<ListSideRead> frmCarCode::summaryReads() {
    return {{CarModelTotalsStatement(), [this](const DbRecordset& rs) {
                 CarModelTotals t;
                 if (CarModelTotalsFrom(rs, &t))
                     showTotals(t);
             }}};
}

void frmCarCode::showTotals(const CarModelTotals& t) {
    auto n = [](const QString& v) { return v.isEmpty() ? QStringLiteral("0") : v; };
    setSummary(0, QStringLiteral("국산차종 : ") + n(t.domestic) + QStringLiteral(" 건"));
    setSummary(1, QStringLiteral("수입차종 : ") + n(t.imported) + QStringLiteral(" 건"));
    setSummary(2, QStringLiteral("일반요금 : ") + n(t.general) + QStringLiteral(" 건"));
    setSummary(3, QStringLiteral("보험대차 : ") + n(t.accident) + QStringLiteral(" 건"));
}

// The combo boxes go in as bare indexes, 0 being the caption entry, so the order of the items
// added in the constructor is part of the query's meaning.
ListQuery frmCarCode::listQuery() const {
    CarModelFilter f;
    f.text = searchText();
    f.field = searchField();
    f.tabCode = currentTabCode();
    f.korType = m_cbCarType->currentIndex();
    f.amtType = m_cbCarAmtType->currentIndex();
    return CarModelListQuery(f);
}

// An edit loads its model first, and if that fails the editor isn't opened; a new model needs no
// load.
void frmCarCode::openEditor(bool add, const QString& key) {
    dlgUpdateCarCode dlg(add, this);
    if (!add) {
        dlg.setCaptions(QStringLiteral("차종 수정"));
        if (!dlg.Sp_GetCarCode(key.toInt()))
            return;
    }
    runEditor(dlg);
}

WriteResult frmCarCode::deleteRecord(const QString& key) {
    return DeleteCarModel(key.toInt());
}

// Handles indexes 6 to 9 and ignores others. The rate dialogs need the insert right; the picture
// dialog needs the update right, a filled grid and a selected model.
void frmCarCode::screenButton(int index) {
    const QString& mod = spec().moduleCd;
    if (index == 6) {
        runWithInsertRight<dlgUpdateCarCodeAmtDiscount>(this, mod);
    } else if (index == 7) {
        runWithInsertRight<dlgUpdateCarCodeAmtOneWay>(this, mod);
    } else if (index == 8) {
        if (!CanUpdate(mod) || grid()->sheet()->maxRows() == 0)
            return;
        const QString key = selectedKey();
        if (key.isEmpty()) {
            MsgBox(QStringLiteral("이미지 설정 : 차종 이미지를 설정하실 대상을 선택하여 주십시오."), MsgIcon::Warning,
                   MsgButtons::Ok, QStringLiteral("이미지 설정"));
            return;
        }
        dlgUpdateRent_Image dlg(this);
        // Text and tag are both needed: the picture dialog shows the name in its messages, but its
        // save takes the model number from the tag, not from the Sp_GetCodeImg argument.
        dlg.lblCarCode()->setText(selectedName());
        SetTag(dlg.lblCarCode(), key);
        dlg.Sp_GetCodeImg(key.toInt());
        RunDialog(dlg);
    } else if (index == 9) {
        // The tariff import writes a model's tariff rows: the insert right, as a new model needs.
        runWithInsertRight<dlgUpdateCarCodeAmt>(this, mod);
    }
}
