/*
 * Composes a list's SQL from text fragments and bound values. The add functions append a condition
 * to `conditions` and its values to `params` in the same step, so the "?" marks of whereText() and
 * the values stay in one order; sql() and anchorsSql() only join what was gathered. `order` and
 * `select` stay plain text and are taken apart on each call by one scanner, firstTopLevel, which
 * skips quoted text and parentheses.
 */
#include "core/lists/ListQuery.h"

#include "core/lists/SearchText.h"

namespace {

// The type is tested before the text is looked at, so numbers, dates and typed NULLs pass through
// unchanged and keep their type for the binding.
QVariant cleanValue(const QVariant& v) {
    if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
        return ListQuery::withoutNul(v.toString());
    return v;
}

// The first position of `s` outside parentheses and quoted text at which `hit` answers true; -1
// for none. The quotes and parentheses themselves are never offered.
template <class Hit>
int firstTopLevel(const QString& s, Hit hit) {
    int depth = 0;
    bool quoted = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // A doubled quote inside a literal flips the flag twice and leaves it set, so the comma in
        // 'it''s, so' is still skipped.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && hit(i))
            return i;
    }
    return -1;
}

// Positions of the top-level commas or of a keyword, outside parentheses and quoted text.
QList<int> topLevelCommas(const QString& s) {
    QList<int> out;
    firstTopLevel(s, [&](int i) {
        if (s[i] == QLatin1Char(','))
            out << i;
        // Answering false keeps the scan running to the end; the positions are gathered on the way
        // and the scan's own result is not used.
        return false;
    });
    return out;
}

// The FROM in "EXTRACT(YEAR FROM d)" lies in parentheses and is passed over. The hit is the blank
// before the word, hence the + 1: in "SELECT a FROM t" the blank is at 8 and the answer is 9. A
// blank or the end must follow, so a name that merely starts with "from" does not count.
int topLevelFrom(const QString& s) {
    const int at = firstTopLevel(s, [&s](int i) {
        return s[i].isSpace() && s.mid(i + 1, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0 &&
               (i + 5 >= s.size() || s[i + 5].isSpace());
    });
    return at < 0 ? -1 : at + 1;
}

// Takes the word off the end of `s` only where it stands alone: "x DESC" becomes "x", while
// "xDESC" is left as it is. The rest is trimmed so that the next call finds its word at the very
// end.
bool chopWord(QString& s, const QString& word) {
    if (!s.endsWith(word, Qt::CaseInsensitive))
        return false;
    const int at = int(s.size() - word.size());
    if (at > 0 && !s[at - 1].isSpace())
        return false;
    s = s.left(at).trimmed();
    return true;
}

} // namespace

// Direction and NULL placement are both written out even when the order text left them to the
// default.
QString ListOrderItem::sql() const {
    return expr + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
           (nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST"));
}

QString ListQuery::withoutNul(const QString& text) {
    QString t = text;
    t.remove(QChar(0));
    return t;
}

QString ListQuery::searchText(const QString& text) {
    return CutSearchText(withoutNul(text.trimmed()));
}

QString ListQuery::containsPattern(const QString& text) {
    QString out;
    // Cut before escaping, so that the limit counts the letters of the text and cannot part a
    // backslash from the character it escapes. The text 50%_a becomes %50\%\_a%.
    const QString t = CutSearchText(withoutNul(text));
    out.reserve(t.size() + 4);
    out += QLatin1Char('%');
    for (const QChar c : t) {
        // Backslash is LIKE's escape character unless the statement names another.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('%');
    return out;
}

// whereText() joins conditions with a bare AND, so a condition that contains an OR at its top
// level must bring its own parentheses. The values must match its "?" marks in number and order.
void ListQuery::add(const QString& condition, const QVariantList& values) {
    conditions << condition;
    for (const QVariant& v : values)
        params << cleanValue(v);
}

// Each column gets its own "?" and its own copy of the pattern: two columns give "(a ILIKE ? OR b
// ILIKE ?)" and two values. The parentheses keep the ORs together among the ANDs. `columns` must
// not be empty, or the group would be "()".
void ListQuery::addContains(const QStringList& columns, const QString& text) {
    QStringList parts;
    for (const QString& c : columns) {
        parts << c + QStringLiteral(" ILIKE ?");
        params << containsPattern(text);
    }
    conditions << QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void ListQuery::addContainsDigits(const QStringList& columns, const QString& text) {
    QStringList parts;
    QString digits = text;
    // Removed before containsPattern cuts the text, so the dashes do not use up letters of the
    // limit: 010-1234 is bound as %0101234%.
    digits.remove(QLatin1Char('-'));
    for (const QString& c : columns) {
        parts << QStringLiteral("replace(") + c + QStringLiteral(", '-', '') ILIKE ?");
        params << containsPattern(digits);
    }
    conditions << QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void ListQuery::addDayRange(const QString& column, const QDate& from, const QDate& to) {
    // The upper bound is the day after `to`, exclusive, so a time late on the last day still
    // counts: the 1st to the 31st is read as below the 1st of the next month.
    add(column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"), {from, to.addDays(1)});
}

void ListQuery::addTextDayRange(const QString& column, const QDate& from, const QDate& to) {
    // ISO texts sort as their days do, but a text that is no day can also sort between two of
    // them, such as a valid day followed by a stray letter. The third test excludes those and
    // relies on orv_day answering NULL for them.
    add(column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ? AND dbo.orv_day(") + column +
            QStringLiteral(") IS NOT NULL"),
        {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)});
}

QString ListQuery::whereText() const {
    // The constant test lets each condition be appended with a leading AND and keeps the clause
    // valid when there is none.
    QString out = QStringLiteral(" WHERE 1 = 1");
    for (const QString& c : conditions)
        out += QStringLiteral(" AND ") + c;
    return out;
}

// The inner select numbers the filtered rows and the outer one keeps those whose number divides by
// `every`: with 50, rows 50, 100, 150. `every` goes into the text as a number, not as a parameter,
// and must be above zero; `order` must hold at least one item.
QString ListQuery::anchorsSql(int every, const QString& from) const {
    QStringList inner, outer, by;
    const QList<ListOrderItem> items = orderItems();
    for (int i = 0; i < items.size(); ++i) {
        // The numbered aliases let the outer select name the values without repeating expressions
        // whose table aliases are out of reach there. arg() works on the suffix alone, so a "%1"
        // inside the expression would stay as it is.
        inner << items[i].expr + QStringLiteral(" AS orv_o%1").arg(i + 1);
        outer << QStringLiteral("orv_o%1").arg(i + 1);
        by << items[i].sql();
    }
    // The order ends in the key, so no two rows are peers: a frame of rows numbers them as the
    // default frame would, without the server comparing each row with the one before it (half the
    // time of a million rows).
    return QStringLiteral("SELECT ") + outer.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ") +
           inner.join(QStringLiteral(", ")) + QStringLiteral(", row_number() OVER (ORDER BY ") +
           by.join(QStringLiteral(", ")) + QStringLiteral(" ROWS UNBOUNDED PRECEDING) AS orv_rn ") + from +
           whereText() +
           QStringLiteral(") AS orv_s WHERE orv_rn % ") + QString::number(every) + QStringLiteral(" = 0 ORDER BY orv_rn");
}

QString ListQuery::sql() const {
    QString out = select + whereText();
    const QList<ListOrderItem> items = orderItems();
    if (!items.isEmpty()) {
        QStringList parts;
        for (const ListOrderItem& i : items)
            parts << i.sql();
        out += QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
    }
    return out;
}

// "a.AdminNm NULLS FIRST, a.AdminCd" is cut at the comma at 21 and at its end, 32. The first item
// is ascending with NULLs first, the second ascending with NULLs last.
QList<ListOrderItem> ListQuery::orderItems() const {
    QList<ListOrderItem> out;
    int start = 0;
    QList<int> cuts = topLevelCommas(order);
    // The end of the text serves as a last cut, so the final item takes the same path as the
    // others.
    cuts << int(order.size());
    for (int cut : cuts) {
        QString part = order.mid(start, cut - start).trimmed();
        start = cut + 1;
        // An empty order, or a trailing comma, gives no item.
        if (part.isEmpty())
            continue;
        ListOrderItem item;
        int nulls = 0; // 1 first, 2 last
        // The NULLS words stand last in an item, so they must come off first; otherwise DESC would
        // not be at the end and would remain in the expression.
        if (chopWord(part, QStringLiteral("NULLS FIRST")))
            nulls = 1;
        else if (chopWord(part, QStringLiteral("NULLS LAST")))
            nulls = 2;
        if (chopWord(part, QStringLiteral("DESC")))
            item.desc = true;
        else
            chopWord(part, QStringLiteral("ASC"));
        item.expr = part;
        // Without a written placement the direction decides: "x DESC" gets NULLs first, "x" gets
        // them last.
        item.nullsFirst = nulls == 0 ? item.desc : nulls == 1;
        out << item;
    }
    return out;
}

QString ListQuery::selectColumns() const {
    const int at = topLevelFrom(select);
    // Without a top-level FROM the whole select counts as columns and fromPart() is empty.
    return at < 0 ? select : select.left(at).trimmed();
}

QString ListQuery::fromPart() const {
    const int at = topLevelFrom(select);
    return at < 0 ? QString() : select.mid(at);
}

void ListQuery::addSearch(int field, const QList<SearchField>& fields, const QString& text) {
    // Only an empty text is skipped here; one made of blanks would be searched for as blanks.
    if (text.isEmpty() || field < 0 || field >= fields.size())
        return;
    if (fields[field].digits)
        addContainsDigits(fields[field].columns, text);
    else
        addContains(fields[field].columns, text);
}

void ListQuery::addDayKind(int kind, const QList<DayColumn>& columns, const QDate& from, const QDate& to) {
    // The range test must come first, since `kind` counts from 1 and is then used as an index less
    // one.
    if (kind < 1 || kind > columns.size() || columns[kind - 1].column.isEmpty())
        return;
    const DayColumn& c = columns[kind - 1];
    if (c.textDay)
        addTextDayRange(c.column, from, to);
    else
        addDayRange(c.column, from, to);
}
