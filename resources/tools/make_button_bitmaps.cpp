// Draws the faces of the five bitmap buttons with our canvas and writes them
// as the data file resources/button_face_rows.cpp. Run it once after a change
// to the faces; the program itself only reads the written data.
//
//   make_button_bitmaps <path of button_face_rows.cpp>

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>

#include "resources/button_faces.h"
#include "resources/tools/button_face_drawing.h"

namespace {

void writeData(std::ostream& out) {
    using namespace halvern::resources;
    out << "// Made by resources/tools/make_button_bitmaps.cpp; do not edit by hand.\n"
           "// One string per row, one hexadecimal digit per pixel: an index into kButtonPalette.\n\n"
           "#include \"resources/button_faces.h\"\n\n"
           "namespace halvern::resources {\n\n"
           "const std::array<ButtonRows, kButtonFaces.size()> kButtonFaceRows = {{\n";
    for (const ButtonFace& face : kButtonFaces) {
        out << "    // " << face.name << ": \"" << face.caption << "\"\n    {{\n";
        for (const auto& row : paletteRows(drawButtonFace(face.caption))) out << "        \"" << row << "\",\n";
        out << "    }},\n";
    }
    out << "}};\n\n} // namespace halvern::resources\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output .cpp>\n", argv[0]);
        return 2;
    }
    try {
        std::ofstream out(argv[1]);
        writeData(out);
        if (!out) throw std::runtime_error("cannot write the output file");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_button_bitmaps: %s\n", e.what());
        return 1;
    }
    return 0;
}
