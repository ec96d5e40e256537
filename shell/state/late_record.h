#pragma once

#include <memory>

namespace halvern {

// Owns a record whose type the state only declares (its layer or Part lands
// on its own). The code that makes the record knows the whole type and hands
// over the matching release together with the record.
template <class Record>
struct LateRelease {
    void (*release)(Record*) = nullptr;
    void operator()(Record* record) const {
        if (release) release(record);
    }
};

template <class Record>
using LateRecordPtr = std::unique_ptr<Record, LateRelease<Record>>;

// Takes over a record made where its type is complete.
template <class Record>
LateRecordPtr<Record> adoptLateRecord(std::unique_ptr<Record> record) {
    return LateRecordPtr<Record>(record.release(), LateRelease<Record>{[](Record* r) { delete r; }});
}

} // namespace halvern
