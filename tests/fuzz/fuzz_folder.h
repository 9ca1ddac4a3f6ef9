#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A folder of the fuzz run's own, made at the first use and removed with everything in it when
// the run ends.
class FuzzFolder {
  public:
    explicit FuzzFolder(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (name + ".XXXXXX")).string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};
