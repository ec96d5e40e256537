#pragma once

namespace halvern::platform {

// Text needs a QGuiApplication. A host makes its own application first; a
// canvas used without a host (tests, tools) gets one made here on its first
// text call, on the offscreen platform unless QT_QPA_PLATFORM names another.
void ensureGuiApplication();

// Qt sets the C library's locale from the environment when an application
// starts; the workbench reads and prints numbers ("0.25", %f, %g) in the C
// locale whatever the user's, so every host calls this right after making its
// application.
void useCNumericLocale();

} // namespace halvern::platform
