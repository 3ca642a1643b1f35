#pragma once
// Windows-1252, the ANSI code page of the program's text files and of the
// paths stored inside projects. Our own table: every byte maps to one
// character and back. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value,
// as Windows does, so they round-trip.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace bw::platform {

// The character of one byte.
QChar ansiToChar(unsigned char byte);

// The byte of one character, or -1 when the code page cannot hold it.
int charToAnsi(QChar c);

// Bytes to text, one character per byte.
QString fromAnsi(QByteArrayView bytes);

// Text to bytes; nullopt when a character cannot be written in the code page.
std::optional<QByteArray> toAnsi(QStringView text);

// Case folding of the Windows volumes: a key under which two names that
// differ only in case (Windows-1252 letters, accented ones included) are equal.
QString foldCase(QStringView text);
bool equalsIgnoreCase(QStringView a, QStringView b) noexcept;
// A hash of foldCase(text) without building it: texts that equalsIgnoreCase
// calls equal hash alike. For hash keys that ignore case.
size_t hashIgnoreCase(QStringView text, size_t seed = 0) noexcept;

// The order and the equality of QStringView::compare(b, Qt::CaseInsensitive)
// (Unicode case folding), with plain ASCII compared without a look at the
// Unicode tables: names and paths are mostly ASCII, and listings, lookups and
// sorts compare them many thousands of times.
int compareIgnoreCase(QStringView a, QStringView b) noexcept;
// QStringView::endsWith(suffix, Qt::CaseInsensitive), the same way.
bool endsWithIgnoreCase(QStringView text, QStringView suffix) noexcept;
// QStringView::contains(needle, Qt::CaseInsensitive), the same way.
bool containsIgnoreCase(QStringView text, QStringView needle) noexcept;

}  // namespace bw::platform
