#pragma once

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "model/series_header.h"
#include "platform/testing/test_host.h"
#include "processing/records/chains_header.h"
#include "resources/program_resources.h"
#include "shell/window/main_window.h"
#include "shell/window/shown_pictures.h"

namespace halvern::testing {

// The real main window driven by the scripted test host, over a fresh state.
struct Workbench {
    explicit Workbench(platform::Resources res = programResources())
        : resources(std::move(res)), procedure(resources), host(procedure, resources) {}

    WorkbenchState& state() { return procedure.state(); }

    // After a test has set the state by hand: the repaints that an event
    // making those changes would have asked for are done with, and forgotten.
    void settle() {
        invalidateChangedPictures(host, state());
        host.clearEvents();
    }

    // The commands and invalidations since the last clearEvents, in order.
    std::vector<platform::HostEvent> trace() const {
        std::vector<platform::HostEvent> out;
        for (const auto& e : host.events())
            if (e.kind == platform::HostEvent::Kind::Command || e.kind == platform::HostEvent::Kind::Invalidate)
                out.push_back(e);
        return out;
    }

    // The ids of the commands sent since the last clearEvents, with their depth.
    std::vector<std::pair<int, int>> commands() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : host.events())
            if (e.kind == platform::HostEvent::Kind::Command) out.emplace_back(e.id, e.depth);
        return out;
    }

    // The dialogs opened since the window was made, and their template ids.
    const platform::DialogRecord& dialog(std::size_t i) const { return host.dialogs().at(i); }
    std::vector<int> dialogIds() const {
        std::vector<int> out;
        for (const auto& d : host.dialogs()) out.push_back(d.templateId);
        return out;
    }

    // The commands sent and dialogs opened since the last clearEvents, in
    // order, a dialog as minus its template id.
    std::vector<int> commandsAndDialogs() const {
        std::vector<int> out;
        for (const auto& e : host.events()) {
            if (e.kind == platform::HostEvent::Kind::Command) out.push_back(e.id);
            if (e.kind == platform::HostEvent::Kind::Dialog) out.push_back(-e.id);
        }
        return out;
    }

    std::vector<platform::HostEvent> invalidations() const {
        std::vector<platform::HostEvent> out;
        for (const auto& e : host.events())
            if (e.kind == platform::HostEvent::Kind::Invalidate) out.push_back(e);
        return out;
    }

    platform::Resources resources;
    MainWindow procedure;
    platform::TestHost host;
};

// A workbench whose window has been created, with the events of the creation
// cleared so that a test sees only what it causes.
struct OpenedWorkbench : Workbench {
    OpenedWorkbench() {
        EXPECT_TRUE(host.create());
        host.clearEvents();
    }
};

// Expects of the menu items that exactly the one with this id is checked.
inline void expectOnlyChecked(const platform::TestHost& host, std::span<const int> items, int id) {
    for (int item : items) EXPECT_EQ(host.isMenuItemChecked(item), item == id) << item;
}

// Everything a run writes into the series record.
inline void expectSameSeries(const SeriesHeader& a, const SeriesHeader& b) {
    EXPECT_EQ(a.dwSeriesSize, b.dwSeriesSize);
    EXPECT_EQ(a.wImpulseQuantity, b.wImpulseQuantity);
    EXPECT_EQ(a.wNoiseLevel, b.wNoiseLevel);
    EXPECT_EQ(a.lpPureData, b.lpPureData);
    EXPECT_EQ(a.lpNoisyData, b.lpNoisyData);
    EXPECT_EQ(a.lpPositions, b.lpPositions);
    EXPECT_EQ(a.lpEtalonNumbers, b.lpEtalonNumbers);
    EXPECT_EQ(a.lpCutFrom, b.lpCutFrom);
    EXPECT_EQ(a.lpCutTo, b.lpCutTo);
    EXPECT_EQ(a.wFoundQuantity, b.wFoundQuantity);
    EXPECT_EQ(a.lpFoundPositions, b.lpFoundPositions);
    EXPECT_EQ(a.lpFoundEtalons, b.lpFoundEtalons);
    EXPECT_EQ(a.lpFoundCutFrom, b.lpFoundCutFrom);
    EXPECT_EQ(a.lpFoundCutTo, b.lpFoundCutTo);
    EXPECT_EQ(a.wTupleGroups, b.wTupleGroups);
    EXPECT_EQ(a.lpGroupFirst, b.lpGroupFirst);
    EXPECT_EQ(a.lpGroupLast, b.lpGroupLast);
    EXPECT_EQ(a.wRecognizedSubset, b.wRecognizedSubset);
}

// The ranked chains and their labels.
inline void expectSameChains(const ChainsHeader& a, const ChainsHeader& b) {
    EXPECT_EQ(a.wPretenders, b.wPretenders);
    EXPECT_EQ(a.wQuanPulses, b.wQuanPulses);
    EXPECT_EQ(a.distance, b.distance);
    EXPECT_EQ(a.lengths, b.lengths);
    EXPECT_EQ(a.pulsesList, b.pulsesList);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.cutFrom, b.cutFrom);
    EXPECT_EQ(a.cutTo, b.cutTo);
    EXPECT_EQ(a.wSeriesType, b.wSeriesType);
    EXPECT_EQ(a.wProcessingMode, b.wProcessingMode);
    EXPECT_EQ(a.lpTaskName, b.lpTaskName);
    EXPECT_EQ(a.lpSeriesTypeName, b.lpSeriesTypeName);
    EXPECT_EQ(a.wMakingLevel, b.wMakingLevel);
    EXPECT_EQ(a.wProcessingLevel, b.wProcessingLevel);
}

} // namespace halvern::testing
