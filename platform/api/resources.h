#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/api/color.h"
#include "platform/api/surface.h"

namespace halvern::platform {

// The data a program carries besides its code: menus, dialog templates and
// bitmaps. Hosts build their widgets from it; the shell loads its bitmaps
// from it. Everything is plain data so a test can copy a set and change it.

// One entry of a menu: a command, a separator or a pull-down with entries.
struct MenuItem {
    enum class Kind { Command, Separator, Popup };

    Kind kind = Kind::Command;
    int id = 0;                     // commands only
    std::string text;               // commands and pull-downs
    std::vector<MenuItem> children; // pull-downs only

    static MenuItem command(int id, std::string text) { return {Kind::Command, id, std::move(text), {}}; }
    static MenuItem separator() { return {Kind::Separator, 0, {}, {}}; }
    static MenuItem popup(std::string text, std::vector<MenuItem> children) {
        return {Kind::Popup, 0, std::move(text), std::move(children)};
    }
};

// A menu bar: its top-level entries are pull-downs.
struct Menu {
    int id = 0;
    std::vector<MenuItem> items;
};

// A rectangle in dialog units: x and width in quarters of the dialog font's
// average character width, y and height in eighths of its height.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class ControlKind {
    StaticLeft,
    StaticRight,
    Edit,
    PushButton,
    DefaultPushButton,
    GroupBox,
    AutoRadioButton,
    AutoCheckBox,
};

// Style flags of a control, combined with |.
enum ControlStyle : unsigned {
    CsNone = 0x0,
    CsDisabled = 0x1,
    CsGroup = 0x2, // the control starts a new control group
    CsTabStop = 0x4,
    CsBorder = 0x8,
    CsAutoHScroll = 0x10,
};

// The id of controls that no dialog procedure addresses (texts and frames).
constexpr int kNoControlId = -1;

struct DialogControl {
    ControlKind kind = ControlKind::StaticLeft;
    int id = kNoControlId;
    std::string text;
    DialogRect rect;
    unsigned style = CsNone;
};

struct DialogFont {
    std::string face;
    int pointSize = 0;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    DialogRect rect; // x and y are ignored when the dialog is centred
    bool centred = true;
    DialogFont font;
    std::vector<DialogControl> controls; // in creation (and tab) order

    // For each control, the number of the control group it belongs to: a
    // control that starts a group (CsGroup) opens the next one. Automatic
    // radio buttons of one group exclude each other.
    std::vector<int> controlGroups() const {
        std::vector<int> groups;
        int group = 0;
        for (const auto& c : controls) {
            if (c.style & CsGroup) ++group;
            groups.push_back(group);
        }
        return groups;
    }

    // The first control with the given id, or nullptr.
    const DialogControl* control(int controlId) const {
        for (const auto& c : controls)
            if (c.id == controlId) return &c;
        return nullptr;
    }
};

// A 16-colour bitmap: each pixel is an index into the palette, rows from the
// top, width * height entries.
struct BitmapResource {
    static constexpr int kColours = 16;

    int id = 0;
    std::string name;
    int width = 0;
    int height = 0;
    std::array<Color, kColours> palette{};
    std::vector<std::uint8_t> pixels;

    // The colour of pixel (x, y); the caller keeps x and y inside the bitmap.
    Color colourAt(int x, int y) const {
        auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        return palette[pixels[index] & (kColours - 1)];
    }

    // The bitmap as a surface that a canvas can copy from. Throws
    // std::length_error when the pixels do not fill width * height.
    Surface toSurface() const {
        Surface s(width, height);
        if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
            throw std::length_error("bitmap pixels do not match its size");
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) s.setPixel(x, y, colourAt(x, y));
        return s;
    }
};

// The main window's class: its name, which is also the window's title, and
// the menu that the window gets.
struct WindowClass {
    std::string name;
    int menuId = 0;
};

// A set of resources and its lookups. A lookup that finds nothing returns
// nullptr, as a missing resource is a condition the caller reports.
struct Resources {
    WindowClass mainClass;
    std::vector<Menu> menus;
    std::vector<DialogTemplate> dialogs;
    std::vector<BitmapResource> bitmaps;

    const Menu* menu(int id) const { return findById(menus, id); }
    const DialogTemplate* dialog(int id) const { return findById(dialogs, id); }
    const BitmapResource* bitmap(int id) const { return findById(bitmaps, id); }
    const BitmapResource* bitmap(std::string_view name) const {
        for (const auto& b : bitmaps)
            if (b.name == name) return &b;
        return nullptr;
    }

    // Drops the bitmap with the given name; a test uses it to make one missing.
    void removeBitmap(std::string_view name) {
        std::erase_if(bitmaps, [name](const BitmapResource& b) { return b.name == name; });
    }

private:
    template <typename T>
    static const T* findById(const std::vector<T>& list, int id) {
        for (const auto& entry : list)
            if (entry.id == id) return &entry;
        return nullptr;
    }
};

} // namespace halvern::platform
