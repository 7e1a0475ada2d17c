// The search steps the same five object passes as a running play frame, so it needs no model of the
// rules of its own. What it must know of each class is how to copy an object (to keep a state at
// rest and come back to it) and which of its fields only animate the picture (left out of the hash
// that tells states apart).
#include "tools/stage_search/stage_search.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "platform/luna_testing.h"
#include "play/heroine.h"
#include "play/object_base.h"
#include "play/objects/block_generator.h"
#include "play/objects/carried_block.h"
#include "play/objects/doppelgangers.h"
#include "play/objects/ground_tiles.h"
#include "play/objects/hammer.h"
#include "play/objects/push_block.h"
#include "play/objects/walking_enemies.h"
#include "play/objects/warp_star.h"
#include "play/play_state.h"
#include "play/stage_loader.h"
#include "shell/input.h"

namespace {

// The fields of one object, in a fixed buffer: hashed every frame, so kept off the heap.
struct Fields {
    // Every object takes twelve places for the base fields, and the largest class, the heroine
    // with display, adds seven: 19 of 24. A class may add at most twelve before the array has to
    // grow.
    int32_t v[24];
    int32_t n = 0;
    void clear() { n = 0; }
    void push_back(int32_t x) { v[n++] = x; }
    // Appends whatever position is given. The parameter is there so that callers can write
    // insert(end(), {...}) as they would with a vector.
    void insert(const int32_t*, std::initializer_list<int32_t> xs) {
        for (int32_t x : xs) v[n++] = x;
    }
    const int32_t* end() const { return v + n; }
    // Compares the used part alone, since the places past n hold leftovers of earlier objects.
    // capture's != is derived from this operator by C++20.
    bool operator==(const Fields& o) const { return n == o.n && std::equal(v, v + n, o.v); }
};

// DirectInput scan codes of the default key map.
constexpr int32_t KEY_UP = 200, KEY_DOWN = 208, KEY_LEFT = 203, KEY_RIGHT = 205;
constexpr int32_t KEY_CIRCLE = 45, KEY_TRIANGLE = 44, KEY_SQUARE = 47;

constexpr int32_t STATE_DYING = 100;
constexpr int32_t REST_FRAMES = 2;  // a state is at rest once it stood unchanged this long
// An action after which the stage has not come to rest in this many frames is dropped by play as
// if it had failed.
constexpr int32_t MAX_SETTLE_FRAMES = 600;
constexpr int32_t DEFAULT_WAIT_FRAMES = 10;

// What the search knows of one class. Any object met in a stage needs a row in CLASSES; run and
// capture stop with an error when there is none.
struct ClassInfo {
    const std::type_info* type;
    cObjectBase* (*clone)(const cObjectBase&);
    // Appends the fields beyond the base; with display, also those that only animate the picture.
    void (*extra)(const cObjectBase&, Fields&, bool display);
    bool freeRunning;  // moves on its own: the state never comes to rest while it is there
    // Nothing changes it but its removal, which shortens the list: the test for rest skips it.
    bool still = false;
};

template <class T>
cObjectBase* cloneAs(const cObjectBase& o) {
    // The cast holds because classOf matched the exact dynamic type before this function was
    // picked. The copy is the class's own copy constructor, and the caller owns the new object.
    return new T(static_cast<const T&>(o));
}
template <class T>
const T& as(const cObjectBase& o) {
    return static_cast<const T&>(o);
}
void none(const cObjectBase&, Fields&, bool) {}
template <class T>
void animOnly(const cObjectBase& o, Fields& f, bool display) {
    if (display) f.push_back(as<T>(o).animCounter);
}
template <class T>
void doppelganger(const cObjectBase& o, Fields& f, bool display) {
    // busy, stepCounter and speed decide how a step goes on, so they tell states apart even
    // without display; animCounter counts as picture.
    const T& d = as<T>(o);
    f.insert(f.end(), {d.busy, d.stepCounter, d.speed});
    if (display) f.push_back(d.animCounter);
}
template <class T>
void wallFollower(const cObjectBase& o, Fields& f, bool display) {
    const T& e = as<T>(o);
    f.insert(f.end(), {e.wallAlongside, e.blocked});
    if (display) f.push_back(e.animCounter);
}

// Rows are matched by exact type, so a derived class needs a row of its own. A row's address also
// serves as the hash seed of its class, which keeps objects of two classes with equal fields
// apart. A field that affects play must be pushed whatever display says: left out, two different
// states would share a hash and one of them would never be expanded.
const ClassInfo CLASSES[] = {
    // The ground first: most objects are ground, and they are looked up every frame.
    {&typeid(cObject_NormalGround), cloneAs<cObject_NormalGround>, none, false, true},
    {&typeid(cObject_Block01), cloneAs<cObject_Block01>, none, false, true},
    {&typeid(cObject_Umi), cloneAs<cObject_Umi>, none, false, true},
    {&typeid(cObject_hole), cloneAs<cObject_hole>, none, false, true},
    {&typeid(cObject_Belt), cloneAs<cObject_Belt>, none, false, true},
    {&typeid(cObject_Slip), cloneAs<cObject_Slip>, none, false, true},
    {&typeid(cObject_Toge), cloneAs<cObject_Toge>, none, false, true},
    {&typeid(cObject_TileGround), cloneAs<cObject_TileGround>, none, false, true},
    {&typeid(cObject_ToumeiTileGround), cloneAs<cObject_ToumeiTileGround>, none, false, true},
    {&typeid(cObject_Arrow), cloneAs<cObject_Arrow>, none, false, true},
    {&typeid(cObject_TonkatiGround), cloneAs<cObject_TonkatiGround>, none, false, true},
    {&typeid(cMainChara), cloneAs<cMainChara>,
     [](const cObjectBase& o, Fields& f, bool display) {
         const cMainChara& h = as<cMainChara>(o);
         f.insert(f.end(), {h.busy, h.stepCounter, h.slideCounted, h.pushCounted, h.speed});
         if (display) f.insert(f.end(), {h.anim, h.animCounter});
     },
     false},
    {&typeid(cObject_Enemy_DopperuA), cloneAs<cObject_Enemy_DopperuA>, doppelganger<cObject_Enemy_DopperuA>,
     false},
    {&typeid(cObject_Enemy_DopperuB), cloneAs<cObject_Enemy_DopperuB>, doppelganger<cObject_Enemy_DopperuB>,
     false},
    {&typeid(cObject_Bane), cloneAs<cObject_Bane>,
     // The spring comes back from sprung in its Draw: its frame count is a rule, not a picture.
     [](const cObjectBase& o, Fields& f, bool) { f.push_back(as<cObject_Bane>(o).springFrame); }, false},
    {&typeid(cObject_Brake), cloneAs<cObject_Brake>, none, false},
    {&typeid(cObject_ColorSwitch), cloneAs<cObject_ColorSwitch>, none, false},
    {&typeid(cObject_ColorSwitchBlock), cloneAs<cObject_ColorSwitchBlock>, none, false},
    {&typeid(cObject_TonkatiBall), cloneAs<cObject_TonkatiBall>,
     [](const cObjectBase& o, Fields& f, bool) {
         const cObject_TonkatiBall& b = as<cObject_TonkatiBall>(o);
         f.insert(f.end(), {b.swingFrame, b.speed});
     },
     false},
    {&typeid(cObject_PushBlock), cloneAs<cObject_PushBlock>,
     [](const cObjectBase& o, Fields& f, bool) {
         const cObject_PushBlock& b = as<cObject_PushBlock>(o);
         f.insert(f.end(), {b.movingFrames, b.bounceWait});
     },
     false},
    {&typeid(cObject_StarMake), cloneAs<cObject_StarMake>,
     [](const cObjectBase& o, Fields& f, bool) {
         const cObject_StarMake& g = as<cObject_StarMake>(o);
         f.insert(f.end(), {g.spawnTimer, g.blockCount, g.occupied});
     },
     true},
    {&typeid(cObject_OnePushBlock), cloneAs<cObject_OnePushBlock>,
     [](const cObjectBase& o, Fields& f, bool) { f.push_back(as<cObject_OnePushBlock>(o).stepFrames); },
     false},
    {&typeid(cObject_Enemy_Ouhuku), cloneAs<cObject_Enemy_Ouhuku>, animOnly<cObject_Enemy_Ouhuku>, true},
    {&typeid(cObject_Enemy_Kabeleft), cloneAs<cObject_Enemy_Kabeleft>, wallFollower<cObject_Enemy_Kabeleft>,
     true},
    {&typeid(cObject_Enemy_Kaberight), cloneAs<cObject_Enemy_Kaberight>,
     wallFollower<cObject_Enemy_Kaberight>, true},
    {&typeid(cObject_Warp), cloneAs<cObject_Warp>,
     [](const cObjectBase& o, Fields& f, bool) {
         const cObject_Warp& w = as<cObject_Warp>(o);
         f.insert(f.end(), {w.partnerX, w.partnerY, w.returnLatch});
     },
     false},
    {&typeid(cObject_StarPall), cloneAs<cObject_StarPall>,
     [](const cObjectBase& o, Fields& f, bool) { f.push_back(as<cObject_StarPall>(o).settleCount); }, false},
    {&typeid(cObject_GetItem), cloneAs<cObject_GetItem>, animOnly<cObject_GetItem>, false},
};

// The first pass compares addresses, which is quick and nearly enough. The second compares by
// value, because one type may have more than one type_info object in a program. Null means that
// the class has no row.
const ClassInfo* classOf(const cObjectBase& o) {
    const std::type_info& t = typeid(o);
    for (const ClassInfo& c : CLASSES)
        if (c.type == &t) return &c;
    for (const ClassInfo& c : CLASSES)
        if (*c.type == t) return &c;
    return nullptr;
}

// Clears f first, so one buffer can serve object after object. With display false the result is
// what gets hashed; with display true it is what decides whether an object is still exactly as it
// was at the start.
void fieldsOf(const cObjectBase& o, const ClassInfo& c, Fields& f, bool display) {
    f.clear();
    const ObjectRect& r = o.rect;
    f.insert(f.end(), {o.type, o.x, o.y, o.prevX, o.prevY, o.state, o.latch, o.removed, r.left, r.top,
                       r.right, r.bottom});
    c.extra(o, f, display);
}

// Depends on order: mixing a then b differs from b then a, so the place of an object in the list
// counts. The shift folds the upper half back into the lower, which a multiplication alone would
// leave weakly mixed.
uint64_t mix(uint64_t h, uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
}
uint64_t hashFields(const Fields& f, uint64_t seed) {
    uint64_t h = seed;
    // The cast to unsigned keeps a negative field from spreading its sign into the upper half: -1
    // goes in as 0xFFFFFFFF.
    for (int32_t i = 0; i < f.n; ++i) h = mix(h, static_cast<uint32_t>(f.v[i]));
    return h;
}

// ---- frames -----------------------------------------------------------------------------------

void feed(const std::vector<int32_t>& keys) {
    LunaTesting::RawInput raw;
    raw.keysDown = keys;
    LunaTesting::SetInput(raw);
    LunaTesting::SampleInput();
    updateInput();
}

// One running play frame of the objects, as updatePlay runs it (no sprite is loaded, so nothing
// is queued).
void stepFrame(const std::vector<int32_t>& keys) {
    // Input comes first so that the passes see this frame's keys. Drawing cannot be dropped
    // although no picture is wanted, since the spring advances in its Draw.
    feed(keys);
    drawObjects();
    updateObjects();
    interactObjects();
    eraseRemovedObjects();
    saveObjectPositions();
}

int32_t countOf(int32_t type) {
    int32_t n = 0;
    for (const cObjectBase* o : g_objectList) n += o->type == type;
    return n;
}

// Looks for both types because she changes type once she is dying or has cleared the stage. Null
// when neither is in the list.
cObjectBase* heroine() {
    for (cObjectBase* o : g_objectList)
        if (o->type == TYPE_HEROINE || o->type == TYPE_HEROINE_DONE) return o;
    return nullptr;
}

// A missing heroine counts as dead. So whenever play returns true she is in the list, and run may
// read her position without a test.
bool heroineDead() {
    const cObjectBase* h = heroine();
    return h == nullptr || h->state == STATE_DYING || g_playState.alive == 0;
}

// ---- actions ----------------------------------------------------------------------------------

enum Action : uint8_t {
    // The order of these values is used in arithmetic. Walks come first, so that a <= WALK_RIGHT
    // tests for a walk and the value indexes DIRECTION_KEYS; turns follow in the same order of
    // directions. TURN_LEFT - TURN_DOWN is 6 - 4 = 2, which is LEFT in all three tables.
    WALK_DOWN,
    WALK_UP,
    WALK_LEFT,
    WALK_RIGHT,
    TURN_DOWN,
    TURN_UP,
    TURN_LEFT,
    TURN_RIGHT,
    PRESS_CIRCLE,
    PRESS_TRIANGLE,
    WAIT,
    ACTION_COUNT
};

// One stretch of frames with the same keys held. The name goes into the replay text, and verify
// turns it back into keys, so it must be made of names keyCode knows, joined by '+', or be "-" for
// none.
struct KeyRun {
    std::vector<int32_t> keys;
    int32_t frames;
    const char* name;
};

constexpr int32_t DIRECTION_KEYS[4] = {KEY_DOWN, KEY_UP, KEY_LEFT, KEY_RIGHT};
constexpr const char* DIRECTION_NAMES[4] = {"DOWN", "UP", "LEFT", "RIGHT"};
const char* const TURN_NAMES[4] = {"SQUARE+DOWN", "SQUARE+UP", "SQUARE+LEFT", "SQUARE+RIGHT"};

// The held keys of an action, before the frames of rest that end it. A walk is held for the ten
// frames of a step and the one frame before a held key counts; a turn needs SQUARE held first.
std::vector<KeyRun> keysOf(Action a, int32_t waitFrames) {
    if (a <= WALK_RIGHT) return {{{DIRECTION_KEYS[a]}, 11, DIRECTION_NAMES[a]}};
    if (a <= TURN_RIGHT) {
        const int32_t d = a - TURN_DOWN;
        return {{{KEY_SQUARE}, 2, "SQUARE"}, {{KEY_SQUARE, DIRECTION_KEYS[d]}, 1, TURN_NAMES[d]}};
    }
    if (a == PRESS_CIRCLE) return {{{KEY_CIRCLE}, 1, "CIRCLE"}};
    if (a == PRESS_TRIANGLE) return {{{KEY_TRIANGLE}, 1, "TRIANGLE"}};
    return {{{}, waitFrames, "-"}};
}

// ---- states at rest ---------------------------------------------------------------------------

struct Snapshot {
    // Per object in list order: >= 0 the start object of that index, unchanged; < 0 clones[-1 - r].
    std::vector<int32_t> refs;
    // Owned copies of the objects that differ from the start or were not there then. Unchanged
    // ones, mostly ground, cost one number each. The first clone is written as -1 in refs and the
    // second as -2, which -1 - r turns back into 0 and 1.
    std::vector<std::unique_ptr<cObjectBase>> clones;
    std::vector<const ClassInfo*> cloneClasses;
    int32_t moves = 0;
    int32_t starsLeft = 0;
};

// A search in order of counted moves. run loads the stage and keeps a copy of every start object,
// then for each state it takes up it restores the snapshot, plays one action and captures the
// result. The state under work lives in the game's globals, g_objectList and g_playState, so two
// searchers cannot be used in turns.
class Searcher {
public:
    Searcher(const SearchOptions& options) : options_(options) {}

    SearchResult run(const std::string& path);

private:
    struct Node {
        // An index into nodes, not a pointer, since the vector moves its elements as it grows. The
        // root has -1.
        int32_t parent;
        Action action;
        int32_t moves;
        int32_t restFrames;  // frames of no keys after the action's keys (to the clear, for a goal)
        uint64_t hash;
        bool goal;
        // Handed over when the node is expanded, and null from the beginning for a goal, which is
        // never expanded.
        std::unique_ptr<Snapshot> snapshot;
        int32_t heroX, heroY;
        // These counts and the position are kept for the comments of the replay; the search does
        // not decide by them.
        int32_t copies, mirrors;  // doppelgangers left
    };

    bool load(const std::string& path, std::string* error);
    void restore(const Snapshot& s);
    std::unique_ptr<Snapshot> capture(uint64_t* hash);
    uint64_t restHash();
    // Plays an action from the state now in the game; false when the heroine dies or never rests.
    bool play(Action a, int32_t* restFrames, bool* cleared);
    bool verify(const std::string& path, const std::vector<SearchRun>& runs, int32_t moves);

    SearchOptions options_;
    // Copies of the objects as loaded, never put into the game themselves: restore clones them.
    // The next three vectors run parallel to this one, and a reference >= 0 in a snapshot is an
    // index into all four.
    std::vector<std::unique_ptr<cObjectBase>> start_;
    std::vector<const ClassInfo*> startClasses_;
    std::vector<Fields> startFields_;  // with the picture's fields, to tell an unchanged object
    std::vector<uint64_t> startHashes_;
    // The objects as restore made them, in order, and what each was made from.
    std::vector<const cObjectBase*> restored_;
    std::vector<int32_t> restoredRefs_;
    bool freeRunning_ = false;
    Fields scratch_;
    std::string error_;
};

bool Searcher::load(const std::string& path, std::string* error) {
    // Everything left by an earlier stage goes first. The two frames without keys then keep a key
    // held before the load from counting as held or newly pressed in the first frame.
    deleteAllObjects();
    g_playState = PlayState{};
    feed({});
    feed({});
    loadStage(path.c_str());
    if (g_objectList.empty()) {
        *error = path + ": no objects (the stage file could not be read)";
        return false;
    }
    return true;
}

// Builds the snapshot's state in the game from fresh clones, so the snapshot stays intact and can
// be restored again for the next action. The clones are appended in the order of refs, because
// list order is part of a state.
void Searcher::restore(const Snapshot& s) {
    deleteAllObjects();
    restored_.clear();
    restoredRefs_.clear();
    for (int32_t r : s.refs) {
        cObjectBase* o =
            r >= 0 ? startClasses_[r]->clone(*start_[r]) : s.cloneClasses[-1 - r]->clone(*s.clones[-1 - r]);
        appendObject(o);
        restored_.push_back(o);
        restoredRefs_.push_back(r);
    }
    // The last action may have counted moves, taken stars or killed the heroine, so these are set
    // back. alive can be 1 outright: play reports failure when she dies, and such states are never
    // captured. A rule that comes to carry another field of g_playState from frame to frame needs
    // it in Snapshot as well.
    g_playState.moves = s.moves;
    g_playState.starsLeft = s.starsLeft;
    g_playState.alive = 1;
    // At rest the last frame had no key down; so must the frame before the next action.
    feed({});
    feed({});
}

// Turns the state in the game into a snapshot and its hash. It relies on restored_ matching the
// last restore, or the load for the root. Returns null with error_ set when play has created an
// object of a class without a row.
std::unique_ptr<Snapshot> Searcher::capture(uint64_t* hash) {
    auto s = std::make_unique<Snapshot>();
    s->moves = g_playState.moves;
    s->starsLeft = g_playState.starsLeft;
    // The moves are kept out of the hash on purpose: the same position reached in 5 and in 7 moves
    // must give one key, so that best can compare the two.
    uint64_t h = mix(0, static_cast<uint32_t>(g_playState.starsLeft));
    // With A, B and C restored and B since removed, A is found at 0 and the cursor goes to 1; C is
    // then found at 2 and the cursor goes to 3. A new object runs through to the end without a
    // match and leaves the cursor alone.
    size_t cursor = 0;
    for (const cObjectBase* o : g_objectList) {
        const ClassInfo* c = classOf(*o);
        if (c == nullptr) {
            error_ = std::string("an object of a class the search cannot copy: ") + typeid(*o).name();
            return nullptr;
        }
        // Objects keep their order: one restored earlier is found further on, a new one not at all.
        int32_t ref = -1;
        for (size_t i = cursor; i < restored_.size(); ++i) {
            if (restored_[i] == o) {
                ref = restoredRefs_[i];
                cursor = i + 1;
                break;
            }
        }
        if (ref >= 0) {
            fieldsOf(*o, *c, scratch_, true);
            // Being the same object is not enough, as it may have changed, and a new object may
            // sit at the address of a deleted one. A reference is kept when class and fields,
            // picture included, equal the start; otherwise the object is cloned below.
            if (startClasses_[ref] != c || scratch_ != startFields_[ref]) ref = -1;
        }
        if (ref >= 0) {
            s->refs.push_back(ref);
            // startHashes_ was made from the same fields and seed as the hash in the other branch.
            // An object therefore adds the same value whether it is referenced or cloned, and a
            // difference in the picture alone does not make a new state.
            h = mix(h, startHashes_[ref]);
        } else {
            s->refs.push_back(-1 - static_cast<int32_t>(s->clones.size()));
            s->clones.emplace_back(c->clone(*o));
            s->cloneClasses.push_back(c);
            fieldsOf(*o, *c, scratch_, false);
            h = mix(h, hashFields(scratch_, reinterpret_cast<uintptr_t>(c)));
        }
    }
    *hash = h;
    return s;
}

// A cheaper hash than capture's, used to see whether anything still moves. Classes that run freely
// are skipped, or a stage with a walking enemy would never count as at rest. The list size stands
// in for the skipped objects when one is removed. A class without a row is passed over here and
// reported by capture.
uint64_t Searcher::restHash() {
    uint64_t h = g_objectList.size();
    for (const cObjectBase* o : g_objectList) {
        const ClassInfo* c = classOf(*o);
        if (c == nullptr || c->freeRunning || c->still) continue;
        fieldsOf(*o, *c, scratch_, false);
        h = mix(h, hashFields(scratch_, reinterpret_cast<uintptr_t>(c)));
    }
    return mix(h, static_cast<uint32_t>(g_playState.moves));
}

bool Searcher::play(Action a, int32_t* restFrames, bool* cleared) {
    *cleared = false;
    *restFrames = 0;
    for (const KeyRun& run : keysOf(a, options_.waitFrames)) {
        for (int32_t i = 0; i < run.frames; ++i) {
            stepFrame(run.keys);
            // Death is tested before the stars, so a frame that both kills her and takes the last
            // star is no solution.
            if (heroineDead()) return false;
            if (g_playState.starsLeft <= 0) {
                *cleared = true;
                return true;
            }
        }
    }
    // The hash after the last key frame is the first to compare with. If nothing moves any more,
    // two more frames match it and restFrames ends at 2; a change on the way sets the count back
    // to 0.
    uint64_t last = restHash();
    int32_t unchanged = 0;
    while (unchanged < REST_FRAMES) {
        if (*restFrames >= MAX_SETTLE_FRAMES) return false;
        stepFrame({});
        *restFrames += 1;
        if (heroineDead()) return false;
        if (g_playState.starsLeft <= 0) {
            *cleared = true;
            return true;
        }
        const uint64_t h = restHash();
        unchanged = h == last ? unchanged + 1 : 0;
        last = h;
    }
    // The sound calls of the search are recorded by the platform; nobody reads them.
    LunaTesting::ClearSoundCalls();
    return true;
}

// Turns actions into the lines of the replay; the three vectors run parallel. The comment goes on
// an action's last key line, so a turn left with 2 frames of rest gives "SQUARE 2", "SQUARE+LEFT
// 1" with the comment, and "- 2".
std::vector<SearchRun> runsOf(const std::vector<Action>& actions, const std::vector<int32_t>& rests,
                              const std::vector<std::string>& comments, int32_t waitFrames) {
    std::vector<SearchRun> runs;
    for (size_t i = 0; i < actions.size(); ++i) {
        std::vector<KeyRun> keys = keysOf(actions[i], waitFrames);
        for (size_t k = 0; k < keys.size(); ++k) {
            SearchRun r{keys[k].name, keys[k].frames, k + 1 == keys.size() ? comments[i] : ""};
            runs.push_back(r);
        }
        // A goal may clear before its keys end; the frames after the clear change nothing.
        if (rests[i] > 0) runs.push_back({"-", rests[i], ""});
    }
    runs.push_back({"-", 1, ""});
    return runs;
}

int32_t keyCode(const std::string& name) {
    static const std::pair<const char*, int32_t> names[] = {
        {"UP", KEY_UP},         {"DOWN", KEY_DOWN},         {"LEFT", KEY_LEFT},     {"RIGHT", KEY_RIGHT},
        {"CIRCLE", KEY_CIRCLE}, {"TRIANGLE", KEY_TRIANGLE}, {"SQUARE", KEY_SQUARE},
    };
    for (const auto& [n, code] : names)
        if (name == n) return code;
    return 0;
}

// The path found, played again from the stage file in one go, as the replay test will play it.
bool Searcher::verify(const std::string& path, const std::vector<SearchRun>& runs, int32_t moves) {
    // The message of a failed load is dropped, as run reports one of its own when this returns
    // false.
    std::string ignored;
    if (!load(path, &ignored)) return false;
    for (const SearchRun& run : runs) {
        std::vector<int32_t> keys;
        if (run.keys != "-") {
            size_t begin = 0;
            // Splits the names at '+'. In "SQUARE+LEFT" the first round takes 0 to 6 and gives 47;
            // the second starts at 7, finds no '+', takes the rest and gives 203.
            for (;;) {
                const size_t end = run.keys.find('+', begin);
                keys.push_back(keyCode(run.keys.substr(begin, end == std::string::npos ? end : end - begin)));
                if (end == std::string::npos) break;
                begin = end + 1;
            }
        }
        // Stops at the clear, since a goal may be reached before the keys of its last walk have
        // run their frames.
        for (int32_t i = 0; i < run.frames && g_playState.starsLeft > 0; ++i) {
            stepFrame(keys);
            if (heroineDead()) return false;
        }
    }
    LunaTesting::ClearSoundCalls();
    // The move count has to agree too. The search pieced the path together from restored copies,
    // so a difference from unbroken play would show here.
    return g_playState.starsLeft <= 0 && g_playState.moves == moves;
}

SearchResult Searcher::run(const std::string& path) {
    SearchResult result;
    if (!load(path, &result.error)) return result;
    // The code below reads the heroine's position unasked, and with no star left the first frame
    // of any action would pass for a clear.
    if (heroine() == nullptr || g_playState.starsLeft <= 0) {
        result.error = path + ": a stage needs a heroine and a star";
        return result;
    }
    for (const cObjectBase* o : g_objectList) {
        const ClassInfo* c = classOf(*o);
        if (c == nullptr) {
            result.error = std::string("an object of a class the search cannot copy: ") + typeid(*o).name();
            return result;
        }
        freeRunning_ = freeRunning_ || c->freeRunning;
        start_.emplace_back(c->clone(*o));
        startClasses_.push_back(c);
        fieldsOf(*o, *c, scratch_, true);
        startFields_.push_back(scratch_);
        fieldsOf(*o, *c, scratch_, false);
        startHashes_.push_back(hashFields(scratch_, reinterpret_cast<uintptr_t>(c)));
    }
    // The objects just loaded take the part of a first restore, so the capture of the root finds
    // them all unchanged and refers to 0, 1, 2 and so on.
    restored_.assign(g_objectList.begin(), g_objectList.end());
    for (size_t i = 0; i < start_.size(); ++i) restoredRefs_.push_back(static_cast<int32_t>(i));
    // A wait given by the caller is kept. Without one, a stage where nothing runs freely stays at
    // 0 and gets no WAIT action below; otherwise time matters, and waiting has to be a choice.
    if (options_.waitFrames <= 0 && freeRunning_) options_.waitFrames = DEFAULT_WAIT_FRAMES;
    result.freeRunning = freeRunning_;
    result.waitFrames = options_.waitFrames;

    std::vector<Action> actions = {WALK_DOWN, WALK_UP, WALK_LEFT, WALK_RIGHT};
    result.actionsConsidered = "walks";
    if (options_.turns) {
        actions.insert(actions.end(), {TURN_DOWN, TURN_UP, TURN_LEFT, TURN_RIGHT});
        result.actionsConsidered += ", turns";
    }
    if (options_.circle) {
        actions.push_back(PRESS_CIRCLE);
        result.actionsConsidered += ", CIRCLE";
    }
    if (options_.triangle) {
        actions.push_back(PRESS_TRIANGLE);
        result.actionsConsidered += ", TRIANGLE";
    }
    if (options_.waitFrames > 0) {
        actions.push_back(WAIT);
        result.actionsConsidered += ", waits of " + std::to_string(options_.waitFrames) + " frames";
    }
    // Turns the last comma into a word: "walks, turns, CIRCLE" becomes "walks, turns and CIRCLE".
    // A lone "walks" has no comma and stays.
    const size_t last = result.actionsConsidered.rfind(", ");
    if (last != std::string::npos) result.actionsConsidered.replace(last, 2, " and ");

    std::vector<Node> nodes;
    std::unordered_map<uint64_t, int32_t> best;  // state hash -> fewest moves it was reached in
    // Node indexes by moves counted, from 0 to maxMoves, hence the one extra. Results with more
    // moves are dropped before they are used as an index.
    std::vector<std::vector<int32_t>> buckets(options_.maxMoves + 1);
    {
        uint64_t h = 0;
        std::unique_ptr<Snapshot> s = capture(&h);
        if (!s) {
            result.error = error_;
            return result;
        }
        nodes.push_back({-1, WAIT, 0, 0, h, false, std::move(s), heroine()->x, heroine()->y,
                         countOf(TYPE_DOPPEL_COPY), countOf(TYPE_DOPPEL_MIRROR)});
        best[h] = 0;
        buckets[0].push_back(0);
    }
    int32_t goal = -1;
    bool cut = false;
    for (int32_t m = 0; m <= options_.maxMoves && goal < 0 && !cut; ++m) {
        if (options_.progress && !buckets[m].empty())
            std::fprintf(stderr, "%d moves: %zu states to expand, %zu known\n", m, buckets[m].size(),
                         best.size());
        // Goes by index and asks for the size anew each round, because an action that counts no
        // move, such as a turn or a blocked walk, appends to the very bucket being read.
        for (size_t qi = 0; qi < buckets[m].size() && goal < 0 && !cut; ++qi) {
            const int32_t id = buckets[m][qi];
            // A goal is accepted when its turn comes, not when it is found: one found with 9 moves
            // waits in bucket 9 while a path of 8 may still turn up.
            if (nodes[id].goal) {
                goal = id;
                break;
            }
            // The state was reached again in fewer moves after this node was queued. If it was
            // queued with 6 and then found with 5, the node in bucket 5 does the work and this one
            // is passed over.
            if (best[nodes[id].hash] < nodes[id].moves) continue;
            // Taken out of the node because push_back below may move the nodes, and so that the
            // snapshot's memory is freed once its actions are done.
            std::unique_ptr<Snapshot> here = std::move(nodes[id].snapshot);
            for (Action a : actions) {
                restore(*here);
                int32_t rest = 0;
                bool cleared = false;
                if (!play(a, &rest, &cleared)) continue;
                const int32_t moves = g_playState.moves;
                if (moves > options_.maxMoves) continue;
                const cObjectBase* h = heroine();
                if (cleared) {
                    nodes.push_back({id, a, moves, rest, 0, true, nullptr, h->x, h->y,
                                     countOf(TYPE_DOPPEL_COPY), countOf(TYPE_DOPPEL_MIRROR)});
                    buckets[moves].push_back(static_cast<int32_t>(nodes.size() - 1));
                    continue;
                }
                uint64_t hash = 0;
                std::unique_ptr<Snapshot> s = capture(&hash);
                if (!s) {
                    result.error = error_;
                    return result;
                }
                auto known = best.find(hash);
                // An equal count is dropped as well, which ends the loops of actions that change
                // nothing, such as walking into a wall again and again.
                if (known != best.end() && known->second <= moves) continue;
                best[hash] = moves;
                nodes.push_back({id, a, moves, rest, hash, false, std::move(s), h->x, h->y,
                                 countOf(TYPE_DOPPEL_COPY), countOf(TYPE_DOPPEL_MIRROR)});
                buckets[moves].push_back(static_cast<int32_t>(nodes.size() - 1));
                // The remaining actions of this state are still played; then both outer loops end.
                if (static_cast<int64_t>(best.size()) >= options_.maxStates) cut = true;
            }
        }
    }
    result.states = static_cast<int64_t>(best.size());
    // Without a cut, the buckets were taken in order of moves: the first goal met is the fewest.
    if (goal < 0 && cut) {
        // Goals may already wait in later buckets when the limit strikes. The one with the fewest
        // moves is taken, though a shorter path may exist.
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].goal && (goal < 0 || nodes[i].moves < nodes[goal].moves))
                goal = static_cast<int32_t>(i);
    }
    // Says that the state limit did not strike. The search may still have ended early at its goal,
    // or at maxMoves without one.
    result.exhaustive = !cut;
    if (goal < 0) return result;

    std::vector<Action> taken;
    std::vector<int32_t> rests;
    std::vector<std::string> comments;
    // Goes back from the goal through the parents and stops at the root, which stands for no
    // action. The lists come out last action first and are reversed together below.
    for (int32_t n = goal; nodes[n].parent >= 0; n = nodes[n].parent) {
        const Node& node = nodes[n];
        const Node& parent = nodes[node.parent];
        taken.push_back(node.action);
        rests.push_back(node.restFrames);
        // Rows and columns count from 0 and give where she stands after the action.
        std::string c =
            "row " + std::to_string(node.heroY / TILE) + " column " + std::to_string(node.heroX / TILE);
        if (node.action <= WALK_RIGHT && node.moves == parent.moves) c += ", blocked: no move counted";
        if (node.copies < parent.copies) c += ", the copying doppelganger gone";
        if (node.mirrors < parent.mirrors) c += ", the mirroring doppelganger gone";
        if (node.goal) c += ", the last star";
        comments.push_back(c);
    }
    std::reverse(taken.begin(), taken.end());
    std::reverse(rests.begin(), rests.end());
    std::reverse(comments.begin(), comments.end());
    result.runs = runsOf(taken, rests, comments, options_.waitFrames);
    result.moves = nodes[goal].moves;
    result.found = true;
    // verify loads the stage anew, so the state in the game is gone after this. found stays true
    // when it fails; callers have to look at error first.
    if (!verify(path, result.runs, result.moves)) result.error = "the path found does not replay: " + path;
    return result;
}

}  // namespace

SearchResult searchStage(const std::string& stagePath, const SearchOptions& options) {
    Searcher searcher(options);
    SearchResult result = searcher.run(stagePath);
    // The searcher frees its own copies, but the objects of the last replay are still in the
    // game's list.
    deleteAllObjects();
    return result;
}

std::string replayText(const std::string& stageName, const SearchResult& result) {
    std::string text = "# stage/" + stageName + ".dat: " + std::to_string(result.moves) + " moves, ";
    // This case comes first because running through all states proves little here: waits were
    // tried in one fixed length, and other timings were not.
    if (result.freeRunning) {
        text += "not proved fewest: enemies move on their own (found by tools/stage_search over " +
                result.actionsConsidered + ")";
    } else if (!result.exhaustive) {
        text +=
            "not proved fewest: tools/stage_search stopped at " + std::to_string(result.states) + " states";
    } else {
        text += "fewest, proved by tools/stage_search (" + result.actionsConsidered + ", each from rest)";
    }
    text += "\n";
    for (const SearchRun& run : result.runs) {
        std::string line = run.keys + " " + std::to_string(run.frames);
        if (!run.comment.empty()) {
            // Pads short lines so that the comments line up: "UP 11" is filled from 5 to 16
            // characters. The max keeps a longer line from being cut.
            line.resize(std::max<size_t>(line.size(), 16), ' ');
            line += "# " + run.comment;
        }
        text += line + "\n";
    }
    return text;
}
