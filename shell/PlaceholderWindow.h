// Stands in for a screen that is not built yet: titled with the command's caption, it says that
// the screen comes later and what the command would have set on it. It does nothing else.
#pragma once

#include "shell/CommandTable.h"

#include <QDialog>
#include <QWidget>

class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    PlaceholderWindow(const QString& form, const QString& caption, const QList<FormPreset>& presets = {},
                      QWidget* parent = nullptr);
    const QList<FormPreset>& presets() const { return m_presets; }

private:
    QList<FormPreset> m_presets;
};

// The same for a command that shows a modal dialog.
class PlaceholderDialog : public QDialog {
    Q_OBJECT
public:
    PlaceholderDialog(const QString& form, const QString& caption, const QList<FormPreset>& presets = {},
                      QWidget* parent = nullptr);
    const QList<FormPreset>& presets() const { return m_presets; }

private:
    QList<FormPreset> m_presets;
};
