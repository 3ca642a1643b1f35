// Taking Windows paths apart as text.
#include "platform/pathhelpers.h"

#include <gtest/gtest.h>

namespace bw::platform {
namespace {

struct PathCase {
  const char* input;
  const char* folderWithSlash;   // Obtener_Nombre_Path(p, true)
  const char* folderNoSlash;     // Obtener_Nombre_Path(p, false)
  const char* vipPath;           // Obtener_VipPath
  const char* fileName;          // GetFileName / Obtener_Nombre_Archivo
  const char* extension;         // GetExtension / Obtener_Extension
};

const PathCase kPathCases[] = {
    // A project-list line: number and " --> " are dropped.
    {"3 --> D:\\Audio\\Proj\\song.vip", "D:\\Audio\\Proj\\", "D:\\Audio\\Proj", "D:\\Audio\\Proj\\song.vip",
     "song.vip", "vip"},
    // The root loses its "\" without slacht.
    {"C:\\a.vip", "C:\\", "C:", "C:\\a.vip", "a.vip", "vip"},
    // The last component counts as a file name.
    {"D:\\Audio\\Proj", "D:\\Audio\\", "D:\\Audio", "D:\\Audio\\Proj", "Proj", ""},
    // No ":" at all: the whole folder part.
    {"\\\\server\\share\\x.wav", "\\\\server\\share\\", "\\\\server\\share", "\\\\server\\share\\x.wav", "x.wav",
     "wav"},
    // Text before the drive letter is dropped.
    {"Toma D:\\Audio\\take.wav", "D:\\Audio\\", "D:\\Audio", "D:\\Audio\\take.wav", "take.wav", "wav"},
    // Extension as stored, from the last "." of the last component only.
    {"C:\\x\\take.01.WAV", "C:\\x\\", "C:\\x", "C:\\x\\take.01.WAV", "take.01.WAV", "WAV"},
    {"C:\\x.y\\file", "C:\\x.y\\", "C:\\x.y", "C:\\x.y\\file", "file", ""},
    {"C:\\a\\b.c.mp3", "C:\\a\\", "C:\\a", "C:\\a\\b.c.mp3", "b.c.mp3", "mp3"},
    // No "\" at all: no folder part.
    {"song.vip", "", "", "song.vip", "song.vip", "vip"},
    // A folder path: no file name.
    {"D:\\Audio\\", "D:\\Audio\\", "D:\\Audio", "D:\\Audio\\", "", ""},
    // A name a file cannot have gives no file title.
    {"D:\\Audio\\a?.wav", "D:\\Audio\\", "D:\\Audio", "D:\\Audio\\", "", "wav"},
};

TEST(PathHelpers, TakesPathsApart) {
  for (const PathCase& c : kPathCases) {
    const QString p = QString::fromUtf8(c.input);
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Obtener_Nombre_Path(p, true), QString::fromUtf8(c.folderWithSlash));
    EXPECT_EQ(Obtener_Nombre_Path(p, false), QString::fromUtf8(c.folderNoSlash));
    EXPECT_EQ(Obtener_VipPath(p), QString::fromUtf8(c.vipPath));
    EXPECT_EQ(GetFileName(p), QString::fromUtf8(c.fileName));
    EXPECT_EQ(Obtener_Nombre_Archivo(p), QString::fromUtf8(c.fileName));
    EXPECT_EQ(GetExtension(p), QString::fromUtf8(c.extension));
    EXPECT_EQ(Obtener_Extension(p), QString::fromUtf8(c.extension));
  }
}

TEST(PathHelpers, FileTitleDoesNotFitItsBuffer) {
  EXPECT_EQ(GetFileName(QStringLiteral("C:\\") + QString(254, u'a')), QString(254, u'a'));
  EXPECT_EQ(GetFileName(QStringLiteral("C:\\") + QString(255, u'a')), QString());
}

}  // namespace
}  // namespace bw::platform
