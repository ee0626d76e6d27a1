#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/title_bar.h"

namespace tarivo::testing {

// Windows with captions and owners; the test says which one is in front.
class FakeTitleBar final : public TitleBar {
 public:
  std::optional<WindowHandle> ForegroundWindow() override { return foreground; }
  std::optional<WindowHandle> Owner(WindowHandle window) override {
    ++owner_questions;
    const auto owner = owners.find(window);
    return owner == owners.end() ? std::nullopt : std::optional<WindowHandle>(owner->second);
  }
  std::optional<std::string> Caption(WindowHandle window) override {
    const auto caption = captions.find(window);
    return caption == captions.end() ? std::nullopt : std::optional<std::string>(caption->second);
  }
  void SetCaption(WindowHandle window, const std::string& caption) override {
    if (captions.count(window))
      captions[window] = caption;
  }
  void Rest() override { ++rests; }

  std::optional<WindowHandle> foreground;
  std::map<WindowHandle, std::string> captions;
  std::map<WindowHandle, WindowHandle> owners;
  int owner_questions = 0;
  int rests = 0;
};

// Remembers what it was asked to open or start.
class RecordingShell final : public Shell {
 public:
  void OpenTextFile(const std::string& path) override { opened.push_back("text " + path); }
  bool OpenUrl(const std::string& url) override {
    opened.push_back("url " + url);
    return opens;
  }
  bool StartProgram(const std::string& path) override {
    opened.push_back("program " + path);
    return opens;
  }
  std::vector<std::string> opened;
  bool opens = true;  // false: as a desktop without a browser, a program that is not there
};

}  // namespace tarivo::testing
