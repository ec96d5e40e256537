#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace halvern::testing {

// A locale whose numbers have a decimal comma, made with localedef in a
// folder of its own and put in force for LC_NUMERIC while the object lives.
// active() is false when no such locale can be made on this machine.
class CommaLocale {
public:
    CommaLocale() {
        char pattern[] = "/tmp/halvern-locale-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        folder_ = pattern;
        const std::string make = "localedef -i de_DE -f UTF-8 '" + folder_ + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        setenv("LOCPATH", folder_.c_str(), 1);
        active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr && printedQuarter() == "0,25";
    }
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return active_; }

    static std::string printedQuarter() {
        char text[16];
        std::snprintf(text, sizeof text, "%g", 0.25);
        return text;
    }

private:
    std::string folder_;
    bool active_ = false;
};

} // namespace halvern::testing
