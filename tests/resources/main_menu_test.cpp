#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace halvern {
namespace {

using platform::MenuItem;

// One line per entry: indentation by depth, then the id and the text in
// brackets (so leading and trailing blanks show), "-" for a separator.
void flatten(const std::vector<MenuItem>& items, int depth, std::vector<std::string>& out) {
    for (const auto& item : items) {
        std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        switch (item.kind) {
        case MenuItem::Kind::Separator: out.push_back(indent + "-"); break;
        case MenuItem::Kind::Command: out.push_back(indent + std::to_string(item.id) + " [" + item.text + "]"); break;
        case MenuItem::Kind::Popup:
            out.push_back(indent + "[" + item.text + "]");
            flatten(item.children, depth + 1, out);
            break;
        }
    }
}

TEST(MainMenu, HasEveryItemInOrderWithItsIdAndVerbatimText) {
    const platform::Menu* menu = programResources().menu(kMainMenuId);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> lines;
    flatten(menu->items, 0, lines);

    const std::vector<std::string> expected = {
        "[ File]",
        "  40002 [ New pulses... ]",
        "  40001 [ Create series... ]",
        "  -",
        "  40031 [ View series parameters...]",
        "  -",
        "  40016 [ Select set of pulses]",
        "  -",
        "  40003 [ Save image as...]",
        "  -",
        "  40004 [ Exit]",
        "[ Processing]",
        "  40017 [ Processing Same Data]",
        "  40018 [ Processing Next Data ]",
        "  -",
        "  40019 [ More details]",
        "  40020 [ Type more detales]",
        "  -",
        "  40021 [ Fixed case]",
        "  40022 [ Unfixed case]",
        "  -",
        "  40012 [ Statistical Simulation]",
        "  40015 [ Show Statistical Simulation]",
        "  -",
        "  40023 [ Repeat Detection]",
        "  40024 [ Repeat Recognition]",
        "  40025 [ Repeat Joint Detection and Discrimination]",
        "  40026 [ Repeat Series Processing]",
        "[ Settings]",
        "  [ Select Task Type]",
        "    40005 [ Detection]",
        "    40006 [ Recognition]",
        "    40007 [ Joint Detection and Discrimination]",
        "    40027 [ Series Processing]",
        "  [ Select Series Type]",
        "    40008 [ Fixed Number of Whole Pulses]",
        "    40009 [ Unfixed Number of Whole Pulses]",
        "    40010 [ Fixed Number of Cutoffs Pulses]",
        "    40011 [ Unfuxed Number of Cutoffs Pulses]",
        "    40028 [ Fixed Number of Whole Pulses Tuples ]",
        "    40032 [ Unfixed Number of Whole Pulses Tuples ]",
        "  -",
        "  40029 [ Subset settings ...]",
        "  -",
        "  40030 [ Drawing settings ...]",
        "[ Else One]",
        "  40014 [ Create Series...]",
        "  -",
        "  40033 [ Debugging repeat ]",
    };
    EXPECT_EQ(lines, expected);
}

TEST(MainMenu, IsTheMenuOfTheMainWindowClass) {
    EXPECT_EQ(programResources().mainClass.name, "HalvernFixed");
    EXPECT_EQ(programResources().mainClass.menuId, kMainMenuId);
}

TEST(MainMenu, UnknownMenuIdFindsNothing) {
    EXPECT_EQ(programResources().menu(105), nullptr);
}

} // namespace
} // namespace halvern
