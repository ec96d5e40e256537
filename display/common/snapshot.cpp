/*
 * Saves the window's client area as a BMP or PCX file named in a save dialog. MakeSnapshot copies
 * the client area before the dialog opens and paints the copy back once a name is chosen. It then
 * picks the writer by the name's extension: the PCX writer is handed the screen canvas, while the
 * BMP writer writes the copy.
 */
#include "display/common/snapshot.h"

#include <memory>

#include "formats/bmp_file.h"
#include "formats/pcx_file.h"
#include "formats/surface_bits.h"
#include "platform/canvas/raster_canvas.h"

namespace halvern {
namespace {

// The client area copied into a bitmap of its size; nothing when the window
// reports a size no bitmap can have.
std::optional<platform::Surface> copyClientArea(platform::Window& window) {
    const platform::Rect client = window.clientRect();
    if (!platform::Surface::isValidSize(client.right, client.bottom)) return std::nullopt;
    platform::Surface copy(client.right, client.bottom);
    const std::unique_ptr<platform::Canvas> screen = window.clientCanvas();
    // The copy is drawn from the screen through a raster canvas over the new surface.
    platform::RasterCanvas(copy).blit(0, 0, copy.width(), copy.height(), screen->surface(), 0, 0);
    return copy;
}

void putBack(platform::Window& window, const platform::Surface& copy) {
    window.clientCanvas()->blit(0, 0, copy.width(), copy.height(), copy, 0, 0);
}

// A missing bitmap has no description to give: all its fields stay 0.
platform::BitmapDescription describeCopy(const std::optional<platform::Surface>& copy) {
    if (!copy) return {};
    return platform::describeSurface(*copy);
}

void savePcx(platform::Window& window, const std::string& name) {
    const std::unique_ptr<platform::Canvas> screen = window.clientCanvas();
    if (!writePcxFile(window, name, *screen))
        window.messageBox("PCX file is not created", kBitmapCaption, platform::MbOk);
}

void saveBmp(platform::Window& window, const std::string& name, const std::optional<platform::Surface>& copy) {
    // The BMP header is built from the copy's description, and the pixels are written from the
    // copy itself.
    const std::optional<BitmapInfo> info = createBitmapInfo(window, describeCopy(copy));
    if (!info || !writeBmpFile(window, name, &*info, *copy))
        window.messageBox("Bitmap file is not created", kBitmapCaption, platform::MbOk);
}

// Only ASCII letters are lowered, so the comparison does not depend on the locale.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

platform::SaveFileRequest snapshotFileRequest() {
    return platform::SaveFileRequest{
        {{"Bitmap Files (*.bmp)", "*.bmp"}, {"PCX Files (*.pcx)", "*.pcx"}}, "Snapshot File Name", "bmp", true};
}

std::optional<std::string> chooseSnapshotFile(platform::Window& window) {
    return window.saveFileDialog(snapshotFileRequest());
}

bool hasSnapshotExtension(const std::string& name, const std::string& extension) {
    // The name must be longer than the extension, so ".bmp" alone matches nothing; "Shot.BMP"
    // matches ".bmp" because case is ignored.
    if (name.size() <= extension.size()) return false;
    const std::size_t start = name.size() - extension.size();
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (asciiLower(name[start + i]) != asciiLower(extension[i])) return false;
    }
    return true;
}

int MakeSnapshot(platform::Window& window) {
    const std::optional<platform::Surface> copy = copyClientArea(window);
    const std::optional<std::string> name = chooseSnapshotFile(window);
    // A cancelled dialog saves nothing and does not paint the copy back.
    if (!name) return 1;
    // Painting the copy back covers whatever the dialog left on screen before the PCX writer is
    // handed the screen canvas.
    if (copy) putBack(window, *copy);
    if (hasSnapshotExtension(*name, ".pcx"))
        savePcx(window, *name);
    else if (hasSnapshotExtension(*name, ".bmp"))
        saveBmp(window, *name, copy);
    // Any other name writes nothing; the user is told so rather than left
    // believing the picture was saved.
    else
        window.messageBox("Nothing was saved: the picture is saved as .bmp or .pcx, and \"" + *name +
                              "\" ends in neither.",
                          kBitmapCaption, platform::MbOk | platform::MbIconWarning);
    // Every path returns 1, whether or not a file was written.
    return 1;
}

} // namespace halvern
