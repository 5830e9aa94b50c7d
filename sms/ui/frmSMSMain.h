// Pellum's one window: frameless and fixed, titled "Pellum" (Orvessa knows a running copy by it),
// the account strip at the top, a toolbar of six positions over five pages laid on one another,
// and the credit gate that a send passes before the bulk-send window takes it.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QList>
#include <QWidget>
#include <functional>

class ChargesPage;
class HistoryPage;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class GroupSendPage;
class SendPage;
class SpreadGrid;
class TemplateCardSet;
class TemplateEditor;

class frmSMSMain : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    explicit frmSMSMain(QWidget* parent = nullptr);

    // The window's load: the grids and lists laid out, the account shown; with nothing left, the
    // word of it and the charge sheet.
    void Form_Load();

    // The send page's recipients (name in column 2, number in column 3), which the address book
    // and the Excel import fill.
    SpreadGrid* RecipientGrid() const;
    SendPage* sendPage() const { return m_send; }
    GroupSendPage* groupPage() const { return m_group; }
    // The templates of the category loaded last, in four columns.
    SpreadGrid* HiddenGrid() const { return m_hidden; }
    TemplateCardSet* cardSet(int set) const { return m_cards.value(set); }
    TemplateEditor* templateEditor() const { return m_editor; }
    HistoryPage* historyPage() const { return m_history; }
    // The central account's charges page; none when the edition made its own.
    ChargesPage* chargesPage() const { return m_charges; }
    // The position of the toolbar shown (0, 5, 1, 2, 3 or 4).
    int shownPosition() const { return m_shown; }

    // A category's templates into the hidden grid; the caller has opened the shop database.
    void GetTempLSub(int tempLCd);
    // Page `page` (from 0) of card set `set` from the hidden grid.
    void SetTempCards(int set, int page);
    // A toolbar position's button of a page not shown.
    void BtnToolbarDis_Click(int index);
    // The gate before a send: the account read again, nothing left, the page's checks (giving the
    // number of recipients, 0 when one refused), too few left; then the bulk-send window.
    void RunCreditGate(int sendType, const std::function<int()>& pageChecks);
    // The charge sheet, modal.
    void OpenChargeSheet();
    // The sender setup, modal; the account is shown again as the setup left it.
    void OpenSetup();
    // The account as GetSMSStatus read it last: the strip and the placeholder descriptions.
    void ShowAccountStatus();
    // The strip's count of messages left, from the account as read last.
    void showAccount();

    // Who opens the bulk-send window, with the send type (0 the send page, 1 the group page) and
    // the number of recipients: OpenPellumTransport unless a test puts its own in place; an empty
    // one restores it. Returns the previous one.
    using BulkSendOpener = std::function<void(frmSMSMain* window, int sendType, int count)>;
    static BulkSendOpener SetBulkSendOpener(BulkSendOpener opener);

    // The web-service edition's own pieces, set by its start before it makes the window: the
    // account shown at the load and on the send page (in place of the central account's strip and
    // its word when nothing is left), and the setup dialog of toolbar position 4. Unset: the
    // central-service edition's.
    struct Edition {
        std::function<void(frmSMSMain* window)> showAccount;
        std::function<void(frmSMSMain* window)> openSetup;
        // The end of the load after the shared layout, while busy: the edition shows its account,
        // clears the busy flag and checks the account its own way.
        std::function<void(frmSMSMain* window)> load;
        // The send page's send button, in place of the credit gate.
        std::function<void(frmSMSMain* window)> send;
        // The web buttons and the links under the pages: 0 the sign-up page, 1 the charge page.
        std::function<void(frmSMSMain* window, int index)> webPage;
        // The charges page (PlToolBg_2, holding CbMonthYear) made in place of the central
        // account's, and what showing it runs.
        std::function<QWidget*(frmSMSMain* window)> chargesPage;
        std::function<void(frmSMSMain* window)> showCharges;
        // The hand-off file's reading at the first activation, in place of the group-send page's.
        std::function<void(frmSMSMain* window)> readHandOff;
        // False: no group-send page and no toolbar position for it.
        bool groupSend = true;
        // The send list page (PlToolBg_1, with a public slot BtnSendListSerch_Click) in place of the
        // central history page.
        std::function<QWidget*(frmSMSMain* window)> historyPage;
        // What the template editor's "[보내는사람]", "[회신번호]" and "[회신팩스]" turn into; an
        // empty one is one the edition sends as written.
        std::function<QStringList()> placeholderValues;
    };
    static Edition SetEdition(Edition edition);

public Q_SLOTS:
    // The history page's search.
    void BtnSendListSerch_Click();

protected:
    bool firstActivation() override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildStrip();
    void buildToolbar();
    bool hasPosition(int index) const;
    void openWebPage(int index);
    QWidget* buildPanel(int index);
    void fillCards(QComboBox* list, int set, bool rememberedPage);
    void cardClicked(int set, int card);

    QWidget* m_background;
    QList<QWidget*> m_panels;
    QList<QPushButton*> m_dis, m_en;
    QList<TemplateCardSet*> m_cards;
    SendPage* m_send;
    HistoryPage* m_history;
    ChargesPage* m_charges = nullptr;
    GroupSendPage* m_group = nullptr;
    TemplateEditor* m_editor;
    SpreadGrid* m_hidden;
    QLabel* m_left;
    QLabel* m_version;
    QComboBox* m_year;
    QComboBox* m_editCategory;
    QComboBox* m_editSaveCategory;
    QComboBox* m_groupCategory = nullptr;
    QPlainTextEdit* m_groupMessage = nullptr;
    QList<QLabel*> m_groupInfo;
    QList<QLabel*> m_placeholders;
    int m_shown = 0;
    bool m_closing = false;
};
