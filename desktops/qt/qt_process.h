#pragma once
// What a process that shows the real desktop sets before its QApplication exists.

// Keeps the web client's timers at their pace while the window is in the tray, lets the
// engine start for root, and shares the engine's drawing contexts.
void PrepareQtProcess();
