/*
 * Builds the settings dialog from tables of pages, lists and fields, and carries values between
 * its controls and a form map keyed by control name. Controls are found by object name, so the
 * names in those tables must match the ones the page builder gives. The constructor creates the
 * controls, applies initial values, checks the read right and then loads the stored row over them.
 * applyForm and formValues are the two directions of the same mapping, and a change to one usually
 * needs the matching change in the other.
 */
#include "office/ui/dlgSetup.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/app/OpenRefusal.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "office/SetupActions.h"
#include "office/ui/SetupPageBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

// The order matters: buildFrame must come first because the later steps look controls up by name,
// and the fixed lists need their items before a stored index can be selected.
dlgSetup::dlgSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgSetup"));
    setWindowTitle(QStringLiteral("환경설정"));
    BusyGuard busy(this); // the boxes' rules stay out of what the load writes
    buildFrame();
    // Links neighbouring boxes in pairs, from 0 to 1 up to 19 to 20, so 21 boxes form one tab
    // chain. All of them must exist by now.
    for (int i = 0; i < 20; ++i)
        setTabOrder(findChild<QWidget*>(SetupControlName("txtUpdate", i)),
                    findChild<QWidget*>(SetupControlName("txtUpdate", i + 1)));
    fillOptionLists();
    showSealImage();
    // Without the read right the user has been told so: the dialog with empty pages never shows.
    if (!CanRead(kSetupModuleCd)) {
        // The constructor still returns a complete object, but the code lists and the stored row
        // are not read.
        RefuseOpen(this);
        return;
    }
    if (!OpenDB())
        OpenDB();
    // Gives the code lists their entries with no code chosen. LoadSetup fills them again with the
    // stored code, so these entries are what remains if the row cannot be loaded.
    for (int i = 0; i < 3; ++i)
        fillCodeList(SetupControlName("CbBasicCd", i), QString());
    LoadSetup();
    CloseDB();
}

// Creates one tree node and one stacked page for each entry of SetupPageList, then the bottom row,
// and last the signal and key wiring that needs the finished controls.
void dlgSetup::buildFrame() {
    auto* picture2 = new QFrame(this);
    picture2->setObjectName(QStringLiteral("Picture2"));
    m_tree = new QTreeWidget(picture2);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    auto* treeLayout = new QVBoxLayout(picture2);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(m_tree);
    picture2->setFixedWidth(170);

    m_pages = new QStackedWidget(this);
    const QIcon nodeImage = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const SetupPage& page : SetupPageList()) {
        auto* node = new QTreeWidgetItem(m_tree, QStringList{page.nodeText});
        node->setIcon(0, nodeImage);
        // The node carries the page key, which is all that a tree selection passes on to
        // TreeView1_NodeClick.
        node->setData(0, Qt::UserRole, page.key);
        m_pages->addWidget(BuildSetupPage(page, m_pages));
    }
    {
        // The first widget added to a QStackedWidget is already its current page, so only the tree
        // needs setting here.
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(m_tree->topLevelItem(0)); // the company page shows first
    }
    // A click or the arrow keys on the tree choose the page.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        // Qt passes a null node when the tree has no current item any more.
        if (node)
            TreeView1_NodeClick(node->data(0, Qt::UserRole).toString());
    });

    auto* bottom = new QHBoxLayout;
    const char* const dates[] = {"※ 등록일시 : ", "※ 수정일시 : "};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf8(dates[i]), this);
        label->setObjectName(SetupControlName("lblSetupDt", i));
        bottom->addWidget(label);
    }
    bottom->addStretch();
    const char* const buttons[] = {"저장(F2)", "닫기(E)"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(buttons[i]), this);
        b->setObjectName(SetupControlName("BtnFunc", i));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
        // would then press one. Enter has its own actions here, through onEnter.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
        bottom->addWidget(b);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(picture2);
    top->addWidget(m_pages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    resize(860, 640);

    WireSetupBoxes(this, [this](BoxEnter action) { onEnter(int(action)); });
    WireSetupLists(this);
    auto* points = findChild<QLineEdit*>(SetupControlName("txtUpdate", 14));
    QPalette green = points->palette();
    green.setColor(QPalette::Text, QColor(0, 128, 0));
    points->setPalette(green);
    points->setToolTip(QStringLiteral("대여완료 합계금액 중 포인트로 적립할 비율(%), 0 ~ 100"));

    // Connects a button by object name and quietly skips a name that is not found. Looking for
    // QAbstractButton lets the same helper serve the push buttons and the SMS check boxes.
    auto clicked = [this](const QString& name, std::function<void()> action) {
        if (auto* b = findChild<QAbstractButton*>(name))
            connect(b, &QAbstractButton::clicked, this, std::move(action));
    };
    clicked(QStringLiteral("BtnSerchJuSo"), [this] { BtnSerchJuSo_Click(); });
    clicked(QStringLiteral("BtnFTPServer"), [this] { BtnFTPServer_Click(); });
    clicked(QStringLiteral("BtnE_Tax"), [this] { BtnE_Tax_Click(); });
    clicked(QStringLiteral("BtnReportsrh"), [this] { BtnReportsrh_Click(); });
    clicked(QStringLiteral("CommandButtonX1"), [this] { CommandButtonX1_Click(); });
    for (int i = 0; i < 2; ++i)
        clicked(SetupControlName("BtnReport", i), [this, i] { BtnReport_Click(i); });
    for (int i = 0; i < 8; ++i)
        clicked(SetupControlName("ChkSMS", i), [this, i] { ChkSMS_Click(i); });
    // The keys go by the control's own key events, as in the editors: a window shortcut is lost
    // while the window system has not yet given the dialog its activation back (after a message box).
    installEventFilter(this);
    // Covers the widgets that exist at this moment, so this loop has to stay after the pages and
    // buttons are built.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool dlgSetup::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Both keys are consumed, so QDialog does not also act on Esc and a parent widget does not see
    // the same press again. While gBusy is set the key is still consumed, but BtnFunc_Click does
    // nothing.
    if (key == Qt::Key_F2 || key == Qt::Key_Escape) {
        BtnFunc_Click(key == Qt::Key_F2 ? 0 : 1);
        return true;
    }
    return false;
}

void dlgSetup::fillOptionLists() {
    for (const SetupList& entry : SetupListList()) {
        auto* list = findChild<QComboBox*>(entry.name);
        list->clear();
        // A list with a code group is left empty here, because fillCodeList supplies its entries.
        if (entry.codeGroup.isEmpty()) {
            list->addItems(entry.items);
            list->setCurrentIndex(entry.initial);
        }
    }
    // Has to follow the loop: selecting an index in a combo box that has no items yet would select
    // nothing.
    applyForm(SetupInitialForm());
}

void dlgSetup::showSealImage() {
    auto* picture = findChild<QLabel*>(QStringLiteral("PicRptimg"));
    auto* empty = findChild<QLabel*>(QStringLiteral("Label10"));
    const QPixmap seal(SealImagePath());
    // The file must both exist and decode as an image; a damaged file is treated like a missing
    // one.
    const bool shown = QFileInfo::exists(SealImagePath()) && !seal.isNull();
    // The seal is fitted into the label less 8 pixels each way with its proportions kept: in a 108
    // by 88 label, a square image becomes 80 by 80. An empty pixmap clears a seal shown earlier.
    picture->setPixmap(shown ? seal.scaled(picture->size() - QSize(8, 8), Qt::KeepAspectRatio) : QPixmap());
    empty->setVisible(!shown);
}

// Besides the row, the call fills m_unreadSecrets, which SaveSetup needs later. When loading
// fails, the initial values stay in the controls.
void dlgSetup::LoadSetup() {
    QHash<QString, QString> row;
    if (!LoadSetupRow(&row, &m_unreadSecrets))
        return;
    applyForm(SetupFormFromRow(row));
}

// The name must be one that FindSetupList knows, since the entry is used without a test. Refilling
// replaces the entries and passes the code to select.
void dlgSetup::fillCodeList(const QString& name, const QString& code) {
    const SetupList* entry = FindSetupList(name);
    FillBasicCombo(findChild<QComboBox*>(name), entry->codeGroup, code, entry->caption);
}

// The value's type follows the control: text for boxes, a bool for check boxes, an index for fixed
// lists and a code for code lists. A field whose control is not found gets no entry.
SetupFormValues dlgSetup::formValues() const {
    SetupFormValues form;
    for (const SetupField& f : SetupFieldList()) {
        QWidget* w = findChild<QWidget*>(f.control);
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            form.insert(f.control, line->text());
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            form.insert(f.control, text->toPlainText());
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            form.insert(f.control, check->isChecked());
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            if (f.kind != FieldKind::Code) {
                form.insert(f.control, list->currentIndex());
                continue;
            }
            // The heading entry means no code chosen.
            const QString code = list->currentIndex() > 0 ? GetComboCode(list) : QString();
            // The "none" code is turned into empty text as well, so both ways of choosing nothing
            // give the same form value.
            form.insert(f.control, code == QString::number(kComboNone) ? QString() : code);
        }
    }
    return form;
}

void dlgSetup::applyForm(const SetupFormValues& form) {
    for (const SetupField& f : SetupFieldList()) {
        // A field missing from the form keeps what its control shows, so a partial form changes
        // only the fields it holds.
        if (!form.contains(f.control))
            continue;
        const QVariant v = form.value(f.control);
        // The branches mirror formValues. A code list is refilled with its code selected, while
        // another list takes the value as an index.
        QWidget* w = findChild<QWidget*>(f.control);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->setText(v.toString());
        else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
            text->setPlainText(v.toString());
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            check->setChecked(v.toBool());
        else if (auto* list = qobject_cast<QComboBox*>(w); list && f.kind == FieldKind::Code)
            fillCodeList(f.control, v.toString());
        else if (list)
            list->setCurrentIndex(v.toInt());
    }
}

// Reached from the tree and also called directly, for example when a save check fails, so it has
// to bring both the page and the tree mark into step.
void dlgSetup::TreeView1_NodeClick(const QString& key) {
    if (gBusy)
        return;
    const SetupPage* page = FindSetupPage(key.trimmed());
    if (!page)
        return;
    m_pages->setCurrentWidget(m_pages->findChild<QWidget*>(page->panel));
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = m_tree->topLevelItem(i);
        if (node->data(0, Qt::UserRole).toString() == page->key) {
            // Without the blocker, marking the node would emit currentItemChanged and call this
            // method again.
            const QSignalBlocker quiet(m_tree);
            m_tree->setCurrentItem(node);
        }
    }
    // A page that names no focus field leaves the focus where it is.
    if (QWidget* field = page->focus.isEmpty() ? nullptr : findChild<QWidget*>(page->focus))
        field->setFocus(Qt::OtherFocusReason);
}

// Matches the visible panel's object name against the page table, the same name
// TreeView1_NodeClick uses to find the panel. Empty text means no entry matched.
QString dlgSetup::currentPage() const {
    for (const SetupPage& page : SetupPageList()) {
        if (m_pages->currentWidget()->objectName() == page.panel)
            return page.key;
    }
    return QString();
}

void dlgSetup::onEnter(int action) {
    switch (BoxEnter(action)) {
    case BoxEnter::Save:
        BtnFunc_Click(0);
        break;
    case BoxEnter::Postcode:
        BtnSerchJuSo_Click();
        break;
    case BoxEnter::FtpTest:
        BtnFTPServer_Click();
        break;
    case BoxEnter::ETaxSignUp:
        BtnE_Tax_Click();
        break;
    case BoxEnter::ReportSearch:
        BtnReportsrh_Click();
        break;
    // These two values need no action from the dialog.
    case BoxEnter::None:
    case BoxEnter::Next:
        break;
    }
}
