#pragma once
// Test doubles of the ports: a scripted pump, a manual clock, scripted dialogs
// and fixed-width text metrics.
#include "platform/operation.h"
#include "platform/ports.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

namespace bw::test {

// Counts yields and runs a script at chosen ones (e.g. setting the cancel
// flag at the Nth yield).
class ScriptedPump final : public platform::Pump {
 public:
  void pump() override {
    ++count;
    if (onPump) onPump(count);
  }
  int count = 0;
  std::function<void(int)> onPump;
};

// Time moves only when told to, or by `stepMs` on every read.
class ManualClock final : public platform::Clock {
 public:
  qint64 nowMs() const override {
    const qint64 t = now;
    now += stepMs;
    return t;
  }
  mutable qint64 now = 0;
  qint64 stepMs = 0;
};

// A wall clock stopped at a chosen moment.
class FixedWallClock final : public platform::WallClock {
 public:
  QDateTime localNow() const override { return now; }
  QDateTime now{QDate(2026, 3, 14), QTime(9, 26, 53)};
};

// Answers dialogs from queues; records what was shown.
class ScriptedDialogs final : public platform::Dialogs {
 public:
  struct Shown {
    QString text, title;
    platform::MsgButtons buttons;
    platform::MsgIcon icon;
  };
  platform::MsgResult messageBox(const QString& text, platform::MsgButtons b, platform::MsgIcon i,
                                 const QString& title) override {
    messages.append({text, title, b, i});
    if (answers.empty()) return platform::MsgResult::Ok;
    const auto r = answers.front();
    answers.pop_front();
    return r;
  }
  std::optional<QString> openFile(const platform::FileDialogRequest& r) override {
    requests.append(r);
    return next(files);
  }
  std::optional<QStringList> openFiles(const platform::FileDialogRequest& r) override {
    requests.append(r);
    if (fileLists.empty()) return std::nullopt;
    auto v = fileLists.front();
    fileLists.pop_front();
    return v;
  }
  std::optional<QString> saveFile(const platform::FileDialogRequest& r) override {
    requests.append(r);
    return next(files);
  }
  std::optional<QString> chooseFolder(const QString& title) override {
    folderTitles.append(title);
    return next(folders);
  }

  std::deque<platform::MsgResult> answers;
  std::deque<std::optional<QString>> files;  // host paths; nullopt = cancel
  std::deque<std::optional<QStringList>> fileLists;
  std::deque<std::optional<QString>> folders;
  QList<Shown> messages;
  QList<platform::FileDialogRequest> requests;
  QStringList folderTitles;

 private:
  static std::optional<QString> next(std::deque<std::optional<QString>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }
};

// Every character measures `perChar` pixels, unless a width is scripted.
class FakeTextMetrics final : public platform::TextMetrics {
 public:
  int textWidth(const QString& text, const platform::FontSpec&) override {
    if (widths.contains(text)) return widths.value(text);
    return int(text.size()) * perChar;
  }
  int textHeight(const platform::FontSpec&) override { return lineHeight; }
  int perChar = 7;
  int lineHeight = 13;
  QHash<QString, int> widths;
};

}  // namespace bw::test
