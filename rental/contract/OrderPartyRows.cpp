/*
 * Tracks what each party's panel showed when its customer row was taken up, and turns later
 * differences into updates. A save calls add() for its parties, which locks a row and compares it,
 * then write(), and then seenAfter() if the window stays open. The comparison has three sides: the
 * panel now, the panel and row as taken up, and the row as locked. When add() stops on a clash,
 * ShowPartyRowAgain refills the panels and renews what was seen, so that the next save compares
 * against the current row.
 */
#include "rental/contract/OrderPartyRows.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/db/TypedNull.h"
#include "rental/contract/OrderLoadRules.h"
#include "rental/contract/OrderModel.h"
#include "rental/contract/OrderRecord.h"
#include "rental/contract/RentOrderStore.h"

#include <QScopedValueRollback>

namespace {

using P = OrderParty;

struct Column {
    const char* name;
    const char16_t* caption;
};
// A name added here joins the locking SELECT, the comparison and the UPDATE at once. It also needs
// a party field with that custColumn, because a value missing from the panel's map compares as
// blank.
const Column kColumns[] = {{"CustNm", u"이름"},
                           {"JuminNo", u"주민/사업번호"},
                           {"TelNo", u"전화번호"},
                           {"HPhoneNo", u"휴대번호"},
                           {"LicenType", u"면허종류"},
                           {"LicenNo", u"면허번호"},
                           {"LicenLimitDt", u"면허 유효기간"},
                           {"LicenissueDt", u"면허 발행일"},
                           {"AptTestEndDt", u"적성검사 만료일"},
                           {"ZipCode", u"우편번호"},
                           {"Address1", u"주소"},
                           {"Address2", u"상세주소"},
                           {"InsuAge", u"보험연령"}};

const P kParties[] = {P::Renter, P::Driver, P::SecondDriver};

// A party that is neither driver takes slot 0, the renter's.
int slotOf(P party) {
    return party == P::Driver ? 1 : party == P::SecondDriver ? 2 : 0;
}

// A value as the comparisons read it: Null and blank alike, the blanks around it dropped.
QString plain(const QVariant& v) {
    return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed();
}

// The keys take the spelling of PartyColumns(), so that row and panel maps can be looked up by the
// same names.
QVariantMap rowColumns(const DbRecordset& row) {
    QVariantMap out;
    for (const QString& c : PartyColumns())
        out.insert(c, row.value(c));
    return out;
}

// The panel as the save writes it: a blank or an unchosen entry a typed Null.
QVariantMap panelValues(const OrderModel& m, P party) {
    QVariantMap out = PartyColumnValues(m, party);
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (!it->isValid())
            *it = NullText();
    }
    return out;
}

// A blank or unreadable tag gives 0, which the callers treat as no customer.
int codeOf(const OrderModel& m, P party) {
    return m.tag(PartyNameKey(party)).trimmed().toInt();
}

// The row locked until the commit, as it is before this save writes it.
WriteResult lockRow(int custCd, QString* version, QVariantMap* stored) {
    DbRecordset rs;
    // xmin is PostgreSQL's id of the transaction that wrote this version of the row, so a
    // different text means that the row was written since. FOR UPDATE keeps other writers out
    // until the transaction ends, so the comparison still holds when write() runs.
    if (!ExecSQL(QStringLiteral("SELECT xmin::text AS RowVer, ") + PartyColumns().join(QStringLiteral(", ")) +
                     QStringLiteral(" FROM Customer WHERE CustCd = ? FOR UPDATE"),
                 {custCd}, &rs))
        return WriteResult::Failed;
    if (rs.recordCount() < 1)
        return WriteResult::Gone;
    rs.moveFirst();
    *version = rs.text(u"RowVer").trimmed();
    *stored = rowColumns(rs);
    return WriteResult::Done;
}

} // namespace

const QStringList& PartyColumns() {
    static const QStringList c = [] {
        QStringList out;
        for (const Column& col : kColumns)
            out << QLatin1String(col.name);
        return out;
    }();
    return c;
}

QString PartyColumnCaption(const QString& column) {
    for (const Column& col : kColumns) {
        if (column == QLatin1String(col.name))
            return QString::fromUtf16(col.caption);
    }
    return column;
}

void ShowPartyRow(OrderModel& m, OrderParty party, const DbRecordset& row) {
    // Has to come first: it also sets the licence combo, to entry 1 for a Null or blank value, and
    // the choice below replaces that.
    ShowPartyColumns(m, party, rowColumns(row));
    // The licence class by its own rule: Null and empty differ.
    m.choose(PartyLicenceKey(party), LicenTypeIndex(row.text(u"LicenType"), row.isNull(u"LicenType")));
}

PartyRowSeen& SeenOf(PartyRowsSeen& seen, OrderParty party) {
    return seen[slotOf(party)];
}

const PartyRowSeen* SeenFor(const PartyRowsSeen& seen, OrderParty party, int custCd) {
    if (custCd <= 0)
        return nullptr;
    // The party's own slot goes first, because two panels of one customer may have been taken up
    // with different values shown.
    const PartyRowSeen& own = seen[slotOf(party)];
    if (own.custCd == custCd)
        return &own;
    for (const PartyRowSeen& s : seen) {
        if (s.custCd == custCd)
            return &s;
    }
    return nullptr;
}

PartyRowSeen SeenPartyRow(const OrderModel& m, OrderParty party, int custCd, const DbRecordset& row) {
    // The panel is kept beside the row because it may show a value differently from how it is
    // stored, such as a licence type that is Null. Comparing panel with panel keeps such a
    // difference from passing for the clerk's edit.
    return {custCd, row.text(u"RowVer").trimmed(), rowColumns(row), panelValues(m, party)};
}

bool TakeUpParty(const OrderModel& m, OrderParty party, PartyRowsSeen& seen) {
    const int code = codeOf(m, party);
    if (code <= 0)
        return true;
    DbRecordset row;
    const WriteResult r = ReadOrderParty(code, false, &row);
    if (r == WriteResult::Done)
        SeenOf(seen, party) = SeenPartyRow(m, party, code, row);
    // A row that is gone is no failure. The slot then keeps its former entry, which SeenFor passes
    // over unless it is asked for that entry's customer.
    return r != WriteResult::Failed;
}

QStringList ChangedPartyColumns(const PartyRowSeen* seen, const QVariantMap& panel) {
    if (!seen)
        return PartyColumns();
    QStringList out;
    for (const QString& c : PartyColumns()) {
        if (plain(panel.value(c)) != plain(seen->shown.value(c)))
            out << c;
    }
    return out;
}

// Example: the telephone was taken up as "111" and the clerk typed "222". If the row still holds
// "111", "222" is written; if it already holds "222", nothing is; if another desk made it "333",
// the column clashes.
PartyRowChange ComparePartyRow(const PartyRowSeen* seen, const QVariantMap& panel, const QString& versionNow,
                               const QVariantMap& storedNow) {
    PartyRowChange out;
    // An unchanged version: nobody wrote the row since, so none of its columns can clash.
    const bool moved = seen && versionNow != seen->version;
    for (const QString& c : ChangedPartyColumns(seen, panel)) {
        const QString mine = plain(panel.value(c));
        // Tested before the clash, so that two desks entering the same value do not stop the save.
        if (mine == plain(storedNow.value(c)))
            continue; // the row holds it already
        // The version moves with a write of any column, so the column's own value decides whether
        // it was changed elsewhere.
        if (moved && plain(storedNow.value(c)) != plain(seen->stored.value(c))) {
            out.clashes << c;
            continue;
        }
        out.writes.insert(c, panel.value(c));
    }
    return out;
}

bool PartyRowsWrite::add(const OrderModel& m, OrderParty party, int custCd) {
    const QVariantMap panel = panelValues(m, party);
    const PartyRowSeen* seen = SeenFor(m_seen, party, custCd);
    // Returns before the lock, so an untouched panel does not make other desks wait.
    if (seen && ChangedPartyColumns(seen, panel).isEmpty())
        return true;
    auto it = m_rows.find(custCd);
    // A second party with the same customer reuses the first one's entry, so both are compared
    // with the row as it was before this save.
    if (it == m_rows.end()) {
        Row row;
        const WriteResult r = lockRow(custCd, &row.version, &row.stored);
        if (r == WriteResult::Failed)
            return false;
        row.exists = r == WriteResult::Done;
        it = m_rows.insert(custCd, row);
        // m_rows is sorted by customer code; this list keeps the order of the add() calls, which
        // write() follows.
        m_order << custCd;
        m_touched.insert(custCd);
    }
    if (!it->exists)
        return true;
    const PartyRowChange change = ComparePartyRow(seen, panel, it->version, it->stored);
    if (!change.clashes.isEmpty()) {
        m_clash = {custCd, plain(it->stored.value(QStringLiteral("CustNm"))), change.clashes};
        if (m_clash.name.isEmpty())
            m_clash.name = m.text(PartyNameKey(party)).trimmed();
        return false;
    }
    // When two parties of one customer change the same column, the party added later replaces the
    // value.
    for (auto w = change.writes.begin(); w != change.writes.end(); ++w)
        it->writes.insert(w.key(), w.value());
    return true;
}

bool PartyRowsWrite::write() {
    for (int custCd : std::as_const(m_order)) {
        const Row& row = m_rows[custCd];
        // Without this, a customer with no changes would get an empty SET list.
        if (!row.exists || row.writes.isEmpty())
            continue;
        QStringList sets;
        QVariantList params;
        // Column texts and parameters grow in step, as the placeholders are positional. Changes to
        // TelNo and ZipCode give "TelNo = ?, ZipCode = ?" with those two values, followed by the
        // user's code and the customer's code.
        for (const QString& c : PartyColumns()) {
            if (!row.writes.contains(c))
                continue;
            sets << c + QStringLiteral(" = ?");
            params << row.writes.value(c);
        }
        params << gAdminCd << custCd;
        if (!ExecSQL(QStringLiteral("UPDATE Customer SET ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(", UpdateAdminCd = ?, EditDt = getdate() WHERE CustCd = ?"),
                     params))
            return false;
    }
    return true;
}

// Call it after write(): the update gives the row a new xmin, and an older version kept here would
// make this save look like another desk's at the next one. After a failure *out may be partly
// renewed.
bool PartyRowsWrite::seenAfter(const OrderModel& m, PartyRowsSeen* out) const {
    *out = m_seen;
    for (P party : kParties) {
        const int code = codeOf(m, party);
        // An untouched party keeps its old entry, so that a change made elsewhere meanwhile is
        // still noticed later.
        if (code <= 0 || !m_touched.contains(code))
            continue;
        DbRecordset row;
        const WriteResult r = ReadOrderParty(code, false, &row);
        if (r == WriteResult::Failed)
            return false;
        if (r == WriteResult::Done)
            SeenOf(*out, party) = SeenPartyRow(m, party, code, row);
    }
    return true;
}

WriteResult ShowPartyRowAgain(OrderModel& m, PartyRowsSeen& seen, const PartyClash& clash) {
    DbRecordset row;
    const WriteResult read = ReadOrderParty(clash.custCd, false, &row);
    if (read != WriteResult::Done)
        return read;
    OrderModel asStored; // the row as a panel shows it
    // The flag gets its former value back on every way out of the function.
    QScopedValueRollback<bool> busy(gBusy, true);
    for (P party : kParties) {
        if (codeOf(m, party) != clash.custCd)
            continue;
        // Worked out before the panel is overwritten and its slot renewed, since both are its
        // input.
        const QStringList mine =
            ChangedPartyColumns(SeenFor(seen, party, clash.custCd), panelValues(m, party));
        ShowPartyRow(asStored, party, row);
        for (const OrderField& f : OrderFields()) {
            if (f.party != party || !f.custColumn)
                continue;
            const QString column = QLatin1String(f.custColumn);
            // If the clerk changed TelNo and ZipCode and only ZipCode clashed, TelNo keeps the
            // clerk's text and ZipCode takes the stored one.
            if (mine.contains(column) && !clash.columns.contains(column))
                continue;
            if (f.kind == OrderControl::Combo)
                m.choose(f.key, asStored.position(f.key));
            else
                m.setText(f.key, asStored.text(f.key));
        }
        // Taken from asStored, not from m: the clerk's kept text must go on differing from what
        // counts as shown, or the next save would not write it.
        SeenOf(seen, party) = SeenPartyRow(asStored, party, clash.custCd, row);
    }
    return WriteResult::Done;
}
