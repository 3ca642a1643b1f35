#include "textwidths.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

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

// The most threads a batch is shared among, and the fewest texts each gets.
constexpr unsigned kMaxThreads = 8;
constexpr qsizetype kTextsPerThread = 512;
// The texts a thread takes at a time from what is left of a batch.
constexpr qsizetype kChunk = 64;

// A font equal to `font` that shares nothing with it. Copies of a font share
// its private data, which holds the font engines of the thread that measured
// with it last; a thread measuring with a shared copy would throw out
// another thread's engines. Setting a property parts the copy from the
// shared data; setting it back leaves the same font.
QFont ownCopy(const QFont& font) {
  QFont f = font;
  const bool kerning = font.kerning();
  f.setKerning(!kerning);
  f.setKerning(kerning);
  f.setResolveMask(font.resolveMask());
  return f;
}

unsigned threadsFor(qsizetype texts) {
  if (texts < TextWidths::kParallelFrom) return 1;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return unsigned(std::min<qsizetype>({qsizetype(cores), qsizetype(kMaxThreads), texts / kTextsPerThread}));
}
}  // namespace

TextWidths::TextWidths(const QFont& font) : font_(font), metrics_(font), table_(&tableFor(font)) {}

void TextWidths::forgetAll() {
  // The tables stay where they are (a TextWidths may point at one); only
  // their widths go.
  for (auto& [key, table] : tables()) table.clear();
}

void TextWidths::remember(const QString& text, int width) {
  if (table_->size() >= kMaxTexts) table_->clear();
  table_->insert(text, width);
}

int TextWidths::advance(const QString& text) {
  if (const auto it = table_->constFind(text); it != table_->cend()) return *it;
  const int width = metrics_.horizontalAdvance(text);
  remember(text, width);
  return width;
}

QList<int> TextWidths::advances(const QStringList& texts) {
  QList<int> out(texts.size(), 0);
  // The lines whose widths are not remembered (a line repeated in the batch
  // is measured each time: lists seldom repeat a line).
  std::vector<qsizetype> todo;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (const auto it = table_->constFind(texts[i]); it != table_->cend())
      out[i] = *it;
    else
      todo.push_back(i);
  }
  if (todo.empty()) return out;

  const qsizetype n = qsizetype(todo.size());
  // Each thread writes the widths of the lines it took, and no others.
  int* const widths = out.data();
  std::atomic<qsizetype> next{0};
  const auto work = [&](const QFontMetrics& m) {
    for (;;) {
      const qsizetype from = next.fetch_add(kChunk, std::memory_order_relaxed);
      if (from >= n) return;
      const qsizetype to = std::min(n, from + kChunk);
      for (qsizetype k = from; k < to; ++k) {
        const qsizetype line = todo[size_t(k)];
        widths[line] = m.horizontalAdvance(texts[line]);
      }
    }
  };
  // Each helper thread measures with its own copy of the font (and so its own
  // engines); this thread measures too, with its own metrics.
  std::vector<std::thread> helpers;
  const unsigned threads = threadsFor(n);
  for (unsigned t = 1; t < threads; ++t) {
    QFont own = ownCopy(font_);
    if (own.isCopyOf(font_)) break;  // could not part it: measure here alone
    try {
      helpers.emplace_back([&work, own = std::move(own)] { work(QFontMetrics(own)); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the others share the rest
    }
  }
  work(metrics_);
  for (std::thread& h : helpers) h.join();

  if (table_->size() + n <= kMaxTexts) table_->reserve(table_->size() + n);
  for (const qsizetype line : todo) remember(texts[line], widths[line]);
  return out;
}

}  // namespace bw::skin
