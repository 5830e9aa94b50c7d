// The hand-offs as the screens reach them: the customer list's "문자발송" on "전체" streams every
// row of the list from the server and writes its mobile ones in order; the ribbon's "문자메시지"
// and the contract window's SMS button go through the program's own wiring.
#include "EventWaits.h"
#include "MessageCapture.h"
#include "SmsTestEnv.h"
#include "TestDatabase.h"

#include "core/text/Cp949.h"
#include "core/lists/ListPager.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "comms/SmsData.h"
#include "core/app/SmsHandOff.h"
#include "customers/ui/frmCustomer.h"
#include "core/app/FormRegistry.h"
#include "wiring/FeatureScreens.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

const QString kUpdateTitle = QStringLiteral("프로그램 UPDATE");

class SmsListsTest : public DbTest {
protected:
    MessageCapture msgs;
    SmsTestEnv env;

    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"OrderPayment", "RentOrder", "Customer", "Setup"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm) VALUES ('오르베사렌터카')"));
        // The row has to be in the table before this call, which reads it into the program's
        // settings.
        ReadSetupData();
        gAdminCd = 0;
        gBusy = false;
        // Must run before a test presses a button or calls RunService, since both find the
        // hand-off through this registration.
        RegisterFeatureScreens(); // the program's hand-offs
    }
    static QByteArray record(const QString& code, const QString& name, const QString& phone) {
        // The fields are padded after conversion, because their widths are bytes: a Hangul
        // syllable fills two of the 20. leftJustified pads but does not cut, so use this only for
        // values that fit.
        const QByteArray r = "S" + ToCp949(code).leftJustified(20, ' ') + ToCp949(name).leftJustified(20, ' ') +
                             ToCp949(phone).leftJustified(16, ' ');
        // The fields take 1 + 20 + 20 + 16 = 57 bytes; blanks fill the record to 246 and the
        // carriage return makes it 247.
        return r.leftJustified(246, ' ') + "\r";
    }
};

TEST_F(SmsListsTest, TheCustomerListHandsEveryMobileRowOfTheWholeListInOrder) {
    // 1,000 members: every seventh has a land line, every eleventh no number.
    shopSql(QStringLiteral(
        "INSERT INTO Customer (CustNm, HPhoneNo, CusStatus, RegDt) SELECT '고객' || g, "
        "CASE WHEN g % 7 = 0 THEN '02-100-' || lpad(g::text, 4, '0') WHEN g % 11 = 0 THEN NULL "
        "ELSE '010-1000-' || lpad(g::text, 4, '0') END, '1', timestamp '2024-01-01' + g * interval '1 hour' "
        "FROM generate_series(1, 1000) g"));
    frmCustomer l;
    l.resize(1200, 700);
    ASSERT_TRUE(ShowActivated(l));
    // The rows are counted before the view is changed, and again afterwards, so that the grid's
    // size is settled when it is checked.
    l.countRows();
    QComboBox* view = l.findChild<QComboBox*>(QStringLiteral("cbViewCount"));
    const int all = view->findText(QStringLiteral("전체"));
    view->setCurrentIndex(all);
    // The handler is called by hand with the same index, as a choice by the user would do.
    l.cbViewCount_Click(all);
    l.countRows();
    SpreadGrid* grid = l.grid();
    ASSERT_EQ(grid->sheet()->maxRows(), 1000);
    // The division rounds up: the 1,000 rows span four windows, so a hand-off that took just the
    // loaded window would come out short.
    ASSERT_EQ((1000 + l.pager()->windowRows() - 1) / l.pager()->windowRows(), 4);

    QByteArray expected;
    int mobiles = 0;
    for (int r = 1; r <= 1000; ++r) {
        // Column 8 is the mobile number, 1 the code and 5 the name. The expected bytes are built
        // from the grid itself, so the file must follow the order on screen.
        const QString phone = GetCellText(grid, 8, r);
        if (!phone.startsWith(QLatin1String("010")))
            continue;
        ++mobiles;
        expected += record(GetCellText(grid, 1, r), GetCellText(grid, 5, r), phone);
    }
    // There are 90 multiples of 11 up to 1,000, and 12 of them are multiples of 77, which the CASE
    // has already given a land line. That leaves 78 blanks and 780 mobiles.
    ASSERT_EQ(mobiles, 1000 - 142 - 78); // less 142 land lines and 78 blanks (a 77th has its land line)
    l.findChild<QPushButton*>(QStringLiteral("BtnFunc_6"))->click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, kUpdateTitle);
    // 780 records of 247 bytes make 192,660, so a lost or doubled record shows here before the
    // contents are compared.
    EXPECT_EQ(env.smsData().size(), qsizetype(mobiles) * kSmsDataRecordSize);
    EXPECT_EQ(env.smsData(), expected);
    EXPECT_FALSE(gBusy);
}

TEST_F(SmsListsTest, TheCustomerListsHandOffReadsBackAsItsNamesAndNumbers) {
    shopSql(QStringLiteral("INSERT INTO Customer (CustNm, HPhoneNo, CusStatus, RegDt) VALUES "
                           "('김민준', '010-2345-6789', '1', timestamp '2024-01-01'), "
                           "('이서연', '011-345-6789', '1', timestamp '2024-01-02'), "
                           "('박지호', '010-9876-5432', '1', timestamp '2024-01-03')"));
    frmCustomer l;
    l.resize(1200, 700);
    ASSERT_TRUE(ShowActivated(l));
    l.countRows();
    ASSERT_EQ(l.grid()->sheet()->maxRows(), 3);
    // Taken from the grid before the click, in screen order, to be compared with what the file
    // gives back.
    QStringList shown;
    for (int r = 1; r <= 3; ++r)
        shown << GetCellText(l.grid(), 5, r) + QLatin1Char(' ') + GetCellText(l.grid(), 8, r);
    l.findChild<QPushButton*>(QStringLiteral("BtnFunc_6"))->click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, kUpdateTitle);
    EXPECT_EQ(CountSMSDataRecords(), 3);
    SmsDataReader reader;
    ASSERT_TRUE(reader.open());
    QStringList read;
    SmsDataFields f;
    // The file is read through the program's own reader, so writer and reader are tested against
    // each other; the decoded flag must hold for the Hangul names too.
    while (reader.next(&f)) {
        EXPECT_TRUE(f.decoded);
        read << f.custNm() + QLatin1Char(' ') + f.hPhoneNo();
    }
    EXPECT_EQ(read, shown);
    // Sorted only after the order has been compared. The last check then fixes the contents
    // without depending on how the list sorts its rows.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("김민준 010-2345-6789"), QStringLiteral("박지호 010-9876-5432"),
                                  QStringLiteral("이서연 011-345-6789")}));
}

TEST_F(SmsListsTest, TheRibbonsCommandAndTheContractWindowsButtonReachTheHandOff) {
    // True comes back together with the kUpdateTitle message, so the result alone does not say how
    // the hand-off ended; the message and the file do.
    EXPECT_TRUE(RunService(QStringLiteral("MakeSMSFileFromGrid")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, kUpdateTitle);
    // The blank record has the full length of 247 bytes: S, 245 blanks and the carriage return.
    EXPECT_EQ(env.smsData(), "S" + QByteArray(245, ' ') + "\r");

    // A land line: the message, nothing handed.
    msgs.clear();
    // The refusal has a title of its own, which separates it from the message that follows a
    // written file.
    EXPECT_FALSE(MakeSMSFileOne(QStringLiteral("12"), QStringLiteral("홍길동"), QStringLiteral("02-123-4567")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("문자메시지"));
    msgs.clear();
    EXPECT_TRUE(MakeSMSFileOne(QStringLiteral("12"), QStringLiteral("홍길동"), QStringLiteral("010-1234-5678")));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, kUpdateTitle);
    EXPECT_EQ(env.smsData(), record(QStringLiteral("12"), QStringLiteral("홍길동"), QStringLiteral("010-1234-5678")));
}

} // namespace
