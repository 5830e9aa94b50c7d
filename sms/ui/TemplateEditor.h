// The template editor's left side: the category a template is saved under, its title and text
// with the byte counter, the new, save and delete actions, and the two floating helpers that
// insert at the caret: the palette of special characters and the panel of placeholder words.
// The cards on the right belong to the main window, which loads a card into the editor and
// reloads its cards when the editor has written.
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SpreadGrid;

// The 49 special characters in the palette's order; the palette shows the first 48.
QStringList SetSpecialChars();
inline constexpr int kPaletteCols = 8;
inline constexpr int kPaletteRows = 6;
// The placeholder words of the panel's 16 rows; rows 0 to 3 are the ones the bulk send fills.
QStringList TemplatePlaceholders();
inline constexpr int kInsertablePlaceholders = 4;
// The longest title and text a template keeps.
inline constexpr int kTemplateTitleChars = 50;
inline constexpr int kTemplateTitleBytes = 40;
inline constexpr int kTemplateTextChars = 160;

// One template written: an insert when `isNew`, else the change of the template `key` (0: none,
// nothing written). False when nothing was written; the failure has been told.
bool SaveTempLSub(bool isNew, int tempLCd, const QString& title, const QString& text, int key);

class TemplateEditor : public QWidget {
    Q_OBJECT
public:
    explicit TemplateEditor(QWidget* parent = nullptr);

    QComboBox* saveCategory() const { return m_category; }
    QLineEdit* subject() const { return m_subject; }
    QPlainTextEdit* textBox() const { return m_text; }
    QFrame* palette() const { return m_palette; }
    SpreadGrid* paletteGrid() const { return m_paletteGrid; }
    QFrame* placeholderPanel() const { return m_placeholders; }
    // The descriptions of rows 1 to 3 (sender name, call-back and fax number), set from the account.
    QList<QLabel*> accountDescriptions() const { return m_accountWords; }

    // A card of the editor's set: its text with the template's key, its title with its category.
    // An empty card empties the editor.
    void LoadCard(const QString& text, const QString& key, const QString& title, const QString& category);
    // "신규" and "다시쓰기": the editor empty, the focus in the text.
    void ClearEditor();
    void BtnSave_Click();
    void BtnDelete_Click();
    // `text` between the text before the caret and the rest; then the caret at the end.
    void InsertAtCaret(const QString& text);
    // The palette laid out and filled.
    void SetSpreadScDoc();
    void ShowPalette();
    void ShowPlaceholders();
    void BtnAutoChangeChr_Click(int row);

Q_SIGNALS:
    // A template was saved or deleted: the cards are read again before the editor empties.
    void written();

private:
    void countBytes();
    void holdTextLength();
    void insertPaletteCell(int col, int row);
    void placeFloating(QWidget* panel, QPoint windowAt);
    QFrame* buildPalette();
    QFrame* buildPlaceholders();

    QComboBox* m_category;
    QLineEdit* m_subject;
    QPlainTextEdit* m_text;
    QLabel* m_counter;
    QFrame* m_palette;
    SpreadGrid* m_paletteGrid;
    QFrame* m_placeholders;
    QList<QLabel*> m_accountWords;
    bool m_holding = false;
};
