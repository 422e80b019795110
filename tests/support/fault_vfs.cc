/*
 * Puts a copy of SQLite's default VFS in front of the original, so that each file opened through
 * it is wrapped in a FaultFile. Calls on the file go through kFaultMethods to the real handle, and
 * fault_write first asks the FaultVfs whether the disk still has room. The file methods reach that
 * object through g_faults, which the constructor sets and the destructor clears. So only one
 * FaultVfs may live at a time, and files opened through it must be closed before it goes.
 */
#include "tests/support/fault_vfs.h"

#include <cstring>

namespace pacemark::testing {
namespace {

FaultVfs* g_faults = nullptr;

// A file of the fault layer: the real file's handle follows it in memory.
struct FaultFile {
  // Must stay first: SQLite passes a pointer to this member, and the casts take it for the whole
  // FaultFile.
  sqlite3_file base;
  // Points into the same block of memory, so it is never freed on its own.
  sqlite3_file* real;
};

sqlite3_file* real_of(sqlite3_file* file) {
  return reinterpret_cast<FaultFile*>(file)->real;
}

int fault_close(sqlite3_file* f) {
  return real_of(f)->pMethods->xClose(real_of(f));
}
int fault_read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return real_of(f)->pMethods->xRead(real_of(f), buffer, amount, offset);
}
int fault_write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // A refused write never reaches the real file. Database, journal and WAL writes all draw on the
  // same count.
  if (!g_faults->take_write()) return SQLITE_FULL;
  return real_of(f)->pMethods->xWrite(real_of(f), buffer, amount, offset);
}
int fault_truncate(sqlite3_file* f, sqlite3_int64 size) {
  return real_of(f)->pMethods->xTruncate(real_of(f), size);
}
int fault_sync(sqlite3_file* f, int flags) {
  return real_of(f)->pMethods->xSync(real_of(f), flags);
}
int fault_file_size(sqlite3_file* f, sqlite3_int64* size) {
  return real_of(f)->pMethods->xFileSize(real_of(f), size);
}
int fault_lock(sqlite3_file* f, int level) {
  return real_of(f)->pMethods->xLock(real_of(f), level);
}
int fault_unlock(sqlite3_file* f, int level) {
  return real_of(f)->pMethods->xUnlock(real_of(f), level);
}
int fault_check_reserved(sqlite3_file* f, int* out) {
  return real_of(f)->pMethods->xCheckReservedLock(real_of(f), out);
}
int fault_file_control(sqlite3_file* f, int op, void* arg) {
  return real_of(f)->pMethods->xFileControl(real_of(f), op, arg);
}
int fault_sector_size(sqlite3_file* f) {
  return real_of(f)->pMethods->xSectorSize(real_of(f));
}
int fault_device(sqlite3_file* f) {
  return real_of(f)->pMethods->xDeviceCharacteristics(real_of(f));
}
int fault_shm_map(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return real_of(f)->pMethods->xShmMap(real_of(f), page, size, extend, out);
}
int fault_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
  return real_of(f)->pMethods->xShmLock(real_of(f), offset, n, flags);
}
void fault_shm_barrier(sqlite3_file* f) {
  real_of(f)->pMethods->xShmBarrier(real_of(f));
}
int fault_shm_unmap(sqlite3_file* f, int remove) {
  return real_of(f)->pMethods->xShmUnmap(real_of(f), remove);
}

// Memory-mapped access would write around the fault layer.
int fault_fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // A null page with SQLITE_OK tells SQLite to fall back on xRead and xWrite.
  return SQLITE_OK;
}
int fault_unfetch(sqlite3_file*, sqlite3_int64, void*) {
  return SQLITE_OK;
}

const sqlite3_io_methods kFaultMethods = {
    3,
    fault_close,
    fault_read,
    fault_write,
    fault_truncate,
    fault_sync,
    fault_file_size,
    fault_lock,
    fault_unlock,
    fault_check_reserved,
    fault_file_control,
    fault_sector_size,
    fault_device,
    fault_shm_map,
    fault_shm_lock,
    fault_shm_barrier,
    fault_shm_unmap,
    fault_fetch,
    fault_unfetch,
};

int fault_open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  auto* faulty = reinterpret_cast<FaultFile*>(file);
  faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
  // SQLite calls xClose only when pMethods is set, so it stays null until the real open has set
  // its own.
  faulty->base.pMethods = nullptr;
  // Journals and other files keep their flags; a file already open is not affected.
  if (g_faults->read_only() && (flags & SQLITE_OPEN_MAIN_DB) != 0) {
    flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    flags |= SQLITE_OPEN_READONLY;
  }
  sqlite3_vfs* real = static_cast<FaultVfs*>(vfs->pAppData)->real();
  int code = real->xOpen(real, name, faulty->real, flags, out_flags);
  if (faulty->real->pMethods != nullptr) faulty->base.pMethods = &kFaultMethods;
  return code;
}

}  // namespace

FaultVfs::FaultVfs() {
  // Has to come before the registration below, after which the default would be this layer itself.
  real_ = sqlite3_vfs_find(nullptr);
  vfs_ = *real_;
  vfs_.zName = "pacemark-faults";
  // SQLite allocates this many bytes per file, room for both handles.
  vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
  vfs_.pAppData = this;
  vfs_.xOpen = fault_open;
  vfs_.pNext = nullptr;
  g_faults = this;
  sqlite3_vfs_register(&vfs_, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&vfs_);
  g_faults = nullptr;
}

void FaultVfs::fill_disk_after(int writes) {
  writes_left_ = writes;
}

bool FaultVfs::take_write() {
  if (writes_left_ < 0) return true;
  // Stops at 0, since a negative count means no limit. After fill_disk_after(2) the count goes 2,
  // 1, 0, and the third write and those after it fail.
  if (writes_left_ == 0) return false;
  --writes_left_;
  return true;
}

}  // namespace pacemark::testing
