#pragma once

#include <memory>

namespace halvern {

// A work area that one thread keeps from call to call, so that a thread
// running routine after routine on data of one size allocates it only once.
// It is made at its first use (which may throw std::bad_alloc) and given
// back by release(). The area's type may be incomplete here: only the file
// whose routine uses it defines it, and only there is get() called.
template <class Area>
class WorkArea {
public:
    Area& get() {
        if (!area_) area_ = std::make_shared<Area>();
        return *area_;
    }
    void release() noexcept { area_.reset(); }
    bool held() const { return area_ != nullptr; }

private:
    // Never shared: a shared_ptr because its deleter is made where the type
    // is complete, so that a workspace can be destroyed without seeing it.
    std::shared_ptr<Area> area_;
};

struct SynthesisScratch;

// The work areas of one thread's series synthesis.
struct ModelWorkspace {
    WorkArea<SynthesisScratch> synthesis;

    // Gives back every area's memory; only between routines, none in use.
    void release() noexcept;
    bool holdsNone() const;
};

// The calling thread's. Code above the model reaches it through the
// processing workspace, which holds it.
ModelWorkspace& threadModelWorkspace();

} // namespace halvern
