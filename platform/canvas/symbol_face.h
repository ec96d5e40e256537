#pragma once

#include <QString>

namespace halvern::platform {

// The text as the "Symbol" face shows it: each Latin letter becomes the Greek
// letter that takes its place in that face (e epsilon, s sigma, h eta,
// E Epsilon, C Chi, S Sigma, ...); every other character stays.
QString symbolFaceText(const QString& text);

} // namespace halvern::platform
