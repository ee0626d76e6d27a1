#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarivo::cli {

// Builds one JSON text piece by piece. The caller keeps the nesting right; commas are put
// in by the writer.
class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void String(std::string_view value);
  void Number(int64_t value);
  void Number(double value);
  void Bool(bool value);
  void Null();

  const std::string& text() const { return text_; }

 private:
  void BeforeValue();

  std::string text_;
  bool need_comma_ = false;
};

}  // namespace tarivo::cli
