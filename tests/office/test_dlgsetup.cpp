// Loading and saving the settings row through the dialog.
#include "MessageCapture.h"
#include "SetupDialogTest.h"
#include "SetupTestHelpers.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/settings/InstallSettings.h"
#include "core/app/OpenRefusal.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/settings/SetupSecrets.h"
#include "office/SetupPages.h"

#include <QMap>
#include <QRandomGenerator>
#include <QSqlRecord>

namespace {

// The first save finds no settings row and inserts one; the second finds it and updates it, so the
// row count stays 1. Each dialog is closed before the next opens, because a dialog reads the row
// when it is built.
TEST_F(SetupDialogTest, FirstSaveInsertsLaterSaveUpdatesAndTheCacheFollows) {
    {
        dlgSetup dlg;
        FillRequired(dlg, QStringLiteral("첫 상호"));
        dlg.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 환경설정을 등록 하였습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("환경설정 등록완료"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(rows(), 1);
    // The getter answers from the cache. The test never reloads it, so the new name can only come
    // from the save.
    EXPECT_EQ(GetCompanyNm(), QStringLiteral("첫 상호"));
    // Kept to prove that the second save leaves the registration time alone and sets only
    // UpdateDt.
    const QVariant regDt = column(QStringLiteral("RegDt"));
    // These columns are filled behind the dialog's back. The later save has to leave them as they
    // are, which holds only if the update names its own columns and doesn't rewrite the whole row.
    shopSql(
        QStringLiteral("UPDATE Setup SET CIDType = '2', CIDLineCnt = 4, CIDCom1 = 3, MorrabIP = '10.0.0.5', "
                       "MorrabPort = 9100"));
    {
        dlgSetup dlg;
        EXPECT_EQ(UpdateBox(dlg, 1)->text(), QStringLiteral("첫 상호"));
        UpdateBox(dlg, 1)->setText(QStringLiteral("바뀐 상호"));
        // The check boxes count from 0 and the message switches from 1, so ChkSMS_2 is the switch
        // that GetSMS_Auto3 returns.
        Child<QCheckBox>(dlg, QStringLiteral("ChkSMS_2"))->setChecked(true);
        dlg.BtnFunc_Click(0);
        // msgs was not cleared in between: the first message is the insert's, the second the
        // update's.
        ASSERT_EQ(msgs.count(), 2);
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 환경설정을 수정 하였습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("환경설정 수정완료"));
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(column(QStringLiteral("CompanyNm")).toString(), QStringLiteral("바뀐 상호"));
    EXPECT_EQ(column(QStringLiteral("RegDt")), regDt);
    EXPECT_FALSE(column(QStringLiteral("UpdateDt")).isNull());
    EXPECT_EQ(column(QStringLiteral("CIDType || CIDLineCnt || CIDCom1 || MorrabIP || MorrabPort")).toString(),
              QStringLiteral("24310.0.0.59100"));
    // The settings cache and the message switches were reloaded.
    EXPECT_EQ(GetCompanyNm(), QStringLiteral("바뀐 상호"));
    EXPECT_TRUE(GetSMS_Auto3());
    EXPECT_FALSE(gBusy);
}

TEST_F(SetupDialogTest, RequiredCompanyFieldsAreRefusedInOrderOnTheCompanyPage) {
    // The number in refused is the box that must be named and focused. The boxes are checked in
    // the order 0, 1, 2 and the first missing one ends the save, so the third case, with both
    // company and representative missing, reports only the company. Blanks count as missing.
    const struct {
        const char *own, *company, *repre;
        int refused;
        const char* message;
    } cases[] = {
        {"", "", "", 0,
         "필수항목 :  사업자 등록번호는 필수항목입니다. 사업자 등록번호를 반드시 입력 하여 주십시오."},
        {"   ", "상호", "대표", 0,
         "필수항목 :  사업자 등록번호는 필수항목입니다. 사업자 등록번호를 반드시 입력 하여 주십시오."},
        {"2148612341", "  ", "", 1,
         "필수항목 :  상호명은 필수항목입니다. 상호명을 반드시 입력 하여 주십시오."},
        {"2148612341", "상호", " ", 2,
         "필수항목 :  대표자명은 필수항목입니다. 대표자명을 반드시 입력 하여 주십시오."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        msgs.clear();
        dlgSetup dlg;
        ShowActive(dlg);
        // Starts on another page on purpose; otherwise the return to the company page would prove
        // nothing.
        dlg.TreeView1_NodeClick(QStringLiteral("ETAX"));
        UpdateBox(dlg, 0)->setText(QString::fromUtf8(c.own));
        UpdateBox(dlg, 1)->setText(QString::fromUtf8(c.company));
        UpdateBox(dlg, 2)->setText(QString::fromUtf8(c.repre));
        dlg.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(msgs.last().title, QStringLiteral("필수항목"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_EQ(dlg.currentPage(), QStringLiteral("COMPANY"));
        EXPECT_EQ(FocusName(), Indexed("txtUpdate", c.refused));
        EXPECT_TRUE(dlg.isVisible());
        // The refusal comes before any write, so the table is still without a row.
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(SetupDialogTest, ValuesAreStoredByTheirKind) {
    dlgSetup dlg;
    // The apostrophe in the name must arrive unchanged, which fails as soon as a value is pasted
    // into the statement instead of bound.
    FillRequired(dlg, QStringLiteral("O'Neil 렌트"));
    Box(dlg, QStringLiteral("txtUpdateRentAmt_0"))->setText(QStringLiteral("1500"));
    // The thousands separator exists on screen only: 1500 shows as 1,500 and is read back from the
    // column as 1500.
    EXPECT_EQ(Box(dlg, QStringLiteral("txtUpdateRentAmt_0"))->text(), QStringLiteral("1,500"));
    // A typed 0 and an empty box are different things. Box 4 gets 0 and must be stored as 0, while
    // box 5 is not touched and must be Null; the checks below look at both.
    Box(dlg, QStringLiteral("txtUpdateEtcAmt_4"))->setText(QStringLiteral("0"));
    // Blanks alone in a text box are stored as Null.
    UpdateBox(dlg, 8)->setText(QStringLiteral("   "));
    UpdateBox(dlg, 14)->setText(QStringLiteral("0"));
    RentList(dlg, 2)->setCurrentIndex(2);
    RentList(dlg, 11)->setCurrentIndex(0);
    // This list stores the number it offers, not its position: position 3 ends up as 10 in
    // AutoOrderLen. List 2, in contrast, stores its position 2 as '2'.
    RentList(dlg, 13)->setCurrentIndex(3);
    Child<QCheckBox>(dlg, QStringLiteral("ChkPassive"))->setChecked(true);
    dlg.BtnFunc_Click(0);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(column(QStringLiteral("CompanyNm")).toString(), QStringLiteral("O'Neil 렌트"));
    EXPECT_EQ(column(QStringLiteral("OwnRegNo")).toString(), QStringLiteral("214-86-12341"));
    EXPECT_EQ(column(QStringLiteral("StpTypeAmt1")).toLongLong(), 1500);
    EXPECT_EQ(column(QStringLiteral("EtcAddAmt4")).toLongLong(), 0);
    EXPECT_FALSE(column(QStringLiteral("EtcAddAmt4")).isNull());
    EXPECT_TRUE(column(QStringLiteral("EtcAddAmt5")).isNull());
    EXPECT_TRUE(column(QStringLiteral("Uptae")).isNull());
    EXPECT_TRUE(column(QStringLiteral("UseTxt1")).isNull());
    EXPECT_EQ(column(QStringLiteral("UsePoint")).toLongLong(), 0);
    EXPECT_EQ(column(QStringLiteral("StpType2")).toString(), QStringLiteral("2"));
    // Nobody touched list 3, so this is its initial choice, stored like one the user made. The
    // same goes for the parking fee's title and the eighth message text below.
    EXPECT_EQ(column(QStringLiteral("StpType3")).toString(), QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("StpTypeCnt1")).toInt(), 0);
    EXPECT_EQ(column(QStringLiteral("AutoOrderLen")).toInt(), 10);
    EXPECT_EQ(column(QStringLiteral("AutoOrderNo")).toString(), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("RFTP_PASSIVE")).toString(), QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("EtcAddTxt0")).toString(), QStringLiteral("주차료"));
    EXPECT_EQ(column(QStringLiteral("SMS_Msg8")).toString(), DefaultSmsText(8));
    // Code lists with nothing chosen are stored as Null and not as 0, which would look like a
    // code.
    EXPECT_TRUE(column(QStringLiteral("StpType7")).isNull());
    EXPECT_TRUE(column(QStringLiteral("BasicCd0")).isNull());
}

// Every column of the settings row that `q` read, as text ("<null>" for Null), the secrets
// decrypted; the save's own time stamp left out.
QMap<QString, QString> SetupRowAsStored(QSqlQuery q) {
    QMap<QString, QString> out;
    if (!q.next())
        return out;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        const QString name = r.fieldName(i).toLower();
        // The save sets this stamp each time, so it would differ even when nothing was edited.
        if (name == QLatin1String("updatedt"))
            continue;
        QString value = r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString();
        if (!r.isNull(i) && IsProtectedSecret(value)) {
            SecretError error = SecretError::None;
            value = QStringLiteral("secret:") + RevealSecret(value, &error);
        }
        out.insert(name, value);
    }
    return out;
}

// The demo shop's settings row, as the run command stores it.
QString DemoSetupInsert() {
    const QString sql = QString::fromUtf8(ReadFileBytes(QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql")));
    const qsizetype from = sql.indexOf(QStringLiteral("INSERT INTO Setup ("));
    const qsizetype to = sql.indexOf(QStringLiteral(");"), from);
    return from < 0 || to < 0 ? QString() : sql.mid(from, to + 1 - from);
}

TEST_F(SetupDialogTest, LoadAndSaveWithoutAnEditLeaveTheRowAsItWas) {
    const QString demo = DemoSetupInsert();
    ASSERT_FALSE(demo.isEmpty());
    shopSql(demo);
    // The codes are created for real so that the dialog's lists can show them. A code the lists
    // don't know could not be chosen again on save.
    const int level = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES "
                                                "('15', '일반고객', '1') RETURNING BasicCd"))
                          .toInt();
    const int partner = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES "
                                                  "('01', '보험사', '1') RETURNING BasicCd"))
                            .toInt();
    // Sets up the values a careless round trip would lose: chosen codes, zeros that could turn
    // into Null, and a text with blanks around it.
    shopSql(QStringLiteral("UPDATE Setup SET StpType7 = ?, BasicCd0 = ?, UsePoint = 0, StpTypeAmt3 = 0, "
                           "EtcAddTxt4 = '  세차  ', EtcAddAmt10 = 0, RFTP_HOST = 'ftp.rent.example'"),
            {level, partner});
    {
        dlgSetup dlg; // the secrets are stored the one way they can be: through the dialog
        UpdateBox(dlg, 24)->setText(QStringLiteral("ftp-secret-1"));
        Box(dlg, QStringLiteral("txtUpdateTax_2"))->setText(QStringLiteral("tax-secret-2"));
        dlg.BtnFunc_Click(0);
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    // The save just made has already trimmed this title, so the blanks are put back before the
    // snapshot.
    shopSql(QStringLiteral("UPDATE Setup SET EtcAddTxt4 = '  세차  '")); // as another program may leave it
    const QMap<QString, QString> before = SetupRowAsStored(shopSql(QStringLiteral("SELECT * FROM Setup")));
    // Makes sure the demo data really holds a zero here; without one, the check that a stored zero
    // shows as 0 and not as an empty box would be pointless.
    ASSERT_EQ(before.value(QStringLiteral("etcaddamt0")), QStringLiteral("0"));
    msgs.clear();
    {
        dlgSetup dlg;
        EXPECT_EQ(Box(dlg, QStringLiteral("txtUpdateEtcAmt_0"))->text(), QStringLiteral("0"));
        dlg.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 환경설정을 수정 하였습니다."));
    }
    const QMap<QString, QString> after = SetupRowAsStored(shopSql(QStringLiteral("SELECT * FROM Setup")));
    // Both maps sort by name, so equal key lists mean the same columns. This is fatal because the
    // comparison below walks only the keys from before the save.
    ASSERT_EQ(after.keys(), before.keys());
    for (const QString& column : before.keys()) {
        if (column == QLatin1String("etcaddtxt4"))
            EXPECT_EQ(after.value(column), QStringLiteral("세차")); // only the blanks around go
        else
            EXPECT_EQ(after.value(column), before.value(column)) << column.toStdString();
    }
}

TEST_F(SetupDialogTest, EveryAmountZeroIsStoredAndShownAsZero) {
    QStringList amountControls;
    // The boxes come from the dialog's own field list, so a new amount field is tested without a
    // change here. The points rate is not of that kind and is added by hand.
    for (const SetupField& f : SetupFieldList()) {
        if (f.kind == FieldKind::Amount)
            amountControls << f.control;
    }
    amountControls << Indexed("txtUpdate", 14); // the points rate
    {
        dlgSetup dlg;
        FillRequired(dlg);
        for (const QString& name : amountControls)
            Box(dlg, name)->setText(QStringLiteral("0"));
        dlg.BtnFunc_Click(0);
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    const QString amounts = QStringLiteral(
        "UsePoint, StpTypeAmt1, StpTypeAmt2, StpTypeAmt3, StpTypeAmt4, EtcAddAmt0, EtcAddAmt1, EtcAddAmt2, "
        "EtcAddAmt3, EtcAddAmt4, EtcAddAmt5, EtcAddAmt6, EtcAddAmt7, EtcAddAmt8, EtcAddAmt9, EtcAddAmt10");
    // One points rate, four StpTypeAmt and eleven EtcAddAmt columns make 16. A new amount field
    // breaks this count, as a reminder to add its column to the text above.
    EXPECT_EQ(amountControls.size(), 16);
    // concat_ws leaves out Null arguments, so a zero stored as Null would shorten the list, and
    // the comparison with sixteen zeros would fail.
    EXPECT_EQ(column(QStringLiteral("concat_ws(',', ") + amounts + QLatin1Char(')')).toString(),
              QStringList(16, QStringLiteral("0")).join(QLatin1Char(',')));
    dlgSetup again;
    for (const QString& name : amountControls)
        EXPECT_EQ(Box(again, name)->text(), QStringLiteral("0")) << name.toStdString();
}

TEST_F(SetupDialogTest, AnAmountThatIsNoNumberFailsTheSaveAndKeepsTheRow) {
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, EtcAddAmt0, RegDt) VALUES ('상호', 700, now())"));
    dlgSetup dlg;
    FillRequired(dlg, QStringLiteral("새 상호"));
    // Box 0 starts with a stored 700. The name is changed as well, so the test can see that one
    // bad amount stops the whole save.
    Box(dlg, QStringLiteral("txtUpdateEtcAmt_0"))->setText(QStringLiteral("3천원"));
    dlg.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    // The message has to name the column, so that the user can tell which of the many amounts is
    // wrong.
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("EtcAddAmt0"))) << msgs.last().text.toStdString();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Box(dlg, QStringLiteral("txtUpdateEtcAmt_0"))->text(), QStringLiteral("3천원"));
    // Old name and old amount joined: 상호 and 700. Neither value was written, and the typed text
    // stays in its box to be corrected.
    EXPECT_EQ(column(QStringLiteral("CompanyNm || EtcAddAmt0")).toString(), QStringLiteral("상호700"));
    // A failed save must clear the busy flag too, not only a successful one.
    EXPECT_FALSE(gBusy);
}

TEST_F(SetupDialogTest, ThePointsRateIsAPercentageFromZeroToHundred) {
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, UsePoint, RegDt) VALUES ('상호', 1, now())"));
    const struct {
        const char* typed;
        bool refused;
        const char* stored; // "<null>" for Null
    } cases[] = {
        {"150", true, "1"}, {"101", true, "1"},  {"-1", true, "1"},   {"1,000", true, "1"},
        {"0", false, "0"},  {"100", false, "100"}, {" 5 ", false, "5"}, {"", false, "<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // An accepted case leaves its own rate behind, so each one starts from 1 again.
        shopSql(QStringLiteral("UPDATE Setup SET UsePoint = 1"));
        msgs.clear();
        dlgSetup dlg;
        ShowActive(dlg);
        // Begins away from the company page, so that the jump to the refused box can be seen.
        dlg.TreeView1_NodeClick(QStringLiteral("SETUP"));
        FillRequired(dlg);
        UpdateBox(dlg, 14)->setText(QString::fromUtf8(c.typed));
        dlg.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        if (c.refused) {
            EXPECT_EQ(msgs.last().title, QStringLiteral("이용포인트"));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
            EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("0에서 100 사이"))) << msgs.last().text.toStdString();
            EXPECT_EQ(dlg.currentPage(), QStringLiteral("COMPANY"));
            EXPECT_EQ(FocusName(), Indexed("txtUpdate", 14));
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(UpdateBox(dlg, 14)->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(column(QStringLiteral("CompanyNm")).toString(), QStringLiteral("상호")); // nothing written
        } else {
            EXPECT_EQ(msgs.last().title, QStringLiteral("환경설정 수정완료"));
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            // The cast to text is needed because coalesce takes values of one type only, and the
            // mark for Null is a text.
            EXPECT_EQ(column(QStringLiteral("coalesce(UsePoint::text, '<null>')")).toString(),
                      QString::fromUtf8(c.stored));
            // FillRequired put another company name into the row. Putting the old one back keeps
            // the check for refused cases valid in whatever order the cases stand.
            shopSql(QStringLiteral("UPDATE Setup SET CompanyNm = '상호'"));
        }
    }
}

TEST_F(SetupDialogTest, LoadShowsStoredValuesAndABadValueStopsNothing) {
    // The limit on typing counts two bytes for a Korean character: 30 characters make 60. Stored
    // values may be longer than that and must load uncut.
    const QString longName = QString(30, QChar(0xD55C)); // 60 bytes, more than typing allows
    // One row mixes good values, Nulls, blanks and, in StpType5, a code its list doesn't have.
    // Loading must get through all of it without a message.
    shopSql(QStringLiteral(
                "INSERT INTO Setup (CompanyNm, ReportFile, StpType0, StpType1, StpType2, StpType3, "
                "StpType4, StpType5, StpTypeAmt1, StpTypeAmt2, EtcAddAmt3, AutoOrderLen, LongPayType, "
                "SMS_Auto1, SMS_Auto2, SMS_Msg3, SMS_Msg4, SMS_Msg5, T_Email, UseTxt1, RegDt) "
                "VALUES (?, '/srv/양식/출력.xlsx', '2', '9', '1', NULL, '0', 'x', 50000, 0, NULL, NULL, "
                "NULL, NULL, '1', '   ', ' 감사 ', ?, 'tax@rent.example', '보험사명', now())"),
            {longName, longName.repeated(3)});
    dlgSetup dlg;
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(UpdateBox(dlg, 1)->text(), longName);
    EXPECT_EQ(Box(dlg, QStringLiteral("txtReportFilePath"))->text(), QStringLiteral("/srv/양식/출력.xlsx"));
    EXPECT_EQ(RentList(dlg, 0)->currentText(), QStringLiteral("대여관리"));
    // The stored '9' is a valid code of this list and not a position in it, so it must show its
    // own entry and go back as 9.
    EXPECT_EQ(RentList(dlg, 1)->currentText(), QStringLiteral("1시,24시 요금제"));
    EXPECT_EQ(RentList(dlg, 3)->currentIndex(), 1); // Null: its initial choice
    EXPECT_EQ(RentList(dlg, 4)->currentIndex(), 0); // and the values after it still load
    EXPECT_EQ(RentList(dlg, 5)->currentIndex(), 0);
    EXPECT_EQ(Box(dlg, QStringLiteral("txtUpdateRentAmt_0"))->text(), QStringLiteral("50,000"));
    EXPECT_EQ(Box(dlg, QStringLiteral("txtUpdateRentAmt_1"))->text(), QStringLiteral("0")); // Null alone is empty
    EXPECT_EQ(Box(dlg, QStringLiteral("txtUpdateEtcAmt_3"))->text(), QString());
    // The row exists and gives no title, so the box is empty. The parking fee title appears only
    // when there is no row at all.
    EXPECT_EQ(Box(dlg, QStringLiteral("txtUpdateEtcTitle_0"))->text(), QString());
    EXPECT_EQ(RentList(dlg, 13)->currentText(), QStringLiteral("14"));
    EXPECT_EQ(RentList(dlg, 15)->currentText(), QStringLiteral("  --  중.장기요금 계산방식  --"));
    EXPECT_TRUE(Child<QCheckBox>(dlg, QStringLiteral("ChkSMS_1"))->isChecked());
    // The stored third message is nothing but blanks, so the default text takes its place. The
    // fourth has real text and loses only the blanks around it.
    EXPECT_EQ(Child<QPlainTextEdit>(dlg, QStringLiteral("txtUpdateSMSTitle_2"))->toPlainText(),
              DefaultSmsText(3));
    EXPECT_EQ(Child<QPlainTextEdit>(dlg, QStringLiteral("txtUpdateSMSTitle_3"))->toPlainText(),
              QStringLiteral("감사"));
    // 180 bytes, more than typing allows
    EXPECT_EQ(Child<QPlainTextEdit>(dlg, QStringLiteral("txtUpdateSMSTitle_4"))->toPlainText(),
              longName.repeated(3));
    EXPECT_EQ(Box(dlg, QStringLiteral("txtUpdateTax_6"))->text(), QStringLiteral("tax@rent.example"));
    EXPECT_EQ(Box(dlg, QStringLiteral("Text1_0"))->text(), QStringLiteral("보험사명"));

    // Saving at once writes back what was stored; the bad value becomes its list's choice.
    UpdateBox(dlg, 0)->setText(QStringLiteral("2148612341"));
    UpdateBox(dlg, 2)->setText(QStringLiteral("김대표"));
    // The row came without a registration number and a representative. Both had to be typed first,
    // or the required field check would have refused this save.
    dlg.BtnFunc_Click(0);
    // Read one by one: StpType1 keeps 9, StpType3 was Null and becomes its initial 1, StpType4
    // keeps 0, StpType5 held 'x' and becomes 0, SMS_Auto2 keeps 1. Together that is 91001.
    EXPECT_EQ(column(QStringLiteral("StpType1 || StpType3 || StpType4 || StpType5 || SMS_Auto2")).toString(),
              QStringLiteral("91001"));
    EXPECT_EQ(column(QStringLiteral("CompanyNm")).toString(), longName);
}

TEST_F(SetupDialogTest, WithoutARowTheDialogShowsItsInitialState) {
    dlgSetup dlg;
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(dlg.currentPage(), QStringLiteral("COMPANY"));
    EXPECT_EQ(UpdateBox(dlg, 1)->text(), QString());
    EXPECT_EQ(Box(dlg, QStringLiteral("txtUpdateEtcTitle_0"))->text(), QStringLiteral("주차료"));
    // Controls count from 0 and message texts from 1, so box 0 shows text 1. All eight switches
    // start off.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Child<QPlainTextEdit>(dlg, Indexed("txtUpdateSMSTitle", i))->toPlainText(),
                  DefaultSmsText(i + 1));
        EXPECT_FALSE(Child<QCheckBox>(dlg, Indexed("ChkSMS", i))->isChecked());
    }
    EXPECT_EQ(RentList(dlg, 0)->count(), 7);
    EXPECT_EQ(RentList(dlg, 6)->count(), 6);
    EXPECT_EQ(RentList(dlg, 3)->currentText(), QStringLiteral("주민등록번호 필수"));
    EXPECT_EQ(RentList(dlg, 13)->currentText(), QStringLiteral("14"));
    EXPECT_EQ(RentList(dlg, 11)->count(), 11);
    EXPECT_EQ(RentList(dlg, 7)->count(), 0); // filled only from a stored row
    auto* partner = Child<QComboBox>(dlg, QStringLiteral("CbBasicCd_0"));
    EXPECT_EQ(partner->currentText(), QStringLiteral("    - 거래처구분 - "));
    EXPECT_EQ(partner->currentIndex(), 0);
    EXPECT_FALSE(gBusy);
}

TEST_F(SetupDialogTest, CodeListsShowAndStoreTheChosenCode) {
    // Clears both code groups, so that the list lengths checked below come only from the four
    // codes added here.
    shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType IN ('01', '15')"));
    // Adds one code to a group and returns the number the database gave it. Group 15 feeds the
    // rent lists 7, 10 and 12, group 01 the partner lists.
    auto code = [this](const char* group, const char* name) {
        return shopScalar(QStringLiteral(
                              "INSERT INTO BasicCode (BasicType, Value1) VALUES (?, ?) RETURNING BasicCd"),
                          {QString::fromLatin1(group), QString::fromUtf8(name)})
            .toInt();
    };
    code("15", "일반고객");
    const int vip = code("15", "VIP고객");
    code("01", "보험사");
    const int garage = code("01", "정비공장");
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType7, StpType11, BasicCd1, RegDt) "
                           "VALUES ('상호', ?, NULL, ?, now())"),
            {vip, garage});
    dlgSetup dlg;
    EXPECT_EQ(RentList(dlg, 7)->currentIndex(), 1);
    EXPECT_EQ(RentList(dlg, 7)->currentText(), QStringLiteral("VIP고객"));
    // List 10 shows StpType11, not StpType10. It is Null here, so the list stands on its lead
    // entry.
    EXPECT_EQ(RentList(dlg, 10)->currentIndex(), 0);
    EXPECT_EQ(RentList(dlg, 10)->currentText(), QStringLiteral("  --  보험대차시  --"));
    EXPECT_EQ(RentList(dlg, 12)->itemText(0), QStringLiteral("  --  몇회 이용후  --"));
    // The lead entry plus the two codes of group 15.
    EXPECT_EQ(RentList(dlg, 12)->count(), 3);
    auto* partner = Child<QComboBox>(dlg, QStringLiteral("CbBasicCd_1"));
    EXPECT_EQ(partner->currentText(), QStringLiteral("정비공장"));
    EXPECT_EQ(Child<QComboBox>(dlg, QStringLiteral("CbBasicCd_0"))->currentText(),
              QStringLiteral("    - 거래처구분 - "));

    // Position 0 in list 7 means no choice and is stored as Null, which takes away the VIP고객 the
    // row had.
    RentList(dlg, 7)->setCurrentIndex(0);
    // Found by its text, so the test doesn't depend on how the codes are sorted.
    RentList(dlg, 12)->setCurrentIndex(RentList(dlg, 12)->findText(QStringLiteral("VIP고객")));
    FillRequired(dlg);
    dlg.BtnFunc_Click(0);
    EXPECT_TRUE(column(QStringLiteral("StpType7")).isNull());
    EXPECT_TRUE(column(QStringLiteral("StpType11")).isNull());
    EXPECT_EQ(column(QStringLiteral("StpType12")).toInt(), vip);
    // This partner list was never touched. The save must write the same code back, while partner
    // list 0, on its lead entry, stays Null.
    EXPECT_EQ(column(QStringLiteral("BasicCd1")).toInt(), garage);
    EXPECT_TRUE(column(QStringLiteral("BasicCd0")).isNull());
    EXPECT_EQ(GetStpType12(), QString::number(vip));
}

TEST_F(SetupDialogTest, SecretsAreStoredProtectedAndShownMasked) {
    {
        dlgSetup dlg;
        FillRequired(dlg);
        UpdateBox(dlg, 24)->setText(QStringLiteral("ftp-secret-1"));
        Box(dlg, QStringLiteral("txtUpdateTax_2"))->setText(QStringLiteral("tax-secret-2"));
        Box(dlg, QStringLiteral("txtUpdateTax_3"))->setText(QStringLiteral("link-secret-3"));
        dlg.BtnFunc_Click(0);
    }
    const char* const secrets[][2] = {
        {"RFTP_PASS", "ftp-secret-1"}, {"T_PWD", "tax-secret-2"}, {"T_KEY", "link-secret-3"}};
    // Keeps the protected texts exactly as stored, so that the second half can tell a value left
    // alone from one that was written again.
    QHash<QString, QString> stored;
    for (const auto& s : secrets) {
        const QString value = column(QString::fromLatin1(s[0])).toString();
        EXPECT_TRUE(value.startsWith(kSecretMarker)) << s[0];
        EXPECT_FALSE(value.contains(QString::fromLatin1(s[1]))) << s[0];
        stored.insert(QString::fromLatin1(s[0]), value);
    }
    {
        dlgSetup dlg;
        for (const QString& name :
             {Indexed("txtUpdate", 24), Indexed("txtUpdateTax", 2), Indexed("txtUpdateTax", 3)}) {
            SCOPED_TRACE(name.toStdString());
            QLineEdit* box = Box(dlg, name);
            EXPECT_EQ(box->echoMode(), QLineEdit::Password);
            // One asterisk for each character of the text.
            EXPECT_EQ(box->displayText(), QString(box->text().size(), QLatin1Char('*')));
            EXPECT_FALSE(box->testAttribute(Qt::WA_InputMethodEnabled));
        }
    }
    // Another key cannot read them back: they show empty, and a save keeps them unless retyped.
    gInstall.secretKey = newKey();
    msgs.clear();
    dlgSetup dlg;
    // Opening the dialog is enough to raise this, and it comes once, though three stored values
    // can't be read.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("SECRETKEY")));
    EXPECT_EQ(UpdateBox(dlg, 24)->text(), QString());
    Box(dlg, QStringLiteral("txtUpdateTax_2"))->setText(QStringLiteral("tax-secret-new"));
    dlg.BtnFunc_Click(0);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Its box was empty when saving. An empty box normally means Null, but here the stored text
    // has to survive unchanged, or opening with the wrong key and saving would destroy it.
    EXPECT_EQ(column(QStringLiteral("RFTP_PASS")).toString(), stored.value(QStringLiteral("RFTP_PASS")));
    EXPECT_EQ(column(QStringLiteral("T_KEY")).toString(), stored.value(QStringLiteral("T_KEY")));
    EXPECT_NE(column(QStringLiteral("T_PWD")).toString(), stored.value(QStringLiteral("T_PWD")));
    SecretError error;
    // The retyped value was protected with the new key, so it can be read with the key now in
    // force.
    EXPECT_EQ(RevealSecret(column(QStringLiteral("T_PWD")).toString(), &error),
              QStringLiteral("tax-secret-new"));
}

TEST_F(SetupDialogTest, RightsDecideWhatIsReadAndWhetherItIsSaved) {
    shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RegDt) VALUES ('저장된 상호', now())"));
    // The first of the seven flags is the read right. Without it neither the row nor the code
    // lists are read: the partner list lacks even its lead entry, which it has when only the row
    // is missing. The dialog is also marked as refused, for whoever wants to open it.
    actAs(7, "0111111"); // no read right
    {
        dlgSetup dlg;
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("[조회권한]")))
            << msgs.last().text.toStdString();
        EXPECT_EQ(UpdateBox(dlg, 1)->text(), QString());
        EXPECT_EQ(Child<QComboBox>(dlg, QStringLiteral("CbBasicCd_0"))->count(), 0);
        EXPECT_EQ(RentList(dlg, 7)->count(), 0);
        EXPECT_TRUE(OpenRefused(&dlg));
    }
    // Leaves only the next admin's rights in the table.
    shopSql(QStringLiteral("DELETE FROM AdminView"));
    msgs.clear();
    // The fourth flag is the update right. Loading works without a message, and the refusal comes
    // only when the user saves.
    actAs(8, "1110111"); // reads, may not update
    dlgSetup dlg;
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(UpdateBox(dlg, 1)->text(), QStringLiteral("저장된 상호"));
    FillRequired(dlg, QStringLiteral("바꾼 상호"));
    dlg.BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("[수정권한]"))) << msgs.last().text.toStdString();
    EXPECT_EQ(column(QStringLiteral("CompanyNm")).toString(), QStringLiteral("저장된 상호"));
}

} // namespace
