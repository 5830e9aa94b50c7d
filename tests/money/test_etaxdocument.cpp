// The electronic tax invoice's document and the service's reply, without widgets or network: one
// table of invoices, each compared byte for byte with the document it must give.
#include "QStringPrint.h"

#include "money/tax/ETaxDocument.h"

#include <QXmlStreamReader>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Gives the bill that the document tests start from, returned by value so that one case's changes
// never reach the next. Some values are given in the form a person types them, with spaces around
// the receiver's name and commas in the amounts, so that kSample also shows what gets normalised.
// Fields left unset here keep their defaults: the cheque and the credit are empty, and kSample has
// the kind, sendtype and p_type letters that the unset flags give.
ETaxBill sample() {
    ETaxBill b;
    b.supplier = {QStringLiteral("123-45-67890"), QStringLiteral("오르베사렌터카"),
                  QStringLiteral("김대표"),       QStringLiteral("서울시 강남구 테헤란로 1"),
                  QStringLiteral("서비스"),       QStringLiteral("자동차임대")};
    b.receiver = {QStringLiteral("220-81-12345"),      QStringLiteral(" 한빛물류 "), QStringLiteral("이한빛"),
                  QStringLiteral("부산시 해운대구 1"), QStringLiteral("도소매"),     QStringLiteral("물류")};
    // The cells are date, subject, form, quantity, unit price, supply and tax. No sum is given:
    // the builder adds it from the last two, 110000 + 11000 = 121000. The month is the cell's
    // first two characters and the day its last two, so "03-15" gives 03 and 15.
    b.lines[0] = {QStringLiteral("03-15"), QStringLiteral("차량대여"), QString(),
                  QStringLiteral("1"),     QStringLiteral("110,000"),  QStringLiteral("110,000"),
                  QStringLiteral("11,000")};
    // The two book parts are joined with nothing between them: 2024 and 0003 become 20240003.
    b.book[0] = QStringLiteral("2024");
    b.book[1] = QStringLiteral("0003");
    // The serial is held one character to a box, so the leading zeros have to survive the joining:
    // six boxes give 000012 again, not 12.
    const QString serial = QStringLiteral("000012");
    for (int i = 0; i < 6; ++i)
        b.serial[i] = serial.mid(i, 1);
    b.issueDate = QDate(2024, 3, 15);
    // The three tags are texts of their own and are not worked out from the lines, so a case that
    // changes a line's amounts leaves supplyprice, tax and total as they are.
    b.supplyTag = QStringLiteral("110,000");
    b.vatTag = QStringLiteral("11,000");
    b.totalTag = QStringLiteral("121,000");
    b.remark = QStringLiteral("3월분");
    b.cash = QStringLiteral("121,000");
    b.email = QStringLiteral("a@b.kr");
    b.staff = QStringLiteral("이담당");
    b.tel = QStringLiteral("010-1234-5678");
    return b;
}

// The document for sample(), to be kept in step with it. The pieces join without any space or line
// break between elements, because the comparison is exact. Only the first line of the bill is
// filled, so there is a single service_account_array.
const QString kSample = QStringLiteral(
    "<HiworksBillData><service_info_array><s_number>123-45-67890</s_number><s_name>오르베사렌터카</s_name>"
    "<s_master>김대표</s_master><s_address><![CDATA[서울시 강남구 테헤란로 1]]></s_address>"
    "<s_condition>서비스</s_condition><s_item>자동차임대</s_item></service_info_array>"
    "<service_info_array><r_number>220-81-12345</r_number><r_name>한빛물류</r_name><r_master>이한빛</"
    "r_master>"
    "<r_address>부산시 해운대구 1</r_address><r_condition>도소매</r_condition><r_item>물류</r_item>"
    "</service_info_array><service_account_array><mm>03</mm><dd>15</dd><subject>차량대여</subject><form></"
    "form>"
    "<count>1</count><oneprice>110000</oneprice><price>110000</price><tax_row>11000</tax_row><etc></etc>"
    "<sum>121000</sum></service_account_array><kind>A</kind><d_type>A</d_type><sendtype>S</sendtype>"
    "<book_no>20240003</book_no><serial>000012</serial><issue_date>2024-03-15</issue_date>"
    "<supplyprice>110000</supplyprice><tax>11000</tax><remark>3월분</remark><p_type>R</p_type>"
    "<total>121000</total><money>121000</money><moneycheck>0</moneycheck><bill>0</bill><uncollect>0</"
    "uncollect>"
    "<c_email>a@b.kr</c_email><c_name>이담당</c_name><c_cell>010-1234-5678</c_cell><memo></memo>"
    "</HiworksBillData>");

// The first line's array exactly as it stands in kSample. The case with two rows searches for it
// and puts the second array behind it, so both texts have to agree to the last character.
const QString kRow0 = QStringLiteral(
    "<service_account_array><mm>03</mm><dd>15</dd><subject>차량대여</subject><form></form><count>1</count>"
    "<oneprice>110000</oneprice><price>110000</price><tax_row>11000</tax_row><etc></etc><sum>121000</sum>"
    "</service_account_array>");

// One invoice, told as its difference from the sample: what is changed in the bill, and which
// parts of the document change with it. Whatever no edit mentions must come out as in kSample, so
// a side effect on another element fails the case too.
struct DocCase {
    const char* name;
    std::function<void(ETaxBill&)> change;
    QList<std::pair<QString, QString>> edits; // applied to the sample's document in order
};

// Makes the expected document from kSample. An edit whose text is not found would change nothing
// and leave a wrong expectation, so each one is checked first. The replacement touches every
// occurrence, which is why the edits carry their tags: a bare 110000 would also hit the
// supplyprice element.
QString withEdits(const QList<std::pair<QString, QString>>& edits) {
    QString doc = kSample;
    for (const auto& [from, to] : edits) {
        EXPECT_TRUE(doc.contains(from)) << from.toStdString();
        doc.replace(from, to);
    }
    return doc;
}

// Every element start in document order, and whether the text is well-formed XML.
QStringList elementNames(const QString& xml, bool* wellFormed) {
    QXmlStreamReader r(xml);
    QStringList names;
    // The loop also ends on malformed text, because atEnd() turns true once the reader has an
    // error; hasError() afterwards tells the two endings apart.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            names << r.name().toString();
    *wellFormed = !r.hasError();
    return names;
}

TEST(ETaxDocument, InvoicesGiveTheirDocumentsByteForByte) {
    // 17 characters repeated ten times make 170, ending in a space that the expected value trims.
    // The expected value replaces & before < and >, since the other order would escape the
    // ampersand of a fresh &lt; again. Quotes and apostrophes stay as they are.
    const QString longName = QStringLiteral("\"한빛\" <물류> '상사' & ").repeated(10).left(200);
    const DocCase cases[] = {
        {"the sample", [](ETaxBill&) {}, {}},
        {"references in a name",
         [](ETaxBill& b) { b.receiver[1] = QStringLiteral("A&B<C>"); },
         {{QStringLiteral("<r_name>한빛물류</r_name>"),
           QStringLiteral("<r_name>A&amp;B&lt;C&gt;</r_name>")}}},
        {"the supplier's address in CDATA, a ]]> split",
         [](ETaxBill& b) { b.supplier[3] = QStringLiteral("1층 <&>]]>2층]]>끝"); },
         {{QStringLiteral("<![CDATA[서울시 강남구 테헤란로 1]]>"),
           QStringLiteral("<![CDATA[1층 <&>]]]]><![CDATA[>2층]]]]><![CDATA[>끝]]>")}}},
        {"the receiver's address is plain text",
         [](ETaxBill& b) { b.receiver[3] = QStringLiteral("1&2"); },
         {{QStringLiteral("<r_address>부산시 해운대구 1</r_address>"),
           QStringLiteral("<r_address>1&amp;2</r_address>")}}},
        {"rows 1 and 3: two arrays, row 1 first",
         [](ETaxBill& b) {
             // The date cell holds only blanks, so this line is left out although it has a subject
             // and a quantity. The array after row 1 is therefore that of row 3.
             b.lines[1] = {
                 QStringLiteral("   "), QStringLiteral("빈줄"), {}, QStringLiteral("9"), {}, {}, {}};
             // The sum is worked out for each line by itself: 10000 + 1000 = 11000 here, while row
             // 1 keeps its 121000.
             b.lines[2] = {QStringLiteral("04-01"), QStringLiteral("세차"),  QStringLiteral("EA"),
                           QStringLiteral("2"),     QStringLiteral("5,000"), QStringLiteral("10,000"),
                           QStringLiteral("1,000")};
         },
         {{kRow0,
           kRow0 + QStringLiteral("<service_account_array><mm>04</mm><dd>01</dd><subject>세차</subject>"
                                  "<form>EA</form><count>2</count><oneprice>5000</oneprice>"
                                  "<price>10000</price><tax_row>1000</tax_row><etc></etc><sum>11000</sum>"
                                  "</service_account_array>")}}},
        {"month and day cut from the untrimmed cell",
         [](ETaxBill& b) { b.lines[0][0] = QStringLiteral(" 3-15 "); },
         {{QStringLiteral("<mm>03</mm><dd>15</dd>"), QStringLiteral("<mm> 3</mm><dd>5 </dd>")}}},
        {"empty quantity, unit price and cheque send 0",
         [](ETaxBill& b) {
             // A cleared cell and one of blanks alone are treated alike, and both are sent as 0
             // and not as an empty element. The cheque is already empty in the sample, so no edit
             // is listed for it.
             b.lines[0][3].clear();
             b.lines[0][4] = QStringLiteral("  ");
             b.cheque.clear();
         },
         {{QStringLiteral("<count>1</count><oneprice>110000</oneprice>"),
           QStringLiteral("<count>0</count><oneprice>0</oneprice>")}}},
        {"supply 1000 and tax 100 give sum 1100",
         [](ETaxBill& b) {
             // Only the line's own elements follow; the comma is dropped before adding, 1000 + 100
             // = 1100.
             b.lines[0][5] = QStringLiteral("1,000");
             b.lines[0][6] = QStringLiteral("100");
         },
         {{QStringLiteral("<price>110000</price><tax_row>11000</tax_row><etc></etc><sum>121000</sum>"),
           QStringLiteral("<price>1000</price><tax_row>100</tax_row><etc></etc><sum>1100</sum>")}}},
        {"a tax with a fraction adds in four places",
         [](ETaxBill& b) {
             // 12345 + 1234.5 = 13579.5, written without trailing zeros and not as 13579.5000.
             b.lines[0][5] = QStringLiteral("12345");
             b.lines[0][6] = QStringLiteral("1234.5");
         },
         {{QStringLiteral("<price>110000</price><tax_row>11000</tax_row><etc></etc><sum>121000</sum>"),
           QStringLiteral("<price>12345</price><tax_row>1234.5</tax_row><etc></etc><sum>13579.5</sum>")}}},
        {"an amount past 32 bits travels whole",
         [](ETaxBill& b) { b.lines[0][5] = QStringLiteral("5,000,000,000"); },
         {{QStringLiteral("<price>110000</price><tax_row>11000</tax_row><etc></etc><sum>121000</sum>"),
           QStringLiteral(
               "<price>5000000000</price><tax_row>11000</tax_row><etc></etc><sum>5000011000</sum>")}}},
        {"tax-exempt, purchase, claim",
         [](ETaxBill& b) {
             // The three flags change three separate one-letter elements, and d_type stays A.
             // Setting them together also shows that none of them gets in another's way.
             b.exempt = true;
             b.purchase = true;
             b.claim = true;
         },
         {{QStringLiteral("<kind>A</kind>"), QStringLiteral("<kind>B</kind>")},
          {QStringLiteral("<sendtype>S</sendtype>"), QStringLiteral("<sendtype>R</sendtype>")},
          {QStringLiteral("<p_type>R</p_type>"), QStringLiteral("<p_type>C</p_type>")}}},
        {"credit 2.5 is 2, 3.5 is 4 (halves to even)",
         [](ETaxBill& b) { b.credit = QStringLiteral("2.5"); },
         {{QStringLiteral("<uncollect>0</uncollect>"), QStringLiteral("<uncollect>2</uncollect>")}}},
        {"credit 3.5",
         [](ETaxBill& b) { b.credit = QStringLiteral("3.5"); },
         {{QStringLiteral("<uncollect>0</uncollect>"), QStringLiteral("<uncollect>4</uncollect>")}}},
        {"empty values write empty elements",
         [](ETaxBill& b) {
             // Unlike the amounts, an empty text keeps its element with nothing inside, so the
             // number and order of the elements do not change. An e-mail of blanks alone is
             // trimmed to the same empty element.
             b.remark.clear();
             b.email = QStringLiteral("   ");
             b.staff.clear();
             b.tel.clear();
             b.supplier[2].clear();
         },
         {{QStringLiteral("<s_master>김대표</s_master>"), QStringLiteral("<s_master></s_master>")},
          {QStringLiteral("<remark>3월분</remark>"), QStringLiteral("<remark></remark>")},
          {QStringLiteral("<c_email>a@b.kr</c_email><c_name>이담당</c_name><c_cell>010-1234-5678</c_cell>"),
           QStringLiteral("<c_email></c_email><c_name></c_name><c_cell></c_cell>")}}},
        {"a long name with quotes and <",
         [&longName](ETaxBill& b) { b.receiver[1] = longName; },
         {{QStringLiteral("<r_name>한빛물류</r_name>"), QStringLiteral("<r_name>") +
                                                            QString(longName)
                                                                .trimmed()
                                                                .replace(u'&', QStringLiteral("&amp;"))
                                                                .replace(u'<', QStringLiteral("&lt;"))
                                                                .replace(u'>', QStringLiteral("&gt;")) +
                                                            QStringLiteral("</r_name>")}}},
    };
    for (const DocCase& c : cases) {
        SCOPED_TRACE(c.name);
        ETaxBill b = sample();
        c.change(b);
        const ETaxDocument doc = BuildETaxDocument(b);
        // A refused bill has an empty xml, and names.first() below needs at least one element, so
        // the test stops here and prints the field that was refused.
        ASSERT_TRUE(doc.ok()) << doc.badField.toStdString();
        EXPECT_EQ(doc.xml, withEdits(c.edits));
        // The document is parsed as well as compared, because an expected text that is itself
        // malformed would pass the comparison.
        bool wellFormed = false;
        const QStringList names = elementNames(doc.xml, &wellFormed);
        EXPECT_TRUE(wellFormed);
        EXPECT_EQ(names.first(), QStringLiteral("HiworksBillData"));
    }
}

TEST(ETaxDocument, TheSampleHasTheFortyFiveElementsInOrder) {
    bool wellFormed = false;
    const QStringList names = elementNames(BuildETaxDocument(sample()).xml, &wellFormed);
    ASSERT_TRUE(wellFormed);
    // The names are split at single spaces, so each piece but the last ends in one; without it two
    // names would run together, and a space at the very end would add an empty name.
    const QStringList expected =
        QStringLiteral(
            "HiworksBillData service_info_array s_number s_name s_master s_address s_condition s_item "
            "service_info_array r_number r_name r_master r_address r_condition r_item service_account_array "
            "mm dd "
            "subject form count oneprice price tax_row etc sum kind d_type sendtype book_no serial "
            "issue_date "
            "supplyprice tax remark p_type total money moneycheck bill uncollect c_email c_name c_cell memo")
            .split(u' ');
    // Checks the list above itself, so that a name lost from it shows up apart from a fault in the
    // document.
    EXPECT_EQ(expected.size(), 45);
    EXPECT_EQ(names, expected);
    // The supplier's address reads back as it was given, inside its section.
    ETaxBill b = sample();
    // Each ]]> would close the section early, so it is split over two sections: "A]]>B" is sent as
    // "A]]]]><![CDATA[>B". A reader joins the neighbouring sections, and readElementText() gives
    // the address back in one piece.
    b.supplier[3] = QStringLiteral("A]]>B]]>C");
    QXmlStreamReader r(BuildETaxDocument(b).xml);
    QString address;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"s_address")
            address = r.readElementText();
    EXPECT_FALSE(r.hasError());
    EXPECT_EQ(address, QStringLiteral("A]]>B]]>C"));
}

TEST(ETaxDocument, WhatCannotBeSentNamesItsFieldAndGivesNoDocument) {
    // Each case spoils one field of a bill that is otherwise good, so the name that comes back can
    // only be that field's. Line names count from one: lines[0] is reported as "1번째". The control
    // character and the lone surrogate are refused because XML 1.0 cannot carry them, even as
    // references.
    const struct {
        const char* name;
        std::function<void(ETaxBill&)> change;
        QString field;
    } cases[] = {
        {"quantity 1-2", [](ETaxBill& b) { b.lines[0][3] = QStringLiteral("1-2"); },
         QStringLiteral("1번째 내역의 수량")},
        {"a supply past 18 digits",
         [](ETaxBill& b) { b.lines[0][5] = QStringLiteral("99999999999999999999"); },
         QStringLiteral("1번째 내역의 공급가액")},
        {"a cash amount of letters", [](ETaxBill& b) { b.cash = QStringLiteral("abc"); },
         QStringLiteral("현금")},
        {"a total tag of letters", [](ETaxBill& b) { b.totalTag = QStringLiteral("x"); },
         QStringLiteral("합계금액")},
        {"a control character in a name", [](ETaxBill& b) { b.receiver[1] = QStringLiteral("한빛\x01물류"); },
         QStringLiteral("공급받는자 상호")},
        {"a lone surrogate in the address", [](ETaxBill& b) { b.supplier[3] = QString(QChar(0xD800)); },
         QStringLiteral("공급자 주소")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ETaxBill b = sample();
        c.change(b);
        const ETaxDocument doc = BuildETaxDocument(b);
        EXPECT_FALSE(doc.ok());
        EXPECT_EQ(doc.badField, c.field);
        // A refusal leaves no partial document behind, so there is nothing a caller could send by
        // mistake.
        EXPECT_TRUE(doc.xml.isEmpty());
    }
}

// The code is the reply's first four characters, or fewer when the reply is shorter, as with "00".
// One separator follows, a bar or a space, and then the number, without the "|tail" behind it. The
// number is read only after 0000: "4007|" with a number behind it still gives an empty docNo.
TEST(ETaxDocument, TheReplyGivesItsCodeAndTheNumber) {
    const QString number = QStringLiteral("A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6");
    const struct {
        QString reply, code, docNo;
    } cases[] = {
        {QStringLiteral("0000|") + number + QStringLiteral("|tail"), QStringLiteral("0000"), number},
        {QStringLiteral("0000 ") + number, QStringLiteral("0000"), number},
        {QStringLiteral("0000|ABC"), QStringLiteral("0000"), QStringLiteral("ABC")},
        {QStringLiteral("0000|"), QStringLiteral("0000"), QString()},
        {QStringLiteral("0000"), QStringLiteral("0000"), QString()},
        {QStringLiteral("4007"), QStringLiteral("4007"), QString()},
        {QStringLiteral("4007|") + number, QStringLiteral("4007"), QString()},
        {QStringLiteral("00"), QStringLiteral("00"), QString()},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        const ETaxSubmitReply r = ParseSubmitReply(c.reply);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.docNo, c.docNo);
        // Success depends on the code alone. "0000" without a number is a success with an empty
        // docNo, so a caller that needs the number has to test for it separately.
        EXPECT_EQ(r.success(), c.code == u"0000");
    }
}

} // namespace
