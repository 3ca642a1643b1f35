#pragma once
// The real dialogs and text metrics, on Qt Widgets.
#include "platform/ports.h"

class QWidget;

namespace bw {

class QtDialogs final : public platform::Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }
  platform::MsgResult messageBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                 const QString& title) override;
  std::optional<QString> openFile(const platform::FileDialogRequest& request) override;
  std::optional<QStringList> openFiles(const platform::FileDialogRequest& request) override;
  std::optional<QString> saveFile(const platform::FileDialogRequest& request) override;
  std::optional<QString> chooseFolder(const QString& title) override;

  // "Proyectos (*.vip)|*.vip" -> "Proyectos (*.vip) (*.vip)" for Qt's dialogs.
  static QString toQtFilter(const QString& filter);

 private:
  QWidget* parent_;
};

class QtTextMetrics final : public platform::TextMetrics {
 public:
  int textWidth(const QString& text, const platform::FontSpec& font) override;
  int textHeight(const platform::FontSpec& font) override;
};

}  // namespace bw
