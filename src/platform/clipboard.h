#pragma once

#include <string>

namespace tarivo {

// The desktop's clipboard.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts `text` (UTF-8) on the clipboard as plain text.
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace tarivo
