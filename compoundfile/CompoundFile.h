#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Structured-storage (OLE2 compound) files: the named streams of the root storage.
// Failures throw std::runtime_error with a text for the user.

class CompoundFileReader {
 public:
  // Opens the file; throws when it cannot be read or is not a compound file.
  explicit CompoundFileReader(const std::string& path);
  ~CompoundFileReader();
  CompoundFileReader(const CompoundFileReader&) = delete;
  CompoundFileReader& operator=(const CompoundFileReader&) = delete;

  // Streams and storages of the root (the file keeps them sorted).
  std::vector<std::string> entryNames() const;
  bool hasStream(const std::string& name) const;
  // The whole content of a stream of the root; throws when there is none by that name.
  std::string readStream(const std::string& name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class CompoundFileWriter {
 public:
  // Starts the file beside its target; the target itself is not touched before commit.
  // Throws when the target cannot be saved (see crt::AtomicFileGroup).
  explicit CompoundFileWriter(std::string path);
  ~CompoundFileWriter();
  CompoundFileWriter(const CompoundFileWriter&) = delete;
  CompoundFileWriter& operator=(const CompoundFileWriter&) = delete;

  // Adds a stream to the root storage with exactly these bytes.
  void writeStream(const std::string& name, std::string_view bytes);
  // Adds a stream whose bytes `produce` writes; they go on to the file in blocks as they
  // come, so a large stream is never held whole in memory.
  void writeStream(const std::string& name, const std::function<void(std::ostream&)>& produce);
  // Completes the file and renames it over the target only when all went well; on failure
  // (thrown) an existing file stays whole.
  void commit();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
