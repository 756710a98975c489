#pragma once
// A box would wait for a person forever: one that shows is noted and sent away.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <vector>

class BoxWatch final {
 public:
  BoxWatch() {
    QObject::connect(&watch_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      texts.push_back(box->text());
      box->reject();
    });
    watch_.start(100);
  }

  std::vector<QString> texts;  // of every box shown, in order

 private:
  QTimer watch_;
};
