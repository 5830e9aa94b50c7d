/*
 * Shows per car the kilometres left until the next exchange of each consumable and marks those
 * that a typed threshold makes due. layOut is the centre: it reads the consumables from the tabs
 * into m_kinds, builds the columns and sets the row rules. listQuery passes on the same m_kinds
 * and m_oneKind, so layOut has to run before the query whenever the tab changes, or rows and
 * columns would not match. The threshold is loaded in activateFilters and written back in the
 * destructor.
 */
#include "fleet/upkeep/ui/frmCarSomoTarget.h"

#include "core/settings/AppPaths.h"
#include "core/settings/IniFile.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

const QString kIniName = QStringLiteral("AppTmp.ini");
constexpr ColorRef kDueBack = RGB(255, 255, 0);
constexpr ColorRef kDueInk = RGB(255, 0, 0);

// Built from an empty spec, not from UpkeepListSpec: the rows are cars with computed distances,
// and no button edits or deletes one.
ListScreenSpec targetSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("B0004");
    s.title = QStringLiteral("소모품 교환대상");
    s.search.fields = {QStringLiteral("차량번호")};
    s.buttons = {{0, QStringLiteral("차량정보")}, {-1, {}}, {3, QStringLiteral("엑셀(F6)")},
                 {4, QStringLiteral("인쇄(F7)")}, {-1, {}}, {5, QStringLiteral("닫기(E)")}};
    s.tabs.codeGroup = QStringLiteral("20");
    s.tabs.inUseByCode = true;
    s.summary.rightGates = false;
    s.search.activateOpens = true;
    s.summary.panels = 2;
    s.ownButtons = {0};
    return s;
}

QList<ListColumn> fixedColumns() {
    return UpkeepCarListColumns(18, true);
}

// Asked before both the load and the save of the threshold, so this screen does not create a
// missing file.
bool iniThere() {
    return QFile::exists(AppFile(kIniName));
}

} // namespace

frmCarSomoTarget::frmCarSomoTarget(QWidget* parent)
    : UpkeepList(targetSpec(), DueCarKey, QStringLiteral("Somo1"), parent) {
    setObjectName(QStringLiteral("frmCarSomoTarget"));
    QHBoxLayout* bar = filterBar();
    addBranchFilter();
    auto* before = new QLabel(QStringLiteral("잔여킬로수"), this);
    before->setObjectName(QStringLiteral("Label2"));
    bar->insertWidget(bar->count() - 1, before);
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAlignment(Qt::AlignRight);
    m_text1->setMaximumWidth(70);
    NumKeyOnly(m_text1);
    LimitByteLen(m_text1, 5);
    bar->insertWidget(bar->count() - 1, m_text1);
    auto* after = new QLabel(QStringLiteral("미만 검색"), this);
    after->setObjectName(QStringLiteral("Label3"));
    bar->insertWidget(bar->count() - 1, after);
    connect(m_text1, &QLineEdit::returnPressed, this, [this] { BtnSerch_Click(); });
    Form_Load();
    doubleClickOpensCar();
    setSummary(0, QStringLiteral("잔여킬로수 이하의 차량은 차량번호가 노란색으로, 해당 소모품의 잔여킬로가 "
                                 "붉은색으로 표시됩니다."));
    setSummary(1, QStringLiteral("잔여킬로는 다음 교환예정 킬로수에서 차량의 현재 주행거리를 뺀 값입니다."));
}

// The box is a child widget and still exists here, as children go in the QWidget destructor.
// Without the activation test, a window that was never activated would store its empty box over
// the saved value.
frmCarSomoTarget::~frmCarSomoTarget() {
    // Only a window that read the setting writes it back, and only into a file that is there.
    if (activateCount() > 0 && iniThere())
        SetIniValue(QStringLiteral("TMP"), QStringLiteral("SOMO"), m_text1->text().trimmed(),
                    AppFile(kIniName));
}

void frmCarSomoTarget::initGrid() {
    setColumns(fixedColumns(), 18, 20);
    grid()->setColsFrozen(4);
}

void frmCarSomoTarget::layOut(int tab) {
    auto* tabs = findChild<QTabWidget*>();
    m_kinds.clear();
    m_oneKind = tab > 0;
    // Tab 0 stands for all consumables and is none itself, so the loop starts at 1. Without a tab
    // widget m_kinds stays empty and just the fixed columns remain.
    for (int i = 1; tabs && i < tabs->count(); ++i) {
        if (m_oneKind && i != tab)
            continue;
        ExchangeKind k;
        k.code = tabs->widget(i)->property("tabCode").toInt();
        k.name = tabs->tabText(i).trimmed();
        m_kinds << k;
    }
    QList<ListColumn> cols = fixedColumns();
    if (m_oneKind && !m_kinds.isEmpty()) {
        const ExchangeKind& k = m_kinds[0];
        // A name such as 오일교환 gives the heading 오일주기; the layout for all consumables below cuts it
        // to 오일.
        QString cycle = k.name;
        cycle.replace(QStringLiteral("교환"), QStringLiteral("주기"));
        cols << ListColumn{QString::number(k.code), 0, Spread::AlignLeft, 0, true}
             << ListColumn{k.name, 0, Spread::AlignLeft, 0, true}
             << ListColumn{cycle, 13, Spread::AlignCenter, RGB(255, 255, 214)}
             << ListColumn{QStringLiteral("최근교환일"), 10, Spread::AlignCenter}
             << ListColumn{QStringLiteral("교환킬로"), 9, Spread::AlignRight}
             << ListColumn{QStringLiteral("교환예정"), 9, Spread::AlignRight, RGB(241, 243, 250)}
             << ListColumn{QStringLiteral("잔여킬로"), 10, Spread::AlignRight, RGB(248, 240, 213)};
    } else {
        // Two columns per consumable: a hidden one for the due mark, then the km left. Counting k
        // from 0, they stand at DueFixedCols + 1 + 2k and DueFixedCols + 2 + 2k, which rowRules
        // relies on.
        for (const ExchangeKind& k : m_kinds) {
            QString name = k.name;
            name.remove(QStringLiteral("교환"));
            cols << ListColumn{QString::number(k.code), 0, Spread::AlignLeft, 0, true}
                 << ListColumn{name, 13, Spread::AlignRight};
        }
    }
    setColumns(cols, 18, 20);
    if (m_oneKind && !m_kinds.isEmpty()) {
        // The literals fit seven fixed columns: 8 and 9 are hidden, 10 is the cycle, 11 the date,
        // 12 to 14 the readings with the km left last. The date gets no number format. If the
        // number of fixed columns changes, these have to move too.
        SetColNum(grid(), 10);
        SetColAlign(grid(), 10, Spread::AlignCenter);
        for (int c = 12; c <= DueOneRemain; ++c)
            SetColNum(grid(), c);
    } else {
        for (int k = 0; k < m_kinds.size(); ++k)
            SetColNum(grid(), DueFixedCols + 2 + 2 * k);
    }
    grid()->setColsFrozen(4);
    // Set again with each layout, because the number of mark columns depends on it.
    grid()->sheet()->setRowRules(rowRules());
}

QList<SpreadRowRule> frmCarSomoTarget::rowRules() const {
    // The due marks come with the rows (the hidden column before each km left), judged by the
    // server against the threshold of the search.
    QList<int> marks;
    const int n = m_oneKind ? qMin(1, int(m_kinds.size())) : int(m_kinds.size());
    for (int k = 0; k < n; ++k)
        marks << DueFixedCols + 1 + 2 * k;
    QList<SpreadRowRule> rules;
    SpreadRowRule car;
    car.col = DueCarNo;
    // marks is captured by value, as the rule is used after this method has returned.
    car.when = [marks](const SpreadRow& row) {
        for (int c : marks) {
            if (row.text(c) == QLatin1String("1"))
                return true;
        }
        return false;
    };
    car.back = kDueBack;
    car.fore = kDueInk;
    rules << car;
    for (int c : marks) {
        // With one consumable the column after the mark is the hidden name, so the km left is
        // addressed by DueOneRemain; otherwise it is the very next column.
        const int remainCol = m_oneKind ? DueOneRemain : c + 1;
        rules << SpreadRowRule::textIs(remainCol, c, QStringLiteral("1"), 0, kDueInk);
    }
    return rules;
}

ListQuery frmCarSomoTarget::listQuery() const {
    ExchangeDueFilter f;
    if (searchField() == 0)
        f.text = searchText();
    f.branch = chosenBranch();
    f.userAgentCd = gAgentCd;
    f.kinds = m_kinds;
    f.oneKind = m_oneKind;
    // Read once for the whole fill: a text that is no number marks nothing.
    f.threshold = ReadDueThreshold(m_text1->text());
    return ExchangeDueQuery(f);
}

void frmCarSomoTarget::activateFilters() {
    if (iniThere()) {
        // Shown as stored, a longer value too, until the box is edited.
        const QSignalBlocker quiet(m_text1);
        m_text1->setText(GetIniValue(QStringLiteral("TMP"), QStringLiteral("SOMO"), AppFile(kIniName)));
    }
    UpkeepList::activateFilters();
    // Comes after the base call because it reads the pages of the tab widget.
    layOut(0);
}

void frmCarSomoTarget::tabChanged(int tab) {
    layOut(tab);
}
