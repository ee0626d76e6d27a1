#pragma once

#include "platform/clipboard.h"

namespace tarivo {

// The desktop's clipboard through Qt.
class QtClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override;
};

}  // namespace tarivo
