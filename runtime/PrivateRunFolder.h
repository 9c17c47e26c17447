#pragma once
#include <string>

// A folder of the owner's only, made with mkdtemp under the system's temporary folder and
// removed with its contents when the object goes. Throws std::runtime_error when the folder
// cannot be made.
class PrivateRunFolder {
 public:
  PrivateRunFolder();
  ~PrivateRunFolder();
  PrivateRunFolder(const PrivateRunFolder&) = delete;
  PrivateRunFolder& operator=(const PrivateRunFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The program's own folder, made on first use and removed when the program ends. Files the
// program writes for itself to read back (the visualiser's input pairs) go there, never into
// the current directory, where they would overwrite the user's files.
const std::string& privateRunFolder();
// Whether the path names something inside the program's own folder; false while the
// folder has not been made.
bool isInPrivateRunFolder(const std::string& path);
