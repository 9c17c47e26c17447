/*
 * Reads and writes OLE2 compound files through libgsf. The reader opens the file and its root
 * storage in the constructor, then looks a stream up by name on each call. The writer builds the
 * compound file in a memory output: writeStream adds one child to the root, and commit closes the
 * root to complete the image, then hands the bytes to an AtomicFileGroup for the disk. A stream
 * that fails to write marks the writer as failed, and commit then refuses to produce a file.
 */
#include "compoundfile/CompoundFile.h"

#include <gsf/gsf.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "runtime/AtomicFileGroup.h"

namespace {

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Owns one GObject reference and drops it on destruction. Copying is deleted because two owners
// would unref the same object twice.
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

// Takes over the error: the message is copied before the GError is freed, so the caller's pointer
// must not be used again. A null error gives an empty text.
std::string errorText(GError* error) {
  std::string text = error && error->message ? error->message : "";
  if (error) g_error_free(error);
  return text;
}

// The type check is not enough, because libgsf also represents a plain stream of a compound file
// as a GsfInfile. Such a stream reports -1 children, while an empty storage reports 0.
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
    // Called only to free the error; its text is dropped in favour of the fixed message.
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
  // The lookup returns a new reference, released when entry leaves scope. A missing name and a
  // storage both give false.
  GObjectRef<GsfInput> entry(gsf_infile_child_by_name(impl_->root.get(), name.c_str()));
  return entry && !isStorage(entry.get());
}

std::string CompoundFileReader::readStream(const std::string& name) const {
  GObjectRef<GsfInput> stream(gsf_infile_child_by_name(impl_->root.get(), name.c_str()));
  if (!stream || isStorage(stream.get()))
    throw std::runtime_error("The compound file " + impl_->path + "\nhas no stream \"" + name + "\".");
  const gsf_off_t size = gsf_input_size(stream.get());
  std::string bytes(static_cast<std::size_t>(size), '\0');
  constexpr std::size_t chunk = 1 << 20;
  // Reads in pieces of at most 1 MiB: 2,500,000 bytes take two reads of 1,048,576 and one of
  // 402,848. An empty stream skips the loop and returns an empty string.
  for (std::size_t done = 0; done < bytes.size();) {
    const std::size_t n = std::min(chunk, bytes.size() - done);
    if (!gsf_input_read(stream.get(), n, reinterpret_cast<guint8*>(bytes.data() + done)))
      throw std::runtime_error("Error reading the stream \"" + name + "\" of " + impl_->path);
    done += n;
  }
  return bytes;
}

struct CompoundFileWriter::Impl {
  std::string path;
  GObjectRef<GsfOutput> memory;
  GObjectRef<GsfOutfile> root;
  // Set when a stream fails and never reset, so an incomplete file cannot be committed even if the
  // caller catches the exception.
  bool failed = false;
};

CompoundFileWriter::CompoundFileWriter(std::string path) : impl_(std::make_unique<Impl>()) {
  initialiseOnce();
  impl_->path = std::move(path);
  impl_->memory.object = gsf_output_memory_new();
  impl_->root.object = gsf_outfile_msole_new(impl_->memory.get());
  if (!impl_->root) throw std::runtime_error("Cannot create the compound file " + impl_->path);
}

CompoundFileWriter::~CompoundFileWriter() {
  // Closes a root that commit did not reach. This writes only to the memory output, so an
  // abandoned writer leaves the target path alone.
  if (impl_->root && !gsf_output_is_closed(GSF_OUTPUT(impl_->root.get()))) gsf_output_close(GSF_OUTPUT(impl_->root.get()));
}

void CompoundFileWriter::writeStream(const std::string& name, std::string_view bytes) {
  GObjectRef<GsfOutput> stream(gsf_outfile_new_child(impl_->root.get(), name.c_str(), FALSE));
  bool written = static_cast<bool>(stream);
  constexpr std::size_t chunk = 1 << 20;
  // The last step may carry done past the end, which just ends the loop: 1,500,000 bytes are
  // written as 1,048,576 and 451,424.
  for (std::size_t done = 0; written && done < bytes.size(); done += chunk)
    written = gsf_output_write(stream.get(), std::min(chunk, bytes.size() - done),
                               reinterpret_cast<const guint8*>(bytes.data() + done));
  // The close stands left of && so that it also runs after a failed write.
  if (stream) written = gsf_output_close(stream.get()) && written;
  if (!written) {
    impl_->failed = true;
    throw std::runtime_error("Error writing the stream \"" + name + "\" of " + impl_->path);
  }
}

void CompoundFileWriter::commit() {
  const auto failure = [this] { return std::runtime_error("Error writing the compound file " + impl_->path); };
  // Closing the root is what completes the compound structure in memory, so the size and the bytes
  // may be fetched only after it.
  if (impl_->failed || !gsf_output_close(GSF_OUTPUT(impl_->root.get()))) throw failure();
  GsfOutput* memory = impl_->memory.get();
  const auto size = static_cast<std::streamsize>(gsf_output_size(memory));
  // Borrowed from the memory output, which impl_ keeps alive during the write.
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
  crt::AtomicFileGroup files;
  std::ofstream* out = files.open(impl_->path, std::ios::binary);
  // The system's reason tells a missing folder from one the user may not write to.
  if (!out) throw std::runtime_error("Cannot create the compound file " + impl_->path + ":\n" + std::strerror(errno));
  out->write(reinterpret_cast<const char*>(bytes), size);
  if (!files.finish(0) || !files.commit()) throw failure();
}
