/*
 * Builds the form for one bad-customer entry and moves the data between its boxes and a
 * BlackEntry. Sp_GetCustomerSub fills the boxes and leaves the entry's key in the heading's tag;
 * write() gathers boxes and key again and inserts or updates according to pboolAdd. The remaining
 * overrides give EditDialog the master database connection, the check of the name and the phrase
 * that names the person, which checkInput has to store first.
 */
#include "customers/ui/dlgUpdateBlacklist.h"

#include "core/db/CentralDb.h"
#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "core/settings/OfficeClock.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/WidgetTag.h"
#include "customers/BlacklistStore.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

dlgUpdateBlacklist::dlgUpdateBlacklist(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("불량고객 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateBlacklist"));
    setCaptions(QStringLiteral("불량고객"));
    m_refreshBeforeMessage = true;
    m_doneTitle = QStringLiteral("불량고객");
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_key = MakeSectionHeading(QStringLiteral("1. 인적정보"), page);
    m_key->setObjectName(QStringLiteral("LblKey"));
    grid->addWidget(m_key, 0, 0, 1, 2);
    const QString captions[4] = {QStringLiteral("고객성명"), QStringLiteral("주민번호"),
                                 QStringLiteral("전화번호"), QStringLiteral("등 록 자")};
    // The heading takes grid row 0, so boxes 0 to 3 land in rows 1 to 4; the notice and the memo
    // below count on that with rows 5 and 6.
    for (int i = 0; i < 4; ++i) {
        m_box[i] = addBox(i, captions[i]);
        grid->addWidget(field(i).caption, i + 1, 0);
        grid->addWidget(field(i).panel, i + 1, 1);
    }
    auto* notice =
        new QLabel(QStringLiteral("(개인정보 보호법에 따라 전체 주민등록번호는 저장하지 못합니다.)"), page);
    notice->setObjectName(QStringLiteral("LblNotice"));
    notice->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    grid->addWidget(notice, 5, 1);
    m_remark = addMemo(4, QStringLiteral("불량사유"));
    m_remark->setMinimumHeight(110);
    grid->addWidget(field(4).caption, 6, 0, Qt::AlignTop);
    grid->addWidget(field(4).panel, 6, 1);
    grid->setColumnStretch(1, 1);
    body()->addWidget(page);

    // Byte limits by box index. Each handler captures its own limit by value, because this array
    // is gone by the time the user types.
    const int bytes[4] = {50, 14, 15, 50};
    for (int i = 0; i < 4; ++i) {
        OnBoxChange(m_box[i], [i, limit = bytes[i]](const BoxText& now) {
            // Text that changes while the busy flag is set passes through unmasked and uncut.
            if (gBusy)
                return now;
            if (i == 1)
                return LimitByteLen(MaskJuminInput(now), limit);
            if (i == 2) {
                const QString t = FormatTelNo(now.text);
                // Formatting can change the length, so the old caret position no longer fits and
                // the caret goes to the end.
                return LimitByteLen(BoxText{t, int(t.size())}, limit);
            }
            return LimitByteLen(now, limit);
        });
        SelectAllText(m_box[i]);
    }
    NumKeyOnly(m_box[2]);
    LimitByteLen(m_remark, 250);
    EnterToNext(m_box[0], m_box[1]);
    EnterToNext(m_box[1], m_box[2]);
    EnterToNext(m_box[2], m_box[3]);
    EnterToNext(m_box[3], m_remark);
    // Only a new entry gets the company name as its registrar; an existing one shows the stored
    // name.
    if (pboolAdd)
        m_box[3]->setText(GetCompanyNm());
    watchKeys();
    resize(520, 420);
}

bool dlgUpdateBlacklist::openConnection() {
    // The second attempt runs only when the first one fails.
    return OpenMasterDB() || OpenMasterDB();
}

bool dlgUpdateBlacklist::Sp_GetCustomerSub(int subCd) {
    return loadRecord([&] {
        BlackEntry e;
        const WriteResult r = ReadBlackEntry(subCd, &e);
        // A failed read leaves before any box or the key is touched.
        if (r != WriteResult::Done)
            return r;
        SetTag(m_key, QString::number(e.key));
        m_box[0]->setText(e.name);
        m_box[1]->setText(e.jumin);
        m_box[2]->setText(e.tel);
        m_box[3]->setText(e.regNm);
        m_remark->setPlainText(e.remark);
        return WriteResult::Done;
    });
}

bool dlgUpdateBlacklist::checkInput() {
    if (!checkRequired(m_box[0], 0))
        return false;
    m_name = m_box[0]->text();
    return true;
}

WriteResult dlgUpdateBlacklist::write() {
    BlackEntry e;
    e.key = GetTag(m_key).toInt();
    e.name = m_box[0]->text();
    e.jumin = m_box[1]->text();
    e.tel = m_box[2]->text();
    e.regNm = m_box[3]->text();
    e.remark = m_remark->toPlainText();
    return pboolAdd ? InsertBlackEntry(e, OfficeToday()) : UpdateBlackEntry(e);
}

QString dlgUpdateBlacklist::objectPhrase() const {
    return m_name + QStringLiteral("님에 대한 정보를 ");
}

void dlgUpdateBlacklist::saved() {
    pFrm.clear();
}
