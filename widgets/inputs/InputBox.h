// The one-line question of the suite: a prompt, a box to type into, 확인 and 취소. Modal through
// RunDialog, so that tests answer it.
#pragma once

#include <QString>

class QWidget;

// The typed text after 확인; false (and an empty text) when cancelled. The dialog is "InputBox",
// its box "txtInput", its buttons "BtnOk" and "BtnCancel".
bool InputBox(const QString& prompt, const QString& title, QString* text, QWidget* parent = nullptr,
              const QString& start = QString());
