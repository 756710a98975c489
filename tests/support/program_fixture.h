#pragma once
// Runs the real window on the simulated desktop without a script: a test sets up the
// world, starts the program, acts, and lets virtual time pass with Settle.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Unit1.h"
#include "app/form_inspector.h"
#include "login/service_address.h"
#include "desktops/sim/sim_desktop.h"
#include "tests/support/transcript.h"

class ProgramFixture : public ::testing::Test {
 protected:
  // Creates the application and the window, as the process entry does, and runs what the
  // construction set off.
  void Start();
  // Lets ms of virtual time pass, running everything that falls due.
  void Settle(std::int64_t ms = 0) { desktop.Settle(ms); }
  // Serves body for the endpoint name under the service's base address.
  void ServeEndpoint(const std::string& endpoint, const std::string& body);
  void Answer(int button, std::int64_t after_ms = 0) { desktop.QueueAnswer({button, after_ms}); }
  // What the desktop has recorded so far, read as events.
  [[nodiscard]] Transcript Events(std::size_t from = 0) const { return Transcript(desktop.Transcript(), from); }
  // Events of this kind that hold every one of the fields.
  [[nodiscard]] int CountEvents(const std::string& kind, Fields where = {}) const {
    return Events().Count(kind, where);
  }
  [[nodiscard]] FormInspector Inspect() { return FormInspector(*form); }

  void TearDown() override;

  SimDesktop desktop;
  std::unique_ptr<TApplication> application;
  TForm1* form = nullptr;
};
