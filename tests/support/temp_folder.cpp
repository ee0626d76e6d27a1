/*
 * Makes a uniquely named folder for a test, moves whole files in and out of it byte for byte, and
 * deletes it afterwards.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tarivo::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarivo-test-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place.
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("no temporary folder");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream file(File(name), std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(File(name), std::ios::binary) << bytes;
}

}  // namespace tarivo::testing
