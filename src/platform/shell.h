#pragma once

#include <string>

namespace tarivo {

// The desktop's shell: opening documents and starting programs. Each call returns at once,
// with whether the document or program could be handed on (what the program then does is
// its own).
class Shell {
 public:
  virtual ~Shell() = default;

  // Opens a text file for reading in the desktop's viewer.
  virtual void OpenTextFile(const std::string& path) = 0;
  // Opens an address in the desktop's browser.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Starts a program, without parameters and without a shell.
  virtual bool StartProgram(const std::string& path) = 0;
};

}  // namespace tarivo
