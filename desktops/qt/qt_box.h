#pragma once
// The program's message boxes as real dialogs, modal to the application and open for as
// long as the person needs, while the program's loop keeps its timers ticking.

#include "platform/desktop.h"

class QWidget;

// Shows the box over parent (null: centred on the screen) and returns the button pressed;
// a yes/no box closed without an answer, or left open when the application ends, says No.
int RunMessageBox(const BoxRequest& request, ModalPump& pump, QWidget* parent);
