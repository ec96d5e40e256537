#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/api/geometry.h"
#include "state/choice_table.h"

namespace halvern {

// What the button column shows.
struct ButtonsPicture {
    bool nextAndExit = false; // "Next" and "Exit"
    bool restart = false;     // "Restart"
    bool thirdButton = false; // "Select All" or "Unselect All"
    bool selectAll = false;   // which of the two
    bool operator==(const ButtonsPicture&) const = default;
};

// What one selector panel shows: whether it is there, its values, the chosen
// one and the value in force.
struct PanelPicture {
    bool shown = false;
    ChoiceTable table;
    std::uint32_t inForce = 0;
    bool operator==(const PanelPicture&) const = default;
};

// The selector panels in their drawing order: length, noise, lost data.
enum class SelectorPanel : std::size_t { Length, Noise, LostData };
constexpr std::size_t kSelectorPanels = 3;

// Where a panel's entry stands in an array of them in drawing order.
constexpr std::size_t panelIndex(SelectorPanel panel) { return static_cast<std::size_t>(panel); }

// What the window shows of the buttons area and the panels, as last painted
// whole or as last invalidated for a repaint; nothing while unknown. And
// where the edit control stands, empty while hidden: moving it repaints the
// window under it, so it is moved only when its place changes.
struct ShownPictures {
    std::optional<ButtonsPicture> buttons;
    std::array<std::optional<PanelPicture>, kSelectorPanels> panels;
    platform::Rect editTmin;
};

} // namespace halvern
