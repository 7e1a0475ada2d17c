// The table of stage codes. Families fill it from their own files before main runs.
#include "play/stage_factory.h"

#include <map>

#include "play/object_base.h"

namespace {
std::map<int32_t, StageCodeMaker>& makers() {
    static std::map<int32_t, StageCodeMaker> table;
    return table;
}
}  // namespace

bool registerStageCodes(int32_t first, int32_t last, StageCodeMaker maker) {
    for (int32_t code = first; code <= last; ++code) makers()[code] = maker;
    return true;
}

void createObjectsForCode(int32_t code, int32_t x, int32_t y) {
    auto it = makers().find(code);
    if (it != makers().end()) it->second(code, x, y);
}

void placeObject(cObjectBase* object, int32_t x, int32_t y, int32_t type, int32_t state) {
    object->Init(x, y);
    object->type = type;
    object->state = state;
    appendObject(object);
}
