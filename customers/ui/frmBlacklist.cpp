/*
 * Fits the shared list into the ListScreen frame: blacklistSpec sets captions, buttons and panels,
 * and the overrides supply columns, counts, query, editor and connection. The constructor adds a
 * date filter to the search bar and then calls Form_Load. The rows use the link from
 * MasterListLink, and the destructor releases gMasterListConn.
 */
#include "customers/ui/frmBlacklist.h"

#include "core/db/CentralDb.h"
#include "widgets/grid/SpreadGrid.h"
#include "customers/BlacklistStore.h"
#include "customers/ui/dlgUpdateBlacklist.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

ListScreenSpec blacklistSpec() {
    ListScreenSpec s;
    s.title = QStringLiteral("불량고객");
    s.search.fields = {QStringLiteral("성명"), QStringLiteral("주민번호"), QStringLiteral("전화번호"),
                       QStringLiteral("사유")};
    s.buttons = {{0, QStringLiteral("등록(F2)")},
                 {1, QStringLiteral("수정(F3)")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    s.editTitle = QStringLiteral("불량고객 수정");
    // Grid columns count from 1, so 4 is 성명 in initGrid.
    s.deletion.nameCol = 4;
    s.summary.panels = 2;
    s.checkRights = false;
    return s;
}

} // namespace

frmBlacklist::frmBlacklist(QWidget* parent) : ListScreen(blacklistSpec(), parent) {
    setObjectName(QStringLiteral("frmBlacklist"));
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    m_cbDays->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("등록일시")});
    QHBoxLayout* bar = filterBar();
    // Inserting at count() - 1 puts the combo before the bar's last item, which stays last.
    bar->insertWidget(bar->count() - 1, m_cbDays);
    AddMonthPickers(this, bar, m_dtp);
    // Called here because virtual calls made inside the base constructor would not reach this
    // class's overrides. listQuery dereferences the combo and both date fields, so they have to be
    // built first.
    Form_Load();
}

frmBlacklist::~frmBlacklist() {
    gMasterListConn.release();
}

void frmBlacklist::initGrid() {
    setColumns({{QStringLiteral("번호"), 8, Spread::AlignCenter, 0, true},
                {QStringLiteral("타입"), 8, Spread::AlignLeft, 0, true},
                {QStringLiteral("등록일"), 11, Spread::AlignCenter, RGB(228, 234, 244)},
                {QStringLiteral("성명"), 13},
                {QStringLiteral("주민번호"), 12},
                {QStringLiteral("전화번호"), 11},
                {QStringLiteral("사유"), 55},
                {QStringLiteral("등록자"), 20}},
               18, 20);
    grid()->setColsFrozen(3);
}

QList<ListSideRead> frmBlacklist::summaryReads() {
    return {{BlacklistCountsStatement(), [this](const DbRecordset& rs) {
                 qint64 total = 0, ours = 0;
                 BlacklistCountsFrom(rs, &total, &ours);
                 setSummary(0, QStringLiteral("전체현황 : ") + QString::number(total) + QStringLiteral(" 명"));
                 setSummary(1, QStringLiteral("업종현황 : ") + QString::number(ours) + QStringLiteral(" 명"));
             }}};
}

ListQuery frmBlacklist::listQuery() const {
    BlackFilter f;
    f.text = searchText();
    f.field = searchField();
    // Entry 1 is 등록일시. The two dates are passed either way, and byDate carries the choice.
    f.byDate = m_cbDays->currentIndex() == 1;
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    return BlacklistQuery(f);
}

void frmBlacklist::openEditor(bool add, const QString& key) {
    dlgUpdateBlacklist dlg(add, this);
    // For a new entry the key is not read; for an edit, a failed load ends here before the editor
    // is shown.
    if (!add && !dlg.Sp_GetCustomerSub(key.toInt()))
        return;
    runEditor(dlg);
}

WriteResult frmBlacklist::deleteRecord(const QString&) {
    // The shared list is never deleted from here; the screen has no delete button.
    return WriteResult::Failed;
}

// The second attempt is made only when the first fails.
bool frmBlacklist::openConnection() {
    return OpenMasterDB() || OpenMasterDB();
}

ListLink frmBlacklist::pageLink() const {
    return MasterListLink();
}
