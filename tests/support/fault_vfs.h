// Faults under SQLite: a file system layer in front of the real one that
// makes the disk fill up after a number of writes, or makes every database
// file open read-only. Installed as the default for the life of the object.
#pragma once

#include <sqlite3.h>

namespace pacemark::testing {

class FaultVfs {
 public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // The writes after the next `writes` fail as on a full disk.
  void fill_disk_after(int writes);
  // Database files open read-only, as when the file's permissions say so.
  void make_read_only() { read_only_ = true; }

  // For the file layer.
  // False once the disk is full; counts the write otherwise.
  bool take_write();
  bool read_only() const { return read_only_; }
  sqlite3_vfs* real() const { return real_; }

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  int writes_left_ = -1;  // no limit below 0
  bool read_only_ = false;
};

}  // namespace pacemark::testing
