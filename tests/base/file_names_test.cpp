/*
 * Runs one table of paths through FolderOfPath, FileNamePart and WithExtension. The split falls
 * after the last slash, and a dot counts as an extension only in the name: "/d.x/tarivo" gains
 * ".ERR", while "a.b.log" loses just ".log".
 */
#include "base/file_names.h"

#include <gtest/gtest.h>

namespace tarivo {
namespace {

TEST(FileNames, PartsOfAPath) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* with_err;
  };
  const Case cases[] = {
      {"/d/tarivo.LOG", "/d/", "tarivo.LOG", "/d/tarivo.ERR"},
      {"/d.x/tarivo", "/d.x/", "tarivo", "/d.x/tarivo.ERR"},
      {"a.b.log", "", "a.b.log", "a.b.ERR"},
      {"/tarivo", "/", "tarivo", "/tarivo.ERR"},
      {"logs/", "logs/", "", "logs/.ERR"},
      {"", "", "", ".ERR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
    EXPECT_EQ(WithExtension(c.path, ".ERR"), c.with_err) << c.path;
  }
}

}  // namespace
}  // namespace tarivo
