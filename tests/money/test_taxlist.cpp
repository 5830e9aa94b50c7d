// The tax-invoice list against the real server: tabs, filters, sums, the delete with the service's
// agreement, and the status sync against a fake e-invoice service on loopback.
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "WorkbookFixture.h"
#include "tests/money/TaxTestHelpers.h"
#include "core/settings/Session.h"

#include "core/files/Desktop.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/OpenForms.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "money/tax/ui/dlgUpdateTax.h"
#include "money/tax/ui/frmTaxReport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>

namespace {

// Each test writes TaxMst rows first, then builds a frmTaxReport, shows it and drives it by keys,
// tab changes or direct calls of its handlers. The results are checked from three sides: the grid
// and its sum labels, the captured messages, and the database itself. The clock, the message
// boxes, the e-invoice service and the browser are replaced by the members below, so no test waits
// for a person. A row written after the form was shown stays out of the grid until the form
// searches again, and several tests use that to detect a refresh.
class TaxListTest : public TaxDbTest {
protected:
    // The date filters are tested against this day, so the dates written in the tests are chosen
    // around 2024-03-20. Moving it changes which rows the period filters should return.
    FixedClock clock{QDateTime(QDate(2024, 3, 20), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    LoopbackHttp fake;
    // Addresses the form asked to open, in order. The list grows over a whole test, so a second
    // opening is found at index 1.
    QList<QUrl> opened;
    UrlOpener oldOpener;

    // The base class goes first, because the statements after it already work on the shop
    // database. The globals are set here since they outlive a single test and another one may have
    // changed them.
    void SetUp() override {
        TaxDbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM TaxMst"));
        SetUpETax(fake.url(QStringLiteral("/api")));
        gAdminCd = 0;
        gBusy = false;
        oldOpener = SetUrlOpener([this](const QUrl& u) {
            opened << u;
            return true;
        });
    }
    void TearDown() override {
        // The recording opener points into this fixture object, which is destroyed after the test.
        // Leaving it installed would give later code a dangling pointer.
        SetUrlOpener(oldOpener);
        gBusy = false;
        TaxDbTest::TearDown();
    }
    // The helper returns void because ASSERT_TRUE needs that. A failure leaves this helper but not
    // the calling test, which carries on with its next line.
    static void shown(frmTaxReport& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static int rows(frmTaxReport& f) { return f.grid()->sheet()->maxRows(); }
    // The column comes before the row, as in setActiveCell, and rows count from 1.
    static QString cell(frmTaxReport& f, int col, int row) { return GetCellText(f.grid(), col, row); }
    // The index picks one of four labels: 0 is the number of invoices, 1 the supply amount, 2 the
    // tax and 3 the total.
    static QString panel(frmTaxReport& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    // Returns the company names from top to bottom, so comparing the list checks the filter and
    // the sort order at once.
    static QStringList names(frmTaxReport& f) {
        QStringList out;
        for (int r = 1; r <= rows(f); ++r)
            out << cell(f, TaxCol::CorpNm, r);
        return out;
    }
    // The row handlers work on the active row, so this is how a test chooses its invoice. Column 1
    // is an arbitrary cell of that row.
    static void select(frmTaxReport& f, int row) { f.grid()->setActiveCell(1, row); }
    // A status that was never stored is NULL. The coalesce turns it into an empty text, so the
    // tests can expect "" for an invoice the sync left alone.
    static QString status(int taxCd) {
        return shopScalar(QStringLiteral("SELECT coalesce(E_Tax_Status, '') FROM TaxMst WHERE TaxCd = ?"),
                          {taxCd})
            .toString();
    }
    // The condition is pasted into the statement as SQL text. The default "true" counts the whole
    // table.
    static int count(const QString& where = QStringLiteral("true")) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM TaxMst WHERE ") + where).toInt();
    }
};

TEST_F(TaxListTest, ANewListShowsSalesWithTheirExactSumsAndATabChangeSearchesPurchases) {
    TaxRow a;
    a.corpNm = QStringLiteral("가나상사");
    a.put = 1234567;
    a.vat = 123457;
    a.makeDt = QStringLiteral("2024-03-05");
    a.indexNo = QStringLiteral("000007");
    InsertTax(a);
    // The copy keeps the amounts, so the sums must be exact doubles: 2 x 1,234,567 = 2,469,134 and
    // 2 x 123,457 = 246,914, together 2,716,048. A rounded or floating sum would show up in the
    // last digits.
    TaxRow b = a;
    b.corpNm = QStringLiteral("다라상사");
    b.makeDt = QStringLiteral("2024-03-12");
    b.bookNo = QVariant();
    InsertTax(b);
    TaxRow p = a;
    // Type "0" marks a purchase. Its amounts equal those of the sales rows, so if it slipped into
    // the sales tab the count would be 3 and the sums would be half as large again.
    p.type = QStringLiteral("0");
    p.corpNm = QStringLiteral("매입처");
    p.indexNo = QStringLiteral("000008");
    InsertTax(p);

    frmTaxReport f;
    shown(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("세금계산서 관리"));
    EXPECT_EQ(f.findChild<QTabWidget*>()->currentIndex(), 1);
    // Newest issue date first: the invoice of 12 March stands above that of 5 March, although it
    // was inserted later.
    EXPECT_EQ(names(f), (QStringList{QStringLiteral("다라상사"), QStringLiteral("가나상사")}));
    EXPECT_EQ(panel(f, 0), QStringLiteral("발행건수 : 2건"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("공급가액 : 2,469,134원"));
    EXPECT_EQ(panel(f, 2), QStringLiteral("부 가 세 : 246,914원"));
    EXPECT_EQ(panel(f, 3), QStringLiteral("합계금액 : 2,716,048원"));
    // The book-and-serial text, empty for an invoice without a book number.
    EXPECT_EQ(cell(f, TaxCol::No, 1), QString());
    // The serial loses its leading zeros: "000007" ends the text as 7.
    EXPECT_EQ(cell(f, TaxCol::No, 2), QStringLiteral("0001-2-7"));

    // The other tab with the same filters: the purchase invoice only.
    f.findChild<QComboBox*>(QStringLiteral("CbType_0"))->setCurrentIndex(1);
    // There is no BtnSerch_Click after this line, so the tab change itself has to run the search.
    // The later change of the type filter is followed by an explicit search.
    f.findChild<QTabWidget*>()->setCurrentIndex(0);
    f.countRows();
    EXPECT_EQ(names(f), QStringList{QStringLiteral("매입처")});
    EXPECT_EQ(panel(f, 0), QStringLiteral("발행건수 : 1건"));
    // "면세" finds none of them: an empty grid, a count of 0 and three sums of 0.
    f.findChild<QComboBox*>(QStringLiteral("CbType_0"))->setCurrentIndex(2);
    f.BtnSerch_Click();
    f.countRows();
    EXPECT_EQ(rows(f), 0);
    EXPECT_EQ(panel(f, 0), QStringLiteral("발행건수 : 0건"));
    EXPECT_EQ(panel(f, 1), QStringLiteral("공급가액 : 0원"));
    EXPECT_EQ(panel(f, 2), QStringLiteral("부 가 세 : 0원"));
    EXPECT_EQ(panel(f, 3), QStringLiteral("합계금액 : 0원"));
    EXPECT_EQ(msgs.count(), 0);
}

// One TaxRow is changed and inserted four times, so a field that is not set again keeps its last
// value. The fourth row therefore still has the issue date 2024-02-01 of the third.
TEST_F(TaxListTest, DateKindsAndTheSearchText) {
    TaxRow r;
    r.corpNm = QStringLiteral("오늘발행");
    r.makeDt = QStringLiteral("2024-03-20");
    InsertTax(r);
    r.corpNm = QStringLiteral("내일발행");
    r.makeDt = QStringLiteral("2024-03-21");
    InsertTax(r);
    r.corpNm = QStringLiteral("수정됨 100%");
    r.makeDt = QStringLiteral("2024-02-01");
    r.updateDt = QStringLiteral("2024-03-20 23:59:30");
    InsertTax(r);
    // This name differs from the third in its last character. If "%" worked as a wildcard, the
    // search for "100%" would find this row too.
    r.corpNm = QStringLiteral("수정됨 100원");
    r.updateDt = QStringLiteral("2024-03-02 08:00:00");
    InsertTax(r);

    frmTaxReport f;
    shown(f);
    auto* days = f.findChild<QComboBox*>(QStringLiteral("CbDays"));
    auto* text = f.findChild<QLineEdit*>(QStringLiteral("TxtSerch"));
    const struct {
        // Index in the CbDays combo box: 0 sets no date limit, 1 filters by issue date and 3 by
        // the date of the last edit.
        int days;
        QString text;
        // Names in grid order. The two rows issued on 2024-02-01 tie on the date, and the one
        // inserted later comes first.
        QStringList expected;
    } cases[] = {
        // The issue period ends on the 20th: that day's invoice is in, the 21st's is not.
        {1, {}, {QStringLiteral("오늘발행")}},
        // Edited: never-edited invoices drop out; an edit late on the last day counts.
        {3, {}, {QStringLiteral("수정됨 100원"), QStringLiteral("수정됨 100%")}},
        {0,
         {},
         {QStringLiteral("내일발행"), QStringLiteral("오늘발행"), QStringLiteral("수정됨 100원"),
          QStringLiteral("수정됨 100%")}},
        // "%" is a character like any other; blanks alone add no condition.
        {0, QStringLiteral("100%"), {QStringLiteral("수정됨 100%")}},
        {0,
         QStringLiteral("   "),
         {QStringLiteral("내일발행"), QStringLiteral("오늘발행"), QStringLiteral("수정됨 100원"),
          QStringLiteral("수정됨 100%")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        days->setCurrentIndex(c.days);
        text->setText(c.text);
        f.BtnSerch_Click();
        f.countRows();
        QStringList got = names(f);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(TaxListTest, DeleteWithoutADocumentNumberRunsAtOnceAndTakesTheLines) {
    TaxRow r;
    const int key = InsertTax(r);
    // A detail line is added so that the test can tell whether the delete also clears TaxSub.
    // Without it the count of 0 further down would prove nothing.
    shopSql(QStringLiteral("INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDtNm) VALUES (?, 1, '렌트료')"),
            {key});
    frmTaxReport f;
    shown(f);
    select(f, 1);
    f.BtnFunc_Click(2);
    // Two messages: the question, then the result. The question names the company and the issue
    // date, so the user can see which invoice is meant.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(
        msgs.shown()[0].text,
        QStringLiteral("삭제확인 : 한빛상사에 대한 2024-03-10일에 발행된 세금계산서를 삭제하시겠습니까.?"));
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("세금계산서 삭제"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 선택한 세금계산서가 삭제 되었습니다."));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM TaxSub")).toInt(), 0);
    EXPECT_EQ(rows(f), 0);
    // An invoice without a document number is unknown to the service, so deleting it must not send
    // a request.
    EXPECT_TRUE(fake.received().isEmpty());
}

TEST_F(TaxListTest, DeleteRefusalsAndNoStillRefreshes) {
    TaxRow r;
    // Without a book number the delete is refused before any question is asked, hence a single
    // message.
    r.bookNo = QVariant();
    InsertTax(r);
    frmTaxReport f;
    shown(f);
    select(f, 1);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(count(), 1);

    // No: nothing deleted, and the list is read again (it shows a row written meanwhile).
    shopSql(QStringLiteral("UPDATE TaxMst SET BookNo = '00010002'"));
    f.BtnSerch_Click();
    f.countRows();
    // Written behind the form's back: the grid shows one row until it is read again. The two rows
    // expected after the answer No prove the refresh.
    InsertTax(TaxRow{});
    msgs.clear();
    msgs.answer(MsgAnswer::No);
    select(f, 1);
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(rows(f), 2);

    // Deleted at another workstation meanwhile: a failure, not "삭제완료".
    shopSql(QStringLiteral("DELETE FROM TaxMst"));
    msgs.clear();
    select(f, 1);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_NE(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 선택한 세금계산서가 삭제 되었습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("세금계산서 삭제"));
}

TEST_F(TaxListTest, ASentInvoiceGoesOnlyWithTheServicesAgreement) {
    TaxRow r;
    r.eTaxNo = QStringLiteral("DOC-0001");
    const int key = InsertTax(r);
    // The first delete receives the refusal and the second the agreement. The answer starts with a
    // four-digit code: 4500 keeps the invoice and shows an error text, 0000 lets the local delete
    // go ahead.
    fake.queueAnswers(
        QStringLiteral("/api/RequestBillDelete"),
        {{"4500 refused", "text/plain; charset=utf-8"}, {"0000 ok", "text/plain; charset=utf-8"}});
    frmTaxReport f;
    shown(f);
    select(f, 1);
    f.BtnFunc_Click(2);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("전송실패 : 오류번호(4500),  오류메시지 : 요청하신 문서가 존재하지 않습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("전자세금계산서 - 오류!!!"));
    EXPECT_EQ(count(), 1);

    const QList<LoopbackHttp::Request> got = fake.received();
    // One click makes one request. A refusal must not be retried unasked, as the second queued
    // answer would then delete the invoice.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].method, QByteArray("POST"));
    EXPECT_EQ(got[0].path, QStringLiteral("/api/RequestBillDelete"));
    const auto fields = FormFields(got[0].body);
    QStringList values;
    for (const auto& fv : fields)
        values << fv.second;
    // The values are compared as a list, so their order in the body counts too, with the document
    // number last.
    EXPECT_EQ(values, (QStringList{QStringLiteral("orvessa.co.kr"), kLinkKey, kUserId,
                                   QStringLiteral("Q1234"), QStringLiteral("DOC-0001")}));

    msgs.clear();
    select(f, 1);
    f.BtnFunc_Click(2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 선택한 세금계산서가 삭제 되었습니다."));
    EXPECT_EQ(count(QStringLiteral("TaxCd = %1").arg(key)), 0);
}

// One table of sync cases: the rows listed, the answers the fake gives per call, what is stored.
TEST_F(TaxListTest, StatusSyncCases) {
    struct Invoice {
        QString corp;
        QVariant docNo;
    };
    const QString ok =
        QStringLiteral("국세청 전송결과 : 시스템에 국세청 전송결과를 성공적으로 반영 하였습니다.!");
    // An answer has the form number||status, and the first character of the status is stored:
    // "D1||S완료" gives "S". An answer without the separator stores nothing. In "another number" the
    // D1 invoice stays empty, because a status must not land on an invoice the answer does not
    // name. Two invoices sharing a number still cost two calls, one per row.
    const struct {
        const char* name;
        QList<Invoice> invoices;
        QList<QByteArray> answers; // per call, in row order (newest issue first: the list's order)
        QStringList expected;      // E_Tax_Status per invoice, in insert order
        int calls;
        // The text "stopped" is a marker for the checks at the end of the loop and not an expected
        // message.
        QString lastMessage; // empty: no message after the confirmation
        bool failUpdateOfBad = false;
        bool stopped = false;
    } cases[] = {
        {"no numbers", {{"가", {}}, {"나", {}}}, {}, {"", ""}, 0, {}},
        {"two share a number", {{"가", "D1"}, {"나", "D1"}}, {"D1||S완료", "D1||S완료"}, {"S", "S"}, 2, ok},
        {"no separator", {{"가", "D1"}}, {"S"}, {""}, 1, {}},
        {"another number", {{"가", "D1"}, {"나", "D2"}}, {"D2||A", "D2||A"}, {"", "A"}, 2, ok},
        {"first character", {{"가", "D1"}}, {"D1||S1"}, {"S"}, 1, ok},
        {"failed update",
         {{"가", "BAD"}, {"나", "D2"}},
         {"D2||F", "BAD||S"},
         {"", "F"},
         2,
         QStringLiteral("국세청 전송결과 : 2건 중 1건의 전송결과를 시스템에 반영하지 못했습니다."),
         true},
        {"stopped service", {{"가", "D1"}}, {}, {""}, 0, QStringLiteral("stopped"), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shopSql(QStringLiteral("DELETE FROM TaxMst"));
        // The trigger belongs to the table and not to the rows, so deleting the invoices does not
        // remove it. It is dropped here so that it cannot reach into a later case.
        shopSql(QStringLiteral("DROP TRIGGER IF EXISTS tax_fail ON TaxMst"));
        if (c.failUpdateOfBad) {
            // IS DISTINCT FROM also sees the change from NULL to a status, where a plain <> would
            // give NULL and let the update through. Updates that leave the status alone pass,
            // which the later change of Remark on the same row depends on.
            shopSql(QStringLiteral(
                "CREATE OR REPLACE FUNCTION tax_fail_fn() RETURNS trigger LANGUAGE plpgsql AS $$ "
                "BEGIN IF NEW.ETaxNo = 'BAD' AND NEW.E_Tax_Status IS DISTINCT FROM OLD.E_Tax_Status THEN "
                "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; "
                "END $$"));
            shopSql(QStringLiteral(
                "CREATE TRIGGER tax_fail BEFORE UPDATE ON TaxMst FOR EACH ROW EXECUTE FUNCTION "
                "tax_fail_fn()"));
        }
        QList<int> keys;
        int day = 1;
        for (const Invoice& inv : c.invoices) {
            TaxRow r;
            r.corpNm = inv.corp;
            r.eTaxNo = inv.docNo;
            // The first invoice gets 19 March and the second 18 March. With the newest first, the
            // grid order equals the insert order of the table above.
            r.makeDt = QStringLiteral("2024-03-%1").arg(20 - day++, 2, 10, QLatin1Char('0'));
            keys << InsertTax(r);
        }
        // A fresh service per case starts with no requests and no leftover answers, so the number
        // of calls belongs to this case alone.
        LoopbackHttp service;
        SetUpETax(service.url(QStringLiteral("/api")));
        if (c.stopped) {
            // A service that has gone away: nothing listens on its port any more.
            QString gone;
            {
                // The inner block ends the server's life while its address is kept, which leaves a
                // well-formed address that refuses connections.
                LoopbackHttp stopped;
                gone = stopped.url(QStringLiteral("/api"));
            }
            SetUpETax(gone);
        }
        QList<LoopbackHttp::Route> answers;
        for (const QByteArray& a : c.answers)
            answers << LoopbackHttp::Route{a, "text/plain; charset=utf-8"};
        service.queueAnswers(QStringLiteral("/api/QueryBillStatus"), answers);

        frmTaxReport f;
        shown(f);
        msgs.clear();
        // This runs after the grid was filled, so the new remark appears there only if the sync
        // reads the list again.
        shopSql(QStringLiteral("UPDATE TaxMst SET Remark = 'later'")); // a refresh shows it
        f.BtnFunc_Click(9);
        ASSERT_GE(msgs.count(), 1);
        EXPECT_EQ(
            msgs.shown()[0].text,
            QStringLiteral(
                "전자세금계산서 결과반영 : 현재 검색된 내역에 대해서 국세청 전송결과를 반영 하시겠습니까?"));
        // In the stopped case the form is set to the other address, so this service counts 0
        // calls.
        EXPECT_EQ(service.requests(QStringLiteral("/api/QueryBillStatus")), c.calls);
        QStringList states;
        for (int k : keys)
            states << status(k);
        EXPECT_EQ(states, c.expected);
        const bool refreshed = GetCellText(f.grid(), 18, 1) == QStringLiteral("later");
        // Three endings: with nothing to store there is no second message and no refresh; an
        // unreachable service gives an error and no refresh; once a status was stored, a summary
        // follows and the list is read again. The failed update belongs to the last kind, since
        // one of its two invoices was stored.
        if (c.lastMessage.isEmpty()) {
            EXPECT_EQ(msgs.count(), 1);
            EXPECT_FALSE(refreshed);
        } else if (c.lastMessage == QStringLiteral("stopped")) {
            ASSERT_EQ(msgs.count(), 2);
            EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("전자세금계산서 서비스")))
                << msgs.last().text.toStdString();
            EXPECT_FALSE(refreshed);
        } else {
            ASSERT_EQ(msgs.count(), 2);
            EXPECT_TRUE(msgs.last().text.contains(c.lastMessage)) << msgs.last().text.toStdString();
            EXPECT_TRUE(refreshed);
        }
        EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("LblETaxStatus"))->isVisible());
        // The flag is global and would carry over into the next turn of the loop, which bypasses
        // SetUp.
        gBusy = false;
    }
    // The trigger lives in the database and would outlast this test.
    shopSql(QStringLiteral("DROP TRIGGER IF EXISTS tax_fail ON TaxMst"));
}

TEST_F(TaxListTest, F7WithoutAnAccountShowsTheSetupMessageAndTheSignUpPage) {
    // The last argument says whether an account is set up. Without one, F7 must explain the setup
    // and open the sign-up page without calling the service.
    SetUpETax(fake.url(QStringLiteral("/api")), false);
    frmTaxReport f;
    shown(f);
    QTest::keyClick(&f, Qt::Key_F7);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("가입하신 도메인정보가")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://signup.example.kr/join")));
    EXPECT_TRUE(fake.received().isEmpty());

    // With an account the service names the site and the browser opens it.
    SetUpETax(fake.url(QStringLiteral("/api")), true);
    fake.setRoute(QStringLiteral("/api/OpenBillSite"), {"https://bill.example.kr/orvessa", "text/plain"});
    msgs.clear();
    QTest::keyClick(&f, Qt::Key_F7);
    EXPECT_EQ(msgs.count(), 0);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("https://bill.example.kr/orvessa")));
}

// F1 and F2 open a new purchase and a new sales invoice; edit opens the active row's invoice; the
// paper print prints the active row's invoice.
TEST_F(TaxListTest, KeysOpenTheEditorAndThePaperPrintTakesTheActiveRow) {
    TaxRow r;
    r.corpNm = QStringLiteral("첫째상사");
    r.makeDt = QStringLiteral("2024-03-15");
    InsertTax(r);
    r.corpNm = QStringLiteral("둘째상사");
    r.makeDt = QStringLiteral("2024-03-05");
    const int second = InsertTax(r);
    frmTaxReport f;
    shown(f);
    QStringList seen;
    // Every dialog is answered with Rejected, so the editors close without saving. A dialog of
    // another type would record its object name and fail the comparisons below.
    DialogScript script([&seen](QDialog& d) {
        auto* editor = qobject_cast<dlgUpdateTax*>(&d);
        seen << (editor ? editor->taxType() + QLatin1Char('/') + editor->windowTitle() : d.objectName());
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&f, Qt::Key_F1);
    QTest::keyClick(&f, Qt::Key_F2);
    // The second row is chosen on purpose: code that took the first row regardless would open or
    // print the wrong invoice.
    f.grid()->setActiveCell(1, 2);
    QTest::keyClick(&f, Qt::Key_F3);
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("IN/")));
    EXPECT_TRUE(seen[1].startsWith(QStringLiteral("OUT/")));
    EXPECT_EQ(seen[2], QStringLiteral("OUT/세금계산서 수정"));

    PrintTestEnv env(QStringLiteral(ORV_BINARY_DIR "/apps/Reports"));
    f.grid()->setActiveCell(1, 2);
    f.BtnFunc_Click(8);
    ASSERT_EQ(env.opened().size(), 1);
    // The printout is checked through the saved workbook: cell U6 of the first sheet must hold the
    // company of the second row.
    SavedWorkbook copy(env.opened().last().toLocalFile());
    EXPECT_EQ(copy.value(QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("U6")),
              QStringLiteral("둘째상사"));
    EXPECT_EQ(GetCellText(f.grid(), TaxCol::Key, 2), QString::number(second));
    EXPECT_EQ(msgs.count(), 0);
}

// An invoice opened again from the list shows the telephone it was stored with, and saving it unedited
// keeps that telephone; the save says "정상적으로" once.
TEST_F(TaxListTest, AnInvoiceOpenedAgainShowsItsTelephoneAndKeepsItOverASave) {
    TaxRow r;
    r.corpNm = QStringLiteral("전화상사");
    const int key = InsertTax(r);
    shopSql(
        QStringLiteral("INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TCnt, TDAmt, TPAmt, "
                       "TVAmt) VALUES (?, 1, '2024-03-10', '차량대여', 1, 100000, 100000, 10000)"),
        {key});
    frmTaxReport f;
    shown(f);
    ASSERT_EQ(rows(f), 1);
    QString shownTel;
    // The script plays the user: it reads the telephone field, saves without an edit and passes on
    // the result the editor set. The text is copied out because it is compared after the dialog
    // has closed.
    DialogScript script([&shownTel](QDialog& d) {
        auto* editor = qobject_cast<dlgUpdateTax*>(&d);
        if (!editor)
            return int(QDialog::Rejected);
        shownTel = editor->findChild<QLineEdit*>(QStringLiteral("LblTelNo"))->text();
        editor->BtnTax_Click();
        return editor->result();
    });
    select(f, 1);
    QTest::keyClick(&f, Qt::Key_F3);
    ASSERT_EQ(script.opened(), QStringList{QStringLiteral("dlgUpdateTax")});
    EXPECT_EQ(shownTel, QStringLiteral("010-2345-6789"));
    // The shown text alone is not enough: a save that dropped the telephone would be seen only in
    // the stored row.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT Tar_HTelNo FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral("010-2345-6789"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("2024-03-10일자의 세금계산서를 정상적으로 수정하였습니다."));
    // The word may appear once in the message, so a text put together from two parts that both
    // contain it fails here.
    EXPECT_EQ(msgs.last().text.count(QStringLiteral("정상적으로")), 1);
}

} // namespace
