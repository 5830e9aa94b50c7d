/*
 * Lists the car models with their tariffs and hands the chosen model's key to the window that
 * opened the dialog. The constructor builds the widgets and the grid's columns; firstActivation
 * fills the class tabs and loads the list, and later changes of tab, origin or tariff family load
 * it again through ShowModelTariffs. That method opens the shared connection and leaves it open,
 * so its callers end with CloseDB. A handler that finds gBusy set returns before it touches the
 * grid or the connection.
 */
#include "fleet/models/ui/dlgCarAmtSelect.h"

#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "core/text/KeyMap.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "fleet/models/CarCodeStore.h"
#include "fleet/models/TariffLayout.h"
#include "fleet/models/TariffPickList.h"
#include "fleet/models/TariffPickTarget.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QString kAllTab = QStringLiteral("     전 체     ");
const ColorRef kBlue = RGB(228, 234, 244);
const ColorRef kYellow = RGB(255, 255, 214);

// A cell's text as the grid shows it: times to the second.
QString cellText(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// One family's scheme rule: hides bands and replaces captions, never shows a column.
void applyRule(SpreadGrid* g, TariffView view, const QString& scheme, int first) {
    const TariffLayout l = TariffLayoutFor(view, scheme);
    for (int c = 1; c <= kTariffGridBands; ++c) {
        // Band 1 of the insurance family lands on grid column 33 and band 22 on 54; the caption is
        // set for hidden bands as well.
        g->sheet()->setHeaderText(1, first + c - 1, l.caption(c));
        if (l.isHidden(c))
            HideCol(g, first + c - 1);
    }
}

} // namespace

dlgCarAmtSelect::dlgCarAmtSelect(QWidget* caller) : PickerDialog(caller), m_caller(caller) {
    setObjectName(QStringLiteral("dlgCarAmtSelect"));
    setWindowTitle(QStringLiteral("차량 대여요금"));
    QVBoxLayout* v = frame();
    v->addWidget(MakeTitleBanner(QStringLiteral("차량 대여요금 선택"), this));

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabControl"));
    m_tabs->setExpanding(false);
    v->addWidget(m_tabs);

    auto* filters = new QHBoxLayout;
    const char16_t* origins[3] = {u" 전  체", u" 국산차", u" 수입차"};
    for (int i = 0; i < 3; ++i) {
        m_optType[i] = new QRadioButton(QString::fromUtf16(origins[i]), this);
        m_optType[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        filters->addWidget(m_optType[i]);
        connect(m_optType[i], &QRadioButton::clicked, this, &dlgCarAmtSelect::reload);
    }
    // setChecked raises toggled, not clicked, so nothing is loaded while the dialog is being
    // built.
    m_optType[0]->setChecked(true);
    filters->addSpacing(16);
    filters->addWidget(new QLabel(QStringLiteral("요 금 제"), this));
    auto* families = new QWidget(this); // its own group: the origin buttons stay apart
    auto* fh = new QHBoxLayout(families);
    fh->setContentsMargins(0, 0, 0, 0);
    const char16_t* kinds[4] = {u" 전체 요금제", u" 일반 요금제", u" 보험 요금제", u" 비고사항만 표기"};
    for (int i = 0; i < 4; ++i) {
        m_optAmtType[i] = new QRadioButton(QString::fromUtf16(kinds[i]), families);
        m_optAmtType[i]->setObjectName(QStringLiteral("OptAmtType_%1").arg(i));
        fh->addWidget(m_optAmtType[i]);
        connect(m_optAmtType[i], &QRadioButton::clicked, this, [this] {
            // Returning here also skips CloseDB, which would otherwise close the shared connection
            // under the job that is running.
            if (gBusy)
                return;
            SetTariffCaptions();
            ShowModelTariffs();
            CloseDB();
        });
    }
    m_optAmtType[0]->setChecked(true);
    filters->addWidget(families);
    filters->addStretch();
    filters->addWidget(new QLabel(QStringLiteral("※ 차종명 검색 :"), this));
    m_txtSerch = new QLineEdit(this);
    m_txtSerch->setObjectName(QStringLiteral("TxtSerch"));
    filters->addWidget(m_txtSerch);
    v->addLayout(filters);

    m_grid = addGrid();

    m_panel1 = new QLabel(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel2 = new QLabel(QStringLiteral("※ 해당 항목을 더블클릭하시면 자동으로 선택이 됩니다."), this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    QHBoxLayout* bottom = addButtonRow(QSize());
    auto* help = new QVBoxLayout;
    help->addWidget(m_panel1);
    help->addWidget(panel2);
    bottom->insertLayout(0, help, 1);
    // Any character typed in the grid picks, Enter and F2 included.
    pickerKeys(m_txtSerch, m_grid).onText(m_grid, [this] { BtnFunc_Click(0); });
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { reload(); });
    resize(1100, 620);

    SetBusy(-1, this);
    InitTariffGrid();
    SetBusy(0, this);
}

TariffPickTarget* dlgCarAmtSelect::target() const {
    // Null when the caller is no TariffPickTarget; pick then only closes the dialog.
    return dynamic_cast<TariffPickTarget*>(m_caller);
}

void dlgCarAmtSelect::InitTariffGrid() {
    InitSpread(m_grid);
    SpreadModel* s = m_grid->sheet();
    s->setMaxCols(TpColumns);
    s->setMaxRows(0);
    m_grid->setColsFrozen(TpModel);
    s->setRowHeightPt(13.5);
    // An empty scheme matches no rule, so this gives the plain captions for both families;
    // applySchemes lays the configured schemes over them further down.
    const TariffLayout basic = TariffLayoutFor(TariffView::ListRent, QString());
    static const struct {
        int col;
        const char16_t* caption;
        double width;
    } named[] = {{TpKind, u"구분", 10},       {TpClass, u"분류", 7},      {TpModel, u"모델명칭", 25},
                 {TpRemark, u"비고사항", 60}, {TpRegDt, u"등록일시", 18}, {TpEditDt, u"수정일시", 18}};
    for (const auto& n : named) {
        s->setHeaderText(1, n.col, QString::fromUtf16(n.caption));
        m_grid->setColWidthChars(n.col, n.width);
    }
    SetColAlign(m_grid, TpKind, Spread::AlignCenter);
    SetColAlign(m_grid, TpClass, Spread::AlignCenter);
    SetCellColor(m_grid, TpKind, -1, kBlue, 0);
    SetCellColor(m_grid, TpModel, -1, kYellow, 0);
    for (int c = 1; c <= kTariffGridBands; ++c) {
        s->setHeaderText(1, TpRentFirst + c - 1, basic.caption(c));
        s->setHeaderText(1, TpInsuFirst + c - 1, basic.caption(c));
    }
    s->setHeaderText(1, TpWeekRate0, QStringLiteral("주중할인"));
    s->setHeaderText(1, TpWeekRate1, QStringLiteral("주말할인"));
    const char16_t* extras[4] = {u"네비게이션", u"일반자차", u"슈퍼자차", u""};
    // The fourth caption is empty and belongs to TpBlank; all four columns are hidden below.
    for (int i = 0; i < 4; ++i)
        s->setHeaderText(1, TpNavD1 + i, QString::fromUtf16(extras[i]) + QStringLiteral("\n(1일기준)"));
    for (int c = TpRentFirst; c <= TpInsuLast; ++c) {
        m_grid->setColWidthChars(c, 8);
        SetColNum(m_grid, c);
        if (c >= TpInsuFirst)
            SetCellColor(m_grid, c, -1, kYellow, 0);
    }
    for (int c = TpNavD1; c <= TpBlank; ++c)
        HideCol(m_grid, c);
    applySchemes();
    // Hidden but still filled, since pick reads the model key from it.
    HideCol(m_grid, TpKey);
}

void dlgCarAmtSelect::applySchemes() {
    m_grid->sheet()->setRow(-1);
    // The two families follow separate settings, so one can hide bands that the other shows.
    applyRule(m_grid, TariffView::ListRent, GetStpType1(), TpRentFirst);
    applyRule(m_grid, TariffView::ListInsu, GetStpType6(), TpInsuFirst);
}

bool dlgCarAmtSelect::firstActivation() {
    {
        // The tab rebuild raises tab changes that must not load the list.
        QScopedValueRollback<bool> busy(gBusy, true);
        m_panel1->setText(nType.isEmpty() ? QStringLiteral("※ 선택하신 차량의 요금으로 변경되어 정산됩니다.")
                                          : QStringLiteral("※ 차량의 명칭만 입력이 됩니다."));
        // Cleared first, so that a second run does not double the tabs.
        while (m_tabs->count() > 0)
            m_tabs->removeTab(0);
        m_tabs->addTab(kAllTab);
        QList<CarClass> classes;
        // When both tries or the read fail, the tab for all classes stays alone and the list is
        // still asked for.
        if ((OpenDB() || OpenDB()) && ReadCarClasses(&classes)) {
            for (const CarClass& c : classes) {
                const int i = m_tabs->addTab(QStringLiteral("    ") + c.name + QStringLiteral("   "));
                // The class code travels as tab data; the first tab has none and stands for every
                // class.
                m_tabs->setTabData(i, c.code);
            }
        }
        m_tabs->setCurrentIndex(0);
    }
    // Has to come after the block above has put gBusy back: ShowModelTariffs returns at once while
    // it is set, so a call inside the block would load nothing.
    ShowModelTariffs();
    CloseDB();
    return true;
}

void dlgCarAmtSelect::ShowModelTariffs() {
    if (gBusy)
        return;
    BusyGuard busy(this);
    TariffPickFilter f;
    if (m_tabs->currentIndex() > 0)
        f.classCd = m_tabs->tabData(m_tabs->currentIndex()).toString();
    f.origin = m_optType[1]->isChecked() ? 1 : m_optType[2]->isChecked() ? 2 : 0;
    f.search = m_txtSerch->text();
    // On failure the grid keeps its former rows; the callers close the connection either way.
    if (!(OpenDB() || OpenDB()) || !OpenTariffPickList(f))
        return;
    SpreadModel* s = m_grid->sheet();
    // Sized before the fill, so that the records have their rows; no records leave 0 rows, which
    // pick checks.
    s->setMaxRows(gRs.recordCount());
    int row = 0;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        ++row;
        // Fields count from 0 and grid columns from 1: field 0, CarSubID, goes to TpKey and field
        // 4 to TpRentFirst.
        for (int c = 0; c < TpColumns && c < gRs.fieldCount(); ++c)
            s->setText(c + 1, row, cellText(gRs.value(c)));
    }
}

void dlgCarAmtSelect::reload() {
    if (gBusy)
        return;
    m_grid->setUpdatesEnabled(false);
    ShowModelTariffs();
    m_grid->setUpdatesEnabled(true);
    CloseDB();
}

void dlgCarAmtSelect::SetTariffCaptions() {
    if (gBusy)
        return;
    SpreadModel* s = m_grid->sheet();
    s->setRow(-1);
    const int kind = m_optAmtType[1]->isChecked()   ? 1
                     : m_optAmtType[2]->isChecked() ? 2
                     : m_optAmtType[3]->isChecked() ? 3
                                                    : 0;
    // Sets columns 5 to 54 both ways, because applyRule can only hide: without this a column
    // hidden by the former choice would stay hidden. Kind 1 hides 33 to 54, kind 2 hides 5 to 32,
    // week rates included.
    for (int c = TpRentFirst; c <= TpInsuLast; ++c) {
        const bool rentSide = c < TpInsuFirst;
        s->setColHidden(c, kind == 3 || (kind == 1 && !rentSide) || (kind == 2 && rentSide));
    }
    if (kind == 3)
        return;
    // The loop above has just shown these four again for kinds 0 and 1.
    for (int c = TpNavD1; c <= TpBlank; ++c)
        HideCol(m_grid, c);
    // Comes last, so that bands hidden by the schemes stay hidden whichever family is chosen.
    applySchemes();
    m_grid->viewport()->update();
}

void dlgCarAmtSelect::pick() {
    if (m_grid->sheet()->maxRows() == 0)
        return;
    const int row = m_grid->activeRow();
    if (row < 1)
        return;
    const QString key = GetCellText(m_grid, TpKey, row).trimmed();
    if (key.isEmpty())
        return;
    TariffPickTarget* t = target();
    const QString mode = nType;
    // Without a mode the picked model only prices the rent: car 0 with its key keeps the car
    // itself.
    if (t && mode.isEmpty()) {
        t->SetRentAmtChange(0, key);
    } else if (t && mode == QLatin1String("SG1")) {
        t->setClaimedCar(GetCellText(m_grid, TpModel, row).trimmed(), key);
        t->SetRentAmtChange(0, key);
    }
    // Reached for any other mode or caller too, where the dialog accepts without writing anything.
    accept();
}

