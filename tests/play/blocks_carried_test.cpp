// The carried block and the block generator on a stage: one tile per walk into it, stopped by
// what stands behind it and by the field's edge; a new push block every 60 free frames.
#include <gtest/gtest.h>

#include "play/object_base.h"
#include "play/objects/block_generator.h"
#include "play/objects/carried_block.h"
#include "shell/resources.h"
#include "tests/support/stage_fixture.h"

namespace {

// She walks right into the block on her right: the block takes her direction in the second frame.
void walkInto(StageFixture& f) {
    f.step(1, {key::RIGHT});
    f.step(1, {key::RIGHT});
}

TEST(CarriedBlock, MovesOneTileInTenFrames) {
    StageFixture f({}, {"", "100 108"});
    cObjectBase* block = f.find(TYPE_CARRIED_BLOCK);
    walkInto(f);
    ASSERT_EQ(block->state, DIR_RIGHT);
    f.step(5);
    EXPECT_EQ(block->x, 60);
    f.step(5);
    EXPECT_EQ(block->x, 80);
    EXPECT_EQ(block->state, 0);
    f.step(5);
    EXPECT_EQ(block->x, 80);
}

struct Behind {
    const char* name;
    const char* ground;  // at column 2
    const char* thing;   // at column 2
};

void PrintTo(const Behind& b, std::ostream* out) { *out << b.name; }

class CarriedBlockBlocked : public testing::TestWithParam<Behind> {};

TEST_P(CarriedBlockBlocked, StaysWhereItIs) {
    StageFixture f({"", std::string("10 10 ") + GetParam().ground},
                   {"", std::string("100 108 ") + GetParam().thing});
    cObjectBase* block = f.find(TYPE_CARRIED_BLOCK);
    walkInto(f);
    for (int32_t frame = 0; frame < 10; ++frame) {
        f.step(1);
        ASSERT_EQ(block->prevX, 40) << "frame " << frame;
    }
    EXPECT_EQ(block->x, 40);
    EXPECT_EQ(block->state, 0);
}

INSTANTIATE_TEST_SUITE_P(Blocks, CarriedBlockBlocked,
                         testing::Values(Behind{"Wall", "1", "20"}, Behind{"Sea", "0", "20"},
                                         Behind{"Hole", "2", "20"}, Behind{"Spike", "8", "20"},
                                         Behind{"Spring", "10", "12"}, Behind{"CarriedBlock", "10", "108"},
                                         Behind{"PushBlock", "10", "102"}, Behind{"StarBlock", "10", "101"}),
                         [](const testing::TestParamInfo<Behind>& info) { return info.param.name; });

TEST(CarriedBlock, AtTheRightEdgeIsPutBackInTheSameFrame) {
    StageFixture f({}, {"", "20 20 20 20 20 20 20 20 20 20 20 20 100 108"});
    cObjectBase* block = f.find(TYPE_CARRIED_BLOCK);
    walkInto(f);
    ASSERT_EQ(block->state, DIR_RIGHT);
    // One frame by hand, to look between the passes.
    feedInput({});
    updateObjects();
    EXPECT_EQ(block->x, 524);
    interactObjects();
    EXPECT_EQ(block->x, 520);
    EXPECT_EQ(block->rect.left, 520);
    eraseRemovedObjects();
    saveObjectPositions();
    EXPECT_EQ(block->prevX, 520);
    EXPECT_EQ(block->state, 0);
}

cObject_StarMake& generator(const StageFixture& f, int32_t nth = 0) {
    return *static_cast<cObject_StarMake*>(f.find(TYPE_GENERATOR, nth));
}

float drawnCell(StageFixture& f, int32_t x, int32_t y) {
    for (const LunaTesting::DrawnQuad& q : f.drawFrame(SPRITE_MAPCHIP)) {
        if (q.dst.x == x && q.dst.y == y && q.src.y == 0 && q.src.x >= 400) return q.src.x;
    }
    return -1;
}

TEST(Generator, MakesItsFirstBlockAfterSixtyFreeFramesThenShowsItIsFull) {
    StageFixture f({}, {"", "20 201"});
    f.step(59);
    EXPECT_EQ(f.count(TYPE_PUSH_BLOCK), 0);
    f.step(1);
    ASSERT_NE(f.at(TYPE_PUSH_BLOCK, 40, 40), nullptr);
    // The picture follows the count of the frame before.
    EXPECT_EQ(drawnCell(f, 40, 40), 400);
    f.step(1);
    EXPECT_EQ(drawnCell(f, 40, 40), 440);
    f.step(200);
    EXPECT_EQ(f.count(TYPE_PUSH_BLOCK), 1);
}

TEST(Generator, HeroineOnItPausesTheTimerWithoutResettingIt) {
    StageFixture f({"", "10 201"}, {"", "100"});
    f.step(20);
    ASSERT_EQ(generator(f).spawnTimer, 20);
    f.step(11, {key::RIGHT});  // onto the generator
    f.step(1);
    const int32_t held = generator(f).spawnTimer;
    EXPECT_LT(held, 30);
    f.step(100);
    EXPECT_EQ(generator(f).spawnTimer, held);
    EXPECT_EQ(f.count(TYPE_PUSH_BLOCK), 0);
    f.step(11, {key::RIGHT});  // off it again
    f.step(60 - held);
    EXPECT_EQ(f.count(TYPE_PUSH_BLOCK), 1);
}

TEST(Generator, CountsEveryPushBlockOfTheStageAgainstItsLimit) {
    struct Case {
        const char* things;
        int32_t made;
    };
    const Case cases[] = {
        {"203 20 102 102 102", 0},  // limit 3, three loaded blocks
        {"203 20 102 102", 1},      // limit 3, two loaded blocks
        {"202 20 102 20 202", 1},   // two generators of limit 2 meet it in the same frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.things);
        StageFixture f({}, {"", c.things});
        const int32_t loaded = f.count(TYPE_PUSH_BLOCK);
        f.step(200);
        EXPECT_EQ(f.count(TYPE_PUSH_BLOCK), loaded + c.made);
    }
}

TEST(Generator, AtItsLimitWaitsUntilABlockIsGone) {
    StageFixture f({"", "10 10 10 0"}, {"", "20 201"});
    f.step(60);
    cObjectBase* block = f.at(TYPE_PUSH_BLOCK, 40, 40);
    ASSERT_NE(block, nullptr);
    block->state = DIR_RIGHT;  // sent off into the sea two tiles away
    f.step(9);
    ASSERT_EQ(f.count(TYPE_PUSH_BLOCK), 1);
    EXPECT_EQ(generator(f).spawnTimer, 0);
    f.step(1);  // into the sea: the first free frame below the limit
    ASSERT_EQ(f.count(TYPE_PUSH_BLOCK), 0);
    f.step(58);
    EXPECT_EQ(f.count(TYPE_PUSH_BLOCK), 0);
    f.step(1);
    EXPECT_NE(f.at(TYPE_PUSH_BLOCK, 40, 40), nullptr);
}

TEST(Generator, ABlockFreshFromAPushOrABounceHoldsItsCell) {
    // A limit of 2 with a spring facing the cell: the pushed block bounces back onto the cell and
    // waits there, still of the pushed type while she stands against it, then she steps aside.
    StageFixture f({}, {"", "100 202 13"});
    f.step(60);
    ASSERT_NE(f.at(TYPE_PUSH_BLOCK, 40, 40), nullptr);
    const ObjectRect cell{40, 40, 80, 80};
    for (int32_t frame = 0; frame < 160; ++frame) {
        Keys keys;
        if (frame == 3)
            keys = {key::RIGHT, key::CIRCLE};
        else if (frame < 58)
            keys = {key::RIGHT};
        else if (frame < 70)
            keys = {key::UP};
        f.step(1, keys);
        int32_t onCell = 0;
        for (const cObjectBase* o : g_objectList) {
            const bool pushBlock = o->type == TYPE_PUSH_BLOCK || o->type == TYPE_PUSH_BLOCK_PUSHED ||
                                   o->type == TYPE_PUSH_BLOCK_REBOUND;
            onCell += pushBlock && rectOverlaps(cell, {o->x, o->y, o->x + 40, o->y + 40});
        }
        ASSERT_LE(onCell, 1) << "frame " << frame << ": a second block made on a taken cell";
    }
    for (const cObjectBase* o : g_objectList) {
        if (o->type != TYPE_PUSH_BLOCK) continue;
        EXPECT_EQ(o->x % 40, 0);
        EXPECT_EQ(o->y % 40, 0);
    }
}

TEST(BlockFamilies, DrawTheirCellsWhereTheyStand) {
    StageFixture f({}, {"20 20 20 20 61", "102 108 201"});
    f.step(1);  // the generator has counted the stage's one push block: it is full
    struct Cell {
        int32_t slot;
        LunaRect src, dst;
    };
    const Cell cells[] = {
        {SPRITE_OBJECTCHIP, {0, 0, 40, 40}, {0, 40, 40, 40}},        // push block
        {SPRITE_OBJECTCHIP, {160, 0, 40, 40}, {40, 40, 40, 40}},     // carried block
        {SPRITE_OBJECTCHIP, {40, 40, 40, 40}, {200, 80, 40, 40}},    // hammer head
        {SPRITE_MAPCHIP, {320, 160, 120, 120}, {160, 0, 120, 120}},  // hammer base
        {SPRITE_MAPCHIP, {440, 0, 40, 40}, {80, 40, 40, 40}},        // full generator
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(testing::Message() << "src " << cell.src.x << "," << cell.src.y);
        int32_t found = 0;
        for (const LunaTesting::DrawnQuad& q : f.drawFrame(cell.slot)) {
            found += q.src.x == cell.src.x && q.src.y == cell.src.y && q.src.w == cell.src.w &&
                     q.src.h == cell.src.h && q.dst.x == cell.dst.x && q.dst.y == cell.dst.y &&
                     q.dst.w == cell.dst.w && q.dst.h == cell.dst.h;
        }
        EXPECT_EQ(found, 1);
    }
}

}  // namespace
