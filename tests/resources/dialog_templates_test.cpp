/*
 * Pins the eight dialog templates in the program resources to expected tables. The tables hold
 * each dialog's caption, its size in dialog units, its font, and its controls as a compact shape
 * string. The tests also check that controls stay within the dialog, ids are unique within a
 * dialog and edits share one style. Further checks cover chosen texts with their blanks and
 * rectangles, the single disabled control, and the radio groups derived from controlGroups.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace halvern {
namespace {

using platform::ControlKind;
using platform::DialogTemplate;

// Throws instead of returning null, so a missing dialog fails its test with the id named rather
// than through a null dereference.
const DialogTemplate& dialog(int id) {
    const DialogTemplate* d = programResources().dialog(id);
    if (d == nullptr) throw std::runtime_error("no dialog " + std::to_string(id));
    return *d;
}

// The controls as a compact line: a letter for the kind, then the id when it has one.
std::string shape(const DialogTemplate& d) {
    std::string out;
    for (const auto& c : d.controls) {
        // Indexed by the enum value of ControlKind, so the letters follow the enum's order. In the
        // shape strings, L and R are left and right static texts, E edits, G group boxes, and O
        // and X automatic radio buttons and check boxes.
        static const char* letters[] = {"L", "R", "E", "P", "D", "G", "O", "X"};
        if (!out.empty()) out += ' ';
        out += letters[static_cast<int>(c.kind)];
        // A control with id 1000 reads "E1000"; one without an id is just its letter.
        if (c.id != platform::kNoControlId) out += std::to_string(c.id);
    }
    return out;
}

struct DialogCase {
    int id;
    const char* caption;
    int width;
    int height;
    const char* shape;
};

// Captions keep their leading blanks, and width and height are in dialog units.
const DialogCase kDialogs[] = {
    {105, "Create Series", 209, 168, "D1 P2 G L E1000 L E1001 L E1003 L E1004 L E1005 G L E1006"},
    {106, "Create Series", 192, 138, "D1 P2 G L1008 E1007 L1009 E1010 L E1011"},
    {107, "List of Required Etalons", 137, 95, "D1 P2 L L1012 E1013 E1014"},
    {110, " Location Parameters", 240, 109, "D1 P2 L E1015 L E1016 L E1017 G G R R R E1018 E1019 E1020 R E1021"},
    {111, "Subset settings", 223, 113, "D1 P2 G O1015 O1016 O1017 O1018 O1019 L E1020 G O1021 O1022"},
    {112, "Drawing settings", 175, 122, "D1 P2 X1023 X1024 G O1025 O1026 O1027 X1043 X1044"},
    {113, " Show Statistical Simulation parameters", 190, 91, "D1 P2 G O1028 O1029 G O1030 O1031 G X1032 L E1033"},
    {114, "Show Statistical Simulation", 186, 113, "D1 P2 G O1028 O1029 O1034 G O1030 O1031 G X1032 L E1033 X1042"},
};

TEST(DialogTemplates, EachHasItsCaptionSizeFontAndControlsInOrder) {
    // The count check also rejects dialogs that no row covers.
    EXPECT_EQ(programResources().dialogs.size(), std::size(kDialogs));
    for (const auto& want : kDialogs) {
        SCOPED_TRACE(want.id);
        const DialogTemplate& d = dialog(want.id);
        EXPECT_EQ(d.caption, want.caption);
        EXPECT_EQ(d.rect.width, want.width);
        EXPECT_EQ(d.rect.height, want.height);
        EXPECT_TRUE(d.centred);
        EXPECT_EQ(d.font.face, "MS Sans Serif");
        EXPECT_EQ(d.font.pointSize, 8);
        EXPECT_EQ(shape(d), want.shape);
    }
}

TEST(DialogTemplates, ControlsLieInsideTheirDialogAndIdsDoNotRepeatWithinOne) {
    for (const auto& d : programResources().dialogs) {
        SCOPED_TRACE(d.id);
        std::set<int> ids;
        for (const auto& c : d.controls) {
            // Bounds are in dialog units, and a control may touch the right or bottom edge.
            EXPECT_GE(c.rect.x, 0);
            EXPECT_GE(c.rect.y, 0);
            EXPECT_LE(c.rect.x + c.rect.width, d.rect.width) << c.text;
            EXPECT_LE(c.rect.y + c.rect.height, d.rect.height) << c.text;
            if (c.id != platform::kNoControlId) {
                // Ids must be unique only within one dialog; 1028 appears in both 113 and 114.
                EXPECT_TRUE(ids.insert(c.id).second) << c.id;
            }
        }
    }
}

TEST(DialogTemplates, ButtonsAndEditsHaveTheCommonStyle) {
    for (const auto& d : programResources().dialogs) {
        SCOPED_TRACE(d.id);
        // Every dialog has OK at id 1 and Cancel at id 2.
        EXPECT_EQ(d.control(1)->text, "OK");
        EXPECT_EQ(d.control(2)->text, "Cancel");
        for (const auto& c : d.controls) {
            if (c.kind != ControlKind::Edit) continue;
            // With the group and disabled flags masked out, each edit has exactly border, tab stop
            // and auto horizontal scroll.
            EXPECT_EQ(c.style & ~unsigned{platform::CsGroup | platform::CsDisabled},
                      unsigned{platform::CsBorder | platform::CsTabStop | platform::CsAutoHScroll});
            EXPECT_TRUE(c.text.empty());
        }
    }
}

// Texts that the dialog procedures replace or that carry blanks worth keeping,
// with a rectangle each to pin the geometry of the table.
struct TextCase {
    int dialog;
    std::size_t index;
    const char* text;
    platform::DialogRect rect;
};

// The index counts every control, id-less ones included: in 105 index 2 is the G after D1 and P2,
// the group box "Parameters for creating series".
const TextCase kTexts[] = {
    {105, 2, "Parameters for creating series", {13, 7, 128, 101}},
    {105, 11, "Saved Energy Level (from 0 to 100)", {26, 78, 105, 8}},
    {105, 15, "", {99, 136, 26, 13}},
    {106, 2, " Series structure ", {7, 5, 178, 72}},
    {106, 3, "Number of Pulses in Series (from XX to XX)          ", {15, 16, 141, 8}},
    {106, 5, "Sequence of Etalons in Series (values from XX to XX)", {15, 45, 157, 8}},
    {107, 3, "List of Required Etalons (from 1 to     )", {13, 32, 110, 8}},
    {110, 10, "Initial Level", {118, 21, 90, 8}},
    {110, 16, "Number of Repeats", {14, 53, 66, 8}},
    {111, 3, "Single random ", {14, 20, 61, 10}},
    {111, 6, "Complete ", {14, 57, 47, 10}},
    {111, 12, "Probably shifted complete", {119, 32, 94, 10}},
    {112, 9, "frame graph fields", {13, 59, 70, 10}},
    {113, 10, "upper bound", {110, 25, 39, 8}},
    {114, 13, "bounds incl.", {24, 49, 52, 10}},
};

TEST(DialogTemplates, TextsKeepTheirBlanksAndRectangles) {
    for (const auto& want : kTexts) {
        const DialogTemplate& d = dialog(want.dialog);
        ASSERT_LT(want.index, d.controls.size());
        const auto& c = d.controls[want.index];
        SCOPED_TRACE(std::to_string(want.dialog) + " " + want.text);
        EXPECT_EQ(c.text, want.text);
        EXPECT_EQ(c.rect.x, want.rect.x);
        EXPECT_EQ(c.rect.y, want.rect.y);
        EXPECT_EQ(c.rect.width, want.rect.width);
        EXPECT_EQ(c.rect.height, want.rect.height);
    }
}

TEST(DialogTemplates, SubsetInitPositionIsDisabledAndOnlyItIs) {
    for (const auto& d : programResources().dialogs)
        for (const auto& c : d.controls) {
            // Across all dialogs, the one disabled control is in subset settings, matched by id
            // 1020 or by its text; every other control must be enabled.
            bool initPosition = d.id == kSubsetSettingsDialogId && (c.id == 1020 || c.text == "Subset init position");
            EXPECT_EQ((c.style & platform::CsDisabled) != 0, initPosition) << d.id << " " << c.text;
        }
}

// The ids of the automatic radio buttons of each control group, groups in order.
std::vector<std::vector<int>> radioGroups(const DialogTemplate& d) {
    std::vector<std::vector<int>> out;
    // controlGroups gives one group number for each control index.
    std::vector<int> groups = d.controlGroups();
    int current = -1;
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        if (d.controls[i].kind != ControlKind::AutoRadioButton) continue;
        // Compares with the previous radio button's group rather than the previous control's, so
        // labels between buttons do not split a group. In 114, O1028 O1029 O1034 share one group,
        // and O1030 O1031 after the next G form the second.
        if (groups[i] != current) out.emplace_back();
        current = groups[i];
        out.back().push_back(d.controls[i].id);
    }
    return out;
}

TEST(DialogTemplates, RadioButtonsFormTheirGroups) {
    using Groups = std::vector<std::vector<int>>;
    EXPECT_EQ(radioGroups(dialog(111)), (Groups{{1015, 1016, 1017, 1018, 1019}, {1021, 1022}}));
    EXPECT_EQ(radioGroups(dialog(112)), (Groups{{1025, 1026, 1027}}));
    EXPECT_EQ(radioGroups(dialog(113)), (Groups{{1028, 1029}, {1030, 1031}}));
    EXPECT_EQ(radioGroups(dialog(114)), (Groups{{1028, 1029, 1034}, {1030, 1031}}));
}

TEST(DialogTemplates, LookupOfAnUnknownIdFindsNothing) {
    // 104 names no dialog, and 1002 is not a control of 105.
    EXPECT_EQ(programResources().dialog(104), nullptr);
    EXPECT_EQ(dialog(105).control(1002), nullptr);
}

} // namespace
} // namespace halvern
