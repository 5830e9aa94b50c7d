// The tax-invoice editor's commands and its electronic issue, against the real server and a fake
// e-invoice service on loopback; widgets offscreen, messages and dialogs scripted.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "WorkbookFixture.h"
#include "tests/money/TaxTestHelpers.h"

#include "core/db/Migrations.h"
#include "core/app/WidgetTag.h"
#include "customers/ui/PickApply.h"
#include "customers/ui/dlgSerchCustom.h"
#include "money/tax/ETaxDocument.h"
#include "money/tax/ui/dlgUpdateTax.h"
#include "wiring/FeatureScreens.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeZone>

namespace {

// The document number the fake service hands out on success. It is expected back unchanged in the
// editor's tag and in the ETaxNo column.
const QString kNumber = QStringLiteral("20240305A1B2C3D4E5F6A7B8C9D0E1F2");
// SetUp gives the editor the service address ending in /svc; the submission is expected at this
// path below it.
const QString kSubmit = QStringLiteral("/svc/SubmitBill");

// Each test starts without invoices, with an e-tax account pointing at the loopback server and
// with the program's globals reset. The helpers reach the editor's controls by object name, so
// renaming a control in the dialog breaks them at run time, not at compile time.
class TaxCommandTest : public TaxDbTest {
protected:
    // A fixed time in March 2024, the month in which the invoices typed by these tests are dated.
    FixedClock march{QDateTime(QDate(2024, 3, 20), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    LoopbackHttp fake;

    // The base goes first, since the SQL and the account settings below need its database.
    void SetUp() override {
        TaxDbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM TaxMst"));
        SetUpETax(fake.url(QStringLiteral("/svc")));
        // Keeps the test of a silent service short; its time limit of 2000 ms plus slack is built
        // on this value.
        gInstall.etaxTimeoutSec = 2;
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        // The openers are static, so they outlive the dialog and the test that set them. The
        // lambdas given to them capture locals of a test by reference, so they are cleared here
        // and again in TearDown before another test could call one.
        dlgUpdateTax::setRentPickerOpener({});
        dlgUpdateTax::setTradePickerOpener({});
    }
    void TearDown() override {
        dlgUpdateTax::setRentPickerOpener({});
        dlgUpdateTax::setTradePickerOpener({});
        // A test that stops at a failed ASSERT while gBusy is set would otherwise leave the next
        // one with commands that do nothing.
        gBusy = false;
        TaxDbTest::TearDown();
    }

    template <typename T = QLineEdit> static T* ctl(QWidget& d, const QString& name) {
        T* w = d.findChild<T*>(name);
        // A wrong name is reported together with that name; the null is still returned, so look at
        // this message first when a test crashes right after a lookup.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Control arrays are named group_index: box(d, "TxtTaxIndex", 2) finds TxtTaxIndex_2.
    static QLineEdit* box(QWidget& d, const char* group, int i) {
        return ctl(d, QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(i));
    }
    static QLineEdit* cell(QWidget& d, int i) { return box(d, "TxtTax1", i); }
    static QPushButton* button(QWidget& d, const QString& name) { return ctl<QPushButton>(d, name); }

    // A new sales invoice of 2024-03-05 to 한빛물류 (typed in) with one line of 3 x 10,000.
    static void fillSales(dlgUpdateTax& d, const QString& serial = QStringLiteral("000012")) {
        // The type decides which side is the counterparty: for OUT it is the receiver in
        // LblOutPutTax, for IN the supplier in LblInputTax.
        d.SetShowTaxType(QStringLiteral("OUT"));
        ctl<QDateEdit>(d, QStringLiteral("DTPMakeDt"))->setDate(QDate(2024, 3, 5));
        const QString party[6] = {QStringLiteral("2208112345"), QStringLiteral("한빛물류"),
                                  QStringLiteral("이한빛"),     QStringLiteral("부산시 해운대구 1"),
                                  QStringLiteral("도소매"),     QStringLiteral("물류")};
        for (int i = 0; i < 6; ++i)
            box(d, "LblOutPutTax", i)->setText(party[i]);
        ctl(d, QStringLiteral("LblEmail"))->setText(QStringLiteral("han@bit.kr"));
        // Boxes 0 and 1 together form the book, stored as 20240003 for March 2024; boxes 2 to 7
        // take one digit of the serial each.
        box(d, "TxtTaxIndex", 0)->setText(QStringLiteral("2024"));
        box(d, "TxtTaxIndex", 1)->setText(QStringLiteral("0003"));
        for (int i = 0; i < 6; ++i)
            box(d, "TxtTaxIndex", i + 2)->setText(serial.mid(i, 1));
        cell(d, 0)->setText(QStringLiteral("0305"));
        cell(d, 1)->setText(QStringLiteral("차량대여"));
        // Supply and VAT are left to the editor, which is to arrive at 30,000 for 3 x 10,000.
        cell(d, 3)->setText(QStringLiteral("3"));
        cell(d, 4)->setText(QStringLiteral("10000"));
    }
    // A successful answer is the code 0000, the number and further text, separated by bars. The
    // trailing text is there to show that only the middle part is taken as the number.
    static QString success(const QString& number = kNumber) {
        return QStringLiteral("0000|") + number + QStringLiteral("|기타");
    }
    void answer(const QByteArray& body) { fake.setRoute(kSubmit, {body, "text/plain; charset=utf-8"}); }
    int invoices() { return shopScalar(QStringLiteral("SELECT count(*) FROM TaxMst")).toInt(); }
    // The fields of the n-th submission (name, value), in the order sent.
    QList<std::pair<QString, QString>> sent(int n = 0) {
        // Requests to other paths are left out, so n counts submissions alone.
        QList<LoopbackHttp::Request> subs;
        for (const LoopbackHttp::Request& r : fake.received())
            if (r.path == kSubmit)
                subs << r;
        // Past the last submission an empty list comes back, so a missing send shows up as a
        // failed comparison and not as a read beyond the end.
        return n < subs.size() ? FormFields(subs[n].body) : QList<std::pair<QString, QString>>{};
    }
    static QString element(const QString& doc, const QString& name) {
        const QString open = u'<' + name + u'>';
        const qsizetype from = doc.indexOf(open);
        // An absent element must differ from an empty one, because a submission with an empty
        // c_email is a valid expectation.
        if (from < 0)
            return QStringLiteral("<none>");
        const qsizetype start = from + open.size();
        return doc.mid(start, doc.indexOf(QStringLiteral("</") + name + u'>', start) - start);
    }
};

// ---- the electronic issue --------------------------------------------------------------------

TEST_F(TaxCommandTest, ASuccessfulSendStoresTheNumberThroughTheSave) {
    MessageCapture msgs;
    answer(success().toUtf8());
    dlgUpdateTax d(true);
    fillSales(d);
    // The amounts are computed before the bill is read, so that the document built here can match,
    // character for character, the one the click builds and sends.
    d.SetTaxCalcu();
    const QString expected = BuildETaxDocument(d.eTaxBill()).xml;
    ASSERT_FALSE(expected.isEmpty());
    d.BtnETax_Click();

    const auto fields = sent();
    // The count is asserted first, as the loop below reads five fields. Their order is checked
    // too, not just their presence.
    ASSERT_EQ(fields.size(), 5);
    const QStringList names = {QStringLiteral("domain"), QStringLiteral("link_key"),
                               QStringLiteral("user_id"), QStringLiteral("partner_code"),
                               QStringLiteral("document")};
    const QStringList values = {QStringLiteral("orvessa.co.kr"), kLinkKey, kUserId, QStringLiteral("Q1234"),
                                expected};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fields[i].first, names[i]);
        EXPECT_EQ(fields[i].second, values[i]);
    }
    EXPECT_EQ(element(expected, QStringLiteral("r_name")), QStringLiteral("한빛물류"));
    EXPECT_EQ(element(expected, QStringLiteral("supplyprice")), QStringLiteral("30000"));
    EXPECT_EQ(fake.received().last().path, kSubmit); // nothing of the account in the address

    // The box shows the number behind a caption, while its tag holds the bare number; the column
    // must receive the bare one.
    EXPECT_EQ(ctl(d, QStringLiteral("TxtETaxNo"))->text(), QStringLiteral("문서번호 : ") + kNumber);
    EXPECT_EQ(GetTag(ctl(d, QStringLiteral("TxtETaxNo"))), kNumber);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT ETaxNo FROM TaxMst")).toString(), kNumber);
    // One message in all, and it is the save's: the send itself succeeds without a message of its
    // own.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 등록"));
}

TEST_F(TaxCommandTest, RefusalsAndBrokenServicesSaveNothing) {
    // Each route spoils the answer in another way: an error code, a success code without a number,
    // bytes that can never be UTF-8, a reply held back, and a connection closed without an answer.
    // The second is the odd one: it raises no message and leaves the caption with nothing behind
    // it, yet saves no invoice either.
    const struct {
        const char* name;
        LoopbackHttp::Route route;
        QString message; // contained in the last message; empty: no message at all
        QString shown;   // TxtETaxNo afterwards
    } cases[] = {
        {"4007",
         {"4007", "text/plain"},
         QStringLiteral("전송실패 : 오류번호(4007),  오류메시지 : 인증이 실패하였습니다."),
         QString()},
        {"0000 without a number", {"0000", "text/plain"}, QString(), QStringLiteral("문서번호 : ")},
        {"invalid UTF-8", {"0000|\xff\xfe\xfd", "text/plain"}, QStringLiteral("UTF-8"), QString()},
        {"silent", {"0000|X", "text/plain", true}, QStringLiteral("응답이 없습니다"), QString()},
        {"hangs up",
         {"", "text/plain", false, -1, 0, true},
         QStringLiteral("전자세금계산서 서비스"),
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture msgs;
        fake.setRoute(kSubmit, c.route);
        dlgUpdateTax d(true);
        fillSales(d);
        QElapsedTimer t;
        t.start();
        d.BtnETax_Click();
        // The two seconds of the timeout from SetUp plus 1.5 seconds of slack. Without a working
        // timeout the silent route would keep the click waiting.
        EXPECT_LT(t.elapsed(), 2000 + 1500);
        // Lets go of the reply the silent route holds back, before the next case uses the same
        // server.
        fake.releaseHeld();
        EXPECT_EQ(invoices(), 0);
        EXPECT_EQ(ctl(d, QStringLiteral("TxtETaxNo"))->text(), c.shown);
        // The caption may be showing, but without a number the tag has to stay empty: a number in
        // it marks the invoice as issued and blocks every later attempt.
        EXPECT_EQ(GetTag(ctl(d, QStringLiteral("TxtETaxNo"))), QString());
        if (c.message.isEmpty()) {
            EXPECT_EQ(msgs.count(), 0);
        } else {
            ASSERT_GE(msgs.count(), 1);
            EXPECT_TRUE(msgs.last().text.contains(c.message)) << msgs.last().text.toStdString();
        }
    }
    // A service that is not there at all.
    MessageCapture msgs;
    // Port 1 on loopback is expected to have no listener, so this covers a refused connection,
    // where the cases above did reach a server.
    gInstall.etaxServiceUrl = QStringLiteral("http://127.0.0.1:1/svc");
    dlgUpdateTax d(true);
    fillSales(d);
    d.BtnETax_Click();
    EXPECT_EQ(invoices(), 0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("전자세금계산서 서비스")))
        << msgs.last().text.toStdString();
}

TEST_F(TaxCommandTest, NothingIsSentWhenTheAccountOrTheSavesChecksRefuse) {
    // Holds serial 000077 of March 2024, for the case of a taken number, and is the one invoice
    // that must remain at the end of each case.
    const int stored = InsertTax([] {
        TaxRow r;
        r.makeDt = QStringLiteral("2024-03-02");
        r.bookNo = QStringLiteral("20240003");
        r.indexNo = QStringLiteral("000077");
        return r;
    }());
    ASSERT_GT(stored, 0);
    answer(success().toUtf8());
    // Each change spoils a single thing in an otherwise complete invoice, so the message tells
    // which check refused. The key of two blanks must count as missing, 1-2 must not pass as a
    // number because it starts with a digit, and 5000000000 lies above 2147483647, the largest
    // 32-bit value.
    const struct {
        const char* name;
        std::function<void(dlgUpdateTax&)> change;
        QString text;
    } cases[] = {
        {"no link key",
         [](dlgUpdateTax&) {
             shopSql(QStringLiteral("UPDATE Setup SET T_KEY = '  '"));
             // The editor works from the settings read into the program, so changing the table is
             // not enough; they are read again.
             ReadSetupData();
         },
         QStringLiteral("가입하신 연동키 정보가 프로그램에 반영 되지 않았습니다.")},
        {"the month's number is taken, the next one declined",
         [](dlgUpdateTax& d) {
             const QString serial = QStringLiteral("000077");
             for (int i = 0; i < 6; ++i)
                 box(d, "TxtTaxIndex", i + 2)->setText(serial.mid(i, 1));
         },
         QStringLiteral("이미 등록된 책번호 또는 일련번호가 있습니다.\r\n\r\n2024년 03월의 다음 일련번호는 "
                        "000078 입니다.")},
        {"no supplier", [](dlgUpdateTax& d) { box(d, "LblInputTax", 0)->clear(); },
         QStringLiteral("공급자가 없습니다. 공급자를 선택 또는 기재를 하여 주십시오.")},
        {"a quantity of 1-2", [](dlgUpdateTax& d) { cell(d, 3)->setText(QStringLiteral("1-2")); },
         QStringLiteral("1번째 내역의 수량을(를) 확인하여 주십시오.")},
        {"a unit price past 32 bits",
         [](dlgUpdateTax& d) { cell(d, 4)->setText(QStringLiteral("5000000000")); },
         QStringLiteral("1번째 내역의 단가을(를) 확인하여 주십시오.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case because the first one blanks the key; left that way, the later
        // cases would be refused for the account and not for their own reason.
        SetUpETax(fake.url(QStringLiteral("/svc")));
        MessageCapture msgs;
        msgs.answer(MsgAnswer::No); // a question, where one comes, is declined
        dlgUpdateTax d(true);
        fillSales(d);
        // Comes after fillSales, which would otherwise write the good value over the spoilt one.
        c.change(d);
        d.BtnETax_Click();
        // The server lives through the whole table, so a submission from an earlier case would
        // still be seen here.
        EXPECT_TRUE(fake.received().isEmpty());
        ASSERT_GE(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.contains(c.text)) << msgs.last().text.toStdString();
        EXPECT_EQ(invoices(), 1);
    }
}

// A serial that the month already holds is never issued; the month's next free serial, taken,
// goes into the issued document and the stored invoice alike.
TEST_F(TaxCommandTest, ATakenSerialIsIssuedAsTheNextFreeOneWhenTaken) {
    InsertTax([] {
        TaxRow r;
        // Another day than the new invoice's 5 March: serials clash within a month and book, not
        // only on the same date.
        r.makeDt = QStringLiteral("2024-03-02");
        r.bookNo = QStringLiteral("20240003");
        r.indexNo = QStringLiteral("000012");
        return r;
    }());
    answer(success().toUtf8());
    MessageCapture msgs; // the offer is answered yes
    dlgUpdateTax d(true);
    fillSales(d, QStringLiteral("000012"));
    d.BtnETax_Click();
    // First the offer of 000013, then the message of the save; no second complaint about the
    // number may come between them.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.shown()[0].text.contains(QStringLiteral("다음 일련번호는 000013 입니다")));
    EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 등록"));
    const auto fields = sent();
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(element(fields[4].second, QStringLiteral("serial")), QStringLiteral("000013"));
    // Looked up by the issued number, so the serial read is that of the very invoice that was
    // sent.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT IndexNo FROM TaxMst WHERE ETaxNo = ?"), {kNumber}).toString(),
              QStringLiteral("000013"));
    EXPECT_EQ(invoices(), 2);
}

// An edit that takes the numbers another invoice of its month and book holds would be issued and
// then refused by the save: it is refused before anything goes to the service.
TEST_F(TaxCommandTest, AnEditToAnotherInvoicesSerialIsNotIssued) {
    // Both rows keep the default date and book of TaxRow and differ only in the serial, so they
    // share a month and book.
    TaxRow held;
    held.indexNo = QStringLiteral("000001");
    InsertTax(held);
    TaxRow edited;
    edited.indexNo = QStringLiteral("000007");
    const int key = InsertTax(edited);
    answer(success().toUtf8());
    MessageCapture msgs;
    dlgUpdateTax d(false);
    d.show();
    ASSERT_TRUE(d.Sp_GetTax(key));
    // The supplier number, the e-mail and one complete line are filled in so that the serial is
    // the only thing left to refuse.
    box(d, "LblInputTax", 0)->setText(QStringLiteral("1234567890"));
    ctl(d, QStringLiteral("LblEmail"))->setText(QStringLiteral("han@bit.kr"));
    // Changing just the last box turns 000007 into 000001, the serial of the other invoice.
    box(d, "TxtTaxIndex", 7)->setText(QStringLiteral("1"));
    cell(d, 0)->setText(QStringLiteral("0310"));
    cell(d, 1)->setText(QStringLiteral("차량대여"));
    cell(d, 3)->setText(QStringLiteral("1"));
    cell(d, 4)->setText(QStringLiteral("10000"));
    d.BtnETax_Click();
    EXPECT_TRUE(fake.received().isEmpty());
    ASSERT_EQ(msgs.count(), 1);
    // An edited invoice gets a plain refusal, without the offer of a next serial that a new one
    // gets.
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("이미 등록된 책번호 또는 일련번호가 있습니다. 확인하여 주십시오.!"));
    EXPECT_EQ(d.focusWidget(), box(d, "TxtTaxIndex", 2));
    // The refusal must leave the stored row with its old serial, whatever the boxes show.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT IndexNo FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral("000007"));
}

TEST_F(TaxCommandTest, AnInvoiceWithANumberIsNeverIssuedTwice) {
    const QString refusal = QStringLiteral(
        "전자발행 : 이미 전자발행된 세금계산서입니다. (문서번호 : %1) 다시 발행하시려면 목록에서 삭제하신후 "
        "새로 작성하여 주십시오.");
    // Differs from the number stored below, so each refusal shows which of the two it found.
    answer(success(QStringLiteral("B").repeated(32)).toUtf8());
    // Loaded with a stored number.
    TaxRow r;
    r.eTaxNo = QStringLiteral("STORED-0001");
    const int key = InsertTax(r);
    {
        MessageCapture msgs;
        dlgUpdateTax d(false);
        ASSERT_TRUE(d.Sp_GetTax(key));
        // The number loaded from the table is enough to refuse; this editor has sent nothing
        // itself.
        d.BtnETax_Click();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, refusal.arg(QStringLiteral("STORED-0001")));
        EXPECT_EQ(msgs.last().title, QStringLiteral("전자세금계산서"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_TRUE(fake.received().isEmpty());
    }
    // Sent, but another workstation took the number while the e-mail was asked: the save refuses
    // after the send, the editor keeps the number and a second press sends nothing.
    QList<MsgRequest> shown;
    // A handler of its own takes the place of MessageCapture, because the competing invoice has to
    // appear in the middle of the click. The question is the one about the missing e-mail, which
    // comes after the checks made before sending and before the send, so the new row slips in
    // between them.
    const MsgHandler old = SetMsgBoxHandler([&shown](const MsgRequest& m) {
        shown << m;
        if (m.buttons == MsgButtons::YesNo) {
            TaxRow other;
            // Same month, book and serial as fillSales uses, so the save that follows the send
            // finds the number taken.
            other.makeDt = QStringLiteral("2024-03-01");
            other.bookNo = QStringLiteral("20240003");
            other.indexNo = QStringLiteral("000012");
            InsertTax(other);
            return MsgAnswer::Yes;
        }
        return MsgAnswer::Ok;
    });
    dlgUpdateTax d(true);
    fillSales(d);
    // Without an empty address the question would not be asked and the other invoice never
    // inserted.
    ctl(d, QStringLiteral("LblEmail"))->clear();
    d.BtnETax_Click();
    const int afterFirst = int(fake.received().size());
    // The submission did go out, which is what makes the number worth keeping although the save
    // fails.
    EXPECT_EQ(afterFirst, 1);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().text,
              QStringLiteral("이미 등록된 책번호 또는 일련번호가 있습니다. 확인하여 주십시오.!"));
    // The number is in the editor only, in no table; this tag is what makes the second press
    // refuse.
    EXPECT_EQ(GetTag(ctl(d, QStringLiteral("TxtETaxNo"))), QStringLiteral("B").repeated(32));
    d.BtnETax_Click();
    EXPECT_EQ(shown.last().text, refusal.arg(QStringLiteral("B").repeated(32)));
    EXPECT_EQ(fake.received().size(), afterFirst);
    // The handler refers to the local list shown, so it must not stay installed once this test
    // returns.
    SetMsgBoxHandler(old);
}

TEST_F(TaxCommandTest, AnInvoiceChangedElsewhereIsNotIssuedAndAnIssuedNumberOutlivesARefusedSave) {
    answer(success().toUtf8());
    int key = 0;
    {
        MessageCapture msgs;
        dlgUpdateTax d(true);
        fillSales(d);
        // The ordinary save, without a send, creates the row that the rest of the test changes
        // behind the editor's back.
        d.BtnTax_Click();
        key = shopScalar(QStringLiteral("SELECT TaxCd FROM TaxMst")).toInt();
        ASSERT_GT(key, 0);
    }
    // The column name goes into the statement as text, since a placeholder can stand for a value
    // only; the key is bound.
    const auto column = [&](const char* c) {
        return shopScalar(QStringLiteral("SELECT %1 FROM TaxMst WHERE TaxCd = ?").arg(QLatin1String(c)), {key})
            .toString();
    };
    // Changed before the issue: nothing goes to the service.
    {
        MessageCapture msgs;
        dlgUpdateTax d(false);
        ASSERT_TRUE(d.Sp_GetTax(key));
        // Done after Sp_GetTax, so the editor holds the older state and has to notice the
        // difference when the click comes.
        shopSql(QStringLiteral("UPDATE TaxMst SET Remark = '다른 창구' WHERE TaxCd = ?"), {key});
        d.BtnETax_Click();
        EXPECT_TRUE(fake.received().isEmpty());
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("수정확인 : 이 창을 연 뒤에 다른 곳에서")));
        EXPECT_EQ(ctl(d, QStringLiteral("TxtTax_0"))->text(), QStringLiteral("다른 창구")); // shown again
    }
    // Changed while the e-mail was asked: the number is issued, the save refuses, and the number stays
    // in the editor over the stored invoice shown again, so that the next save stores it.
    QList<MsgRequest> shown;
    // Limits the change to the first question, so that the repeated save further down meets a row
    // nobody has touched since it was shown again.
    bool changed = false;
    const MsgHandler old = SetMsgBoxHandler([&](const MsgRequest& m) {
        shown << m;
        if (m.buttons == MsgButtons::YesNo && !changed) {
            changed = true;
            shopSql(QStringLiteral("UPDATE TaxMst SET Remark = '또 다른 창구' WHERE TaxCd = ?"), {key});
        }
        return m.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    });
    dlgUpdateTax d(false);
    ASSERT_TRUE(d.Sp_GetTax(key));
    ctl(d, QStringLiteral("LblEmail"))->clear();
    d.BtnETax_Click();
    // Counts over the whole test: the attempt above added none, so this one is the send of the
    // present click.
    EXPECT_EQ(fake.received().size(), 1);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().text.startsWith(QStringLiteral("수정확인 : 이 창을 연 뒤에 다른 곳에서")));
    EXPECT_TRUE(column("ETaxNo").isEmpty());
    EXPECT_EQ(ctl(d, QStringLiteral("TxtTax_0"))->text(), QStringLiteral("또 다른 창구"));
    // Showing the stored invoice again refreshes the fields but must not wipe the number, which
    // exists nowhere else at this point.
    EXPECT_EQ(GetTag(ctl(d, QStringLiteral("TxtETaxNo"))), kNumber);
    // This save starts from the state shown again, so it passes: it stores the kept number and
    // leaves the other workstation's remark in place.
    d.BtnTax_Click();
    EXPECT_EQ(column("ETaxNo"), kNumber);
    EXPECT_EQ(column("Remark"), QStringLiteral("또 다른 창구"));
    SetMsgBoxHandler(old);
}

TEST_F(TaxCommandTest, AMissingEmailTakesTheAccountsOrTheTypedOne) {
    // The three ways out of the question: yes takes the address of the account, no with a typed
    // one uses that without its surrounding blanks, and a cancelled input box sends an empty
    // address even though a text was typed.
    const struct {
        const char* name;
        MsgAnswer question;
        int inputResult; // the input box's result; -1: not expected
        QString typed;
        QString email; // c_email sent
    } cases[] = {
        {"yes: the account's address", MsgAnswer::Yes, -1, QString(), QStringLiteral("a@b.kr")},
        {"no, typed", MsgAnswer::No, QDialog::Accepted, QStringLiteral(" tax@hanbit.kr "),
         QStringLiteral("tax@hanbit.kr")},
        {"no, cancelled", MsgAnswer::No, QDialog::Rejected, QStringLiteral("ignored@x.kr"), QString()},
    };
    // n numbers the cases, and with them the serials 000100 to 000102 and the submissions; saved
    // grows only where the service accepts.
    int n = 0, saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The service refuses a blank address; it decides, not the editor.
        answer(c.email.isEmpty() ? QByteArray("1053") : success().toUtf8());
        MessageCapture msgs;
        // Answers are used up in order: Ok for the notice that an address is required, then the
        // case's answer to the question.
        msgs.answer(MsgAnswer::Ok);
        msgs.answer(c.question);
        QString prompt;
        // Acts in place of the user when the input box opens: it notes the prompt, types the text
        // and closes the box with the given result.
        DialogScript script([&](QDialog& dlg) {
            prompt = dlg.findChild<QLabel*>(QStringLiteral("lblPrompt"))->text();
            dlg.findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(c.typed);
            return c.inputResult;
        });
        dlgUpdateTax d(true);
        fillSales(d, QStringLiteral("00010%1").arg(n));
        // Blanks alone count as a missing address.
        ctl(d, QStringLiteral("LblEmail"))->setText(QStringLiteral("   "));
        d.BtnETax_Click();
        ASSERT_GE(msgs.count(), 2);
        EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("필수 : 이메일주소"));
        EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(msgs.shown()[1].title, QStringLiteral("전자세금계산서"));
        EXPECT_EQ(msgs.shown()[1].icon, MsgIcon::Question);
        EXPECT_EQ(msgs.shown()[1].buttons, MsgButtons::YesNo);
        if (c.inputResult < 0) {
            EXPECT_TRUE(script.opened().isEmpty());
        } else {
            EXPECT_EQ(script.opened(), QStringList{QStringLiteral("InputBox")});
            EXPECT_EQ(prompt, QStringLiteral("전자세금계산서를 수신하실 이메일 주소를 기재하여 주십시오.!"));
        }
        EXPECT_EQ(element(sent(n).value(4).second, QStringLiteral("c_email")), c.email);
        if (c.email.isEmpty())
            EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("오류번호(1053)")))
                << msgs.last().text.toStdString();
        else
            ++saved;
        // Invoices add up over the cases: two after the second, and still two after the refused
        // third.
        EXPECT_EQ(invoices(), saved);
        ++n;
    }
}

// ---- the other commands ----------------------------------------------------------------------

TEST_F(TaxCommandTest, ALinePickWantsACounterpartyFirst) {
    // The missing party depends on the type: a purchase lacks its supplier, picked with button 0,
    // a sale its receiver, picked with button 1. The focus has to land on that button.
    const struct {
        QString type, text, title, focus;
    } cases[] = {
        {QStringLiteral("IN"), QStringLiteral("공급자가 선택되지 않았습니다. 선택하여 주십시오."),
         QStringLiteral("공급자 선택"), QStringLiteral("BtnItemSelect_0")},
        {QStringLiteral("OUT"), QStringLiteral("공급자받는자가 선택되지 않았습니다. 선택하여 주십시오."),
         QStringLiteral("공급자받는자 선택"), QStringLiteral("BtnItemSelect_1")},
    };
    int opened = 0;
    // The opener only counts; its generic parameters accept whatever the editor passes.
    dlgUpdateTax::setRentPickerOpener([&opened](auto...) { ++opened; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        MessageCapture msgs;
        dlgUpdateTax d(true);
        d.SetShowTaxType(c.type);
        d.show();
        QTest::mouseClick(button(d, QStringLiteral("BtnItemSelect_2")), Qt::LeftButton);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, c.text);
        EXPECT_EQ(msgs.last().title, c.title);
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(d.focusWidget(), button(d, c.focus));
    }
    EXPECT_EQ(opened, 0);
}

TEST_F(TaxCommandTest, ACustomersLineComesFromTheRentalPickerThroughTheChangeRules) {
    MessageCapture msgs;
    dlgUpdateTax d(true);
    fillSales(d);
    // The tag of the party's button holds its key. The blanks around it must not reach the picker,
    // which is to receive 4711.
    SetTag(button(d, QStringLiteral("BtnItemSelect_1")), QStringLiteral(" 4711 "));
    // Decides which picker a line opens: CUST leads to the rentals, CORP to the trade ledger.
    SetTag(ctl<QLabel>(d, QStringLiteral("lblCustCorp")), QStringLiteral("CUST"));
    ctl<QRadioButton>(d, QStringLiteral("Option2_0"))->setChecked(true); // VAT included: computed 100,000
    struct Call {
        QString tag;
        QDate from, to;
        QString code;
    };
    QList<Call> calls;
    // Writes back as the rental picker does, box by box in its order, for a rental with 110,000 received.
    dlgUpdateTax::setRentPickerOpener([&calls](dlgUpdateTax* editor, const QString& tag, const QDate& from,
                                               const QDate& to, const QString& code) {
        calls << Call{tag, from, to, code};
        const int first = (tag.right(1).toInt() - 1) * 7;
        // Texts and tags go first, so nothing of an earlier line shows through in cells the rental
        // leaves empty.
        for (int c = 0; c < 7; ++c) {
            cell(*editor, first + c)->clear();
            SetTag(cell(*editor, first + c), QString());
        }
        const QString issued = ctl<QDateEdit>(*editor, QStringLiteral("DTPMakeDt"))->text();
        // The cell shows month and day, the last five characters of the issue date; the tag set
        // next keeps the last eight, 24-03-05, with the year in two digits.
        cell(*editor, first)->setText(issued.right(5));
        SetTag(cell(*editor, first), issued.right(8));
        cell(*editor, first + 1)->setText(QStringLiteral("차량대여"));
        cell(*editor, first + 3)->setText(QStringLiteral("1"));
        // Price before supply and VAT: with VAT included the editor computes 100,000 and 10,000
        // from 110,000, and the two writes that follow must replace these with the picker's
        // amounts. In the reverse order the computed values would win.
        cell(*editor, first + 4)->setText(QStringLiteral("110000"));
        cell(*editor, first + 5)->setText(QStringLiteral("110000"));
        cell(*editor, first + 6)->setText(QStringLiteral("11000"));
    });
    int trades = 0;
    dlgUpdateTax::setTradePickerOpener([&trades](auto...) { ++trades; });
    d.show();
    QTest::mouseClick(button(d, QStringLiteral("BtnItemSelect_3")), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].tag, QStringLiteral("TAX2"));
    // The range spans whole months, 1 January to 31 March, although the invoice itself is dated 5
    // March.
    EXPECT_EQ(calls[0].from, QDate(2024, 1, 1));
    EXPECT_EQ(calls[0].to, QDate(2024, 3, 31));
    EXPECT_EQ(calls[0].code, QStringLiteral("4711"));
    EXPECT_EQ(trades, 0);
    // Written as bare digits, the amounts have to come back grouped, while the date and the
    // quantity stay as they are.
    const QStringList shown = {QStringLiteral("03-05"), QStringLiteral("차량대여"), QString(),
                               QStringLiteral("1"),     QStringLiteral("110,000"),  QStringLiteral("110,000"),
                               QStringLiteral("11,000")};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(cell(d, 7 + c)->text(), shown[c]) << c;
    EXPECT_EQ(GetTag(cell(d, 7)), QStringLiteral("24-03-05"));
    EXPECT_EQ(d.focusWidget(), cell(d, 7));
    // The save stores the line on the invoice's date.
    d.BtnTax_Click();
    // The stored line carries the full date with a four-digit year, though the cell shows only
    // 03-05.
    EXPECT_EQ(
        shopScalar(QStringLiteral("SELECT TaxSubDt || '/' || TaxSubDtNm FROM TaxSub WHERE TaxSortIndex = 2"))
            .toString(),
        QStringLiteral("2024-03-05/차량대여"));

    // A partner company's line opens the trade-ledger picker instead.
    dlgUpdateTax e(true);
    fillSales(e);
    SetTag(button(e, QStringLiteral("BtnItemSelect_1")), QStringLiteral("12"));
    SetTag(ctl<QLabel>(e, QStringLiteral("lblCustCorp")), QStringLiteral("CORP"));
    e.BtnItemSelect_Click(3);
    EXPECT_EQ(trades, 1);
    // The count from the first editor is unchanged, so the rental picker did not open as well.
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(TaxCommandTest, ThePartyPickerOpensInTaxModeWithTheTradeName) {
    RegisterFeatureScreens(); // the program's wiring of the customer picker
    MessageCapture msgs;
    dlgUpdateTax d(true);
    d.SetShowTaxType(QStringLiteral("OUT"));
    // The trade name already typed is what the picker should start its search with.
    box(d, "LblOutPutTax", 1)->setText(QStringLiteral("한빛"));
    QString mode, start;
    DialogScript script([&](QDialog& dlg) {
        auto* picker = qobject_cast<dlgSerchCustom*>(&dlg);
        // Any other dialog is closed at once; mode and start then stay empty and the checks below
        // fail in place of a crash.
        if (!picker)
            return int(QDialog::Rejected);
        mode = picker->nType;
        start = picker->TxtSerch()->text();
        PickRow row;
        // A customer's row: column 1 the key, 2 the name, 3 the number, 22 the e-mail.
        row.cells = {QStringLiteral("31"), QStringLiteral("한빛물류"), QStringLiteral("220-81-12345")};
        // Pads to 22 cells, because column 22 is index 21 and assigning to it needs an existing
        // entry.
        while (row.cells.size() < 22)
            row.cells << QString();
        row.cells[21] = QStringLiteral("tax@hanbit.kr");
        // Hands the row to the editor by the route used for the TAX mode, while the picker is
        // still open.
        ApplyPick(QStringLiteral("TAX"), &d, row, true);
        return int(QDialog::Accepted);
    });
    d.show();
    QTest::mouseClick(button(d, QStringLiteral("BtnItemSelect_1")), Qt::LeftButton);
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgSerchCustom")});
    EXPECT_EQ(mode, QStringLiteral("TAX"));
    EXPECT_EQ(start, QStringLiteral("한빛"));
    EXPECT_EQ(box(d, "LblOutPutTax", 1)->text(), QStringLiteral("한빛물류"));
    EXPECT_EQ(GetTag(button(d, QStringLiteral("BtnItemSelect_1"))), QStringLiteral("31"));
    EXPECT_EQ(GetTag(ctl<QLabel>(d, QStringLiteral("lblCustCorp"))), QStringLiteral("CUST"));
    EXPECT_EQ(ctl(d, QStringLiteral("LblEmail"))->text(), QStringLiteral("tax@hanbit.kr"));
    EXPECT_EQ(d.focusWidget(), ctl<QDateEdit>(d, QStringLiteral("DTPMakeDt")));
    // Enter on a pick button goes to the date of issue and opens nothing.
    box(d, "TxtTax", 0)->setFocus();
    button(d, QStringLiteral("BtnItemSelect_4"))->setFocus();
    QTest::keyClick(button(d, QStringLiteral("BtnItemSelect_4")), Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), ctl<QDateEdit>(d, QStringLiteral("DTPMakeDt")));
    EXPECT_EQ(script.opened().size(), 1);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(TaxCommandTest, ClearingALineAndStartingAgain) {
    MessageCapture msgs;
    dlgUpdateTax d(true);
    fillSales(d);
    cell(d, 14)->setText(QStringLiteral("0306"));
    cell(d, 15)->setText(QStringLiteral("세차"));
    cell(d, 17)->setText(QStringLiteral("1"));
    cell(d, 18)->setText(QStringLiteral("5000"));
    // Taken before the click, because clearing a line empties its texts but is expected to leave
    // the tag of the date cell alone.
    const QString dateTag = GetTag(cell(d, 14));
    QTest::mouseClick(button(d, QStringLiteral("BtnSelectCancel_4")), Qt::LeftButton);
    for (int i = 14; i <= 20; ++i)
        EXPECT_EQ(cell(d, i)->text(), QString()) << i;
    EXPECT_EQ(GetTag(cell(d, 14)), dateTag);
    d.BtnTax_Click();
    // The tag left behind must not make the cleared line count: only the line from fillSales is
    // stored.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM TaxSub")).toInt(), 1);

    // "다시작성" on a purchase invoice: the supplier goes, the shop's block and the numbers stay.
    dlgUpdateTax p(true);
    p.SetShowTaxType(QStringLiteral("IN"));
    // All six fields of the supplier get a value, so one that is forgotten in the clearing shows
    // up by its index.
    for (int i = 0; i < 6; ++i)
        box(p, "LblInputTax", i)->setText(QStringLiteral("값%1").arg(i));
    SetTag(button(p, QStringLiteral("BtnItemSelect_0")), QStringLiteral("55"));
    SetTag(ctl<QLabel>(p, QStringLiteral("lblCustCorp")), QStringLiteral("CORP"));
    ctl(p, QStringLiteral("LblStaff"))->setText(QStringLiteral("담당"));
    ctl(p, QStringLiteral("LblEmail"))->setText(QStringLiteral("x@y.kr"));
    ctl(p, QStringLiteral("LblTelNo"))->setText(QStringLiteral("02-1"));
    box(p, "TxtTax", 0)->setText(QStringLiteral("비고"));
    box(p, "TxtTax", 1)->setText(QStringLiteral("1000"));
    cell(p, 0)->setText(QStringLiteral("0310"));
    cell(p, 3)->setText(QStringLiteral("2"));
    cell(p, 4)->setText(QStringLiteral("5000"));
    // Name and book come from the editor itself, so they are read before the click and compared
    // with what is left after it.
    const QString shopName = box(p, "LblOutPutTax", 1)->text();
    const QString book = box(p, "TxtTaxIndex", 0)->text();
    ASSERT_EQ(shopName, QStringLiteral("오르베사렌터카"));
    QTest::mouseClick(button(p, QStringLiteral("BtnFonts")), Qt::LeftButton);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(box(p, "LblInputTax", i)->text(), QString()) << i;
    EXPECT_EQ(box(p, "LblOutPutTax", 1)->text(), shopName);
    EXPECT_EQ(box(p, "TxtTaxIndex", 0)->text(), book);
    EXPECT_EQ(GetTag(button(p, QStringLiteral("BtnItemSelect_0"))), QString());
    // The kind of counterparty stays although its key is gone, so code reading this tag cannot
    // take it as a sign that a party is chosen.
    EXPECT_EQ(GetTag(ctl<QLabel>(p, QStringLiteral("lblCustCorp"))), QStringLiteral("CORP"));
    for (const char* name : {"LblStaff", "LblEmail", "LblTelNo"})
        EXPECT_EQ(ctl(p, QLatin1String(name))->text(), QString()) << name;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(box(p, "TxtTax", i)->text(), QString()) << i;
    // Four lines of seven cells. Here the tags go as well, unlike with the button that clears one
    // line.
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(cell(p, i)->text(), QString()) << i;
        EXPECT_EQ(GetTag(cell(p, i)), QString()) << i;
    }
    EXPECT_EQ(ctl<QLabel>(p, QStringLiteral("LblTaxTotalAmt"))->text(), QString());
    // A line pick now wants a supplier again.
    p.BtnItemSelect_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("공급자가 선택되지 않았습니다. 선택하여 주십시오."));
}

TEST_F(TaxCommandTest, PrintIsForTheStoredInvoice) {
    MessageCapture msgs;
    PrintTestEnv env(QStringLiteral(ORV_BINARY_DIR "/apps/Reports"));
    dlgUpdateTax fresh(true);
    fillSales(fresh);
    EXPECT_TRUE(button(fresh, QStringLiteral("BtnFuncPrint"))->isHidden());
    // The hidden button is not the only guard: a direct call and the F7 key must do nothing for an
    // invoice that was never stored.
    fresh.BtnFuncPrint_Click();
    QTest::keyClick(&fresh, Qt::Key_F7);
    EXPECT_TRUE(env.opened().isEmpty());

    TaxRow r;
    r.corpNm = QStringLiteral("저장된상사");
    const int key = InsertTax(r);
    dlgUpdateTax d(false);
    ASSERT_TRUE(d.Sp_GetTax(key));
    EXPECT_FALSE(button(d, QStringLiteral("BtnFuncPrint"))->isHidden());
    // Typed but not saved. The print is expected to read the stored invoice, so this name may not
    // turn up in it.
    box(d, "LblOutPutTax", 1)->setText(QStringLiteral("저장안된이름"));
    d.show();
    QTest::mouseClick(button(d, QStringLiteral("BtnFuncPrint")), Qt::LeftButton);
    ASSERT_EQ(env.opened().size(), 1);
    SavedWorkbook copy(env.opened().last().toLocalFile());
    QString sheet;
    // A workbook is a package of several parts, and a cell's text may lie outside the sheet
    // itself, so all of them are joined before searching.
    for (const QString& part : copy.names())
        sheet += QString::fromUtf8(copy.part(part));
    EXPECT_TRUE(sheet.contains(QStringLiteral("저장된상사")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("저장안된이름")));
    // The notice shown while the print is made has to be gone again once the workbook is open.
    EXPECT_TRUE(ctl<QLabel>(d, QStringLiteral("DataLoading"))->isHidden());
    // F7 has to work with the focus in a text box as well, not just on the dialog itself.
    QTest::keyClick(box(d, "TxtTax", 0), Qt::Key_F7);
    EXPECT_EQ(env.opened().size(), 2);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace

namespace {

TEST_F(TaxCommandTest, WithoutThePrintRightNothingIsSentOrPrinted) {
    shopSql(QStringLiteral("DELETE FROM AdminView"));
    // The row grants administrator 7 everything but IsPrint, so a refusal can come from that right
    // alone.
    shopSql(QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                           "IsDelete, IsPrint, IsEtcService) VALUES (7, 'K0003', '1', '1', '1', '1', '1', "
                           "'0', '1')"));
    gAdminCd = 7;
    gAdminNm = QStringLiteral("홍길동");
    // Rights are loaded into the program over an open connection; until LoadAdminView has run, the
    // new row has no effect.
    ASSERT_TRUE(OpenDB());
    LoadAdminView();
    CloseDB();
    answer(success().toUtf8());
    PrintTestEnv env(QStringLiteral(ORV_BINARY_DIR "/apps/Reports"));
    MessageCapture msgs;
    const int key = InsertTax(TaxRow{});
    dlgUpdateTax d(false);
    ASSERT_TRUE(d.Sp_GetTax(key));
    d.BtnFuncPrint_Click();
    EXPECT_TRUE(env.opened().isEmpty());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("홍길동"))) << msgs.last().text.toStdString();
    msgs.clear();
    dlgUpdateTax n(true);
    fillSales(n);
    // Issuing hangs on the print right too: inserting is allowed here, yet nothing may be sent and
    // no new invoice saved.
    n.BtnETax_Click();
    EXPECT_TRUE(fake.received().isEmpty());
    EXPECT_EQ(invoices(), 1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("홍길동"))) << msgs.last().text.toStdString();
    // The administrator is a global, so it is put back for tests whose fixtures do not reset it.
    gAdminCd = 0;
}

TEST_F(TaxCommandTest, WhileBusyTheCommandsWaitAndCloseSavesNothing) {
    MessageCapture msgs;
    answer(success().toUtf8());
    int opened = 0;
    dlgUpdateTax::setRentPickerOpener([&opened](auto...) { ++opened; });
    // Records and closes any dialog a command might open; the busy commands must leave its list
    // empty.
    DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
    dlgUpdateTax d(true);
    fillSales(d);
    // With a counterparty present a line pick would really open the picker; without one it would
    // stop at the missing party, and the count of 0 would prove nothing.
    SetTag(button(d, QStringLiteral("BtnItemSelect_1")), QStringLiteral("5"));
    // Set after the editor is filled and lifted before the checks, so that it covers just the
    // commands.
    gBusy = true;
    d.BtnETax_Click();
    d.BtnFonts_Click();
    d.BtnItemSelect_Click(1);
    d.BtnItemSelect_Click(2);
    d.BtnSelectCancel_Click(2);
    // Closing has to wait as well while something is running.
    d.BtnCancel_Click();
    gBusy = false;
    EXPECT_TRUE(fake.received().isEmpty());
    EXPECT_TRUE(script.opened().isEmpty());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(cell(d, 1)->text(), QStringLiteral("차량대여"));
    EXPECT_EQ(box(d, "LblOutPutTax", 1)->text(), QStringLiteral("한빛물류"));
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(msgs.count(), 0);
    d.show();
    d.BtnCancel_Click();
    // QDialog::Rejected is itself 0, the same value as before the click, so it is the hidden
    // window that shows the close took place.
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_EQ(invoices(), 0);
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace

namespace {

// The demo shop has no e-tax account: "전자발행" names the first missing setting and sends nothing;
// its invoice already sent is refused as such.
class TaxDemoTest : public DbTest {};

TEST_F(TaxDemoTest, TheDemosEmptyAccountIsNamed) {
    ASSERT_TRUE(OpenDB());
    // The demo data goes through the program's own SQL file runner, which needs the connection
    // opened just before.
    const MigrationResult loaded =
        RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
    // Closed before the ASSERT, so a failed load does not leave the connection open when the test
    // ends early.
    CloseDB();
    ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
    ASSERT_TRUE(OpenDB());
    // Brings the demo shop's settings, with their empty account, into the program in place of
    // those of an earlier test.
    ReadSetupData();
    CloseDB();
    gAdminCd = 0;
    LoopbackHttp fake;
    // The service address is valid, so nothing but the missing account can hold the send back, and
    // a request that slipped through would be recorded.
    gInstall.etaxServiceUrl = fake.url(QStringLiteral("/svc"));
    MessageCapture msgs;
    // The invoice is found by its missing number, not by a fixed key, so the demo data can be
    // renumbered.
    const int unsent =
        DbTest::shopScalar(QStringLiteral("SELECT min(TaxCd) FROM TaxMst WHERE ETaxNo IS NULL")).toInt();
    dlgUpdateTax d(false);
    ASSERT_TRUE(d.Sp_GetTax(unsent));
    d.BtnETax_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(
        msgs.last().text.contains(QStringLiteral("가입하신 도메인정보가 프로그램에 반영 되지 않았습니다.")))
        << msgs.last().text.toStdString();
    const int sentKey =
        DbTest::shopScalar(QStringLiteral("SELECT min(TaxCd) FROM TaxMst WHERE ETaxNo IS NOT NULL")).toInt();
    dlgUpdateTax s(false);
    ASSERT_TRUE(s.Sp_GetTax(sentKey));
    s.BtnETax_Click();
    // The second message in the same capture: one from the unsent invoice, one from this.
    ASSERT_EQ(msgs.count(), 2);
    // The account is still empty, yet the message is about the earlier issue: the stored number is
    // checked before the settings.
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("전자발행 : 이미 전자발행된 세금계산서입니다.")));
    EXPECT_TRUE(fake.received().isEmpty());
}

} // namespace
