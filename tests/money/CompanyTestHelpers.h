// The partner tests' shop: three partner types, two branches, two staff members, and a session
// helper that sets the user and branch (all rights unless a rights string is given).
#pragma once

#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"

#include <QLineEdit>
#include <QWidget>

// Rebuilds the same rows before each test and keeps their generated keys in members, so tests name
// garage or suwon and not fixed numbers. Rights take the way through the database: session()
// stores them in AdminView and LoadAdminView() reads them back. SetUp ends as kim with all rights
// and branch 0, and a test calls session() again to change that. The remaining helpers store
// partners and trades, read them back, and find a dialog's input boxes.
class CompanyTest : public DbTest {
protected:
    MessageCapture msgs;
    int insurer = 0, garage = 0, dealer = 0;
    int gangnam = 0, suwon = 0;
    int kim = 0, lee = 0;

    void SetUp() override {
        DbTest::SetUp();
        // Trades refer to partners, and partners to type codes and staff, so the deletes go from
        // the referring tables to those referred to.
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        shopSql(QStringLiteral("DELETE FROM CompanyTrade"));
        shopSql(QStringLiteral("DELETE FROM Company"));
        // One database serves the whole suite: each test starts from the same rows.
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '01'"));
        shopSql(QStringLiteral("DELETE FROM Agent"));
        // Only these two logins are removed; other staff rows stay.
        shopSql(QStringLiteral("DELETE FROM Admin WHERE LoginID IN ('kimreg', 'leeedit')"));
        const QString code =
            QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('01', ?) RETURNING BasicCd");
        insurer = shopScalar(code, {QStringLiteral("보험사")}).toInt();
        garage = shopScalar(code, {QStringLiteral("정비공장")}).toInt();
        dealer = shopScalar(code, {QStringLiteral("딜러")}).toInt();
        const QString branch = QStringLiteral(
            "INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES (?, '0', getdate()) RETURNING AgentCd");
        gangnam = shopScalar(branch, {QStringLiteral("강남점")}).toInt();
        suwon = shopScalar(branch, {QStringLiteral("수원점")}).toInt();
        const QString admin =
            QStringLiteral("INSERT INTO Admin (AdminNm, LoginID) VALUES (?, ?) RETURNING AdminCd");
        kim = shopScalar(admin, {QStringLiteral("김등록"), QStringLiteral("kimreg")}).toInt();
        lee = shopScalar(admin, {QStringLiteral("이수정"), QStringLiteral("leeedit")}).toInt();
        session(kim, 0);
    }
    void TearDown() override {
        // User 0 gets no AdminView row, so no rights of the test's user are carried on. This needs
        // the database and so comes before the base class's TearDown.
        session(0, 0);
        DbTest::TearDown();
    }
    // The user and branch of the session; `rights` the seven flags of "K0000" (empty: all).
    static void session(int adminCd, int agentCd, const QString& rights = {}) {
        gAdminCd = adminCd;
        gAdminNm = QStringLiteral("직원");
        gApprove = QStringLiteral("0");
        gAgentCd = agentCd;
        // The old row goes first, so a second call for the same user replaces the rights instead
        // of adding another row.
        shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = ?"), {adminCd});
        if (!rights.isEmpty()) {
            // The statement has eight marks: the user and seven flags. "1000000" binds the user,
            // one '1' and six '0'; a string of another length would not match the marks.
            QVariantList p{adminCd};
            for (QChar c : rights)
                p << QString(c);
            shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'K0000', ?, ?, ?, ?, ?, ?, ?)"), p);
        } else if (adminCd != 0) {
            shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'K0000', '1', '1', '1', '1', '1', '1', '1')"),
                    {adminCd});
        }
        // A failed open leaves only this function, with the rights not reloaded; the caller
        // continues.
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    // A stored partner; `columns` names the further columns set from `values`.
    int addCompany(const QString& name, int type, const QString& status = QStringLiteral("1"),
                   const QStringList& columns = {}, const QVariantList& values = {}) {
        QString cols = QStringLiteral("CorpNm, CorpType, CorpStatus, AdminCd");
        QString marks = QStringLiteral("?, ?, ?, ?");
        // Names and marks grow together: one further column makes five of each. `values` must
        // therefore have the same number and order as `columns`.
        for (const QString& c : columns) {
            cols += QStringLiteral(", ") + c;
            marks += QStringLiteral(", ?");
        }
        QVariantList p{name, type, status, kim};
        p << values;
        return shopScalar(QStringLiteral("INSERT INTO Company (") + cols + QStringLiteral(") VALUES (") + marks +
                              QStringLiteral(") RETURNING CorpCd"),
                          p)
            .toInt();
    }
    // The open amount is derived: 100000 with 30000 paid stores 70000 in DelayAmt, and paying more
    // than the amount makes it negative.
    void addTrade(int corpCd, qint64 amount, qint64 paid) {
        shopSql(QStringLiteral("INSERT INTO CompanyTrade (CorpCd, TradeDt, TAmt, InAmt, DelayAmt) "
                               "VALUES (?, '2026-12-01', ?, ?, ?)"),
                {corpCd, amount, paid, amount - paid});
    }
    int companies(const QString& where = QStringLiteral("true"), const QVariantList& p = {}) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM Company WHERE ") + where, p).toInt();
    }
    // The column name is joined into the text because SQL can't bind a name; only the key is
    // bound.
    QVariant column(const QString& col, int corpCd) {
        return shopScalar(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM Company WHERE CorpCd = ?"),
                          {corpCd});
    }
    // Searches the dialog's children at any depth, so 3 finds txtUpdate_3. The result is null when
    // there is no such box.
    static QLineEdit* box(QWidget& dlg, int i) {
        return dlg.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i));
    }
};
