#include "textwidths.h"

#include <map>

namespace bw::skin {

namespace {
// One table per font (by the font's key); a node map keeps the tables where
// they are while fonts are added.
using Tables = std::map<QString, QHash<QString, int>>;
Tables& tables() {
  thread_local Tables t;
  return t;
}
QHash<QString, int>& tableFor(const QFont& font) { return tables()[font.key()]; }
}  // namespace

TextWidths::TextWidths(const QFont& font) : metrics_(font), table_(&tableFor(font)) {}

void TextWidths::forgetAll() {
  // The tables stay where they are (a TextWidths may point at one); only
  // their widths go.
  for (auto& [key, table] : tables()) table.clear();
}

int TextWidths::advance(const QString& text) {
  if (const auto it = table_->constFind(text); it != table_->cend()) return *it;
  const int width = metrics_.horizontalAdvance(text);
  if (table_->size() >= kMaxTexts) table_->clear();
  table_->insert(text, width);
  return width;
}

}  // namespace bw::skin
