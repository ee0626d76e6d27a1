/*
 * Builds the default file operations from a backend's own ReadFile and ReplaceFile: each one here
 * calls one of the two, or the first and then the second. The whole content passes through memory
 * on the way, so a backend overrides a default where it can do better.
 */
#include "platform/file_system.h"

#include <utility>

namespace tarivo {
namespace {

class CopiedBytes final : public FileBytes {
 public:
  explicit CopiedBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  // The view points into this object, so it is valid only while a shared_ptr to it is held.
  std::string_view View() const override { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace

std::shared_ptr<const FileBytes> CopyOfBytes(std::string bytes) {
  return std::make_shared<CopiedBytes>(std::move(bytes));
}

FileSystem::ReadResult FileSystem::ReadFileUpTo(const std::string& path, size_t max_size) {
  ReadResult file = ReadFile(path);
  // The limit is inclusive: with `max_size` 4, a file of 4 bytes passes and one of 5 is refused.
  // `exists` stays as ReadFile set it, which tells a refused file from a missing one.
  if (file.ok && file.bytes.size() > max_size) {
    file.ok = false;
    file.too_large = true;
    file.bytes.clear();
  }
  return file;
}

FileSystem::ViewResult FileSystem::ViewFile(const std::string& path) {
  ReadResult file = ReadFile(path);
  ViewResult result{file.exists, file.ok, nullptr};
  if (file.ok)
    result.bytes = CopyOfBytes(std::move(file.bytes));
  return result;
}

bool FileSystem::FileBeginsWith(const std::string& path, std::string_view prefix) {
  const ReadResult file = ReadFile(path);
  // substr cuts at the file's end, so a file shorter than `prefix` compares unequal ("ab" against
  // "abc") instead of throwing.
  return file.ok && std::string_view(file.bytes).substr(0, prefix.size()) == prefix;
}

bool FileSystem::ReplaceFileWith(const std::string& path,
                                 const std::vector<std::string_view>& pieces, bool owner_only) {
  std::string bytes;
  for (const std::string_view piece : pieces)
    bytes += piece;
  return ReplaceFile(path, bytes, owner_only);
}

bool FileSystem::KeepCopyAs(const std::string& path, const std::string& copy) {
  // A failed read returns before ReplaceFile is called, so an earlier `copy` stays as it was.
  const ReadResult file = ReadFile(path);
  // A copy of the user's file is the user's alone, as the program's files all are.
  return file.ok && ReplaceFile(copy, file.bytes, true);
}

}  // namespace tarivo
