// The launcher's wizard: welcome, progress and finish on one QWizard, titled
// "Quillon(R) 자동 업데이트 마법사". The progress page is the view the update's run writes to.
#pragma once

#include "updater/UpdateLauncher.h"

#include <QWizard>
#include <QWizardPage>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

class UpdateWizard;

enum UpdateWizardPage { kWelcomePage = 1, kProgressPage = 2, kFinishPage = 3 };

class WelcomePage : public QWizardPage {
    Q_OBJECT
public:
    explicit WelcomePage(const UpdateLauncher& launcher, QWidget* parent = nullptr);
};

class ProgressPage : public QWizardPage, public UpdateProgressView {
    Q_OBJECT
public:
    ProgressPage(UpdateLauncher& launcher, int modeFlag, QWidget* parent = nullptr);

    void initializePage() override;
    bool isComplete() const override { return false; }

    void setStatus(const QString& text) override;
    void setFileText(const QString& text) override;
    void setFileKb(const QString& text) override;
    void setTotalKb(const QString& text) override;
    void setFilesText(const QString& text) override;
    void setFileBar(int maximum) override;
    int fileBarValue() const override;
    void stepFileBar() override;
    void setTotalBar(int maximum) override;
    void stepTotalBar() override;
    void pressNext() override;

    bool transferring() const { return m_transferring; }

private:
    void begin();
    void transfer();

    UpdateLauncher& m_launcher;
    int m_modeFlag;
    bool m_begun = false;
    bool m_transferring = false;
    QLabel* m_status;
    QLabel* m_file;
    QLabel* m_fileKb;
    QLabel* m_totalKb;
    QLabel* m_files;
    QProgressBar* m_fileBar;
    QProgressBar* m_totalBar;
};

class FinishPage : public QWizardPage {
    Q_OBJECT
public:
    FinishPage(UpdateLauncher& launcher, QWidget* parent = nullptr);
    void initializePage() override;

private:
    void toggleNotes();

    UpdateLauncher& m_launcher;
    QPushButton* m_more;
    QTextEdit* m_notes;
};

class UpdateWizard : public QWizard {
    Q_OBJECT
public:
    // modeFlag 1: the silent check found updates (start on the progress page, no second check);
    // 2: the silent check still waits for the server (start on the progress page, which follows
    // the check and closes the wizard when it finds nothing); 0: started with "noauto" (start on
    // the welcome page).
    UpdateWizard(UpdateLauncher& launcher, int modeFlag, QWidget* parent = nullptr);

    // Brings the wizard to the front, for a second copy of the launcher.
    void bringToFront();

    void reject() override;

private:
    UpdateLauncher& m_launcher;
    ProgressPage* m_progress;
    bool m_cancelAsked = false;
};
