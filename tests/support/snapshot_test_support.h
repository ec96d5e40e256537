#pragma once

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "platform/api/surface.h"
#include "platform/canvas/raster_canvas.h"

namespace halvern::testing {

// A fresh folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "halvern-snapshot-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string fileText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

inline void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// While it lives, no file of this process may grow beyond limit bytes: a
// write past it fails, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// A picture with lines, shapes, text and colours close to white.
inline platform::Surface samplePicture(int width, int height) {
    platform::Surface s(width, height);
    platform::RasterCanvas c(s);
    c.selectBrush(platform::Brush::solid(platform::rgb(200, 30, 60)));
    c.rectangle(3, 4, width / 2, height / 2);
    c.selectPen(platform::Pen{platform::rgb(10, 120, 250)});
    c.ellipse(width / 3, height / 3, width - 2, height - 3);
    c.moveTo(0, height - 1);
    c.lineTo(width - 1, 0);
    c.textOut(5, height / 2, "Snapshot 0123");
    c.setPixel(width - 1, height - 1, platform::rgb(255, 255, 254));
    c.setPixel(0, 0, platform::rgb(254, 255, 255));
    return s;
}

// Netpbm's pcxtoppm, when it is installed, as a PCX reader that shares no
// code with ours and colours each pixel from the header's palette.
inline bool hasPcxReader() { return std::system("command -v pcxtoppm >/dev/null 2>&1") == 0; }

// The picture's pixels as red, green, blue bytes, top row first; nothing when
// the reader refuses the file.
inline std::optional<std::vector<std::uint8_t>> decodePcx(const std::string& path) {
    const std::string out = path + ".ppm";
    const std::string command = "pcxtoppm '" + path + "' > '" + out + "' 2>/dev/null";
    const bool read = std::system(command.c_str()) == 0;
    std::ifstream in(out, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get(); // the one whitespace byte before the pixels
    std::vector<std::uint8_t> rgb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(out);
    if (!read || magic != "P6" || maxValue != 255 || rgb.size() != std::size_t(width) * std::size_t(height) * 3)
        return std::nullopt;
    return rgb;
}

// The two-colour picture a PCX file holds of s: background white, all else black.
inline std::vector<std::uint8_t> twoColourRgb(const platform::Surface& s, platform::Color background) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const platform::Color c = s.pixel(x, y) == background ? background : platform::kBlack;
            rgb.insert(rgb.end(), {c.red, c.green, c.blue});
        }
    return rgb;
}

} // namespace halvern::testing
