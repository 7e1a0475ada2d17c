// The five passes of a running play frame over g_objectList. Each reads the list's length afresh
// after every call, so objects appended during a pass take part in it.
#include <cstddef>

#include "play/object_base.h"

ObjectList g_objectList;
int32_t g_interactIndex = 0;
// scanOthers counts in this one shared index, so a scan started from inside another scan's react
// would overwrite the outer one's place.
int32_t g_scanIndex = 0;

void appendObject(cObjectBase* object) { g_objectList.push_back(object); }

void moveInDirection(cObjectBase& object, int32_t direction, int32_t pixels) {
    if (direction == DIR_DOWN) object.y += pixels;
    if (direction == DIR_LEFT) object.x -= pixels;
    if (direction == DIR_RIGHT) object.x += pixels;
    if (direction == DIR_UP) object.y -= pixels;
}

namespace {
template <typename Call>
void eachObject(Call call) {
    // An index rather than an iterator: the call may append to the list, and a reallocation would
    // leave an iterator dangling.
    for (size_t i = 0; i < g_objectList.size(); ++i) call(*g_objectList[i]);
}
}  // namespace

void drawObjects() {
    eachObject([](cObjectBase& o) { o.Draw(); });
}

void updateObjects() {
    eachObject([](cObjectBase& o) { o.Update(); });
}

void saveObjectPositions() {
    eachObject([](cObjectBase& o) { o.SavePosition(); });
}

void interactObjects() {
    for (g_interactIndex = 0; g_interactIndex < static_cast<int32_t>(g_objectList.size());
         ++g_interactIndex) {
        cObjectBase* o = g_objectList[g_interactIndex];
        // Objects of type 11 or below are only met by others; an Interact override on one of them
        // would not run.
        if (o->type > 11) o->Interact();
    }
}

void eraseRemovedObjects() {
    size_t kept = 0;
    for (size_t i = 0; i < g_objectList.size(); ++i) {
        if (g_objectList[i]->removed) {
            delete g_objectList[i];
        } else {
            // Survivors move down in their old order, which the passes and scans follow. With A, a
            // removed B and C, C lands in slot 1 and the resize to 2 drops the stale last pointer.
            g_objectList[kept++] = g_objectList[i];
        }
    }
    g_objectList.resize(kept);
}

void deleteAllObjects() {
    for (cObjectBase* o : g_objectList) delete o;
    g_objectList.clear();
}
