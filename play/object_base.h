// Every thing on a stage is a cObjectBase in one ordered list. Objects know each other by type id
// only, and find each other afresh by scanning the list every frame.
#pragma once

#include <cstdint>
#include <vector>

// Type ids. Several classes share an id (11), and a few objects change theirs at run time.
enum ObjectType : int32_t {
    TYPE_SEA = 0,        // cObject_Umi
    TYPE_WALL = 1,       // cObject_Block01
    TYPE_HOLE = 2,       // cObject_hole
    TYPE_BELT_DOWN = 3,  // cObject_Belt, one id per direction: down, left, right, up
    TYPE_BELT_LEFT = 4,
    TYPE_BELT_RIGHT = 5,
    TYPE_BELT_UP = 6,
    TYPE_ICE = 7,          // cObject_Slip
    TYPE_SPIKE = 8,        // cObject_Toge
    TYPE_FLOOR = 10,       // cObject_NormalGround
    TYPE_TILE_FLOOR = 11,  // cObject_TileGround, cObject_ToumeiTileGround, cObject_TonkatiGround
    TYPE_SPRING = 12,      // cObject_Bane
    TYPE_ARROW_DOWN = 16,  // cObject_Arrow: down, left, right, up
    TYPE_ARROW_LEFT = 17,
    TYPE_ARROW_RIGHT = 18,
    TYPE_ARROW_UP = 19,
    TYPE_CRUMBLE = 22,     // cObject_Brake
    TYPE_WARP_FIRST = 23,  // cObject_Warp: 23..34, two warps of one id are a pair
    TYPE_WARP_LAST = 34,
    TYPE_SWITCH_FIRST = 40,  // cObject_ColorSwitch: 40, 42, 44, 46
    TYPE_SWITCH_LAST = 46,
    TYPE_COLOR_BLOCK_FIRST = 50,  // cObject_ColorSwitchBlock: 50, 52, 54, 56
    TYPE_COLOR_BLOCK_LAST = 56,
    TYPE_HAMMER_HEAD = 61,          // cObject_TonkatiBall
    TYPE_HEROINE = 100,             // cMainChara
    TYPE_STAR_BLOCK = 101,          // cObject_StarPall, once solid
    TYPE_PUSH_BLOCK = 102,          // cObject_PushBlock, sliding or resting
    TYPE_STAR = 103,                // cObject_GetItem
    TYPE_ENEMY_BACK_FORTH = 104,    // cObject_Enemy_Ouhuku
    TYPE_CARRIED_BLOCK = 108,       // cObject_OnePushBlock
    TYPE_DOPPEL_COPY = 110,         // cObject_Enemy_DopperuA
    TYPE_DOPPEL_MIRROR = 111,       // cObject_Enemy_DopperuB
    TYPE_ENEMY_LEFT_HAND = 115,     // cObject_Enemy_Kabeleft
    TYPE_ENEMY_RIGHT_HAND = 119,    // cObject_Enemy_Kaberight
    TYPE_GENERATOR = 200,           // cObject_StarMake
    TYPE_NEW_STAR_BLOCK = 800,      // cObject_StarPall while newly made
    TYPE_PUSH_BLOCK_PUSHED = 900,   // cObject_PushBlock just pushed
    TYPE_PUSH_BLOCK_REBOUND = 901,  // cObject_PushBlock set off again after a bounce
    TYPE_HEROINE_DONE = 1000,       // cMainChara dying or in the clear pose
};

// Direction codes, the digits of a numeric keypad. Walkers add 10 for the standing pose.
constexpr int32_t DIR_DOWN = 2;
constexpr int32_t DIR_LEFT = 4;
constexpr int32_t DIR_RIGHT = 6;
constexpr int32_t DIR_UP = 8;

constexpr int32_t TILE = 40;
constexpr int32_t FIELD_COLUMNS = 14;
constexpr int32_t FIELD_ROWS = 12;
constexpr int32_t FIELD_WIDTH = FIELD_COLUMNS * TILE;  // 560
constexpr int32_t FIELD_HEIGHT = FIELD_ROWS * TILE;    // 480

// Right and bottom lie one pixel past the covered area.
struct ObjectRect {
    int32_t left = 0, top = 0, right = 40, bottom = 40;
};

inline bool rectOverlaps(const ObjectRect& a, const ObjectRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
inline bool rectTouches(const ObjectRect& a, const ObjectRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
inline bool rectCoversExactly(const ObjectRect& a, const ObjectRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class cObjectBase;

// Moves an object the given pixels in a direction code; other values leave it where it is.
void moveInDirection(cObjectBase& object, int32_t direction, int32_t pixels);

class cObjectBase {
public:
    int32_t type = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t prevX = 0;
    int32_t prevY = 0;
    int32_t state = 0;
    int32_t latch = 0;
    uint8_t removed = 0;
    ObjectRect rect;

    virtual ~cObjectBase() = default;
    void Init(const int32_t& nx, const int32_t& ny) {
        x = nx;
        y = ny;
        prevX = nx;
        prevY = ny;
        rect = {nx, ny, nx + TILE, ny + TILE};
    }
    virtual void Update() {}
    virtual void SavePosition() {}
    virtual void Interact() {}
    virtual void Draw() {}

protected:
    // The shared end-of-frame body of the moving classes: remember where the frame left us.
    void copyPosition() {
        prevX = x;
        prevY = y;
    }
};

using ObjectList = std::vector<cObjectBase*>;
extern ObjectList g_objectList;
extern int32_t g_interactIndex;
extern int32_t g_scanIndex;

// Appends an object after Init and its type were set; the list owns it from now on.
void appendObject(cObjectBase* object);

void drawObjects();
void updateObjects();
void interactObjects();
void eraseRemovedObjects();
void saveObjectPositions();
// Deletes every object and empties the list.
void deleteAllObjects();

// Walks the list for an Interact: calls react(other) for every object but the acting one, in list
// order, the length read afresh at each step so that appended objects are met too.
template <typename React>
void scanOthers(React&& react) {
    for (g_scanIndex = 0; g_scanIndex < static_cast<int32_t>(g_objectList.size()); ++g_scanIndex) {
        if (g_scanIndex != g_interactIndex) react(*g_objectList[g_scanIndex]);
    }
}
