#include "textwidths.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace bw::skin {

// What the bounds of one font are made of, learnt as texts need them: each
// Latin-1 character's own advance (NaN: not yet known; infinite: not
// covered) and what each pair of them adds when shaped together, never less
// than 0 (NaN: not yet known).
struct TextWidths::Sums {
  explicit Sums(const QFont& font)
      : metrics(font),
        plain(font),
        usable(font.letterSpacing() == 0 && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase) {
    own.fill(std::numeric_limits<double>::quiet_NaN());
  }
  QFontMetricsF metrics;
  QFontMetrics plain;
  bool usable;
  std::array<double, 256> own{};
  std::vector<float> pairs = std::vector<float>(256 * 256, std::numeric_limits<float>::quiet_NaN());

  double ownAdvance(char16_t c) {
    double& a = own[c];
    if (std::isnan(a)) {
      const QChar ch(c);
      const bool covered = ((c >= 0x20 && c < 0x7f) || c >= 0xa0) && ch.isPrint() && !ch.isMark() &&
                           plain.inFont(ch);
      a = covered ? metrics.horizontalAdvance(ch) : std::numeric_limits<double>::infinity();
    }
    return a;
  }
  double pairGain(char16_t a, char16_t b) {
    float& g = pairs[size_t(a) * 256 + b];
    if (std::isnan(g)) {
      const QChar two[2] = {QChar(a), QChar(b)};
      g = float(std::max(0.0, metrics.horizontalAdvance(QString(two, 2)) - own[a] - own[b]));
    }
    return g;
  }
};

namespace {
// One table per font (by the font's key); a node map keeps the tables where
// they are while fonts are added.
using Tables = std::map<QString, QHash<QString, int>>;
Tables& tables() {
  thread_local Tables t;
  return t;
}
QHash<QString, int>& tableFor(const QFont& font) { return tables()[font.key()]; }

// "f" before one of these may be drawn as one ligature glyph with it, which
// pairs shaped alone do not show: such texts are shaped.
bool ligatureAfterF(char16_t c) { return c == u'f' || c == u'i' || c == u'l' || c == u'j' || c == u't' || c == u'b' || c == u'h' || c == u'k'; }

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

// The sums of each font, per thread as the tables are; they hold only what
// the font itself measures, so they are never emptied.
TextWidths::Sums& TextWidths::sumsFor(const QFont& font) {
  thread_local std::map<QString, std::unique_ptr<Sums>> sums;
  auto& s = sums[font.key()];
  if (!s) s = std::make_unique<Sums>(font);
  return *s;
}

TextWidths::TextWidths(const QFont& font)
    : font_(font), metrics_(font), table_(&tableFor(font)), sums_(&sumsFor(font)) {}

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

int TextWidths::bound(const QString& text) {
  if (const auto it = table_->constFind(text); it != table_->cend()) return *it;
  Sums& sums = *sums_;
  if (!sums.usable) return -1;
  double total = 0;
  char16_t before = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c > 0xff) return -1;
    const double own = sums.ownAdvance(c);
    if (std::isinf(own)) return -1;
    total += own;
    if (i > 0) {
      if (before == u'f' && ligatureAfterF(c)) return -1;
      total += sums.pairGain(before, c);
    }
    before = c;
  }
  // The shaped width is rounded to whole pixels; one more covers the sum's own rounding.
  return int(std::ceil(total)) + 1;
}

int TextWidths::advanceAbove(const QString& text, int floor) {
  const int b = bound(text);
  if (b >= 0 && b <= floor) return b;
  return advance(text);
}

int TextWidths::widest(const QStringList& texts) {
  int best = 0;
  // The texts without a bound are measured as one batch; the others from the
  // largest bound down, until no bound is above the widest found.
  QStringList unbounded;
  std::vector<std::pair<int, qsizetype>> bounded;
  bounded.reserve(size_t(texts.size()));
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const int b = bound(texts[i]);
    if (b < 0) unbounded.append(texts[i]);
    else bounded.emplace_back(b, i);
  }
  for (const int w : advances(unbounded)) best = std::max(best, w);
  std::sort(bounded.begin(), bounded.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [b, i] : bounded) {
    if (b <= best) break;
    best = std::max(best, advance(texts[i]));
  }
  return best;
}

}  // namespace bw::skin
