// How the models' rate dialogs (discounts, one-way fees, insurance rates) read their rates each time
// they come up: on the main connection, under the busy guard, closing the connection after.
#pragma once

#include <functional>

class QWidget;

// Runs `read` unless a job is busy already or the connection does not open (tried twice).
void ActivateRates(QWidget* dialog, const std::function<void()>& read);
