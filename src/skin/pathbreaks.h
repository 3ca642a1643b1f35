#pragma once
// Long Windows paths in texts that Qt wraps. Qt's line breaking finds no
// place to break inside "C:\Users\...\x.wav" except right after the drive's
// ":", so a wrapped path splits there and the rest still overflows. What is
// shown gets a zero-width space after each "\" that is followed by more of
// the path, and a word joiner between a drive's ":" and its "\", so a long
// path breaks after a backslash and a drive ("C:\") or a folder name stays
// whole. Only what is shown changes: the texts the program holds stay as
// they are.
#include <QString>

namespace bw::skin {

inline constexpr QChar kPathBreak{0x200B};   // zero-width space: a break may follow
inline constexpr QChar kWordJoiner{0x2060};  // no break here

// `text` with the break hints added; unchanged when it holds no "\".
QString withPathBreaks(const QString& text);
// `text` with the hints taken out again (what a user copies).
QString withoutPathBreaks(const QString& text);

}  // namespace bw::skin
