#include "app/vor_main.h"

#include "app/Unit1.h"
#include "platform/desktop.h"

int VorMain(Desktop& desktop) {
  try {
    TApplication application(desktop);
    application.Initialize();
    TForm1* Form1 = nullptr;
    application.CreateForm(Form1);
    application.Run();
  } catch (const DesktopStop&) {
    // The desktop itself takes the program down; telling of it is the desktop's part.
    throw;
  } catch (...) {
    // An error that escapes construction or the loop ends the program without a word,
    // whatever its kind: a failure of the standard library is no reason for a crash.
  }
  return 0;
}
