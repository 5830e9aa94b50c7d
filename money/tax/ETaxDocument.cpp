/*
 * Turns the editor's tax invoice values into the XML string the e-invoice service takes, and reads
 * the service's reply to it. BuildETaxDocument walks the bill in a fixed order while a Writer
 * appends each element to one growing string. Number and character checks note the first offending
 * field in the Writer instead of stopping, so the walk runs to its end and only then is the string
 * handed out or withheld. ParseSubmitReply shares no state with the builder.
 */
#include "money/tax/ETaxDocument.h"

#include "core/text/Decimal.h"
#include "core/text/RegNoPhone.h"

#include <optional>

namespace {

// The service trims only blanks, as the boxes' texts were always trimmed.
QString trimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from);
}

// Characters that XML 1.0 can carry at all; anything else makes the document unreadable.
bool xmlCarries(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        // A character beyond 16 bits comes as a high half followed by a low half. The index steps
        // past the second half of a good pair, which the branch below would otherwise refuse as a
        // stray.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Each source character is looked at once, so the ampersand of an inserted entity is not
    // escaped again.
    for (const QChar c : text) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

// A "]]>" inside ends one section and starts the next between "]]" and ">".
QString cdata(const QString& text) {
    QString inner = text;
    inner.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QLatin1String("<![CDATA[") + inner + QLatin1String("]]>");
}

// An amount in units of 1/10000, halves of the last place to the even neighbour.
std::optional<qint64> fourPlaces(const QString& number) {
    const std::optional<Decimal> d = Decimal::fromText(number);
    if (!d)
        return std::nullopt;
    if (d->scale() <= 4) {
        qint64 units = 0;
        // Scales up by the missing places: 12.5 is 125 units at scale 1, and times 1000 gives
        // 125000.
        if (__builtin_mul_overflow(d->units(), PowerOfTen(4 - d->scale()), &units))
            return std::nullopt;
        return units;
    }
    // Moving the point four places to the right leaves a count of 1/10000: 1.23456 becomes 12345.6
    // and rounds to 12346.
    return Decimal::fromUnits(d->units(), d->scale() - 4).rounded();
}

// Collects the XML and the first failure. Callers must pair open and close themselves, and element
// names go out unescaped.
class Writer {
public:
    void open(const char* name) { m_xml += u'<' + QLatin1String(name) + u'>'; }
    void close(const char* name) { m_xml += QLatin1String("</") + QLatin1String(name) + u'>'; }
    // A text element, trimmed unless told otherwise.
    void text(const char* name, const QString& value, const QString& field, bool trim = true) {
        const QString v = trim ? trimBlanks(value) : value;
        if (!xmlCarries(v))
            fail(field);
        open(name);
        m_xml += escaped(v);
        close(name);
    }
    void section(const char* name, const QString& value, const QString& field) {
        const QString v = trimBlanks(value);
        if (!xmlCarries(v))
            fail(field);
        open(name);
        m_xml += cdata(v);
        close(name);
    }
    // The number text of a box; the box is named when it holds no number.
    QString number(const QString& value, const QString& field) {
        QString out;
        if (!ETaxNumberText(value, &out))
            fail(field);
        return out;
    }
    void fail(const QString& field) {
        // The first name is kept because later failures may only follow from it, such as a sum
        // over an unreadable price. An empty name records nothing, so calls that pass one must
        // hand over constants or text that number() has already checked.
        if (m_bad.isEmpty())
            m_bad = field;
    }
    QString xml() const { return m_xml; }
    QString bad() const { return m_bad; }

private:
    QString m_xml;
    QString m_bad;
};

// The first index is the side, 0 supplier and 1 receiver; the second runs in step with
// kPartyFields and the entries of TaxParty.
const char* const kPartyTags[2][6] = {
    {"s_number", "s_name", "s_master", "s_address", "s_condition", "s_item"},
    {"r_number", "r_name", "r_master", "r_address", "r_condition", "r_item"},
};
const char16_t* const kPartyFields[6] = {u"등록번호", u"상호", u"성명", u"주소", u"업태", u"종목"};
const char16_t* const kCellFields[7] = {u"일자", u"품목", u"규격", u"수량", u"단가", u"공급가액", u"세액"};

} // namespace

// Writes to `out` only on success, which is why Writer::number returns an empty text for a refused
// box.
bool ETaxNumberText(const QString& text, QString* out) {
    bool ok = true;
    const QString plain = FormatAmtStr(trimBlanks(text), QString(), &ok);
    if (!ok)
        return false;
    *out = plain;
    return true;
}

ETaxDocument BuildETaxDocument(const ETaxBill& bill) {
    Writer w;
    w.open("HiworksBillData");
    for (int side = 0; side < 2; ++side) {
        const TaxParty& party = side == 0 ? bill.supplier : bill.receiver;
        const QString who = side == 0 ? QStringLiteral("공급자 ") : QStringLiteral("공급받는자 ");
        w.open("service_info_array");
        for (int i = 0; i < 6; ++i) {
            const QString field = who + QString::fromUtf16(kPartyFields[i]);
            if (side == 0 && i == 3)
                w.section(kPartyTags[side][i], party[i], field);
            else
                w.text(kPartyTags[side][i], party[i], field);
        }
        w.close("service_info_array");
    }
    for (int r = 0; r < 4; ++r) {
        const auto& cells = bill.lines[r];
        // The date cell alone decides whether a row is sent. Skipped rows keep their place in the
        // numbering, so a failure in the third row is named as row 3 even when the second is
        // blank.
        if (trimBlanks(cells[0]).isEmpty())
            continue;
        auto field = [r](int c) {
            return QStringLiteral("%1번째 내역의 %2").arg(r + 1).arg(QString::fromUtf16(kCellFields[c]));
        };
        w.open("service_account_array");
        // The two ends of "MM-DD" are cut out and the dash falls away: 03-15 gives 03 and 15.
        w.text("mm", cells[0].left(2), field(0), false);
        w.text("dd", cells[0].right(2), field(0), false);
        w.text("subject", cells[1], field(1));
        w.text("form", cells[2], field(2));
        QString numbers[4];
        for (int c = 3; c < 7; ++c)
            numbers[c - 3] = w.number(cells[c], field(c));
        w.text("count", numbers[0], field(3));
        w.text("oneprice", numbers[1], field(4));
        w.text("price", numbers[2], field(5));
        w.text("tax_row", numbers[3], field(6));
        w.text("etc", QString(), QString());
        QString sum;
        // Adding in units of 1/10000 keeps fractions exact to four places: 10000 and 1000 become
        // 100000000 and 10000000, together 11000. An unreadable amount or an overflow names the
        // supply cell, unless an earlier failure is already noted.
        const std::optional<qint64> tax = fourPlaces(numbers[3]), price = fourPlaces(numbers[2]);
        qint64 total = 0;
        if (tax && price && !__builtin_add_overflow(*tax, *price, &total))
            sum = Decimal::fromUnits(total, 4).toPlainText();
        else
            w.fail(field(5));
        w.text("sum", sum, field(5));
        w.close("service_account_array");
    }
    w.text("kind", bill.exempt ? QStringLiteral("B") : QStringLiteral("A"), QString());
    w.text("d_type", QStringLiteral("A"), QString());
    w.text("sendtype", bill.purchase ? QStringLiteral("R") : QStringLiteral("S"), QString());
    // Each part is trimmed before joining, or a blank after the first would survive in the middle;
    // 2024 and 0003 give 20240003.
    w.text("book_no", trimBlanks(bill.book[0]) + trimBlanks(bill.book[1]), QStringLiteral("책번호"));
    QString serial;
    for (const QString& s : bill.serial)
        serial += trimBlanks(s);
    w.text("serial", serial, QStringLiteral("일련번호"));
    w.text("issue_date", bill.issueDate.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("작성일자"));
    w.text("supplyprice", w.number(bill.supplyTag, QStringLiteral("공급가액 합계")), QString());
    w.text("tax", w.number(bill.vatTag, QStringLiteral("세액 합계")), QString());
    w.text("remark", bill.remark, QStringLiteral("비고"));
    w.text("p_type", bill.claim ? QStringLiteral("C") : QStringLiteral("R"), QString());
    w.text("total", w.number(bill.totalTag, QStringLiteral("합계금액")), QString());
    w.text("money", w.number(bill.cash, QStringLiteral("현금")), QString());
    w.text("moneycheck", w.number(bill.cheque, QStringLiteral("수표")), QString());
    w.text("bill", w.number(bill.note, QStringLiteral("어음")), QString());
    QString credit = w.number(bill.credit, QStringLiteral("외상미수금"));
    // The receivable is the one settlement amount sent without a fraction: 1500.4 goes out as
    // 1500.
    if (const std::optional<Decimal> d = Decimal::fromText(credit))
        credit = QString::number(d->rounded());
    w.text("uncollect", credit, QString());
    w.text("c_email", bill.email, QStringLiteral("이메일"));
    w.text("c_name", bill.staff, QStringLiteral("담당자"));
    w.text("c_cell", bill.tel, QStringLiteral("연락처"));
    w.text("memo", QString(), QString());
    w.close("HiworksBillData");
    ETaxDocument out;
    out.badField = w.bad();
    // A caller that does not ask ok() gets an empty document after a failure, not a partial one.
    if (out.ok())
        out.xml = w.xml();
    return out;
}

ETaxSubmitReply ParseSubmitReply(const QString& reply) {
    ETaxSubmitReply out;
    // The code must be set before success() can judge it. The character at index 4 is skipped, and
    // mid() past the end of a short reply gives an empty number.
    out.code = reply.left(4);
    if (out.success())
        out.docNo = reply.mid(5, 32);
    return out;
}
