// The senders' one window: frameless and fixed, titled "Pellum" (Orvessa knows a running copy by it;
// Nerrow retitles it), the account strip at the top, a toolbar of six positions over five pages laid
// on one another. What differs between the programs, the window asks of its edition.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QList>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class SendPage;
class SmsEdition;
class SpreadGrid;
class TemplateCardSet;
class TemplateEditor;

class frmSMSMain : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    explicit frmSMSMain(std::unique_ptr<SmsEdition> edition, QWidget* parent = nullptr);
    ~frmSMSMain() override;

    SmsEdition& edition() const { return *m_edition; }

    // The window's load: the grids and lists laid out, then the edition's end of it.
    void Form_Load();

    // The send page's recipients (name in column 2, number in column 3), which the address book
    // and the Excel import fill.
    SpreadGrid* RecipientGrid() const;
    SendPage* sendPage() const { return m_send; }
    // The templates of the category loaded last, in four columns.
    SpreadGrid* HiddenGrid() const { return m_hidden; }
    TemplateCardSet* cardSet(int set) const { return m_cards.value(set); }
    TemplateEditor* templateEditor() const { return m_editor; }
    // The position of the toolbar shown (0, 5, 1, 2, 3 or 4).
    int shownPosition() const { return m_shown; }

    // A category's templates into the hidden grid; the caller has opened the shop database.
    void GetTempLSub(int tempLCd);
    // Page `page` (from 0) of card set `set` from the hidden grid.
    void SetTempCards(int set, int page);
    // The cards of the category chosen in `list` into card set `set`, at the page its bar
    // remembers or the first; the shop database is opened for it.
    void fillCards(QComboBox* list, int set, bool rememberedPage);
    // A toolbar position's button of a page not shown.
    void BtnToolbarDis_Click(int index);
    // The template editor's three descriptions of what its placeholders turn into, from the
    // edition's values.
    void showPlaceholders();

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
    void cardClicked(int set, int card);

    std::unique_ptr<SmsEdition> m_edition;
    QWidget* m_background;
    QList<QWidget*> m_panels;
    QList<QPushButton*> m_dis, m_en;
    QList<TemplateCardSet*> m_cards;
    SendPage* m_send;
    TemplateEditor* m_editor;
    SpreadGrid* m_hidden;
    QLabel* m_left;
    QLabel* m_version;
    QComboBox* m_year;
    QComboBox* m_editCategory;
    QComboBox* m_editSaveCategory;
    QList<QLabel*> m_placeholders;
    int m_shown = 0;
    bool m_closing = false;
};

// A sender's whole run: the shop's password taken before anything starts, the application (its
// name, the widgets' handlers, Qt's translations, the program's end leaving the event loop), then
// `start` with the arguments and the password; 1 when it shows no window, else the event loop's end.
using SmsProgramStart = frmSMSMain* (*)(const QStringList& arguments, const QString& password);
int RunSmsProgram(int argc, char* argv[], const QString& name, SmsProgramStart start);
