#pragma once
// The registry of real runs: the whole hive in one small text file, read once when the
// hive is made and replaced atomically by every change, or by every batch of changes, so
// that a crash never leaves half a store and a change that cannot be written changes
// nothing.
//
// One line per key ("root<TAB>path") and one per value
// ("root<TAB>path<TAB>name<TAB>type<TAB>data"): the root in 8 hexadecimal digits, path and
// name with control bytes and "%" written as %XX, the type as REG_SZ, REG_EXPAND_SZ,
// REG_DWORD, REG_BINARY or REG_NONE, and the data as hexadecimal bytes, or in decimal for a
// REG_DWORD. A line that does not fit this shape is skipped when the file is read.

#include <memory>
#include <optional>
#include <string>

#include "desktops/linux/hive_store.h"
#include "platform/registry_hive.h"

class FileHive final : public RegistryHive {
 public:
  // path is a file-system path; a missing file is an empty hive.
  explicit FileHive(std::string path) : FileHive(std::make_unique<WholeFileStore>(std::move(path))) {}
  explicit FileHive(std::unique_ptr<HiveStore> store);

  // Creating a key is a change like any other, so it is refused when the file cannot be
  // written; a key that already exists opens regardless.
  bool OpenKey(HKEY root, const AnsiString& path, bool can_create) override;
  std::optional<RegValue> ReadValue(HKEY root, const AnsiString& path, const AnsiString& name) override;
  bool WriteValue(HKEY root, const AnsiString& path, const AnsiString& name, const RegValue& value) override;
  std::optional<std::vector<NamedValue>> Values(HKEY root, const AnsiString& path) override {
    return table_.Values(root, path);
  }
  bool DeleteKey(HKEY root, const AnsiString& path) override;
  void BeginBatch() override { before_batch_ = table_; }
  bool CommitBatch() override;
  void DiscardBatch() override;

 private:
  // Writes the changed hive to the file and adopts it only once the file holds it; within
  // a batch it is adopted at once and written by CommitBatch.
  bool Commit(HiveTable changed);

  std::unique_ptr<HiveStore> store_;
  HiveTable table_;
  // The hive as it was when the open batch began.
  std::optional<HiveTable> before_batch_;
  // False when the store holds text that could not be read: replacing it would lose it.
  bool writable_ = true;
};
