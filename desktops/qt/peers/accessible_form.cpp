#include "desktops/qt/peers/accessible_form.h"

#include <QAccessibleWidget>
#include <QLabel>

#include "desktops/qt/peers/masked_password_events.h"

namespace {

constexpr const char* kStatusLine = "vorStatusLine";

// A form's window: a frame named by its caption, where Qt's plain widget would be a
// nameless filler. It holds the widgets that are shown: a hidden one (a page view of no
// size, the login controls under the web client) is nothing the person can use.
class FrameAccessible final : public QAccessibleWidget {
 public:
  explicit FrameAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  [[nodiscard]] int childCount() const override { return static_cast<int>(Shown().size()); }

  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> shown = Shown();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
  }

  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return static_cast<int>(Shown().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  [[nodiscard]] QList<QWidget*> Shown() const {
    QList<QWidget*> shown;
    for (QWidget* widget : widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!widget->isWindow() && !widget->isHidden()) shown.append(widget);
    }
    return shown;
  }
};

// A status line: a status bar as accessibility clients know it, whose text they read and
// whose changes reach them as text changes of a status.
class StatusLineAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit StatusLineAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StatusBar) {}

  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? Said() : QAccessibleWidget::text(kind);
  }
  void* interface_cast(QAccessible::InterfaceType kind) override {
    if (kind == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(kind);
  }

  // Its text is read only, with no caret and nothing selected.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  [[nodiscard]] int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  [[nodiscard]] int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  [[nodiscard]] QString text(int start, int end) const override { return Said().mid(start, end - start); }
  [[nodiscard]] int characterCount() const override { return static_cast<int>(Said().size()); }
  [[nodiscard]] QRect characterRect(int) const override { return {}; }
  [[nodiscard]] int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  [[nodiscard]] QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  [[nodiscard]] QString Said() const { return static_cast<const QLabel*>(object())->text(); }
};

QAccessibleInterface* FormInterface(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("FormWindow")) return new FrameAccessible(static_cast<QWidget*>(object));
  auto* label = qobject_cast<QLabel*>(object);
  if (class_name == QLatin1String("QLabel") && label != nullptr && IsStatusLine(*label)) {
    return new StatusLineAccessible(label);
  }
  return nullptr;
}

}  // namespace

void ServeFormAccessibility() {
  QAccessible::installFactory(&FormInterface);
  MaskPasswordEvents();
}

void MarkStatusLine(QLabel& label) { label.setProperty(kStatusLine, true); }

bool IsStatusLine(const QLabel& label) { return label.property(kStatusLine).toBool(); }

void TellStatus(QLabel& label, const QString& before) {
  QAccessibleTextUpdateEvent event(&label, 0, before, label.text());
  QAccessible::updateAccessibility(&event);
}
