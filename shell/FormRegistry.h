// The screens that exist, by form name, and the named operations that commands hand over to.
// A command whose form or operation is not registered opens the placeholder window instead.
#pragma once

#include <QString>
#include <functional>

class QWidget;

using FormFactory = std::function<QWidget*(QWidget* parent)>;
using CommandService = std::function<void()>;

// An empty factory or service removes the entry.
void RegisterForm(const QString& form, FormFactory factory);
void RegisterService(const QString& name, CommandService service);

// A new instance of the form, or null when the screen is not built.
QWidget* CreateForm(const QString& form, QWidget* parent = nullptr);
// Runs the operation; false when it is not built.
bool RunService(const QString& name);

// Registers every built screen once; the main window calls it when it is created.
void RegisterScreens();
