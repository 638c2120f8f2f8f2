// A scratch folder for one test, named after the process, the running test and a random token so
// that parallel and repeated runs never share it (under node every process has the same pid);
// emptied when made and removed when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

namespace testing_support {

class TempFolder {
public:
    // Under `base` (the test's temporary folder unless given).
    explicit TempFolder(const std::string& prefix,
                        const std::filesystem::path& base = testing::TempDir()) {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string test = info != nullptr
                               ? std::string(info->test_suite_name()) + "-" + info->name()
                               : std::string("outside-a-test");
        // A parameterised test's name holds slashes.
        std::replace(test.begin(), test.end(), '/', '-');
        path_ = base / (prefix + "-" + std::to_string(::getpid()) + "-" +
                        std::to_string(std::random_device{}()) + "-" + test);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
