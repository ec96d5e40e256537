#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "display/common/etalon_icon.h"
#include "display/common/memory_texts.h"
#include "display/common/push_button.h"
#include "display/subset_selection/subset_selection_view.h"
#include "platform/api/allocation.h"

namespace halvern {
namespace {

constexpr std::array<std::string_view, 6> kTupleLabels{" Delete All ", " Delete ", " Cancel ",
                                                       " OK ",         " Accept ", " Clear All "};
constexpr std::size_t kPlainButtons = 4;
constexpr std::size_t kTupleButtons = 6;
// Rectangles of the button block, by the panel that makes it first.
constexpr std::size_t kPlainBlock = 8;
constexpr std::size_t kTupleBlock = 6;
constexpr platform::Color kRowCellFrame = platform::rgb(160, 160, 160);
constexpr platform::Color kReserveRowFrame = platform::rgb(215, 220, 205);

const PulseHeader* etalonNumbered(const WorkbenchState& state, long long number) {
    if (number < 1 || number > static_cast<long long>(state.records.etalons.size())) return nullptr;
    return &state.records.etalons[static_cast<std::size_t>(number - 1)];
}

void drawIcon(platform::Canvas& canvas, const WorkbenchState& state, long long number, std::int32_t highlight,
              const platform::Rect& box) {
    if (const PulseHeader* e = etalonNumbered(state, number))
        drawEtalonIcon(canvas, *e, static_cast<std::int16_t>(WorkbenchState::wAmplitude), highlight, box,
                       state.layout.dwLineHeight);
}

void outline(platform::Canvas& canvas, const platform::Rect& r) { canvas.rectangle(r.left, r.top, r.right, r.bottom); }

// The inside of a rectangle's outline.
platform::Rect insideOf(const platform::Rect& r) {
    return platform::Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

// An icon inside the frame of its cell, which nothing of it leaves.
void drawIconInCell(platform::Canvas& canvas, const WorkbenchState& state, long long number, std::int32_t highlight,
                    const platform::Rect& cell, const SubsetPanelGeometry& g) {
    ClipScope clip(canvas, insideOf(cell));
    drawIcon(canvas, state, number, highlight, iconBoxOf(cell, g, state.layout.dwLineHeight));
}

// A marked entry of the row: the inside of its cell's frame is grey from
// edge to edge, and the icon, caption included, stands on that grey a pixel
// away from the frame (in a small window its midline would reach it), so
// that the mark shows whole.
void drawMarkedEntry(platform::Canvas& canvas, const WorkbenchState& state, long long number,
                     const platform::Rect& cell, const SubsetPanelGeometry& g) {
    canvas.fillRect(platform::Rect{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}, kSelectionGrey);
    ClipScope clip(canvas, platform::Rect{cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2});
    TransparentTextScope transparent(canvas);
    drawIcon(canvas, state, number, IconGrey, iconBoxOf(cell, g, state.layout.dwLineHeight));
}

// The button block is made once, at the first drawing of either panel.
bool ensureButtonBlock(platform::Window& window, SubsetArrays& subsets, std::size_t size) {
    if (!subsets.ButtonsWhileSelectedSubsetRect.empty()) return true;
    return allocateOrReport(window, kNoMemoryForSubsetButtons, "", platform::MbOk,
                            [&] { subsets.ButtonsWhileSelectedSubsetRect.assign(size, platform::Rect{}); });
}

// Steps shared by both panels up to the current subset; returns the geometry.
SubsetPanelGeometry drawCandidatesAndSubset(platform::Canvas& canvas, WorkbenchState& state, bool tuple) {
    const Layout& layout = state.layout;
    SubsetArrays& a = state.subsets;
    const int lh = layout.dwLineHeight;
    const SubsetPanelGeometry g = subsetPanelGeometry(layout.graphAreaRect, WorkbenchState::wEtalonsNumber);
    {
        BrushScope pale(canvas, kPaleGround);
        TransparentTextScope transparent(canvas);
        drawFilledRect(canvas, layout.graphAreaRect);
    }
    drawFilledRect(canvas, platform::Rect{g.xl, g.blockTop, g.xr, g.blockTop + g.blockHeight});

    const std::size_t candidates = std::min<std::size_t>(WorkbenchState::wEtalonsNumber, a.candidateCellRect.size());
    for (std::size_t k = 0; k < candidates; ++k) {
        const int x = g.xl + g.mx + static_cast<int>(k % 10) * (g.cw + g.mx);
        const int y = g.blockTop + g.my + static_cast<int>(k / 10) * (g.ch + g.my);
        a.candidateCellRect[k] = platform::Rect{x, y, x + g.cw, y + g.ch};
    }
    const std::size_t required =
        std::min<std::size_t>({state.lists.wRequiredCount, state.lists.lpRequiredList.size(), candidates});
    for (std::size_t i = 0; i < required; ++i) {
        outline(canvas, a.candidateCellRect[i]);
        drawIconInCell(canvas, state, state.lists.lpRequiredList[i], IconPlain, a.candidateCellRect[i], g);
    }

    const int rowTop = g.blockTop + g.blockHeight + g.my + lh;
    a.subsetRowRect = platform::Rect{g.xl, rowTop, g.xr, rowTop + g.ch + 2 * g.my};
    drawFilledRect(canvas, a.subsetRowRect);
    const std::size_t cells =
        std::min<std::size_t>(static_cast<std::size_t>(subsetRowCells(state, tuple)), a.possibleSubsetRect.size());
    {
        PenScope grey(canvas, kRowCellFrame);
        for (std::size_t j = 0; j < cells; ++j) {
            const int x = a.subsetRowRect.left + g.mx + static_cast<int>(j) * (g.cw + g.mx);
            a.possibleSubsetRect[j] = platform::Rect{x, rowTop + g.my, x + g.cw, rowTop + g.my + g.ch};
            outline(canvas, a.possibleSubsetRect[j]);
        }
    }
    const std::size_t entries = std::min<std::size_t>(static_cast<std::size_t>(std::max(a.dwSubsetCount, 0)), cells);
    for (std::size_t j = 0; j < entries && j < a.selectedSubset.size() && j < a.selectedSubsetMarks.size(); ++j) {
        outline(canvas, a.possibleSubsetRect[j]);
        if (tuple && a.dwMarkCurrentSubset != 0) a.selectedSubsetMarks[j] = 1;
        if (a.selectedSubsetMarks[j] != 0)
            drawMarkedEntry(canvas, state, a.selectedSubset[j], a.possibleSubsetRect[j], g);
        else
            drawIconInCell(canvas, state, a.selectedSubset[j], IconPlain, a.possibleSubsetRect[j], g);
    }
    return g;
}

// The buttons below the current-subset row; returns the top of the space below them.
int drawPanelButtons(platform::Canvas& canvas, WorkbenchState& state, std::size_t count) {
    const Layout& layout = state.layout;
    SubsetArrays& a = state.subsets;
    const int lh = layout.dwLineHeight;
    const int gap = 2 * layout.dwCharWidth;
    int widest = 0;
    for (std::size_t k = 0; k < count; ++k) widest = std::max(widest, canvas.textExtent(kTupleLabels[k]).cx);
    const int bw = widest + 4 * layout.dwCharWidth;
    const int bh = 2 * lh - 1;
    const int y = a.subsetRowRect.bottom + lh / 2;

    std::array<int, kTupleButtons> left{};
    std::array<int, kTupleButtons> top{};
    top.fill(y);
    left[0] = a.subsetRowRect.left;
    left[1] = left[0] + bw + gap;
    left[2] = count == kTupleButtons ? a.subsetRowRect.right - 2 * (bw + layout.dwCharWidth) : left[1] + bw + gap;
    left[3] = left[2] + bw + gap;
    // Accept and Clear All follow Delete; one that would share a pixel with
    // Cancel starts a row of its own below, at the left.
    for (std::size_t k = 4; k < kTupleButtons; ++k) {
        const std::size_t previous = k == 4 ? 1 : k - 1;
        left[k] = left[previous] + bw + gap;
        top[k] = top[previous];
        if (top[k] == y && left[k] + bw >= left[2]) {
            left[k] = left[0];
            top[k] = y + bh + lh / 2;
        }
    }

    int bottom = y + bh;
    PaleButtonGround ground(canvas);
    for (std::size_t k = 0; k < count && k < a.ButtonsWhileSelectedSubsetRect.size(); ++k) {
        a.ButtonsWhileSelectedSubsetRect[k] = platform::Rect{left[k], top[k], left[k] + bw, top[k] + bh};
        drawButton(canvas, a.ButtonsWhileSelectedSubsetRect[k], kTupleLabels[k], lh);
        bottom = std::max(bottom, top[k] + bh);
    }
    a.dwButtonsNumber = static_cast<std::int32_t>(count);
    a.dwButtonsDrawn = static_cast<std::int32_t>(count);
    return bottom;
}

// The reserve's rows: two columns of (R + 1) / 2 rows below the buttons.
struct ReserveGeometry {
    int top = 0;
    int perColumn = 0;
    int columnWidth = 0;
    int rowHeight = 0;
    int elementWidth = 0;
    int elementHeight = 0;
};

ReserveGeometry reserveGeometry(const WorkbenchState& state, const SubsetPanelGeometry& g, int buttonsBottom, int R,
                                int S) {
    ReserveGeometry r;
    r.top = buttonsBottom + state.layout.dwLineHeight / 2;
    const int height = state.layout.graphAreaRect.bottom - (r.top + g.my);
    r.perColumn = (R + 1) / 2;
    r.columnWidth = (g.innerWidth - g.mx) / 2;
    r.rowHeight = (height - (r.perColumn - 1) * g.my) / r.perColumn;
    r.elementWidth = (r.columnWidth - 2 * S + 1) / S;
    r.elementHeight = r.rowHeight - 2;
    return r;
}

// Row i's S element cells and, at index S, the whole row.
void layOutReserveRow(std::vector<platform::Rect>& row, int i, const SubsetPanelGeometry& g, const ReserveGeometry& r,
                      int S, int lh) {
    const int x = i < r.perColumn ? g.xl : g.xl + r.columnWidth + g.mx;
    const int yr = r.top + (i % r.perColumn) * (r.rowHeight + g.my);
    for (int j = 0; j < S; ++j)
        row[static_cast<std::size_t>(j)] =
            platform::Rect{x + j * (r.elementWidth + 2) + 2, yr + 1 - g.my / 2, x + (j + 1) * (r.elementWidth + 2) - 3,
                           yr + r.elementHeight - (g.my + lh - 1)};
    row[static_cast<std::size_t>(S)] = platform::Rect{x, yr, x + r.columnWidth + 1, yr + r.rowHeight + 1};
}

// The icons of stored row i, red for the chosen row.
void drawStoredRow(platform::Canvas& canvas, const WorkbenchState& state, int i, int S) {
    const SubsetArrays& a = state.subsets;
    const auto slot = static_cast<std::size_t>(i);
    if (slot >= a.selectedSubsetArray.size() || slot >= a.selectedSubsetArraySize.size()) return;
    const std::vector<std::int32_t>& numbers = a.selectedSubsetArray[slot];
    const std::vector<platform::Rect>& cells = a.possibleSubsetArrayRect[slot];
    const int length = std::clamp(a.selectedSubsetArraySize[slot], 0, std::min(S, static_cast<int>(numbers.size())));
    const std::int32_t highlight = i == a.dwChosenReserved - 1 ? IconRed : IconPlain;
    // Each icon, its red ground and its letter's box stay inside the row's
    // frame, which the row's repaint covers, and inside its element's share.
    const platform::Rect inside = insideOf(cells[static_cast<std::size_t>(S)]);
    for (int j = 0; j < length; ++j) {
        const platform::Rect& cell = cells[static_cast<std::size_t>(j)];
        ClipScope clip(canvas,
                       intersect(inside, platform::Rect{cell.left - 2, inside.top, cell.right + 3, inside.bottom}));
        drawIcon(canvas, state, numbers[static_cast<std::size_t>(j)], highlight, cell);
    }
}

// The reserve of stored subsets: every row framed on the pale ground, the
// stored ones framed in black with their icons.
void drawReserve(platform::Canvas& canvas, WorkbenchState& state, const SubsetPanelGeometry& g, int buttonsBottom) {
    SubsetArrays& a = state.subsets;
    const int lh = state.layout.dwLineHeight;
    const int S = static_cast<int>(a.dwSubsetCapacity);
    const int R = static_cast<int>(std::min<std::size_t>(a.dwReserveCapacity, a.possibleSubsetArrayRect.size()));
    if (R <= 0 || S <= 0) return;
    const ReserveGeometry r = reserveGeometry(state, g, buttonsBottom, R, S);
    const auto rowOf = [&](int i) -> std::vector<platform::Rect>& {
        return a.possibleSubsetArrayRect[static_cast<std::size_t>(i)];
    };
    const auto laidOut = [&](int i) { return rowOf(i).size() > static_cast<std::size_t>(S); };

    // The caption " reserved subsets R " would stand inside the first row,
    // whose ground covers it at once: it is left out, as it never shows.
    for (int i = 0; i < R; ++i)
        if (laidOut(i)) layOutReserveRow(rowOf(i), i, g, r, S, lh);
    {
        PenScope frame(canvas, kReserveRowFrame);
        BrushScope pale(canvas, kPaleGround);
        for (int i = 0; i < R; ++i)
            if (laidOut(i)) outline(canvas, rowOf(i)[static_cast<std::size_t>(S)]);
    }
    const int stored = std::clamp(a.dwReserveCount, 0, R);
    for (int i = 0; i < stored; ++i) {
        if (!laidOut(i)) continue;
        outline(canvas, rowOf(i)[static_cast<std::size_t>(S)]);
        drawStoredRow(canvas, state, i, S);
    }
}

void drawPanel(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state, bool tuple) {
    SubsetArrays& a = state.subsets;
    a.dwButtonsDrawn = 0;
    if (!a.exist()) return;
    if (!ensureButtonBlock(window, a, tuple ? kTupleBlock : kPlainBlock)) return;
    const SubsetPanelGeometry g = drawCandidatesAndSubset(canvas, state, tuple);
    const int buttonsBottom = drawPanelButtons(canvas, state, tuple ? kTupleButtons : kPlainButtons);
    if (!tuple) return;
    drawReserve(canvas, state, g, buttonsBottom);
    a.dwMarkCurrentSubset = 0;
}

} // namespace

void drawSubsetSelection(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    drawPanel(window, canvas, state, false);
}

void drawTuplesSubsetSelection(platform::Window& window, platform::Canvas& canvas, WorkbenchState& state) {
    drawPanel(window, canvas, state, true);
}

} // namespace halvern
