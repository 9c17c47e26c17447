/*
 * Reads and writes the named streams of an OLE2 compound file through libgsf. The reader opens the
 * file and its root storage in its constructor, then looks entries up by name and returns a
 * stream's bytes as one string. The writer opens its target through an atomic file group, adds one
 * child of the root per writeStream call, and commits the group only in commit(). A stream that
 * fails leaves a mark in the writer's shared state, and commit() then refuses the whole file.
 */
#include "compoundfile/CompoundFile.h"

#include <gsf/gsf.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "runtime/AtomicFileGroup.h"
#include "runtime/BlockStreamBuffer.h"

namespace {

// Both constructors call this before any other libgsf call; call_once keeps it to one gsf_init
// even when several threads open files at the same time.
void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Owns one GObject reference and drops it on destruction. Copying is deleted because two owners
// would release the same reference twice. Assigning to object directly releases nothing, so fill
// only an empty holder.
template <class T>
struct GObjectRef {
  T* object = nullptr;
  GObjectRef() = default;
  explicit GObjectRef(T* o) : object(o) {}
  GObjectRef(const GObjectRef&) = delete;
  GObjectRef& operator=(const GObjectRef&) = delete;
  ~GObjectRef() {
    if (object) g_object_unref(object);
  }
  T* get() const { return object; }
  explicit operator bool() const { return object != nullptr; }
};

// Takes over the error and frees it, so the caller must not use the pointer afterwards. A null
// error gives an empty text.
std::string errorText(GError* error) {
  std::string text = error && error->message ? error->message : "";
  if (error) g_error_free(error);
  return text;
}

// The type check alone is not enough, since libgsf also hands out a plain stream of a compound
// file as a GsfInfile; its child count is then -1. An empty storage has 0 children and still
// counts as a storage.
bool isStorage(GsfInput* entry) { return GSF_IS_INFILE(entry) && gsf_infile_num_children(GSF_INFILE(entry)) >= 0; }

}  // namespace

struct CompoundFileReader::Impl {
  std::string path;
  GObjectRef<GsfInput> source;
  GObjectRef<GsfInfile> root;
};

CompoundFileReader::CompoundFileReader(const std::string& path) : impl_(std::make_unique<Impl>()) {
  initialiseOnce();
  impl_->path = path;
  GError* error = nullptr;
  impl_->source.object = gsf_input_stdio_new(path.c_str(), &error);
  if (!impl_->source) {
    const std::string why = errorText(error);
    throw std::runtime_error("Cannot open the file " + path + (why.empty() ? "" : ":\n" + why));
  }
  impl_->root.object = gsf_infile_msole_new(impl_->source.get(), &error);
  if (!impl_->root) {
    // Called only to free the error; its text is dropped.
    errorText(error);
    throw std::runtime_error("The file " + path + "\nis not a compound file.");
  }
}

CompoundFileReader::~CompoundFileReader() = default;

std::vector<std::string> CompoundFileReader::entryNames() const {
  std::vector<std::string> names;
  const int count = gsf_infile_num_children(impl_->root.get());
  for (int i = 0; i < count; ++i)
    if (const char* name = gsf_infile_name_by_index(impl_->root.get(), i)) names.emplace_back(name);
  return names;
}

bool CompoundFileReader::hasStream(const std::string& name) const {
  // The lookup returns a new reference, which the holder releases on return.
  GObjectRef<GsfInput> entry(gsf_infile_child_by_name(impl_->root.get(), name.c_str()));
  return entry && !isStorage(entry.get());
}

std::string CompoundFileReader::readStream(const std::string& name) const {
  GObjectRef<GsfInput> stream(gsf_infile_child_by_name(impl_->root.get(), name.c_str()));
  const std::string readFailure = "Error reading the stream \"" + name + "\" of " + impl_->path;
  // The file lists a stream it cannot open when the stream's blocks do not hold its size.
  if (!stream) {
    const std::vector<std::string> names = entryNames();
    if (std::find(names.begin(), names.end(), name) != names.end()) throw std::runtime_error(readFailure);
  }
  if (!stream || isStorage(stream.get()))
    throw std::runtime_error("The compound file " + impl_->path + "\nhas no stream \"" + name + "\".");
  const gsf_off_t size = gsf_input_size(stream.get());
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // Reads at most 1 MiB at a time: a stream of 2.5 MiB takes three reads, of 1, 1 and 0.5 MiB. An
  // empty stream skips the loop and gives an empty string.
  constexpr std::size_t chunk = 1 << 20;
  for (std::size_t done = 0; done < bytes.size();) {
    const std::size_t n = std::min(chunk, bytes.size() - done);
    if (!gsf_input_read(stream.get(), n, reinterpret_cast<guint8*>(bytes.data() + done)))
      throw std::runtime_error(readFailure);
    done += n;
  }
  return bytes;
}

namespace {

// Passes what is written on to a stream of the compound file in blocks, and stops at the
// first block the file below refused (the stream itself may not tell).
class GsfStreamBuffer : public crt::BlockStreamBuffer {
 public:
  // Owns neither output; both must outlive the buffer.
  GsfStreamBuffer(GsfOutput* output, GsfOutput* sink) : BlockStreamBuffer(1 << 20), output_(output), sink_(sink) {}

 protected:
  bool writeBlock(const char* data, std::size_t size) override {
    return gsf_output_write(output_, size, reinterpret_cast<const guint8*>(data)) && !gsf_output_error(sink_);
  }

 private:
  GsfOutput* output_;
  GsfOutput* sink_;
};

}  // namespace

struct CompoundFileWriter::Impl {
  std::string path;
  // Declared before sink and root, so it is destroyed after them. Held by pointer so that commit()
  // can drop it early, which is why reason() tests it for null.
  std::unique_ptr<crt::AtomicFileGroup> files = std::make_unique<crt::AtomicFileGroup>();
  GObjectRef<GsfOutput> sink;
  GObjectRef<GsfOutfile> root;
  // Never reset once set: later streams that succeed do not make the file fit to commit.
  bool failed = false;

  // The system's reason for a failed write, on the line after the message.
  std::string reason() const {
    const GError* error = sink ? gsf_output_error(sink.get()) : nullptr;
    if (error && error->message) return std::string(":\n") + error->message;
    return !files || files->failureReason().empty() ? "" : ":\n" + files->failureReason();
  }
};

CompoundFileWriter::CompoundFileWriter(std::string path) : impl_(std::make_unique<Impl>()) {
  initialiseOnce();
  impl_->path = std::move(path);
  std::FILE* file = impl_->files->openFile(impl_->path);
  // The system's reason tells a missing folder from one the user may not write to.
  if (!file) throw std::runtime_error("Cannot create the compound file " + impl_->path + impl_->reason());
  // TRUE leaves the FILE open when the sink closes, because it still belongs to the file group.
  impl_->sink.object = gsf_output_stdio_new_FILE(impl_->path.c_str(), file, TRUE);
  if (impl_->sink) impl_->root.object = gsf_outfile_msole_new(impl_->sink.get());
  if (!impl_->root) throw std::runtime_error("Cannot create the compound file " + impl_->path);
}

CompoundFileWriter::~CompoundFileWriter() {
  // Reached with an open root when commit() was never called. This only closes the libgsf side and
  // does not commit the group.
  if (impl_->root && !gsf_output_is_closed(GSF_OUTPUT(impl_->root.get()))) gsf_output_close(GSF_OUTPUT(impl_->root.get()));
}

void CompoundFileWriter::writeStream(const std::string& name, std::string_view bytes) {
  writeStream(name, [bytes](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
}

void CompoundFileWriter::writeStream(const std::string& name, const std::function<void(std::ostream&)>& produce) {
  GObjectRef<GsfOutput> stream(gsf_outfile_new_child(impl_->root.get(), name.c_str(), FALSE));
  bool written = static_cast<bool>(stream);
  if (written) {
    GsfStreamBuffer buffer(stream.get(), impl_->sink.get());
    std::ostream out(&buffer);
    try {
      produce(out);
    } catch (...) {
      // The producer's own exception goes on to the caller, but the half-written stream is closed
      // first and the file marked as failed.
      impl_->failed = true;
      gsf_output_close(stream.get());
      throw;
    }
    // Pushes out the last, partly filled block, so that the checks below cover it too.
    out.flush();
    written = !buffer.failed() && static_cast<bool>(out);
    // The close stands first in the condition so that it runs even after a failed write; the other
    // way round, short-circuiting would skip it.
    written = gsf_output_close(stream.get()) && written;
  }
  if (!written) {
    impl_->failed = true;
    throw std::runtime_error("Error writing the stream \"" + name + "\" of " + impl_->path + impl_->reason());
  }
}

void CompoundFileWriter::commit() {
  // Closing the root completes the file on the sink and closes the sink; both are closed
  // before the file under the sink may go.
  const bool completed = gsf_output_close(GSF_OUTPUT(impl_->root.get())) && !impl_->failed;
  if (!gsf_output_is_closed(impl_->sink.get())) gsf_output_close(impl_->sink.get());
  if (completed && impl_->files->finish(0) && impl_->files->commit()) return;
  // Built before the reset, since reason() reads the failure from the group.
  const std::string message = "Error writing the compound file " + impl_->path + impl_->reason();
  impl_->files.reset();  // nothing of the failed save stays behind
  throw std::runtime_error(message);
}
