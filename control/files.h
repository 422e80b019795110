// The files of a program's working directory, as program control reads and
// writes them. Behind an interface so that tests can count the operations and
// make chosen ones fail; PosixFiles is the real thing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pacemark {

class Files {
 public:
  virtual ~Files() = default;
  // The whole file. Throws Failure.
  virtual std::string read(const std::string& name) = 0;
  // Replaces the file's content; a failure leaves the old file whole. Throws
  // Failure.
  virtual void write(const std::string& name, std::string_view content) = 0;
};

class PosixFiles : public Files {
 public:
  explicit PosixFiles(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // Read in one go and closed at once, so no file stays open between
  // operations. Only regular files are data files.
  std::string read(const std::string& name) override;
  // Through a temporary file in the same directory that is synced and
  // renamed over the old one, then the directory is synced. The file keeps
  // its permissions.
  void write(const std::string& name, std::string_view content) override;

 private:
  std::filesystem::path dir_;
};

}  // namespace pacemark
