/*
 * Checks the command table against three other sources: a list written out by hand, the ribbon
 * with its application menu, and the README. how() and presets() turn a table entry into short
 * texts, which are compared with the rows of kCommands. The comparisons run in both directions, so
 * an id missing on either side fails. Adding, removing or rewording a command therefore usually
 * means changing this list, the ribbon layout or the README along with the table.
 */
#include "shell/CommandTable.h"
#include "shell/RibbonLayout.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// One expected row. A command added to the table needs a row here as well, or the size and
// membership checks of the first test fail.
struct Expected {
    int id;
    // The letters and words are exactly what how() returns for an entry.
    const char* how;  // F front, S show, N new, M modal, or the action
    // Empty for commands that open no form and call no service.
    const char* form; // form or service
    // The text that presets() builds, so order counts: "gType=0; tab 0" does not match an entry
    // that sets the tab first.
    const char* set;  // what is set first, in order
};

// Every command of the ribbon and what it does.
const Expected kCommands[] = {
    {2001, "F", "frmMaininformation", ""},
    {2002, "F", "frmOrder", ""},
    {2003, "F", "frmRenter", ""},
    {2014, "F", "frmRenterPayment", ""},
    {2015, "F", "frmRenterDelay", ""},
    {2020, "F", "frmRenterLong", ""},
    {2025, "F", "frmCarCurOrder", ""},
    {2026, "F", "frmCarCurOrderTime", ""},
    {2027, "F", "frmOrder_INSU", ""},
    {3001, "F", "frmCarCode", ""},
    {3002, "F", "frmCar", ""},
    {3003, "F", "frmCarRule", ""},
    {3004, "F", "frmCarAccident", ""},
    {3005, "F", "frmCarRepair3", ""},
    {3006, "F", "frmCarRepair4", ""},
    {3007, "F", "frmCarLocation", ""},
    {3010, "F", "frmCarInSuPayList", ""},
    {3011, "F", "frmCarService", ""},
    {3012, "F", "frmCarServiceTarget", ""},
    {3013, "F", "frmCarSomo", ""},
    {3014, "F", "frmCarSomoTarget", ""},
    {3017, "F", "frmCarHarbuPayList", ""},
    {3018, "F", "frmCarBuy", ""},
    {4001, "F", "frmCustomer", ""},
    {4003, "F", "frmCompany", ""},
    {4005, "F", "frmAgent", ""},
    {4007, "F", "frmBlacklist", ""},
    {6001, "F", "frmCashPayment", ""},
    {6002, "F", "frmTaxReport", ""},
    {6011, "F", "frmMonthCar", ""},
    {6012, "F", "frmMonthDays", ""},
    {9817, "F", "frmBoard", ""},

    {6006, "S", "dlgCIDList", ""},
    {6009, "S", "frmBoardNotice", ""},
    {6010, "S", "frmBoardFree", ""},
    {7030, "S", "frmAdmin", ""},

    {2004, "N", "frmRenterTypeSub", "tab 0"},
    {2005, "N", "frmRenterTypeSub", "tab 1"},
    {2006, "N", "frmRenterTypeSub", "tab 2"},
    {2007, "N", "frmRenterTypeSub", "tab 3"},
    {2009, "N", "frmRenterType", "tab 0"},
    {2010, "N", "frmRenterType", "tab 1"},
    {2011, "N", "frmRenterType", "tab 2"},
    {2012, "N", "frmRenterType", "tab 3"},
    {2013, "N", "frmRenterType", "tab 4"},
    {2018, "N", "frmCarCurStatus", "gType=0; tab 0"},
    {2019, "N", "frmCarCurStatus", "gType=1; tab 1"},
    {3008, "N", "frmCarInsu", ""},
    {3015, "N", "frmCarHarbu", "nType=DAY"},
    {6003, "N", "frmRentPrint", "tab 0"},
    {6014, "N", "frmPrintMonthSum", ""},

    {5001, "N", "frmRentDaybyDaySum", "pType=2"},
    {5002, "N", "frmRentDaybyDaySum", "pType=3"},
    {5003, "N", "frmRentDaybyDaySum", "pType=0"},
    {5004, "N", "frmRentDaybyDaySum", "pType=1"},
    {5005, "N", "frmRentMonthSum", ""},

    {5008, "N", "frmRentDayCodeSum", "gType=0; pDtType=0"},
    {5009, "N", "frmRentDayCodeSum", "gType=0; pDtType=1"},
    {5010, "N", "frmRentSum", "gType=0"},
    {5013, "N", "frmRentDayCodeSum", "gType=1; pDtType=0"},
    {5014, "N", "frmRentDayCodeSum", "gType=1; pDtType=1"},
    {5015, "N", "frmRentSum", "gType=1"},
    {5018, "N", "frmRentDayCodeSum", "gType=2; pDtType=0"},
    {5019, "N", "frmRentDayCodeSum", "gType=2; pDtType=1"},
    {5020, "N", "frmRentSum", "gType=2"},
    {5023, "N", "frmRentDayCodeSum", "gType=3; pDtType=0"},
    {5024, "N", "frmRentDayCodeSum", "gType=3; pDtType=1"},
    {5025, "N", "frmRentSum", "gType=4"},
    {5028, "N", "frmRentDayCodeSum", "gType=8; pDtType=0"},
    {5029, "N", "frmRentDayCodeSum", "gType=8; pDtType=1"},
    {5030, "N", "frmRentSum", "gType=8"},
    {5052, "N", "frmRentDayCodeSum", "gType=9; pDtType=0"},
    {5053, "N", "frmRentDayCodeSum", "gType=9; pDtType=1"},
    {5054, "N", "frmRentSum", "gType=9"},
    {5033, "N", "frmRentDayCodeSum", "gType=4; pDtType=0"},
    {5034, "N", "frmRentDayCodeSum", "gType=4; pDtType=1"},
    {5035, "N", "frmRentSum", "gType=3"},
    {5038, "N", "frmRentDayCodeSum", "gType=5; pDtType=0"},
    {5039, "N", "frmRentDayCodeSum", "gType=5; pDtType=1"},
    {5040, "N", "frmRentSum", "gType=5"},
    {5043, "N", "frmRentDayCodeSum", "gType=6; pDtType=0"},
    {5044, "N", "frmRentDayCodeSum", "gType=6; pDtType=1"},
    {5045, "N", "frmRentSum", "gType=6"},
    {5048, "N", "frmRentDayCodeSum", "gType=7; pDtType=0"},
    {5049, "N", "frmRentDayCodeSum", "gType=7; pDtType=1"},
    {5050, "N", "frmRentSum", "gType=7"},

    {3023, "M", "dlgUpdateCarCodeAmtDiscount", ""},
    {4006, "M", "dlgUpdateCustomerLevel", ""},
    {6013, "M", "dlgHoliday", ""},
    {9811, "M", "frmNotice", ""},

    {7001, "M", "dlgBasicCode", "SetBasicType(11); nFrmNm=MDI"},
    {7002, "M", "dlgBasicCode", "SetBasicType(15); nFrmNm=MDI"},
    {7003, "M", "dlgBasicCode", "SetBasicType(12); nFrmNm=MDI"},
    {7004, "M", "dlgBasicCode", "SetBasicType(13); nFrmNm=MDI"},
    {7005, "M", "dlgBasicCode", "SetBasicType(19); nFrmNm=MDI"},
    {7006, "M", "dlgBasicCode", "SetBasicType(16); nFrmNm=MDI"},
    {7007, "M", "dlgBasicCode", "SetBasicType(20); nFrmNm=MDI"},
    {7008, "M", "dlgBasicCode", "SetBasicType(01); nFrmNm=MDI"},
    {7009, "M", "dlgBasicCode", "SetBasicType(02); nFrmNm=MDI"},
    {7010, "M", "dlgBasicCode", "SetBasicType(03); nFrmNm=MDI"},
    {7011, "M", "dlgBasicCode", "SetBasicType(05); nFrmNm=MDI"},
    {7012, "M", "dlgBasicCode", "SetBasicType(55); nFrmNm=MDI"},

    {7031, "M", "dlgSetup", ""},
    {7033, "M", "dlgSetup", "TreeView1_NodeClick(COMPANY)"},
    {7034, "M", "dlgSetup", "TreeView1_NodeClick(SETUP)"},
    {7035, "M", "dlgSetup", "TreeView1_NodeClick(ETCAMT)"},
    {7036, "M", "dlgSetup", "TreeView1_NodeClick(ACCOUNT)"},
    {7037, "M", "dlgSetup", "TreeView1_NodeClick(REPORTIMG)"},
    {7038, "M", "dlgSetup", "TreeView1_NodeClick(FtpServer)"},
    {7039, "M", "dlgSetup", "TreeView1_NodeClick(COMPANY)"},
    {7040, "M", "dlgSetup", "TreeView1_NodeClick(COMPANY)"},
    {7041, "M", "dlgSetup", "TreeView1_NodeClick(COMPANY)"},
    {7042, "M", "dlgSetup", "TreeView1_NodeClick(COMPANY)"},
    {7043, "M", "dlgSetup", "TreeView1_NodeClick(INSUAMT)"},
    {7044, "M", "dlgSetup", "TreeView1_NodeClick(CCUSTOMER)"},

    {6005, "service", "MakeSMSFileFromGrid", ""},
    {9812, "service", "OpenRemoteSupport", ""},
    {9813, "home", "", ""},
    {9819, "manual", "", ""},
    {9814, "exit", "", ""},
    {9815, "closeall", "", ""},
    {9816, "reset", "", ""},

    {3019, "message", "", ""},
    {3020, "message", "", ""},
    {3021, "message", "", ""},
    {3022, "message", "", ""},
    {3024, "message", "", ""},
    {4002, "message", "", ""},
    {6004, "message", "", ""},
    {6007, "message", "", ""},
    {6008, "message", "", ""},
};

// The open mode matters only when the action opens a form; for other actions it is ignored.
std::string how(const CommandEntry& e) {
    switch (e.action) {
    case CommandAction::OpenForm:
        switch (e.mode) {
        case OpenMode::Front:
            return "F";
        case OpenMode::Show:
            return "S";
        case OpenMode::New:
            return "N";
        case OpenMode::Modal:
            return "M";
        }
        // Reached only by a mode outside the four above. Without the break such an entry would
        // fall into the next case and pass for a message.
        break;
    case CommandAction::Message:
        return "message";
    case CommandAction::HomePage:
        return "home";
    case CommandAction::ManualPage:
        return "manual";
    case CommandAction::Exit:
        return "exit";
    case CommandAction::CloseAll:
        return "closeall";
    case CommandAction::ResetStartPage:
        return "reset";
    case CommandAction::Service:
        return "service";
    }
    // Matches no row of kCommands, so an action not handled above fails the comparison instead of
    // going unnoticed.
    return "?";
}

// Joins what is set on the form in the entry's own order. A preset gType of 0 followed by tab 0
// becomes "gType=0; tab 0", and an entry without presets gives an empty text. Numbers and texts
// look alike here, which is why the type of a value is checked separately in the first test.
std::string presets(const CommandEntry& e) {
    QStringList parts;
    for (const FormPreset& p : e.presets) {
        if (p.kind == FormPreset::Tab)
            parts << QStringLiteral("tab ") + p.value.toString();
        else if (p.kind == FormPreset::Call)
            parts << p.name + '(' + p.value.toString() + ')';
        else
            parts << p.name + '=' + p.value.toString();
    }
    return parts.join(QStringLiteral("; ")).toStdString();
}

TEST(CommandTable, EveryCommandWithItsModeAndWhatIsSetFirst) {
    QSet<int> expectedIds;
    for (const Expected& x : kCommands) {
        // Adds the command id to the failure messages, which otherwise would not tell the rows of
        // the loop apart.
        SCOPED_TRACE(x.id);
        expectedIds << x.id;
        const CommandEntry* e = FindCommand(x.id);
        // Stops the whole test at the first missing command, because the lines below read through
        // the pointer.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(how(*e), x.how);
        EXPECT_EQ(e->form.toStdString(), x.form);
        EXPECT_EQ(presets(*e), x.set);
        EXPECT_FALSE(e->caption.isEmpty());
    }
    // The set drops repeated ids, so the sizes agree only if no id is listed twice in kCommands.
    EXPECT_EQ(expectedIds.size(), qsizetype(std::size(kCommands)));
    // Nothing more in the table than what is listed.
    for (const CommandEntry& e : CommandTable())
        EXPECT_TRUE(expectedIds.contains(e.id)) << e.id;
    // Together with the lookups above this also rules out an id that stands twice in the table,
    // which the membership check alone would let pass.
    EXPECT_EQ(CommandTable().size(), qsizetype(std::size(kCommands)));
    // Report grouping numbers differ by form: the same car grouping is 3 daily and 4 monthly.
    EXPECT_EQ(FindCommand(5023)->presets.first().value.toInt(), 3);
    // The neighbouring group has the two numbers the other way round: 5033 is 4 and 5035 is 3.
    // Making them uniform would change what the reports group by.
    EXPECT_EQ(FindCommand(5025)->presets.first().value.toInt(), 4);
    // Grouping numbers and tab indexes are numbers, not texts, when set on a form.
    EXPECT_EQ(FindCommand(2018)->presets.first().value.typeId(), QMetaType::Int);
}

TEST(CommandTable, MessagesAsTheSystemGivesThem) {
    const QString later = QStringLiteral("서비스 준비중 : 업데이트 예정사항입니다.!!!");
    // Seven of the nine message commands share one text, title and icon; 6007 and 6008 are checked
    // on their own below.
    for (int id : {3019, 3020, 3021, 3022, 3024, 4002, 6004}) {
        SCOPED_TRACE(id);
        const CommandEntry* e = FindCommand(id);
        EXPECT_EQ(e->text, later);
        EXPECT_EQ(e->title, QStringLiteral("업데이트 예정"));
        EXPECT_EQ(e->icon, MsgIcon::Information);
    }
    const CommandEntry* receipt = FindCommand(6007);
    // The text is compared exactly, including the space at its end.
    EXPECT_EQ(receipt->text,
              QStringLiteral("현금영수증 실시간 발행 및 일괄발행 서비스는 ★별도 문의★ 하셔야 합니다. "));
    EXPECT_EQ(receipt->title, QStringLiteral("별도문의"));
    EXPECT_EQ(receipt->icon, MsgIcon::Critical);
    const CommandEntry* mail = FindCommand(6008);
    EXPECT_EQ(
        mail->text,
        QStringLiteral("이메일 발송 및 사용환경에 의하여 ★별도 문의★ 하셔야 합니다. (Outlook 기본환경)"));
    EXPECT_EQ(mail->title, QStringLiteral("별도문의"));
    EXPECT_EQ(mail->icon, MsgIcon::Critical);
}

TEST(CommandTable, RibbonAndTableSpeakTheSameIds) {
    // Ids that run a command when chosen. Each of them must be in the table.
    QSet<int> reported;
    // Drop-downs are kept apart because their own id normally runs nothing. The last check works
    // both ways: 7031 must be found in the table, and no other drop-down may be.
    QSet<int> dropDowns;
    for (const AppMenuEntry& m : AppMenuEntries())
        reported << m.id;
    for (const RibbonTab& t : RibbonTabs()) {
        for (const RibbonGroup& g : t.groups) {
            for (const RibbonControl& c : g.controls) {
                // Only the control's own id depends on its kind; the entries below it are
                // collected for every control, as each of them can be chosen.
                if (c.kind == RibbonKind::DropDown)
                    dropDowns << c.id;
                else
                    reported << c.id;
                for (const RibbonItem& item : c.entries)
                    reported << item.id;
            }
        }
    }
    // Every control that runs a command finds it in the table, and every command has a control.
    for (int id : reported)
        EXPECT_NE(FindCommand(id), nullptr) << id;
    // A command may also be reached through a drop-down's own id, so both sets count as having a
    // control.
    for (const CommandEntry& e : CommandTable())
        EXPECT_TRUE(reported.contains(e.id) || dropDowns.contains(e.id)) << e.id;
    // The drop-downs themselves are not commands, but for the settings one.
    for (int id : dropDowns)
        EXPECT_EQ(FindCommand(id) != nullptr, id == 7031) << id;
}

// The README's list of what the suite does not do names every command that only shows a message,
// as the ribbon captions it and with the text it shows, and no command that opens a screen.
TEST(CommandTable, TheReadmeListsTheMessageOnlyCommandsAndNoOther) {
    // The source directory is a string literal joined to the file name at compile time, so the
    // test does not depend on the directory it is run from.
    QFile readme(QStringLiteral(ORV_SOURCE_DIR "/README.md"));
    // Text mode turns Windows line ends into plain newlines, which the searches for headings below
    // rely on.
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(readme.readAll());
    // The newlines on both sides make it match the whole heading line, not a mention in a sentence
    // or a longer heading.
    const qsizetype from = text.indexOf(QStringLiteral("\n## What the suite does not do yet\n"));
    ASSERT_GE(from, 0);
    // Starts one character further on, or the search would find the same heading again. If this is
    // the last section, nothing is found and the length -1 takes the rest of the file.
    const qsizetype to = text.indexOf(QStringLiteral("\n## "), from + 1);
    const QString section = text.mid(from, to < 0 ? -1 : to - from);
    // "| 3019 | 주유관리 (fuel) | "서비스 준비중 : ..." |"
    const QRegularExpression row(QStringLiteral("^\\| (\\d{4}) \\| ([^|(]+?)(?: \\([^)]*\\))? \\| \"(.*)\" \\|$"),
                                 QRegularExpression::MultilineOption);
    QMap<int, std::pair<QString, QString>> listed;
    // Captures the id, the caption without its bracketed translation, and the text between the
    // quotes. The sample row above gives 3019, 주유관리 and the message. The multiline option lets the
    // pattern match at each line, and lines that do not start with a four-digit id are passed
    // over.
    for (auto m = row.globalMatch(section); m.hasNext();) {
        const QRegularExpressionMatch r = m.next();
        // Has to come before the insert, which would silently replace the earlier row with the
        // same id.
        EXPECT_FALSE(listed.contains(r.captured(1).toInt())) << "listed twice: " << r.captured(1).toStdString();
        listed.insert(r.captured(1).toInt(), {r.captured(2), r.captured(3)});
    }
    // If the README's row format changes and nothing matches, the test stops here with one failure
    // instead of one for each command.
    ASSERT_FALSE(listed.isEmpty());
    QSet<int> messageOnly;
    for (const CommandEntry& e : CommandTable()) {
        if (e.action != CommandAction::Message)
            continue;
        // Collected for the loop below, which checks the opposite direction.
        messageOnly << e.id;
        SCOPED_TRACE(e.id);
        // Must be checked before listed[e.id] is used: on a map that is not const, the operator
        // inserts an empty row for a missing key, and the second loop would then take it for a
        // README entry.
        if (!listed.contains(e.id)) {
            ADD_FAILURE() << "not listed: " << e.caption.toStdString();
            continue;
        }
        EXPECT_EQ(listed[e.id].first, e.caption);
        // The text of 6007 ends in a space. Trimming the table's side lets the README give it
        // without one.
        EXPECT_EQ(listed[e.id].second, e.text.trimmed());
    }
    // Catches rows left behind in the README, such as a command that used to show a message and
    // now opens a screen.
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        const CommandEntry* e = FindCommand(it.key());
        // The failure message further down reads the entry, so an unknown id is reported and
        // skipped first. The failure does not end the test, so one run names all the stale rows.
        if (!e) {
            ADD_FAILURE() << "no such command: " << it.key();
            continue;
        }
        EXPECT_TRUE(messageOnly.contains(it.key()))
            << it.key() << " " << e->caption.toStdString() << " opens " << e->form.toStdString();
    }
}

} // namespace
