#include "state/rand_form.h"

namespace halvern {

int RandForm::rand() {
    s_ = s_ * 214013u + 2531011u; // unsigned: wraps modulo 2^32
    return static_cast<int>((s_ >> 16) & 0x7FFFu);
}

} // namespace halvern
