// The heroine, the one stage object the player steers: walking a tile at a time, turning in place,
// raising star blocks, being carried and bounced, pushing, the clear pose and the dying sequence.
#pragma once

#include <cstdint>

#include "play/object_base.h"

class cMainChara : public cObjectBase {
public:
    int32_t anim = 12;         // what Draw shows; usually follows state
    int32_t animCounter = 0;   // +1 at every Draw
    bool slideCounted = true;  // a held-SQUARE forced step has been counted since the last cancel
    bool pushCounted = true;   // the move of the last push has been counted
    int32_t speed = 4;         // pixels per frame of a step; a bounce moves twice as far
    int32_t cellWidth = 40;
    int32_t cellHeight = 60;
    int32_t busy = 0;         // 1 while a move or an action runs; walks and turns wait for 0
    int32_t stepCounter = 0;  // frames of the current step (ends at 10) or action (ends at 12)

    cMainChara();

    void Update() override;
    void SavePosition() override { copyPosition(); }
    void Interact() override;
    void Draw() override;

    // Puts her back where the last frame left her and ends the move that was blocked.
    void CancelMove();

private:
    void readInput();
    void stepState();
    void raiseStarBlock(bool withSound);

    void react(cObjectBase& other);
    void reactToSpring(cObjectBase& spring);
    void swingHammer(cObjectBase& head);
    void takeAwayStarBlock(cObjectBase& block);
    void push(cObjectBase& block);
    void takeStar(cObjectBase& star);
    void carry(cObjectBase& block);
    void keepInField();
    void refreshRect() { rect = {x, y, x + TILE, y + TILE}; }

    // The other object stands on the tile next to her previous tile on the side she faces. The
    // push measures the columns of a block below her from her previous position, not her rectangle.
    bool inFront(const cObjectBase& other, int32_t facing, bool columnsFromPrevious = false) const;
    // Moves her pixels along the direction code dir.
};
