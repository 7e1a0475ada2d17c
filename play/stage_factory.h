// Stage codes to objects. Each family of stage objects registers the codes it builds, so the
// loader needs to know no class; a code nobody registered creates nothing.
#pragma once

#include <cstdint>

class cObjectBase;

// Creates the objects of one code at the cell (x, y): Init, type (and state), append.
using StageCodeMaker = void (*)(int32_t code, int32_t x, int32_t y);

// Registers maker for the codes first..last; call from a namespace-scope initialiser of the
// family's own file.
bool registerStageCodes(int32_t first, int32_t last, StageCodeMaker maker);

// Runs the maker of a code; nothing when none was registered.
void createObjectsForCode(int32_t code, int32_t x, int32_t y);

// The helper every maker uses: Init at (x, y), set the type and state, append to g_objectList.
void placeObject(cObjectBase* object, int32_t x, int32_t y, int32_t type, int32_t state);
