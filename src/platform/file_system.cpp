#include "platform/file_system.h"

#include <utility>

namespace tarivo {
namespace {

class CopiedBytes final : public FileBytes {
 public:
  explicit CopiedBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string_view View() const override { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace

std::shared_ptr<const FileBytes> CopyOfBytes(std::string bytes) {
  return std::make_shared<CopiedBytes>(std::move(bytes));
}

FileSystem::ViewResult FileSystem::ViewFile(const std::string& path) {
  ReadResult file = ReadFile(path);
  ViewResult result{file.exists, file.ok, nullptr};
  if (file.ok)
    result.bytes = CopyOfBytes(std::move(file.bytes));
  return result;
}

}  // namespace tarivo
