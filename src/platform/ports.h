#pragma once
// Ports to what needs a display: message boxes, file dialogs and text
// measurement. The windows provide the real implementations; tests script them.
#include <QString>
#include <QStringList>
#include <optional>

namespace bw::platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoYesToAllNoToAll };
enum class MsgResult { Ok, Cancel, Yes, No, YesToAll, NoToAll };

// A filter in the program's own form: "Proyectos (*.vip)|*.vip", pairs of
// description and patterns separated by "|".
struct FileDialogRequest {
  QString title;
  QString filter;
  QString initialFolder;  // host path; empty = the dialog's choice
  QString defaultName;    // save dialogs
  QString defaultSuffix;  // save dialogs: added when the name has none (e.g. "log")
  bool confirmOverwrite = true;  // save dialogs: ask before choosing an existing file
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) = 0;
  // The chosen host path; nullopt when the user cancels.
  virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
  virtual std::optional<QStringList> openFiles(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> chooseFolder(const QString& title) = 0;
};

struct FontSpec {
  QString family;
  int pointSize = 8;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width in pixels of the text in the font; -1 when it cannot be measured.
  virtual int textWidth(const QString& text, const FontSpec& font) = 0;
  // The widths of many texts in one font, in order (-1 for a text that cannot
  // be measured). A list's lines are measured together, so that a measurer
  // may share them out.
  virtual QList<int> textWidths(const QStringList& texts, const FontSpec& font) {
    QList<int> widths;
    widths.reserve(texts.size());
    for (const QString& text : texts) widths.append(textWidth(text, font));
    return widths;
  }
  // The text's width when it is more than `floor`; otherwise any width no
  // more than `floor` (a measurer may then spare itself the exact width).
  virtual int textWidthAbove(const QString& text, const FontSpec& font, int floor) {
    (void)floor;
    return textWidth(text, font);
  }
  // Height in pixels of a line of text in the font; -1 when unknown.
  virtual int textHeight(const FontSpec& font) { (void)font; return -1; }
};

}  // namespace bw::platform
