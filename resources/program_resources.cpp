/*
 * Gathers the menu, the dialog templates of every part and the button bitmaps into one
 * platform::Resources, built on first use and shared for the rest of the run.
 */
#include "resources/program_resources.h"

#include "resources/resource_ids.h"
#include "resources/resource_parts.h"

namespace halvern {

namespace {

platform::Resources makeProgramResources() {
    platform::Resources r;
    r.mainClass = {"HalvernFixed", kMainMenuId};
    r.menus.push_back(resources::mainMenu());
    // Dialogs are appended part by part (creation, then simulation, then settings) and moved out
    // of each part's temporary vector.
    for (auto* part : {&resources::creationDialogs, &resources::simulationDialogs, &resources::settingsDialogs})
        for (auto& dialog : part()) r.dialogs.push_back(std::move(dialog));
    r.bitmaps = resources::buttonBitmaps();
    return r;
}

} // namespace

const platform::Resources& programResources() {
    // A function-local static is initialised only once, on the first call, even with concurrent
    // callers.
    static const platform::Resources resources = makeProgramResources();
    return resources;
}

} // namespace halvern
