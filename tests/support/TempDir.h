/*
 * Ties a scratch directory to an object's lifetime, with helpers that build paths and write files
 * for a test.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

// A fresh temporary folder, removed with its contents at the end of the test.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarvelin-test-XXXXXX").string();
        // mkdtemp fills in the X's within pattern itself, so on success pattern is the created
        // folder's name.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        // With ec a failed removal does not throw filesystem_error, which would terminate the
        // program from a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    static void touch(const std::string& fullPath) { std::ofstream(fullPath, std::ios::binary); }
    void write(const std::string& name, const std::string& text) const {
        // An ofstream creates no folders: for "scenes/a.json", scenes must exist first.
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << text;
    }

  private:
    std::string path_;
};

}  // namespace testing_support
