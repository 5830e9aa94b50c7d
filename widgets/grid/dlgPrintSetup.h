// "인쇄 설정": margins, print options, orientation and range of the grid print preview. Margins and
// options are kept in PrintS.ini for every later preview; orientation and range go to the previewed
// grid only. Controls of an array carry their index after an underscore ("Text1_2", "Check1_6").
//
// One dialog serves every preview: cancelling hides it with its values for the next opening; saving
// or Esc unloads it, so that the next opening reads PrintS.ini again.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

class dlgPrintSetup : public QDialog {
    Q_OBJECT
public:
    // The hidden dialog of the last cancel, or a new one loaded from PrintS.ini.
    static dlgPrintSetup* instance();
    ~dlgPrintSetup() override;

    // What the dialog holds, for the preview to apply.
    QString marginText(int side) const;
    bool portrait() const;
    // Check1 index: 0, 1, 3, 4, 5 or 6.
    bool option(int index) const;
    // The chosen Option1 index, 0 to 3.
    int range() const;
    QString pageText(int index) const;

    // Runs after a save wrote PrintS.ini, before the dialog returns; without it the save unloads.
    void setOnSaved(std::function<void(dlgPrintSetup&)> onSaved) { m_onSaved = std::move(onSaved); }
    // Drops the dialog and its values.
    void Unload();

public Q_SLOTS:
    void BtnPrint_Click();
    void BtnExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit dlgPrintSetup(QWidget* parent = nullptr);
    QWidget* buildPageTab();
    QWidget* buildMarginTab();
    QWidget* buildOptionTab();
    void Form_Load();
    void TabStrip1_Click(int index);
    void Option1_Click(int index);
    bool Form_KeyDown(int key);
    bool Text1_KeyPress(int index, QKeyEvent* event);

    QTabBar* m_tabs;
    QWidget* m_pages[3];
    QRadioButton* m_range[4];
    QLineEdit* m_pageBox[2];
    QRadioButton* m_orientation[2];
    QLineEdit* m_margin[4];
    QCheckBox* m_check[7] = {};
    QPushButton* m_save;
    QPushButton* m_cancel;
    std::function<void(dlgPrintSetup&)> m_onSaved;
};
