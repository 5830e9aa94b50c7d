#include "shell/PlaceholderWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// What the command would have set on the form ("pType = 2", "탭 1", ...).
QStringList DescribePresets(const QList<FormPreset>& presets) {
    // One line per preset, in the given order. A property reads "pType = 2", a call puts its value
    // in quotes and brackets after the name, and a tab shows its value alone, without p.name.
    QStringList lines;
    for (const FormPreset& p : presets) {
        switch (p.kind) {
        case FormPreset::Property:
            lines << p.name + QStringLiteral(" = ") + p.value.toString();
            break;
        case FormPreset::Call:
            lines << p.name + QStringLiteral("(\"") + p.value.toString() + QStringLiteral("\")");
            break;
        case FormPreset::Tab:
            lines << QStringLiteral("탭 ") + p.value.toString();
            break;
        }
    }
    return lines;
}

// Expects `layout` to be installed on `w` already. The labels are children of `w` and go with it.
void buildBody(QWidget* w, QVBoxLayout* layout, const QString& form, const QString& caption,
               const QList<FormPreset>& presets) {
    w->setObjectName(form);
    w->setWindowTitle(caption);
    w->setProperty("placeholder", true);

    auto* note =
        new QLabel(QStringLiteral("「%1」 화면은 아직 준비되지 않았습니다.\n이후 버전에서 제공될 예정입니다.")
                       .arg(caption),
                   w);
    note->setObjectName(QStringLiteral("lblPlaceholder"));
    note->setAlignment(Qt::AlignCenter);
    // This stretch and the equal one at the end keep the two labels in the middle of the height.
    layout->addStretch(1);
    layout->addWidget(note);

    // The form's name always comes first, so the second label has text even without presets.
    QStringList lines{QStringLiteral("화면 : ") + form};
    lines << DescribePresets(presets);
    auto* detail = new QLabel(lines.join(QLatin1Char('\n')), w);
    detail->setObjectName(QStringLiteral("lblPresets"));
    detail->setAlignment(Qt::AlignCenter);
    detail->setStyleSheet(QStringLiteral("color: #666666;"));
    layout->addWidget(detail);
    layout->addStretch(1);
}

} // namespace

PlaceholderWindow::PlaceholderWindow(const QString& form, const QString& caption,
                                     const QList<FormPreset>& presets, QWidget* parent)
    : QWidget(parent), m_presets(presets) {
    auto* layout = new QVBoxLayout(this);
    buildBody(this, layout, form, caption, presets);
    setMinimumSize(460, 260);
}

PlaceholderDialog::PlaceholderDialog(const QString& form, const QString& caption,
                                     const QList<FormPreset>& presets, QWidget* parent)
    : QDialog(parent), m_presets(presets) {
    auto* layout = new QVBoxLayout(this);
    buildBody(this, layout, form, caption, presets);
    // Added after buildBody's closing stretch, so the button stays at the lower edge when the
    // dialog grows.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(420, 240);
}
