/*
 * Checks the main menu resource: four pull-downs on the bar and each command id from 40001 to
 * 40033 except 40013 exactly once. It also checks the order of ids within each pull-down and the
 * nested task and series pull-downs. Texts must match with their blanks, separators may stand only
 * between entries, and the menu must belong to the main window class. The helpers walk the item
 * tree: collectIds and commandText go down into every nested pull-down, while popupNamed looks at
 * one level only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace halvern {
namespace {

using platform::MenuItem;

const std::vector<MenuItem>& mainMenuItems() {
    const platform::Menu* menu = programResources().menu(kMainMenuId);
    // EXPECT records the failure and goes on; the static empty list then lets callers loop over
    // nothing instead of dereferencing null.
    EXPECT_NE(menu, nullptr);
    static const std::vector<MenuItem> none;
    return menu ? menu->items : none;
}

// The command ids of a pull-down and of the pull-downs inside it, in menu order.
void collectIds(const std::vector<MenuItem>& items, std::vector<int>& ids) {
    // Separators add nothing, and a pull-down adds its children's ids in place, so nested ids keep
    // their menu order.
    for (const auto& item : items) {
        if (item.kind == MenuItem::Kind::Command) ids.push_back(item.id);
        if (item.kind == MenuItem::Kind::Popup) collectIds(item.children, ids);
    }
}

std::vector<int> idsOf(const std::vector<MenuItem>& items) {
    std::vector<int> ids;
    collectIds(items, ids);
    return ids;
}

const MenuItem* popupNamed(const std::vector<MenuItem>& items, const std::string& text) {
    // One level only, with an exact match that includes any leading blank.
    for (const auto& item : items)
        if (item.kind == MenuItem::Kind::Popup && item.text == text) return &item;
    return nullptr;
}

// The text of the command with this id anywhere in the menu, or none.
const std::string* commandText(const std::vector<MenuItem>& items, int id) {
    // Depth-first, so the first match in menu order wins.
    for (const auto& item : items) {
        if (item.kind == MenuItem::Kind::Command && item.id == id) return &item.text;
        if (item.kind == MenuItem::Kind::Popup)
            if (const std::string* text = commandText(item.children, id)) return text;
    }
    return nullptr;
}

// A separator only ever stands between two entries.
void expectSeparatorsBetweenEntries(const std::vector<MenuItem>& items, const std::string& where) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Recurses first, so nested pull-downs are checked and reported under their own text.
        if (items[i].kind == MenuItem::Kind::Popup) expectSeparatorsBetweenEntries(items[i].children, items[i].text);
        if (items[i].kind != MenuItem::Kind::Separator) continue;
        // A separator may not be first or last, and the next check forbids two in a row.
        EXPECT_TRUE(i > 0 && i + 1 < items.size()) << where << " entry " << i;
        if (i + 1 < items.size()) {
            EXPECT_NE(items[i + 1].kind, MenuItem::Kind::Separator) << where << " entry " << i;
        }
    }
}

TEST(MainMenu, FourPullDownsHoldEveryCommandOnceInTheirOrder) {
    const std::vector<MenuItem>& items = mainMenuItems();
    std::vector<std::string> bar;
    for (const auto& item : items) {
        EXPECT_EQ(item.kind, MenuItem::Kind::Popup) << item.text;
        bar.push_back(item.text);
    }
    EXPECT_EQ(bar, (std::vector<std::string>{" File", " Processing", " Settings", " Else One"}));
    // Every command from 40001 to 40033 but 40013, each once.
    std::vector<int> ids = idsOf(items);
    // Sorted only for the set check; order is then checked within each pull-down.
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected;
    for (int id = 40001; id <= 40033; ++id)
        if (id != 40013) expected.push_back(id);
    EXPECT_EQ(ids, expected);
    // Assert the count before items[0] to items[3] are indexed.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(idsOf(items[0].children), (std::vector<int>{40002, 40001, 40031, 40016, 40003, 40004}));
    EXPECT_EQ(idsOf(items[1].children),
              (std::vector<int>{40017, 40018, 40019, 40020, 40021, 40022, 40012, 40015, 40023, 40024, 40025, 40026}));
    // The ids of the nested task and series pull-downs appear here at their places within
    // Settings.
    EXPECT_EQ(idsOf(items[2].children),
              (std::vector<int>{40005, 40006, 40007, 40027, 40008, 40009, 40010, 40011, 40028, 40032, 40029, 40030}));
    EXPECT_EQ(idsOf(items[3].children), (std::vector<int>{40014, 40033}));
    expectSeparatorsBetweenEntries(items, "menu bar");
}

TEST(MainMenu, TaskAndSeriesTypeItemsSitInTheirOwnPullDowns) {
    const MenuItem* settings = popupNamed(mainMenuItems(), " Settings");
    ASSERT_NE(settings, nullptr);
    const MenuItem* task = popupNamed(settings->children, " Select Task Type");
    const MenuItem* series = popupNamed(settings->children, " Select Series Type");
    ASSERT_NE(task, nullptr);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(idsOf(task->children), (std::vector<int>{40005, 40006, 40007, 40027}));
    EXPECT_EQ(idsOf(series->children), (std::vector<int>{40008, 40009, 40010, 40011, 40028, 40032}));
}

TEST(MainMenu, TextsAreVerbatimWithTheirBlanks) {
    const std::pair<int, const char*> spots[] = {
        {40002, " New pulses... "},
        {40031, " View series parameters..."},
        {40018, " Processing Next Data "},
        {40020, " Type more detales"},
        {40025, " Repeat Joint Detection and Discrimination"},
        {40011, " Unfuxed Number of Cutoffs Pulses"},
        {40028, " Fixed Number of Whole Pulses Tuples "},
        {40029, " Subset settings ..."},
        {40033, " Debugging repeat "},
    };
    for (const auto& [id, text] : spots) {
        // Searched in the whole tree, since many of these ids sit in nested pull-downs.
        const std::string* found = commandText(mainMenuItems(), id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(*found, text) << id;
    }
}

TEST(MainMenu, IsTheMenuOfTheMainWindowClass) {
    EXPECT_EQ(programResources().mainClass.name, "HalvernFixed");
    EXPECT_EQ(programResources().mainClass.menuId, kMainMenuId);
}

// 105 is a dialog id, so an id used by one resource kind finds nothing among the menus.
TEST(MainMenu, UnknownMenuIdFindsNothing) { EXPECT_EQ(programResources().menu(105), nullptr); }

} // namespace
} // namespace halvern
