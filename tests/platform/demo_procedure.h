#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/api/resources.h"
#include "platform/api/window.h"
#include "platform/api/window_procedure.h"

namespace halvern::testing {

// A small window that uses every service of the platform, so that each host
// can be checked against the same behaviour.
class DemoProcedure : public platform::WindowProcedure {
public:
    // Commands the demo answers.
    static constexpr int kInvalidateCorner = 1001; // invalidates kCorner with erase
    static constexpr int kOuterCommand = 1002;     // sends kInnerCommand
    static constexpr int kInnerCommand = 1003;
    static constexpr int kOpenDialog = 1004;   // the statistics-settings dialog
    static constexpr int kSaveSnapshot = 1005; // save-file dialog, then a copy of the client area
    static constexpr int kAsk = 1006;          // a yes/no message box
    static constexpr int kClose = 1007;
    static constexpr int kShowEdit = 1008; // moves the edit control into kEditPlace
    static constexpr int kRecolour = 1009; // changes the colour of the corner square
    static constexpr int kEditId = 225;
    static constexpr int kCheckedMenuItem = 40005;
    static constexpr int kDialogId = 113;
    static constexpr const char* kBitmapName = "DemoFace";

    static constexpr platform::Rect kCorner{0, 0, 50, 50};
    static constexpr platform::Rect kHotBox{200, 40, 260, 80}; // the ellipse: a sizing cursor over it
    static constexpr platform::Rect kEditPlace{100, 150, 160, 166};
    static constexpr int kFaceX = 300;
    static constexpr int kFaceY = 40;

    explicit DemoProcedure(const platform::Resources& resources) : resources_(resources) {}

    bool onCreate(platform::Window& window) override;
    void onDestroy(platform::Window& window) override;
    void onPaint(platform::Window& window, platform::Canvas& canvas, const platform::Region& updateRegion) override;
    void onCommand(platform::Window& window, int id, int notificationCode) override;
    void onMouseMove(platform::Window& window, int x, int y, unsigned keyFlags) override;
    void onLButtonDown(platform::Window& window, int x, int y, unsigned keyFlags) override;
    void onLButtonUp(platform::Window& window, int x, int y, unsigned keyFlags) override;
    void onKeyDown(platform::Window& window, unsigned virtualKey, int repeatCount, unsigned flags) override;

    // What the demo saw, for the tests to read.
    std::vector<std::string> trace;
    int lineHeight = 0;
    int paints = 0;
    platform::Color cornerColour = platform::rgb(0, 0, 255);
    bool destroyed = false;
    bool hovering = false;
    int dialogResult = 0;
    std::string dialogBound; // the upper-bound edit's text on OK
    int dialogViewCase = 0;  // 1 componentwise, 2 summary, from the radio buttons on OK
    std::optional<std::string> savedName;
    std::size_t snapshotInkPixels = 0; // non-white pixels of the client-area copy
    int answer = 0;
    std::string editText;
    std::optional<platform::Point> pressedAt;
    std::optional<platform::Point> releasedAt;

private:
    void drawScene(platform::Canvas& canvas);
    void saveSnapshot(platform::Window& window);

    const platform::Resources& resources_;
    std::optional<platform::Surface> face_;
    platform::Cursor oldCursor_ = platform::Cursor::Arrow;
};

// The program's resources with the demo's bitmap added.
platform::Resources demoResources();

} // namespace halvern::testing
