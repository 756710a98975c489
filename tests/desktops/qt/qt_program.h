#pragma once
// The real window on the Qt desktop, in a fresh configuration folder, with the demo
// service on a loopback port behind the service's host name. The loop runs in real time
// until what a test waits for has happened, for a bounded time.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/Unit1.h"
#include "app/form_inspector.h"
#include "login/service_address.h"
#include "desktops/linux/config_folder.h"
#include "desktops/qt/peers/form_peer.h"
#include "desktops/qt/qt_desktop.h"
#include "tests/support/temp_folder_test.h"
#include "tools/service/service_core.h"
#include "tools/service/service_options.h"
#include "tools/service/service_server.h"

class QtProgram : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    config = folder.string() + "/config/vor/";
    ASSERT_TRUE(PrepareConfigFolder(config));
    desktop = std::make_unique<QtDesktop>(config);
    // Idle never waits longer than this, so a wait for a condition notices it in time.
    pulse_.start(10);
  }

  void TearDown() override {
    application.reset();
    desktop.reset();
    server_.reset();
    service_.reset();
    pulse_.stop();
    TempFolderTest::TearDown();
  }

  // The demo service with the demo account, reached through the service's host name.
  void Serve(const std::vector<std::string>& options = {"--interval", "5"}) {
    AccountBook accounts;
    accounts.Add({"10001", "demo-pass"});
    service_ = std::make_unique<ServiceCore>(ParseServiceOptions(options), std::move(accounts), SystemUnixSeconds);
    server_ = std::make_unique<ServiceServer>(*service_);
    port_ = server_->Bind("127.0.0.1", 0);
    server_->Start();
    desktop->Web().Route(ServiceHost().bytes(), "127.0.0.1:" + std::to_string(port_));
  }
  // A request to the service's admin interface, as a local tool sends it.
  ServiceReply Admin(const std::string& path, const std::string& fields) {
    ServiceRequest request;
    request.path = path;
    request.query = fields;
    request.method = "POST";
    request.host = "127.0.0.1:" + std::to_string(port_);
    request.port = port_;
    return service_->Handle(request);
  }

  // Starts the program as the process entry does, up to its first wait.
  void Start() { Start(*desktop); }
  // The same, on a desktop that passes everything on to the Qt desktop.
  void Start(Desktop& backend) {
    application = std::make_unique<TApplication>(backend);
    application->Initialize();
    application->CreateForm(form);
    form->Show();
    application->ProcessMessages();
    desktop->SyncWindows();
  }

  // Starts the program on backend and logs in by typing and clicking, as the person does,
  // as the demo user; waits until the web client page has loaded in the maximized window.
  void LogInByHand(Desktop& backend) {
    Start(backend);
    ASSERT_TRUE(RunUntil([this] { return form->sBitBtn1->Enabled; })) << "the version check never passed";
    QTest::keyClicks(Child<QLineEdit>("sEdit1"), QStringLiteral("10001"));
    QTest::keyClicks(Child<QLineEdit>("sEdit2"), QStringLiteral("demo-pass"));
    ASSERT_TRUE(RunUntil([this] { return form->sEdit2->Text == "demo-pass"; }));
    QTest::mouseClick(Child<QPushButton>("sBitBtn1"), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([this] {
      return form->WindowState == TWindowState::wsMaximized && form->CppWebBrowser1->Tag == 9 &&
             !form->CppWebBrowser1->Busy();
    })) << "no web client";
  }

  // Runs the program's loop until done says so; false when it never did in time.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      application->HandleMessage();
    }
    desktop->SyncWindows();
    return true;
  }
  // Runs the loop for a while, for things that must not happen.
  void RunFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) application->HandleMessage();
    desktop->SyncWindows();
  }

  [[nodiscard]] FormWindow& Window() { return static_cast<FormPeer*>(form->Peer())->Window(); }
  template <class Widget>
  [[nodiscard]] Widget* Child(const char* name) {
    return Window().findChild<Widget*>(QString::fromLatin1(name));
  }

  std::string config;
  std::unique_ptr<QtDesktop> desktop;
  std::unique_ptr<TApplication> application;
  TForm1* form = nullptr;

 private:
  QTimer pulse_;
  std::unique_ptr<ServiceCore> service_;
  std::unique_ptr<ServiceServer> server_;
  int port_ = 0;
};

// The program's texts, written as UTF-8 in the tests.
[[nodiscard]] inline AnsiString Program(const char8_t* text) {
  return Utf8ToAnsi(reinterpret_cast<const char*>(text));
}
